// WebCGM objects while a picture is drawn: which application structures
// the device hears of, whether each is visible (its own `visibility`,
// inherited, or the caller's choice), and which primitives reach it.

#include "cgm/objectVisibility.h"
#include "metafileRoundTrip.h"
#include "render/traceDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The body is inserted as it is, so each element in it must bring its own terminating semicolon.
// The helpers below do so.
std::string metafileAround(const std::string& inBody) {
    return "BegMF \"t\"; MFVersion 4; BegPic \"p\"; BegPicBody;\n" + inBody + "EndPic; EndMF;\n";
}

// Only opens the structure. Its attributes must follow directly, then body, then the contents and
// finally end. The identifier is put between the quotes unescaped, so it must not contain a double
// quote.
std::string begin(const std::string& inId, const std::string& inType = "grobject") {
    return "BegAPS \"" + inId + "\" \"" + inType + "\" STLIST;\n";
}

// The value sits in single quotes inside a double-quoted string, and neither kind is escaped here,
// so it must contain neither.
std::string attribute(const std::string& inType, const std::string& inValue) {
    return "APSAttr \"" + inType + "\" \"14 1 '" + inValue + "'\";\n";
}

// This and end must stay above nested: objects at namespace scope in one file are initialised in
// the order they are defined, and nested is built from both.
const std::string body = "BegAPSBody;\n";
const std::string end = "EndAPS;\n";

// Both ends lie on the same point, so the number identifies the line in the trace: line(4) appears
// as "polyline 2: 4,4 4,4".
std::string line(int inAt) {
    const std::string at = std::to_string(inAt);
    return "Line " + at + " " + at + " " + at + " " + at + ";\n";
}

// A layer "Roads" holding a line, an object turned off holding a line, an
// object inheriting that and one turning itself on again; a line after all.
const std::string nested =
    begin("L1", "layer") + attribute("layername", "Roads") + body + line(1) + begin("off") +
    attribute("visibility", "OFF") + body + line(2) + begin("inherits") + body + line(3) + end +
    begin("on") + attribute("visibility", "on") + body + line(4) + end + end + end + line(5);

// The object and primitive lines of the trace of the picture.
std::string drawn(const std::string& inFile, const visibilityChoices* inChoices,
                  bool inKeepHidden) {
    roundTrip::opened file(inFile);
    // A separate text, so that a file that could not be read is not mistaken for a picture that
    // drew nothing.
    if (!file.picture) return "<not read>";
    traceDisplay trace;
    // Set before display(), which is when the device is told of objects and primitives.
    trace.keepHiddenObjects(inKeepHidden);
    file.picture->display(&trace, inChoices);
    std::string out;
    // rfind with position 0 matches only at the start of the line, so it tests for a prefix. Every
    // other trace line is dropped, which keeps the expected texts independent of the rest of the
    // device's output.
    for (const std::string& l : trace.lines())
        if (l.rfind("beginObject", 0) == 0 || l.rfind("endObject", 0) == 0 ||
            l.rfind("polyline", 0) == 0)
            out += l + "\n";
    return out;
}

struct visibilityCase {
    const char* what;
    std::string body;
    // Choices of the caller, which take precedence over what the file says. Left empty, they leave
    // the file's own attributes to decide.
    visibilityChoices choices;
    bool keepHidden;
    std::string trace;
};

const visibilityChoices none;

// The key is the value of the layername attribute, "Roads" in nested, and not the structure's
// identifier "L1". False hides the layer.
visibilityChoices hideLayer(const std::string& inName) {
    visibilityChoices c;
    c.layers[inName] = false;
    return c;
}

// Keyed by structure identifier; true shows the object and false hides it, whatever its own
// attribute says.
visibilityChoices objects(std::map<std::string, bool> inObjects) {
    visibilityChoices c;
    c.objects = std::move(inObjects);
    return c;
}

