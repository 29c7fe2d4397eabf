#ifndef PCTAVIN_CGM_CGMMETAFILE_H
#define PCTAVIN_CGM_CGMMETAFILE_H

#include "cgm/cgmContainer.h"
#include "cgm/elementList.h"
#include "values/colour.h"

#include <deque>
#include <string>

class baseCGM;
class baseDisplay;
class cgmBeginMetafile;
class cgmBeginPicture;
class cgmDefaults;
class cgmInput;
class cgmOutput;
class cgmPicture;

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
    const char* description() const;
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
    int cgmOut(cgmOutput* inOut);
    // Adds a picture at the end of the chain, which owns it, starting at
    // inPos (the decoder's position when 0); it takes inBegin. Gives the
    // picture.
    cgmPicture* appendPicture(cgmInput* inInput, std::unique_ptr<cgmBeginPicture> inBegin,
                              long inPos);
    int makeIndex();
    int indexed() const { return myIndexed; }
    void setIndexed() { myIndexed = 1; }
    long start() const { return myStart; }
    cgmPicture* pictures() const { return firstPic; }
    // The metafile's own elements: BEGIN METAFILE and the descriptor.
    baseCGM* contents() const { return myElements.front(); }
    elementList& elements() { return myElements; }

    // A COLOUR VALUE EXTENT of the metafile's own: it is in force from now on.
    void setColrValueExtent(const colrValueExtent& inExtent);
    // A copy of inExtent that lives as long as the metafile.
    const colrValueExtent* keepExtent(const colrValueExtent& inExtent);

    colrValueExtent defExtent;
    std::unique_ptr<vdcPts> intDefVdcExtent;
    std::unique_ptr<vdcPts> floatDefVdcExtent;
    cgmPicture* firstPic;    // the chain of pictures, owned here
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
    cgmPicture* myLastPicture = nullptr; // where appendPicture looks for the end
};

#endif
