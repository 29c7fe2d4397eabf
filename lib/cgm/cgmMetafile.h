#ifndef PCTAVIN_CGM_CGMMETAFILE_H
#define PCTAVIN_CGM_CGMMETAFILE_H

#include "cgm/cgmContainer.h"
#include "cgm/cgmPicture.h"
#include "cgm/elementList.h"
#include "values/colour.h"
#include "values/precision.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class baseCGM;
class baseDisplay;
class cgmBeginMetafile;
class cgmBeginPicture;
class cgmDefaults;
class cgmInput;
class cgmOutput;

// The metafile descriptor values in force, as the metafile's own elements
// set them.
struct metafileDescriptorValues {
    int version = 1;
    bool hasDescription = false;
    std::string description;
    signed char vdcType = 0; // 0 integer, 1 real
    int maxColrIndex = 63;
};

// A whole metafile: its own elements (BEGIN METAFILE and the descriptor),
// its defaults replacements and the chain of its pictures. It owns all
// three, and every picture's elements with them.
//
// A file may hold several complete metafiles one after another (a program
// writing one per page). The first one read is then the file's: it owns
// the metafiles that follow it and the one chain of all their pictures,
// in file order. Every picture still points at its own metafile, whose
// descriptor, defaults and precisions it is read under.
class cgmMetafile : public cgmContainer {
  public:
    // The metafile that inStart (its BEGIN METAFILE) begins, read with
    // inInput, which stays the caller's.
    cgmMetafile(std::unique_ptr<baseCGM> inStart, cgmInput* inInput);
    ~cgmMetafile() override;

    const colrValueExtent* colrExtent() override;
    const vdcPts* vdcExtent() const override;
    cgmMetafile* mfOwner() override { return this; }
    int mf() override { return 1; }
    cgmInput* input() const override { return myInput; }

    int version() const { return myDescriptor.version; }
    // METAFILE DESCRIPTION's every byte, or none when the metafile has none
    const std::string* description() const;
    signed char myVdcType() const { return myDescriptor.vdcType; }
    metafileDescriptorValues& descriptor() { return myDescriptor; }
    // Every picture applies all the defaults replacements, so together they
    // hold at most this many elements: a file of many replacements and many
    // pictures would otherwise take time in the product of the two.
    static constexpr int maxDefaultElements = 256;
    // Appends to the chain of defaults replacements; the metafile owns it.
    // One that would take the chain past maxDefaultElements is reported and
    // not added (0); it stays its caller's.
    int addDefaults(cgmDefaults* inDefaults);
    // Takes inDefaults out of the chain and deletes it; 1 when it was there.
    int removeDefaults(cgmDefaults* inDefaults);
    cgmDefaults* defaults() const { return myDefaults; }
    void displayDefaults(baseDisplay* inDisplay) const;
    int display(baseDisplay* inDisplay);
    // Writes the file's metafiles one after another, each its own elements
    // and then its wanted pictures, with END METAFILE between two (the last
    // is the caller's to end). Asked of the file's metafile.
    int cgmOut(cgmOutput* inOut);
    // BEGIN METAFILE and the descriptor, as read.
    void writeOwnElements(cgmOutput* inOut) const;
    // Adds a picture at the end of the chain, which owns it, starting at
    // inPos (the decoder's position when 0); it takes inBegin. Gives the
    // picture.
    cgmPicture* appendPicture(cgmInput* inInput, std::unique_ptr<cgmBeginPicture> inBegin,
                              long inPos);
    // The names of the file's pictures, one after another (asked of the
    // file's metafile): a picture keeps where its name is in them.
    const std::string& pictureNames() const { return myPictureNames; }
    // Adds inName to the pool of names and tells where it is.
    void keepPictureName(const std::string& inName, std::uint32_t& outAt, std::uint32_t& outSize);
    // Scans the file for the pictures not yet in the chain, those of the
    // metafiles that follow this one too.
    int makeIndex();
    int indexed() const { return myIndexed; }
    void setIndexed() { myIndexed = 1; }
    long start() const { return myStart; }
    cgmPicture* pictures() const { return firstPic; }
    // The picture of that place in the file's chain, from 0, or none (asked
    // of the file's metafile).
    cgmPicture* pictureAt(unsigned long long inNumber) {
        return inNumber < myPictures.size() ? &myPictures[inNumber] : nullptr;
    }
    // The last picture of the file's chain, or none.
    cgmPicture* lastPicture();
    // The metafile's own elements: BEGIN METAFILE and the descriptor.
    baseCGM* contents() const { return myElements.front(); }
    elementList& elements() { return myElements; }

