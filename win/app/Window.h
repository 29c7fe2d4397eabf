#ifndef PCTAVIN_WIN_APP_WINDOW_H
#define PCTAVIN_WIN_APP_WINDOW_H

#include <windows.h>

// The base of the frame and the document windows. Each window procedure
// first stores the message it handles, so helpers such as the scroll bar
// object can read the current message back.
class Window {
  public:
    virtual ~Window() = default;

    HWND GetHandle() const { return hWndThis; }
    UINT GetiMessage() const { return iMessage; }
    WPARAM GetwParam() const { return wParam; }
    LPARAM GetlParam() const { return lParam; }
    void DoCaption(const char* text);
    void Show(int nCmdShow);
    void Update();

    virtual LRESULT WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) = 0;
    virtual void Paint() {}
    virtual void Activate() {}
    virtual void Size() {}
    virtual void DeActivate() {}

  protected:
    void StoreMessage(UINT inMessage, WPARAM inWParam, LPARAM inLParam);

    // Makes this object's window as a child of the MDI client, with scroll
    // bars at the default place and size; a refusal ends the process.
    void CreateMdiChild(const char* inClass, const char* inTitle);
    // A document window's caption: "MESG - FILENAME", cut at 79 characters.
    void DoCaptionWithFile(const char* mesg, const char* fileName);
    // The close question of a document window: a close or the end of the
    // session asks first; on OK the message goes on to the default handling
    // (a close destroys the window). The message is passed in: the
    // question's own messages pass through WndProc meanwhile and replace the
    // stored one.
    LRESULT AskToClose(const char* inCaption, UINT inMessage, WPARAM inWParam, LPARAM inLParam);

    HWND hWndThis = nullptr;
    UINT iMessage = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The window object's address lives in the window's extra bytes at index
// 0 (pointer-sized on Win64); null until the creation message has been
// handled.
Window* GetPointer(HWND hWnd);
void SetPointer(HWND hWnd, Window* window);
// The object address as the creation or dialog parameter, and back.
void SetObjectPt(void* object, LPARAM* longValue);
void* GetObjectPt(LPARAM longValue);

// The extra window bytes every class of the viewer asks for.
const int windowExtraBytes = sizeof(LONG_PTR);

// The window procedures of the frame class and of both document classes:
// they find the object from the window handle and call its WndProc.
LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TVNWNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);

#endif
