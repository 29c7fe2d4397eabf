// tavin info, run as the installed tool would be: its lines, its reports
// and its exit status, on the bundled sample, on small made-up files and,
// when the corpus of real files is there, on files of every encoding.

#include "metafileRoundTrip.h"
#include "shellRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct run {
    std::string out;
    std::string err; // the reports
    int status = -1;
};

// Runs tavin info with the given arguments (already quoted).
run info(const std::string& arguments) {
    // tests may run side by side: one file per process
    const std::string errPath =
        ::testing::TempDir() + "tavinInfoTest." + std::to_string(getpid()) + ".err";
    const shellRun ran =
        runShell(shellWord(PCTAVIN_TAVIN) + " info " + arguments + " 2>" + shellWord(errPath));
    std::ifstream errors(errPath, std::ios::binary);
    std::ostringstream text;
    text << errors.rdbuf();
    std::remove(errPath.c_str());
    return {ran.out, text.str(), ran.status};
}

run infoOn(const std::string& path) { return info(shellWord(path)); }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines(text))
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

std::string lastLine(const std::string& text) {
    std::vector<std::string> all = lines(text);
    return all.empty() ? "" : all.back();
}

// A file of the given bytes in the test's temporary folder.
std::string fileOf(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string corpus() {
    const char* fromEnvironment = std::getenv("PCTAVIN_CORPUS");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : PCTAVIN_CORPUS;
}

bool isDirectory(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

} // namespace

TEST(tavinInfo, DescribesTheSample) {
    run r = infoOn(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "file: " + std::string(PCTAVIN_FIXTURES) +
                         "/twoPictures.cgm\n"
                         "decoder: binary\n"
                         "metafile: \"pcTavin sample\"\n"
                         "version: 1\n"
                         "description: \"two pictures for the tavin demo\"\n"
                         "vdc type: integer\n"
                         "picture 1: \"first\"\n"
                         "picture 2: \"second\"\n"
                         "pictures: 2, reports: 0\n");
}

TEST(tavinInfo, UsageErrorsAndUnreadableFiles) {
    EXPECT_EQ(info("").status, 2);
    EXPECT_EQ(info("- b").status, 2);
    run help = info("-h");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("pictures: P, reports: N"), std::string::npos) << help.out;

    run missing = infoOn(::testing::TempDir() + "no such file.cgm");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(infoOn(::testing::TempDir()).status, 1); // a directory
}

TEST(tavinInfo, FilesThatAreNoMetafile) {
    struct oneCase {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string decoder;
        std::string report;
    };
    const std::vector<oneCase> cases = {
        {"a JPEG",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10},
         "none",
         "report: warning: unknown format CGM file (header = [255, 216, 255, 224])"},
        {"too short for a header", {0x00}, "none", "report: warning: couldn't get file header"},
    };
    for (const oneCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = fileOf("info.bad", c.bytes);
        run r = infoOn(path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(linesStarting(r.out, "decoder: "),
                  std::vector<std::string>{"decoder: " + c.decoder});
        std::vector<std::string> reports = linesStarting(r.err, "report: ");
        ASSERT_FALSE(reports.empty()) << r.err;
        EXPECT_EQ(reports.back().compare(0, c.report.size(), c.report), 0) << r.err;
        EXPECT_TRUE(linesStarting(r.out, "metafile: ").empty());
        EXPECT_EQ(lastLine(r.out), "pictures: 0, reports: " + std::to_string(reports.size()));
        std::remove(path.c_str());
    }
}

TEST(tavinInfo, EmptyMetafileHasNoPictures) {
    // BEGIN METAFILE "e", END METAFILE
    std::string path = fileOf("info.empty", {0x00, 0x22, 0x01, 'e', 0x00, 0x40});
    run r = infoOn(path);
    EXPECT_EQ(r.status, 0); // warnings only
    EXPECT_EQ(linesStarting(r.out, "metafile: "), std::vector<std::string>{"metafile: \"e\""});
    EXPECT_EQ(linesStarting(r.out, "vdc type: "), std::vector<std::string>{"vdc type: integer"});
    // a metafile of no pictures is complete: nothing to report
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lastLine(r.out), "pictures: 0, reports: 0");
    std::remove(path.c_str());
}

