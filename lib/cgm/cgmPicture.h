#ifndef PCTAVIN_CGM_CGMPICTURE_H
#define PCTAVIN_CGM_CGMPICTURE_H

#include "cgm/cgmContainer.h"

class baseCGM;
class baseDisplay;
class cgmBeginPicture;
class cgmInput;
class cgmOutput;

// One picture of a metafile. Only its BEGIN PICTURE and file position are
// kept while it is not in memory; readIn brings its elements in and
// setAside deletes them again.
class cgmPicture : public cgmContainer {
  public:
    // Takes ownership of inPicture (and takes it out of any list it is in).
    cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput, cgmBeginPicture* inPicture,
               cgmPicture* inPrev, long inPos);
    ~cgmPicture() override;

    const colrValueExtent* colrExtent() override;
    const vdcPts* vdcExtent() const override;
    void setOwnColrExtent(const colrValueExtent* inExtent) override { myOwnExtent = inExtent; }
    cgmMetafile* mfOwner() override { return metafile; }
    cgmInput* input() const override { return myInput; }

    int readIn();
    int display(baseDisplay* inDisplay);
    int cgmOut(cgmOutput* inOut);
    void setAside();
    int inMemory() const { return contents != nullptr; }
    int want() const { return myWant; }
    void setWant(int inWant) { myWant = inWant; }
    const char* name() const;
    long position() const { return myPos; }

    cgmPicture* next;
    cgmPicture* prev;
    int myWant;
    baseCGM* contents;
    long myPos;
    cgmInput* myInput;
    cgmBeginPicture* myBeginPicture;
    cgmMetafile* metafile;

  private:
    void deleteContents();
    // The descriptor values and text attributes of the metafile again, as
    // before the picture's own elements were read.
    void startFromMetafile();

    const colrValueExtent* myOwnExtent = nullptr; // kept by the metafile
};

#endif
