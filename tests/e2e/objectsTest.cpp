// The WebCGM objects of a picture in the viewer: the Layers dialog turns
// layers on and off, the pointer is the hand over an object with a link,
// a click follows the link (into the file, to another CGM file, or only
// shows it), and Find Object goes to an object by its name.
#include "stories.h"

#include <algorithm>

using namespace e2e;

namespace {

const int layersCommand = 180;
const int findObjectCommand = 181;
const int objectText = 183;
const int firstLayer = 1000;

// The fixture's colours as the window shows them.
const unsigned red = 0xDC0000;        // the house, linked to the pump of picture 2
const unsigned blue = 0x0000FF;       // the layer "Roads"
const unsigned green = 0x00A000;      // the shop, linked to a web page
const unsigned yellow = 0xFFC800;     // linked to the other file's Part12
const unsigned grey = 0x808080;       // the layer "Notes", off in the file
const unsigned magenta = 0xC800C8;    // the pump
const unsigned partColour = 0x00A0A0; // Part12 in the other file
const unsigned sky = 0x0080FF;        // linked to an object the other file lacks

struct view {
    std::vector<unsigned> image;
    int width = 0;
    int height = 0;
    int count(unsigned colour) const {
        return static_cast<int>(std::count(image.begin(), image.end(), colour));
    }
    double share(unsigned colour) const {
        return image.empty() ? 0.0 : static_cast<double>(count(colour)) / image.size();
    }
    // the box of the pixels of a colour: left, top, right, bottom
    RECT box(unsigned colour) const {
        RECT r = {width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (image[static_cast<size_t>(y) * width + x] == colour) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }
    POINT centre(unsigned colour) const {
        const RECT r = box(colour);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

view shown(const session& app, HWND document) {
    Sleep(400);
    view now;
    now.image = app.pixels(document, &now.width, &now.height);
    return now;
}

// The fixture and the file it links to in a folder of the story's own,
// opened fitted to a window of a known size.
HWND openObjects(session& app, const std::string& story, std::string* folder = nullptr) {
    const std::string work = workFolder(story);
    if (folder) *folder = work;
    if (!copyFile(fixture("layersAndLinks.cgc"), work + "layersAndLinks.cgc") ||
        !copyFile(fixture("linkedPart.cgc"), work + "linkedPart.cgc"))
        return nullptr;
    HWND document = openFromCommandLine(app, work, work + "layersAndLinks.cgc");
    if (!document) return nullptr;
    app.command(fitCommand);
    if (!waitFor([&] { return checked(app.menuState(fitCommand)); })) return nullptr;
    MoveWindow(document, 0, 0, 500, 400, TRUE);
    if (!waitFor([&] { return shown(app, document).count(red) > 0; })) return nullptr;
    return document;
}

// The caption names the page once it changes; the first shows the
// program's name until then.
bool onPage(HWND document, int page) {
    const std::string start = "page " + std::to_string(page) + " ";
    return waitFor(
        [&] {
            const std::string caption = lower(windowText(document));
            return caption.rfind(start, 0) == 0 ||
                   (page == 1 && caption.rfind("pctavin - ", 0) == 0);
        },
        5000);
}

int checkState(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

} // namespace

TEST(Objects, TheLayersDialogShowsAndHidesLayers) {
    freshSettings forgotten;
    session app;
    HWND document = openObjects(app, "ObjectsLayers");
    ASSERT_TRUE(document);
    EXPECT_TRUE(enabled(app.popupStates('V', {layersCommand})[0]));
    const view before = shown(app, document);
    EXPECT_GT(before.count(blue), 0);
    EXPECT_EQ(before.count(grey), 0);

    // Each layer with its check box, as the file has them; Roads hidden and
    // Notes shown draw the picture so.
    app.command(layersCommand);
    HWND dialog = app.waitForDialogWith(firstLayer);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, firstLayer), "Roads");
    EXPECT_EQ(controlText(dialog, firstLayer + 1), "Buildings");
    EXPECT_EQ(controlText(dialog, firstLayer + 2), "Notes");
    EXPECT_EQ(checkState(dialog, firstLayer), BST_CHECKED);
    EXPECT_EQ(checkState(dialog, firstLayer + 1), BST_CHECKED);
    EXPECT_EQ(checkState(dialog, firstLayer + 2), BST_UNCHECKED);
    screenshot(app, dialog, "objects-layers", true);
    PostMessageA(GetDlgItem(dialog, firstLayer), BM_CLICK, 0, 0);
    PostMessageA(GetDlgItem(dialog, firstLayer + 2), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitFor([&] { return checkState(dialog, firstLayer + 2) == BST_CHECKED; }));
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_TRUE(waitFor([&] {
        const view now = shown(app, document);
        return now.count(blue) == 0 && now.count(grey) > 0;
    }));
    EXPECT_GT(differingShare(before.image, shown(app, document).image), 0.01);

    // Cancel puts back what the dialog changed.
    app.command(layersCommand);
    dialog = app.waitForDialogWith(firstLayer);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(checkState(dialog, firstLayer), BST_UNCHECKED);
    PostMessageA(GetDlgItem(dialog, firstLayer + 1), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitFor([&] { return shown(app, document).count(red) == 0; }));
    press(dialog, IDCANCEL);
    ASSERT_TRUE(app.waitGone(dialog));
    EXPECT_TRUE(waitFor([&] { return shown(app, document).count(red) > 0; }));

    // A picture without layers has the command greyed.
    app.command(nextPageCommand);
    ASSERT_TRUE(onPage(document, 2));
    Sleep(300);
    EXPECT_TRUE(grayed(app.popupStates('V', {layersCommand})[0]));
}

TEST(Objects, TheHandOverALinkAndAClickThatPagesToItsObject) {
    freshSettings forgotten;
    session app;
    HWND document = openObjects(app, "ObjectsHotSpot");
    ASSERT_TRUE(document);
    const view picture = shown(app, document);
    screenshot(app, document, "objects-picture");
    const POINT house = picture.centre(red);
    // white between the house and the road above it
    const POINT blank = {house.x, (picture.box(red).top + picture.box(blue).bottom) / 2};
    ASSERT_EQ(picture.image[static_cast<size_t>(blank.y) * picture.width + blank.x], 0xFFFFFFu);

    // over the house: the hand, and the house's screen tip beside it
    app.hover(document, house);
    EXPECT_TRUE(waitFor([&] { return app.cursorIsHand() == 1; }, 5000));
    EXPECT_TRUE(waitFor([&] { return app.shownTip() == "The house, linked to the pump"; }, 5000))
        << app.shownTip();
    screenshot(app, app.frame(), "objects-hot-spot", true);
    app.hover(document, blank);
    EXPECT_TRUE(waitFor([&] { return app.cursorIsHand() == 0; }, 5000));
    EXPECT_TRUE(waitFor([&] { return app.shownTip().empty(); }, 5000)) << app.shownTip();
    // no link there: a click changes nothing
    app.click(document, blank);
    Sleep(300);
    EXPECT_TRUE(onPage(document, 1));

    app.click(document, house);
    ASSERT_TRUE(onPage(document, 2));
    EXPECT_TRUE(waitFor([&] { return zoomedIn(app, document); }));
    // the pump fills the middle of the window
    EXPECT_TRUE(waitFor([&] { return shown(app, document).share(magenta) > 0.3; }))
        << shown(app, document).share(magenta);
    const view zoomed = shown(app, document);
    const POINT middle = zoomed.centre(magenta);
    EXPECT_NEAR(middle.x, zoomed.width / 2, zoomed.width / 8);
    EXPECT_NEAR(middle.y, zoomed.height / 2, zoomed.height / 8);
    screenshot(app, document, "objects-followed-in-file");
    // the View menu's zoom goes on from there
    const session::scrollBar bar = app.scrollState(document, SB_HORZ);
    app.command(zoomOutCommand);
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_HORZ).maximum < bar.maximum; }));
}

