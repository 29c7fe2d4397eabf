#include "reportPrinter.h"

reportPrinter::reportPrinter(std::FILE* inOut)
    : myOut(inOut), myReports(0), mySevere(0), myQuiet(false), myScope(&handle, this) {}

void reportPrinter::handle(const char* message, const char* detail, int flag, void* context) {
    reportPrinter* self = static_cast<reportPrinter*>(context);
    if (self->myQuiet) return;
    ++self->myReports;
    if (flag == 0) ++self->mySevere;
    if (!self->myOut) return;
    std::string line = "report: ";
    line += flag == 0 ? "severe: " : "warning: ";
    line += oneLine(message);
    std::string more = oneLine(detail);
    if (!more.empty()) line += " (" + more + ")";
    std::fprintf(self->myOut, "%s\n", line.c_str());
}

std::string reportPrinter::oneLine(const char* inText) {
    std::string line;
    if (!inText) return line;
    for (const char* c = inText; *c; ++c) {
        unsigned char u = static_cast<unsigned char>(*c);
        line += (u < 0x20 || u == 0x7F) ? ' ' : *c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string reportPrinter::quoted(const char* inText) {
    std::string out = "\"";
    for (const char* c = inText ? inText : ""; *c; ++c) {
        unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}
