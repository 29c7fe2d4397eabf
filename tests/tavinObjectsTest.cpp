// tavin and a file's WebCGM objects: the layers render lists, the layers
// and objects it is told to hide, show or zoom to, the SVG that keeps the
// objects as groups (read with an XML parser), PDF links, and the
// fragments of WebCGM addresses.

#include "cgm/webcgmFragment.h"
#include "render/svgGroups.h"
#include "shellRun.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string apsString(const std::string& inType, const std::string& inValue) {
    return "APSAttr \"" + inType + "\" \"14 1 '" + inValue + "'\";\n";
}

// Two layers; in the first an object with a name, a link to another CGM
// file, a screentip and a view context (three times as high as wide), one
// turned off that holds one turning itself on, and one turned off; a line
// in each.
const std::string objectsFile =
    "BegMF \"objects\"; MFVersion 4; BegPic \"p\"; VDCExt 0 0 40000 20000; BegPicBody;\n"
    "BegAPS \"L1\" \"layer\" STLIST;\n" +
    apsString("layername", "Roads") +
    "BegAPSBody;\n"
    "BegAPS \"o1\" \"grobject\" STLIST;\n" +
    apsString("name", "Engine") +
    "APSAttr \"linkuri\" \"14 3 'other.CGM#id(x)' 'Other' '_replace'\";\n" +
    apsString("screentip", "Tip & <more>") +
    "APSAttr \"viewcontext\" \"16 4 1000 1000 2000 4000\";\n"
    "BegAPSBody; Line 1000 1000 2000 2000; EndAPS;\n"
    "BegAPS \"o2\" \"grobject\" STLIST;\n" +
    apsString("visibility", "off") +
    "BegAPSBody; Line 3000 3000 4000 4000;\n"
    "BegAPS \"o3\" \"grobject\" STLIST;\n" +
    apsString("visibility", "on") +
    "BegAPSBody; Line 5000 5000 6000 6000; EndAPS;\n"
    "EndAPS;\n"
    "BegAPS \"o4\" \"grobject\" STLIST;\n" +
    apsString("visibility", "off") +
    "BegAPSBody; Line 7000 7000 8000 8000; EndAPS;\n"
    "EndAPS;\n"
    "BegAPS \"L2\" \"layer\" STLIST;\n" +
    apsString("layername", "Rivers") +
    "BegAPSBody; Line 20000 10000 30000 15000; EndAPS;\n"
    "EndPic; EndMF;\n";

std::string folder() {
    static const std::string dir = [] {
        std::string d = ::testing::TempDir() + "tavinObjects" + std::to_string(getpid()) + "/";
        EXPECT_EQ(runShell("mkdir -p " + shellWord(d)).status, 0);
        return d;
    }();
    return dir;
}

std::string objectsPath() {
    std::string path = folder() + "objects.cgm";
    std::ofstream(path, std::ios::binary) << objectsFile;
    return path;
}

shellRun tavin(const std::string& inArguments) {
    return runShell(shellWord(PCTAVIN_TAVIN) + " " + inArguments + " 2>&1");
}

