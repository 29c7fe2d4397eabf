// The metafile and picture containers: lists, queries with missing pieces,
// reading pictures in and setting them aside, display order and writing.

#include "cgm/elementCatalogue.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/elements.h"
#include "render/traceDisplay.h"
#include "elementHarness.h"
#include "recordingOutput.h"
#include "testSupport.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

// Checks the element list and the metafile and picture containers, first built by hand with null
// decoders, then filled by decoding byte strings. openedFile reads the descriptor and stops at the
// first BEGIN PICTURE; from there a picture's readIn decodes its contents and, on meeting the next
// BEGIN PICTURE, adds that picture to the metafile's chain. A later picture can therefore be
// reached only after the ones before it have been gone through, while setAside drops contents and
// leaves the chain. Results are compared as text: traceDisplay for drawing, recordingOutput for
// writing, errorCapture for reports.
TEST(elementList, removingTheMiddleRelinksItsNeighbours) {
    elementList list;
    baseCGM* first = list.append(std::make_unique<cgmFontList>(nullptr, nullptr));
    baseCGM* middle = list.append(std::make_unique<cgmCharacterSetList>(nullptr, nullptr));
    baseCGM* third = list.append(std::make_unique<cgmMetafileElementList>(nullptr, nullptr));
    EXPECT_EQ(list.append(nullptr), nullptr);
    ASSERT_EQ(first->next(), middle);
    ASSERT_EQ(third->prev(), middle);
    // remove hands ownership back, so middle can still be looked at while taken holds it. Its own
    // links must be cleared too, or a removed element would still lead into the list.
    std::unique_ptr<baseCGM> taken = list.remove(middle);
    EXPECT_EQ(taken.get(), middle);
    EXPECT_EQ(middle->next(), nullptr);
    EXPECT_EQ(middle->prev(), nullptr);
    EXPECT_EQ(first->next(), third);
    EXPECT_EQ(third->prev(), first);
    EXPECT_EQ(first->prev(), nullptr);
    EXPECT_EQ(third->next(), nullptr);
    taken = list.remove(first);
    EXPECT_EQ(list.front(), third);
    EXPECT_EQ(third->prev(), nullptr);
    taken = list.remove(third);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.back(), nullptr);
}

// If each element destroyed its successor, a million of them would nest a million destructor calls
// and could exhaust the stack. clear has to release them one after another.
TEST(elementList, aLongListGoesWithoutADeepStack) {
    elementList list;
    for (int k = 0; k < 1000000; ++k)
        list.append(std::make_unique<cgmEndPicture>(nullptr, nullptr));
    list.clear();
    EXPECT_TRUE(list.empty());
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
    // Compared by address: with no extent element the metafile hands out its own defExtent. The
    // registrations tests use the same comparison to show that a picture left the metafile's
    // extent alone.
    EXPECT_EQ(mf.colrExtent(), &mf.defExtent);
    EXPECT_EQ(mf.colrExtent()->white.getValue(0), 255);
    ASSERT_NE(mf.colrs(), nullptr);
    EXPECT_EQ(mf.colrs()->size(), 64);
    EXPECT_EQ(mf.makeIndex(), 1);
    EXPECT_EQ(mf.indexed(), 1);
}

