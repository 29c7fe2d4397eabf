// Files opened without the dialog: several named on the command line, or
// dropped on the frame (a Windows metafile among them), each in its own
// window; then offered again, latest first, under the File popup of the
// next run, where picking one opens it.
#include "stories.h"

using namespace e2e;

namespace {

bool captionEndsWith(HWND window, const std::string& name) {
    std::string shown = lower(windowText(window));
    std::string end = lower(name);
    return shown.size() >= end.size() &&
           shown.compare(shown.size() - end.size(), end.size(), end) == 0;
}

bool hasDocumentFor(const session& app, const std::string& name, const std::string& kind) {
    for (HWND document : app.documents())
        if (className(document) == kind && captionEndsWith(document, name)) return true;
    return false;
}

// The caption buttons of the document windows are characters of this font.
bool marlettInstalled() {
    HDC screen = GetDC(nullptr);
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Marlett");
    bool found = false;
    EnumFontFamiliesExA(
        screen, &wanted,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

TEST(Files, CommandLineAndDroppedFilesOpenInTheirOwnWindowsAndAreOfferedAgain) {
    freshSettings forgotten;
    std::string work = workFolder("Files");
    std::string first = work + "first.cgm";
    std::string second = work + "second picture.cgm";
    std::string third = work + "third.cgm";
    std::string drawing = work + "drawing.wmf";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), first));
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), second));
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), third));
    ASSERT_TRUE(makeMetafile(drawing, 400, 300));
    {
        session app;
        // Two names, one with a blank: both open at once, no dialog.
        ASSERT_TRUE(app.start(work, "\"" + first + "\" \"" + second + "\""));
        EXPECT_TRUE(waitFor([&] { return app.documents().size() == 2; }));
        EXPECT_TRUE(hasDocumentFor(app, first, "tvnCGM"));
        EXPECT_TRUE(hasDocumentFor(app, second, "tvnCGM"));
        EXPECT_TRUE(app.noDialog());

        // A drop of a CGM file and a Windows metafile.
        ASSERT_TRUE(app.dropFiles({third, drawing}));
        EXPECT_TRUE(waitFor([&] { return app.documents().size() == 4; }));
        EXPECT_TRUE(hasDocumentFor(app, third, "tvnCGM"));
        EXPECT_TRUE(hasDocumentFor(app, drawing, "tvnWMeta"));
        EXPECT_TRUE(app.noDialog());
        app.command(tileCommand);
        // The metafile, dropped last, is the active window; the keys scroll
        // it as they scroll a CGM picture.
        HWND metafile = app.activeDocument();
        ASSERT_EQ(className(metafile), "tvnWMeta");
        EXPECT_TRUE(waitFor([&] { return app.scrollState(metafile, SB_VERT).maximum > 0; }));
        ASSERT_TRUE(app.pressKey(VK_END));
        EXPECT_TRUE(waitFor([&] {
            session::scrollBar down = app.scrollState(metafile, SB_VERT);
            return down.position == down.maximum;
        }));
        // Their caption buttons draw as buttons, not as the letters "0 1 r".
        EXPECT_TRUE(marlettInstalled());
        screenshot(app, app.frame(), "files-dropped", true);

        EXPECT_EQ(lower(recentSetting("File1")), lower(drawing));
        EXPECT_EQ(lower(recentSetting("File2")), lower(third));
        EXPECT_EQ(lower(recentSetting("File4")), lower(first));
        EXPECT_EQ(recentSetting("File5"), "");
    }

    // The next run offers the four under File, before Exit, latest first.
    session app;
    ASSERT_TRUE(app.start(work));
    ASSERT_TRUE(app.altKey('F'));
    screenshot(app, app.frame(), "files-recent", true);
    EXPECT_TRUE(enabled(app.menuState(firstRecentCommand)));
    EXPECT_TRUE(enabled(app.menuState(firstRecentCommand + 3)));
    EXPECT_EQ(app.menuState(firstRecentCommand + 4), -1);
    app.escapeKey();
    app.escapeKey();

    // Picking the second opens it at once; it moves to the front.
    app.command(firstRecentCommand + 1);
    EXPECT_TRUE(waitFor([&] { return hasDocumentFor(app, third, "tvnCGM"); }));
    EXPECT_TRUE(app.noDialog());
    EXPECT_EQ(lower(recentSetting("File1")), lower(third));
    EXPECT_EQ(lower(recentSetting("File2")), lower(drawing));

    // A file that has gone says so and leaves the list.
    ASSERT_TRUE(DeleteFileA(first.c_str()));
    app.command(firstRecentCommand + 3);
    HWND failure = app.waitForMessageBox("Open Failure");
    ASSERT_TRUE(failure);
    press(failure, IDOK);
    EXPECT_TRUE(app.waitGone(failure));
    EXPECT_TRUE(waitFor([] { return recentSetting("File4").empty(); }));
    EXPECT_EQ(lower(recentSetting("File3")), lower(second));
}
