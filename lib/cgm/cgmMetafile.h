#ifndef PCTAVIN_CGM_CGMMETAFILE_H
#define PCTAVIN_CGM_CGMMETAFILE_H

#include "cgm/cgmContainer.h"
#include "values/colour.h"

class baseDisplay;
class cgmBeginMetafile;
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
// its defaults replacements and the chain of its pictures.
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

    int version() const;
    const char* description() const;
    signed char myVdcType() const;
    void addDefaults(cgmDefaults* inDefaults);
    cgmDefaults* defaults() const { return myDefaults; }
    void displayDefaults(baseDisplay* inDisplay) const;
    int display(baseDisplay* inDisplay);
    int cgmOut(cgmOutput* inOut);
    int makeIndex();
    int indexed() const { return myIndexed; }
    void setIndexed() { myIndexed = 1; }
    long start() const { return myStart; }
    cgmPicture* pictures() const { return firstPic; }
    cgmInput* input() const { return myInput; }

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
};

#endif
