#include "output/cgmOutput.h"

#include "basicio/myError.h"
#include "cgmio/clearWords.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

// Each vertex as two VDC values in the list's own type, then its edge flag
// as a word. Encoders that have a form of their own for polygon sets
// override this; the others get it from the operations they already have.
int cgmOutput::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inPts || !inFlags) {
        myError("no input for cgmOutput::polygonSet", nullptr, 1);
        return 0;
    }
    // A flag outside the word list would index past its end; it is written
    // as the first word and the result says the set was not written as held.
    bool reported = false;
    int result = 1;
    for (unsigned i = 0; i < inPts->no(); ++i) {
        for (unsigned k = 2 * i; k < 2 * i + 2; ++k) {
            const vdc coord = inPts->type() ? vdc(inPts->f(k)) : vdc(inPts->i(k));
            if (!outVdc(&coord)) return 0;
        }
        int flag = inFlags[i];
        if (flag < 0 || flag >= clearWords::edgeFlagCount) {
            if (!reported) myError("edge flag out of range", nullptr, 1);
            reported = true;
            flag = 0;
            result = 0;
        }
        if (!outType(clearWords::edgeFlags, flag)) return 0;
    }
    return result;
}
