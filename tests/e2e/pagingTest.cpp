// Starting with a file on the command line, paging with Shift+F2 and
// Shift+F1, and the menu items that follow the page.
#include "stories.h"

using namespace e2e;

TEST(Paging, CommandLineFileOpensThroughTheDialogAndPagesWithShiftKeys) {
    std::string work = workFolder("Paging");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    ASSERT_TRUE(app.start(work, "\"" + sample + "\""));

    // The open dialog shows with the command line's name filled in.
    HWND dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, filePrompt), "&Open and Render CGM Binary or Clear Text File :");
    EXPECT_EQ(lower(controlText(dialog, fileName)), "twopictures.cgm");
    EXPECT_EQ(lower(controlText(dialog, fileFolder) + "\\"), lower(work));
    press(dialog, IDOK);
    HWND document = app.waitForDocument("pcTavin - ");
    ASSERT_TRUE(document);
    EXPECT_TRUE(captionIs(document, "pcTavin - " + sample));
    screenshot(app, document, "page1");
    int width = 0;
    int height = 0;
    std::vector<unsigned> first = app.pixels(document, &width, &height);
    EXPECT_GT(nonWhiteShare(first), 0.01);

    // A sound sample: the index works, there is nothing to show as errors.
    EXPECT_TRUE(enabled(app.menuState(indexCommand)));
    EXPECT_TRUE(grayed(app.menuState(errorsCommand)));
    std::vector<int> create = app.popupStates('C', {clearTextCommand, metafileCommand});
    EXPECT_TRUE(enabled(create[0]) && enabled(create[1]));
    std::vector<int> window = app.popupStates('W', {nextPageCommand, previousPageCommand});
    EXPECT_TRUE(enabled(window[0])) << window[0];
    EXPECT_TRUE(grayed(window[1])) << window[1];

    ASSERT_TRUE(app.shiftKey(VK_F2));
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));
    screenshot(app, document, "page2");
    screenshot(app, app.frame(), "frame-page2", true);
    EXPECT_GT(differingShare(first, app.pixels(document, &width, &height)), 0.01);
    window = app.popupStates('W', {nextPageCommand, previousPageCommand});
    EXPECT_TRUE(grayed(window[0])) << window[0];
    EXPECT_TRUE(enabled(window[1])) << window[1];

    // Past the last picture nothing changes.
    ASSERT_TRUE(app.shiftKey(VK_F2));
    Sleep(300);
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));

    ASSERT_TRUE(app.shiftKey(VK_F1));
    EXPECT_TRUE(captionIs(document, "PAGE 1 - " + sample));
    EXPECT_LT(differingShare(first, app.pixels(document, &width, &height)), 0.01);
    EXPECT_TRUE(app.noDialog());
}

TEST(Paging, EmptyCommandLineOpensNoDialog) {
    std::string work = workFolder("EmptyCommandLine");
    session app;
    ASSERT_TRUE(app.start(work));
    EXPECT_TRUE(waitFor([&] { return windowText(app.frame()) == "pcTavin"; }));
    Sleep(1000);
    EXPECT_TRUE(app.noDialog());
    EXPECT_TRUE(app.documents().empty());
    EXPECT_TRUE(enabled(app.menuState(cgmOpenCommand)));
    screenshot(app, app.frame(), "frame", true);
}
