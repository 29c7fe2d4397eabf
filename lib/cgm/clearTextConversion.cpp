#include "cgm/clearTextConversion.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "output/clearOutput.h"

unsigned long long defaultClearTextLimit(unsigned long long inInputSize) {
    constexpr unsigned long long megabyte = 1024ull * 1024;
    const unsigned long long scaled =
        inInputSize > (~0ull - 64 * megabyte) / 64 ? ~0ull : inInputSize * 64 + 64 * megabyte;
    return scaled > 1024 * megabyte ? scaled : 1024 * megabyte;
}

int writeClearText(cgmMetafile* inMetafile, int inHandle, unsigned long long inByteLimit) {
    if (!inMetafile) {
        myError("no metafile to convert", nullptr, 1);
        return 0;
    }
    if (inHandle < 0) {
        myError("no file to write the clear text to", nullptr, 1);
        return 0;
    }
    cgmEndMetafile endMetafile(nullptr);
    clearOutput output("", inHandle);
    output.limitOutput(inByteLimit);
    int result = inMetafile->chainOwner()->cgmOut(&output);
    if (!output.flush() || output.writeFailures()) return 0;
    result = endMetafile.cgmOut(&output) && result;
    return output.flush() && result && output.writeFailures() == 0;
}