// The constructor reports the absent metafile and the absent BEGIN PICTURE separately and still
// leaves an object that can be queried. Its answers must agree with those of a metafile that has
// read nothing.
TEST(picture, withoutMetafileOrBeginPictureReportsAndStillAnswers) {
    errorCapture errors;
    cgmPicture pic(nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(errors.has("no metafile for cgmPicture"));
    EXPECT_TRUE(errors.has("no beginPicture for cgmPicture"));
    EXPECT_EQ(pic.mf(), 0);
    EXPECT_EQ(pic.mfOwner(), nullptr);
    EXPECT_EQ(pic.name(), "");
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
    cgmPicture* pic =
        mf.appendPicture(nullptr, std::make_unique<cgmBeginPicture>(nullptr, "p1"), 10);
    EXPECT_EQ(mf.pictures(), pic);
    EXPECT_EQ(pic->name(), "p1");
    EXPECT_EQ(pic->position(), 10);
    EXPECT_EQ(pic->want(), 1);
    traceDisplay d;
    // The frame is begun before the empty contents are noticed, so newPic and startPic reach the
    // display although the result is 0, and no endPic follows.
    EXPECT_EQ(pic->display(&d), 0);
    EXPECT_TRUE(errors.has("no contents in this picture"));
    EXPECT_EQ(d.trace(), "newPic\nstartPic\n");
}

TEST(picture, theMetafileChainsThePicturesItIsGiven) {
    cgmMetafile mf(nullptr, nullptr);
    auto begin = [] { return std::make_unique<cgmBeginPicture>(nullptr, ""); };
    cgmPicture* p1 = mf.appendPicture(nullptr, begin(), 1);
    cgmPicture* p2 = mf.appendPicture(nullptr, begin(), 2);
    cgmPicture* p3 = mf.appendPicture(nullptr, begin(), 3);
    EXPECT_EQ(p2->name(), "");
    EXPECT_EQ(mf.pictures(), p1);
    EXPECT_EQ(p1->next(), p2);
    EXPECT_EQ(p2->next(), p3);
    EXPECT_EQ(p3->prev(), p2);
    EXPECT_EQ(p1->prev(), nullptr);
    EXPECT_EQ(p3->next(), nullptr);
    EXPECT_EQ(p3->position(), 3);
    // they go with the metafile
}

// addDefaults takes ownership of the raw pointers, so they must come from new and not be deleted
// here. It keeps them in the order added and ignores a null.
TEST(metafile, defaultsChainKeepsOrderAndDropsOneOnRequest) {
    cgmMetafile mf(nullptr, nullptr);
    cgmDefaults* a = new cgmDefaults(std::make_unique<cgmFontList>(&mf, nullptr));
    cgmDefaults* b = new cgmDefaults(nullptr);
    cgmDefaults* c = new cgmDefaults(nullptr);
    mf.addDefaults(a);
    mf.addDefaults(b);
    mf.addDefaults(c);
    mf.addDefaults(nullptr);
    ASSERT_EQ(mf.defaults(), a);
    EXPECT_EQ(a->next(), b);
    EXPECT_EQ(b->next(), c);
    // The first call finds b and joins a to c; the second gets the same address, no longer finds
    // it in the chain and answers 0. After the first removal b must not be read through.
    EXPECT_EQ(mf.removeDefaults(b), 1);
    EXPECT_EQ(a->next(), c);
    EXPECT_EQ(mf.removeDefaults(b), 0);
    // a and c, and a's element, go with the metafile
}

using namespace harness;

namespace {

// Delimiters are class 0 commands: ids 1 and 2 begin and end the metafile, 3 to 5 begin a picture,
// begin its body and end it. These constants must stay above the joined files below, because
// objects at namespace scope are initialised in the order they are defined.
const bytes beginMf = cmd(0, 1, str("mf"));
const bytes endMf = cmd(0, 2);
const bytes body = cmd(0, 4);
const bytes endPic = cmd(0, 5);
bytes beginPic(const char* inName) { return cmd(0, 3, str(inName)); }
bytes line(std::initializer_list<int> inXY) { return cmd(4, 1, i16(inXY)); }

// A file opened the way the viewer opens one: BEGIN METAFILE makes the
// metafile, the descriptor is read into it up to the first BEGIN PICTURE,
// which makes the first picture. The metafile goes before its decoder.
struct openedFile {
    explicit openedFile(const bytes& inBytes) : file(inBytes), input(nullptr, file.handle(), 0) {
        if (!input.getCmd()) return;
        // The first command is decoded without a container, because the metafile that would be its
        // container is made from the resulting element.
        mf = std::make_unique<cgmMetafile>(doCmd(&input, nullptr), &input);
        while (input.getCmd()) {
            std::unique_ptr<baseCGM> e = doCmd(&input, mf.get());
            if (!e) continue;
            if (isElement<cgmBeginPicture>(e.get())) {
                mf->appendPicture(
                    &input,
                    std::unique_ptr<cgmBeginPicture>(static_cast<cgmBeginPicture*>(e.release())),
                    0);
                // The decoder now stands just after BEGIN PICTURE, and the rest of the file is
                // left for the picture's readIn.
                return;
            }
            mf->elements().append(std::move(e));
        }
    }
    // Counts from 0 along the pictures known so far and reads nothing: with threePictures,
    // picture(1) is null until picture 0 has been read. A null metafile also gives null.
    cgmPicture* picture(int inK) const {
        cgmPicture* p = mf ? mf->pictures() : nullptr;
        while (p && inK-- > 0)
            p = p->next();
        return p;
    }
    // Members are built in this order, and input takes file.handle(), so file must come first.
    // Destruction runs backwards, which keeps the file open until the decoder is gone.
    byteFile file;
    binaryInput input;
    std::unique_ptr<cgmMetafile> mf;
};

std::string written(cgmPicture* inPicture) {
    recordingOutput out;
    inPicture->cgmOut(&out);
    return out.text;
}

std::vector<std::string> keywords(baseCGM* inList) {
    std::vector<std::string> names;
    for (baseCGM* e = inList; e; e = e->next())
        names.emplace_back(e->cgmName());
    return names;
}

// everything up to and including picture 2's BEGIN PICTURE
const bytes upToPicture2 = join({beginMf, cmd(1, 1, i16({2})), cmd(1, 2, str("three")),
                                 beginPic("p1"), cmd(2, 6, i16({100, 200, 500, 800})), body,
                                 line({100, 200, 500, 800}), endPic, beginPic("p2")});
// p1 has its own extent and a line, p2 a line but no extent, and p3 an empty body, so an extent
// carried over from p1 would show in p2. The file begins with upToPicture2 byte for byte, which is
// why its size gives p2's position.
const bytes threePictures =
    join({upToPicture2, body, line({1, 2, 3, 4}), endPic, beginPic("p3"), body, endPic, endMf});

} // namespace

TEST(pictureReading, readsPictureByPictureAndDiscoversTheNext) {
    errorCapture errors;
    openedFile f(threePictures);
    ASSERT_NE(f.mf, nullptr);
    EXPECT_EQ(f.mf->version(), 2);
    EXPECT_EQ(*f.mf->description(), "three");
    EXPECT_EQ(keywords(f.mf->contents()),
              (std::vector<std::string>{"BegMf", "MFVersion", "MFDesc"}));
    cgmPicture* p1 = f.picture(0);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->name(), "p1");
    EXPECT_EQ(p1->next(), nullptr);

    // To find the next picture, readIn goes on past END PICTURE to the next BEGIN PICTURE. That
    // element goes to the new p2 and not into p1's contents, which end with EndPic.
    ASSERT_EQ(p1->readIn(), 1);
    EXPECT_EQ(keywords(p1->contents()),
              (std::vector<std::string>{"VDCExt", "BegPicBody", "Line", "EndPic"}));
    EXPECT_EQ(traceFormat::points(p1->vdcExtent()), "100,200 500,800");
    cgmPicture* p2 = p1->next();
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->name(), "p2");
    EXPECT_EQ(p2->prev(), p1);
    // just after its BEGIN PICTURE
    EXPECT_EQ(p2->position(), static_cast<long>(upToPicture2.size()));
    baseCGM* firstRead = p1->contents();
    EXPECT_EQ(p1->readIn(), 1); // in memory already
    EXPECT_EQ(p1->contents(), firstRead);

    const std::string once = written(p1);
    p1->setAside();
    EXPECT_EQ(p1->contents(), nullptr);
    // The picture's modes must forget the extent along with the contents it came from; the query
    // then falls back on the metafile's default.
    EXPECT_EQ(p1->modes().vdcExtent, nullptr);
    EXPECT_EQ(traceFormat::points(p1->vdcExtent()), "0,0 32767,32767");
    EXPECT_EQ(p1->readIn(), 1); // stops at its END PICTURE now that p2 is known
    EXPECT_EQ(written(p1), once);
    EXPECT_EQ(p1->next(), p2);

    ASSERT_EQ(p2->readIn(), 1);
    EXPECT_EQ(traceFormat::points(p2->vdcExtent()), "0,0 32767,32767");
    cgmPicture* p3 = p2->next();
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->readIn(), 1); // ends at END METAFILE
    EXPECT_EQ(p3->next(), nullptr);
    EXPECT_EQ(keywords(p3->contents()), (std::vector<std::string>{"BegPicBody", "EndPic"}));
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(pictureReading, fileCutShortKeepsWhatWasRead) {
    errorCapture errors;
    // picture 2 ends inside its polyline
    const bytes polyline = line({1, 2, 3, 4});
    // The four bytes kept are the polyline's two-byte header and a single 16-bit coordinate, while
    // the header announces eight bytes of points.
    openedFile f(join({upToPicture2, body, bytes(polyline.begin(), polyline.begin() + 4)}));
    cgmPicture* p1 = f.picture(0);
    ASSERT_EQ(p1->readIn(), 1);
    cgmPicture* p2 = p1->next();
    ASSERT_NE(p2, nullptr);
    // A 0 from readIn does not mean an empty picture: the elements finished before the cut stay,
    // and the unfinished polyline is left out.
    EXPECT_EQ(p2->readIn(), 0);
    EXPECT_EQ(keywords(p2->contents()), (std::vector<std::string>{"BegPicBody"}));
    EXPECT_EQ(p2->next(), nullptr);
}

