/*
 * Works out the encoding of a CGM file from its first bytes, makes the matching decoder and reads
 * through it as far as the first picture. The constructor runs the whole path: getCgmInput reads
 * the header, detect names the encoding, makeDecoder builds the input on the same handle and
 * readMetafile takes the commands from there. Failures found on the way are reported with myError
 * and leave standing what was built so far. openDecoder covers only the first half, for callers
 * that want no metafile.
 */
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

// Takes 0x20 to 0x7e and the five layout controls; DEL and the other controls are refused.
bool isTextByte(unsigned char inByte) {
    if (inByte >= 0x80) return false;
    if (inByte >= 0x20 && inByte <= 0x7e) return true;
    return inByte == '\t' || inByte == '\n' || inByte == '\v' || inByte == '\f' || inByte == '\r';
}

} // namespace

// The tests overlap, so their order matters: 0x73 0x72 are also printable characters and would
// pass as clear text if that test came first. The binary id is seven bits, four from the first
// byte and three from the second: 0x00 0x21 gives 0 * 8 + 1 = 1, and the low five bits of the
// second byte are ignored.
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

cgmFile::cgmFile(const char* name, int handle, firstPicture inFirst)
    : basicInput(name, handle), myEncoding(unknownEncoding) {
    // A std::string cannot be made from null, so the flag keeps "no name" apart from an empty
    // name.
    if (name) {
        inputName = name;
        myHasName = true;
    }
    inputHandler = getCgmInput();
    if (!inputHandler) return;
    // from here on only the decoder reads
    delete[] buffer;
    // getCgmInput is public and tests this pointer: a later call then reports failure instead of
    // writing into freed memory.
    buffer = nullptr;
    readMetafile(inFirst);
}

cgmFile::~cgmFile() { metafile.reset(); }

// Afterwards foundMetafile() returns null.
std::unique_ptr<cgmMetafile> cgmFile::takeMetafile() { return std::move(metafile); }

std::unique_ptr<cgmInput> cgmFile::getCgmInput() {
    if (!buffer || !getBytes(4, buffer)) {
        myError("couldn't get file header", nullptr, 1);
        return nullptr;
    }
    myEncoding = detect(buffer);
    return makeDecoder(myEncoding, frefHand, buffer);
}

// The header bytes serve only the report for an unknown format; the choice rests on inEncoding.
std::unique_ptr<cgmInput> cgmFile::makeDecoder(encoding inEncoding, int inHandle,
                                               const unsigned char inHeader[4]) {
    switch (inEncoding) {
    case binaryEncoding:
        return std::make_unique<binaryInput>(nullptr, inHandle, 0);
    case LANLEncoding:
        return std::make_unique<LANLInput>(nullptr, inHandle, LANLInput::preambleSize);
    case MilEncoding:
        return std::make_unique<MilInput>(nullptr, inHandle, MilInput::preambleSize);
    case clearEncoding:
        return std::make_unique<clearInput>(nullptr, inHandle, 0);
    case NCAREncoding:
        return std::make_unique<NCARInput>(nullptr, inHandle, 0);
    case unknownEncoding:
        break;
    }
    // The longest text, with four values of 255, is 30 characters and its terminator.
    char detail[64];
    std::snprintf(detail, sizeof detail, "header = [%u, %u, %u, %u]\n", inHeader[0], inHeader[1],
                  inHeader[2], inHeader[3]);
    myError("unknown format CGM file", detail, 1);
    return nullptr;
}

std::unique_ptr<cgmInput> cgmFile::openDecoder(int inHandle, encoding& outFound) {
    outFound = unknownEncoding;
    unsigned char header[4];
    {
        // The probe is gone before the decoder is made, so the two never share the handle.
        basicInput probe(nullptr, inHandle, 0);
        if (!probe.getBytes(4, header)) {
            myError("couldn't get file header", nullptr, 1);
            return nullptr;
        }
    }
    outFound = detect(header);
    return makeDecoder(outFound, inHandle, header);
}

void cgmFile::readMetafile(firstPicture inFirst) {
    cgmInput* in = inputHandler.get();
    if (!in->getCmd()) {
        myError("no commands in file", name(), 1);
        return;
    }
    // There is no container to own this element yet, as the metafile is built from it.
    std::unique_ptr<baseCGM> first = doCmd(in, nullptr);
    if (!first) {
        myError("couldn't parse first command in", name(), 1);
        return;
    }
    if (!isElement<cgmBeginMetafile>(first.get())) {
        myError("illegal first command", first->cgmName(), 1);
        return;
    }
    // Up to here a return leaves no metafile; after this it leaves one that may have no pictures.
    metafile = std::make_unique<cgmMetafile>(std::move(first), in);

    bool ended = false;
    std::unique_ptr<cgmBeginPicture> begin = metafile->readDescriptor(ended);

    // an index in the descriptor may have made the pictures already, each
    // with its own BEGIN PICTURE; then this one belongs to nobody
    if (!metafile->firstPic) {
        if (ended) {
            // a metafile of no pictures may be followed by one that has some
            metafile->readFollowing(in);
        } else if (!begin) {
            myError("no first picture", name(), 0);
            return;
        } else {
            metafile->appendPicture(in, std::move(begin), 0);
        }
    }
    // Tested again because the branches above may have added a picture, or readFollowing may have
    // found none.
    if (metafile->firstPic && inFirst == readFirstPicture) metafile->firstPic->readIn();
}
