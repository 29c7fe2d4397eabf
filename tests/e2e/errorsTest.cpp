// Damaged files: the errors box tells what went wrong, and the program
// goes on working.
#include "stories.h"

using namespace e2e;

namespace {

std::string errorsBoxText(session& app) {
    app.command(errorsCommand);
    HWND box = app.waitForMessageBox("*** Tavin Errors ***");
    if (!box) return "(no box)";
    std::string text = staticTexts(box);
    press(box, IDOK);
    app.waitGone(box);
    // The system gives the activation back to the window that had it.
    Sleep(500);
    return text;
}

// Makes window the active document and waits until it is.
bool activate(session& app, HWND window) {
    SendMessageA(app.client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    return waitFor([&] { return app.activeDocument() == window; });
}

// The sample cut inside its second picture, opened from the command line,
// and the whole sample beside it, opened through the menu; a window stays
// null when it did not open.
struct cutAndWhole {
    std::string cut;
    HWND damaged = nullptr;
    HWND good = nullptr;
};

cutAndWhole openCutAndWhole(session& app, const std::string& inWork) {
    cutAndWhole opened;
    const std::string whole = readFile(fixture("twoPictures.cgm"));
    if (whole.size() <= 40) return opened;
    opened.cut = inWork + "cut.cgm";
    const std::string sample = inWork + "twoPictures.cgm";
    if (!writeFile(opened.cut, whole.substr(0, whole.size() - 12)) ||
        !copyFile(fixture("twoPictures.cgm"), sample))
        return opened;
    opened.damaged = openFromCommandLine(app, inWork, opened.cut);
    if (opened.damaged) opened.good = openThroughMenu(app, cgmOpenCommand, sample, "pcTavin - ");
    return opened;
}

} // namespace

TEST(Errors, DamagedFileIsReportedAndTheProgramStaysUsable) {
    std::string work = workFolder("Errors");
    std::string damaged = work + "damaged.cgm";
    ASSERT_TRUE(writeFile(damaged, "this is no metafile at all\n"));
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));

    session app;
    HWND broken = openFromCommandLine(app, work, damaged);
    ASSERT_TRUE(broken);
    Sleep(500);
    EXPECT_TRUE(grayed(app.menuState(indexCommand)));
    EXPECT_TRUE(enabled(app.menuState(errorsCommand)));
    std::vector<int> create = app.popupStates('C', {clearTextCommand, metafileCommand});
    EXPECT_TRUE(grayed(create[0]) && grayed(create[1]));

    app.command(errorsCommand);
    HWND box = app.waitForMessageBox("*** Tavin Errors ***");
    ASSERT_TRUE(box);
    std::string text = staticTexts(box);
    EXPECT_EQ(lower(text), lower("no metafile in\n" + damaged));
    screenshot(app, app.frame(), "errors-box", true);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));

    app.command(indexCommand);
    box = app.waitForMessageBox("*** !!! ***");
    ASSERT_TRUE(box);
    EXPECT_EQ(staticTexts(box), "CGM Not Valid\nCannot Index");
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));

    // Still usable: a sound file opens, pages and has no errors.
    HWND good = openThroughMenu(app, cgmOpenCommand, sample, "pcTavin - ");
    ASSERT_TRUE(good);
    ASSERT_TRUE(app.shiftKey(VK_F2));
    EXPECT_TRUE(captionIs(good, "PAGE 2 - " + sample));
    EXPECT_EQ(errorsBoxText(app), "No Errors");
    EXPECT_TRUE(app.running());
}

// A file cut inside its second picture: the first shows without errors,
// the second reports what is missing on its own window only.
TEST(Errors, FileCutInItsSecondPictureReportsOnThatWindow) {
    std::string work = workFolder("CutFile");
    session app;
    const cutAndWhole opened = openCutAndWhole(app, work);
    HWND damaged = opened.damaged;
    HWND good = opened.good;
    ASSERT_TRUE(damaged);
    ASSERT_TRUE(good);
    EXPECT_EQ(errorsBoxText(app), "No Errors");

    ASSERT_TRUE(activate(app, damaged));
    ASSERT_TRUE(app.shiftKey(VK_F2));
    EXPECT_TRUE(captionIs(damaged, "PAGE 2 - " + opened.cut));
    Sleep(500);
    EXPECT_TRUE(enabled(app.menuState(errorsCommand)));
    std::string text = errorsBoxText(app);
    EXPECT_NE(text, "No Errors");
    EXPECT_NE(text, "(no box)");

    ASSERT_TRUE(activate(app, good));
    EXPECT_EQ(errorsBoxText(app), "No Errors");
    EXPECT_TRUE(app.running());
}

// A window's own work reports on that window, whichever window painted
// last: converting the cut file right after the sound file has painted
// leaves the sound file without errors.
TEST(Errors, ConversionReportsOnItsOwnWindowWhicheverPaintedLast) {
    std::string work = workFolder("ConvertCut");
    session app;
    const cutAndWhole opened = openCutAndWhole(app, work);
    HWND damaged = opened.damaged;
    HWND good = opened.good;
    ASSERT_TRUE(damaged);
    ASSERT_TRUE(good);
    ASSERT_TRUE(activate(app, damaged));
    Sleep(500);
    RedrawWindow(good, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Sleep(500);

    HWND save = saveThroughDialog(app, clearTextCommand);
    ASSERT_TRUE(save);
    ASSERT_TRUE(app.waitGone(save));
    EXPECT_NE(writtenFile(work + "cut.CGC"), "");
    std::string text = errorsBoxText(app);
    EXPECT_NE(text, "No Errors");
    EXPECT_NE(text, "(no box)");

    ASSERT_TRUE(activate(app, good));
    EXPECT_EQ(errorsBoxText(app), "No Errors");
    EXPECT_TRUE(app.running());
}