// ---- real files ----

namespace {

struct realFile {
    const char* path; // under the corpus folder
    const char* decoder;
    int pictures;
    std::vector<std::string> names; // the first pictures' names, quoted as printed
    int metafiles;
    int status;
};

void checkRealFile(const realFile& f) {
    SCOPED_TRACE(f.path);
    run r = infoOn(corpus() + "/" + f.path);
    EXPECT_EQ(r.status, f.status) << r.out;
    EXPECT_EQ(linesStarting(r.out, "decoder: "),
              std::vector<std::string>{std::string("decoder: ") + f.decoder});
    std::vector<std::string> pictures = linesStarting(r.out, "picture ");
    EXPECT_EQ(pictures.size(), static_cast<size_t>(f.pictures)) << r.out;
    for (size_t k = 0; k < f.names.size() && k < pictures.size(); ++k)
        EXPECT_EQ(pictures[k], "picture " + std::to_string(k + 1) + ": " + f.names[k]);
    std::vector<std::string> expected;
    if (f.metafiles > 1) expected.push_back("metafiles: " + std::to_string(f.metafiles));
    EXPECT_EQ(linesStarting(r.out, "metafiles: "), expected);
    EXPECT_EQ(linesStarting(r.out, "metafile: ").size(), static_cast<size_t>(f.metafiles));
    std::string summary = "pictures: " + std::to_string(f.pictures) + ", reports: ";
    EXPECT_EQ(lastLine(r.out).compare(0, summary.size(), summary), 0) << r.out;
}

// One row of the generated files' manifest.
struct manifestRow {
    std::string path; // under generated/
    std::string encoding;
    int pictures;
    int metafiles;
};

std::vector<manifestRow> manifestRows() {
    std::vector<manifestRow> rows;
    std::ifstream in(corpus() + "/generated/MANIFEST.md");
    std::string row;
    while (std::getline(in, row)) {
        if (row.compare(0, 2, "| ") != 0) continue;
        // cells are split at '|', except where a command writes it as "\|"
        std::vector<std::string> cells;
        std::string cell;
        for (size_t i = 2; i < row.size(); ++i) {
            if (row[i] == '|' && row[i - 1] != '\\') {
                cells.push_back(cell);
                cell.clear();
                continue;
            }
            cell += row[i];
        }
        if (cells.size() < 8) continue;
        for (std::string& c : cells) {
            while (!c.empty() && c.front() == ' ')
                c.erase(0, 1);
            while (!c.empty() && c.back() == ' ')
                c.pop_back();
        }
        if (cells[0].find(".cgm") == std::string::npos &&
            cells[0].find(".ncgm") == std::string::npos)
            continue;
        if (cells[6].empty() || cells[6].find_first_not_of("0123456789") != std::string::npos)
            continue;
        rows.push_back(
            {cells[0], cells[3], std::atoi(cells[6].c_str()), std::atoi(cells[7].c_str())});
    }
    return rows;
}

// tavin on one manifest row: binary and NCAR files list exactly the
// pictures the manifest gives (of a file of concatenated metafiles, those
// of all, the metafiles counted); clear-text files alike. Whatever the
// file, tavin ends with its summary line.
void checkManifestRow(const manifestRow& row) {
    SCOPED_TRACE(row.path);
    run r = infoOn(corpus() + "/generated/" + row.path);
    int listed = -1, reports = -1;
    char rest = 0;
    const std::string last = lastLine(r.out);
    ASSERT_EQ(std::sscanf(last.c_str(), "pictures: %d, reports: %d%c", &listed, &reports, &rest), 2)
        << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> expected;
    if (row.metafiles > 1) expected.push_back("metafiles: " + std::to_string(row.metafiles));
    EXPECT_EQ(linesStarting(r.out, "metafiles: "), expected);
    EXPECT_EQ(listed, row.pictures) << r.out;
}

} // namespace

