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

// Only what a replacement may hold is applied. The element that ended the
// reading with "illegal defaults replacement" stays last in the list but is
// passed over: a BEGIN PICTURE there would apply these defaults again, and
// so on without end.
int cgmDefaults::display(baseDisplay* inDisplay) const {
    for (baseCGM* e = myContents; e; e = e->next) {
        const int kind = e->cgmClass();
        if (kind != 2 && kind != 3 && kind != 5) break;
        e->display(inDisplay);
    }
    return 1;
}
