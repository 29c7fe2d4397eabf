#include "cgm/cgmDefaults.h"

#include "cgm/baseCGM.h"

cgmDefaults::cgmDefaults(baseCGM* inContents) : myContents(inContents), myNext(nullptr) {}

// The replacement holds its own list of elements (read with the metafile as
// their owner); it goes with them.
cgmDefaults::~cgmDefaults() {
    while (myContents) {
        baseCGM* rest = myContents->next;
        delete myContents;
        myContents = rest;
    }
}

int cgmDefaults::display(baseDisplay* inDisplay) const {
    for (baseCGM* e = myContents; e; e = e->next) e->display(inDisplay);
    return 1;
}
