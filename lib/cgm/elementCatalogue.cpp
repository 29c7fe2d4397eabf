#include "cgm/elementCatalogue.h"

#include "basicio/myError.h"
#include "basicio/reportContext.h"
#include "cgm/elements.h"
#include "cgmio/cgmInput.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

// every element class's id and keyword, straight from the table
// NOLINTBEGIN(bugprone-macro-parentheses): each row of the table adds one
#define PCTAVIN_ELEMENT(name, category, id, keyword)                                               \
    const int name::myElement = id;                                                                \
    const char* name::myName = keyword;
// NOLINTEND(bugprone-macro-parentheses)
#include "cgm/elementCatalogue.def"
#undef PCTAVIN_ELEMENT

const cgmNameNew elementCatalogue::rows[] = {
// NOLINTBEGIN(bugprone-macro-parentheses): each row of the table adds one
#define PCTAVIN_ELEMENT(name, category, id, keyword)                                               \
    {&name::myName, category::myClass, id, &name::getNew},
// NOLINTEND(bugprone-macro-parentheses)
#include "cgm/elementCatalogue.def"
#undef PCTAVIN_ELEMENT
};

namespace {
// The binary command header has four bits of class and seven of id, so
// every command names one cell of this table.
constexpr int classCodes = 16;
constexpr int elementIds = 128;

// The cell of each command holds the number of its row (the first one,
// should two rows name the same command), or -1; worked out as the program
// is compiled, so finding a row costs no check that the table was made.
struct rowCode {
    int elementClass;
    int elementId;
};

constexpr rowCode rowCodes[] = {
// NOLINTBEGIN(bugprone-macro-parentheses): each row of the table adds one
#define PCTAVIN_ELEMENT(name, category, id, keyword) {category::myClass, id},
// NOLINTEND(bugprone-macro-parentheses)
#include "cgm/elementCatalogue.def"
#undef PCTAVIN_ELEMENT
};

struct dispatchTable {
    short cell[classCodes][elementIds];
};

constexpr dispatchTable makeDispatchTable() {
    dispatchTable made{};
    for (auto& byClass : made.cell)
        for (short& row : byClass)
            row = -1;
    short number = 0;
    for (const rowCode& code : rowCodes) {
        if (code.elementClass >= 0 && code.elementClass < classCodes && code.elementId >= 0 &&
            code.elementId < elementIds && made.cell[code.elementClass][code.elementId] < 0)
            made.cell[code.elementClass][code.elementId] = number;
        ++number;
    }
    return made;
}

static_assert(elementCatalogue::noRows < 32767, "a row's number fits a cell");
constexpr dispatchTable theDispatchTable = makeDispatchTable();

// The row of a binary header's code: four bits of class and seven of id,
// always a cell of the table.
inline const cgmNameNew* rowOfCode(int inCode) {
    const short row =
        theDispatchTable.cell[(inCode >> 7) & (classCodes - 1)][inCode & (elementIds - 1)];
    return row < 0 ? nullptr : &elementCatalogue::rows[row];
}

std::string upperCase(const char* inWord, unsigned long inSize) {
    std::string word(inWord, inSize);
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// Clear-text keywords are matched in either case.
struct keywordTable {
    std::unordered_map<std::string, const cgmNameNew*> rowOf;
    keywordTable() {
        for (const cgmNameNew& row : elementCatalogue::rows)
            rowOf.emplace(upperCase(*row.myName, std::strlen(*row.myName)), &row);
    }
};

const keywordTable& keywords() {
    static const keywordTable theTable;
    return theTable;
}
} // namespace

const cgmNameNew* elementCatalogue::find(int inClass, int inId) {
    if (inClass < 0 || inClass >= classCodes || inId < 0 || inId >= elementIds) return nullptr;
    const short row = theDispatchTable.cell[inClass][inId];
    return row < 0 ? nullptr : &elementCatalogue::rows[row];
}

const cgmNameNew* elementCatalogue::findKeyword(const char* inWord, unsigned long inSize) {
    if (!inWord || inSize == 0) return nullptr;
    // A clear-text drawing names a few elements over and over: the words
    // found last, as they were written, answer without making the word
    // upper case and hashing it. A few slots, picked by length and ends,
    // so that commands that alternate keep theirs.
    struct foundWord {
        char word[24];
        unsigned long size;
        const cgmNameNew* row;
    };
    static thread_local foundWord found[16];
    const unsigned long slot = (inSize * 7 + static_cast<unsigned char>(inWord[0]) +
                                static_cast<unsigned char>(inWord[inSize - 1])) %
                               (sizeof found / sizeof found[0]);
    foundWord& last = found[slot];
    if (last.size == inSize && std::memcmp(last.word, inWord, inSize) == 0) return last.row;
    const auto& rowOf = keywords().rowOf;
    const auto at = rowOf.find(upperCase(inWord, inSize));
    if (at == rowOf.end()) return nullptr;
    if (inSize <= sizeof last.word) {
        std::memcpy(last.word, inWord, inSize);
        last.size = inSize;
        last.row = at->second;
    }
    return at->second;
}

const cgmNameNew* elementCatalogue::entryOf(cgmInput& inInput) {
    const int code = inInput.commandCode();
    if (code >= 0) return rowOfCode(code);
    const commandIdentity id = inInput.identity();
    if (id.keyword) return findKeyword(id.keyword, id.keywordSize);
    return find(id.elementClass, id.elementId);
}

const char* elementCatalogue::nameOf(int inClass, int inId) {
    const cgmNameNew* row = find(inClass, inId);
    return row ? *row->myName : nullptr;
}

std::unique_ptr<baseCGM> doCmd(cgmInput* inInput, cgmContainer* inOwner,
                               const cgmNameNew** outRow) {
    if (outRow) *outRow = nullptr;
    if (!inInput) return nullptr;
    // a binary command's row is found here, without a call
    const int code = inInput->commandCode();
    const cgmNameNew* entry = code >= 0 ? rowOfCode(code) : elementCatalogue::entryOf(*inInput);
    if (outRow) *outRow = entry;
    const reportContextScope about(entry ? *entry->myName : nullptr, inInput->lastPos());
    if (!entry) {
        if (!inInput->padCmd()) myError("unknown command", inInput->cmdSignature(), 1);
        return nullptr;
    }
    if (!inOwner &&
        entry != elementCatalogue::find(cgmBeginMetafile::myClass, cgmBeginMetafile::myElement)) {
        myError("illegal first command", *entry->myName, 1);
        return nullptr;
    }
    std::unique_ptr<baseCGM> element = entry->fp(inOwner, inInput);
    // the row tells, without asking the element
    constexpr short beginPicture =
        theDispatchTable.cell[cgmBeginPicture::myClass][cgmBeginPicture::myElement];
    static_assert(beginPicture >= 0, "BEGIN PICTURE has a row");
    if (entry == &elementCatalogue::rows[beginPicture] && element) inInput->beginPicture();
    return element;
}
