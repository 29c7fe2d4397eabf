// Reading one clear-text command: the lexer that turns the characters of
// the file into the normalised command text the readers scan, and the
// command-name match.
#include "cgmio/clearInput.h"

#include "basicio/myError.h"

#include <string>

namespace {

enum lexState { normal, inQuote, afterSep, inComment };

bool isLower(int c) { return c >= 'a' && c <= 'z'; }
bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isLetterOrDigit(int c) { return isLower(c) || isUpper(c) || (c >= '0' && c <= '9'); }
bool isControl(int c) { return c < 0x20 || c == 0x7f; }
bool isLineEnd(int c) { return c == '\n' || c == '\r'; }

// The start of a command for a report: enough to find it in the file.
std::string excerpt(const unsigned char* inText, unsigned long inLength) {
    const unsigned long shown = 60;
    std::string out;
    for (unsigned long i = 0; i < inLength && i < shown; ++i) {
        unsigned char c = inText[i];
        out += isControl(c) ? ' ' : static_cast<char>(c);
    }
    if (inLength > shown) out += "...";
    return out;
}

} // namespace

int clearInput::nextByte(unsigned char& c) { return readByte(c); }

int clearInput::store(unsigned char c, bool& tooLong) {
    if (tooLong) return 1;
    // room for the character and the NUL that ends the text
    if (bIndex + 1 >= commandLimit) {
        tooLong = true;
        return 1;
    }
    if (bIndex + 1 >= bufferSize) {
        // a failed doubling leaves bufferSize doubled over the old block;
        // this decoder keeps to the block it has
        unsigned long oldSize = bufferSize;
        if (!doubleBuffer(static_cast<long>(bIndex))) {
            bufferSize = oldSize;
            return 0;
        }
    }
    buffer[bIndex++] = c;
    return 1;
}

char* clearInput::getCmd() {
    aIndex = bIndex = 0;
    inputError = 0;
    if (!buffer) {
        myError("Memory Allocation Problem", nullptr, 1);
        return nullptr;
    }
    buffer[0] = 0;

    // A command too long to hold is skipped whole and the next one read.
    for (;;) {
        myLastPos = pos();
        aIndex = bIndex = 0;
        lexState state = normal;
        unsigned char openQuote = 0;
        bool tooLong = false;
        // A comment that holds nothing but white space across a line end is
        // taken as a comment's closing % followed by the opening % of the
        // next one: writers that copy a lone % into a comment (fig2dev
        // does) would otherwise pair every later % wrongly and swallow the
        // commands between them.
        bool commentBlank = true;
        bool commentLineEnd = false;

        for (bool complete = false; !complete;) {
            unsigned char c;
            if (!nextByte(c)) {
                if (state == inQuote) {
                    myError("end of file inside a quoted string", excerpt(buffer, bIndex).c_str(),
                            1);
                } else if (state == inComment) {
                    myError("end of file inside a comment",
                            bIndex ? excerpt(buffer, bIndex).c_str() : nullptr, 1);
                } else if (bIndex > 0 || tooLong) {
                    myError("end of file inside a command", excerpt(buffer, bIndex).c_str(), 1);
                }
                aIndex = bIndex = 0;
                buffer[0] = 0;
                return nullptr;
            }

            if (state == inComment) {
                if (isComment(c)) {
                    if (commentBlank && commentLineEnd) {
                        commentLineEnd = false; // the opening % of the next comment
                        continue;
                    }
                    // a comment separates like white space
                    state = afterSep;
                    if (bIndex > 0 && buffer[bIndex - 1] != ' ' && !store(' ', tooLong))
                        return nullptr;
                    continue;
                }
                if (isLineEnd(c))
                    commentLineEnd = true;
                else if (!isSep(c))
                    commentBlank = false;
                continue;
            }

            // A line end inside a string only continues it on the next
            // line: strings longer than a line are written that way.
            if (state == inQuote) {
                if (isLineEnd(c)) continue;
                if (c == openQuote) state = normal;
                if (!store(c, tooLong)) return nullptr;
                continue;
            }

            // normal, or after a separator
            if (isSep(c)) {
                if (state == afterSep) continue;
                state = afterSep;
                if (bIndex > 0 && !store(' ', tooLong)) return nullptr;
                continue;
            }
            // characters without meaning leave the state as it is
            if (isNull(c) || isControl(c)) continue;
            state = normal;
            if (isQuote(c)) {
                openQuote = c;
                state = inQuote;
                if (!store(c, tooLong)) return nullptr;
                continue;
            }
            if (isComment(c)) {
                state = inComment;
                commentBlank = true;
                commentLineEnd = false;
                continue;
            }
            if (isLower(c)) c = static_cast<unsigned char>(c - 'a' + 'A');
            if (!store(c, tooLong)) return nullptr;
            if (isTerm(c)) complete = true;
        }

        if (!tooLong) {
            buffer[bIndex] = 0;
            return reinterpret_cast<char*>(buffer);
        }
        std::string detail = excerpt(buffer, bIndex);
        detail += " (more than " + std::to_string(commandLimit) + " characters)";
        myError("clear-text command too long, skipped", detail.c_str(), 1);
    }
}

int clearInput::same(const char* inCmd) {
    if (!inCmd || !buffer) return 0;
    unsigned long i = 0;
    for (; i < bIndex && inCmd[i]; ++i) {
        int want = static_cast<unsigned char>(inCmd[i]);
        int have = buffer[i];
        if (want == have) continue;
        if (isLower(want) && have == want - 'a' + 'A') continue;
        if (isUpper(want) && have == want - 'A' + 'a') continue;
        return 0;
    }
    if (inCmd[i]) return 0; // the command text ended first
    if (i < bIndex && isLetterOrDigit(buffer[i])) return 0;
    aIndex = i;
    return 1;
}

// The keyword is the run of letters and digits the command starts with; the
// parameters are read from just after it.
commandIdentity clearInput::identity() {
    commandIdentity id;
    if (!buffer) return id;
    unsigned long end = 0;
    while (end < bIndex && isLetterOrDigit(buffer[end]))
        ++end;
    id.keyword = reinterpret_cast<const char*>(buffer);
    id.keywordSize = end;
    aIndex = end;
    return id;
}

// The start of the command's text: a report names the command without
// repeating all of it, however long it is.
char* clearInput::cmdSignature() {
    if (!buffer) return myNothing;
    mySignature = excerpt(buffer, bIndex);
    return mySignature.data();
}

unsigned long clearInput::thisSize() { return bIndex; }