TEST(pictureReading, secondBeginPictureOnceTheNextIsKnownIsReported) {
    errorCapture errors;
    // p1 has no END PICTURE
    openedFile f(join({beginMf, beginPic("p1"), body, beginPic("p2"), body, endPic, endMf}));
    cgmPicture* p1 = f.picture(0);
    // p2 is not known yet, so its BEGIN PICTURE is taken as the end of p1 and the read succeeds.
    ASSERT_EQ(p1->readIn(), 1);
    ASSERT_NE(p1->next(), nullptr);
    p1->setAside();
    // The same bytes now fail: with p2 in the chain, p1 is expected to stop at an END PICTURE, and
    // taking the BEGIN PICTURE again would add p2 twice. The body read before the fault is kept.
    EXPECT_EQ(p1->readIn(), 0);
    EXPECT_TRUE(errors.has("unexpected begin picture"));
    EXPECT_EQ(keywords(p1->contents()), (std::vector<std::string>{"BegPicBody"}));
}

// newPicBody carries the size of the extent and its first corner negated: 500 - 100 = 400, 800 -
// 200 = 600, then -100 and -200. The polyline still arrives in the file's own coordinates.
TEST(pictureDisplay, framesThePictureInOrder) {
    openedFile f(threePictures);
    cgmPicture* p1 = f.picture(0);
    ASSERT_EQ(p1->readIn(), 1);
    traceDisplay d;
    EXPECT_EQ(p1->display(&d), 1);
    EXPECT_EQ(d.trace(), "newPic\nstartPic\nnewPicBody 400 600 -100 -200\nclearScreen\n"
                         "polyline 2: 100,200 500,800\nendPic\n");
    EXPECT_TRUE(d.balanced());
}

