// The "&Index..." dialog: its lines, going to a picture, refused numbers,
// and the selection that decides what a conversion writes.
#include "stories.h"

using namespace e2e;

namespace {

// Sends the menu command, then polls for a dialog that holds the pageList control. The result is
// null when none appears in time, so callers assert it before use. Each opening is a new dialog,
// and list handles from an earlier one must be fetched again.
HWND openIndex(session& app) {
    app.command(indexCommand);
    return app.waitForDialogWith(pageList);
}

} // namespace

// The steps build on each other: the page reached and the selection left by one opening of the
// dialog are what the next opening is checked against, so they can't be reordered freely.
TEST(IndexDialog, ListsGoesToRefusesAndSelectsForConversion) {
    std::string work = workFolder("IndexDialog");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);

    HWND dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, currentPage), "Current Page = 1");
    EXPECT_EQ(controlText(dialog, lastPage), "Last Page = 2");
    EXPECT_EQ(controlText(dialog, goToPage), "1");
    HWND list = GetDlgItem(dialog, pageList);
    // The picture number is padded to three characters and the name is followed by a blank.
    EXPECT_EQ(listLines(list), (std::vector<std::string>{"  1 : first ", "  2 : second "}));
    // Line indexes count from 0, so {0, 1} means pictures 1 and 2: everything starts selected.
    EXPECT_EQ(selectedLines(list), (std::vector<int>{0, 1}));
    screenshot(app, dialog, "index-dialog", true);

    // Numbers that name no picture are refused: the field shows the
    // current line's number again and the dialog stays.
    for (const char* refused : {"0", "3", "-1", "abc", ""}) {
        typeInto(dialog, goToPage, refused);
        press(dialog, IDOK);
        // press does not wait for the dialog to react, so the field is polled until the typed text
        // has given way to "1".
        EXPECT_TRUE(waitFor([&] { return controlText(dialog, goToPage) == "1"; }, 5000))
            << refused << " left " << controlText(dialog, goToPage);
        EXPECT_TRUE(IsWindowVisible(dialog)) << refused;
    }

    typeInto(dialog, goToPage, "2");
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));

    // Cancel forgets a changed selection.
    dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, currentPage), "Current Page = 2");
    list = GetDlgItem(dialog, pageList);
    // Index -1 applies LB_SETSEL to every line, so FALSE clears the whole selection.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));

    // Select keeps the current picture and chooses what is converted.
    dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    list = GetDlgItem(dialog, pageList);
    EXPECT_EQ(selectedLines(list), (std::vector<int>{0, 1}));
    SendMessageA(list, LB_SETSEL, FALSE, 0);
    press(dialog, selectButton);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));

    dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(selectedLines(GetDlgItem(dialog, pageList)), (std::vector<int>{1}));
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));

    HWND save = saveThroughDialog(app, clearTextCommand);
    ASSERT_TRUE(save);
    ASSERT_TRUE(app.waitGone(save));
    std::string text = writtenFile(work + "twoPictures.CGC");
    // The blank and quote after the keyword keep BEGPICBODY out of the count. Keywords are
    // compared in lower case, names as written.
    EXPECT_EQ(countOf(lower(text), "begpic \""), 1) << text;
    EXPECT_EQ(countOf(text, "\"second\""), 1) << text;
    EXPECT_EQ(countOf(text, "\"first\""), 0) << text;
    EXPECT_EQ(countOf(lower(text), "endmf"), 1) << text;

    // With nothing selected only the metafile's own elements are written.
    dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    SendMessageA(GetDlgItem(dialog, pageList), LB_SETSEL, FALSE, -1);
    press(dialog, selectButton);
    ASSERT_TRUE(app.waitGone(dialog));
    save = saveThroughDialog(app, clearTextCommand);
    ASSERT_TRUE(save);
    // The first conversion already wrote twoPictures.CGC, so the save dialog closes only after
    // this question is answered.
    HWND question = app.waitForMessageBox("Overwrite??");
    ASSERT_TRUE(question);
    press(question, IDOK);
    ASSERT_TRUE(app.waitGone(save));
    text = writtenFile(work + "twoPictures.CGC");
    EXPECT_EQ(countOf(lower(text), "begpic \""), 0) << text;
    EXPECT_EQ(countOf(lower(text), "begmf"), 1) << text;
    EXPECT_EQ(countOf(lower(text), "endmf"), 1) << text;
}

// Names are shown with every byte: a zero byte as \0, a tab as \x09.
TEST(IndexDialog, ShowsZeroBytesInNames) {
    std::string work = workFolder("IndexDialogZeroBytes");
    std::string sample = work + "zeroBytesInNames.cgm";
    ASSERT_TRUE(copyFile(fixture("zeroBytesInNames.cgm"), sample));
    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);
    HWND dialog = openIndex(app);
    ASSERT_TRUE(dialog);
    // The doubled backslashes are C++ escapes: the list shows a backslash and 0 as two visible
    // characters, and the tab as the four characters \x09.
    EXPECT_EQ(listLines(GetDlgItem(dialog, pageList)),
              (std::vector<std::string>{"  1 : p\\0q ", "  2 : tab\\x09here "}));
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));
}
