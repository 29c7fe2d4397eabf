#ifndef PCTAVIN_CGM_CGMCONTAINER_H
#define PCTAVIN_CGM_CGMCONTAINER_H

#include "cgm/structureNesting.h"
#include "cgm/tileArrayState.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/vdcPts.h"

#include <memory>

class baseCGM;
class cgmInput;
class cgmMetafile;

// The picture descriptor values in force. The metafile has one record (set
// by its defaults replacements) and every picture a copy of it, made when
// the picture is read in, that its own descriptor elements change.
struct descriptorModes {
    int scalingMode = 0; // 0 abstract, 1 metric
    float scalingFactor = 1.0f;
    int colrMode = 0; // 0 indexed, 1 direct
    int lineMode = 1; // the width modes: 0 absolute, 1 scaled
    int markerMode = 1;
    int edgeMode = 1;
    // INTERIOR STYLE SPECIFICATION MODE: the units of pattern sizes, hatch
    // definitions and interpolated interiors (0 absolute, 1 scaled, 2
    // fractional, 3 millimetres)
    int interiorStyleMode = 0;
    // DEVICE VIEWPORT SPECIFICATION MODE: 0 a fraction of the drawing
    // surface (viewport corners are reals), 1 millimetres with a scale
    // factor, 2 device coordinates (integers both)
    int deviceViewportMode = 0;
    float deviceViewportScale = 1.0f;
    // BEGIN PICTURE BODY has been read: descriptor elements belong before it
    bool inBody = false;
    // none until a VDC EXTENT sets it; the list is never changed, so
    // copies of the record share it
    std::shared_ptr<const vdcPts> vdcExtent;
};

// What an element needs to know about its surroundings while it is read
// and displayed: the colour table, the descriptor values in force and the
// current text attributes. The metafile and each picture are containers.
// Every element reads from and assigns to these values; none is pointed at.
class cgmContainer {
  public:
    cgmContainer();
    virtual ~cgmContainer();
    cgmContainer(const cgmContainer&) = delete;
    cgmContainer& operator=(const cgmContainer&) = delete;

    virtual colrTable* colrs();
    virtual const colrValueExtent* colrExtent() = 0;
    virtual int scalingMode() { return myModes.scalingMode; }
    virtual float scalingFactor() { return myModes.scalingFactor; }
    virtual int colrMode() { return myModes.colrMode; }
    virtual int lineMode() { return myModes.lineMode; }
    virtual int markerMode() { return myModes.markerMode; }
    virtual int edgeMode() { return myModes.edgeMode; }
    virtual const vdcPts* vdcExtent() const = 0;
    virtual cgmMetafile* mfOwner() = 0;
    virtual int mf() { return 0; }
    // The decoder the container's elements are read with, or none.
    virtual cgmInput* input() const { return nullptr; }

    // A COLOUR VALUE EXTENT read among the container's elements, kept by
    // the metafile: in force for the rest of a picture; the metafile puts
    // its own in force itself.
    virtual void setOwnColrExtent(const colrValueExtent*) {}

    descriptorModes& modes() { return myModes; }
    const descriptorModes& modes() const { return myModes; }
    // What segments, figures and application structures are open while the
    // container's elements are read.
    structureNesting& nesting() { return myNesting; }

    std::unique_ptr<colrTable> myColrTable;
    textInfo tInfo;
    tileArrayState tileArray;

  protected:
    descriptorModes myModes;
    structureNesting myNesting;
};

#endif