TEST(pictureDisplay, defaultCharacterHeightIsAHundredthOfTheExtent) {
    openedFile f(threePictures);
    cgmPicture* p2 = f.picture(0);
    ASSERT_EQ(p2->readIn(), 1);
    p2 = p2->next();
    ASSERT_EQ(p2->readIn(), 1);
    traceDisplay d;
    // The height is looked at after display has run: 32767 / 100 = 327.67.
    p2->display(&d);
    EXPECT_NEAR(p2->container()->tInfo.height(), 327.67f, 0.001f);
}

TEST(pictureDisplay, defaultsReplacementIsAppliedAtEachPicture) {
    // the replacement holds CLIP INDICATOR off and LINE WIDTH SPECIFICATION MODE abstract
    const bytes defaults = cmd(1, 12, join({cmd(3, 6, i16({0})), cmd(2, 3, i16({0}))}));
    openedFile f(join({beginMf, defaults, beginPic("p1"), body, endPic, endMf}));
    ASSERT_NE(f.mf->defaults(), nullptr);
    EXPECT_EQ(f.mf->lineMode(), 0);
    cgmPicture* p1 = f.picture(0);
    ASSERT_EQ(p1->readIn(), 1);
    EXPECT_EQ(p1->lineMode(), 0);
    traceDisplay d;
    p1->display(&d);
    EXPECT_EQ(d.trace(),
              "newPic\nstartPic\nclip 0\nnewPicBody 32767 32767 0 0\nclearScreen\nendPic\n");

    recordingOutput out;
    f.mf->cgmOut(&out);
    EXPECT_EQ(out.text, "startCmd BegMf\noutString \"mf\"\nendCmd\nstartCmd BegMFDefaults\n"
                        "outDefaults 2\nendCmd\nstartCmd BegPic\noutString \"p1\"\nendCmd\n"
                        "startCmd BegPicBody\nendCmd\nstartCmd EndPic\nendCmd\n");
}

