#ifndef PCTAVIN_CGM_FONTDESCRIPTIONELEMENTS_H
#define PCTAVIN_CGM_FONTDESCRIPTIONELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/structuredData.h"

#include <string>
#include <vector>

// FONT PROPERTIES: the properties that describe a font of the font list,
// each with the priority of matching it when a font must be substituted.
class cgmFontProperties : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmFontProperties)
    cgmFontProperties(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    enum propertyId {
        fontIndex = 1,
        standardVersion = 2,
        designSource = 3,
        fontFamily = 4,
        posture = 5,
        weight = 6,
        proportionateWidth = 7,
        includedGlyphCollections = 8,
        includedGlyphs = 9,
        designSize = 10,
        minimumSize = 11,
        maximumSize = 12,
        designGroup = 13,
        structure = 14,
    };
    struct property {
        int id = 0;
        int priority = 0;
        structuredDataRecord value;
    };

    // The value of the first property inId, or none.
    const structuredDataRecord* valueOf(int inId) const;
    // The font list index the properties describe; 0 when not given.
    int describedFont() const { return integerOf(fontIndex); }
    std::string family() const;
    // 0 (not given) or 1 upright ... 6 other.
    int postureOf() const { return integerOf(posture); }
    // 0 (not given) or 1 ultra light ... 5 medium ... 9 ultra bold.
    int weightOf() const { return integerOf(weight); }
    // 0 (not given) or 1 ultra condensed ... 5 medium ... 9 ultra expanded.
    int widthOf() const { return integerOf(proportionateWidth); }
    // The class, subclass and specific group; empty when not given.
    std::vector<long long> designGroupOf() const;
    // 0 (undefined or not given), 1 solid, 2 outline.
    int structureOf() const { return integerOf(structure); }

    std::vector<property> properties;

  private:
    int integerOf(int inId) const;
};

// GLYPH MAPPING: which glyphs the codes of a character set stand for.
class cgmGlyphMapping : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmGlyphMapping)
    cgmGlyphMapping(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int characterSetIndex;
    int basisSetType; // as the types of CHARACTER SET LIST
    std::string designationTail;
    int octetsPerCode;
    int glyphSource; // 1: the glyph registry's four-byte identifiers
    structuredDataRecord codeAssociations;
};

// SYMBOL LIBRARY LIST: the symbol libraries, in order (the first is index 1).
class cgmSymbolLibraryList : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmSymbolLibraryList)
    cgmSymbolLibraryList(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    std::vector<std::string> libraries;
};

#endif
