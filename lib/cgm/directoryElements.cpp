/*
 * Reads and writes the two directory elements, which list identifiers with byte offsets. Each
 * constructor first reads the selector that fixes the width of an offset, then takes entries until
 * the parameters run out, since no entry count is read. Both get their offsets through readOffset,
 * and an entry joins the list once all its parts are read. cgmOut writes the selector and the
 * entries back in the same order.
 */
#include "cgm/directoryElements.h"

#include "basicio/myError.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

// The position in this list is the selector offsetBytes takes: 0 gives 1 byte, 1 gives 2, and any
// other value gives 4.
const char* cgmDirectoryWords::typeList[] = {"UI8", "UI16", "UI32"};

namespace {

// One offset of an entry; false (reported once for the element through
// ioCut) when the command ends before it, so a partial entry is dropped.
bool readOffset(cgmInput* inInput, int inSelector, unsigned long long& out, bool& ioCut) {
    if (!inInput->parametersLeft()) {
        if (!ioCut)
            myError("directory entry cut short by the end of the command", inInput->cmdSignature(),
                    1);
        ioCut = true;
        return false;
    }
    out = inInput->getUnsignedOfWidth(cgmDirectoryWords::offsetBytes(inSelector));
    return true;
}

} // namespace

// ---- PICTURE DIRECTORY ----

cgmPictureDirectory::cgmPictureDirectory(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), offsetType(0) {
    if (!cgmIn) return;
    offsetType = readEnum(cgmIn, typeList, typeListSize);
    bool cut = false;
    while (!cut && cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        entry e;
        e.pictureId = readStringParameter(cgmIn);
        // An identifier that moved the position nowhere would come back the same for ever, so the
        // loop stops here without adding an entry.
        if (cgmIn->parameterPosition() == before) break;
        // Leaving before push_back drops the partial entry and keeps the earlier ones: if the
        // command ends after the second entry's pictureOffset, the list holds one entry.
        if (!readOffset(cgmIn, offsetType, e.pictureOffset, cut)) break;
        if (!readOffset(cgmIn, offsetType, e.directoryOffset, cut)) break;
        entries.push_back(std::move(e));
    }
}

int cgmPictureDirectory::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, offsetType);
    for (const entry& e : entries) {
        inOut->outString(e.pictureId);
        // A four-byte offset can reach 4294967295, too large for a 32-bit int but well inside long
        // long, so the cast keeps its value.
        inOut->outWideInt(static_cast<long long>(e.pictureOffset));
        inOut->outWideInt(static_cast<long long>(e.directoryOffset));
    }
    inOut->endCmd();
    return 1;
}

// ---- APPLICATION STRUCTURE DIRECTORY ----

cgmApsDirectory::cgmApsDirectory(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), offsetType(0) {
    if (!cgmIn) return;
    offsetType = readEnum(cgmIn, typeList, typeListSize);
    bool cut = false;
    while (!cut && cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        entry e;
        e.structureId = readStringParameter(cgmIn);
        if (cgmIn->parameterPosition() == before) break;
        // One offset follows each identifier here, against two in the picture directory; a missing
        // one ends the list in the same way.
        if (!readOffset(cgmIn, offsetType, e.offset, cut)) break;
        entries.push_back(std::move(e));
    }
}

int cgmApsDirectory::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, offsetType);
    for (const entry& e : entries) {
        inOut->outString(e.structureId);
        inOut->outWideInt(static_cast<long long>(e.offset));
    }
    inOut->endCmd();
    return 1;
}
