#ifndef PCTAVIN_RENDER_SVGGROUPS_H
#define PCTAVIN_RENDER_SVGGROUPS_H

#include "display/drawnObject.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// SVG that keeps a file's WebCGM objects: each application structure a <g>
// with its identifier as id and its name as data-name, a layer a group
// with data-layer, a `linkuri` an <a> around its object, a `screentip` a
// <title>, a hidden object display="none".
//
// Cairo's SVG surface writes one element per drawing operation and has no
// way to open a group of our own, let alone give it an id. Writing SVG
// through a second device would mean drawing everything twice over, pens,
// brushes, hatches and cells, and keeping the two alike. So the Cairo
// device draws as ever, and where an object begins or ends it draws a
// mark: a tiny fill in a colour no 8-bit pen can have, with the clip reset
// so that Cairo closes its clip groups first and the mark stands alone on
// a line between whole elements. The marks are then replaced by the
// groups' tags, in order.

// One mark: an object's body begins (the object) or ends.
struct svgMark {
    bool begins = true;
    drawnObject object;
    // The object's view context in the SVG's own units (x, y, width,
    // height), for a browser to zoom to when a link selects the object.
    std::optional<std::array<double, 4>> viewBox;
    // The shapes of its `region`, as SVG path data in the SVG's units: a
    // click inside one picks the object, whatever it draws there.
    std::vector<std::string> regionPaths;
};

// The colour of a mark; no colour of 8 bits a component is this one.
constexpr double svgMarkRed = 0.1234, svgMarkGreen = 0.5678, svgMarkBlue = 0.9012;

// The SVG Cairo wrote, with each mark line replaced by the tags of its mark
// in inMarks. False (and the marks only removed) when the marks found are
// not those drawn.
bool withGroups(std::string& ioSvg, const std::vector<svgMark>& inMarks);

// Where a link of a file goes in its SVG: a CGM file's name ending in
// .cgm (any case, before any fragment) ends in .svg, the fragment kept.
std::string svgLinkOf(const std::string& inUri);

// Whether a link may be written as one: not a script to run (javascript:,
// vbscript:, data:), which a browser opening the file would run as its own.
bool writableLink(const std::string& inUri);

// Text as an XML attribute value or element text: markup characters
// escaped, control characters dropped, and bytes that are not UTF-8 read
// as Latin-1.
std::string xmlText(const std::string& inText);

#endif
