#ifndef PCTAVIN_CGM_CGMPICTURE_H
#define PCTAVIN_CGM_CGMPICTURE_H

#include "cgm/cgmContainer.h"
#include "cgm/elementList.h"

#include <memory>

class baseCGM;
class baseDisplay;
class cgmBeginPicture;
class cgmInput;
class cgmOutput;
struct visibilityChoices;

// One picture of a metafile. Only its BEGIN PICTURE and file position are
// kept while it is not in memory; readIn brings its elements in and
// setAside deletes them again. The file's metafile owns the pictures of
// all its metafiles and links them (cgmMetafile::appendPicture); metafile
// is the one the picture is read under.
class cgmPicture : public cgmContainer {
  public:
    // The picture that inPicture begins, read from inPos (the decoder's
    // position when 0).
    cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput,
               std::unique_ptr<cgmBeginPicture> inPicture, long inPos);
    ~cgmPicture() override;

    const colrValueExtent* colrExtent() override;
    const vdcPts* vdcExtent() const override;
    void setOwnColrExtent(const colrValueExtent* inExtent) override { myOwnExtent = inExtent; }
    cgmMetafile* mfOwner() override { return metafile; }
    cgmInput* input() const override { return myInput; }

    int readIn();
    // inChoices: which layers and objects to show or hide over the file's
    // own visibility; none keeps the file's.
    int display(baseDisplay* inDisplay, const visibilityChoices* inChoices = nullptr);
    int cgmOut(cgmOutput* inOut);
    void setAside();
    int inMemory() const { return !myElements.empty(); }
    // The first element read in, or none while the picture is not in memory.
    baseCGM* contents() const { return myElements.front(); }
    int want() const { return myWant; }
    void setWant(int inWant) { myWant = inWant; }
    const char* name() const;
    long position() const { return myPos; }

    // the metafile's chain of pictures, which the metafile links
    cgmPicture* next = nullptr;
    cgmPicture* prev = nullptr;
    int myWant;
    long myPos;
    cgmInput* myInput;
    std::unique_ptr<cgmBeginPicture> myBeginPicture;
    cgmMetafile* metafile;

  private:
    elementList myElements;
    // The descriptor values and text attributes of the metafile again, as
    // before the picture's own elements were read.
    void startFromMetafile();

    const colrValueExtent* myOwnExtent = nullptr; // kept by the metafile
};

#endif