std::string fileText(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct commandCase {
    std::string arguments; // FILE stands for the fixture's path (a word of no quotes)
    int status;
    std::string out;
};

std::string withFile(std::string inArguments, const std::string& inPath) {
    for (std::size_t at; (at = inArguments.find("FILE")) != std::string::npos;)
        inArguments.replace(at, 4, inPath);
    return inArguments;
}

TEST(tavinObjects, layersAreListedHiddenAndShownAndObjectsZoomedTo) {
    const std::string file = objectsPath();
    const std::string out = folder() + "out.png";
    const std::string wrote = "picture 1: \"p\" -> " + out;
    const std::string whole = wrote + " (1000 x 500)\n";
    const std::vector<commandCase> cases = {
        {"render --layers FILE", 0,
         "picture 1: layer \"Roads\" (L1) visible\npicture 1: layer \"Rivers\" (L2) visible\n"},
        {"render --layers --hide-layer Rivers --hide-layer Roads FILE", 0,
         "picture 1: layer \"Roads\" (L1) hidden\npicture 1: layer \"Rivers\" (L2) hidden\n"},
        {"render FILE --layers --show-layer Rivers --hide-layer Roads", 0,
         "picture 1: layer \"Roads\" (L1) hidden\npicture 1: layer \"Rivers\" (L2) visible\n"},
        {"render --layers --hide-layer Roads --show-layer Roads FILE", 2,
         "tavin render: layer 'Roads' is both hidden and shown\n"},
        {"render --layers --show-layer '' FILE", 2,
         "tavin render: --show-layer needs a layer name\n"},
        // the view context, three times as high as wide
        {"render --object o1 FILE -o " + out, 0,
         wrote + " (1000 x 3000)\nrendered: 1, reports: 0\n"},
        // the box of what o4 draws, square, though o4 is hidden
        {"render --object o4 FILE -o " + out, 0,
         wrote + " (1000 x 1000)\nrendered: 1, reports: 0\n"},
        {"render 'FILE#id(o1)' -o " + out, 0, wrote + " (1000 x 3000)\nrendered: 1, reports: 0\n"},
        {"render 'FILE#name(Engine, view_context)' -o " + out, 0,
         wrote + " (1000 x 3000)\nrendered: 1, reports: 0\n"},
        {"render 'FILE#id(nosuch)' -o " + out, 0,
         "report: warning: no such object in the picture; the whole picture is drawn "
         "(nosuch)\n" +
             whole + "rendered: 1, reports: 1\n"},
        {"render 'FILE#pictseqno(1).id(o1)' -o " + out, 0,
         wrote + " (1000 x 3000)\nrendered: 1, reports: 0\n"},
        {"render 'FILE#pictid(p)' -o " + out, 0, whole + "rendered: 1, reports: 0\n"},
        {"render 'FILE#pictid(q).id(o1)' -o " + out, 0,
         "report: warning: no such picture in the file; the pictures chosen are drawn "
         "(pictid(q).id(o1))\n" +
             wrote + " (1000 x 3000)\nrendered: 1, reports: 1\n"},
        {"render FILE#junk -o " + out, 0,
         "report: warning: fragment not read; the whole picture is drawn (junk: not id(...) "
         "or name(...): junk)\n" +
             whole + "rendered: 1, reports: 1\n"},
        {"render --object o1 'FILE#id(o1)' -o " + out, 2,
         "tavin render: --object and a FILE#fragment say the same; give one\n"},
    };
    for (const commandCase& c : cases) {
        const shellRun r = tavin(withFile(c.arguments, file));
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.arguments;
    }
}

// One SVG read with libxml2, queried by XPath in the SVG namespace.
class svgDocument {
  public:
    explicit svgDocument(const std::string& inText)
        : doc(xmlReadMemory(inText.data(), static_cast<int>(inText.size()), "tavin.svg", nullptr,
                            XML_PARSE_NONET)),
          context(doc ? xmlXPathNewContext(doc) : nullptr) {
        if (context)
            xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar*>("s"),
                               reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/svg"));
    }
    ~svgDocument() {
        if (context) xmlXPathFreeContext(context);
        if (doc) xmlFreeDoc(doc);
    }
    svgDocument(const svgDocument&) = delete;
    svgDocument& operator=(const svgDocument&) = delete;
    bool read() const { return context != nullptr; }

    // The string value of an XPath expression.
    std::string text(const std::string& inPath) const {
        const std::string path = "string(" + inPath + ")";
        xmlXPathObjectPtr result =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context);
        std::string value;
        if (result && result->stringval) value = reinterpret_cast<const char*>(result->stringval);
        xmlXPathFreeObject(result);
        return value;
    }
    double number(const std::string& inPath) const {
        const std::string path = "count(" + inPath + ")";
        xmlXPathObjectPtr result =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context);
        const double value = result ? result->floatval : -1;
        xmlXPathFreeObject(result);
        return value;
    }

  private:
    xmlDocPtr doc;
    xmlXPathContextPtr context;
};

