/*
 * Turns the text of a picture list into number ranges and answers questions about them. parse()
 * fills the ranges and the other methods read them; having no ranges stands for all pictures.
 * Ranges stay in the order given, neither sorted nor merged.
 */
#include "pictureSelection.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A picture number from 1 at c, which moves past it.
bool number(const char*& c, long& out) {
    // strtol would skip blanks and accept a sign, so a digit must come first.
    if (*c < '0' || *c > '9') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(c, &end, 10);
    if (errno || out < 1) return false;
    c = end;
    return true;
}

} // namespace

bool pictureSelection::parse(const std::string& inText, pictureSelection& out, std::string& why) {
    // After a failure the ranges stay empty, which contains() takes as all pictures, so check the
    // result before using out.
    out.myRanges.clear();
    if (inText == "all") return true;
    why = "--pictures takes 'all' or numbers and ranges from 1, like 1,3-5";
    if (inText.empty()) {
        why = "--pictures needs a list: 'all' or numbers and ranges from 1, like 1,3-5";
        return false;
    }
    const char* c = inText.c_str();
    std::vector<range> ranges;
    // 1,3-5 gives {1,1} and {3,5}; a trailing comma fails because number() finds no digit after
    // it.
    for (;;) {
        range r{0, 0};
        if (!number(c, r.first)) return false;
        r.last = r.first;
        if (*c == '-') {
            ++c;
            if (!number(c, r.last)) return false;
            if (r.last < r.first) {
                why = "--pictures: the range " + std::to_string(r.first) + "-" +
                      std::to_string(r.last) + " runs backwards";
                return false;
            }
        }
        ranges.push_back(r);
        if (!*c) break;
        if (*c != ',') return false;
        ++c;
    }
    // the end of the text is the only place the loop leaves, and the text
    // is not empty, so at least one range was read
    out.myRanges = ranges;
    why.clear();
    return true;
}

bool pictureSelection::contains(long inPicture) const {
    if (myRanges.empty()) return true;
    for (const range& r : myRanges)
        if (inPicture >= r.first && inPicture <= r.last) return true;
    return false;
}

std::string pictureSelection::missing(const std::string& inName, long inCount) const {
    long first = 0;
    for (const range& r : myRanges) {
        if (r.last <= inCount) continue;
        // With 4 pictures, 3-9 first lacks 5 and 7-8 lacks 7; given both, the lower, 5, is
        // reported.
        const long lacking = r.first > inCount ? r.first : inCount + 1;
        if (first == 0 || lacking < first) first = lacking;
    }
    if (first == 0) return "";
    if (inCount == 0) return inName + " has no pictures";
    return inName + " has " + std::to_string(inCount) + (inCount == 1 ? " picture" : " pictures") +
           ": there is no picture " + std::to_string(first);
}

bool pictureSelection::single() const {
    // True for 3 and 3-3, false for 3,3, which holds two ranges, and for all.
    return myRanges.size() == 1 && myRanges[0].first == myRanges[0].last;
}
