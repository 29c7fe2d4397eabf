// tavin render, as the program runs it: the drawing code is a module of
// its own (tavin-drawing.so beside the program, or where it is installed),
// loaded the first time a picture is to be drawn, so that the commands that
// draw nothing start without the drawing libraries.
#include "commands.h"

#include <climits>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unistd.h>

#ifndef TAVIN_DRAWING_INSTALLED
#define TAVIN_DRAWING_INSTALLED "../lib/pctavin/tavin-drawing.so"
#endif

namespace {

using drawingEntry = int (*)(const renderOptions&, reportPrinter&);

struct drawingModule {
    drawingEntry render = nullptr;
    std::string problem; // why it could not be loaded
};

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? "" : program.substr(0, slash + 1);
}

drawingModule load() {
    drawingModule m;
    const std::string folder = programFolder();
    for (const std::string& name :
         {folder + "tavin-drawing.so", folder + TAVIN_DRAWING_INSTALLED}) {
        if (access(name.c_str(), F_OK) != 0) continue;
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            m.problem = "cannot load the drawing module " + name + ": " + (why ? why : "");
            return m;
        }
        // the module stays loaded until the program ends
        m.render = reinterpret_cast<drawingEntry>(dlsym(handle, "tavinDrawingRender"));
        if (!m.render) m.problem = name + " is no drawing module of this tavin";
        return m;
    }
    m.problem = "the drawing module is missing: neither " + folder + "tavin-drawing.so nor " +
                folder + TAVIN_DRAWING_INSTALLED + " is there";
    return m;
}

} // namespace

int renderCommand(const renderOptions& inOptions, reportPrinter& inReports) {
    static std::once_flag once;
    static drawingModule module;
    std::call_once(once, [] { module = load(); });
    if (!module.render) {
        complain("render", module.problem);
        return 1;
    }
    return module.render(inOptions, inReports);
}
