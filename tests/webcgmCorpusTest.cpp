// The WebCGM test pictures of the shared corpus: files of every CGM
// version, with application structures, curves, tiles and the later
// attributes. Each reads without an unknown command, and its clear text
// reads back with no report but those the file itself gives (a mode
// element inside a picture body stays where the file put it) and converts
// again to the same text.
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> webcgmFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/webcgm-static", "/webcgm-dynamic"}) {
        const std::string dir = std::string(PCTAVIN_CORPUS) + folder;
        DIR* d = opendir(dir.c_str());
        if (!d) continue;
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() <= 4) continue;
            const std::string suffix = name.substr(name.size() - 4);
            if (suffix != ".cgm" && suffix != ".CGM") continue;
            std::string path = dir;
            path += '/';
            path += name;
            files.push_back(std::move(path));
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

harness::bytes contentsOf(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return harness::bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every picture read in and set aside again.
void readEveryPicture(const harness::bytes& inFile) {
    byteFile in(inFile);
    cgmFile file(nullptr, in.handle());
    if (!file.foundMetafile()) return;
    for (cgmPicture* p = file.foundMetafile()->firstPic; p; p = p->next()) {
        p->readIn();
        p->setAside();
    }
}

} // namespace

TEST(webcgmCorpus, everyElementIsKnownAndItsClearTextIsStable) {
    const std::vector<std::string> files = webcgmFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << PCTAVIN_CORPUS;
    int unknown = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const harness::bytes file = contentsOf(path);
        {
            errorCapture errors;
            readEveryPicture(file);
            for (const report& r : errors.reports)
                if (r.message == "unknown command") {
                    ++unknown;
                    ADD_FAILURE() << "unknown command " << r.detail;
                }
        }
        std::string first;
        std::vector<std::string> ownReports;
        {
            errorCapture errors;
            first = roundTrip::clearTextOf(file);
            for (const report& r : errors.reports)
                ownReports.push_back(r.message);
        }
        ASSERT_NE(first, "<failed>");
        errorCapture errors;
        EXPECT_EQ(roundTrip::clearTextOf(first), first);
        for (const report& r : errors.reports)
            EXPECT_NE(std::find(ownReports.begin(), ownReports.end(), r.message), ownReports.end())
                << r.message << " / " << r.detail;
    }
    RecordProperty("files", static_cast<int>(files.size()));
    RecordProperty("unknownCommands", unknown);
}