// An answer comes from the picture's own elements first, then from the metafile's defaults
// replacement, then from the built-in value. In the last case both extents belong to the picture
// and the later one wins, 0,0 2,2 over 0,0 1,1.
TEST(containerQueries, pictureFallsBackOnTheMetafileAndItsDefaults) {
    struct queryCase {
        const char* what;
        bytes descriptor;
        bytes pictureDescriptor;
        int lineMode;
        const char* extent;
    };
    const bytes realVdc = cmd(1, 3, i16({1}));
    const queryCase cases[] = {
        {"nothing anywhere", {}, {}, 1, "0,0 32767,32767"},
        {"real VDC, no extent", realVdc, {}, 1, "0,0 1,1"},
        {"metafile defaults",
         cmd(1, 12, join({cmd(2, 3, i16({0})), cmd(2, 6, i16({-5, -5, 5, 5}))})),
         {},
         0,
         "-5,-5 5,5"},
        {"picture's own over defaults",
         cmd(1, 12, join({cmd(2, 3, i16({0})), cmd(2, 6, i16({-5, -5, 5, 5}))})),
         join({cmd(2, 3, i16({1})), cmd(2, 6, i16({0, 0, 1, 1})), cmd(2, 6, i16({0, 0, 2, 2}))}), 1,
         "0,0 2,2"},
    };
    for (const queryCase& c : cases) {
        openedFile f(
            join({beginMf, c.descriptor, beginPic("p"), c.pictureDescriptor, body, endPic, endMf}));
        cgmPicture* p = f.picture(0);
        ASSERT_NE(p, nullptr) << c.what;
        ASSERT_EQ(p->readIn(), 1) << c.what;
        EXPECT_EQ(p->lineMode(), c.lineMode) << c.what;
        EXPECT_EQ(traceFormat::points(p->vdcExtent()), c.extent) << c.what;
        p->setAside(); // back to the metafile's answers
        EXPECT_EQ(p->lineMode(), f.mf->lineMode()) << c.what;
        EXPECT_EQ(p->vdcExtent(), f.mf->vdcExtent()) << c.what;
    }
}

