#ifndef PCTAVIN_CGM_DIRECTORYELEMENTS_H
#define PCTAVIN_CGM_DIRECTORYELEMENTS_H

#include "cgm/baseCGM.h"

#include <string>
#include <vector>

// The directories index a file for random access: each entry names a
// picture or an application structure and gives its byte offset. The
// offsets are unsigned integers of the width the selector gives.
class cgmDirectoryWords {
  public:
    static const char* typeList[]; // UI8, UI16, UI32
    static constexpr int typeListSize = 3;
    // The bytes of one offset under inSelector.
    static int offsetBytes(int inSelector) { return inSelector == 0 ? 1 : inSelector == 1 ? 2 : 4; }
};

// PICTURE DIRECTORY: for each picture its identifier, the offset of its
// BEGIN PICTURE from the start of the file and that of its application
// structure directory.
class cgmPictureDirectory : public cgmMetafileDescriptor, public cgmDirectoryWords {
    PCTAVIN_ELEMENT_STATICS(cgmPictureDirectory)
    cgmPictureDirectory(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    struct entry {
        std::string pictureId;
        unsigned long long pictureOffset = 0;
        unsigned long long directoryOffset = 0;
    };
    int offsetType; // 0 UI8, 1 UI16, 2 UI32
    std::vector<entry> entries;
};

// APPLICATION STRUCTURE DIRECTORY: for each application structure of the
// picture its identifier and the offset of its BEGIN APPLICATION
// STRUCTURE from the picture's BEGIN PICTURE.
class cgmApsDirectory : public cgmPictureDescriptor, public cgmDirectoryWords {
    PCTAVIN_ELEMENT_STATICS(cgmApsDirectory)
    cgmApsDirectory(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    struct entry {
        std::string structureId;
        unsigned long long offset = 0;
    };
    int offsetType; // 0 UI8, 1 UI16, 2 UI32
    std::vector<entry> entries;
};

#endif
