#ifndef PCTAVIN_TESTS_ELEMENTHARNESS_H
#define PCTAVIN_TESTS_ELEMENTHARNESS_H

// Helpers for element tests: build the binary bytes of a command, decode
// it into an element in a container whose modes the test sets, and look
// at what the element displays and writes.
//
//   using namespace harness;
//   testContainer pic;
//   pic.lineModeValue = 0;
//   auto d = decodeOne(cmd(5, 3, i16({7})), pic);
//   EXPECT_EQ(traceOf(d->element), "lineWidth abs 7\n");
//   EXPECT_EQ(writtenBy(d->element), "startCmd LineWidth\noutVdc 7\nendCmd\n");

#include "cgm/elementCatalogue.h"
#include "cgm/baseCGM.h"
#include "cgm/cgmContainer.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgmio/NCARInput.h"
#include "cgmio/binaryInput.h"
#include "recordingOutput.h"
#include "render/traceDisplay.h"
#include "testSupport.h"
#include "values/colour.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace harness {

using bytes = std::vector<unsigned char>;

// ---- byte builders (big-endian, as the binary encoding) ----

inline bytes join(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline bytes u8(std::initializer_list<int> vals) {
    bytes out;
    for (int v : vals)
        out.push_back(static_cast<unsigned char>(v & 0xff));
    return out;
}

// 16-bit integers; also enumerations, 2-byte indexes and colour indexes.
inline bytes i16(std::initializer_list<int> vals) {
    bytes out;
    for (int v : vals) {
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
        out.push_back(static_cast<unsigned char>(v & 0xff));
    }
    return out;
}

inline bytes i24(std::initializer_list<long> vals) {
    bytes out;
    for (long v : vals)
        for (int shift = 16; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
    return out;
}

inline bytes i32(std::initializer_list<long long> vals) {
    bytes out;
    for (long long v : vals)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
    return out;
}

// IEEE single-precision reals.
inline bytes f32(std::initializer_list<float> vals) {
    bytes out;
    for (float v : vals) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>((bits >> shift) & 0xff));
    }
    return out;
}

// Fixed-point reals of 16 + 16 bits: signed whole part, unsigned fraction
// (the default real precision).
inline bytes fx32(std::initializer_list<double> vals) {
    bytes out;
    for (double v : vals) {
        const long long scaled = static_cast<long long>(v * 65536.0 + (v < 0 ? -0.5 : 0.5));
        const long long whole = scaled >> 16; // floor, so the fraction is non-negative
        const long long fract = scaled - whole * 65536;
        out.push_back(static_cast<unsigned char>((whole >> 8) & 0xff));
        out.push_back(static_cast<unsigned char>(whole & 0xff));
        out.push_back(static_cast<unsigned char>((fract >> 8) & 0xff));
        out.push_back(static_cast<unsigned char>(fract & 0xff));
    }
    return out;
}

