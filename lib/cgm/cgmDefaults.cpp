#include "cgm/cgmDefaults.h"

#include "basicio/myError.h"
#include "cgm/baseCGM.h"
#include "cgm/elementCatalogue.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgmio/cgmInput.h"

namespace {
bool mayStandInDefaults(int inClass) {
    return inClass == cgmPictureDescriptor::myClass || inClass == cgmControl::myClass ||
           inClass == cgmAttribute::myClass;
}
} // namespace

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
        if (!mayStandInDefaults(e->cgmClass())) break;
        e->display(inDisplay);
    }
    return 1;
}

int cgmDefaults::writeEach(cgmOutput* inOut) const {
    for (baseCGM* e = myContents; e; e = e->next)
        e->cgmOut(inOut);
    return 1;
}

cgmDefaults* cgmDefaults::read(cgmInput* inInput, cgmContainer* inOwner) {
    if (!inInput || !inInput->beginDefaults()) return nullptr;
    const cgmNameNew* nested = elementCatalogue::find(cgmMetafileDefaultsReplacement::myClass,
                                                      cgmMetafileDefaultsReplacement::myElement);
    baseCGM* first = nullptr;
    baseCGM* last = nullptr;
    while (inInput->nextDefaultsCmd()) {
        // a replacement inside a replacement would recurse for as long as
        // the file repeats the opening command
        if (elementCatalogue::entryOf(*inInput) == nested) {
            myError("illegal defaults replacement", cgmMetafileDefaultsReplacement::myName, 1);
            break;
        }
        baseCGM* e = doCmd(inInput, inOwner, last);
        if (!e) continue;
        if (!mayStandInDefaults(e->cgmClass())) {
            myError("illegal defaults replacement", e->cgmName(), 1);
            if (!first) delete e;
            break;
        }
        if (!first) first = e;
        last = e;
    }
    inInput->endDefaults();
    return new cgmDefaults(first);
}
