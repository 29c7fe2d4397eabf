// Strokes on a vector page: those that follow one another with the same pen
// become one path of the SVG, and the page keeps the picture's order.
#include "render/cairoDisplay.h"

#include "values/colour.h"
#include "values/vdcPts.h"

#include <cairo-svg.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using rgb = cairoDisplay::rgb;

cairo_status_t toText(void* inText, const unsigned char* inData, unsigned int inLength) {
    static_cast<std::string*>(inText)->append(reinterpret_cast<const char*>(inData), inLength);
    return CAIRO_STATUS_SUCCESS;
}

std::unique_ptr<vdcPts> segment(int inX0, int inY0, int inX1, int inY1) {
    return std::make_unique<vdcPts>(new int[4]{inX0, inY0, inX1, inY1}, 2u);
}

using drawingSteps = std::function<void(cairoDisplay&, colrValueExtent&)>;

// The steps drawn on a fresh device over inSurface, a 100 x 100 page with
// VDC 0..100 on it; its strokes gathered with inGather.
void drawPage(cairo_surface_t* inSurface, const drawingSteps& inDraw, bool inAntialias,
              bool inGather) {
    cairo_t* cr = cairo_create(inSurface);
    {
        cairoDisplay display(cr, 100, 100, inAntialias);
        display.stampMarkers(false);
        display.gatherStrokes(inGather);
        colrValueExtent extent;
        display.newPic();
        display.startPic();
        display.newPicBody(100.0f, 100.0f, 0.0f, 0.0f);
        display.clearScreen(nullptr);
        inDraw(display, extent);
    }
    cairo_destroy(cr);
}

// The picture drawn on a 100 x 100 SVG page (VDC 0..100 on it), and the
// page's paths and rectangles in order: "stroke" or "fill", the colour,
// and how many subpaths, as "stroke 100%,0%,0% x3", or
// "fill 0%,0%,100% stroke 0%,0%,100% x1" for a shape filled and outlined.
std::vector<std::string> pagePaths(const drawingSteps& inDraw, bool inGather = true) {
    std::string svg;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(&toText, &svg, 100, 100);
    drawPage(surface, inDraw, true, inGather);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);

    // (by hand: the library's regular expressions recurse once a character,
    // and a page's path can be a megabyte)
    auto valueAfter = [](const std::string& inText, const std::string& inKey) {
        const size_t at = inText.find(inKey);
        if (at == std::string::npos) return std::string();
        const size_t from = at + inKey.size();
        return inText.substr(from, inText.find_first_of(")\"", from) - from);
    };
    std::vector<std::string> paths;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string::npos) {
        const size_t end = svg.find('>', at);
        const std::string tag = svg.substr(at, end - at);
        at = end;
        if (tag.rfind("<clipPath", 0) == 0) {
            // the clip's own rectangles are no drawing
            at = svg.find("</clipPath>", at);
            continue;
        }
        if (tag.rfind("<path ", 0) != 0 && tag.rfind("<rect ", 0) != 0) continue;
        const std::string stroked = valueAfter(tag, "stroke:rgb(");
        const std::string filled = valueAfter(tag, "fill:rgb(");
        const std::string d = valueAfter(tag, " d=\"");
        size_t subpaths = d.empty() ? 1 : 0; // a rectangle
        for (size_t k = 0; k < d.size(); ++k)
            // a closed path goes on with a move to its start
            subpaths += d[k] == 'M' && (k < 2 || d[k - 2] != 'Z') ? 1 : 0;
        // Cairo writes a fill and the stroke of the same path as one
        std::string kind = filled.empty() ? "" : "fill " + filled + " ";
        if (!stroked.empty()) kind += "stroke " + stroked + " ";
        paths.push_back(kind + "x" + std::to_string(subpaths));
    }
    return paths;
}

genColr direct(const rgb& inColour, const colrValueExtent& inExtent) {
    return genColr(inColour.r, inColour.g, inColour.b, &inExtent, nullptr);
}

const rgb red{255, 0, 0};
const rgb blue{0, 0, 255};
const std::string redStroke = "stroke 100%,0%,0%";
const std::string blueStroke = "stroke 0%,0%,100%";
const std::string blackStroke = "stroke 0%,0%,0%";
const std::string whiteFill = "fill 100%,100%,100% x1"; // the background

struct pageCase {
    const char* what;
    drawingSteps draw;
    std::vector<std::string> paths;
};

