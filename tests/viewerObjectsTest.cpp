// What the viewer does with a picture's WebCGM objects without a window:
// where a link leads, which hot spot lies under a pixel of the drawing at
// a size (regions, boxes, nesting, hidden objects), the part of the
// drawing an object takes, and the zoom step and scroll that show it.

#include "app/viewGeometry.h"
#include "cgm/pictureObjects.h"
#include "cgm/webcgmLink.h"
#include "display/objectPlaces.h"
#include "metafileRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(viewerObjects, linksLeadIntoTheFileToAnotherCgmFileOrElsewhere) {
    struct row {
        const char* uri;
        linkTarget::kindOf kind;
        const char* file;
        const char* fragment;
    };
    const row rows[] = {
        {"#id(engine)", linkTarget::sameFile, "", "id(engine)"},
        {"#pictid(p2).name(Pump)", linkTarget::sameFile, "", "pictid(p2).name(Pump)"},
        {"pictid(p2)", linkTarget::sameFile, "", "pictid(p2)"},
        {"PictSeqNo(3).id(x)", linkTarget::sameFile, "", "PictSeqNo(3).id(x)"},
        {"  #  ", linkTarget::sameFile, "", ""},
        {"other.cgm#name(part12)", linkTarget::otherCgm, "other.cgm", "name(part12)"},
        {"sub/Other.CGM", linkTarget::otherCgm, "sub/Other.CGM", ""},
        {"part.cgc#id(p)", linkTarget::otherCgm, "part.cgc", "id(p)"},
        {"..\\up.cgm#id(a)", linkTarget::otherCgm, "..\\up.cgm", "id(a)"},
        {"my%20file.cgm#id(a%20b)", linkTarget::otherCgm, "my file.cgm", "id(a%20b)"},
        {"http://example.com/a.cgm#id(x)", linkTarget::elsewhere, "", ""},
        {"mailto:someone@example.com", linkTarget::elsewhere, "", ""},
        {"file:other.cgm", linkTarget::elsewhere, "", ""},
        {"javascript:alert(1)", linkTarget::elsewhere, "", ""},
        {"C:\\pictures\\a.cgm", linkTarget::elsewhere, "", ""},
        {"/pictures/a.cgm", linkTarget::elsewhere, "", ""},
        {"\\\\server\\share\\a.cgm", linkTarget::elsewhere, "", ""},
        {"manual.pdf#page=3", linkTarget::elsewhere, "", ""},
        {"readme.cgm.txt", linkTarget::elsewhere, "", ""},
        {".cgm", linkTarget::elsewhere, "", ""},
        {"", linkTarget::elsewhere, "", ""},
    };
    for (const row& r : rows) {
        const linkTarget target = classifyLink(r.uri);
        EXPECT_EQ(target.kind, r.kind) << r.uri;
        EXPECT_EQ(target.file, r.file) << r.uri;
        EXPECT_EQ(target.fragment, r.fragment) << r.uri;
    }
    // the older forms of a fragment, and the current ones left alone
    const std::pair<const char*, const char*> fragments[] = {
        {"thirdObject", "id(thirdObject)"},
        {" secondObject ", "id(secondObject)"},
        {"Picture_1.rightCylinder", "pictid(Picture_1).id(rightCylinder)"},
        {"odd.", "id(odd.)"},
        {"pictseqno(1,_blank)", "pictseqno(1)"},
        {"pictid(p2, _replace).id(x)", "pictid(p2).id(x)"},
        {"pictseqno(2).name(n,zoom)", "pictseqno(2).name(n,zoom)"},
        {"id(secondParaObject,view_context)", "id(secondParaObject,view_context)"},
        {"", ""},
        {"odd)", "odd)"},
    };
    for (const auto& f : fragments)
        EXPECT_EQ(currentFragment(f.first), f.second) << f.first;
}