TEST(tavinInfo, RealBinaryAndClearTextFiles) {
    if (!isDirectory(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
    const std::string ncarName = "\"" + std::string(60, ' ') + "\"";
    const std::vector<realFile> files = {
        {"webcgm-static/ALLELM01.cgm", "binary", 1, {"\"picture 1\""}, 1, 0},
        {"webcgm-static/ESCAPE01.cgm", "binary", 1, {"\"\""}, 1, 0},
        {"generated/ncgm2cgm/ncargtest_tgrida.cgm", "binary", 9, {ncarName}, 1, 0},
        // one complete metafile per page: each page is a picture of the file
        {"generated/gnuplot/gp_multipage4_mono.cgm",
         "binary",
         4,
         {"\"PICTURE1\"", "\"PICTURE1\"", "\"PICTURE1\"", "\"PICTURE1\""},
         4,
         0},
        {"generated/plotutils/plot_multipage3_bin.cgm",
         "binary",
         3,
         {"\"picture_1\"", "\"picture_2\"", "\"picture_3\""},
         1,
         0},
        {"generated/pstoedit/empty_bitmap_eps_bin.cgm", "binary", 0, {}, 1, 0},
        {"generated/plotutils/plot_multipage3_txt.cgm",
         "clear text",
         3,
         {"\"picture_1\"", "\"picture_2\"", "\"picture_3\""},
         1,
         0},
    };
    for (const realFile& f : files)
        checkRealFile(f);
    int checked = 0;
    for (const manifestRow& row : manifestRows()) {
        if (row.encoding == "NCAR") continue;
        checkManifestRow(row);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no rows read from the manifest";
}

// NCAR files are scanned and their pictures placed in the joined data
// stream, through the decoder's own positions. The metafile, its pictures
// and the scan hold only a cgmInput, so pos() and goTo() must reach the
// NCAR decoder's versions through it; raw file offsets lose all pictures
// after the second.
TEST(tavinInfo, RealNCARFiles) {
    if (!isDirectory(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
    const std::string ncarName = "\"" + std::string(60, ' ') + "\"";
    const std::vector<realFile> files = {
        {"generated/ncarg/ncargtest_tgrida.ncgm", "NCAR", 9, {ncarName, ncarName}, 1, 0},
        {"generated/ncarg/gks_raw_primitives.ncgm", "NCAR", 3, {ncarName}, 1, 0},
        {"generated/ncarg/ncargtest_tezmap.ncgm", "NCAR", 10, {}, 1, 0},
    };
    for (const realFile& f : files)
        checkRealFile(f);
    int checked = 0;
    for (const manifestRow& row : manifestRows()) {
        if (row.encoding != "NCAR") continue;
        checkManifestRow(row);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no NCAR rows read from the manifest";
}

// ---- the profile and --json ----

namespace {

// A binary command of class inClass, element inId (parameters of fewer than
// 32768 bytes).
std::vector<unsigned char> command(int inClass, int inId, const std::string& inParameters) {
    const size_t size = inParameters.size();
    std::string out;
    out += static_cast<char>((inClass << 4) | (inId >> 3));
    // the long form past 30 bytes: the length in a word of its own
    out += static_cast<char>(((inId & 7) << 5) | static_cast<int>(size < 31 ? size : 31));
    if (size >= 31) {
        out += static_cast<char>(size >> 8);
        out += static_cast<char>(size & 0xff);
    }
    out += inParameters;
    if (size % 2) out += '\0';
    return std::vector<unsigned char>(out.begin(), out.end());
}

// A string parameter of fewer than 255 bytes: its length, then the bytes.
std::string shortString(const std::string& inText) {
    return std::string(1, static_cast<char>(inText.size())) + inText;
}

// BEGIN METAFILE inName, METAFILE DESCRIPTION inDescription (when given),
// one empty picture, END METAFILE.
std::vector<unsigned char> smallMetafile(const std::string& inName,
                                         const std::string& inDescription,
                                         const std::string& inPicture) {
    std::vector<unsigned char> out;
    for (const std::vector<unsigned char>& c :
         {command(0, 1, shortString(inName)), command(1, 1, std::string("\0\x02", 2)),
          inDescription.empty() ? std::vector<unsigned char>{}
                                : command(1, 2, shortString(inDescription)),
          command(0, 3, shortString(inPicture)), command(0, 4, ""), command(0, 5, ""),
          command(0, 2, "")})
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

// The text lines info writes, made again from its JSON (names quoted as
// info quotes them).
std::string textOfJson(const nlohmann::json& j) {
    auto quote = [](const std::string& s) {
        std::string q = "\"";
        for (char c : s) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", u);
                q += hex;
            } else {
                q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
            }
        }
        return q + "\"";
    };
    std::string text = "file: " + j.at("file").get<std::string>() +
                       "\ndecoder: " + j.at("decoder").get<std::string>() + "\n";
    for (const nlohmann::json& m : j.at("metafiles")) {
        text += "metafile: " + quote(m.at("name")) + "\n";
        text += "version: " + std::to_string(m.at("version").get<int>()) + "\n";
        if (!m.at("description").is_null())
            text += "description: " + quote(m.at("description")) + "\n";
        if (!m.at("profileId").is_null()) text += "profile: " + quote(m.at("profileId")) + "\n";
        if (!m.at("profileEdition").is_null())
            text += "profile edition: " + quote(m.at("profileEdition")) + "\n";
        text += "vdc type: " + m.at("vdcType").get<std::string>() + "\n";
        for (const nlohmann::json& p : m.at("pictures")) {
            text += "picture " + std::to_string(p.at("number").get<long>()) + ": " +
                    quote(p.at("name")) + "\n";
            EXPECT_TRUE(p.at("structures").is_array());
            EXPECT_TRUE(p.at("segments").is_array());
        }
    }
    if (j.at("metafiles").size() > 1)
        text += "metafiles: " + std::to_string(j.at("metafiles").size()) + "\n";
    return text + "pictures: " + std::to_string(j.at("pictures").get<long>()) +
           ", reports: " + std::to_string(j.at("reports").get<long>()) + "\n";
}

} // namespace

TEST(tavinInfo, ProfileFromTheDescription) {
    struct oneCase {
        const char* description;
        std::vector<std::string> profile; // the profile lines
    };
    const std::vector<oneCase> cases = {
        {"\"ProfileId:WebCGM\"\"ProfileEd:2.1\"",
         {"profile: \"WebCGM\"", "profile edition: \"2.1\""}},
        {"\"ProfileId:ATA GRAPHICS\" \"Date:1\"", {"profile: \"ATA GRAPHICS\""}},
        {"profileid:WebCGM profileed:1.0 x", {"profile: \"WebCGM\"", "profile edition: \"1.0\""}},
        {"MyProfileId:no", {}},
        {"", {}},
    };
    for (const oneCase& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string path = fileOf("info.profile", smallMetafile("m", c.description, "p"));
        const run r = infoOn(path);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(linesStarting(r.out, "profile"), c.profile);
        std::remove(path.c_str());
    }
}

TEST(tavinInfo, JsonHoldsTheFactsOfTheText) {
    std::vector<unsigned char> two = smallMetafile("first", "\"ProfileId:WebCGM\"", "p1");
    const std::vector<unsigned char> second = smallMetafile("second", "", "p2");
    two.insert(two.end(), second.begin(), second.end());
    // three metafiles, the middle one of no pictures: its pictures list is empty
    std::vector<unsigned char> three = smallMetafile("first", "", "p1");
    const std::vector<unsigned char> empty = {0x00, 0x26, 0x05, 'e',  'm',
                                              'p',  't',  'y',  0x00, 0x40};
    three.insert(three.end(), empty.begin(), empty.end());
    three.insert(three.end(), second.begin(), second.end());
    struct oneCase {
        std::string path;
        std::string arguments;
        int metafiles;
        std::string profile; // of the first metafile, or none
    };
    std::vector<oneCase> cases = {
        {std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm", "", 1, ""},
        {fileOf("info.two", two), "", 2, "WebCGM"},
        {fileOf("info.two", two), " --pictures 2", 2, "WebCGM"},
        {fileOf("info.three", three), "", 3, ""},
        {fileOf("info.three", three), " --pictures 1", 3, ""},
    };
    if (isDirectory(corpus())) {
        cases.push_back({corpus() + "/webcgm-static/ALLELM01.cgm", "", 1, "WebCGM"});
        cases.push_back({corpus() + "/generated/gnuplot/gp_multipage4_mono.cgm", "", 4, ""});
    }
    for (const oneCase& c : cases) {
        SCOPED_TRACE(c.path + c.arguments);
        const run text = info(shellWord(c.path) + c.arguments);
        const run json = info(shellWord(c.path) + c.arguments + " --json");
        EXPECT_EQ(json.status, text.status);
        EXPECT_EQ(json.err, text.err);
        const nlohmann::json parsed = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << json.out;
        EXPECT_EQ(textOfJson(parsed), text.out) << json.out;
        // written in pieces, it is the text of the one object
        EXPECT_EQ(nlohmann::ordered_json::parse(json.out).dump(
                      2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                      "\n",
                  json.out);
        ASSERT_EQ(parsed.at("metafiles").size(), static_cast<size_t>(c.metafiles));
        const nlohmann::json& profile = parsed.at("metafiles").at(0).at("profileId");
        EXPECT_EQ(profile.is_null() ? "" : profile.get<std::string>(), c.profile);
    }
    std::remove(cases[1].path.c_str());
    std::remove(cases[3].path.c_str());
}

// The application structures of each picture, nested, with their names,
// layers, visibility and links, and the segments it defines.
TEST(tavinInfo, StructuresAndSegmentsOfEachPicture) {
    using namespace harness;
    const bytes body = join(
        {cmd(0, 21, join({str("layer1"), str("layer"), i16({0})})),
         cmd(9, 1, join({str("layername"), u8({8}), i16({14, 1}), str("Top")})), cmd(0, 22),
         cmd(0, 21, join({str("part"), str("grobject"), i16({0})})),
         cmd(9, 1, join({str("name"), u8({10}), i16({14, 1}), str("wheel")})),
         cmd(9, 1, join({str("visibility"), u8({8}), i16({14, 1}), str("off")})),
         cmd(9, 1, join({str("linkuri"), u8({12}), i16({14, 3}), str("b.cgm"), str(""), str("")})),
         cmd(0, 22), cmd(0, 23), cmd(0, 23), cmd(0, 6, i16({7})), cmd(0, 7)});
    const std::string path = fileOf("info.structures", roundTrip::binaryMetafile({}, body));
    const run r = infoOn(path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("  structure \"layer1\" type \"layer\" layer \"Top\"\n"
                         "    structure \"part\" type \"grobject\" name \"wheel\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("visibility \"off\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("b.cgm"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("segments: 7"), std::string::npos) << r.out;
    std::remove(path.c_str());
}

// The reports of reading come as the pictures are read, the first as the
// file opens and each later one when it is listed (read for its
// structures, then for its segments), and those about a picture's
// structures after its reading's; pictures not listed are not read. Each
// picture here has a rectangle of one point and one structure identifier
// given twice.
TEST(tavinInfo, ReportsComeAsEachPictureIsRead) {
    using namespace harness;
    const bytes structure =
        join({cmd(0, 21, join({str("x"), str("grobject"), i16({0})})), cmd(0, 22), cmd(0, 23)});
    auto picture = [&](const std::string& inName) {
        return join({cmd(0, 3, str(inName)), cmd(0, 4), cmd(4, 11, i16({0, 1})), structure,
                     structure, cmd(0, 5)});
    };
    const std::string path = fileOf(
        "info.reports", join({cmd(0, 1, str("m")), picture("one"), picture("two"), cmd(0, 2)}));
    const std::string rectangle = "report: warning: not enough points for rectangle in RECT at 12";
    const std::string twice = "report: warning: application structure identifier given twice (x)";
    struct oneCase {
        const char* arguments;
        int status;
        std::string reports;
        std::string last; // line of the output
    };
    const std::vector<oneCase> cases = {
        {"", 0,
         rectangle + "\n" + twice + "\n" + rectangle + " ... and 2 more\n" + twice +
             " ... and 1 more\n",
         "pictures: 2, reports: 5"},
        {" --pictures 2", 0, rectangle + "\n" + twice + "\n" + rectangle + " ... and 2 more\n",
         "pictures: 2, reports: 4"},
        {" --pictures 1 --json", 0, rectangle + "\n" + twice + "\n", "}"},
        // a list the file cannot satisfy: nothing written
        {" --pictures 3", 1,
         rectangle + "\ntavin info: " + path + " has 2 pictures: there is no picture 3\n", ""},
    };
    for (const oneCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const run r = info(shellWord(path) + c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.reports);
        EXPECT_EQ(lastLine(r.out), c.last) << r.out;
    }
    std::remove(path.c_str());
}
