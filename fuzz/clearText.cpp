// The clear-text decoder alone: every command of the input is read and
// then taken apart by one of the parameter readers, a different one for
// each command, so every reader meets every kind of text.
#include "cgmio/clearInput.h"
#include "fuzzSupport.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/precision.h"
#include "values/vdcPts.h"

namespace {
const char* keywords[] = {"INDEXED", "DIRECT", "VIS", "INVIS"};

void takeApart(clearInput& in, unsigned inWhich) {
    // The reader is picked by the command's place in the input, not by its name, so it may meet
    // parameters written for something else: commands 0 to 11 take the cases in turn and command
    // 12 starts again at case 0.
    switch (inWhich % 12) {
    case 0:
        in.getInt(0);
        in.getInt(cgmInput::skipParen);
        break;
    case 1:
        in.getReal();
        in.getReal();
        break;
    case 2: {
        int n = 0;
        // The string comes back as an array the caller has to free; a null result does no harm
        // here.
        delete[] in.getString(n);
        break;
    }
    case 3:
        in.getType(keywords, 4);
        break;
    case 4:
        delete in.getVdcPts(0);
        break;
    case 5: {
        // Both start as null so that the deletes below are defined even if polygonSet sets neither
        // of them.
        vdcPts* pts = nullptr;
        int* flags = nullptr;
        in.polygonSet(pts, flags);
        delete pts;
        delete[] flags;
        break;
    }
    case 6:
        delete in.getColrTable(nullptr);
        break;
    case 7:
        delete in.getCellArray(0, nullptr, nullptr);
        break;
    case 8:
        delete in.getCellArray(1, nullptr, nullptr);
        break;
    case 9: {
        intPrec i(0, 0, 2);
        uIntPrec u(0, 1);
        realPrec r(0.0f, 0.0f, 7, 1, 16, 16);
        in.getIntPrec(&i);
        in.getIntPrec(&u);
        in.getRealPrec(&r);
        break;
    }
    case 10:
        in.getNoPts();
        in.getNoDColrs();
        in.polygonSetSize();
        in.getInt(cgmInput::noErrors | cgmInput::noSep);
        break;
    case 11:
        in.cmdSignature();
        in.getE();
        in.getCD(0);
        in.getCI(0);
        in.getVIP();
        in.getVRP();
        in.getFP();
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    // Declared after file and so destroyed before it, while the handle is still open.
    clearInput in(nullptr, file.handle(), 0);
    // k counts the commands read, which makes the same input meet the same readers on every run.
    for (unsigned k = 0; in.getCmd(); ++k)
        takeApart(in, k);
    return 0;
}
