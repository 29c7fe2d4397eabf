/*
 * Turns each library report into one bounded line, prints the first of its kind and counts the
 * rest. The scope object routes reports to handle(), which finds the printer through its context
 * pointer and calls report(). There a text key without the byte offset decides whether a kind is
 * new, and myIndex leads from that key to the counter in myKinds. finish() prints the counters
 * once, at the latest from the destructor, so the stream has to outlive the printer.
 */
#include "reportPrinter.h"

#include "basicio/reportContext.h"

#include <cctype>

reportPrinter::reportPrinter(std::FILE* inOut, bool inQuietWarnings)
    : myOut(inOut), myQuietWarnings(inQuietWarnings), myScope(&handle, this) {}

reportPrinter::~reportPrinter() { finish(); }

void reportPrinter::handle(const char* message, const char* detail, int flag, void* context) {
    static_cast<reportPrinter*>(context)->report(message, detail, flag);
}

void reportPrinter::report(const char* inMessage, const char* inDetail, int inFlag) {
    if (myIgnoring) return;
    // Counted before the stream and quiet tests, so the totals also hold reports that are not
    // printed.
    ++myReports;
    const bool isSevere = inFlag == 0;
    if (isSevere) ++mySevere;
    if (!myOut || (myQuietWarnings && !isSevere)) return;
    std::string line = "report: ";
    line += isSevere ? "severe: " : "warning: ";
    line += oneLine(inMessage);
    const std::string more = oneLine(inDetail);
    if (!more.empty()) line += " (" + more + ")";
    if (line.size() > maxLine) line = line.substr(0, maxLine) + "...";
    // reports of the same words about the same kind of element are one
    // kind; the line shows where the first of them was
    const reportContext& about = currentReportContext();
    if (about.element) {
        line += " in ";
        for (const char* c = about.element; *c; ++c)
            line += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    // The key is taken before the offset is added: the same warning at 120 and at 560 is one kind,
    // stored and shown with 120.
    const std::string kindKey = line;
    if (about.offset >= 0) line += " at " + std::to_string(about.offset);
    const auto known = myIndex.find(kindKey);
    if (known != myIndex.end()) {
        ++myKinds[known->second].again;
        return;
    }
    if (myKinds.size() >= maxKinds) {
        ++myNotShown;
        return;
    }
    myIndex.emplace(kindKey, myKinds.size());
    myKinds.push_back({line, 0});
    std::fprintf(myOut, "%s%s\n", myPrefix.c_str(), line.c_str());
}

void reportPrinter::finish() {
    if (myFinished || !myOut) return;
    myFinished = true;
    for (const kind& k : myKinds)
        if (k.again > 0)
            std::fprintf(myOut, "%s%s ... and %ld more\n", myPrefix.c_str(), k.line.c_str(),
                         k.again);
    if (myNotShown > 0)
        std::fprintf(myOut, "%sreport: ... and %ld more of other kinds, not shown\n",
                     myPrefix.c_str(), myNotShown);
    std::fflush(myOut);
}

std::string reportPrinter::oneLine(const char* inText) {
    std::string line;
    if (!inText) return line;
    // Up to maxLine + 1 characters are kept, one more than fits, so the caller's length test still
    // sees that the text was too long.
    for (const char* c = inText; *c && line.size() <= maxLine; ++c) {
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
            // Four characters and the terminator, as in \x1F, fit in the eight bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}
