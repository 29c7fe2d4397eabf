// Outline text on a page whose units are not pixels (SVG and PDF pages are
// in points or millimetres): the glyphs sit where the picture puts them,
// at every image size.
#include "shellRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

std::string fileText(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(vectorText, glyphsSitWhereThePictureSaysOnAnSvgPageOfAnySize) {
    const std::string dir = ::testing::TempDir() + "vectorText" + std::to_string(getpid()) + "/";
    ASSERT_EQ(runShell("mkdir -p " + shellWord(dir)).status, 0);
    // a word from a tenth of the width, a line above the middle
    std::ofstream(dir + "word.cgc") << "BegMF 't'; MFVersion 1; FontList 'Helvetica'; BegPic 'p';\n"
                                       "VDCExt 0 0 100 100; BegPicBody; CharHeight 10;\n"
                                       "Text 10 50 FINAL 'Hello'; EndPic; EndMF;\n";
    for (const int width : {250, 1000, 4000}) {
        const std::string svg = dir + "word" + std::to_string(width) + ".svg";
        const shellRun r =
            runShell(shellWord(PCTAVIN_TAVIN) + " render " + shellWord(dir + "word.cgc") + " -o " +
                     shellWord(svg) + " --width " + std::to_string(width) + " --height " +
                     std::to_string(width) + " 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string text = fileText(svg);
        std::smatch view;
        ASSERT_TRUE(
            std::regex_search(text, view, std::regex(R"(viewBox="0 0 ([0-9.]+) ([0-9.]+)\")")));
        const double pageWidth = std::stod(view[1]);
        const double pageHeight = std::stod(view[2]);
        // the glyphs are the one black path; their outline's numbers, x and y in turn
        std::smatch path;
        ASSERT_TRUE(std::regex_search(
            text, path, std::regex(R"(<path[^>]*fill:rgb\(0%,0%,0%\)[^>]* d="([^"]+)\")")));
        const std::string outline = path[1];
        const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
        double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
        bool isX = true;
        for (auto it = std::sregex_iterator(outline.begin(), outline.end(), number);
             it != std::sregex_iterator(); ++it, isX = !isX) {
            const double v = std::stod(it->str());
            (isX ? minX : minY) = std::min(isX ? minX : minY, v);
            (isX ? maxX : maxY) = std::max(isX ? maxX : maxY, v);
        }
        SCOPED_TRACE(width);
        EXPECT_NEAR(minX / pageWidth, 0.10, 0.02);
        EXPECT_LT(maxX / pageWidth, 0.45);
        EXPECT_NEAR(maxY / pageHeight, 0.50, 0.02);
        EXPECT_GT(minY / pageHeight, 0.35);
    }
}

} // namespace
