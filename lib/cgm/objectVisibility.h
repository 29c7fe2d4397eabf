#ifndef PCTAVIN_CGM_OBJECTVISIBILITY_H
#define PCTAVIN_CGM_OBJECTVISIBILITY_H

#include "cgm/applicationStructureTree.h"
#include "display/drawnObject.h"

#include <map>
#include <string>
#include <vector>

class baseCGM;
class baseDisplay;

// What the caller of a drawing decides over the file's own `visibility`:
// layers by their `layername`, objects by their identifier. A choice
// stands for the structure's own attribute, so what it holds inherits it
// and an object inside that turns itself on still shows.
struct visibilityChoices {
    std::map<std::string, bool> layers;
    std::map<std::string, bool> objects;
    // problems of the structures are reported unless quiet (a second walk
    // over a picture already drawn)
    bool quiet = false;
};

// Whether a structure is shown: its choice, else its own `visibility`
// ("on" or "off", any case), else inParentVisible.
bool structureVisible(const applicationStructureNode& inNode, const visibilityChoices* inChoices,
                      bool inParentVisible);

// Follows the application structures while a picture's elements are
// displayed in order: tells the device where each body begins and ends and
// which elements it is to be given. The primitives of a hidden object are
// left out unless the device keeps hidden objects; every other element is
// given, so that attributes set inside hidden objects still hold after them.
class objectWalk {
  public:
    objectWalk(baseDisplay* inDisplay, const visibilityChoices* inChoices);
    // Whether e is displayed; called for every element in order.
    bool admit(const baseCGM* e);
    // Ends the bodies left open (at the end of the picture).
    void finish();

  private:
    struct openStructure {
        applicationStructureNode node; // its children stay empty
        bool bodyBegun = false;
        bool visible = true;
    };
    void beginBody(openStructure& ioOpen);
    bool visibleNow() const;

    baseDisplay* myDisplay;
    const visibilityChoices* myChoices;
    structureProblems myProblems;
    std::vector<openStructure> myOpen;
    long myUncounted = 0; // opened below maxStructureDepth, not yet ended
};

#endif
