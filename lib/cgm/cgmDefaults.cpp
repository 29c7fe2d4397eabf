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

cgmDefaults::cgmDefaults(std::unique_ptr<baseCGM> inFirst) {
    myContents.append(std::move(inFirst));
}

// Only what a replacement may hold is applied. The element that ended the
// reading with "illegal defaults replacement" stays last in the list but is
// passed over: a BEGIN PICTURE there would apply these defaults again, and
// so on without end.
int cgmDefaults::display(baseDisplay* inDisplay) const {
    for (baseCGM* e = myContents.front(); e; e = e->next()) {
        if (!mayStandInDefaults(e->cgmClass())) break;
        e->display(inDisplay);
    }
    return 1;
}

int cgmDefaults::writeEach(cgmOutput* inOut) const {
    for (baseCGM* e = myContents.front(); e; e = e->next())
        e->cgmOut(inOut);
    return 1;
}

std::unique_ptr<cgmDefaults> cgmDefaults::read(cgmInput* inInput, cgmContainer* inOwner) {
    if (!inInput || !inInput->beginDefaults()) return nullptr;
    const cgmNameNew* nested = elementCatalogue::find(cgmMetafileDefaultsReplacement::myClass,
                                                      cgmMetafileDefaultsReplacement::myElement);
    auto defaults = std::make_unique<cgmDefaults>();
    while (inInput->nextDefaultsCmd()) {
        // a replacement inside a replacement would recurse for as long as
        // the file repeats the opening command
        if (elementCatalogue::entryOf(*inInput) == nested) {
            myError("illegal defaults replacement", cgmMetafileDefaultsReplacement::myName, 1);
            break;
        }
        std::unique_ptr<baseCGM> e = doCmd(inInput, inOwner);
        if (!e) continue;
        const bool allowed = mayStandInDefaults(e->cgmClass());
        if (!allowed) myError("illegal defaults replacement", e->cgmName(), 1);
        // the element that ends the replacement is kept after the others
        // (display passes over it), unless it would stand alone
        if (allowed || !defaults->myContents.empty()) defaults->myContents.append(std::move(e));
        if (!allowed) break;
    }
    inInput->endDefaults();
    return defaults;
}
