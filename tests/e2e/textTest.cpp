// Outline or stroke text, picked under the View popup: labels in Helvetica
// and Times drawn in their outline fonts by default, in the stroke font
// once the item is unchecked, and the choice there again on the next run.
#include "stories.h"

using namespace e2e;

namespace {

// the View popup's item, as the viewer's menu carries it
const int outlineTextCommand = 168;

std::vector<unsigned> shownPixels(const session& app, HWND document) {
    Sleep(300);
    int width = 0;
    int height = 0;
    return app.pixels(document, &width, &height);
}

} // namespace

TEST(Text, OutlineOrStrokeTextIsPickedUnderTheViewPopupAndRemembered) {
    freshSettings forgotten;
    std::string work = workFolder("Text");
    std::string sample = work + "labels.cgm";
    ASSERT_TRUE(copyFile(fixture("helveticaTimesLabels.cgc"), sample));
    std::vector<unsigned> outline;
    {
        session app;
        HWND document = openFromCommandLine(app, work, sample);
        ASSERT_TRUE(document);
        app.command(fitCommand);
        EXPECT_TRUE(waitFor([&] { return checked(app.menuState(fitCommand)); }));
        EXPECT_TRUE(checked(app.menuState(outlineTextCommand)));
        outline = shownPixels(app, document);
        EXPECT_GT(nonWhiteShare(outline), 0.01);
        screenshot(app, document, "text-outline");

        app.command(outlineTextCommand);
        EXPECT_TRUE(waitFor([&] { return !checked(app.menuState(outlineTextCommand)); }));
        EXPECT_EQ(settingNumber("OutlineText"), 0);
        // the stroke font's letters are other pixels than the outline's
        std::vector<unsigned> stroke;
        EXPECT_TRUE(waitFor([&] {
            stroke = shownPixels(app, document);
            return differingShare(outline, stroke) > 0.01;
        }));
        EXPECT_GT(nonWhiteShare(stroke), 0.005);
        screenshot(app, document, "text-stroke");
    }
    {
        session app;
        HWND document = openFromCommandLine(app, work, sample);
        ASSERT_TRUE(document);
        EXPECT_FALSE(checked(app.menuState(outlineTextCommand)));
        app.command(outlineTextCommand);
        EXPECT_TRUE(waitFor([&] { return checked(app.menuState(outlineTextCommand)); }));
        EXPECT_EQ(settingNumber("OutlineText"), 1);
        // outline again: the same pixels as at first
        EXPECT_TRUE(
            waitFor([&] { return differingShare(outline, shownPixels(app, document)) < 0.001; }));
    }
}

// Three of the WebCGM suite's text pictures (a font list, a character set,
// fitted text) as the viewer draws them by default, in outline fonts; the
// screenshots are kept beside the other stories'.
TEST(Text, CorpusTextPicturesDrawInTheirOutlineFonts) {
    if (GetFileAttributesA(PCTAVIN_E2E_STATIC) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no WebCGM static pictures at " << PCTAVIN_E2E_STATIC;
    freshSettings forgotten;
    const std::string work = workFolder("TextCorpus");
    for (const char* name : {"FNTLST01", "CHRSET01", "RESTXT01"}) {
        const std::string sample = work + name + ".cgm";
        ASSERT_TRUE(copyFile(std::string(PCTAVIN_E2E_STATIC) + "\\" + name + ".cgm", sample));
        session app;
        HWND document = openFromCommandLine(app, work, sample);
        ASSERT_TRUE(document) << name;
        app.command(fitCommand);
        EXPECT_TRUE(waitFor([&] { return checked(app.menuState(fitCommand)); }));
        EXPECT_TRUE(checked(app.menuState(outlineTextCommand)));
        MoveWindow(document, 0, 0, 500, 500, TRUE);
        EXPECT_TRUE(waitFor([&] { return nonWhiteShare(shownPixels(app, document)) > 0.005; }))
            << name;
        screenshot(app, document, std::string("text-corpus-") + name);
    }
}
