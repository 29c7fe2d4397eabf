#include "cgm/cgmFile.h"

#include "basicio/myError.h"
#include "cgm/baseCGM.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/NCARInput.h"
#include "cgmio/binaryInput.h"
#include "cgmio/cgmInput.h"
#include "cgmio/clearInput.h"
#include "cgmio/offsetInputs.h"

#include <cstdio>
#include <cstring>

namespace {


bool isTextByte(unsigned char inByte) {
    if (inByte >= 0x80) return false;
    if (inByte >= 0x20 && inByte <= 0x7e) return true;
    return inByte == '\t' || inByte == '\n' || inByte == '\v' || inByte == '\f' || inByte == '\r';
}

} // namespace

cgmFile::encoding cgmFile::detect(const unsigned char inHeader[4]) {
    const unsigned b0 = inHeader[0], b1 = inHeader[1], b2 = inHeader[2], b3 = inHeader[3];
    // a binary command header of class 0, element id 1: BEGIN METAFILE
    if ((b0 >> 4) == 0 && ((b0 & 15) * 8 + (b1 >> 5)) == 1) return binaryEncoding;
    if (b0 == 1) return LANLEncoding;
    if (b0 == 0x73 && b1 == 0x72) return MilEncoding;
    if (isTextByte(inHeader[0]) && isTextByte(inHeader[1])) return clearEncoding;
    if (b2 == 0x34 && b3 == 0) return NCAREncoding;
    return unknownEncoding;
}

cgmFile::cgmFile(const char* name, int handle)
    : basicInput(name, handle), inputName(nullptr), nameSize(0), inputHandler(nullptr),
      metafile(nullptr), myEncoding(unknownEncoding) {
    if (name) {
        nameSize = static_cast<int>(std::strlen(name));
        inputName = new char[nameSize + 1];
        std::memcpy(inputName, name, static_cast<size_t>(nameSize) + 1);
    }
    inputHandler = getCgmInput();
    if (!inputHandler) return;
    // from here on only the decoder reads
    delete[] buffer;
    buffer = nullptr;
    readMetafile();
}

cgmFile::~cgmFile() {
    delete metafile;
    delete inputHandler;
    delete[] inputName;
}

cgmMetafile* cgmFile::takeMetafile() {
    cgmMetafile* theMetafile = metafile;
    metafile = nullptr;
    return theMetafile;
}

cgmInput* cgmFile::getCgmInput() {
    if (!buffer || !getBytes(4, buffer)) {
        myError("couldn't get file header", nullptr, 1);
        return nullptr;
    }
    myEncoding = detect(buffer);
    return makeDecoder(myEncoding, frefHand, buffer);
}

cgmInput* cgmFile::makeDecoder(encoding inEncoding, int inHandle, const unsigned char inHeader[4]) {
    switch (inEncoding) {
    case binaryEncoding: return new binaryInput(nullptr, inHandle, 0);
    case LANLEncoding: return new LANLInput(nullptr, inHandle, LANLInput::preambleSize);
    case MilEncoding: return new MilInput(nullptr, inHandle, MilInput::preambleSize);
    case clearEncoding: return new clearInput(nullptr, inHandle, 0);
    case NCAREncoding: return new NCARInput(nullptr, inHandle, 0);
    case unknownEncoding: break;
    }
    char detail[64];
    std::snprintf(detail, sizeof detail, "header = [%u, %u, %u, %u]\n", inHeader[0], inHeader[1],
                  inHeader[2], inHeader[3]);
    myError("unknown format CGM file", detail, 1);
    return nullptr;
}

cgmInput* cgmFile::openDecoder(int inHandle, encoding& outFound) {
    outFound = unknownEncoding;
    unsigned char header[4];
    {
        basicInput probe(nullptr, inHandle, 0);
        if (!probe.getBytes(4, header)) {
            myError("couldn't get file header", nullptr, 1);
            return nullptr;
        }
    }
    outFound = detect(header);
    return makeDecoder(outFound, inHandle, header);
}

void cgmFile::readMetafile() {
    cgmInput* in = inputHandler;
    if (!in->getCmd()) {
        myError("no commands in file", inputName, 1);
        return;
    }
    baseCGM* first = doCmd(in, nullptr, nullptr);
    if (!first) {
        myError("couldn't parse first command in", inputName, 1);
        return;
    }
    if (!isElement<cgmBeginMetafile>(first)) {
        myError("illegal first command", first->cgmName(), 1);
        delete first;
        return;
    }
    metafile = new cgmMetafile(static_cast<cgmBeginMetafile*>(first), in);

    // the metafile descriptor, up to the first BEGIN PICTURE
    baseCGM* last = first;
    baseCGM* latest = first;
    bool ended = false;
    while (in->getCmd()) {
        baseCGM* e = doCmd(in, metafile, last);
        latest = e;
        if (!e) continue;
        if (isElement<cgmBeginPicture>(e) || isElement<cgmEndMetafile>(e)) {
            if (last->next == e) last->next = nullptr;
            e->prev = nullptr;
            e->next = nullptr;
            // END METAFILE right after the descriptor: a metafile of no
            // pictures, complete as it is
            if (isElement<cgmEndMetafile>(e)) {
                delete e;
                latest = nullptr;
                ended = true;
            }
            break;
        }
        const int cls = e->cgmClass();
        if (cls != 1 && cls != 6 && cls != 7)
            myError("illegal command in metafile descriptor area", e->cgmName(), 1);
        last = e;
    }

    const bool haveBegin = isElement<cgmBeginPicture>(latest);
    if (!metafile->firstPic) {
        if (ended) return;
        if (!haveBegin) {
            myError("no first picture", inputName, 1);
            return;
        }
        metafile->appendPicture(in, static_cast<cgmBeginPicture*>(latest), 0);
    } else if (haveBegin) {
        // an index in the descriptor made the pictures, each with its own
        // BEGIN PICTURE; this one belongs to nobody
        delete latest;
    }
    if (metafile->firstPic) metafile->firstPic->readIn();
}
