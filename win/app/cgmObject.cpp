#include "cgmObject.h"

#include "CGMWindow.h"
#include "FileObject.h"
#include "Scroller.h"
#include "gdi/pcDisplay.h"
#include "utilities.h"

#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"

#include <cstdio>

cgmObject::cgmObject(CGMWindow* inWin, FileObject* inFile) : file(inFile), cgmWin(inWin) {}

// The pictures are set aside before the file they read through goes.
cgmObject::~cgmObject() {
    errorScope reports = reportsHere();
    ZapLastPic();
    cgm.reset();
}

errorScope cgmObject::reportsHere() const { return cgmWin->Errors().reportsHere(); }

void cgmObject::TavinInit() {
    errorScope reports = reportsHere();
    cgm = std::make_unique<cgmFile>(file->GetFileName(), file->GetHandle());
    cgmMeta = cgm->foundMetafile();
    if (!cgmMeta) {
        myError("no metafile in", file->GetFileName(), 0);
        cgm.reset();
        return;
    }
    curPic = cgmMeta->firstPic;
    if (!curPic) {
        myError("no pictures in file", file->GetFileName(), 0);
        cgm.reset();
        cgmMeta = nullptr;
    }
}

// Answering "no" on the last picture makes the number of pictures known.
int cgmObject::NextPageExists() {
    if (!curPic) return 0;
    if (curPic->next) return 1;
    Pictures = PicNum;
    IsIndexed = 1;
    return 0;
}

int cgmObject::PrevPageExists() const { return curPic && curPic->prev; }

int cgmObject::NextPage() {
    if (!NextPageExists()) return 0;
    curPic = curPic->next;
    ++PicNum;
    return 1;
}

int cgmObject::PreviousPage() {
    if (!PrevPageExists()) return 0;
    curPic = curPic->prev;
    --PicNum;
    return 1;
}

int cgmObject::NewPage(unsigned n) {
    if (!cgmMeta) return 1;
    curPic = cgmMeta->firstPic;
    unsigned at = 1;
    while (at < n && curPic && curPic->next) {
        curPic = curPic->next;
        ++at;
    }
    PicNum = at;
    return 1;
}

void cgmObject::ZapLastPic() {
    errorScope reports = reportsHere();
    if (lastPic) lastPic->setAside();
    hMeta.reset();
}

void cgmObject::ReadCurPic() {
    errorScope reports = reportsHere();
    if (curPic) curPic->readIn();
}

void cgmObject::GetPageText(char* text, size_t size) const {
    std::snprintf(text, size, "PAGE %u", PicNum);
}

unsigned cgmObject::IndexCgm() {
    errorScope reports = reportsHere();
    if (IsIndexed) return Pictures;
    if (!cgmMeta) return 0;
    cgmMeta->makeIndex();
    unsigned count = 0;
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next)
        ++count;
    Pictures = count;
    IsIndexed = 1;
    return Pictures;
}

cgmPicture* cgmObject::takePicture(cgmPicture*& pic) const {
    cgmPicture* at = nullptr;
    if (cgmMeta) at = pic ? pic : cgmMeta->firstPic;
    pic = at ? at->next : nullptr;
    return at;
}

void cgmObject::GetPictureText(std::string& text, cgmPicture*& pic) const {
    errorScope reports = reportsHere();
    text.clear();
    cgmPicture* at = takePicture(pic);
    if (!at) return;
    text = at->name();
}

int cgmObject::GetSel(cgmPicture*& pic) const {
    errorScope reports = reportsHere();
    if (!IsIndexed) {
        pic = nullptr;
        return 0;
    }
    cgmPicture* at = takePicture(pic);
    return at && at->want() ? 1 : 0;
}

void cgmObject::SetSel(int sel, cgmPicture*& pic) {
    errorScope reports = reportsHere();
    if (cgmPicture* at = takePicture(pic)) at->setWant(sel);
}

// The first pass draws on the window and records at once; the recording is
// then played into an off-screen bitmap of the drawing area's size, from
// which every later paint and scroll is one block copy.
void cgmObject::DisplayCurPic(HWND hWnd, const RECT* rect, Scroller* scroller) {
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    errorScope reports = reportsHere();
    {
        const paintDC paint(hWnd);
        if (hMeta && offscreen) {
            BitBlt(paint.get(), 0, 0, width, height, offscreen->dc(), scroller->getnHscrollPos(),
                   scroller->getnVscrollPos(), SRCCOPY);
            return;
        }
        if (!curPic) return;
        HourGlass(hWnd);
        hMeta = drawCurPic(paint.get(), *rect);
    }
    if (!curPic->next) cgmMeta->setIndexed();

    offscreen.reset();
    {
        const windowDC window(hWnd);
        offscreen = std::make_unique<bitmapDC>(
            ownedBitmap(CreateCompatibleBitmap(window.get(), width, height)), window.get());
    }
    if (!offscreen->dc()) offscreen.reset();
    if (offscreen) PlayMetaFile(offscreen->dc(), hMeta.get());
    HourGlass(hWnd);
}

ownedMetafile cgmObject::drawCurPic(HDC inTarget, const RECT& inArea) {
    // A conversion reads every selected picture in and sets it aside
    // again, the current one too; it is read back before it is drawn.
    curPic->readIn();
    const ownedDC info(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    metafileRecorder recorder;
    RECT area = inArea;
    {
        pcDisplay display(*cgmWin, inTarget, recorder.dc(), info.get(), &area);
        display.setExtent(&area);
        display.backColr2();
        curPic->display(&display);
        lastPic = curPic;
        display.clip(0);
        display.ExtentRect();
    }
    return recorder.close();
}

int cgmObject::MakeClearText(FileObject* f) {
    errorScope reports = reportsHere();
    return writeClearText(cgmMeta, f->GetHandle());
}

// The save dialog holds the new file open without sharing; the copy writes
// the file by name, so the dialog's handle is closed first.
void cgmObject::WriteMetaFile(FileObject* f) {
    if (!hMeta) return;
    f->CloseFile();
    hMeta.reset(CopyMetaFileA(hMeta.get(), f->GetFileName()));
}
