/*
 * Records, while elements are read, whether a figure or a compound line is open. The constructors
 * share the nesting record of their owner, so they must run in the order of the elements in the
 * metafile. The delimiters here leave at most one of the two flags set; one out of place is
 * reported and the record still ends in a definite state.
 */
#include "cgm/groupingElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "output/cgmOutput.h"

// ---- BEGIN FIGURE, END FIGURE ----

cgmBeginFigure::cgmBeginFigure(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (nesting.figureOpen)
        myError("BEGIN FIGURE inside a figure; the figure open is drawn first", myName, 1);
    if (nesting.compoundLineOpen)
        myError("BEGIN FIGURE inside a compound line; the line is drawn first", myName, 1);
    // A figure ends an open compound line, so an END COMPOUND LINE met later inside the figure has
    // nothing left to close.
    nesting.compoundLineOpen = false;
    nesting.figureOpen = true;
}

cgmEndFigure::cgmEndFigure(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (!nesting.figureOpen) myError("END FIGURE without BEGIN FIGURE", myName, 1);
    nesting.figureOpen = false;
}

// ---- BEGIN PROTECTION REGION ----

cgmBeginProtectionRegion::cgmBeginProtectionRegion(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), regionIndex(readIndexParameter(cgmIn)) {}

int cgmBeginProtectionRegion::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(regionIndex, 0);
    return inOut->endCmd();
}

// ---- BEGIN COMPOUND LINE, END COMPOUND LINE ----

cgmBeginCompoundLine::cgmBeginCompoundLine(cgmContainer* inOwner, cgmInput*)
    : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    // Inside a figure compoundLineOpen stays false, which keeps the two flags from being set
    // together.
    if (nesting.figureOpen)
        myError("BEGIN COMPOUND LINE inside a figure; its lines are edges of the figure", myName,
                1);
    else if (nesting.compoundLineOpen)
        myError("BEGIN COMPOUND LINE inside a compound line; the open one is drawn first", myName,
                1);
    else
        nesting.compoundLineOpen = true;
}

cgmEndCompoundLine::cgmEndCompoundLine(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    // Pairs with a BEGIN COMPOUND LINE that opened nothing inside the figure, so its end passes
    // without a message.
    if (!inOwner || inOwner->nesting().figureOpen) return;
    structureNesting& nesting = inOwner->nesting();
    if (!nesting.compoundLineOpen)
        myError("END COMPOUND LINE without BEGIN COMPOUND LINE", myName, 1);
    nesting.compoundLineOpen = false;
}