// Hidden objects are still announced with beginObject and endObject, so the device sees the whole
// nesting; only their primitives are held back, unless the device keeps hidden objects. An object
// without a setting takes the state of the one around it: "inherits" is hidden inside "off", and
// becomes visible once a choice turns "off" on.
TEST(objectVisibility, hiddenObjectsAndWhatTheyHoldAreLeftOut) {
    // The start shared by the cases in which layer L1 stays visible: the layer itself and its
    // first line.
    const std::string open = "beginObject \"L1\" visible\npolyline 2: 1,1 1,1\n";
    const std::vector<visibilityCase> cases = {
        {"the file's own visibility, inherited, and turned on inside", nested, none, false,
         open + "beginObject \"off\" hidden\nbeginObject \"inherits\" hidden\nendObject\n"
                "beginObject \"on\" visible\npolyline 2: 4,4 4,4\nendObject\nendObject\n"
                "endObject\npolyline 2: 5,5 5,5\n"},
        {"a device keeping hidden objects gets their primitives", nested, none, true,
         open + "beginObject \"off\" hidden\npolyline 2: 2,2 2,2\nbeginObject \"inherits\" "
                "hidden\npolyline 2: 3,3 3,3\nendObject\nbeginObject \"on\" visible\n"
                "polyline 2: 4,4 4,4\nendObject\nendObject\nendObject\npolyline 2: 5,5 5,5\n"},
        {"a hidden layer still shows an object turned on inside", nested, hideLayer("Roads"), false,
         "beginObject \"L1\" hidden\nbeginObject \"off\" hidden\nbeginObject \"inherits\" "
         "hidden\nendObject\nbeginObject \"on\" visible\npolyline 2: 4,4 4,4\nendObject\n"
         "endObject\nendObject\npolyline 2: 5,5 5,5\n"},
        {"a layer of another name changes nothing", nested, hideLayer("Rivers"), false,
         open + "beginObject \"off\" hidden\nbeginObject \"inherits\" hidden\nendObject\n"
                "beginObject \"on\" visible\npolyline 2: 4,4 4,4\nendObject\nendObject\n"
                "endObject\npolyline 2: 5,5 5,5\n"},
        {"an object's choice stands for its attribute", nested,
         objects({{"off", true}, {"on", false}}), false,
         open + "beginObject \"off\" visible\npolyline 2: 2,2 2,2\nbeginObject \"inherits\" "
                "visible\npolyline 2: 3,3 3,3\nendObject\nbeginObject \"on\" hidden\nendObject\n"
                "endObject\nendObject\npolyline 2: 5,5 5,5\n"},
        {"a structure left open ends with the picture",
         begin("open") + attribute("visibility", "off") + body + line(1), none, false,
         "beginObject \"open\" hidden\nendObject\n"},
        {"an end without a begin closes nothing", end + line(1), none, false,
         "polyline 2: 1,1 1,1\n"},
        {"an unknown visibility word inherits",
         begin("odd") + attribute("visibility", "maybe") + body + line(1) + end, none, false,
         "beginObject \"odd\" visible\npolyline 2: 1,1 1,1\nendObject\n"},
    };
    // The text is compared whole, so the order of begins, primitives and ends is checked along
    // with visibility.
    for (const visibilityCase& c : cases)
        EXPECT_EQ(drawn(metafileAround(c.body), &c.choices, c.keepHidden), c.trace) << c.what;
}

// Two kinds of irregular nesting must cost no primitives: structures deeper than the limit, and
// identifiers used more than once. Each is reported a single time, however often it occurs in the
// picture.
TEST(objectVisibility, repeatedIdentifiersAndDeepNestingAreReportedOnceAndDrawn) {
    std::string deep;
    // Goes ten levels past the limit without closing any, numbering the structures from d0.
    for (int k = 0; k < maxStructureDepth + 10; ++k)
        deep += begin("d" + std::to_string(k)) + body;
    // Lies in the innermost structure, beyond the depth that is followed, and must be drawn all
    // the same.
    deep += line(7);
    // One end for each begin, including the ten too deep to follow. Those ends must not close
    // structures that are being followed.
    for (int k = 0; k < maxStructureDepth + 10; ++k)
        deep += end;
    // Comes after everything is closed, to show that drawing goes on normally once the deep
    // nesting is left.
    deep += line(8);
    {
        // Has to exist before the file is read and drawn, so that it catches the reports from
        // both.
        errorCapture reports;
        const std::string trace = drawn(metafileAround(deep), &none, false);
        EXPECT_NE(trace.find("polyline 2: 7,7 7,7"), std::string::npos);
        EXPECT_NE(trace.find("polyline 2: 8,8 8,8"), std::string::npos);
        // one object a level, down to the depth followed
        EXPECT_EQ(trace.find("\"d" + std::to_string(maxStructureDepth) + "\""), std::string::npos);
        // Numbering starts at 0, so the last structure followed is one below the limit. The quotes
        // in the search text keep "d1" from matching inside "d10".
        EXPECT_NE(trace.find("\"d" + std::to_string(maxStructureDepth - 1) + "\""),
                  std::string::npos);
        // Ten structures exceed the limit, yet only one report is expected.
        EXPECT_EQ(reports.reports.size(), 1u) << reports.messages();
        // Read a second time only after the count above, so its reports cannot enter that count.
        // The result has one entry, since every structure lies within d0.
        roundTrip::opened file(metafileAround(deep));
        EXPECT_EQ(applicationStructuresOf(*file.picture).size(), 1u);
    }
    {
        errorCapture reports;
        // Three structures share the identifier "a", the last one empty. All three must appear in
        // the trace as separate objects, although the repetition is reported once and not for each
        // repeat.
        const std::string twice = begin("a") + body + line(1) + end + begin("a") + body + line(2) +
                                  end + begin("a") + body + end;
        EXPECT_EQ(drawn(metafileAround(twice), &none, false),
                  "beginObject \"a\" visible\npolyline 2: 1,1 1,1\nendObject\n"
                  "beginObject \"a\" visible\npolyline 2: 2,2 2,2\nendObject\n"
                  "beginObject \"a\" visible\nendObject\n");
        // An assertion, because the next line reads the first report. Its detail must name the
        // repeated identifier.
        ASSERT_EQ(reports.reports.size(), 1u) << reports.messages();
        EXPECT_EQ(reports.reports[0].detail, "a");
    }
}

} // namespace
