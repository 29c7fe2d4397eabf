#ifndef PCTAVIN_TESTS_METAFILEROUNDTRIP_H
#define PCTAVIN_TESTS_METAFILEROUNDTRIP_H

// Helpers for tests of elements inside whole metafiles: a small binary
// metafile around some commands, the clear text it converts to, that clear
// text read back, and the elements it holds.
//
//   using namespace harness;
//   const bytes file = roundTrip::binaryMetafile({}, cmd(5, 37, i16({3, 2})));
//   roundTrip::opened mf(file);
//   const cgmLineCap* cap = mf.first<cgmLineCap>();
//   const std::string text = roundTrip::clearTextOf(file);
//   EXPECT_EQ(roundTrip::clearTextOf(text), text);

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"
#include "elementHarness.h"
#include "testSupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace roundTrip {

using harness::bytes;
using harness::cmd;
using harness::i16;
using harness::join;
using harness::str;

// BEGIN METAFILE, METAFILE VERSION 4, inDescriptor, then one picture: its
// descriptor inPictureDescriptor and its body inBody, END PICTURE and END
// METAFILE.
inline bytes binaryMetafile(const bytes& inDescriptor, const bytes& inBody,
                            const bytes& inPictureDescriptor = {}) {
    return join({cmd(0, 1, str("test")), cmd(1, 1, i16({4})), inDescriptor,
                 cmd(0, 3, str("picture")), inPictureDescriptor, cmd(0, 4), inBody, cmd(0, 5),
                 cmd(0, 2)});
}

inline bytes bytesOf(const std::string& inText) { return bytes(inText.begin(), inText.end()); }

// The clear text the metafile in inFile (any encoding) converts to, every
// picture included; "<failed>" when it was not written whole.
inline std::string clearTextOf(const bytes& inFile) {
    byteFile in(inFile);
    FILE* out = temporaryFile();
    int ok = 0;
    {
        cgmFile file(nullptr, in.handle());
        ok = writeClearText(file.foundMetafile(), handleOf(out));
    }
    std::string text;
    std::rewind(out);
    int c;
    while ((c = std::fgetc(out)) != EOF)
        text += static_cast<char>(c);
    std::fclose(out);
    return ok ? text : "<failed>";
}

inline std::string clearTextOf(const std::string& inClearText) {
    return clearTextOf(bytesOf(inClearText));
}

// A metafile read from inFile, its first picture read in.
class opened {
  public:
    explicit opened(const bytes& inFile) : file(inFile), cgm(new cgmFile(nullptr, file.handle())) {
        cgmMetafile* mf = cgm->foundMetafile();
        picture = mf ? mf->firstPic : nullptr;
        if (picture) picture->readIn();
    }
    explicit opened(const std::string& inClearText) : opened(bytesOf(inClearText)) {}
    opened(const opened&) = delete;
    opened& operator=(const opened&) = delete;

    cgmMetafile* metafile() const { return cgm->foundMetafile(); }

    // The elements of the metafile's own list, then of the first picture.
    std::vector<const baseCGM*> elements() const {
        std::vector<const baseCGM*> all;
        if (metafile())
            for (const baseCGM* e = metafile()->contents(); e; e = e->next())
                all.push_back(e);
        if (picture)
            for (const baseCGM* e = picture->contents(); e; e = e->next())
                all.push_back(e);
        return all;
    }

    // The inNth element of class E among elements(), or none.
    template <typename E> const E* first(size_t inNth = 0) const {
        for (const baseCGM* e : elements())
            if (const E* found = dynamic_cast<const E*>(e)) {
                if (inNth == 0) return found;
                --inNth;
            }
        return nullptr;
    }

    byteFile file;
    std::unique_ptr<cgmFile> cgm;
    cgmPicture* picture = nullptr;
};

} // namespace roundTrip

#endif
