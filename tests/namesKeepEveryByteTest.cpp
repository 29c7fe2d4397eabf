// Names and designations keep every byte they are given, zero bytes,
// quotes and bytes above 127 included: in the model, in the clear text
// they are written to and in that clear text read back.

#include "cgm/applicationStructureElements.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/escapeElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "elementHarness.h"
#include "metafileRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace harness;

namespace {

const std::string awkward("a\0b\"c'\xff\x01z", 9);

// A version 4 metafile with awkward in every place that holds a name.
bytes everyName() {
    return join({cmd(0, 1, str(awkward)), cmd(1, 1, i16({4})), cmd(1, 2, str(awkward)),
                 cmd(1, 13, join({str("Helvetica"), str(awkward)})),
                 cmd(1, 14, join({i16({0}), str(awkward)})), cmd(0, 3, str(awkward)), cmd(0, 4),
                 cmd(7, 1, join({i16({1}), str(awkward)})),
                 cmd(7, 2, join({i16({3}), str(awkward)})),
                 cmd(0, 21, join({str(awkward), str(awkward), i16({0})})), cmd(0, 22), cmd(0, 23),
                 cmd(6, 1, join({i16({5}), str(awkward)})), cmd(0, 5), cmd(0, 2)});
}

struct place {
    const char* what;
    std::function<std::string(const roundTrip::opened&)> value;
    bool inClearText; // ESCAPE is not written to clear text
};

// The string inGet takes from the first element E of inFile; "<none>"
// when the file has no E.
template <typename E, typename getter>
std::string of(const roundTrip::opened& inFile, getter inGet) {
    const E* found = inFile.first<E>();
    return found ? inGet(*found) : "<none>";
}

const place places[] = {
    {"metafile name",
     [](const auto& f) { return of<cgmBeginMetafile>(f, [](auto& e) { return e.name(); }); }, true},
    {"metafile description",
     [](const auto& f) {
         return of<cgmMetafileDescription>(f, [](auto& e) { return e.mfDescription; });
     },
     true},
    {"described metafile",
     [](const auto& f) {
         const std::string* d = f.metafile()->description();
         return d ? *d : "<none>";
     },
     true},
    {"font list",
     [](const auto& f) {
         return of<cgmFontList>(f,
                                [](auto& e) { return e.myFonts.size() > 1 ? e.myFonts[1] : ""; });
     },
     true},
    {"character set designation",
     [](const auto& f) {
         return of<cgmCharacterSetList>(
             f, [](auto& e) { return e.myDesignations.empty() ? "" : e.myDesignations[0]; });
     },
     true},
    {"picture name", [](const auto& f) { return f.picture->name(); }, true},
    {"message", [](const auto& f) { return of<cgmMessage>(f, [](auto& e) { return e.myText; }); },
     true},
    {"application data",
     [](const auto& f) { return of<cgmApplData>(f, [](auto& e) { return e.myData; }); }, true},
    {"structure identifier",
     [](const auto& f) {
         return of<cgmBeginApplicationStructure>(f, [](auto& e) { return e.identifier; });
     },
     true},
    {"structure type",
     [](const auto& f) {
         return of<cgmBeginApplicationStructure>(f, [](auto& e) { return e.type; });
     },
     true},
    {"escape data",
     [](const auto& f) { return of<cgmEscapeElement>(f, [](auto& e) { return e.myData; }); },
     false},
};

} // namespace

TEST(namesKeepEveryByte, inTheModelAndThroughClearText) {
    errorCapture errors;
    const bytes binary = everyName();
    const std::string text = roundTrip::clearTextOf(binary);
    ASSERT_NE(text, "<failed>");
    EXPECT_EQ(roundTrip::clearTextOf(text), text);
    const roundTrip::opened fromBinary(binary);
    const roundTrip::opened fromText(text);
    ASSERT_NE(fromBinary.picture, nullptr);
    ASSERT_NE(fromText.picture, nullptr);
    for (const place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.value(fromBinary), awkward);
        if (p.inClearText) {
            EXPECT_EQ(p.value(fromText), awkward);
        }
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// A zero byte inside a quoted string is written as it is; the clear-text
// decoder keeps the bytes between the quotes, so the string ends only at
// its closing quote.
TEST(namesKeepEveryByte, zeroByteWrittenAsItIsInsideTheQuotes) {
    const std::string text = roundTrip::clearTextOf(everyName());
    EXPECT_NE(text.find(std::string("BegPic \"a\0b\"\"c'\xff\x01z\";", 19)), std::string::npos)
        << text;
}

// A picture index names its pictures with a length, so a name may hold a
// zero byte too.
TEST(namesKeepEveryByte, pictureIndexNames) {
    const std::string name("x\0y", 3);
    const bytes start = join({cmd(0, 1, str("indexed")), cmd(1, 1, i16({1}))});
    const bytes picture = join({cmd(0, 3, str(name)), cmd(0, 4), cmd(0, 5)});
    // the ESCAPE is 18 bytes: its header, the identifier and 13 of text,
    // padded
    const bytes file =
        join({start, cmd(6, 1, join({i16({-64}), str(std::string("1 18 3 x\0y 0", 12))})), picture,
              cmd(0, 2)});
    errorCapture errors;
    byteFile in(file);
    cgmFile opened("indexed.cgm", in.handle());
    ASSERT_NE(opened.foundMetafile(), nullptr);
    cgmPicture* first = opened.foundMetafile()->firstPic;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), name);
    EXPECT_EQ(first->readIn(), 1);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}