TEST(tavinObjects, svgKeepsLayersObjectsLinksAndHiddenObjects) {
    const std::string file = objectsPath();
    const std::string out = folder() + "objects.svg";
    const shellRun r =
        tavin("render --hide-layer Rivers " + shellWord(file) + " -o " + shellWord(out));
    ASSERT_EQ(r.status, 0) << r.out;
    const svgDocument svg(fileText(out));
    ASSERT_TRUE(svg.read());
    // the layers are groups at the top of the drawing, with their names
    EXPECT_EQ(svg.text("/s:svg/s:g/s:g[@id='L1']/@data-layer"), "Roads");
    EXPECT_EQ(svg.text("/s:svg/s:g/s:g[@id='L1']/@class"), "layer");
    EXPECT_EQ(svg.text("/s:svg/s:g/s:g[@id='L2']/@data-layer"), "Rivers");
    EXPECT_EQ(svg.text("//s:g[@id='L2']/@display"), "none");
    EXPECT_EQ(svg.number("//s:g[@id='L2']/s:path"), 1);
    // the object: named, its link (to the other file's SVG) around it,
    // its screentip its title, its line in it
    EXPECT_EQ(svg.text("//s:g[@id='o1']/@data-name"), "Engine");
    EXPECT_EQ(svg.text("//s:g[@id='L1']/s:a/@href"), "other.svg#id(x)");
    EXPECT_EQ(svg.number("//s:a/s:g[@id='o1']"), 1);
    EXPECT_EQ(svg.text("//s:g[@id='o1']/*[1][self::s:title]"), "Tip & <more>");
    EXPECT_EQ(svg.number("//s:g[@id='o1']/s:path"), 1);
    // its view context on the page, for a link's fragment to zoom to: the
    // picture's width fills the page's, and the view is 1000 by 3000 of
    // its 40000
    std::istringstream page(svg.text("/s:svg/@viewBox"));
    std::istringstream view(svg.text("//s:g[@id='o1']/@data-viewcontext"));
    double left = 0, top = 0, pageWidth = 0, x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(page >> left >> top >> pageWidth);
    ASSERT_TRUE(view >> x >> y >> w >> h);
    EXPECT_NEAR(w / pageWidth, 0.025, 0.001);
    EXPECT_NEAR(h / pageWidth, 0.075, 0.001);
    EXPECT_NEAR(x / pageWidth, 0.025, 0.001);
    // the script that follows a link's fragment comes with the objects
    EXPECT_EQ(svg.number("/s:svg/s:script"), 1);
    // hidden objects stay, hidden; one holding a visible object hides so
    // that the inner one can show
    EXPECT_EQ(svg.text("//s:g[@id='o4']/@display"), "none");
    EXPECT_EQ(svg.number("//s:g[@id='o4']/s:path"), 1);
    EXPECT_EQ(svg.text("//s:g[@id='o2']/@visibility"), "hidden");
    EXPECT_EQ(svg.text("//s:g[@id='o2']/s:g[@id='o3']/@visibility"), "visible");
    EXPECT_EQ(svg.number("//s:g[@display or @visibility][not(@id)]"), 0);

    const std::string pdf = folder() + "objects.pdf";
    ASSERT_EQ(tavin("render " + shellWord(file) + " -o " + shellWord(pdf)).status, 0);
    EXPECT_NE(fileText(pdf).find("/URI (other.CGM#id(x))"), std::string::npos);
}

