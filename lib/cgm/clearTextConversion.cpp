#include "cgm/clearTextConversion.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "output/clearOutput.h"

int writeClearText(cgmMetafile* inMetafile, int inHandle) {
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
    int result = inMetafile->chainOwner()->cgmOut(&output);
    result = endMetafile.cgmOut(&output) && result;
    return result && output.writeFailures() == 0;
}