const std::vector<pageCase>& pageCases() {
    static const std::vector<pageCase> cases = {
        {"fifty lines of one pen",
         [](cairoDisplay& d, colrValueExtent& e) {
             d.lineColr(direct(red, e));
             for (int k = 0; k < 50; ++k)
                 d.polyline(segment(k, 10, k, 90).get());
         },
         {whiteFill, redStroke + " x50"}},
        {"the colour changes between them",
         [](cairoDisplay& d, colrValueExtent& e) {
             for (int k = 0; k < 4; ++k) {
                 d.lineColr(direct(k % 2 ? blue : red, e));
                 d.polyline(segment(k, 10, k, 90).get());
                 d.polyline(segment(k + 50, 10, k + 50, 90).get());
             }
         },
         {whiteFill, redStroke + " x2", blueStroke + " x2", redStroke + " x2", blueStroke + " x2"}},
        {"a filled shape comes between them, in its place",
         [](cairoDisplay& d, colrValueExtent& e) {
             d.lineColr(direct(red, e));
             d.polyline(segment(0, 40, 100, 40).get());
             d.polyline(segment(0, 50, 100, 50).get());
             d.fillColr(direct(blue, e));
             d.intStyle(1);
             const vdcPts square(new int[8]{20, 20, 80, 20, 80, 80, 20, 80}, 4u);
             d.polygon(&square);
             d.polyline(segment(0, 60, 100, 60).get());
         },
         // the square with its own one-pixel outline in the fill colour
         {whiteFill, redStroke + " x2", "fill 0%,0%,100% stroke 0%,0%,100% x1", redStroke + " x1"}},
        {"the clip changes between them",
         [](cairoDisplay& d, colrValueExtent& e) {
             d.lineColr(direct(red, e));
             d.polyline(segment(30, 10, 30, 90).get());
             const vdcPts clip(new int[4]{0, 0, 50, 50}, 2u);
             d.clipRect(&clip);
             d.polyline(segment(35, 10, 35, 90).get());
             d.polyline(segment(40, 10, 40, 90).get());
         },
         {whiteFill, redStroke + " x1", redStroke + " x2"}},
        {"markers of one colour",
         [](cairoDisplay& d, colrValueExtent& e) {
             d.markerColr(direct(blue, e));
             d.markerType(2); // a plus: two strokes each
             for (int k = 0; k < 10; ++k) {
                 const vdcPts at(new int[2]{10 + 5 * k, 50}, 1u);
                 d.polymarker(&at);
             }
         },
         {whiteFill, blueStroke + " x20"}},
    };
    return cases;
}

// The picture's pixels without antialiasing, drawn on an image, or on a
// vector surface (a recording) and then onto an image.
std::vector<unsigned char> pixelsOf(const drawingSteps& inDraw, bool inOnVectors) {
    const cairo_rectangle_t page{0, 0, 100, 100};
    cairo_surface_t* target = inOnVectors
                                  ? cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &page)
                                  : cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    drawPage(target, inDraw, false, true);
    cairo_surface_t* image = target;
    if (inOnVectors) {
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
        cairo_t* replay = cairo_create(image);
        cairo_set_source_surface(replay, target, 0, 0);
        cairo_paint(replay);
        cairo_destroy(replay);
        cairo_surface_destroy(target);
    }
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> out(
        data, data + static_cast<size_t>(cairo_image_surface_get_stride(image)) * 100);
    cairo_surface_destroy(image);
    return out;
}

} // namespace

TEST(gatheredStrokes, followingStrokesWithOnePenAreOnePath) {
    for (const pageCase& c : pageCases())
        EXPECT_EQ(pagePaths(c.draw), c.paths) << c.what;
}

TEST(gatheredStrokes, withoutGatheringEveryStrokeIsItsOwnPath) {
    const std::vector<std::string> paths = pagePaths(
        [](cairoDisplay& d, colrValueExtent&) {
            for (int k = 0; k < 3; ++k)
                d.polyline(segment(10 * k, 10, 10 * k, 90).get());
        },
        false);
    const std::vector<std::string> expected = {whiteFill, blackStroke + " x1", blackStroke + " x1",
                                               blackStroke + " x1"};
    EXPECT_EQ(paths, expected);
}

TEST(gatheredStrokes, theVectorPageShowsWhatAnImageShows) {
    for (const pageCase& c : pageCases())
        EXPECT_TRUE(pixelsOf(c.draw, true) == pixelsOf(c.draw, false)) << c.what;
}

TEST(gatheredStrokes, aVeryLongRunIsStrokedInSeveralPaths) {
    const std::vector<std::string> paths = pagePaths([](cairoDisplay& d, colrValueExtent&) {
        for (int k = 0; k < 40000; ++k)
            d.polyline(segment(k % 100, 10, k % 100, 90).get());
    });
    ASSERT_GE(paths.size(), 3u);
    size_t lines = 0;
    for (size_t k = 1; k < paths.size(); ++k) {
        ASSERT_EQ(paths[k].rfind(blackStroke + " x", 0), 0u) << paths[k];
        lines += std::stoul(paths[k].substr(paths[k].find('x') + 1));
    }
    EXPECT_EQ(lines, 40000u);
}
