// Figures, compound lines, primitive contexts and segment copies: the calls
// their pictures make on the recording device, and the bad files.
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "render/traceDisplay.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The calls the body of a one-picture clear-text file makes, from the first
// after BEGIN PICTURE BODY to END PICTURE, one a line.
std::string bodyTrace(const std::string& inBody) {
    const std::string text = "BEGMF \"t\"; MFVERSION 4; MFELEMLIST \"DRAWINGPLUS\";\n"
                             "BEGPIC \"p\"; VDCEXT (0,0) (100,100); BEGPICBODY;\n"
                             "COLRTABLE 2 255 0 0 0 0 255;\n" +
                             inBody + "\nENDPIC; ENDMF;\n";
    const byteFile file(std::vector<unsigned char>(text.begin(), text.end()));
    cgmFile cgm("t.cgc", file.handle());
    cgmMetafile* metafile = cgm.foundMetafile();
    if (!metafile) return "no metafile";
    metafile->makeIndex();
    cgmPicture* pic = metafile->firstPic;
    if (!pic || !pic->readIn()) return "no picture";
    traceDisplay d;
    pic->display(&d);
    std::string all = d.trace();
    const std::string table = "colrs start 2 n 2: 255,0,0 0,0,255\n";
    const size_t from = all.find(table);
    if (from != std::string::npos) all = all.substr(from + table.size());
    const size_t to = all.rfind("endPic\n");
    if (to != std::string::npos) all.resize(to);
    return all;
}

struct drawingCase {
    const char* what;
    const char* body;
    const char* trace;
    const char* report; // the one report the picture gives, or ""
};

