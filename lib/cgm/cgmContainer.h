#ifndef PCTAVIN_CGM_CGMCONTAINER_H
#define PCTAVIN_CGM_CGMCONTAINER_H

#include "values/text.h"

class baseCGM;
class cgmColrMode;
class cgmEdgeWidthMode;
class cgmInput;
class cgmLineWidthMode;
class cgmMarkerSizeMode;
class cgmMetafile;
class cgmScalingMode;
class cgmVdcExtent;
class colrTable;
class colrValueExtent;
class vdcPts;

// What an element needs to know about its surroundings while it is read
// and displayed: the colour table, the picture-descriptor elements in force
// and the current text attributes. The metafile and each picture are
// containers.
class cgmContainer {
  public:
    cgmContainer();
    virtual ~cgmContainer();
    cgmContainer(const cgmContainer&) = delete;
    cgmContainer& operator=(const cgmContainer&) = delete;

    virtual colrTable* colrs();
    virtual const colrValueExtent* colrExtent() = 0;
    virtual int scalingMode() = 0;
    virtual float scalingFactor() = 0;
    virtual int colrMode() = 0;
    virtual int lineMode() = 0;
    virtual int markerMode() = 0;
    virtual int edgeMode() = 0;
    virtual const vdcPts* vdcExtent() const = 0;
    virtual cgmMetafile* mfOwner() = 0;
    virtual int mf() { return 0; }
    // The decoder the container's elements are read with, or none.
    virtual cgmInput* input() const { return nullptr; }

    // Drops every mode pointer that points at inElement (it is being deleted).
    void forgetElement(const baseCGM* inElement);
    // Withdraws every registration of inElement: this container's mode
    // pointers, the metafile's descriptor pointers and the decoder's
    // precision pointers. Elements that register call it from their
    // destructors, so nothing ever points at a deleted element.
    void withdraw(const baseCGM* inElement);

    colrTable* myColrTable;
    cgmScalingMode* scalingCmd;
    cgmColrMode* colrModeCmd;
    cgmLineWidthMode* lineModeCmd;
    cgmMarkerSizeMode* markerModeCmd;
    cgmEdgeWidthMode* edgeModeCmd;
    cgmVdcExtent* vdcExtentCmd;
    textInfo tInfo;
};

#endif