// The background is painted once, before every object: an object whose
// first drawing is text does not get a page-sized rectangle of its own
// (which its highlight would outline and its hiding would take away). Its
// region is an unpainted shape where a click picks it, and its two links
// are both there, for a browser to offer as a choice.
TEST(tavinObjects, theBackgroundIsNoPartOfAnObjectItsRegionPicksItAndEveryLinkIsKept) {
    const std::string file = folder() + "label.cgm";
    std::ofstream(file, std::ios::binary)
        << "BegMF 'label'; MFVersion 4; FontList 'Helvetica'; BegPic 'p'; VDCExt 0 0 100 100;\n"
           "BegPicBody; BegAPS 'label' 'grobject' STLIST;\n"
           "APSAttr 'region' '11 1 1 16 4 0 0 50 100';\n"
           "APSAttr 'linkuri' '14 3 \"b.cgm#id(x)\" \"Part B\" \"\"';\n"
           "APSAttr 'linkuri' '14 3 \"notes.html\" \"\" \"\"';\n"
           "APSAttr 'linkuri' '14 3 \"javascript:alert(1)\" \"Run\" \"\"';\n"
           "BegAPSBody; CharHeight 10;\n"
           "Text 10 50 FINAL 'Label'; EndAPS; EndPic; EndMF;\n";
    const std::string out = folder() + "label.svg";
    ASSERT_EQ(tavin("render " + shellWord(file) + " -o " + shellWord(out)).status, 0);
    const svgDocument svg(fileText(out));
    ASSERT_TRUE(svg.read());
    EXPECT_EQ(svg.number("//s:g[@id='label']/s:path[not(@class)]"), 1);
    EXPECT_EQ(svg.number("//s:g[@id='label']//s:rect"), 0);
    EXPECT_EQ(svg.number("//s:rect"), 1);
    // the left half of the page, on the page
    std::istringstream page(svg.text("/s:svg/@viewBox"));
    double left = 0, top = 0, pageWidth = 0, pageHeight = 0;
    ASSERT_TRUE(page >> left >> top >> pageWidth >> pageHeight);
    const std::string region = "//s:g[@id='label']/s:path[@class='pctavin-region']";
    EXPECT_EQ(svg.text(region + "/@pointer-events"), "fill");
    EXPECT_EQ(svg.text(region + "/@fill"), "none");
    std::istringstream d(svg.text(region + "/@d"));
    char m = 0, l = 0;
    double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    ASSERT_TRUE(d >> m >> x0 >> y0 >> l >> x1 >> y1);
    EXPECT_NEAR(x0, 0, 0.01);
    EXPECT_NEAR(x1, pageWidth / 2, 0.01);
    EXPECT_NEAR(y0, pageHeight, 0.01);
    // the first link is the object's, every one that is no script is offered
    EXPECT_EQ(svg.text("//s:a/@href"), "b.svg#id(x)");
    const std::string offered = "//s:g[@id='label']/s:desc[@class='pctavin-link']";
    EXPECT_EQ(svg.number(offered), 2);
    EXPECT_EQ(svg.text(offered + "[1]/@data-title"), "Part B");
    EXPECT_EQ(svg.text(offered + "[2]/@data-href"), "notes.html");
    EXPECT_EQ(svg.text(offered + "[2]/@data-title"), "notes.html");
}

TEST(tavinObjects, infoShowsLayersObjectsLinksAndViewContexts) {
    const std::string file = objectsPath();
    const shellRun text = tavin("info " + shellWord(file));
    ASSERT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("picture 1: \"p\"\n"
                            "  layers: \"Roads\" \"Rivers\"\n"
                            "  structure \"L1\" type \"layer\" layer \"Roads\"\n"
                            "    structure \"o1\" type \"grobject\" name \"Engine\" link "
                            "\"other.CGM#id(x)\" screentip \"Tip & <more>\" view 1000 1000 "
                            "2000 4000\n"
                            "    structure \"o2\" type \"grobject\" visibility \"off\"\n"),
              std::string::npos)
        << text.out;
    const shellRun json = tavin("info --json " + shellWord(file));
    ASSERT_EQ(json.status, 0) << json.out;
    const nlohmann::json picture = nlohmann::json::parse(json.out)["metafiles"][0]["pictures"][0];
    EXPECT_EQ(picture["layers"], (std::vector<std::string>{"Roads", "Rivers"}));
    const nlohmann::json& o1 = picture["structures"][0]["children"][0];
    EXPECT_EQ(o1["viewContext"], (std::vector<float>{1000, 1000, 2000, 4000}));
    EXPECT_EQ(o1["screentip"], "Tip & <more>");
    EXPECT_EQ(o1["links"][0], "other.CGM#id(x)");
    EXPECT_TRUE(picture["structures"][0]["viewContext"].is_null());
}