TEST(viewerObjects, aLinksBehavioursSayHowItsTargetIsShown) {
    struct row {
        const char* fragment;
        const char* linkBehaviour;
        bool zoom, viewContext, highlight, everyNamed, keep, replaces;
    };
    const row rows[] = {
        // the default: to the view context, lit; a new window
        {"id(x)", "", true, true, true, false, false, false},
        {"thirdObject", "", true, true, true, false, false, false},
        {"id(x,view_context)", "", true, true, true, false, false, false},
        {"id(x,zoom)", "", true, false, false, false, false, false},
        {"id(x,highlight)", "", false, false, true, false, false, false},
        {"name(n, Highlight_All)", "", false, false, true, true, false, false},
        {"id(x,full+newHighlight)", "", false, false, true, false, false, false},
        {"id(x,zoom+addHighlight)", "", true, false, true, false, true, false},
        {"id(x, full + view_context)", "", false, true, true, false, false, false},
        {"id(x,nonsense)", "", false, false, false, false, false, false},
        // the picture behaviour, in the fragment or on the link
        {"pictseqno(1,_replace)", "", true, true, true, false, false, true},
        {"pictid(p2, _self).id(x)", "", true, true, true, false, false, true},
        {"pictseqno(1,_blank)", "_replace", true, true, true, false, false, false},
        {"", "_top", true, true, true, false, false, true},
        {"id(x)", " _PARENT ", true, true, true, false, false, true},
        {"id(x)", "referenceFrame", true, true, true, false, false, false},
        {"odd)", "", true, true, true, false, false, false},
    };
    for (const row& r : rows) {
        const linkBehaviour b = behaviourOf(r.fragment, r.linkBehaviour);
        const std::string where = std::string(r.fragment) + " / " + r.linkBehaviour;
        EXPECT_EQ(b.zoom, r.zoom) << where;
        EXPECT_EQ(b.viewContext, r.viewContext) << where;
        EXPECT_EQ(b.highlight, r.highlight) << where;
        EXPECT_EQ(b.everyNamed, r.everyNamed) << where;
        EXPECT_EQ(b.keepHighlights, r.keep) << where;
        EXPECT_EQ(b.replacesWindow, r.replaces) << where;
    }
}

std::string text(const std::string& inType, const std::string& inValue) {
    return "APSAttr \"" + inType + "\" \"14 1 '" + inValue + "'\";\n";
}

std::string link(const std::string& inUri) {
    return "APSAttr \"linkuri\" \"14 3 '" + inUri + "' '' '_replace'\";\n";
}

std::string object(const std::string& inId, const std::string& inAttributes,
                   const std::string& inBody) {
    return "BegAPS \"" + inId + "\" \"grobject\" STLIST;\n" + inAttributes + "BegAPSBody;\n" +
           inBody + "EndAPS;\n";
}

// On a 100 x 100 picture: a linked box of lines without a region; a
// linked object picked by an ellipse region round (70, 50) though it
// draws across the whole picture; a linked one turned off; one with a
// link around one of its own (nested), the outer one with a screen tip; a
// triangle region; one with no link at all, with a screen tip.
const std::string objectsPicture =
    "BegMF \"hot spots\"; MFVersion 4; BegPic \"p\"; VDCExt 0 0 100 100; BegPicBody;\n" +
    object("box", text("name", "Box") + link("#id(round)"), "Line 10 10 30 30;\n") +
    object("round", link("other.cgm") + "APSAttr \"region\" \"11 1 2 16 6 70 50 90 50 70 60\";\n",
           "Line 0 0 100 100;\n") +
    object("off", text("visibility", "off") + link("http://x"), "Line 40 40 60 60;\n") +
    object("outer", link("#outer") + text("screentip", "Outer part"),
           "Line 5 60 45 95;\n" + object("inner", link("#inner"), "Line 20 70 30 80;\n")) +
    object("triangle", link("#t") + "APSAttr \"region\" \"11 1 3 16 6 50 0 60 0 50 10\";\n", "") +
    object("plain", text("screentip", "Plain part"), "Line 80 80 95 95;\n") + "EndPic; EndMF;\n";

