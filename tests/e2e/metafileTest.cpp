// Saving the current picture as a Windows metafile and opening metafiles
// in their own window.
#include "stories.h"

using namespace e2e;

TEST(Metafile, SavedPictureReopensAtTheSameScale) {
    std::string work = workFolder("Metafile");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);
    // Maximised, so that both windows show the same part of the drawing.
    SendMessageA(app.client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document), 0);
    Sleep(500);
    int width = 0;
    int height = 0;
    std::vector<unsigned> drawn = app.pixels(document, &width, &height);

    app.command(metafileCommand);
    HWND dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, filePrompt), "&Save Picture as Windows Metafile File :");
    EXPECT_EQ(lower(controlText(dialog, fileName)), "twopictures.met");
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    std::string saved = writtenFile(work + "twoPictures.MET");
    ASSERT_GT(saved.size(), 18u);
    EXPECT_EQ(saved.compare(0, 4, std::string("\x01\x00\x09\x00", 4)), 0);
    // The window still paints from its copy of the drawing.
    InvalidateRect(document, nullptr, TRUE);
    Sleep(500);
    EXPECT_LT(differingShare(drawn, app.pixels(document, &width, &height)), 0.001);

    HWND metafile = openThroughMenu(app, metaOpenCommand, "twoPictures.MET", "Metafile Paint - ");
    ASSERT_TRUE(metafile);
    EXPECT_TRUE(captionIs(metafile, "Metafile Paint - " + work + "twoPictures.MET"));
    SendMessageA(app.client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(metafile), 0);
    screenshot(app, metafile, "metafile-window");
    screenshot(app, app.frame(), "frame-metafile", true);
    std::vector<unsigned> played = app.pixels(metafile, &width, &height);
    EXPECT_GT(nonWhiteShare(played), 0.01);
    EXPECT_LT(differingShare(drawn, played), 0.02);

    // The metafile window's menu has no CGM commands.
    EXPECT_EQ(app.menuState(indexCommand), -1);
    EXPECT_EQ(app.menuState(nextPageCommand), -1);
    EXPECT_TRUE(enabled(app.menuState(closeAllCommand)));
}

// Another program's metafile, 2000 by 1000 units, named on the command
// line with the suffix in mixed case.
TEST(Metafile, CommandLineMetafileIsSqueezedToTheWorkArea) {
    std::string work = workFolder("ForeignMetafile");
    std::string picture = work + "wide.Met";
    ASSERT_TRUE(makeMetafile(picture, 2000, 1000));
    session app;
    ASSERT_TRUE(app.start(work, "\"" + picture + "\""));
    HWND dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, filePrompt), "&Open and Paint Windows Metafile :");
    press(dialog, IDOK);
    HWND metafile = app.waitForDocument("Metafile Paint - ");
    ASSERT_TRUE(metafile);
    EXPECT_EQ(className(metafile), "tvnWMeta");
    SendMessageA(app.client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(metafile), 0);
    screenshot(app, metafile, "metafile-foreign");
    int width = 0;
    int height = 0;
    std::vector<unsigned> image = app.pixels(metafile, &width, &height);
    ASSERT_FALSE(image.empty());
    // The ellipse spans the middle half of the work area in each direction.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int workHeight = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                     GetSystemMetrics(SM_CYMENU);
    int x = screenWidth / 2;
    int y = workHeight / 2;
    if (x < width && y < height) {
        EXPECT_EQ(image[static_cast<size_t>(y) * width + x], 0u);
    }
    if (screenWidth / 8 < width && y < height) {
        EXPECT_NE(image[static_cast<size_t>(y) * width + screenWidth / 8], 0u);
    }
}