struct fragmentCase {
    std::string text;
    webcgmFragment::objectKind kind;
    std::string object, action, pictureId;
    long pictureNumber;
    bool good;
};

TEST(webcgmFragment, formsAreRead) {
    const std::vector<fragmentCase> cases = {
        {"id(engine)", webcgmFragment::byId, "engine", "", "", 0, true},
        {" name( Engine , view_context ) ", webcgmFragment::byName, "Engine", "view_context", "", 0,
         true},
        {"ID(a b)", webcgmFragment::byId, "a b", "", "", 0, true},
        {"pictid(p2).id(o)", webcgmFragment::byId, "o", "", "p2", 0, true},
        {"pictseqno(3).name(n,highlight)", webcgmFragment::byName, "n", "highlight", "", 3, true},
        {"pictid(p2)", webcgmFragment::noObject, "", "", "p2", 0, true},
        {"", webcgmFragment::noObject, "", "", "", 0, false},
        {"engine", webcgmFragment::noObject, "", "", "", 0, false},
        {"id()", webcgmFragment::noObject, "", "", "", 0, false},
        {"id(o", webcgmFragment::noObject, "", "", "", 0, false},
        {"zoom(o)", webcgmFragment::noObject, "", "", "", 0, false},
        {"pictseqno(0).id(o)", webcgmFragment::noObject, "", "", "", 0, false},
        {"pictseqno(x).id(o)", webcgmFragment::noObject, "", "", "", 0, false},
        {"page(1).id(o)", webcgmFragment::noObject, "", "", "", 0, false},
    };
    for (const fragmentCase& c : cases) {
        const webcgmFragment f = parseFragment(c.text);
        EXPECT_EQ(f.problem.empty(), c.good) << c.text << ": " << f.problem;
        if (!c.good) continue;
        EXPECT_EQ(f.kind, c.kind) << c.text;
        EXPECT_EQ(f.object, c.object) << c.text;
        EXPECT_EQ(f.action, c.action) << c.text;
        EXPECT_EQ(f.pictureId, c.pictureId) << c.text;
        EXPECT_EQ(f.pictureNumber, c.pictureNumber) << c.text;
    }
}

TEST(webcgmFragment, linksOfCgmFilesPointAtTheirSvg) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"other.cgm", "other.svg"},
        {"dir/Other.CGM#name(x)", "dir/Other.svg#name(x)"},
        {"http://a.example/p.cgm?q#id(y)", "http://a.example/p.cgm?q#id(y)"},
        {"http://a.example/", "http://a.example/"},
        {"#id(local)", "#id(local)"},
        {".cgm", ".svg"},
        {"cgm", "cgm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(svgLinkOf(c.first), c.second) << c.first;
    EXPECT_FALSE(writableLink("javascript:alert(1)"));
    EXPECT_FALSE(writableLink(" Java\tScript:alert(1)"));
    EXPECT_FALSE(writableLink("DATA:text/html,x"));
    EXPECT_TRUE(writableLink("http://a.example/javascript:"));
    EXPECT_TRUE(writableLink("other.cgm#id(x)"));
    EXPECT_EQ(xmlText("a<b>&\"c'\x01"), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(xmlText("caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(xmlText("caf\xc3\xa9"), "caf\xc3\xa9");
}

} // namespace