TEST(viewerObjects, theHotSpotAndTheScreenTipUnderAPixelOfTheDrawing) {
    roundTrip::opened file(objectsPicture);
    ASSERT_TRUE(file.picture);
    struct row {
        const char* what;
        int width, height;
        bool showOff;
        float x, y;
        const char* spot; // "" for none
        const char* tip;  // the screen tip shown there, "" for none
    };
    // A 200 x 100 drawing maps a VDC unit to a pixel, y down from the top;
    // a 200 x 200 one, zoomed, to two.
    const row rows[] = {
        {"inside a box", 200, 100, false, 20, 80, "box", ""},
        {"on the box's edge", 200, 100, false, 30, 70, "box", ""},
        {"just outside the box", 200, 100, false, 31, 80, "", ""},
        {"the box at twice the size", 200, 200, false, 40, 160, "box", ""},
        {"the box's place at twice the size is the outer object's", 200, 200, false, 20, 80,
         "outer", "Outer part"},
        {"an ellipse region's middle", 200, 100, false, 70, 50, "round", ""},
        {"an ellipse region along its long diameter", 200, 100, false, 88, 50, "round", ""},
        {"past the ellipse across, though the object draws there", 200, 100, false, 70, 35, "", ""},
        {"a hidden object is no hot spot", 200, 100, false, 50, 50, "round", ""},
        {"an object shown by the viewer's choice is", 200, 100, true, 45, 45, "off", ""},
        // the inner object has no tip of its own: the one it is inside shows
        {"the inner of two nested objects", 200, 100, false, 25, 25, "inner", "Outer part"},
        {"the outer one around it", 200, 100, false, 10, 10, "outer", "Outer part"},
        {"inside a triangle region", 200, 100, false, 52, 97, "triangle", ""},
        {"outside its slanted side", 200, 100, false, 58, 93, "", ""},
        {"an object without a link has its tip", 200, 100, false, 90, 15, "", "Plain part"},
        {"beyond the picture", 200, 100, false, 150, 50, "", ""},
    };
    for (const row& r : rows) {
        objectPlacesDisplay places(r.width, r.height);
        visibilityChoices choices;
        choices.quiet = true;
        if (r.showOff) choices.objects["off"] = true;
        file.picture->display(&places, &choices);
        const placedObject* spot = hotSpotAt(places.objects(), r.x, r.y);
        EXPECT_EQ(spot ? spot->identifier : std::string(), r.spot) << r.what;
        const placedObject* tipped = screentipAt(places.objects(), r.x, r.y);
        EXPECT_EQ(tipped ? tipped->screentip : std::string(), r.tip) << r.what;
    }
}

TEST(viewerObjects, anObjectsPartOfTheDrawingAndTheZoomThatShowsIt) {
    roundTrip::opened file(objectsPicture);
    ASSERT_TRUE(file.picture);
    const std::vector<applicationStructureNode> tree = applicationStructuresOf(*file.picture);
    // an identifier first, then a name
    const applicationStructureNode* box = structureByIdOrName(tree, "Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->identifier, "box");
    EXPECT_EQ(structureByIdOrName(tree, "inner")->identifier, "inner");
    EXPECT_FALSE(structureByIdOrName(tree, "nothing"));
    // the box of the lines and a margin of a twentieth, at 1 pixel a unit
    const std::optional<std::array<float, 4>> window = objectWindowOf(*file.picture, *box);
    ASSERT_TRUE(window);
    objectPlacesDisplay places(200, 100);
    file.picture->display(&places);
    const std::array<float, 4> part = places.mapped(*window);
    const std::array<float, 4> expected = {9, 69, 31, 91};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(part[k], expected[k], 0.01) << k;

    // A part a tenth of the drawing each way, in a window half the
    // drawing's base: zoomed in by the steps that keep it whole.
    struct row {
        viewGeometry::extent base;
        double partWidth, partHeight;
        viewGeometry::extent window;
        int step;
    };
    const row steps[] = {
        {{1000, 800}, 0.1, 0.1, {500, 400}, 9},  // 2^(9/4) = 4.76; 4 x 1.25 would not fit
        {{1000, 800}, 1.0, 1.0, {1000, 800}, 0}, // the whole drawing: the base
        {{1000, 800}, 0.5, 0.1, {1000, 800}, 4}, // the width decides
        {{1000, 800}, 0.0001, 0.0001, {500, 400}, viewGeometry::largestStep},
        {{1000, 800}, 3.0, 3.0, {500, 400}, viewGeometry::smallestStep},
        {{8000, 8000}, 0.01, 0.01, {500, 400}, 8}, // kept within the longest side
    };
    for (const row& r : steps)
        EXPECT_EQ(viewGeometry::stepShowing(r.base, r.partWidth, r.partHeight, r.window), r.step)
            << r.partWidth << " x " << r.partHeight << " in " << r.window.width;
    struct centring {
        double centre;
        int drawing, window, range, position;
    };
    const centring positions[] = {
        {0.5, 2000, 500, 1500, 750},
        {0.1, 2000, 500, 1500, 0},
        {0.95, 2000, 500, 1500, 1500},
        {0.5, 400, 500, 0, 0},
    };
    for (const centring& c : positions)
        EXPECT_EQ(viewGeometry::centredPosition(c.centre, c.drawing, c.window, c.range), c.position)
            << c.centre;
}

} // namespace
