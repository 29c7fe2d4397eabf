#ifndef PCTAVIN_CGM_WEBCGMFRAGMENT_H
#define PCTAVIN_CGM_WEBCGMFRAGMENT_H

#include "cgm/applicationStructureTree.h"

#include <string>
#include <vector>

// The part of a WebCGM address after '#': which picture and which object
// to show, e.g. "id(engine)", "name(Engine,view_context)",
// "pictid(p2).id(engine)".
struct webcgmFragment {
    enum objectKind { noObject, byId, byName };
    objectKind kind = noObject;
    std::string object;     // the identifier or the name
    std::string action;     // what follows the object's comma, "" when none
    std::string pictureId;  // pictid(...), "" when not given
    long pictureNumber = 0; // pictseqno(...), 0 when not given
    std::string problem;    // why the text is not a fragment, "" when it is
};

// Reads a fragment (without its '#'). Blanks around the parts are allowed;
// anything else outside the forms above is a problem.
webcgmFragment parseFragment(const std::string& inText);

// The text of an address without the blanks around it.
std::string trimmed(const std::string& inText);
// Whether the text begins with the word (given in lower case), in any case.
bool startsWithWord(const std::string& inText, const char* inWord);

// The structure a fragment names, searched depth first; none when absent.
const applicationStructureNode* structureNamed(const std::vector<applicationStructureNode>& inTree,
                                               const webcgmFragment& inFragment);
// Every structure it names, in the same order.
std::vector<const applicationStructureNode*>
structuresNamed(const std::vector<applicationStructureNode>& inTree,
                const webcgmFragment& inFragment);

#endif
