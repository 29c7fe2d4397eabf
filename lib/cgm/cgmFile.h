#ifndef PCTAVIN_CGM_CGMFILE_H
#define PCTAVIN_CGM_CGMFILE_H

#include "basicio/basicInput.h"

#include "cgm/cgmMetafile.h"
#include "cgmio/cgmInput.h"

#include <memory>
#include <string>

// Turns an opened file into a metafile: looks at the first four bytes,
// makes the decoder for the encoding they show, reads BEGIN METAFILE and
// the metafile descriptor, builds the metafile and reads its first picture
// in (unless asked to leave it). The object exists afterwards even when
// reading failed; then foundMetafile() is null or the metafile is
// incomplete. Metafiles that
// follow the first in the file belong to it, their pictures to its chain
// (cgmMetafile).
//
// The decoder and this object read through the caller's handle, which
// neither closes. The metafile belongs to this object and goes with it
// (before the decoder its pictures read through), unless takeMetafile()
// handed it over.
class cgmFile : public basicInput {
  public:
    // What the first bytes of a file show, in the order they are tested.
    enum encoding {
        binaryEncoding,
        LANLEncoding,
        MilEncoding,
        clearEncoding,
        NCAREncoding,
        unknownEncoding
    };
    static encoding detect(const unsigned char inHeader[4]);

    // Whether the first picture is read in as the file opens, as a viewer
    // showing it wants; a tool that visits the pictures one element at a
    // time leaves it to them (then nothing of it is held).
    enum firstPicture { readFirstPicture, leaveFirstPicture };
    cgmFile(const char* name, int handle, firstPicture inFirst = readFirstPicture);
    ~cgmFile() override;

    cgmMetafile* foundMetafile() const { return metafile.get(); }
    // Hands the metafile to the caller, who must let it go before this
    // object (its pictures read through this object's decoder).
    std::unique_ptr<cgmMetafile> takeMetafile();
    cgmInput* decoder() const { return inputHandler.get(); }
    encoding found() const { return myEncoding; }

    // Reads the header and makes the decoder; used by the constructor.
    std::unique_ptr<cgmInput> getCgmInput();

    // Makes the decoder for the encoding the first bytes of the file show,
    // at the first command, without reading the metafile (for tools that
    // walk the commands themselves).
    static std::unique_ptr<cgmInput> openDecoder(int inHandle, encoding& outFound);

  private:
    static std::unique_ptr<cgmInput> makeDecoder(encoding inEncoding, int inHandle,
                                                 const unsigned char inHeader[4]);
    void readMetafile(firstPicture inFirst);
    // The file's name for reports, or none.
    const char* name() const { return myHasName ? inputName.c_str() : nullptr; }

    std::string inputName;
    bool myHasName = false;
    // the decoder is declared before the metafile, so the metafile, whose
    // pictures read through the decoder, goes first
    std::unique_ptr<cgmInput> inputHandler;
    std::unique_ptr<cgmMetafile> metafile;
    encoding myEncoding;
};

#endif
