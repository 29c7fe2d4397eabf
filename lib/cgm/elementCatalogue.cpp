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

struct dispatchTable {
    const cgmNameNew* cell[classCodes][elementIds] = {};
    dispatchTable() {
        for (const cgmNameNew& row : elementCatalogue::rows)
            if (row.myClass >= 0 && row.myClass < classCodes && row.myElement >= 0 &&
                row.myElement < elementIds && !cell[row.myClass][row.myElement])
                cell[row.myClass][row.myElement] = &row;
    }
};

const dispatchTable& table() {
    static const dispatchTable theTable;
    return theTable;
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
    return table().cell[inClass][inId];
}

const cgmNameNew* elementCatalogue::findKeyword(const char* inWord, unsigned long inSize) {
    if (!inWord || inSize == 0) return nullptr;
    const auto& rowOf = keywords().rowOf;
    const auto found = rowOf.find(upperCase(inWord, inSize));
    return found == rowOf.end() ? nullptr : found->second;
}

const cgmNameNew* elementCatalogue::entryOf(cgmInput& inInput) {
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
    const cgmNameNew* entry = elementCatalogue::entryOf(*inInput);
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
    static const cgmNameNew* const beginPicture =
        elementCatalogue::find(cgmBeginPicture::myClass, cgmBeginPicture::myElement);
    if (entry == beginPicture && element) inInput->beginPicture();
    return element;
}