// A string parameter: a length byte and the characters; from 255
// characters on, the long form (255, then a 16-bit length).
inline bytes str(const std::string& s) {
    bytes out;
    if (s.size() < 255) {
        out.push_back(static_cast<unsigned char>(s.size()));
    } else {
        out.push_back(255);
        out.push_back(static_cast<unsigned char>((s.size() >> 8) & 0x7f));
        out.push_back(static_cast<unsigned char>(s.size() & 0xff));
    }
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// One command: header word, parameters and the pad byte when their length
// is odd. Up to 30 parameter bytes use the short form unless longForm is
// set; the long form splits the data into partitions of at most
// partitionSize bytes.
inline bytes cmd(int cls, int id, const bytes& params = {}, bool longForm = false,
                 size_t partitionSize = 32767) {
    bytes out;
    const size_t n = params.size();
    const bool useLong = longForm || n > 30;
    const int header =
        ((cls & 0xf) << 12) | ((id & 0x7f) << 5) | (useLong ? 31 : static_cast<int>(n));
    out.push_back(static_cast<unsigned char>(header >> 8));
    out.push_back(static_cast<unsigned char>(header & 0xff));
    if (!useLong) {
        out.insert(out.end(), params.begin(), params.end());
    } else {
        if (partitionSize == 0 || partitionSize > 32767) partitionSize = 32767;
        size_t done = 0;
        do {
            const size_t part = n - done < partitionSize ? n - done : partitionSize;
            const bool more = done + part < n;
            const int word = (more ? 0x8000 : 0) | static_cast<int>(part);
            out.push_back(static_cast<unsigned char>(word >> 8));
            out.push_back(static_cast<unsigned char>(word & 0xff));
            out.insert(out.end(), params.begin() + static_cast<long>(done),
                       params.begin() + static_cast<long>(done + part));
            done += part;
        } while (done < n);
    }
    if (n % 2) out.push_back(0);
    return out;
}

// ---- a container whose modes a test sets ----

class testContainer : public cgmContainer {
  public:
    testContainer() { myColrTable = std::make_unique<colrTable>(64, &extent, 0); }

    const colrValueExtent* colrExtent() override { return &extent; }
    int scalingMode() override { return scalingModeValue; }
    float scalingFactor() override { return scalingFactorValue; }
    int colrMode() override { return colrModeValue; }
    int lineMode() override { return lineModeValue; }
    int markerMode() override { return markerModeValue; }
    int edgeMode() override { return edgeModeValue; }
    const vdcPts* vdcExtent() const override { return extentPts.get(); }
    cgmMetafile* mfOwner() override { return metafile; }
    cgmInput* input() const override { return reader; }

    // Sets the VDC extent in force.
    void setVdcExtent(int x1, int y1, int x2, int y2) {
        extentPts = std::make_unique<vdcPts>(x1, y1, x2, y2);
    }
    void setVdcExtent(double x1, double y1, double x2, double y2) {
        extentPts = std::make_unique<vdcPts>(x1, y1, x2, y2);
    }

    colrValueExtent extent; // black (0, 0, 0), white (255, 255, 255)
    int scalingModeValue = 0;
    float scalingFactorValue = 1.0f;
    int colrModeValue = 0; // indexed
    int lineModeValue = 1; // scaled, the default of every width mode
    int markerModeValue = 1;
    int edgeModeValue = 1;
    std::unique_ptr<vdcPts> extentPts{new vdcPts(0, 0, 32767, 32767)};
    cgmMetafile* metafile = nullptr;
    cgmInput* reader = nullptr;
};

// ---- what an element shows ----

// The display calls of one element, on a fresh trace device.
inline std::string traceOf(baseCGM* inElement) {
    traceDisplay t;
    t.clearTrace();
    if (inElement) inElement->display(&t);
    return t.trace();
}

// The encoder calls of one element.
inline std::string writtenBy(baseCGM* inElement) {
    recordingOutput out;
    if (inElement) inElement->cgmOut(&out);
    return out.text;
}

// The decoder and the element it read; elements may point into the
// decoder, so both live together. The element goes first.
struct decoded {
    decoded(const bytes& inBytes, testContainer& inContainer)
        : file(inBytes), input(new binaryInput(nullptr, file.handle(), 0)), container(inContainer) {
        if (!container.reader) {
            container.reader = input.get();
            ownsReader = true;
        }
    }
    ~decoded() {
        owned.reset();
        if (ownsReader) container.reader = nullptr;
    }
    decoded(const decoded&) = delete;
    decoded& operator=(const decoded&) = delete;

    byteFile file;
    std::unique_ptr<binaryInput> input;
    testContainer& container;
    std::unique_ptr<baseCGM> owned;
    baseCGM* element = nullptr; // the one owned
    bool gotCmd = false;
    bool ownsReader = false;
};

// Reads the first command of inBytes and makes its element in inContainer
// (with no predecessor). element stays null when the command could not be
// read or made.
inline std::unique_ptr<decoded> decodeOne(const bytes& inBytes, testContainer& inContainer) {
    std::unique_ptr<decoded> d(new decoded(inBytes, inContainer));
    d->gotCmd = d->input->getCmd() != nullptr;
    if (d->gotCmd) {
        d->owned = doCmd(d->input.get(), &inContainer);
        d->element = d->owned.get();
    }
    return d;
}

// ---- whole files ----

// A file of tests/fixtures, whole.
inline bytes readFixture(const std::string& name) {
    std::ifstream in(std::string(PCTAVIN_FIXTURES) + "/" + name, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The binary stream cut into NCAR records of at most inChunk data bytes
// (an even number, so only the last record can have an odd count).
inline bytes ncarBlocked(const bytes& inStream, size_t inChunk) {
    bytes out;
    for (size_t at = 0; at < inStream.size(); at += inChunk) {
        const size_t n = std::min(inChunk, inStream.size() - at);
        bytes r(NCARInput::recordSize, 0);
        r[0] = static_cast<unsigned char>(n >> 8);
        r[1] = static_cast<unsigned char>(n & 0xff);
        r[2] = at == 0 ? 0x34 : 0x30;
        std::copy(inStream.begin() + static_cast<long>(at),
                  inStream.begin() + static_cast<long>(at + n), r.begin() + 4);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// The element names of one picture, BEGIN PICTURE first.
inline std::vector<std::string> namesOf(const cgmPicture* inPic) {
    std::vector<std::string> names;
    const pictureContents* read = inPic->container();
    if (read && read->beginPicture) names.emplace_back(read->beginPicture->cgmName());
    for (const baseCGM* e = inPic->contents(); e; e = e->next())
        names.emplace_back(e->cgmName());
    return names;
}

// Reads every picture of the metafile again from its own position, the
// last first, and expects of each the names inOrder gives for it.
inline void expectPicturesReadAgainBackwards(cgmMetafile* inMF,
                                             const std::vector<std::vector<std::string>>& inOrder) {
    std::vector<cgmPicture*> chain;
    for (cgmPicture* p = inMF->firstPic; p; p = p->next())
        chain.push_back(p);
    ASSERT_EQ(chain.size(), inOrder.size());
    for (size_t k = chain.size(); k-- > 0;) {
        chain[k]->readIn();
        EXPECT_EQ(namesOf(chain[k]), inOrder[k]) << "picture " << k;
        chain[k]->setAside();
    }
}

} // namespace harness

#endif