const drawingCase drawingCases[] = {
    // Regions combine in one polygon set, each closed by an invisible edge.
    {"a figure with a hole",
     "BEGFIGURE; LINE (10,10) (90,10) (90,90) (10,90); NEWREGION;"
     "LINE (40,40) (60,40) (60,60) (40,60); ENDFIGURE;",
     "polygonSet 8: 10,10 90,10 90,90 10,90 40,40 60,40 60,60 40,60 flags 1 1 1 2 1 1 1 2\n", ""},
    // CONNECTING EDGE shows the next straight line that closes a gap, only that one.
    {"a gap made an edge",
     "BEGFIGURE; LINE (10,10) (90,10); CONNEDGE; LINE (90,90) (10,90); ENDFIGURE;",
     "polygonSet 4: 10,10 90,10 90,90 10,90 flags 1 1 1 2\n", ""},
    {"the closing line made an edge",
     "BEGFIGURE; LINE (10,10) (90,10) (90,90); LINE (90,90) (50,95); CONNEDGE; ENDFIGURE;",
     "polygonSet 4: 10,10 90,10 90,90 50,95 flags 1 1 1 3\n", ""},
    // A line that ends where it began closes its region with its own edge.
    {"a line back to its start", "BEGFIGURE; LINE (60,40) (50,58) (40,40) (60,40); ENDFIGURE;",
     "polygonSet 3: 60,40 50,58 40,40 flags 1 1 3\n", ""},
    // A closed primitive is a region of its own, between the open pieces;
    // an open region of two points has no area and goes.
    {"closed primitives among open ones",
     "BEGFIGURE; LINE (0,0) (10,0); RECT (20,20) (30,30); LINE (50,50) (60,50) (60,60);"
     "ENDFIGURE;",
     "polygonSet 7: 20,20 30,20 30,30 20,30 50,50 60,50 60,60 flags 1 1 1 3 1 1 2\n", ""},
    {"a polygon set keeps its edge flags",
     "BEGFIGURE; POLYGONSET (10,10) VIS (20,10) INVIS (20,20) CLOSEVIS; ENDFIGURE;",
     "polygonSet 3: 10,10 20,10 20,20 flags 1 0 3\n", ""},
    // What has no outline draws as it comes; the attributes reach the device.
    {"a marker and an attribute inside a figure",
     "BEGFIGURE; MARKER (5,5); EDGECOLR 3; LINE (10,10) (20,10) (20,20); ENDFIGURE;",
     "polymarker 1: 5,5\nedgeColr index 3\npolygonSet 3: 10,10 20,10 20,20 flags 1 1 2\n", ""},
    // Each edge takes the edge attributes in force when it is given: the
    // interior is drawn without edges, then each group of edges, nothing
    // inside, in its own state, and the state at the end comes back.
    {"edges bound as they are given",
     "BEGFIGURE; LINE (10,10) (90,10) (90,90); EDGETYPE 2; CONNEDGE; NEWREGION; EDGETYPE 1;"
     "LINE (40,40) (60,40) (60,60); ENDFIGURE;",
     "edgeType 2\nedgeType 1\n"
     "polygonSet 6: 10,10 90,10 90,90 40,40 60,40 60,60 flags 0 0 2 0 0 2\n"
     "intStyle 4\npolygonSet 3: 10,10 90,10 90,90 flags 1 1 2\nintStyle 0\n"
     "edgeType 2\nedgeType 2\nintStyle 4\npolygonSet 3: 90,90 10,10 90,90 flags 1 0 2\n"
     "intStyle 0\nedgeType 1\nedgeType 1\n"
     "intStyle 4\npolygonSet 3: 40,40 60,40 60,60 flags 1 1 2\nintStyle 0\nedgeType 1\n",
     ""},
    // A width means something only under the mode it was given in: a mode
    // changed in the body brings back the width last given under it, or
    // the default when there was none.
    {"widths come back with their modes",
     "LINEWIDTHMODE SCALED; LINEWIDTH 5.0; EDGEWIDTHMODE ABSTRACT; EDGEWIDTH 3;"
     "LINEWIDTHMODE ABSTRACT; LINEWIDTH 1; EDGEWIDTHMODE SCALED; LINEWIDTHMODE SCALED;"
     "LINE (0,0) (1,1); LINEWIDTHMODE FRACTIONAL; EDGEWIDTHMODE ABSTRACT;",
     "lineWidth none\nlineWidth scaled 5\nedgeWidth none\nedgeWidth abs 3\nlineWidth none\n"
     "lineWidth abs 1\nedgeWidth none\nlineWidth scaled 5\npolyline 2: 0,0 1,1\nlineWidth none\n"
     "edgeWidth abs 3\n",
     ""},
    // A compound line is one polyline for each run of joined pieces.
    {"a compound line",
     "BEGCOMPOLINE; LINE (10,50) (50,50); LINE (50,50) (90,50) (90,90); LINE (0,0) (5,5);"
     "ENDCOMPOLINE;",
     "polyline 4: 10,50 50,50 90,50 90,90\npolyline 2: 0,0 5,5\n", ""},
    // Contexts: the state saved comes back, colours included.
    {"a primitive context restored",
     "LINECOLR 2; SAVEPRIMCONT 7; LINECOLR 3; LINETYPE 2; RESPRIMCONT 7; LINE (0,0) (1,1);",
     "lineColr index 2\nlineColr index 3\nlineType 2\nlineType 1\nlineColr index 2\n"
     "polyline 2: 0,0 1,1\n",
     ""},
    // Segments draw as they come; a copy draws them again through its
    // matrix, in the state in force...
    {"a segment copied",
     "BEGSEG 1; LINE (0,0) (10,0); ENDSEG; LINECOLR 3; COPYSEG 1 1 0 0 1 50 60 NO;",
     "polyline 2: 0,0 10,0\nlineColr index 3\npointTransform 1 0 50 0 1 60\npolyline 2: 0,0 10,0\n"
     "pointTransform none\n",
     ""},
    // ...or in the state of the segment, after INHERITANCE FILTER ... SEG,
    // with the segment's own transformation after its copy's when asked.
    {"a segment copied with its own state and transformation",
     "LINECOLR 2; BEGSEG 1; LINE (0,0) (10,0); ENDSEG; LINECOLR 3; SEGTRAN 1 2 0 0 2 1 1;"
     "INHFILTER LINECOLR SEG; COPYSEG 1 1 0 0 1 50 60 YES;",
     "lineColr index 2\npolyline 2: 0,0 10,0\nlineColr index 3\nlineColr index 2\n"
     "pointTransform 2 0 51 0 2 61\npolyline 2: 0,0 10,0\npointTransform none\n"
     "lineColr index 3\n",
     ""},
    // MARKER CLIPPING MODE LOCUS keeps or leaves out a marker by its
    // position and draws those kept whole, the device's clip off; SHAPE
    // leaves it all to the device's clip.
    {"markers clipped by their locus",
     "CLIPRECT (0,0) (50,50); MARKERCLIPMODE LOCUS; MARKER (10,10) (60,10) (20,20);"
     "MARKERCLIPMODE SHAPE; MARKER (10,10) (60,10);",
     "clipRect 2: 0,0 50,50\nclip 0\npolymarker 2: 10,10 20,20\nclip 1\n"
     "polymarker 2: 10,10 60,10\n",
     ""},
    // LINE CLIPPING MODE LOCUS cuts the centre line at the rectangle and
    // strokes it whole; LOCUS THEN SHAPE lets the device clip the stroke.
    {"lines clipped by their locus",
     "CLIPRECT (0,0) (50,50); LINECLIPMODE LOCUS; LINE (10,10) (60,10) (60,20) (40,20);"
     "LINECLIPMODE LOCUSTHENSHAPE; LINE (10,60) (10,40);",
     "clipRect 2: 0,0 50,50\nclip 0\npolyline 2: 10,10 50,10\npolyline 2: 50,20 40,20\nclip 1\n"
     "polyline 2: 10,50 10,40\n",
     ""},
    // EDGE CLIPPING MODE LOCUS: the interior clipped as a shape, without
    // edges, then the edges cut at the rectangle with nothing inside.
    {"edges clipped by their locus",
     "CLIPRECT (0,0) (50,50); EDGECLIPMODE LOCUS; EDGEVIS ON; INTSTYLE SOLID;"
     "RECT (10,10) (60,40);",
     "clipRect 2: 0,0 50,50\nedgeVis 1\nintStyle 1\nedgeVis 0\n"
     "polygonSet 4: 10,10 60,10 60,40 10,40 flags 1 1 1 3\nintStyle 4\nedgeVis 1\nclip 0\n"
     "polygonSet 5: 10,10 50,10 50,40 10,40 10,10 flags 1 2 1 1 2\nclip 1\nintStyle 1\n"
     "edgeVis 1\n",
     ""},
    // With display priorities the segments draw last, the lowest first;
    // their attributes still take effect where they come.
    {"segments in the order of their priorities",
     "BEGSEG 1; LINECOLR 3; LINE (0,0) (1,1); ENDSEG; BEGSEG 2; LINE (2,2) (3,3); ENDSEG;"
     "LINE (4,4) (5,5); SEGDISPPRI 1 5;",
     "lineColr index 3\npolyline 2: 4,4 5,5\nlineColr index 3\npolyline 2: 2,2 3,3\n"
     "lineColr index 3\nlineColr index 3\npolyline 2: 0,0 1,1\nlineColr index 3\n",
     ""},
    // Bad files: one report each, and what can be drawn is.
    {"a figure never ended", "BEGFIGURE; LINE (10,10) (20,10) (20,20);",
     "polygonSet 3: 10,10 20,10 20,20 flags 1 1 2\n", "figure left open at END PICTURE"},
    {"END FIGURE alone", "ENDFIGURE; LINE (0,0) (1,1);", "polyline 2: 0,0 1,1\n",
     "END FIGURE without BEGIN FIGURE"},
    {"a context never saved", "RESPRIMCONT 3;", "",
     "RESTORE PRIMITIVE CONTEXT of a name not saved; nothing is restored"},
    {"a segment copying itself", "BEGSEG 2; COPYSEG 2 1 0 0 1 10 10 NO; ENDSEG;", "",
     "a segment copies itself; the copy is not drawn"},
    {"a copy of no segment", "COPYSEG 5 1 0 0 1 10 10 NO;", "",
     "COPY SEGMENT of a segment not defined before it"},
    {"copies in a circle, through a segment defined again",
     "BEGSEG 1; LINE (0,0) (1,1); ENDSEG; BEGSEG 2; COPYSEG 1 1 0 0 1 0 0 NO; ENDSEG;"
     "BEGSEG 1; COPYSEG 2 1 0 0 1 0 0 NO; ENDSEG; COPYSEG 1 1 0 0 1 0 0 NO;",
     "polyline 2: 0,0 1,1\n"
     "pointTransform 1 0 0 0 1 0\npolyline 2: 0,0 1,1\npointTransform none\n"
     "pointTransform 1 0 0 0 1 0\npointTransform none\n"
     "pointTransform 1 0 0 0 1 0\npointTransform 1 0 0 0 1 0\n"
     "pointTransform none\npointTransform none\n",
     "segment copies lead back to a segment being copied; the copy is not drawn"},
};

} // namespace