TEST(conversion, writesOnlyTheWantedPicturesAndSetsAllAside) {
    openedFile f(threePictures);
    f.picture(0)->setWant(0);
    recordingOutput out;
    // Picture 1 is not wanted, yet it has to be gone through, because the later pictures are found
    // that way; afterwards picture(1) can be asked for.
    ASSERT_EQ(f.mf->cgmOut(&out), 1);
    cgmPicture* p2 = f.picture(1);
    ASSERT_NE(p2, nullptr);
    p2->setWant(0); // learn the chain first, then want only picture 2
    f.picture(0)->setWant(0);
    f.picture(2)->setWant(0);
    p2->setWant(1);
    recordingOutput only2;
    ASSERT_EQ(f.mf->cgmOut(&only2), 1);
    EXPECT_EQ(only2.text, "startCmd BegMf\noutString \"mf\"\nendCmd\nstartCmd MFVersion\noutInt 2\n"
                          "endCmd\nstartCmd MFDesc\noutString \"three\"\nendCmd\n"
                          "startCmd BegPic\noutString \"p2\"\nendCmd\nstartCmd BegPicBody\nendCmd\n"
                          "startCmd Line\noutVdcPts 1,2 3,4\nendCmd\nstartCmd EndPic\nendCmd\n");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(f.picture(k)->contents(), nullptr) << k;
}

TEST(registrations, elementsReadInsideAPictureDoNotChangeTheMetafile) {
    errorCapture errors;
    // picture 1 carries descriptor elements and precisions it should not;
    // picture 2 must still read at the metafile's precisions
    const bytes p1Inside = join({cmd(1, 1, i16({7})), cmd(1, 10, u8({0, 0, 0, 100, 100, 100})),
                                 cmd(1, 3, i16({0})), cmd(3, 1, i16({32})), cmd(1, 4, i16({32}))});
    openedFile f(join({beginMf, cmd(1, 1, i16({2})), beginPic("p1"), p1Inside, body, endPic,
                       beginPic("p2"), cmd(2, 6, i16({0, 0, 300, 400})), body, endPic, endMf}));
    cgmPicture* p1 = f.picture(0);
    ASSERT_EQ(p1->readIn(), 1);
    EXPECT_EQ(f.mf->version(), 2); // the descriptor's
    EXPECT_EQ(f.mf->colrExtent(), &f.mf->defExtent);
    EXPECT_EQ(p1->colrExtent()->white.getValue(0), 100); // in force in the picture
    // This pointer is used after p1 is set aside, so the extent it refers to must not be freed
    // with p1's contents.
    const colrValueExtent* extentSeen = p1->colrExtent();
    p1->setAside();
    EXPECT_EQ(p1->colrExtent(), &f.mf->defExtent);
    EXPECT_EQ(extentSeen->white.getValue(0), 100); // still readable by those that kept it
    cgmPicture* p2 = p1->next();
    ASSERT_NE(p2, nullptr);
    ASSERT_EQ(p2->readIn(), 1);
    // p1 asked for 32-bit integers, but two bytes are in force again. Had its 32-bit VDC precision
    // stayed as well, the eight bytes of 0 0 300 400 would be taken as two numbers instead of
    // four.
    EXPECT_EQ(f.input.myIntPrec()->noBytes, 2);
    EXPECT_EQ(traceFormat::points(p2->vdcExtent()), "0,0 300,400");
    for (int round = 0; round < 3; ++round) { // reading again leaks nothing, piles nothing up
        p1->readIn();
        p1->setAside();
    }
}

TEST(registrations, defaultsReplacementInsideAPictureStaysWithItsElement) {
    errorCapture errors;
    const bytes defaults = cmd(1, 12, join({cmd(2, 3, i16({0})), cmd(3, 6, i16({0}))}));
    openedFile f(join({beginMf, beginPic("p1"), defaults, body, endPic, endMf}));
    cgmPicture* p1 = f.picture(0);
    // Repeated so that a replacement left registered by one read would show, as a non-null
    // defaults() or as a line mode still 0 after setAside.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(p1->readIn(), 1);
        EXPECT_EQ(f.mf->defaults(), nullptr);
        EXPECT_EQ(p1->lineMode(), 0); // its elements apply to the picture
        EXPECT_EQ(f.mf->lineMode(), 1);
        EXPECT_EQ(written(p1), "startCmd BegPic\noutString \"p1\"\nendCmd\nstartCmd BegMFDefaults\n"
                               "outDefaults 2\nendCmd\nstartCmd BegPicBody\nendCmd\n"
                               "startCmd EndPic\nendCmd\n");
        p1->setAside();
        EXPECT_EQ(p1->lineMode(), 1);
    }
}