TEST(Objects, ALinkToAnotherCgmFileOpensItZoomedAndAMissingFileOrObjectSaysSo) {
    freshSettings forgotten;
    session app;
    std::string work;
    HWND document = openObjects(app, "ObjectsOtherFile", &work);
    ASSERT_TRUE(document);
    const view picture = shown(app, document);
    const POINT toFile = picture.centre(yellow);
    // the broken link's object is left of it, below the house
    const POINT broken = {picture.centre(red).x, toFile.y};

    app.click(document, broken);
    HWND box = app.waitForMessageBox("Link");
    ASSERT_TRUE(box);
    EXPECT_NE(lower(staticTexts(box)).find("missing.cgc"), std::string::npos) << staticTexts(box);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    EXPECT_EQ(app.documents().size(), 1u);

    // a file that is there without the object: said, and its window goes
    app.click(document, picture.centre(sky));
    box = app.waitForMessageBox("Link");
    ASSERT_TRUE(box);
    EXPECT_NE(staticTexts(box).find("nothing"), std::string::npos) << staticTexts(box);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    EXPECT_TRUE(waitFor([&] { return app.documents().size() == 1; }));
    EXPECT_TRUE(onPage(document, 1));

    app.click(document, toFile);
    ASSERT_TRUE(waitFor([&] { return app.documents().size() == 2; }));
    HWND other = app.activeDocument();
    ASSERT_NE(other, document);
    EXPECT_TRUE(captionIs(other, "pcTavin - " + work + "linkedPart.cgc"));
    EXPECT_TRUE(waitFor([&] { return zoomedIn(app, other); }));
    EXPECT_TRUE(waitFor([&] { return shown(app, other).share(partColour) > 0.2; }))
        << shown(app, other).share(partColour);
    screenshot(app, other, "objects-followed-link");
    // the window it came from is as it was; the file followed to heads the
    // recent list, the one it came from next
    EXPECT_TRUE(onPage(document, 1));
    EXPECT_EQ(lower(recentSetting("File1")), lower(work + "linkedPart.cgc"));
    EXPECT_EQ(lower(recentSetting("File2")), lower(work + "layersAndLinks.cgc"));
}

