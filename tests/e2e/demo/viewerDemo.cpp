// The demo without a display: opens a CGM file in the viewer as a person
// would, keeps screenshots of its pictures and converts it to clear text
// through the viewer's own menu and save dialog, then closes the viewer.
//
//   pctavin_demo.exe FOLDER FILE.cgm
//
// FOLDER (Windows form) receives a copy of the file, frame-1.bmp and
// frame-2.bmp (the viewer on each of the first two pictures) and the
// clear-text file the viewer writes beside the copy.
#include "../stories.h"

#include <cstdio>

using namespace e2e;

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "pctavin demo: %s\n", what);
    return 1;
}

std::string baseName(const std::string& path) {
    size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: pctavin_demo.exe FOLDER FILE.cgm");
    std::string folder = argv[1];
    if (folder.back() != '\\') folder += "\\";
    std::string sample = folder + baseName(argv[2]);
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!copyFile(argv[2], sample)) return fail("cannot copy the sample into the demo folder");

    session app;
    HWND document = openFromCommandLine(app, folder, sample);
    if (!document) return fail("the viewer did not open the sample");
    SendMessageA(app.client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document), 0);
    Sleep(800);
    if (!app.capture(app.frame(), folder + "frame-1.bmp", true)) return fail("no screenshot");
    std::printf("picture 1: %s\n", windowText(app.frame()).c_str());
    if (app.shiftKey(VK_F2)) {
        waitFor([&] { return windowText(document).compare(0, 7, "PAGE 2 ") == 0; }, 5000);
        Sleep(800);
        app.capture(app.frame(), folder + "frame-2.bmp", true);
        std::printf("picture 2: %s\n", windowText(app.frame()).c_str());
    }

    app.command(clearTextCommand);
    HWND save = app.waitForDialogWith(fileList);
    if (!save) return fail("no save dialog");
    std::string name = controlText(save, fileName);
    press(save, IDOK);
    if (HWND question = app.waitForMessageBox("Overwrite??", 2000)) press(question, IDOK);
    app.waitGone(save);
    std::string text = writtenFile(folder + name);
    if (text.empty()) return fail("the viewer wrote no clear text");
    std::printf("clear text: %s (%zu bytes)\n", (folder + name).c_str(), text.size());

    app.command(exitCommand);
    if (HWND question = app.waitForMessageBox("CGM Close")) press(question, IDOK);
    int status = app.waitForExit();
    std::printf("viewer ended with status %d\n", status);
    return status == 0 ? 0 : 1;
}
