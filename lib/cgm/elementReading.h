#ifndef PCTAVIN_CGM_ELEMENTREADING_H
#define PCTAVIN_CGM_ELEMENTREADING_H

// Small readers shared by the element classes. Each one takes a decoder
// that may be missing (an element made on its own, in a test) and then
// gives a neutral value.

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgmio/cgmInput.h"
#include "values/sizeSpecification.h"
#include "values/structuredData.h"
#include "values/vdc.h"

#include <memory>
#include <string>

// An enumerated parameter from a word list of inListSize words. The value
// later indexes that list when the element is written, so a value outside
// it is reported and replaced by the list's first word (as is a value with
// no decoder to read it from).
inline int readEnum(cgmInput* inInput, const char** inList, int inListSize) {
    if (!inInput) return 0;
    int value = inInput->getType(inList, inListSize);
    if (value >= 0 && value < inListSize) return value;
    myError("enumerated value out of range", inInput->cmdSignature(), 1);
    return 0;
}

inline int readIndexParameter(cgmInput* inInput) { return inInput ? inInput->getIndex() : 0; }
inline int readNameParameter(cgmInput* inInput) { return inInput ? inInput->getName() : 0; }

// A string (S or SF) with every byte it holds.
inline std::string readStringParameter(cgmInput* inInput) {
    if (!inInput) return std::string();
    int size = 0;
    const std::unique_ptr<char[]> text(inInput->getString(size));
    if (!text || size <= 0) return std::string();
    return std::string(text.get(), static_cast<size_t>(size));
}

inline structuredDataRecord readRecordParameter(cgmInput* inInput) {
    structuredDataRecord record;
    if (inInput) inInput->getStructuredData(record);
    return record;
}

// A size (SS) under the width, size or interior style mode inMode:
// absolute sizes are VDC values, the other modes reals.
inline sizeSpecification readSizeSpecification(cgmInput* inInput, int inMode) {
    sizeSpecification size;
    size.absolute = inMode == absoluteMode;
    if (!inInput) return size;
    if (size.absolute) {
        const std::unique_ptr<vdc> value(inInput->getVdc());
        if (value) size.absoluteValue = *value;
    } else {
        size.realValue = inInput->getReal();
    }
    return size;
}

// Puts a precision (or the VDC type) in force: inSet changes a record of
// the decoder's. Everything read after the element decodes with it; when
// the element belongs to the metafile itself (its descriptor or a defaults
// replacement) every picture starts with it too.
template <typename setter>
void assignPrecision(cgmContainer* inOwner, cgmInput* inInput, setter inSet) {
    if (!inInput) return;
    inSet(inInput->precisions());
    if (inOwner && inOwner->mf()) inSet(inInput->metafilePrecisions());
}

#endif
