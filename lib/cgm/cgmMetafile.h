#ifndef PCTAVIN_CGM_CGMMETAFILE_H
#define PCTAVIN_CGM_CGMMETAFILE_H

#include "cgm/cgmContainer.h"
#include "values/colour.h"

#include <deque>

class baseCGM;
class baseDisplay;
class cgmBeginMetafile;
class cgmBeginPicture;
class cgmColrValueExtent;
class cgmDefaults;
class cgmInput;
class cgmMaxColrIndex;
class cgmMetafileDescription;
class cgmMetafileVersion;
class cgmOutput;
class cgmPicture;
class cgmVdcType;

// A whole metafile: its own elements (BEGIN METAFILE and the descriptor),
// its defaults replacements and the chain of its pictures. It owns all
// three, and every picture's elements with them.
class cgmMetafile : public cgmContainer {
  public:
    cgmMetafile(cgmBeginMetafile* inStart, cgmInput* inInput);
    ~cgmMetafile() override;

    const colrValueExtent* colrExtent() override;
    int scalingMode() override;
    float scalingFactor() override;
    int colrMode() override;
    int lineMode() override;
    int markerMode() override;
    int edgeMode() override;
    const vdcPts* vdcExtent() const override;
    cgmMetafile* mfOwner() override { return this; }
    int mf() override { return 1; }
    cgmInput* input() const override { return myInput; }

    int version() const;
    const char* description() const;
    signed char myVdcType() const;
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
    cgmPicture* appendPicture(cgmInput* inInput, cgmBeginPicture* inBegin, long inPos);
    int makeIndex();
    int indexed() const { return myIndexed; }
    void setIndexed() { myIndexed = 1; }
    long start() const { return myStart; }
    cgmPicture* pictures() const { return firstPic; }

    // Called by COLOUR VALUE EXTENT once it has read its two colours.
    void setColrValueExtent(cgmColrValueExtent* inCmd);
    // Drops the descriptor pointers that point at inElement; each falls back
    // to the latest element of its kind that is left in the metafile's own
    // list.
    void forgetDescriptor(const baseCGM* inElement);

    cgmMetafileVersion* versionCmd;
    cgmMetafileDescription* descriptionCmd;
    cgmVdcType* vdcTypeCmd;
    cgmMaxColrIndex* maxColrIndexCmd;
    cgmColrValueExtent* colrValueExtentCmd;
    colrValueExtent defExtent;
    vdcPts* intDefVdcExtent;
    vdcPts* floatDefVdcExtent;
    cgmPicture* firstPic;
    cgmBeginMetafile* contents;
    cgmDefaults* myDefaults;
    cgmInput* myInput;
    int myIndexed;
    long myStart;

  private:
    // Colour tables and colours keep a pointer to the extent that was in
    // force when they were made. The extents a COLOUR VALUE EXTENT brings
    // are therefore copied here, where they live as long as the metafile,
    // even when the element (say, one read inside a picture) is deleted.
    std::deque<colrValueExtent> myExtents;
    const colrValueExtent* myExtentInForce;
    cgmPicture* myLastPicture = nullptr; // where appendPicture looks for the end

    friend class cgmPicture; // keeps myLastPicture off a picture that goes
};

#endif
