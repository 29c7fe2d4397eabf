#include "render/svgFragmentScript.h"

std::string svgFragmentScript() {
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
  // the objects are there once the whole drawing has been read
  window.addEventListener('hashchange', follow);
  window.addEventListener('load', follow);
})();
]]></script>
)svg";
}
