#ifndef PCTAVIN_WIN_APP_CGMOBJECT_H
#define PCTAVIN_WIN_APP_CGMOBJECT_H

#include "gdi/gdiHandles.h"

#include "basicio/myError.h"
#include "cgm/objectVisibility.h"
#include "cgm/pictureObjects.h"
#include "cgm/webcgmLink.h"
#include "display/objectPlaces.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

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
    void WriteMetaFile(FileObject* f, const RECT* rect);

    // Printing (cgmPrinting.cpp). Which pictures: every one, the ones the
    // index dialog selected, or the numbers from to to.
    enum class printChoice { all, selected, numbers };
    // Every picture's number once the file is indexed; for the print dialog.
    unsigned PictureCount() { return IndexCgm(); }
    // Draws each picture chosen on a page of its own, fitted to the
    // printable area at the printer's resolution, as one document named
    // title; false when the printer refused.
    bool Print(HDC printer, const char* title, printChoice choice, unsigned from, unsigned to);

    // WebCGM objects (documentObjects.cpp). Every picture is drawn with
    // the layers shown or hidden as chosen here over the file's own
    // visibility.
    // The current picture's layers, each name once, as shown now; none
    // before the picture is read.
    std::vector<pictureLayer> Layers();
    const visibilityChoices& Choices() const { return choices; }
    // New choices: the next paint draws the picture with them.
    void SetChoices(const visibilityChoices& inChoices);
    // Where the current picture's objects lie on its drawing of the
    // area's size; empty before it is drawn.
    const std::vector<placedObject>& Places(const RECT& area);
    // A part of a picture to show: its number and, unless whole, its
    // left, top, right and bottom as fractions of the drawing.
    struct objectView {
        unsigned picture = 1;
        bool whole = true;
        std::array<double, 4> part{};
        // the identifiers of the objects it lights, and whether those
        // lit before stay lit
        std::vector<std::string> highlighted;
        bool keepHighlights = false;
    };
    // The view a fragment asks for ("pictid(p2).id(x)", "name(y)"); an
    // object without a picture part is looked for in the current picture,
    // then the others. False, with why, when there is no such picture or
    // object.
    bool ViewOfFragment(const std::string& fragment, const RECT& area, objectView& out,
                        std::string& problem, const std::string& linkBehaviour = "");
    // Lights the view's objects on its picture (or only those, unless it
    // keeps the others); a later paint of that picture outlines them.
    void Highlight(const objectView& view);
    // The object of this identifier, else of this name, in the current
    // picture, then the others; false when none has it.
    bool ViewOfObject(const std::string& text, const RECT& area, objectView& out);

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

    // WebCGM objects (documentObjects.cpp).
    // The view of an object of a picture of number inNumber; false when
    // the picture has none such or it draws nothing.
    bool viewIn(cgmPicture* inPicture, unsigned inNumber, const webcgmFragment& inWanted,
                const linkBehaviour& inBehaviour, const RECT& inArea, objectView& out);
    // The lit objects' outlines over the drawing painted on inTarget,
    // scrolled by left and top.
    void drawHighlights(HDC inTarget, const RECT& inArea, int left, int top);
    visibilityChoices choices;
    std::vector<std::string> highlights;
    unsigned highlightsPicture = 0;
    std::vector<placedObject> places;
    bool placesMade = false;
};

#endif
