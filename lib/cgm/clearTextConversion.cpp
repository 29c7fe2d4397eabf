#include "cgm/clearTextConversion.h"

#include "basicio/myError.h"
#include "cgm/baseCGM.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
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
    int result = 1;
    // The metafile's own elements, as the metafile writes them, except an
    // END METAFILE that a damaged file left among them: the conversion
    // ends the file itself, once.
    for (baseCGM* e = inMetafile->contents(); e; e = e->next()) {
        if (isElement<cgmEndMetafile>(e)) continue;
        e->cgmOut(&output);
    }
    // The selected pictures, each read in and set aside again; an unwanted
    // picture is read only to find the next one, unless the index knows it.
    for (cgmPicture* p = inMetafile->firstPic; p; p = p->next) {
        if (p->want()) {
            p->readIn();
            result = p->cgmOut(&output) && result;
            p->setAside();
            continue;
        }
        if (inMetafile->indexed()) continue;
        p->readIn();
        p->setAside();
    }
    result = endMetafile.cgmOut(&output) && result;
    return result && output.writeFailures() == 0;
}
