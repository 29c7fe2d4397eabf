#include "cgmObject.h"

#include "CGMWindow.h"
#include "FileObject.h"
#include "Scroller.h"
#include "gdi/pcDisplay.h"
#include "utilities.h"
#include "gdi/portableMetafile.h"
#include "settings.h"
#include "viewGeometry.h"

#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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
    if (curPic->next()) return 1;
    Pictures = PicNum;
    IsIndexed = 1;
    return 0;
}

int cgmObject::PrevPageExists() const { return curPic && curPic->prev(); }

int cgmObject::NextPage() {
    if (!NextPageExists()) return 0;
    curPic = curPic->next();
    ++PicNum;
    return 1;
}

int cgmObject::PreviousPage() {
    if (!PrevPageExists()) return 0;
    curPic = curPic->prev();
    --PicNum;
    return 1;
}

int cgmObject::NewPage(unsigned n) {
    if (!cgmMeta) return 1;
    curPic = cgmMeta->firstPic;
    unsigned at = 1;
    while (at < n && curPic && curPic->next()) {
        curPic = curPic->next();
        ++at;
    }
    PicNum = at;
    return 1;
}

void cgmObject::ZapLastPic() {
    errorScope reports = reportsHere();
    if (lastPic) lastPic->setAside();
    hMeta.reset();
    placesMade = false;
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
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next())
        ++count;
    Pictures = count;
    IsIndexed = 1;
    return Pictures;
}

cgmPicture* cgmObject::takePicture(cgmPicture*& pic) const {
    cgmPicture* at = nullptr;
    if (cgmMeta) at = pic ? pic : cgmMeta->firstPic;
    pic = at ? at->next() : nullptr;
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

// The picture is drawn from the model into an off-screen bitmap of the
// drawing area's size, recording it as it goes; every later paint and
// scroll is one block copy from there. A drawing too large to keep whole
// (or a bitmap the system would not give) is drawn afresh on each paint,
// the part the window shows only.
void cgmObject::DisplayCurPic(HWND hWnd, const RECT* rect, Scroller* scroller) {
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    const int left = scroller->getnHscrollPos();
    const int top = scroller->getnVscrollPos();
    errorScope reports = reportsHere();
    {
        const paintDC paint(hWnd);
        if (hMeta && offscreen) {
            BitBlt(paint.get(), 0, 0, width, height, offscreen->dc(), left, top, SRCCOPY);
            drawHighlights(paint.get(), *rect, left, top);
            return;
        }
        if (!curPic) return;
        HourGlass(hWnd);
        offscreen.reset();
        if (viewGeometry::keptWhole({width, height})) {
            offscreen = std::make_unique<bitmapDC>(
                ownedBitmap(CreateCompatibleBitmap(paint.get(), width, height)), paint.get());
            if (!offscreen->dc()) offscreen.reset();
        }
        if (offscreen) {
            hMeta = drawCurPic(offscreen->dc(), *rect);
            BitBlt(paint.get(), 0, 0, width, height, offscreen->dc(), left, top, SRCCOPY);
        } else {
            RECT shown = *rect;
            OffsetRect(&shown, -left, -top);
            hMeta = drawCurPic(paint.get(), shown);
        }
        drawHighlights(paint.get(), *rect, left, top);
    }
    if (!curPic->next()) cgmMeta->setIndexed();
    HourGlass(hWnd);
}

void cgmObject::Rescale() {
    hMeta.reset();
    offscreen.reset();
    placesMade = false;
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
        display.setOutlineText(settings::outlineText());
        display.backColr2();
        curPic->display(&display, &choices);
        lastPic = curPic;
        display.clip(0);
        display.ExtentRect();
    }
    return recorder.close();
}

namespace {

// A global block holding a copy of the bytes; null when there is no memory.
HGLOBAL globalCopy(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* at = GlobalLock(block);
    if (!at) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, bytes, size);
    GlobalUnlock(block);
    return block;
}

// The clipboard owns what it takes; what it refuses is freed here.
void offerGlobal(UINT format, HGLOBAL block) {
    if (block && !SetClipboardData(format, block)) GlobalFree(block);
}

} // namespace

