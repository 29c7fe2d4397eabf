// Reading one clear-text command: the lexer that turns the characters of
// the file into the normalised command text the readers scan, and the
// command-name match.
#include "cgmio/clearInput.h"

#include "basicio/myError.h"

#include <string>

namespace {

enum lexState { normal, inQuote, afterSep, inComment };

constexpr bool isLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
// Letters and digits, which make up a keyword, by one look-up.
struct wordBytes {
    bool of[256];
};
constexpr wordBytes theWordBytes = [] {
    wordBytes made{};
    for (int c = 0; c < 256; ++c)
        made.of[c] = isLower(c) || isUpper(c) || (c >= '0' && c <= '9');
    return made;
}();
bool isLetterOrDigit(unsigned char c) { return theWordBytes.of[c]; }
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

        // Appends c to the command text: in place while there is room,
        // through store when the buffer must grow or the limit is reached.
        const auto put = [this, &tooLong](unsigned char c) {
            if (!tooLong && bIndex + 1 < bufferSize && bIndex + 1 < commandLimit) {
                buffer[bIndex++] = c;
                return true;
            }
            return store(c, tooLong) != 0;
        };
        // One byte through the lexer: 1 when it ended the command, -1 when
        // the command text could not grow, 0 otherwise.
        const auto lex = [&](unsigned char c) -> int {
            if (state == inComment) {
                if (isComment(c)) {
                    if (commentBlank && commentLineEnd) {
                        commentLineEnd = false; // the opening % of the next comment
                        return 0;
                    }
                    // a comment separates like white space
                    state = afterSep;
                    if (bIndex > 0 && buffer[bIndex - 1] != ' ' && !put(' ')) return -1;
                    return 0;
                }
                if (isLineEnd(c))
                    commentLineEnd = true;
                else if (!isSep(c))
                    commentBlank = false;
                return 0;
            }

            // A line end inside a string only continues it on the next
            // line: strings longer than a line are written that way.
            if (state == inQuote) {
                if (isLineEnd(c)) return 0;
                if (c == openQuote) state = normal;
                return put(c) ? 0 : -1;
            }

            // normal, or after a separator
            switch (kindOf(c)) {
            case plainByte:
                state = normal;
                return put(c) ? 0 : -1;
            case lowerByte:
                state = normal;
                return put(static_cast<unsigned char>(c - 'a' + 'A')) ? 0 : -1;
            case sepByte:
                if (state == afterSep) return 0;
                state = afterSep;
                if (bIndex > 0 && !put(' ')) return -1;
                return 0;
            case droppedByte: // characters without meaning leave the state as it is
                return 0;
            case quoteByte:
                openQuote = c;
                state = inQuote;
                return put(c) ? 0 : -1;
            case commentByte:
                state = inComment;
                commentBlank = true;
                commentLineEnd = false;
                return 0;
            case termByte:
                state = normal;
                return put(c) ? 1 : -1;
            }
            return 0;
        };

        // The run of plain bytes, letters and separators from at[inK] on,
        // as most of a command is, in a loop of its own: into the command
        // text while it has room, the state kept in locals. Gives where the
        // run ended, at a byte for lex.
        const auto lexPlain = [this, &state](const unsigned char* inAt, unsigned long inHeld,
                                             unsigned long inK, bool inAfterSep) {
            unsigned char* const out = buffer;
            unsigned long n = bIndex;
            const unsigned long cap = bufferSize < commandLimit ? bufferSize : commandLimit;
            // each byte adds at most one to the text: one bound for both
            const unsigned long room = n + 1 < cap ? cap - 1 - n : 0;
            const unsigned long end = inK + (inHeld - inK < room ? inHeld - inK : room);
            bool afterSeparator = inAfterSep;
            unsigned long k = inK;
            for (; k < end; ++k) {
                const unsigned char c = inAt[k];
                const byteKind kind = kindOf(c);
                if (kind == plainByte) {
                    out[n++] = c;
                    afterSeparator = false;
                } else if (kind == sepByte) {
                    if (!afterSeparator && n > 0) out[n++] = ' ';
                    afterSeparator = true;
                } else if (kind == lowerByte) {
                    out[n++] = static_cast<unsigned char>(c - 'a' + 'A');
                    afterSeparator = false;
                } else {
                    break;
                }
            }
            if (k > inK) state = afterSeparator ? afterSep : normal;
            bIndex = n;
            return k;
        };

        // The bytes the read-ahead holds are lexed where they are, and
        // taken together; one at a time only when it must be refilled.
        for (bool complete = false; !complete;) {
            unsigned long held = 0;
            const unsigned char* at = heldBytes(held);
            if (held > 0) {
                unsigned long k = 0;
                int step = 0;
                while (k < held && step == 0) {
                    if (state != inComment && state != inQuote && !tooLong)
                        k = lexPlain(at, held, k, state == afterSep);
                    if (k < held) step = lex(at[k++]);
                }
                passHeld(k);
                if (step < 0) return nullptr;
                complete = step > 0;
                continue;
            }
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
            const int step = lex(c);
            if (step < 0) return nullptr;
            complete = step > 0;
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
