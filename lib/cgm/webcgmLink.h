#ifndef PCTAVIN_CGM_WEBCGMLINK_H
#define PCTAVIN_CGM_WEBCGMLINK_H

#include <string>

// Where a `linkuri` leads, as a viewer of CGM files sees it: a fragment of
// the file it is in, another CGM file beside it, or something it only
// names (a web address, mail, another kind of document).
struct linkTarget {
    enum kindOf { sameFile, otherCgm, elsewhere };
    kindOf kind = elsewhere;
    std::string file;     // otherCgm: the path as given, %XX decoded
    std::string fragment; // sameFile, otherCgm: what follows '#', "" when none
};

// Any scheme (http:, mailto:, file:, ...), an absolute path and anything
// that is not a .cgm (or .cgc) file is elsewhere: a viewer follows relative
// references to files of its own kind only.
linkTarget classifyLink(const std::string& inUri);

// Older files name an object by its identifier alone ("thirdObject"), or
// after its picture's ("Picture_1.rightCylinder"), and put a behaviour in
// the picture part ("pictseqno(1,_blank)"); a viewer reads these as
// "id(thirdObject)", "pictid(Picture_1).id(rightCylinder)" and
// "pictseqno(1)". Any other fragment
// comes back as it is.
std::string currentFragment(const std::string& inFragment);

// What following a link does besides paging to its picture, from the
// behaviours of its object part joined by '+' (`view_context`, the default,
// `zoom`, `highlight`, `highlight_all`, `newHighlight`, `addHighlight`,
// `full`) and the picture behaviour (`_blank`, `_replace`, `_self`, `_top`,
// `_parent`) of its fragment's picture part or of the link itself.
struct linkBehaviour {
    bool zoom = true;            // to the object: its view context or what it draws
    bool viewContext = true;     // the view context first, where it has one
    bool highlight = true;       // the object stands out until the next link
    bool everyNamed = false;     // highlight_all: every object the fragment names
    bool keepHighlights = false; // addHighlight: those lit before stay lit
    // the window the link was followed in shows the target instead of a
    // new one (another file only: a link into the file always pages here)
    bool replacesWindow = false;
};

// inFragment as a link gives it (the older forms too), inPictureBehaviour
// the link's own behaviour, "" when it has none. Words are matched in any
// case; unknown ones are left alone.
linkBehaviour behaviourOf(const std::string& inFragment, const std::string& inPictureBehaviour);

#endif