TEST(Objects, AWebLinkIsOnlyShown) {
    freshSettings forgotten;
    session app;
    HWND document = openObjects(app, "ObjectsWebLink");
    ASSERT_TRUE(document);
    app.click(document, shown(app, document).centre(green));
    HWND box = app.waitForMessageBox("Link");
    ASSERT_TRUE(box);
    EXPECT_NE(staticTexts(box).find("http://example.com/manual?part=7"), std::string::npos)
        << staticTexts(box);
    screenshot(app, box, "objects-web-link", true);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    EXPECT_EQ(app.documents().size(), 1u);
    EXPECT_TRUE(onPage(document, 1));
    EXPECT_FALSE(zoomedIn(app, document));
}

TEST(Objects, FindObjectGoesToAnObjectByItsNameOrSaysItIsNotThere) {
    freshSettings forgotten;
    session app;
    HWND document = openObjects(app, "ObjectsFind");
    ASSERT_TRUE(document);
    app.command(findObjectCommand);
    HWND dialog = app.waitForDialogWith(objectText);
    ASSERT_TRUE(dialog);
    typeInto(dialog, objectText, "Pump");
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));
    ASSERT_TRUE(onPage(document, 2));
    EXPECT_TRUE(waitFor([&] { return shown(app, document).share(magenta) > 0.3; }));

    app.command(findObjectCommand);
    dialog = app.waitForDialogWith(objectText);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(controlText(dialog, objectText), "Pump");
    typeInto(dialog, objectText, "nowhere");
    press(dialog, IDOK);
    // the answer has the dialog's caption: the dialog goes first
    ASSERT_TRUE(app.waitGone(dialog));
    HWND box = app.waitForMessageBox("Find Object");
    ASSERT_TRUE(box);
    EXPECT_NE(staticTexts(box).find("Object not found: nowhere"), std::string::npos);
    press(box, IDOK);
    ASSERT_TRUE(app.waitGone(box));
    EXPECT_TRUE(onPage(document, 2));
}
