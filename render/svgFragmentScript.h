#ifndef PCTAVIN_RENDER_SVGFRAGMENTSCRIPT_H
#define PCTAVIN_RENDER_SVGFRAGMENTSCRIPT_H

#include <string>

// What an SVG of ours carries so that a browser following a link with a
// WebCGM fragment does what a CGM viewer would: `#id(X)`, `#name(X)`, a
// bare `#X`, and each of these after a picture part (`pictid(P).`,
// `pictseqno(N).`, `P.`), with the object behaviours `view_context` (the
// default: zoom to the object's view context, or where it has none to what
// it draws, and highlight it), `zoom` (to what it draws), `highlight`,
// `highlight_all`, `newHighlight`, `addHighlight` and `full`, joined by
// `+`. A highlighted object's strokes and outlines turn red. A click on an
// object with several links offers them in a list, as a choice.
//
// The script is our own and fixed: identifiers and names from the file
// reach it only as the document's attributes and the link's fragment,
// which it compares as strings and never runs.
std::string svgFragmentScript();

#endif
