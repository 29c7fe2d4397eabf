#ifndef PCTAVIN_CGM_CGMPICTURE_H
#define PCTAVIN_CGM_CGMPICTURE_H

#include "cgm/cgmContainer.h"
#include "cgm/elementList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class baseCGM;
class baseDisplay;
class cgmBeginPicture;
class cgmInput;
class cgmOutput;
class cgmPicture;
struct visibilityChoices;

// What a picture holds while it is read in: its elements and what they set
// as they are read (colour table, descriptor values, text attributes). The
// elements of a picture belong to this container; the picture makes it in
// readIn and lets it go in setAside.
class pictureContents : public cgmContainer {
  public:
    explicit pictureContents(cgmPicture& inPicture);
    ~pictureContents() override;

    const colrValueExtent* colrExtent() override;
    const vdcPts* vdcExtent() const override;
    void setOwnColrExtent(const colrValueExtent* inExtent) override { myOwnExtent = inExtent; }
    cgmMetafile* mfOwner() override;
    cgmInput* input() const override;

    // The descriptor values and text attributes of the metafile again, as
    // before the picture's own elements were read.
    void startFromMetafile();

    cgmPicture& picture;
    std::unique_ptr<cgmBeginPicture> beginPicture;
    elementList elements;

  private:
    const colrValueExtent* myOwnExtent = nullptr; // kept by the metafile
};

// One picture of a metafile: an entry of the file's picture index. While
// the picture is not in memory only its place in the file, its name (in
// the index's pool of names) and whether it is wanted are kept, in a few
// dozen bytes, so a file of a million pictures is indexed in tens of MB;
// readIn makes its contents and setAside lets them go again. The file's
// metafile holds the entries of all its metafiles and links them
// (cgmMetafile::appendPicture); metafile is the one the picture is read
// under.
class cgmPicture {
  public:
    // The picture that inPicture begins, read from inPos (the decoder's
    // position when 0); inPicture gives its name and goes.
    cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput,
               std::unique_ptr<cgmBeginPicture> inPicture, long inPos);
    ~cgmPicture();
    cgmPicture(const cgmPicture&) = delete;
    cgmPicture& operator=(const cgmPicture&) = delete;

    // What the picture's elements see, and the metafile's values while it
    // is not in memory.
    const colrValueExtent* colrExtent();
    const vdcPts* vdcExtent() const;
    const descriptorModes& modes() const;
    int scalingMode() const { return modes().scalingMode; }
    float scalingFactor() const { return modes().scalingFactor; }
    int colrMode() const { return modes().colrMode; }
    int lineMode() const { return modes().lineMode; }
    // the colour table of the elements read in, none while not in memory
    colrTable* colrs() const { return myContents ? myContents->colrs() : nullptr; }
    cgmMetafile* mfOwner() const { return metafile; }
    int mf() const { return 0; }
    cgmInput* input() const;

    int readIn();
    // Hands every element of the picture to inVisit in file order, one at
    // a time: a picture not in memory is read for it without keeping its
    // elements, so a picture of any size takes the memory of its largest
    // element. 1 when the picture ended, 0 when the input did first.
    int visitElements(const std::function<void(const baseCGM&)>& inVisit);
    // inChoices: which layers and objects to show or hide over the file's
    // own visibility; none keeps the file's.
    int display(baseDisplay* inDisplay, const visibilityChoices* inChoices = nullptr);
    // Writes the picture; one not in memory is written as it is read, each
    // element let go once written, in the memory of its largest element.
    int cgmOut(cgmOutput* inOut);
    void setAside();
    int inMemory() const { return myContents && !myContents->elements.empty(); }
    // The first element read in, or none while the picture is not in memory.
    baseCGM* contents() const { return myContents ? myContents->elements.front() : nullptr; }
    // The container of the elements read in, or none.
    pictureContents* container() const { return myContents.get(); }
    int want() const { return myWant; }
    void setWant(int inWant) { myWant = inWant != 0; }
    // every byte of the picture's name, "" when it has none
    std::string name() const;
    bool hasBeginPicture() const { return myHasBegin; }
    // The picture was read in or written and the file held none of its
    // elements: damaged there.
    bool readGaveNothing() const { return myReadGaveNothing; }
    long position() const { return myPos; }

    // The pictures before and after this one in the file's chain, in file
    // order over all its metafiles; none at either end, or for a picture in
    // no chain.
    cgmPicture* next() const;
    cgmPicture* prev() const;
    cgmMetafile* metafile;

  private:
    friend class cgmMetafile; // which chains the picture
    // Reads the elements that follow the picture's BEGIN PICTURE into
    // inInto, handing each to inTake (which keeps or drops it); 1 when the
    // picture ended, 0 when the input did first.
    template <typename take> int readElements(pictureContents& inInto, take inTake);
    int writeAsRead(cgmOutput* inOut);
    // A BEGIN PICTURE of the picture's name, belonging to inOwner.
    std::unique_ptr<cgmBeginPicture> makeBeginPicture(cgmContainer* inOwner) const;

    long myPos;
    std::unique_ptr<pictureContents> myContents;
    // the name in the file's pool (cgmMetafile::pictureNames)
    std::uint32_t myNameAt = 0;
    std::uint32_t myNameSize = 0;
    // where in the file's chain (cgmMetafile::pictureAt), when myChained
    std::uint32_t myNumber = 0;
    bool myChained = false;
    bool myWant = true;
    bool myReadGaveNothing = false;
    bool myHasInput;
    bool myHasBegin;
};

#endif
