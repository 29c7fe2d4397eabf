#include "cgm/cgmContainer.h"

#include "values/colour.h"

cgmContainer::cgmContainer()
    : myColrTable(nullptr), scalingCmd(nullptr), colrModeCmd(nullptr), lineModeCmd(nullptr),
      markerModeCmd(nullptr), edgeModeCmd(nullptr), vdcExtentCmd(nullptr) {}

cgmContainer::~cgmContainer() { delete myColrTable; }

colrTable* cgmContainer::colrs() { return myColrTable; }

void cgmContainer::forgetElement(const baseCGM* inElement) {
    const void* e = inElement;
    if (e == static_cast<const void*>(scalingCmd)) scalingCmd = nullptr;
    if (e == static_cast<const void*>(colrModeCmd)) colrModeCmd = nullptr;
    if (e == static_cast<const void*>(lineModeCmd)) lineModeCmd = nullptr;
    if (e == static_cast<const void*>(markerModeCmd)) markerModeCmd = nullptr;
    if (e == static_cast<const void*>(edgeModeCmd)) edgeModeCmd = nullptr;
    if (e == static_cast<const void*>(vdcExtentCmd)) vdcExtentCmd = nullptr;
}
