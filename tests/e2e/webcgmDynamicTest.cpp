// The WebCGM suite's dynamic tests carried out in the viewer, as their
// operator scripts say a viewer of CGM files on its own would: open the
// start picture (or the target a page's link names, with its fragment, as
// a browser would hand it over), follow the hot spot the script says, and
// check what shows. Each story leaves its last picture and a line of
// results in its work folder; scripts/webcgm-dynamic-viewer.py scores the
// pictures against the suite's reference images and writes the table.
#include "stories.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>

using namespace e2e;

namespace {

const int findObjectCommand = 181;
const int objectText = 183;

// What the story checks once it has opened its start and clicked.
enum class outcome {
    opensWindow,   // the target file in a window of its own, the start one kept
    replacesIt,    // the target file in the start window's place
    showsLink,     // a link the viewer only names, shown in a message box
    offersChoice,  // a menu of the object's links, the last one chosen
    showsTip,      // the object's screen tip beside the mouse
    highlights,    // the start picture with its named object outlined
    opensWhole,    // the start picture, whole
    zoomsIn,       // the same, zoomed to the object
    followsInFile, // a link into the same picture: zoomed to its object
};

struct dynamicCase {
    const char* name;
    const char* start;  // the file opened, with a fragment after '#'
    const char* object; // the object whose link is clicked, "" for none
    outcome expected;
    const char* target; // the file the link leads to, or the text shown
};

const dynamicCase cases[] = {
    {"behavior-objHighlight-BE-05",
     "behavior-objHighlight-BE-05-target.cgm#pictseqno(1,_self).id(rightCylinder,highlight)", "",
     outcome::highlights, ""},
    {"behavior-objHighlightAll-BE-06",
     "behavior-objHighlightAll-BE-06-target.cgm#pictseqno(1,_self).name(smallCylinders,"
     "highlight_all)",
     "", outcome::highlights, ""},
    {"behavior-objViewContext-BE-07",
     "behavior-objViewContext-BE-07-target.cgm#pictseqno(1,_self).id(smallTopCylinder,"
     "view_context)",
     "", outcome::zoomsIn, ""},
    {"behavior-picBlankC2C-BE-01", "behavior-picBlankC2C-BE-01.cgm", "thirdObject",
     outcome::opensWindow, "behavior-picBlankC2C-BE-01-target.cgm"},
    {"behavior-picBlankC2H-BE-03", "behavior-picBlankC2H-BE-03.cgm", "secondObject",
     outcome::showsLink, "behavior-picBlankC2H-BE-03-target.html"},
    {"behavior-picReplaceC2C-BE-02", "behavior-picReplaceC2C-BE-02.cgm", "firstObject",
     outcome::replacesIt, "behavior-picReplaceC2C-BE-02-target.cgm"},
    {"behavior-picTargetC2H-BE-04", "behavior-picTargetC2H-BE-04.cgm", "firstObject",
     outcome::showsLink, "behavior-picTargetC2H-BE-04-target.html"},
    {"fragment-fiveForms-BE-03", "fragment-fiveForms-BE-03-target2.cgm#Picture_1.rightCylinder", "",
     outcome::zoomsIn, ""},
    {"fragment-idC2H-BE-01", "fragment-idC2H-BE-01.cgm", "myObjId", outcome::showsLink,
     "fragment-idC2H-BE-01-target.html#linkRulesTable"},
    {"interact-pick-BE-01", "interact-pick-BE-01.cgm", "rightCylinder", outcome::showsLink,
     "interact-pick-BE-01-target.html"},
    {"interact-pickRegion-BE-02", "interact-pickRegion-BE-02.cgm", "rightRegion",
     outcome::showsLink, "interact-pickRegion-BE-02-target.html"},
    {"interact-screenTip-BE-03", "interact-screenTip-BE-03.cgm", "bigLeftCylinder",
     outcome::showsTip, "Large left-side cylinder"},
    {"linking-anyURI-BE-07", "linking-anyURI-BE-07.cgm", "secondObject", outcome::followsInFile,
     "thirdObject"},
    {"linking-basicC2C-BE-03", "linking-basicC2C-BE-03.cgm", "myObjId", outcome::opensWindow,
     "linking-basicC2C-BE-03-target.cgm"},
    {"linking-basicC2H-BE-02", "linking-basicC2H-BE-02.cgm", "myObjId", outcome::showsLink,
     "linking-basicC2H-BE-02-target.html"},
    {"linking-basicC2P-BE-04", "linking-basicC2P-BE-04.cgm", "myObjId", outcome::showsLink,
     "linking-basicC2P-BE-04-target.png"},
    {"linking-basicH2C-BE-01", "linking-basicH2C-BE-01-target.cgm", "", outcome::opensWhole, ""},
    {"linking-multiLink-BE-08", "linking-multiLink-BE-08.cgm", "myObjId", outcome::offersChoice,
     "linking-multiLink-BE-08-target.html"},
    {"linking-selectId-BE-05", "linking-selectId-BE-05-target.cgm#myObject", "", outcome::zoomsIn,
     ""},
    {"linking-selectName-BE-06", "linking-selectName-BE-06-target.cgm#name(myObject)", "",
     outcome::zoomsIn, ""},
    {"otherAPS-para-BE-01", "otherAPS-para-BE-01.cgm", "secondParaObject", outcome::opensWindow,
     "otherAps-para-BE-01-target.cgm"},
    {"otherAPS-para-BE-02", "otherAPS-para-BE-02.cgm", "firstObject", outcome::opensWindow,
     "otherAPS-para-BE-02-target.cgm"},
};

bool lit(const session& app, HWND document) {
    int width = 0, height = 0;
    const std::vector<unsigned> image = app.pixels(document, &width, &height);
    return std::count(image.begin(), image.end(), 0xFF0000u) > 20;
}

// The suite's files, each test's own beside the others it links to.
bool copySuite(const std::string& work) {
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((std::string(PCTAVIN_E2E_DYNAMIC) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool copied = true;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = found.cFileName;
        const std::string suffix = lower(name.substr(name.size() > 4 ? name.size() - 4 : 0));
        if (suffix == ".cgm")
            copied =
                copyFile(std::string(PCTAVIN_E2E_DYNAMIC) + "\\" + name, work + name) && copied;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copied;
}

// The start file opened and fitted to a window of the reference images'
// shape: through the open dialog, or at once when it carries a fragment.
HWND openStart(session& app, const std::string& work, const dynamicCase& test) {
    const std::string start = test.start;
    // fitted from the start, so that a fragment's zoom is made on the fit
    HKEY key = nullptr;
    const DWORD fit = 1;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\pcTavin", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(key, "FitToWindow", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&fit),
                       sizeof fit) != ERROR_SUCCESS)
        return nullptr;
    RegCloseKey(key);
    HWND document = nullptr;
    if (start.find('#') == std::string::npos) {
        document = openFromCommandLine(app, work, work + start);
    } else {
        if (!app.start(work, "\"" + work + start + "\"")) return nullptr;
        document = app.waitForDocument("pcTavin - ");
    }
    if (!document) return nullptr;
    MoveWindow(document, 0, 0, 500, 500, TRUE);
    Sleep(600);
    return document;
}

// The mouse over an object: Find Object zooms to it, and the middle of the
// window is on it.
bool pointAtObject(session& app, HWND document, const std::string& object, POINT& at) {
    app.command(findObjectCommand);
    HWND dialog = app.waitForDialogWith(objectText);
    if (!dialog) return false;
    typeInto(dialog, objectText, object);
    press(dialog, IDOK);
    if (!app.waitGone(dialog)) return false;
    Sleep(600);
    RECT client = {};
    GetClientRect(document, &client);
    at = {client.right / 2, client.bottom / 2};
    app.hover(document, at);
    return true;
}

// The menu a click with a choice opens (class #32768) and its entries.
HWND openMenu(DWORD process) {
    struct search {
        DWORD process;
        HWND found;
    } s{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process && IsWindowVisible(window) && className(window) == "#32768") {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// A case by its test's name in the runner's messages.
void PrintTo(const dynamicCase& test, std::ostream* out) { *out << test.name; }

class WebcgmDynamic : public testing::TestWithParam<dynamicCase> {};

std::string caseName(const testing::TestParamInfo<dynamicCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

} // namespace

TEST_P(WebcgmDynamic, TheOperatorScriptInTheViewer) {
    const dynamicCase& test = GetParam();
    if (GetFileAttributesA(PCTAVIN_E2E_DYNAMIC) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no WebCGM dynamic tests at " << PCTAVIN_E2E_DYNAMIC;
    freshSettings forgotten;
    session app;
    const std::string work = workFolder("Dynamic-" + std::string(test.name));
    ASSERT_TRUE(copySuite(work));
    HWND document = openStart(app, work, test);
    ASSERT_TRUE(document) << test.start;
    std::string notes;
    bool passed = true;
    auto check = [&](bool ok, const std::string& what) {
        notes += (notes.empty() ? "" : "; ") + what + (ok ? "" : ": NOT SO");
        passed = passed && ok;
        EXPECT_TRUE(ok) << what;
    };

    POINT at = {};
    if (*test.object) {
        ASSERT_TRUE(pointAtObject(app, document, test.object, at)) << test.object;
        if (test.expected != outcome::showsTip)
            check(waitFor([&] { return app.cursorIsHand() == 1; }, 5000),
                  std::string("the hand over ") + test.object);
    }
    HWND shown = document;
    const std::string target = test.target;
    switch (test.expected) {
    case outcome::opensWindow:
    case outcome::replacesIt: {
        const size_t before = app.documents().size();
        app.click(document, at);
        const size_t after = test.expected == outcome::opensWindow ? before + 1 : before;
        HWND opened = nullptr;
        waitFor([&] {
            opened = app.activeDocument();
            return opened && opened != document && app.documents().size() == after;
        });
        const bool inWindow =
            opened && opened != document && captionIs(opened, "pcTavin - " + work + target);
        check(inWindow,
              (test.expected == outcome::opensWindow ? "opened " : "replaced by ") + target);
        if (test.expected == outcome::replacesIt)
            check(waitFor([&] { return !IsWindow(document); }), "the start window closed");
        if (opened) {
            // settled first: the link's view is shown after the first paint
            shown = opened;
            waitFor([&] { return !GetUpdateRect(opened, nullptr, FALSE); });
            Sleep(1000);
            MoveWindow(opened, 0, 0, 500, 500, TRUE);
        }
        break;
    }
    case outcome::showsLink:
    case outcome::offersChoice: {
        app.click(document, at);
        if (test.expected == outcome::offersChoice) {
            HWND menu = nullptr;
            check(waitFor([&] { return (menu = openMenu(app.processId())) != nullptr; }, 5000),
                  "a menu of the links");
            const std::vector<std::string> entries =
                menu ? app.popupMenuEntries(menu) : std::vector<std::string>();
            std::string listed;
            for (const std::string& entry : entries)
                listed += (listed.empty() ? "\"" : ", \"") + entry + "\"";
            check(entries.size() == 2, "a choice of " + listed);
            screenshot(app, app.frame(), "dynamic-choice-" + std::string(test.name), true);
            // the last entry: End goes to it, Enter takes it
            if (menu) {
                PostMessageA(menu, WM_KEYDOWN, VK_END, 0);
                PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
            }
        }
        HWND box = app.waitForMessageBox("Link");
        check(box && staticTexts(box).find(target) != std::string::npos,
              "shown, not followed: " + target);
        if (box) {
            screenshot(app, box, "dynamic-link-" + std::string(test.name), true);
            press(box, IDOK);
            app.waitGone(box);
        }
        check(app.documents().size() == 1, "the picture stays");
        break;
    }
    case outcome::showsTip: {
        const bool tip = waitFor([&] { return app.shownTip() == target; }, 5000);
        check(tip, "the screen tip \"" + app.shownTip() + "\"");
        break;
    }
    case outcome::highlights:
        check(waitFor([&] { return lit(app, document); }, 5000), "the object outlined");
        check(!zoomedIn(app, document), "the whole picture");
        break;
    case outcome::opensWhole:
        check(!zoomedIn(app, document), "the whole picture");
        break;
    case outcome::zoomsIn:
        check(waitFor([&] { return zoomedIn(app, document); }), "zoomed to the object");
        check(waitFor([&] { return lit(app, document); }, 5000), "the object outlined");
        break;
    case outcome::followsInFile: {
        int width = 0, height = 0;
        const std::vector<unsigned> before = app.pixels(document, &width, &height);
        app.click(document, at);
        check(waitFor([&] {
                  return differingShare(before, app.pixels(document, &width, &height)) > 0.05 &&
                         lit(app, document) && zoomedIn(app, document);
              }),
              "zoomed to " + target + ", outlined");
        break;
    }
    }

    // the picture the test ends on, for the scores, once it is painted
    waitFor([&] { return !GetUpdateRect(shown, nullptr, FALSE); });
    Sleep(1500);
    const std::string picture = work + "shown.bmp";
    EXPECT_TRUE(app.capture(shown, picture));
    // a picture shown whole is like the test's reference; a zoomed one is
    // zoomed as the viewer chooses, and a link only shown ends on the
    // start picture, not on the document the reference shows
    const bool whole = test.expected == outcome::opensWindow ||
                       test.expected == outcome::replacesIt ||
                       test.expected == outcome::highlights || test.expected == outcome::opensWhole;
    std::ofstream row(work + "result.txt");
    row << test.name << "\n"
        << (passed ? "passed" : "not passed") << "\n"
        << notes << "\n"
        << (whole ? "scored" : "shown") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Suite, WebcgmDynamic, testing::ValuesIn(cases), caseName);
