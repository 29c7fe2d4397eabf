// The metafile and picture containers: lists, queries with missing pieces,
// reading pictures in and setting them aside, display order and writing.

#include "cgm/cgmDefaults.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/elements.h"
#include "render/traceDisplay.h"
#include "recordingOutput.h"
#include "testSupport.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

TEST(elementList, deletingTheMiddleRelinksItsNeighbours) {
    baseCGM* first = new cgmFontList(nullptr, nullptr, nullptr, nullptr);
    baseCGM* middle = new cgmCharacterSetList(nullptr, nullptr, first, nullptr);
    baseCGM* third = new cgmMetafileElementList(nullptr, nullptr, middle, nullptr);
    ASSERT_EQ(first->next, middle);
    ASSERT_EQ(third->prev, middle);
    delete middle;
    EXPECT_EQ(first->next, third);
    EXPECT_EQ(third->prev, first);
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(third->next, nullptr);
    delete first;
    EXPECT_EQ(third->prev, nullptr);
    delete third;
}

TEST(metafile, answersBuiltInDefaultsWhenNothingWasRead) {
    cgmMetafile mf(nullptr, nullptr);
    EXPECT_EQ(mf.mf(), 1);
    EXPECT_EQ(mf.mfOwner(), &mf);
    EXPECT_EQ(mf.version(), 1);
    EXPECT_EQ(mf.description(), nullptr);
    EXPECT_EQ(mf.myVdcType(), 0);
    EXPECT_EQ(mf.scalingMode(), 0);
    EXPECT_FLOAT_EQ(mf.scalingFactor(), 1.0f);
    EXPECT_EQ(mf.colrMode(), 0);
    EXPECT_EQ(mf.lineMode(), 1);
    EXPECT_EQ(mf.markerMode(), 1);
    EXPECT_EQ(mf.edgeMode(), 1);
    const vdcPts* e = mf.vdcExtent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type(), 0);
    EXPECT_EQ(traceFormat::points(e), "0,0 32767,32767");
    EXPECT_EQ(mf.colrExtent(), &mf.defExtent);
    EXPECT_EQ(mf.colrExtent()->white.getValue(0), 255);
    ASSERT_NE(mf.colrs(), nullptr);
    EXPECT_EQ(mf.colrs()->size(), 64);
    EXPECT_EQ(mf.makeIndex(), 1);
    EXPECT_EQ(mf.indexed(), 1);
}

TEST(picture, withoutMetafileOrBeginPictureReportsAndStillAnswers) {
    errorCapture errors;
    cgmPicture pic(nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(errors.has("no metafile for cgmPicture"));
    EXPECT_TRUE(errors.has("no beginPicture for cgmPicture"));
    EXPECT_EQ(pic.mf(), 0);
    EXPECT_EQ(pic.mfOwner(), nullptr);
    EXPECT_EQ(pic.name(), nullptr);
    EXPECT_EQ(pic.lineMode(), 1);
    EXPECT_EQ(pic.colrMode(), 0);
    EXPECT_FLOAT_EQ(pic.scalingFactor(), 1.0f);
    ASSERT_NE(pic.colrExtent(), nullptr);
    EXPECT_EQ(traceFormat::points(pic.vdcExtent()), "0,0 32767,32767");
    EXPECT_EQ(pic.readIn(), 0); // no decoder to read with

    traceDisplay d;
    EXPECT_EQ(pic.display(&d), 0);
    EXPECT_TRUE(errors.has("no myBeginPicture for cgmPicture display"));
    EXPECT_EQ(pic.display(nullptr), 0);
    EXPECT_TRUE(errors.has("no inDisplay for cgmPicture"));
}

TEST(picture, notInMemoryDisplaysOnlyItsBeginPicture) {
    errorCapture errors;
    cgmMetafile mf(nullptr, nullptr);
    cgmPicture* pic = new cgmPicture(&mf, nullptr, new cgmBeginPicture(nullptr, "p1", 2, nullptr, nullptr),
                                     nullptr, 10);
    EXPECT_EQ(mf.pictures(), pic);
    EXPECT_STREQ(pic->name(), "p1");
    EXPECT_EQ(pic->position(), 10);
    EXPECT_EQ(pic->want(), 1);
    traceDisplay d;
    EXPECT_EQ(pic->display(&d), 0);
    EXPECT_TRUE(errors.has("no contents in this picture"));
    EXPECT_EQ(d.trace(), "newPic\nstartPic\n");
}

TEST(picture, chainStaysLinkedWhenAPictureIsDeleted) {
    cgmMetafile mf(nullptr, nullptr);
    cgmPicture* p1 = new cgmPicture(&mf, nullptr, new cgmBeginPicture(nullptr, nullptr, 0, nullptr, nullptr), nullptr, 1);
    cgmPicture* p2 = new cgmPicture(&mf, nullptr, new cgmBeginPicture(nullptr, nullptr, 0, nullptr, nullptr), p1, 2);
    cgmPicture* p3 = new cgmPicture(&mf, nullptr, new cgmBeginPicture(nullptr, nullptr, 0, nullptr, nullptr), p2, 3);
    EXPECT_STREQ(p2->name(), "");
    delete p2;
    EXPECT_EQ(p1->next, p3);
    EXPECT_EQ(p3->prev, p1);
    delete p1;
    EXPECT_EQ(mf.pictures(), p3);
    // p3 goes with the metafile
}

TEST(metafile, defaultsChainKeepsOrderAndDropsOneOnRequest) {
    cgmMetafile mf(nullptr, nullptr);
    cgmDefaults* a = new cgmDefaults(new cgmFontList(&mf, nullptr, nullptr, nullptr));
    cgmDefaults* b = new cgmDefaults(nullptr);
    cgmDefaults* c = new cgmDefaults(nullptr);
    mf.addDefaults(a);
    mf.addDefaults(b);
    mf.addDefaults(c);
    mf.addDefaults(nullptr);
    ASSERT_EQ(mf.defaults(), a);
    EXPECT_EQ(a->next(), b);
    EXPECT_EQ(b->next(), c);
    EXPECT_EQ(mf.removeDefaults(b), 1);
    EXPECT_EQ(a->next(), c);
    EXPECT_EQ(mf.removeDefaults(b), 0);
    // a and c, and a's element, go with the metafile
}
