#ifndef PCTAVIN_WIN_APP_CGMOBJECT_H
#define PCTAVIN_WIN_APP_CGMOBJECT_H

#include "gdi/gdiHandles.h"

#include "basicio/myError.h"

#include <windows.h>

#include <memory>
#include <string>

class CGMWindow;
class FileObject;
class Scroller;
class cgmFile;
class cgmMetafile;
class cgmPicture;

// The document behind one CGM window: the opened metafile, the current
// picture and paging, the drawing recorded as a Windows metafile with an
// off-screen copy for later paints, the conversions and the answers the
// index dialog needs. Whatever the library reports while this document is
// read, drawn, indexed or converted goes on its own window's error record,
// whichever window painted last.
class cgmObject {
  public:
    cgmObject(CGMWindow* inWin, FileObject* inFile);
    ~cgmObject();
    cgmObject(const cgmObject&) = delete;
    cgmObject& operator=(const cgmObject&) = delete;

    void TavinInit();
    int IsValidCgm() const { return cgmMeta != nullptr; }
    int IsSamePic() const { return !lastPic || lastPic == curPic; }
    void SetLastCur() { lastPic = curPic; }
    int NextPageExists();
    int PrevPageExists() const;
    int NextPage();
    int PreviousPage();
    int NewPage(unsigned n);
    void ZapLastPic();
    void ReadCurPic();
    unsigned GetPicNum() const { return PicNum; }
    void GetPageText(char* text, size_t size) const;
    unsigned IndexCgm();
    void GetPictureText(std::string& text, cgmPicture*& pic) const;
    int GetSel(cgmPicture*& pic) const;
    void SetSel(int sel, cgmPicture*& pic);
    void DisplayCurPic(HWND hWnd, const RECT* rect, Scroller* scroller);
    // The drawing area changed: the next paint draws the picture again.
    void Rescale();
    // Puts the current picture on the clipboard, drawn afresh at the
    // drawing area's size (or the screen's when that is too large to
    // keep): as an enhanced metafile, a Windows metafile picture and a
    // device-independent bitmap. False when it could not.
    bool CopyToClipboard(HWND hWnd, const RECT* rect);
    int MakeClearText(FileObject* f);
    void WriteMetaFile(FileObject* f);

  private:
    // Installed round each call into the library.
    errorScope reportsHere() const;
    // One step of the index dialog's walk over the pictures: the picture
    // at pic (null means the first), with pic moved on to the next one;
    // null, with pic null, when the walk is over or there is no metafile.
    cgmPicture* takePicture(cgmPicture*& pic) const;
    // Reads the current picture in and draws it on inTarget, recording it
    // as it goes; the recording.
    ownedMetafile drawCurPic(HDC inTarget, const RECT& inArea);

    FileObject* file;
    std::unique_ptr<cgmFile> cgm;
    CGMWindow* cgmWin;
    cgmMetafile* cgmMeta = nullptr;
    cgmPicture* curPic = nullptr;
    cgmPicture* lastPic = nullptr;
    unsigned PicNum = 1;
    unsigned Pictures = 0;
    int IsIndexed = 0;
    ownedMetafile hMeta;
    // The picture drawn at the drawing area's size; none when it is too
    // large to keep or the system could not give one, and then each paint
    // draws again.
    std::unique_ptr<bitmapDC> offscreen;
};

#endif
