#ifndef PCTAVIN_TESTS_E2E_STORIES_H
#define PCTAVIN_TESTS_E2E_STORIES_H

// Steps the end-to-end stories share.

#include "driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace e2e {

// Command and control ids as the viewer's menus and dialogs carry them.
enum ids {
    clearTextCommand = 109,
    metafileCommand = 110,
    indexCommand = 111,
    errorsCommand = 112,
    cgmOpenCommand = 118,
    metaOpenCommand = 119,
    closeCommand = 120,
    exitCommand = 121,
    nextPageCommand = 150,
    previousPageCommand = 151,
    tileCommand = 152,
    closeAllCommand = 155,
    fitCommand = 160,
    actualSizeCommand = 161,
    zoomInCommand = 162,
    zoomOutCommand = 163,
    copyCommand = 164,
    firstRecentCommand = 170,
    printCommand = 165,
    printSetupCommand = 166,
    allReportsCommand = 167,
    reportList = 150,
    copyReportsButton = 151,
    filePrompt = 139,
    fileName = 141,
    fileFolder = 143,
    fileList = 144,
    currentPage = 139,
    lastPage = 140,
    goToPage = 142,
    pageList = 145,
    selectButton = 147,
};

inline std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Whether a document window shows its picture larger than itself: the
// scroll bars have somewhere to go.
inline bool zoomedIn(const session& app, HWND document) {
    return app.scrollState(document, SB_HORZ).maximum > 0 ||
           app.scrollState(document, SB_VERT).maximum > 0;
}

inline bool checked(int state) { return state >= 0 && (state & MF_CHECKED) != 0; }
inline bool grayed(int state) { return state >= 0 && (state & MF_GRAYED) != 0; }
inline bool enabled(int state) { return state >= 0 && (state & (MF_GRAYED | MF_DISABLED)) == 0; }

inline int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + word.size()))
        ++n;
    return n;
}

// A story that changes what the viewer remembers starts and ends with it
// forgotten, so that every other story sees the viewer as first run.
class freshSettings {
  public:
    freshSettings() { forgetSettings(); }
    ~freshSettings() { forgetSettings(); }
    freshSettings(const freshSettings&) = delete;
    freshSettings& operator=(const freshSettings&) = delete;
};

// The longest caption a document window shows; longer ones are cut.
const size_t captionLength = 79;

// The caption of a document window, compared without regard to case (the
// system's directory listing hands names back in capitals). The expected
// text is cut as the window cuts it, so that the stories pass wherever the
// tree is checked out.
inline bool captionIs(HWND window, const std::string& expected) {
    std::string shown = lower(expected.substr(0, captionLength));
    return waitFor([&] { return lower(windowText(window)) == shown; }, 5000);
}

// Starts the viewer with path on its command line, answers the open dialog
// that shows with that name, and gives the document window.
inline HWND openFromCommandLine(session& app, const std::string& work, const std::string& path,
                                const std::string& captionStart = "pcTavin - ") {
    if (!app.start(work, "\"" + path + "\"")) return nullptr;
    HWND dialog = app.waitForDialogWith(fileList);
    if (!dialog) return nullptr;
    press(dialog, IDOK);
    if (!app.waitGone(dialog)) return nullptr;
    return app.waitForDocument(captionStart);
}

// Opens a file through a File menu command and the open dialog.
inline HWND openThroughMenu(session& app, int commandId, const std::string& name,
                            const std::string& captionStart) {
    std::vector<HWND> before = app.documents();
    app.command(commandId);
    HWND dialog = app.waitForDialogWith(fileList);
    if (!dialog) return nullptr;
    typeInto(dialog, fileName, name);
    press(dialog, IDOK);
    if (!app.waitGone(dialog)) return nullptr;
    HWND opened = nullptr;
    waitFor([&] {
        for (HWND document : app.documents())
            if (std::find(before.begin(), before.end(), document) == before.end())
                opened = document;
        return opened != nullptr;
    });
    if (!opened || windowText(opened).compare(0, captionStart.size(), captionStart) != 0)
        return nullptr;
    // Its first paint opens the document.
    waitFor([opened] { return !GetUpdateRect(opened, nullptr, FALSE); });
    Sleep(200);
    return opened;
}

// Answers the save dialog of a Create command with the name it proposes;
// gives the dialog, still showing when a question came up.
inline HWND saveThroughDialog(session& app, int commandId) {
    app.command(commandId);
    HWND dialog = app.waitForDialogWith(fileList);
    if (!dialog) return nullptr;
    press(dialog, IDOK);
    return dialog;
}

// Waits until the viewer has let go of a file it writes (it holds it
// without sharing while it writes) and gives the file's bytes.
// The file once the viewer has written it: it has bytes and no one holds
// it open for writing (the save dialog makes it empty before the picture
// is drawn into it, which takes a while on a loaded machine).
inline std::string writtenFile(const std::string& path) {
    waitFor([&] {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER size = {};
        const bool written = GetFileSizeEx(file, &size) && size.QuadPart > 0;
        CloseHandle(file);
        return written;
    });
    return readFile(path);
}

// Waits for painting to settle, then keeps a screenshot of the window.
inline void screenshot(const session& app, HWND window, const std::string& name,
                       bool whole = false) {
    Sleep(500);
    EXPECT_TRUE(app.capture(window, screenPath(name), whole)) << name;
}

// The share of pixels that differ between two captures of equal size.
inline double differingShare(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ += a[i] != b[i];
    return static_cast<double>(differ) / static_cast<double>(a.size());
}

inline double nonWhiteShare(const std::vector<unsigned>& image) {
    if (image.empty()) return 0.0;
    size_t ink = static_cast<size_t>(
        std::count_if(image.begin(), image.end(), [](unsigned p) { return p != 0xFFFFFF; }));
    return static_cast<double>(ink) / static_cast<double>(image.size());
}

// A Windows metafile file whose first rectangle is width x height units,
// with a filled ellipse inside, as another program might write it.
inline bool makeMetafile(const std::string& path, int width, int height) {
    HDC meta = CreateMetaFileA(path.c_str());
    if (!meta) return false;
    Rectangle(meta, 0, 0, width, height);
    SelectObject(meta, GetStockObject(BLACK_BRUSH));
    Ellipse(meta, width / 4, height / 4, 3 * width / 4, 3 * height / 4);
    HMETAFILE done = CloseMetaFile(meta);
    if (!done) return false;
    DeleteMetaFile(done);
    return true;
}

} // namespace e2e

#endif
