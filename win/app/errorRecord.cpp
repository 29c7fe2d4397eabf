/*
 * Counts each report, lists the early ones with the reading position current at that moment, and
 * keeps one message apart from the list; the text is built from the entries only when asked for.
 */
#include "errorRecord.h"

#include "basicio/reportContext.h"

void errorRecord::report(const char* message, const char* detail, int flag) {
    ++errors;
    if (listed.size() < maxListed) {
        const reportContext& about = currentReportContext();
        entry e;
        e.message = message ? message : "";
        e.detail = detail ? detail : "";
        e.element = about.element ? about.element : "";
        e.offset = about.offset;
        e.severe = flag == 0;
        listed.push_back(std::move(e));
    }
    if (flag == 0) {
        severeSeen = true;
        // Clearing this lets the store below run again, so the latest severe error replaces even
        // an earlier severe one, while a later warning returns early.
        kept = false;
    } else if (kept) {
        return;
    }
    firstMessage = message ? message : "";
    firstDetail = detail ? detail : "";
    kept = true;
}

std::string errorRecord::listing() const {
    std::string text;
    for (const entry& e : listed) {
        if (!text.empty()) text += "\r\n";
        text += e.severe ? "Error" : "Warning";
        if (!e.element.empty()) text += " in " + e.element;
        if (e.offset >= 0) text += " at byte " + std::to_string(e.offset);
        text += ": " + e.message;
        if (!e.detail.empty()) text += " " + e.detail;
    }
    // After 5003 reports the list holds 5000, so the last line says 3 more.
    if (errors > static_cast<int>(listed.size())) {
        if (!text.empty()) text += "\r\n";
        text +=
            "... and " + std::to_string(errors - static_cast<int>(listed.size())) + " more reports";
    }
    return text;
}
