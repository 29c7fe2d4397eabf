/*
 * Reads the elements that describe a metafile as a whole and writes them back. Each constructor
 * decodes its parameters into members, which cgmOut later writes. Several also pass the value on:
 * to the metafile's descriptor record when the metafile itself owns the element, or to the
 * precisions the decoder works with. The elements must therefore be constructed in the order they
 * stand in the input, since a precision or colour model read late would leave the parameters
 * between decoded differently.
 */
#include "cgm/metafileDescriptorElements.h"

#include "cgm/cgmDefaults.h"
#include "cgm/cgmMetafile.h"
#include "cgm/elementCatalogue.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "cgmio/clearInfo.h"
#include "output/cgmOutput.h"

#include <cctype>

// The position in a table is the number stored in the element, so entries must not be reordered:
// in setList DRAWINGSET is 0 and VERSION4 is 6. The sizes are separate constants in the header (2,
// 4, 7 and 5 in the order of the tables here) and must change together with the entries.
const char* cgmVdcType::typeList[] = {"INTEGER", "REAL"};
const char* cgmCharacterCodingAnnouncer::typeList[] = {"BASIC7BIT", "BASIC8BIT", "EXTD7BIT",
                                                       "EXTD8BIT"};
const char* cgmMetafileElementList::setList[] = {
    "DRAWINGSET", "DRAWINGPLUS", "VERSION2", "EXTDPRIM", "VERSION2GKSM", "VERSION3", "VERSION4"};
const char* cgmCharacterSetList::typeList[] = {"STD94", "STD96", "STD94MULTIBYTE", "STD96MULTIBYTE",
                                               "COMPLETECODE"};

namespace {
// The metafile whose own element inOwner makes an element, or none: an
// element read inside a picture does not change the metafile.
cgmMetafile* ownMetafile(cgmContainer* inOwner) {
    // The test of mf() is needed because mfOwner() can also give a metafile for an owner that is
    // not one, as cgmColrValueExtent uses. Callers must expect nullptr.
    return inOwner && inOwner->mf() ? inOwner->mfOwner() : nullptr;
}

int writePrec(cgmOutput* inOut, baseCGM* inElement, intPrec* inPrec) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outIntPrec(inPrec);
    inOut->endCmd();
    return 1;
}

// The colour and colour index precisions are unsigned and select this overload by the type of
// thisPrec; the integer and index precisions take the one above.
int writePrec(cgmOutput* inOut, baseCGM* inElement, uIntPrec* inPrec) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outIntPrec(inPrec);
    inOut->endCmd();
    return 1;
}
} // namespace

// ---- METAFILE VERSION, METAFILE DESCRIPTION ----

cgmMetafileVersion::cgmMetafileVersion(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), versionNumber(1) {
    versionNumber = cgmIn->getInt(0);
    // The element keeps its own copy for cgmOut, so it is written back the same whether or not the
    // descriptor took the value.
    if (cgmMetafile* mf = ownMetafile(inOwner)) mf->descriptor().version = versionNumber;
}

int cgmMetafileVersion::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(versionNumber, 0);
    inOut->endCmd();
    return 1;
}

cgmMetafileDescription::cgmMetafileDescription(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), mfDescription(readStringParameter(cgmIn)) {
    if (cgmMetafile* mf = ownMetafile(inOwner)) {
        // The flag is set for an empty description too, so the text alone need not tell whether
        // the element was there.
        mf->descriptor().hasDescription = true;
        mf->descriptor().description = mfDescription;
    }
}

int cgmMetafileDescription::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outString(mfDescription);
    inOut->endCmd();
    return 1;
}

// ---- VDC TYPE and the precisions ----

cgmVdcType::cgmVdcType(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), myType(0) {
    myType = static_cast<signed char>(readEnum(cgmIn, typeList, typeListSize));
    if (cgmMetafile* mf = ownMetafile(inOwner)) mf->descriptor().vdcType = myType;
    // Called for any owner, unlike the descriptor assignment above, because parameters inside a
    // picture are decoded by the precisions too. myType must already be set: the lambda reads it
    // through this.
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.vdcType = myType; });
}

int cgmVdcType::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myType);
    inOut->endCmd();
    return 1;
}

cgmIntegerPrec::cgmIntegerPrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(-32768, 16384, 2) {
    // The value must be read before assignPrecision, whose lambda copies thisPrec into the
    // precisions in force. The other precision elements follow the same two steps, each with its
    // own field.
    cgmIn->getIntPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.integer = thisPrec; });
}

int cgmIntegerPrec::cgmOut(cgmOutput* inOut) { return writePrec(inOut, this, &thisPrec); }

cgmRealPrec::cgmRealPrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(-33000.0f, 33000.0f, 7, 1, 16, 16) {
    cgmIn->getRealPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.real = thisPrec; });
}

