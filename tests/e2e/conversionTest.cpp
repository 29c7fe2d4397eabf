// Converting to clear text through the save dialog, with the question
// before an existing file is overwritten; paths longer than any fixed
// field stay whole.
#include "stories.h"

using namespace e2e;

TEST(Conversion, WritesClearTextAndAsksBeforeOverwriting) {
    std::string work = workFolder("Conversion");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    ASSERT_TRUE(openFromCommandLine(app, work, sample));

    app.command(clearTextCommand);
    HWND dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, filePrompt), "&Convert Picture to Clear Text CGM File :");
    // The proposed name is kept because the overwrite question further down must quote it exactly.
    std::string proposed = controlText(dialog, fileName);
    EXPECT_EQ(lower(proposed), "twopictures.cgc");
    screenshot(app, dialog, "save-dialog", true);
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    std::string output = work + "twoPictures.CGC";
    std::string text = writtenFile(output);
    EXPECT_EQ(lower(text.substr(0, 5)), "begmf") << text;
    // The sample holds two pictures, so two picture openings must come out inside one metafile.
    // Comparing in lower case leaves the writer free in its choice of case.
    EXPECT_EQ(countOf(lower(text), "begpic \""), 2) << text;
    EXPECT_EQ(countOf(lower(text), "endmf"), 1) << text;

    // Refused: the dialog stays and the file is left as it is.
    ASSERT_TRUE(writeFile(output, "left alone"));
    dialog = saveThroughDialog(app, clearTextCommand);
    ASSERT_TRUE(dialog);
    HWND question = app.waitForMessageBox("Overwrite??");
    ASSERT_TRUE(question);
    EXPECT_EQ(staticTexts(question), " " + proposed + " Exists - Overwrite?");
    screenshot(app, question, "overwrite-question", true);
    press(question, IDCANCEL);
    ASSERT_TRUE(app.waitGone(question));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(readFile(output), "left alone");

    // The same dialog is confirmed a second time. Getting the first run's text back shows that the
    // marker text was really replaced.
    press(dialog, IDOK);
    question = app.waitForMessageBox("Overwrite??");
    ASSERT_TRUE(question);
    press(question, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_EQ(writtenFile(output), text);

    // Cancelling the dialog writes nothing.
    DeleteFileA(output.c_str());
    app.command(clearTextCommand);
    dialog = app.waitForDialogWith(fileList);
    ASSERT_TRUE(dialog);
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_FALSE(fileExists(output));
}

// Names beyond 128 and 149 characters, which fixed fields would cut.
TEST(Conversion, LongPathsStayWholeAndTheCaptionIsCut) {
    std::string work = workFolder("LongPaths");
    std::string folder = work;
    // Each level adds 28 characters: 26 of name, one digit and the backslash. The loop stops
    // between 190 and 217, so with the 15 characters of the file name the path has 205 to 232,
    // past the 200 checked below and still under the 260 of MAX_PATH. Each folder is created
    // before the next is added, as CreateDirectoryA makes one level at a time.
    for (int level = 0; folder.size() < 190; ++level) {
        folder += "a-rather-long-folder-name-" + std::to_string(level) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    std::string sample = folder + "twoPictures.cgm";
    ASSERT_GT(sample.size(), 200u);
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);
    std::string caption = windowText(document);
    // The prefix "pcTavin - " takes 10 of the 79 characters, which leaves 69 for the path. The
    // saves that follow show that only the caption is cut and not the path used for files.
    EXPECT_EQ(caption.size(), 79u);
    EXPECT_EQ(lower(caption), lower(("pcTavin - " + sample).substr(0, 79)));

    HWND dialog = saveThroughDialog(app, clearTextCommand);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_EQ(countOf(lower(writtenFile(folder + "twoPictures.CGC")), "begpic \""), 2);

    dialog = saveThroughDialog(app, metafileCommand);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(app.waitGone(dialog));
    // The length 4 is given to the string because the bytes contain zeros; without it the expected
    // text would end after the first byte.
    EXPECT_EQ(
        writtenFile(folder + "twoPictures.MET").compare(0, 4, std::string("\x01\x00\x09\x00", 4)),
        0);

    ASSERT_TRUE(app.shiftKey(VK_F2));
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));
}
