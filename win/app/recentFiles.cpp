/*
 * Keeps a short list of file names, latest first, turns its entries into menu lines, and splits a
 * command line into names. Stored names pass through the constructor, which filters them; opened
 * and forget then change the list. All three compare with sameName, so two names that differ only
 * in case never stand side by side.
 */
#include "recentFiles.h"

#include <algorithm>
#include <cctype>

namespace {

// A menu line longer than this is shortened in the middle.
const size_t longestMenuName = 60;

bool sameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // Taken as unsigned char because tolower is undefined for negative values.
               return std::tolower(x) == std::tolower(y);
           });
}

// Keeps the drive or share start and as much of the end as fits, cut at a
// backslash so that the file's own name stays whole.
std::string shortened(const std::string& name) {
    if (name.size() <= longestMenuName) return name;
    // "C:\..." gives 3 and a leading backslash gives 1; with no backslash, npos + 1 wraps to 0 and
    // no head is kept.
    const size_t head = std::min<size_t>(name.find('\\') + 1, 3);
    const std::string gap = "...";
    // An 80-character name with head 3 starts its tail at 80 - 54 = 26, for 60 in all. Moving on
    // to the next backslash only shortens it; falling back to the last one, for a very long file
    // name, can exceed 60.
    size_t tail = name.size() - (longestMenuName - head - gap.size());
    const size_t slash = name.find('\\', tail);
    if (slash != std::string::npos)
        tail = slash;
    else
        tail = name.rfind('\\') != std::string::npos ? name.rfind('\\') : tail;
    return name.substr(0, head) + gap + name.substr(tail);
}

} // namespace

recentFiles::recentFiles(const std::vector<std::string>& kept) {
    for (const std::string& name : kept) {
        if (name.empty() || list.size() == most) continue;
        if (std::none_of(list.begin(), list.end(),
                         [&](const std::string& had) { return sameName(had, name); }))
            list.push_back(name);
    }
}

void recentFiles::opened(const std::string& name) {
    if (name.empty()) return;
    // Removing the old entry first moves a reopened file to the front and takes its new spelling.
    forget(name);
    list.insert(list.begin(), name);
    if (list.size() > most) list.resize(most);
}

void recentFiles::forget(const std::string& name) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::string& had) { return sameName(had, name); }),
               list.end());
}

std::string recentFiles::menuText(size_t index, const std::string& name) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    // Shortened before the ampersands are doubled, so the doubling does not count towards the
    // limit.
    for (char c : shortened(name)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

std::vector<std::string> commandLineNames(const std::string& line) {
    std::vector<std::string> names;
    std::string name;
    bool quoted = false;
    bool started = false;
    for (char c : line) {
        // Quotes are dropped and only switch the mode, so "my file.cgm" in quotes stays one name.
        // An empty pair yields no name, and an unclosed quote runs to the end of the line.
        if (c == '"') {
            quoted = !quoted;
            started = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (started && !name.empty()) names.push_back(name);
            name.clear();
            started = false;
            continue;
        }
        name += c;
        started = true;
    }
    if (!name.empty()) names.push_back(name);
    return names;
}
