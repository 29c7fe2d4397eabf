#include "cgm/cgmDefaults.h"

#include "cgm/baseCGM.h"

cgmDefaults::cgmDefaults(baseCGM* inContents) : myContents(inContents), myNext(nullptr) {}

// The elements belong to the metafile's element list, which deletes them.
cgmDefaults::~cgmDefaults() {}

int cgmDefaults::display(baseDisplay* inDisplay) const {
    for (baseCGM* e = myContents; e; e = e->next) e->display(inDisplay);
    return 1;
}
