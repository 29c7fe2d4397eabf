/*
 * Supplies a fixed piece of SVG markup, a style rule and a script, that makes a drawing follow the
 * URL's fragment and offer a menu where an object has several links. On load and at each hash
 * change, follow restores the whole view, looks up the named groups, then highlights and zooms as
 * the fragment asks. A click is traced from its target up to the nearest link element, and the
 * menu opens only if that holds more than one link. What is shown is kept in the document itself:
 * the root's viewBox, a highlight class and one menu element with a fixed id.
 */
#include "render/svgFragmentScript.h"

// The script relies on the drawing's markup: groups with id, data-name and a data-viewcontext of
// four numbers separated by spaces, and link elements whose first child holds pctavin-link
// children with data-title and data-href. Names changed on one side only would stop the lookups
// without an error. With a single link the browser's own navigation runs. The menu is sized from
// the current view, so it looks alike at any zoom: a view 300 high gives a unit of 10, and two
// links with a longest title of 10 characters a box of 70 by 32.
std::string svgFragmentScript() {
    // For pictid(p1).name(pump,zoom) the picture part is dropped, the first group with data-name
    // pump is chosen and old highlights go. Its bounding box of 100 by 50 grows by 5% a side to
    // 110 by 55, then to 110 by 110 in a square window. A bare pump is an id with view_context: it
    // is highlighted, and its view context, if given, is shown without margin. An unknown name
    // leaves the whole view and earlier highlights. The script must not contain the CDATA end
    // mark, nor the text the raw string's closing delimiter.
    return R"svg(<style>.pctavin-highlight, .pctavin-highlight *:not(.pctavin-region) { stroke: #ff0000 !important; }</style>
<script><![CDATA[
(function () {
  var root = document.documentElement;
  var wholeView = root.getAttribute('viewBox');
  function objects() {
    return Array.prototype.slice.call(root.getElementsByTagNameNS('http://www.w3.org/2000/svg', 'g'));
  }
  function clearHighlights() {
    objects().forEach(function (g) { g.classList.remove('pctavin-highlight'); });
  }
  function boxOf(g) {
    var given = g.getAttribute('data-viewcontext');
    if (given) {
      var n = given.split(' ').map(Number);
      if (n.length === 4 && n.every(isFinite)) return {x: n[0], y: n[1], width: n[2], height: n[3]};
    }
    return null;
  }
  // the box, with a margin, widened to the window's shape about its centre
  // so that what lies around it shows too
  function zoomTo(box, margin) {
    var w = box.width * (1 + 2 * margin), h = box.height * (1 + 2 * margin);
    var shown = root.getBoundingClientRect();
    if (shown.width > 0 && shown.height > 0) {
      var aspect = shown.width / shown.height;
      if (w / h < aspect) w = h * aspect; else h = w / aspect;
    }
    var cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    root.setAttribute('viewBox', [cx - w / 2, cy - h / 2, w, h].join(' '));
  }
  function follow() {
    var fragment;
    try { fragment = decodeURIComponent(location.hash.replace(/^#/, '')); } catch (e) { return; }
    if (wholeView) root.setAttribute('viewBox', wholeView);
    if (!fragment) return;
    // the picture part: this drawing is one picture
    var part = fragment.match(/^(?:pictid\([^)]*\)|pictseqno\([^)]*\)|[^().,]+)\.(.+)$/);
    if (part) fragment = part[1];
    var form = fragment.match(/^(id|name)\(\s*([^,)]*?)\s*(?:,\s*([^)]*?)\s*)?\)$/);
    var by = form ? form[1] : 'id', key = form ? form[2] : fragment;
    var behaviours = (form && form[3] ? form[3] : 'view_context').split('+');
    var found = objects().filter(function (g) {
      return by === 'id' ? g.getAttribute('id') === key : g.getAttribute('data-name') === key;
    });
    if (!found.length) return;
    var chosen = behaviours.indexOf('highlight_all') >= 0 ? found : [found[0]];
    if (behaviours.indexOf('addHighlight') < 0) clearHighlights();
    if (behaviours.some(function (b) { return /highlight/i.test(b) || b === 'view_context'; }))
      chosen.forEach(function (g) { g.classList.add('pctavin-highlight'); });
    if (behaviours.indexOf('full') >= 0) return;
    // the object's view context, else what it draws with a margin
    var box = behaviours.indexOf('view_context') >= 0 ? boxOf(chosen[0]) : null;
    if (box) {
      zoomTo(box, 0);
    } else if (behaviours.indexOf('view_context') >= 0 || behaviours.indexOf('zoom') >= 0) {
      var b = chosen[0].getBBox();
      if (b.width > 0 || b.height > 0) zoomTo(b, 0.05);
    }
  }
  // An object with several links: a click offers them, each by its title.
  var NS = 'http://www.w3.org/2000/svg';
  function closeChoice() {
    var open = document.getElementById('pctavin-choice');
    if (open) open.parentNode.removeChild(open);
  }
  function offer(links, event) {
    closeChoice();
    var at = root.createSVGPoint();
    at.x = event.clientX; at.y = event.clientY;
    var p = at.matrixTransform(root.getScreenCTM().inverse());
    var unit = (root.viewBox.baseVal && root.viewBox.baseVal.height || 100) / 30;
    var menu = document.createElementNS(NS, 'g');
    menu.setAttribute('id', 'pctavin-choice');
    var back = document.createElementNS(NS, 'rect');
    var width = 0;
    links.forEach(function (l) { width = Math.max(width, l.getAttribute('data-title').length); });
    var w = unit * (0.6 * width + 1), h = unit * (1.4 * links.length + 0.4);
    // kept inside the view, left of or above the pointer where it must
    var view = root.viewBox.baseVal;
    if (view && view.width > 0) {
      p.x = Math.max(view.x, Math.min(p.x, view.x + view.width - w));
      p.y = Math.max(view.y, Math.min(p.y, view.y + view.height - h));
    }
    back.setAttribute('x', p.x); back.setAttribute('y', p.y);
    back.setAttribute('width', w); back.setAttribute('height', h);
    back.setAttribute('fill', '#ffffe0'); back.setAttribute('stroke', '#000000');
    back.setAttribute('stroke-width', unit / 20);
    menu.appendChild(back);
    links.forEach(function (l, k) {
      var entry = document.createElementNS(NS, 'text');
      entry.setAttribute('class', 'pctavin-choice-entry');
      entry.setAttribute('x', p.x + unit / 2); entry.setAttribute('y', p.y + unit * (1.4 * k + 1.3));
      entry.setAttribute('font-size', unit); entry.setAttribute('font-family', 'sans-serif');
      entry.setAttribute('fill', '#0000c0'); entry.style.cursor = 'pointer';
      entry.textContent = l.getAttribute('data-title');
      entry.addEventListener('click', function (e) {
        e.stopPropagation();
        closeChoice();
        location.href = new URL(l.getAttribute('data-href'), location.href).href;
      });
      menu.appendChild(entry);
    });
    root.appendChild(menu);
  }
  root.addEventListener('click', function (event) {
    if (event.target.closest && event.target.closest('#pctavin-choice')) return;
    closeChoice();
    for (var n = event.target; n && n !== root; n = n.parentNode) {
      if (n.localName !== 'a') continue;
      var object = n.firstElementChild;
      var links = object ? Array.prototype.filter.call(object.children, function (c) {
        return c.classList.contains('pctavin-link');
      }) : [];
      if (links.length > 1) {
        event.preventDefault();
        offer(links, event);
      }
      return;
    }
  });
  // the objects are there once the whole drawing has been read
  window.addEventListener('hashchange', follow);
  window.addEventListener('load', follow);
})();
]]></script>
)svg";
}
