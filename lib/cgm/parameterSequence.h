#ifndef PCTAVIN_CGM_PARAMETERSEQUENCE_H
#define PCTAVIN_CGM_PARAMETERSEQUENCE_H

// The parameters of one command, read in their order by an element that
// needs a fixed number of them. A command that ends early is reported once,
// at the first parameter it does not hold; that parameter and every later
// one keep the neutral value the element gives, and nothing is read beyond
// the command. The decoder may be missing (an element made on its own):
// then every parameter is neutral, without a report.

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "values/colour.h"
#include "values/sizeSpecification.h"
#include "values/vdc.h"

#include <memory>

class parameterSequence {
  public:
    explicit parameterSequence(cgmInput* inInput) : myInput(inInput) {}

    // Whether the next parameter is there to read; the first time it is
    // not, inMessage is reported.
    bool has(const char* inMessage = "command ends before all its parameters") {
        if (!myInput || myEnded) return false;
        if (myInput->parametersLeft()) return true;
        myEnded = true;
        myError(inMessage, myInput->cmdSignature(), 1);
        return false;
    }

    // For lists read to the end of the command: whether the command holds
    // more, without a report when it does not.
    bool more() const { return myInput && !myEnded && myInput->parametersLeft(); }

    // A list reader calls this after each value: a read that did not move
    // (a value the decoder could not make sense of, and reported) ends the
    // reading, so a count from the file never makes it spin.
    bool moved() {
        if (!myInput) return false;
        const unsigned long position = myInput->parameterPosition();
        const bool advanced = position != myLastPosition;
        myLastPosition = position;
        if (!advanced) myEnded = true;
        return advanced;
    }
    void markPosition() {
        if (myInput) myLastPosition = myInput->parameterPosition();
    }

    int index(int inNeutral) { return has() ? myInput->getIndex() : inNeutral; }
    int integer(int inNeutral) { return has() ? myInput->getInt(0) : inNeutral; }
    int name(int inNeutral) { return has() ? myInput->getName() : inNeutral; }
    float real(float inNeutral) { return has() ? myInput->getReal() : inNeutral; }
    // An enumeration by its word list; a value outside the list is reported
    // and replaced by the first word.
    int enumeration(const char** inList, int inListSize, int inNeutral) {
        return has() ? readEnum(myInput, inList, inListSize) : inNeutral;
    }
    vdc vdcValue(vdc inNeutral) {
        if (!has()) return inNeutral;
        const std::unique_ptr<vdc> value(myInput->getVdc());
        return value ? *value : inNeutral;
    }
    sizeSpecification size(int inMode) {
        if (has()) return readSizeSpecification(myInput, inMode);
        sizeSpecification neutral;
        neutral.absolute = inMode == absoluteMode;
        return neutral;
    }
    // A colour under the colour selection mode in force in inOwner, keeping
    // the owner's extent and table as the first version's colour attributes
    // do; colour index 1 when there is none to read.
    genColr colour(cgmContainer* inOwner) {
        const int mode = inOwner ? inOwner->colrMode() : 0;
        const colrValueExtent* extent = inOwner ? inOwner->colrExtent() : nullptr;
        const colrTable* table = inOwner ? inOwner->colrs() : nullptr;
        if (has()) {
            const std::unique_ptr<genColr> read(myInput->getColr(mode, extent, table));
            if (read) return *read;
        }
        return genColr(1, extent, table);
    }

    bool ended() const { return myEnded; }

  private:
    cgmInput* myInput;
    bool myEnded = false;
    unsigned long myLastPosition = 0;
};

#endif
