// The About box keeps its own text and shows the project's version beside
// it, the one tavin --version gives.
#include "stories.h"

#include "pctavinVersion.h"

using namespace e2e;

TEST(About, ShowsItsOwnTextAndTheProjectsVersion) {
    const int aboutCommand = 108;
    const int versionText = 148;
    std::string work = workFolder("About");
    session app;
    ASSERT_TRUE(app.start(work));
    app.command(aboutCommand);
    HWND box = app.waitForDialogWith(versionText);
    ASSERT_NE(box, nullptr);
    const std::string texts = staticTexts(box);
    EXPECT_NE(texts.find("pcTavin Beta 1.2"), std::string::npos) << texts;
    EXPECT_EQ(controlText(box, versionText), std::string("Version ") + PCTAVIN_VERSION);
    press(box, IDOK);
    EXPECT_TRUE(app.waitGone(box));
    app.command(exitCommand);
    EXPECT_EQ(app.waitForExit(), 0);
}
