// The element catalogue, built once from the one table of elements.
#include "cgmio/cgmInput.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elements.h"

#include <new>

// every element class's id and keyword, straight from the table
#define PCTAVIN_ELEMENT(name, category, id, keyword)                                               \
    const int name::myElement = id;                                                                \
    const char* name::myName = keyword;
#include "cgm/elementCatalogue.def"
#undef PCTAVIN_ELEMENT

cgmNameNew* cgmInput::cgmNameArray = nullptr;
int cgmInput::beginPictureIndex = 2;
int cgmInput::endMetafileIndex = 1;

void cgmInput::initNameArray() {
    static cgmNameNew entries[cgmNoClasses];
    int pos = 0;
#define PCTAVIN_ELEMENT(name, category, id, keyword)                                               \
    entries[pos].myName = &name::myName;                                                           \
    entries[pos].myClass = category::myClass;                                                      \
    entries[pos].myElement = name::myElement;                                                      \
    entries[pos].fp = &name::getNew;                                                               \
    if (category::myClass == 0 && name::myElement == 2) endMetafileIndex = pos;                    \
    if (category::myClass == 0 && name::myElement == 3) beginPictureIndex = pos;                   \
    ++pos;
#include "cgm/elementCatalogue.def"
#undef PCTAVIN_ELEMENT
    cgmNameArray = entries;
}

baseCGM* cgmInput::doCmd(cgmContainer* owner, baseCGM* prev) {
    if (!cgmNameArray) initNameArray();
    const cgmNameNew* entry = nullptr;
    for (int i = 0; i < cgmNoClasses && !entry; ++i)
        if (sameCmd(cgmNameArray[i])) entry = &cgmNameArray[i];
    if (!entry) {
        if (!padCmd()) myError("unknown command", cmdSignature(), 1);
        return nullptr;
    }
    if (!owner && !(entry->myClass == 0 && entry->myElement == 1)) {
        myError("illegal first command", *entry->myName, 1);
        return nullptr;
    }
    baseCGM* element = entry->fp(owner, this, prev);
    tiePrecision(element);
    return element;
}

void cgmInput::tiePrecision(baseCGM* element) {
    if (!element) return;
    int cls = element->cgmClass();
    int id = element->cgmElement();
    if (cls == 1) {
        switch (id) {
        case 3: vdcTypeCmd = static_cast<cgmVdcType*>(element); break;
        case 4: intPrecCmd = static_cast<cgmIntegerPrec*>(element); break;
        case 5: realPrecCmd = static_cast<cgmRealPrec*>(element); break;
        case 6: indexPrecCmd = static_cast<cgmIndexPrec*>(element); break;
        case 7: colrPrecCmd = static_cast<cgmColrPrec*>(element); break;
        case 8: colrIndexPrecCmd = static_cast<cgmColrIndexPrec*>(element); break;
        default: break;
        }
        return;
    }
    if (cls == 3 && (id == 1 || id == 2)) {
        bool inDefaults = element->owner && element->owner->mf();
        if (id == 1) {
            cgmVdcInteger* prec = static_cast<cgmVdcInteger*>(element);
            (inDefaults ? defVdcIntPrecCmd : vdcIntPrecCmd) = prec;
        } else {
            cgmVdcReal* prec = static_cast<cgmVdcReal*>(element);
            (inDefaults ? defVdcRealPrecCmd : vdcRealPrecCmd) = prec;
        }
        return;
    }
    if (cls == 0 && id == 3) clearPictureVdcPrecisions();
}
