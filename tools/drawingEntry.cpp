// The drawing module's one entry, found by name by the program that loads
// it (drawingModule.cpp).
#include "commands.h"

extern "C" __attribute__((visibility("default"))) int
tavinDrawingRender(const renderOptions& inOptions, reportPrinter& inReports) {
    return renderCommand(inOptions, inReports);
}