int cgmRealPrec::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outRealPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmIndexPrec::cgmIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(-32768, 16384, 2) {
    cgmIn->getIntPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.index = thisPrec; });
}

int cgmIndexPrec::cgmOut(cgmOutput* inOut) { return writePrec(inOut, this, &thisPrec); }

cgmColrPrec::cgmColrPrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(32768, 2) {
    cgmIn->getIntPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.colour = thisPrec; });
}

int cgmColrPrec::cgmOut(cgmOutput* inOut) { return writePrec(inOut, this, &thisPrec); }

cgmColrIndexPrec::cgmColrIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(32768, 2) {
    cgmIn->getIntPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.colourIndex = thisPrec; });
}

int cgmColrIndexPrec::cgmOut(cgmOutput* inOut) { return writePrec(inOut, this, &thisPrec); }

// ---- MAXIMUM COLOUR INDEX, COLOUR VALUE EXTENT ----

cgmMaxColrIndex::cgmMaxColrIndex(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), maxIndexValue(63) {
    // Read as a colour index, not as an integer, so it depends on the colour index precision in
    // force at this point.
    maxIndexValue = cgmIn->getCI(0);
    if (cgmMetafile* mf = ownMetafile(inOwner)) mf->descriptor().maxColrIndex = maxIndexValue;
}

int cgmMaxColrIndex::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(maxIndexValue, 0);
    inOut->endCmd();
    return 1;
}

// In force once both colours are read: the metafile keeps its own copy of
// the extent. One read inside a picture is in force in that picture only.
// Under the CIE and RGB-related models the extent is a scale and an offset
// for each component instead, kept but not drawn with yet.
cgmColrValueExtent::cgmColrValueExtent(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), myExtent() {
    // The form of the parameters depends on the colour model in force now, so a colour model
    // element has to be read before this one.
    const int model = cgmIn->precisions().colourModel;
    if (model == 2 || model == 3 || model == 5) {
        // At most six reals, fewer when the parameters run out. myExtent and the metafile's extent
        // are not touched in this form.
        for (int k = 0; k < 6 && cgmIn->parametersLeft(); ++k)
            myScalesAndOffsets.push_back(cgmIn->getReal());
        return;
    }
    cgmIn->getDColr(myExtent.black);
    cgmIn->getDColr(myExtent.white);
    if (cgmMetafile* mf = ownMetafile(inOwner)) {
        mf->setColrValueExtent(myExtent);
    } else if (cgmMetafile* metafile = inOwner ? inOwner->mfOwner() : nullptr) {
        // The metafile stores the extent and the picture receives what keepExtent returns, so the
        // values do not rest on this element's myExtent.
        inOwner->setOwnColrExtent(metafile->keepExtent(myExtent));
    }
}

int cgmColrValueExtent::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    // A filled vector marks the scale and offset form; otherwise the two colours are written,
    // black first as they were read.
    if (!myScalesAndOffsets.empty()) {
        for (float value : myScalesAndOffsets)
            inOut->outReal(value);
        inOut->endCmd();
        return 1;
    }
    inOut->outDColr(myExtent.black);
    inOut->outDColr(myExtent.white);
    inOut->endCmd();
    return 1;
}

// ---- METAFILE DEFAULTS REPLACEMENT ----

cgmMetafileDefaultsReplacement::cgmMetafileDefaultsReplacement(cgmContainer* inOwner,
                                                               cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), myDefaults(nullptr) {
    // its elements apply where the replacement stands
    std::unique_ptr<cgmDefaults> defaults = cgmDefaults::read(cgmIn, inOwner);
    // Taken before the ownership is settled. Neither release nor the move below changes the
    // address, so the pointer stays good for cgmOut in both cases.
    myDefaults = defaults.get();
    // Only a replacement of the metafile's own descriptor joins the chain
    // that every picture applies. One met inside a picture stays with its
    // element: joining would add a copy each time the picture is read.
    cgmMetafile* mf = ownMetafile(inOwner);
    // The unique_ptr lets go only after addDefaults has returned true. Releasing earlier would
    // leak a replacement the chain refused, and not releasing would delete one the chain owns.
    if (mf && mf->addDefaults(myDefaults))
        static_cast<void>(defaults.release()); // the chain owns it now
    else
        myOwnDefaults = std::move(defaults);
}

// Defined here and not in the header, where cgmDefaults is only declared: the unique_ptr needs the
// complete type to delete it.
cgmMetafileDefaultsReplacement::~cgmMetafileDefaultsReplacement() = default;

int cgmMetafileDefaultsReplacement::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outDefaults(myDefaults);
    inOut->endCmd();
    return 1;
}

// ---- CHARACTER CODING ANNOUNCER ----

cgmCharacterCodingAnnouncer::cgmCharacterCodingAnnouncer(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), announcer(0) {
    announcer = readEnum(cgmIn, typeList, typeListSize);
}

