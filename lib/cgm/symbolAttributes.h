#ifndef PCTAVIN_CGM_SYMBOLATTRIBUTES_H
#define PCTAVIN_CGM_SYMBOLATTRIBUTES_H

#include "cgm/baseCGM.h"
#include "values/colour.h"
#include "values/vdc.h"

// The attributes POLYSYMBOL draws with: which symbol library, the colour,
// the size and the orientation of the symbols.

class cgmSymbolLibraryIndex : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmSymbolLibraryIndex)
    cgmSymbolLibraryIndex(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int libraryIndex() const { return myLibraryIndex; }

  private:
    int myLibraryIndex;
};

// The colour follows the colour selection mode in force when it is read.
class cgmSymbolColour : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmSymbolColour)
    cgmSymbolColour(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    const genColr& colour() const { return myColour; }

  private:
    genColr myColour;
};

// Which of the two sizes scales the symbols: the height alone, the width
// alone, or both (the symbols then stretch).
enum class symbolScaling { height = 0, width = 1, both = 2 };

class cgmSymbolSize : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmSymbolSize)
    cgmSymbolSize(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    symbolScaling scaling() const { return static_cast<symbolScaling>(myScaling); }
    const vdc& height() const { return myHeight; }
    const vdc& width() const { return myWidth; }

    static const char* typeList[];
    static constexpr int typeListSize = 3;

  private:
    int myScaling;
    vdc myHeight{0};
    vdc myWidth{0};
};

// The up and base vectors of the symbols, as CHARACTER ORIENTATION gives
// those of text.
class cgmSymbolOrientation : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmSymbolOrientation)
    cgmSymbolOrientation(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    const vdc& upX() const { return myUpX; }
    const vdc& upY() const { return myUpY; }
    const vdc& baseX() const { return myBaseX; }
    const vdc& baseY() const { return myBaseY; }

  private:
    vdc myUpX{0};
    vdc myUpY{1};
    vdc myBaseX{1};
    vdc myBaseY{0};
};

#endif