TEST(figuresAndSegments, picturesMakeTheirCalls) {
    for (const drawingCase& c : drawingCases) {
        errorCapture errors;
        EXPECT_EQ(bodyTrace(c.body), c.trace) << c.what;
        ASSERT_LE(errors.reports.size(), 1u) << c.what << ": " << errors.messages();
        EXPECT_EQ(errors.reports.empty() ? "" : errors.reports[0].message, c.report) << c.what;
    }
}

// Copies of copies: each segment copies the one before it twice, so the
// last would draw 2^40 lines; or they nest deeper than any file needs.
// Either ends in one report, soon.
TEST(figuresAndSegments, copiesOfCopiesAreBounded) {
    struct chain {
        int copiesEach;
        int segments;
        const char* report;
    };
    const chain chains[] = {
        {2, 40, "segment copies draw too many elements; the rest are not copied"},
        {1, 200, "segment copies nest too deep; the deeper copies are not drawn"},
    };
    for (const chain& c : chains) {
        std::string body = "BEGSEG 1; LINE (0,0) (1,1); ENDSEG;";
        for (int s = 2; s <= c.segments; ++s) {
            body += "BEGSEG " + std::to_string(s) + ";";
            for (int k = 0; k < c.copiesEach; ++k)
                body += "COPYSEG " + std::to_string(s - 1) + " 1 0 0 1 1 1 NO;";
            body += "ENDSEG;";
        }
        errorCapture errors;
        bodyTrace(body);
        ASSERT_FALSE(errors.reports.empty());
        EXPECT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_EQ(errors.reports[0].message, c.report);
    }
}

// A figure that changes its edge attributes between every two of its many
// edges keeps the states of a bounded number of groups: one report, and
// the later edges drawn with the last group.
TEST(figuresAndSegments, edgeGroupsOfAFigureAreBounded) {
    std::string body = "BEGFIGURE;";
    for (int k = 0; k < 300; ++k)
        body += "LINE (" + std::to_string(k) + ",0) (" + std::to_string(k + 1) + ",0); EDGETYPE " +
                std::to_string(1 + k % 2) + ";";
    body += "LINE (300,0) (300,10); ENDFIGURE;";
    errorCapture errors;
    const std::string trace = bodyTrace(body);
    ASSERT_EQ(errors.reports.size(), 1u) << errors.messages();
    EXPECT_EQ(errors.reports[0].message,
              "a figure changes its edge attributes too often; its later edges take the last");
    size_t groups = 0;
    for (size_t at = trace.find("intStyle 4"); at != std::string::npos;
         at = trace.find("intStyle 4", at + 1))
        ++groups;
    EXPECT_EQ(groups, 257u);
}
