#include "cgm/cgmContainer.h"

#include "cgm/baseCGM.h"
#include "cgm/cgmMetafile.h"
#include "values/colour.h"

cgmContainer::cgmContainer()
    : myColrTable(nullptr), scalingCmd(nullptr), colrModeCmd(nullptr), lineModeCmd(nullptr),
      markerModeCmd(nullptr), edgeModeCmd(nullptr), vdcExtentCmd(nullptr) {}

cgmContainer::~cgmContainer() { delete myColrTable; }

colrTable* cgmContainer::colrs() { return myColrTable; }

void cgmContainer::forgetElement(const baseCGM* inElement) {
    const void* e = inElement;
    if (!e) return;
    if (e == static_cast<const void*>(scalingCmd)) scalingCmd = nullptr;
    if (e == static_cast<const void*>(colrModeCmd)) colrModeCmd = nullptr;
    if (e == static_cast<const void*>(lineModeCmd)) lineModeCmd = nullptr;
    if (e == static_cast<const void*>(markerModeCmd)) markerModeCmd = nullptr;
    if (e == static_cast<const void*>(edgeModeCmd)) edgeModeCmd = nullptr;
    if (e == static_cast<const void*>(vdcExtentCmd)) vdcExtentCmd = nullptr;
}

void cgmContainer::withdraw(const baseCGM* inElement) {
    if (!inElement) return;
    forgetElement(inElement);
    cgmMetafile* theMetafile = mfOwner();
    if (theMetafile && theMetafile != this) theMetafile->forgetElement(inElement);
    if (theMetafile) theMetafile->forgetDescriptor(inElement);
}
