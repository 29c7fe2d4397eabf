/*
 * Three elements read their parameters in their constructors and write them back in the same order
 * with cgmOut. The score and restricted text types also pass their values to the owner's tInfo on
 * display, without using the display itself.
 */
#include "cgm/textLayoutAttributes.h"

#include "cgm/cgmContainer.h"
#include "cgm/parameterSequence.h"
#include "output/cgmOutput.h"

// The position in the list is the value read and written, so ON has to stay at 1, which the
// constructor compares with.
const char* cgmTextScoreType::onOffList[] = {"OFF", "ON"};
const char* cgmGeneralizedTextPathMode::typeList[] = {"OFF", "NONAXIS", "AXIS"};

// The pairs run to the end of the command. Each one takes room in the
// command, so the list never grows beyond what the file holds.
cgmTextScoreType::cgmTextScoreType(cgmContainer* inOwner, cgmInput* cgmIn) : cgmAttribute(inOwner) {
    parameterSequence in(cgmIn);
    in.markPosition();
    while (in.more()) {
        textScore score{in.index(static_cast<int>(scoreType::rightScore)), false};
        // A last type without its flag is dropped, since the pair is stored at the loop's end.
        if (!in.has("text score type without its on/off flag")) break;
        score.on = in.enumeration(onOffList, onOffListSize, 0) == 1;
        // Stops once the reader reports no progress, as more() could otherwise stay true for ever.
        if (!in.moved()) break;
        myScores.push_back(score);
    }
}

int cgmTextScoreType::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (const textScore& score : myScores) {
        inOut->outInt(score.type, 0);
        inOut->outType(onOffList, score.on ? 1 : 0);
    }
    inOut->endCmd();
    return 1;
}

int cgmTextScoreType::display(baseDisplay*) {
    if (!owner()) return 1;
    // Applied in file order, so when a type occurs twice its later flag is set last.
    for (const textScore& score : myScores)
        owner()->tInfo.setScore(score.type, score.on);
    return 1;
}

int cgmRestrictedTextType::display(baseDisplay*) {
    if (owner()) owner()->tInfo.setRestrictedType(myType);
    return 1;
}

cgmRestrictedTextType::cgmRestrictedTextType(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner),
      myType(parameterSequence(cgmIn).index(static_cast<int>(restrictedTextType::basic))) {}

int cgmRestrictedTextType::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myType, 0);
    inOut->endCmd();
    return 1;
}

cgmGeneralizedTextPathMode::cgmGeneralizedTextPathMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myMode(parameterSequence(cgmIn).enumeration(typeList, typeListSize, 0)) {
}

int cgmGeneralizedTextPathMode::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myMode);
    inOut->endCmd();
    return 1;
}
