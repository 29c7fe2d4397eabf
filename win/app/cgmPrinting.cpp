#include "cgmObject.h"

#include "CGMWindow.h"
#include "gdi/paletteHolder.h"
#include "gdi/pcDisplay.h"
#include "settings.h"

#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "display/imageSize.h"

namespace {

// One picture on the page: as large as the printable area lets it be at
// its own aspect ratio, in the middle; with the layers shown as in the
// window.
void printPicture(HDC printer, cgmPicture* picture, const visibilityChoices* choices) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    pictureAreaFor(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES),
                   picture->vdcExtent(), left, top, width, height);
    RECT area = {left, top, left + width, top + height};
    // The printer's palette is none of the window's business.
    paletteHolder palette;
    pcDisplay display(palette, printer, nullptr, printer, &area);
    display.setExtent(&area);
    display.setOutlineText(settings::outlineText());
    display.backColr2();
    picture->display(&display, choices);
    display.clip(0);
}

} // namespace

bool cgmObject::Print(HDC printer, const char* title, printChoice choice, unsigned from,
                      unsigned to) {
    if (!cgmMeta) return false;
    IndexCgm();
    errorScope reports = reportsHere();
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;
    if (StartDocA(printer, &doc) <= 0) return false;
    bool ok = true;
    unsigned number = 0;
    for (cgmPicture* p = cgmMeta->firstPic; p && ok; p = p->next()) {
        ++number;
        if (choice == printChoice::numbers && number > to) break;
        const bool wanted = choice == printChoice::all ||
                            (choice == printChoice::selected ? p->want() != 0 : number >= from);
        if (!wanted) continue;
        ok = StartPage(printer) > 0;
        if (!ok) break;
        // A picture read in for the printer only is set aside again; the
        // one the window shows stays.
        const bool wasIn = p->inMemory() != 0;
        if (p->readIn()) printPicture(printer, p, &choices);
        if (!wasIn && p != curPic && p != lastPic) p->setAside();
        ok = EndPage(printer) > 0;
    }
    if (ok)
        EndDoc(printer);
    else
        AbortDoc(printer);
    return ok;
}