int cgmCharacterCodingAnnouncer::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, announcer);
    inOut->endCmd();
    return 1;
}

// ---- METAFILE ELEMENT LIST, FONT LIST, CHARACTER SET LIST ----

namespace {

// Compares without regard to case. The casts keep bytes above 127 from reaching toupper as
// negative values, for which it is undefined.
bool sameWord(const std::string& inWord, const char* inName) {
    size_t k = 0;
    for (; k < inWord.size() && inName[k]; ++k)
        if (std::toupper(static_cast<unsigned char>(inWord[k])) !=
            std::toupper(static_cast<unsigned char>(inName[k])))
            return false;
    // Both must end together, or a prefix would match: VERSION2 against VERSION2GKSM leaves the
    // loop at k = 8 with the name not yet at its end.
    return k == inWord.size() && !inName[k];
}

// A string parameter as a std::string (its length as the decoder gave it).
bool readString(cgmInput* inInput, std::string& out) {
    // getString hands over an array that is freed here. On failure out is left as it was.
    int size = 0;
    const std::unique_ptr<char[]> text(inInput->getString(size));
    if (!text) return false;
    // Assigning by length keeps zero bytes inside the text; a negative size gives an empty string
    // instead of a huge count.
    out.assign(text.get(), size > 0 ? static_cast<size_t>(size) : 0);
    return true;
}

} // namespace

const char* cgmMetafileElementList::nameOf(int inClass, int inId) {
    if (inClass == -1) return inId >= 0 && inId < setListSize ? setList[inId] : nullptr;
    return elementCatalogue::nameOf(inClass, inId);
}

cgmMetafileElementList::cgmMetafileElementList(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner) {
    if (!cgmIn) return;
    std::string names;
    // Fills the pairs, the names or both. The loop below turns names into pairs, so that the rest
    // of the class deals with one form.
    cgmIn->getElementList(myElements, names);
    size_t at = 0;
    while (at < names.size()) {
        while (at < names.size() && clearInfo::isSep(static_cast<unsigned char>(names[at])))
            ++at;
        size_t end = at;
        while (end < names.size() && !clearInfo::isSep(static_cast<unsigned char>(names[end])))
            ++end;
        // Reached with end == at when only separators were left, which ends the list.
        if (end == at) break;
        const std::string word = names.substr(at, end - at);
        at = end;
        bool found = false;
        // The set names are tried before the element keywords. The words DRAWINGSET and version3
        // append -1, 0, -1, 5.
        for (int id = 0; id < setListSize && !found; ++id) {
            if (!sameWord(word, setList[id])) continue;
            myElements.push_back(-1);
            myElements.push_back(id);
            found = true;
        }
        if (const cgmNameNew* row =
                found ? nullptr : elementCatalogue::findKeyword(word.data(), word.size())) {
            myElements.push_back(row->myClass);
            myElements.push_back(row->myElement);
            found = true;
        }
        // An unknown name is reported and dropped; the words after it are still read.
        if (!found) myError("unknown element name in the element list", word.c_str(), 1);
    }
}

int cgmMetafileElementList::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    std::string names;
    // Stepping by two with k + 1 tested keeps an unpaired last number from being read past the
    // end.
    for (size_t k = 0; k + 1 < myElements.size(); k += 2) {
        const char* name = nameOf(myElements[k], myElements[k + 1]);
        if (!name) continue;
        if (!names.empty()) names += ' ';
        names += name;
    }
    inOut->startCmd(cgmName());
    inOut->outString(names.c_str());
    inOut->endCmd();
    return 1;
}

cgmFontList::cgmFontList(cgmContainer* inOwner, cgmInput* cgmIn) : cgmMetafileDescriptor(inOwner) {
    while (cgmIn && cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        std::string font;
        if (!readString(cgmIn, font)) break;
        myFonts.push_back(font);
        // Stops when a pass consumed nothing, since parametersLeft would then stay true and the
        // loop would never end.
        if (cgmIn->parameterPosition() == before) break;
    }
}

int cgmFontList::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (const std::string& font : myFonts)
        inOut->outString(font);
    inOut->endCmd();
    return 1;
}

cgmCharacterSetList::cgmCharacterSetList(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner) {
    while (cgmIn && cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        int type = readEnum(cgmIn, typeList, typeListSize);
        std::string designation;
        // Type and designation are stored only once both are read. That keeps the two vectors
        // equally long, which cgmOut relies on when it indexes both with k.
        if (!readString(cgmIn, designation)) break;
        myTypes.push_back(type);
        myDesignations.push_back(designation);
        if (cgmIn->parameterPosition() == before) break;
    }
}

int cgmCharacterSetList::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (size_t k = 0; k < myTypes.size(); ++k) {
        inOut->outType(typeList, myTypes[k]);
        inOut->outString(myDesignations[k]);
    }
    inOut->endCmd();
    return 1;
}