    // A COLOUR VALUE EXTENT of the metafile's own: it is in force from now on.
    void setColrValueExtent(const colrValueExtent& inExtent);
    // A copy of inExtent that lives as long as the metafile.
    const colrValueExtent* keepExtent(const colrValueExtent& inExtent);

    // Reads the descriptor, from after BEGIN METAFILE up to the first BEGIN
    // PICTURE, which it gives, or to END METAFILE (outEnded); the
    // precisions in force at its end are those every picture starts with.
    std::unique_ptr<cgmBeginPicture> readDescriptor(bool& outEnded);
    // Puts the precisions this metafile's pictures start with back into
    // the decoder, when readDescriptor kept them (a later metafile of the
    // file has changed them since).
    void restorePrecisions(cgmInput& inInput) const;

    // ---- several metafiles in one file ----

    // The file's metafile, which holds the chain of pictures.
    cgmMetafile* chainOwner() { return myChainOwner ? myChainOwner : this; }
    // 0 for the file's metafile, then 1, 2, ... in file order.
    int number() const { return myNumber; }
    // The metafiles found so far, the file's one included (asked of it).
    int metafileCount() const { return 1 + static_cast<int>(myFollowing.size()); }
    // The metafile of that number, or none (asked of the file's one).
    cgmMetafile* metafileAt(int inNumber);
    // A metafile takes a few bytes of a file and some thousand of memory,
    // so a file is read up to this many; a program writing one per page
    // writes far fewer.
    static constexpr int maxMetafiles = 10000;
    // Pictures of this metafile in the chain.
    int pictureCount() const { return myPictureCount; }
    // Called with the decoder just after an END METAFILE: reads the
    // metafiles that follow, up to one that has a picture, whose first
    // picture joins the chain. Gives the last metafile read, or none when
    // no BEGIN METAFILE follows (then the decoder stands where it stood).
    cgmMetafile* readFollowing(cgmInput* inInput);
    // Reads the metafile whose BEGIN METAFILE is in the decoder's buffer,
    // up to its first picture, which joins the chain; outEnded when it
    // ended before any. Gives the metafile, or none (one past maxMetafiles
    // is reported and not read).
    cgmMetafile* readNextMetafile(cgmInput* inInput, bool& outEnded);
    // Whether a BEGIN METAFILE is the next command (past any no-op); it is
    // then in the decoder's buffer. Otherwise the decoder goes back to
    // where it stood. Quiet: what follows the last metafile of a file is
    // often padding or garbage.
    static bool beginMetafileFollows(cgmInput& inInput);

    // damage: a file that ends before its END METAFILE
    // The input stopped at inByte (the first byte after the last complete
    // element) with the metafile unfinished: reported once, as severe, and
    // kept on the file's metafile for the clear text to say so.
    void inputEndsEarly(long inByte);
    // Where the input stopped, -1 while the file is whole as far as read.
    long inputEndsAt() { return chainOwner()->myEndsAt; }

    colrValueExtent defExtent;
    std::unique_ptr<vdcPts> intDefVdcExtent;
    std::unique_ptr<vdcPts> floatDefVdcExtent;
    cgmPicture* firstPic;    // the chain of pictures, in myPictures
    cgmDefaults* myDefaults; // the chain of defaults replacements, owned here
    cgmInput* myInput;
    int myIndexed;
    long myStart;

  private:
    elementList myElements;
    metafileDescriptorValues myDescriptor;
    // Colour tables and colours keep a pointer to the extent that was in
    // force when they were made. The extents a COLOUR VALUE EXTENT brings
    // are therefore copied here, where they live as long as the metafile,
    // even when the element (say, one read inside a picture) is deleted.
    std::deque<colrValueExtent> myExtents;
    const colrValueExtent* myExtentInForce;
    // Of the file's metafile: the entries of all the pictures, where
    // appending leaves those there in place, and the pool of their names.
    std::deque<cgmPicture> myPictures;
    std::string myPictureNames;
    bool myNamesFull = false;
    precisionsInForce myStartPrecisions;
    bool myKeptPrecisions = false;
    cgmMetafile* myChainOwner = nullptr; // the file's metafile, for those that follow it
    int myNumber = 0;
    int myPictureCount = 0;
    std::vector<std::unique_ptr<cgmMetafile>> myFollowing; // of the file's metafile
    long myEndsAt = -1; // of the file's metafile: see inputEndsEarly
};

#endif
