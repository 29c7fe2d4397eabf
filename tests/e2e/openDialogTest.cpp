// The open dialog as a person uses it: typed directories and patterns,
// a name completed with the default extension, a name that is not there.
#include "stories.h"

using namespace e2e;

namespace {

bool listHas(HWND dialog, const std::string& line) {
    std::vector<std::string> lines = listLines(GetDlgItem(dialog, fileList));
    for (const std::string& l : lines)
        if (lower(l) == lower(line)) return true;
    return false;
}

bool folderEndsWith(HWND dialog, const std::string& tail) {
    std::string folder = lower(controlText(dialog, fileFolder));
    return folder.size() >= tail.size() &&
           folder.compare(folder.size() - tail.size(), tail.size(), lower(tail)) == 0;
}

} // namespace

TEST(OpenDialog, DirectoriesPatternsAndTheDefaultExtension) {
    std::string work = workFolder("OpenDialog");
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), work + "twoPictures.cgm"));
    ASSERT_TRUE(CreateDirectoryA((work + "SUB").c_str(), nullptr));
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), work + "SUB\\inside.cgm"));
    ASSERT_TRUE(makeMetafile(work + "picture.met", 100, 100));
    session app;
    ASSERT_TRUE(app.start(work));

    app.command(cgmOpenCommand);
    HWND dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, filePrompt), "&Open and Render CGM Binary or Clear Text File :");
    EXPECT_EQ(lower(controlText(dialog, fileName)), "*.cgm");
    EXPECT_TRUE(listHas(dialog, "twoPictures.cgm"));
    EXPECT_TRUE(listHas(dialog, "[sub]"));
    EXPECT_FALSE(listHas(dialog, "picture.met"));
    screenshot(app, dialog, "open-dialog", true);

    // A directory name lists that directory; the dialog stays.
    typeInto(dialog, fileName, "SUB");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return folderEndsWith(dialog, "\\sub"); }));
    EXPECT_TRUE(waitFor([&] { return listHas(dialog, "inside.cgm"); }));
    EXPECT_FALSE(listHas(dialog, "twoPictures.cgm"));

    // A name ending in a backslash gets the pattern and lists.
    typeInto(dialog, fileName, "..\\");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return listHas(dialog, "twoPictures.cgm"); }));
    EXPECT_EQ(lower(controlText(dialog, fileName)), "*.cgm");

    // A pattern changes the listing and the default extension.
    typeInto(dialog, fileName, "*.MET");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return listHas(dialog, "picture.met"); }));
    EXPECT_FALSE(listHas(dialog, "twoPictures.cgm"));
    typeInto(dialog, fileName, "picture");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return lower(controlText(dialog, fileName)) == "picture.met"; }));

    // A name that is nowhere: "Try Again", and the dialog stays.
    typeInto(dialog, fileName, "absent.cgm");
    press(dialog, IDOK);
    HWND box = app.waitForMessageBox("Try Again");
    ASSERT_TRUE(box);
    std::string text = staticTexts(box);
    EXPECT_EQ(text.compare(0, 3, "** "), 0) << text;
    EXPECT_EQ(text.compare(text.size() - 3, 3, " **"), 0) << text;
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    EXPECT_TRUE(IsWindowVisible(dialog));

    // Back to CGM files: the bare name is completed first, a second OK
    // opens it.
    typeInto(dialog, fileName, "*.CGM");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return listHas(dialog, "twoPictures.cgm"); }));
    typeInto(dialog, fileName, "twoPictures");
    press(dialog, IDOK);
    EXPECT_TRUE(waitFor([&] { return controlText(dialog, fileName) == "twoPictures.CGM"; }));
    EXPECT_TRUE(IsWindowVisible(dialog));
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    HWND document = app.waitForDocument("pcTavin - ");
    ASSERT_TRUE(document);
    EXPECT_TRUE(captionIs(document, "pcTavin - " + work + "twoPictures.CGM"));

    // Cancel opens nothing.
    app.command(cgmOpenCommand);
    dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));
    Sleep(300);
    EXPECT_EQ(app.documents().size(), 1u);
}
