// Every report of a damaged file, with the element and the byte it came
// from, in a box the text can be copied from; the errors box beside it
// keeps what it showed before.
#include "stories.h"

using namespace e2e;

namespace {

std::string clipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* at = static_cast<const char*>(GlobalLock(data))) {
            text = at;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

TEST(Reports, AllReportsListsEveryReportWithItsElementAndOffset) {
    const std::string work = workFolder("AllReports");
    // Clear text with an unknown interior style, a line width without its
    // width and a point cut short.
    const std::string damaged = work + "damaged.cgm";
    ASSERT_TRUE(writeFile(damaged, "BEGMF 'damaged';\nMFVERSION 1;\nMFELEMLIST 'DRAWINGPLUS';\n"
                                   "BEGPIC 'one';\nBEGPICBODY;\nINTSTYLE NONSENSE;\n"
                                   "LINE (0,0) (100,100);\nLINEWIDTH;\n"
                                   "LINE (0,0) (100,100) (7;\nENDPIC;\nENDMF;\n"));

    session app;
    HWND document = openFromCommandLine(app, work, damaged);
    ASSERT_TRUE(document);
    Sleep(500);

    app.command(errorsCommand);
    HWND box = app.waitForMessageBox("*** Tavin Errors ***");
    ASSERT_TRUE(box);
    const std::string kept = staticTexts(box);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    Sleep(500);

    app.command(allReportsCommand);
    HWND dialog = app.waitForDialogWith(reportList);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(windowText(dialog), "All Reports");
    const std::string listing = controlText(dialog, reportList);
    // More than the one report the errors box keeps, that one among them,
    // and where in the file they came from.
    EXPECT_GE(countOf(listing, "\r\n"), 2) << listing;
    EXPECT_NE(listing.find(kept.substr(0, kept.find('\n'))), std::string::npos) << listing;
    EXPECT_NE(listing.find(" in IntStyle at byte "), std::string::npos) << listing;
    screenshot(app, dialog, "all-reports", true);

    // Left alone while the viewer takes the clipboard: a reader holding it
    // open would make the copy fail.
    press(dialog, copyReportsButton);
    Sleep(1000);
    EXPECT_EQ(clipboardText(), listing);
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_TRUE(app.running());
}
