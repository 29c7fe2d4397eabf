// Closing asks once per document; a refusal keeps that document and the
// frame.
#include "stories.h"

using namespace e2e;

namespace {

// Returns true only when a box with this exact text came up and went away again. Waiting until it
// is gone matters because the next document's box has the same caption and would otherwise be
// mistaken for this one.
bool answerClose(session& app, int button) {
    HWND box = app.waitForMessageBox("CGM Close");
    if (!box || staticTexts(box) != "OK to close window??") return false;
    press(box, button);
    return app.waitGone(box);
}

} // namespace

TEST(Closing, ExitAsksPerDocumentAndARefusalKeepsTheFrame) {
    std::string work = workFolder("Closing");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    ASSERT_TRUE(openFromCommandLine(app, work, sample));
    ASSERT_TRUE(openThroughMenu(app, cgmOpenCommand, "twoPictures.cgm", "pcTavin - "));
    ASSERT_TRUE(waitFor([&] { return app.documents().size() == 2; }));

    // "&Close" refused keeps the window.
    app.command(closeCommand);
    ASSERT_TRUE(answerClose(app, IDCANCEL));
    EXPECT_EQ(app.documents().size(), 2u);

    app.command(exitCommand);
    ASSERT_TRUE(answerClose(app, IDOK));
    // The exit asks about the second document here. With one close agreed and one refused, two
    // documents become one.
    ASSERT_TRUE(answerClose(app, IDCANCEL));

    // There is no event to wait for when nothing should happen, so the frame gets half a second in
    // which it could still end.
    Sleep(500);
    EXPECT_TRUE(app.running());
    EXPECT_EQ(app.documents().size(), 1u);

    app.command(closeAllCommand);
    ASSERT_TRUE(answerClose(app, IDOK));
    EXPECT_TRUE(waitFor([&] { return app.documents().empty(); }));
    EXPECT_TRUE(app.running());
    // The frame shows its first menu again.
    EXPECT_EQ(app.menuState(indexCommand), -1);
    EXPECT_TRUE(enabled(app.menuState(cgmOpenCommand)));

    app.command(exitCommand);
    EXPECT_EQ(app.waitForExit(), 0);
}