bool cgmObject::CopyToClipboard(HWND hWnd, const RECT* rect) {
    if (!curPic) return false;
    errorScope reports = reportsHere();
    RECT area = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
    if (!viewGeometry::keptWhole({area.right, area.bottom}))
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int width = area.right;
    const int height = area.bottom;

    // Bottom-up, 24 bits: the section's bits are the packed bitmap's.
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    header.biSizeImage = static_cast<DWORD>(stride * height);
    void* bits = nullptr;
    const windowDC window(hWnd);
    BITMAPINFO info = {};
    info.bmiHeader = header;
    ownedBitmap section(CreateDIBSection(window.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return false;
    const bitmapDC target(std::move(section), window.get());
    if (!target.dc()) return false;
    HourGlass(hWnd);
    ownedMetafile recording = drawCurPic(target.dc(), area);
    GdiFlush();
    HourGlass(hWnd);
    if (!recording) return false;

    std::vector<BYTE> packed(sizeof header + header.biSizeImage);
    std::memcpy(packed.data(), &header, sizeof header);
    std::memcpy(packed.data() + sizeof header, bits, header.biSizeImage);

    // The metafiles' size in hundredths of a millimetre, from the screen's
    // pixels per inch.
    METAFILEPICT picture = {};
    picture.mm = MM_ANISOTROPIC;
    picture.xExt = MulDiv(width, 2540, GetDeviceCaps(window.get(), LOGPIXELSX));
    picture.yExt = MulDiv(height, 2540, GetDeviceCaps(window.get(), LOGPIXELSY));
    const UINT size = GetMetaFileBitsEx(recording.get(), 0, nullptr);
    std::vector<BYTE> metafileBits(size);
    if (!size || GetMetaFileBitsEx(recording.get(), size, metafileBits.data()) != size)
        return false;
    HENHMETAFILE enhanced = SetWinMetaFileBits(size, metafileBits.data(), window.get(), &picture);
    picture.hMF = SetMetaFileBitsEx(size, metafileBits.data());

    if (!OpenClipboard(hWnd)) {
        if (enhanced) DeleteEnhMetaFile(enhanced);
        if (picture.hMF) DeleteMetaFile(picture.hMF);
        return false;
    }
    EmptyClipboard();
    if (enhanced && !SetClipboardData(CF_ENHMETAFILE, enhanced)) DeleteEnhMetaFile(enhanced);
    if (picture.hMF) {
        HGLOBAL block = globalCopy(&picture, sizeof picture);
        if (!block || !SetClipboardData(CF_METAFILEPICT, block)) {
            DeleteMetaFile(picture.hMF);
            if (block) GlobalFree(block);
        }
    }
    offerGlobal(CF_DIB, globalCopy(packed.data(), packed.size()));
    CloseClipboard();
    return true;
}

int cgmObject::MakeClearText(FileObject* f) {
    errorScope reports = reportsHere();
    return writeClearText(cgmMeta, f->GetHandle());
}

namespace {

// The file holds the recording rewritten for every reader (see
// portableMetafile.h); false when it could not be written.
bool savePortable(HMETAFILE recording, const char* name) {
    const UINT size = GetMetaFileBitsEx(recording, 0, nullptr);
    std::vector<std::uint8_t> bits(size);
    if (!size || GetMetaFileBitsEx(recording, size, bits.data()) != size) return false;
    const std::vector<std::uint8_t> portable = portableMetafile::rewrite(bits);
    HANDLE out =
        CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(out, portable.data(), static_cast<DWORD>(portable.size()), &written, nullptr);
    CloseHandle(out);
    return wrote && written == portable.size();
}

} // namespace

// The save dialog holds the new file open without sharing; the file is
// written by name, so the dialog's handle is closed first. The file gets
// the whole picture drawn afresh at the drawing area's size (the screen's
// when that is too large to keep), as the window shows it.
void cgmObject::WriteMetaFile(FileObject* f, const RECT* rect) {
    if (!hMeta || !curPic) return;
    f->CloseFile();
    errorScope reports = reportsHere();
    RECT area = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
    if (!viewGeometry::keptWhole({area.right, area.bottom}))
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                    GetSystemMetrics(SM_CYMENU)};
    const windowDC screen(nullptr);
    const bitmapDC scratch(ownedBitmap(CreateCompatibleBitmap(screen.get(), 1, 1)), screen.get());
    const ownedMetafile whole = scratch.dc() ? drawCurPic(scratch.dc(), area) : ownedMetafile();
    if (!whole || !savePortable(whole.get(), f->GetFileName()))
        myError("cannot write", f->GetFileName(), 0);
}
