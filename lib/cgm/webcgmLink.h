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

// Older files name an object by its identifier alone ("thirdObject") and
// put a behaviour in the picture part ("pictseqno(1,_blank)"); a viewer
// reads these as "id(thirdObject)" and "pictseqno(1)". Any other fragment
// comes back as it is.
std::string currentFragment(const std::string& inFragment);

#endif
