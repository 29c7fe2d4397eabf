#ifndef PCTAVIN_CGM_COLOURMODELELEMENTS_H
#define PCTAVIN_CGM_COLOURMODELELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"

#include <vector>

// COLOUR MODEL decides how every later direct colour decodes (four
// components under CMYK), so it is put in force in the decoder as the
// precisions are. A model this program does not know is reported and kept.
class cgmColrModel : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrModel)
    cgmColrModel(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    enum model { rgb = 1, cielab = 2, cieluv = 3, cmyk = 4, rgbRelated = 5 };
    int colourModel;
};

// COLOUR CALIBRATION: the data that converts the metafile's colours to
// device-independent ones. Every list holds what the command held of it;
// the counts are those lists' sizes, so the element writes back exactly
// what it read.
class cgmColrCalib : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrCalib)
    cgmColrCalib(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int calibrationSelection;
    std::vector<float> referenceWhite; // X, Y, Z
    std::vector<float> rgbToXyzMatrix; // 3 x 3, by rows
    std::vector<float> abcMatrix;      // 3 x 3, by rows
    std::vector<int> redLookup;        // (value, corrected value) pairs
    std::vector<int> greenLookup;
    std::vector<int> blueLookup;
    std::vector<dColr> gridLocations; // CMYK colours
    std::vector<float> gridValues;    // X, Y, Z of each grid location
};

#endif
