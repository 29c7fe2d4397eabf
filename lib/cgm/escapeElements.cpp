#include "cgm/escapeElements.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The text of one index block, read strictly within its own bounds: the
// data record comes from the file and may say anything.
class indexText {
  public:
    enum result { gotNumber, noNumber, outOfRange };

    // A picture name in the block has its length, so it may hold any byte,
    // a zero byte included; the numbers around it stop at anything else.
    indexText(const char* inText, unsigned long inSize) : text(inText), size(inSize), at(0) {
        if (!text) size = 0;
    }

    // Skips white space, reads an optionally signed decimal number and
    // passes over the sign and digit characters that follow it.
    result number(long& outValue) {
        while (at < size && isSpace(text[at]))
            ++at;
        unsigned long p = at;
        bool negative = false;
        if (p < size && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
        if (p >= size || text[p] < '0' || text[p] > '9') return noNumber;
        long long value = 0;
        bool tooBig = false;
        while (p < size && text[p] >= '0' && text[p] <= '9') {
            if (value <= INT_MAX) value = value * 10 + (text[p] - '0');
            if (value > static_cast<long long>(INT_MAX) + 1) tooBig = true;
            ++p;
        }
        while (p < size && cgmEscapeElement::haveNumber(text[p]))
            ++p;
        at = p;
        if (negative) value = -value;
        if (tooBig || value > INT_MAX || value < INT_MIN) return outOfRange;
        outValue = static_cast<long>(value);
        return gotNumber;
    }

    unsigned long left() const { return size - at; }
    const char* here() const { return text + at; }
    void skip(unsigned long n) { at = n < left() ? at + n : size; }

  private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    const char* text;
    unsigned long size;
    unsigned long at;
};

void reportLong(const char* message, const char* format, long value) {
    char detail[64];
    std::snprintf(detail, sizeof detail, format, value);
    myError(message, detail, 1);
}

// Every entry is at least an address, a space, a name length and the
// separator before the name.
const long shortestEntry = 4;

} // namespace

cgmEscapeElement::cgmEscapeElement(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmEscape(inOwner), myId(0) {
    if (!cgmIn) return;
    myId = cgmIn->getInt(0);
    myData = readStringParameter(cgmIn);

    if (myId != indexFlag) return;
    cgmMetafile* metafile = mfOwner();
    // Offsets in an index are byte offsets of the binary encoding; a clear
    // text file cannot carry one.
    if (!metafile || metafile->indexed() || !cgmIn->positionsAreFileOffsets()) return;
    metafile->setIndexed();
    long saved = cgmIn->pos();
    makeIndex(metafile, cgmIn);
    if (cgmIn->pos() != saved && cgmIn->goTo(saved) != 0)
        myError("couldn't return from the picture index", nullptr, 1);
}

int cgmEscapeElement::cgmOut(cgmOutput*) { return 1; }

int cgmEscapeElement::haveNumber(char c) { return c == '+' || c == '-' || (c >= '0' && c <= '9'); }

int cgmEscapeElement::makeIndex(cgmMetafile* inMF, cgmInput* cgmIn) {
    if (!inMF || !cgmIn) return 0;
    // A block read from the chain is itself an index ESCAPE; it must not
    // start reading the index a second time.
    inMF->setIndexed();

    int added = 0;
    cgmEscapeElement* block = this;
    std::unique_ptr<baseCGM> chained; // a block read only for the index
    long blockStart = cgmIn->lastPos();
    long blockEnd = cgmIn->pos();
    std::set<long> blocksRead;

    for (;;) {
        blocksRead.insert(blockStart);
        indexText text(block->data(), static_cast<unsigned long>(block->size()));

        long noPages = 0;
        if (text.number(noPages) != indexText::gotNumber) {
            myError("couldn't read noPages", nullptr, 1);
            break;
        }
        if (noPages < 0 || noPages > static_cast<long>(text.left()) / shortestEntry) {
            reportLong("index block page count does not fit its data", "%ld pages", noPages);
            break;
        }

        bool failed = false;
        for (long page = 0; page < noPages && !failed; ++page) {
            long address = 0;
            if (text.number(address) != indexText::gotNumber) {
                myError("couldn't get byte address", nullptr, 1);
                failed = true;
                break;
            }
            long nameLength = 0;
            if (text.number(nameLength) != indexText::gotNumber) {
                myError("couldn't get string length", nullptr, 1);
                failed = true;
                break;
            }
            // the separator, then exactly nameLength characters
            if (nameLength < 0 || text.left() < 1 ||
                static_cast<unsigned long>(nameLength) > text.left() - 1) {
                reportLong("picture name runs past the index block", "%ld characters", nameLength);
                failed = true;
                break;
            }
            text.skip(1);

            long start = blockStart + address;
            if (start < inMF->start()) {
                reportLong("index entry points outside the metafile", "offset %ld", start);
                failed = true;
                break;
            }
            if (start >= blockStart && start < blockEnd) {
                reportLong("index entry points into its own index block", "offset %ld", start);
                failed = true;
                break;
            }
            // A picture starts with a command; past the end of the data there is none.
            if (cgmIn->goTo(start) != 0 || !cgmIn->getCmd()) {
                reportLong("index entry points past the end of the data", "offset %ld", start);
                failed = true;
                break;
            }

            inMF->appendPicture(
                cgmIn,
                std::make_unique<cgmBeginPicture>(
                    inMF, std::string(text.here(), static_cast<size_t>(nameLength))),
                start);
            ++added;
            text.skip(static_cast<unsigned long>(nameLength));
        }
        if (failed) break;

        long nextOffset = 0;
        if (text.number(nextOffset) != indexText::gotNumber) {
            myError("couldn't read pointer to next index block", nullptr, 1);
            break;
        }
        if (nextOffset == 0) break; // the index is complete

        long nextPos = blockStart + nextOffset;
        if (nextPos < inMF->start()) {
            reportLong("next index block outside the metafile", "offset %ld", nextPos);
            break;
        }
        // a chain that comes back to a block already read would never end
        if (blocksRead.count(nextPos)) {
            reportLong("next index block already read", "offset %ld", nextPos);
            break;
        }
        if (cgmIn->goTo(nextPos) != 0 || !cgmIn->getCmd()) {
            myError("couldn't get next index block", nullptr, 1);
            break;
        }
        // Null words before a command are skipped, so an offset just before
        // a block already read reaches that block again, and again.
        if (blocksRead.count(cgmIn->lastPos())) {
            reportLong("next index block already read", "offset %ld", cgmIn->lastPos());
            break;
        }
        // Look the command up before building anything from it: only an
        // ESCAPE is wanted, and any other element would register itself
        // with the metafile or the decoder.
        const cgmNameNew* entry = elementCatalogue::entryOf(*cgmIn);
        if (!entry) {
            if (!cgmIn->padCmd()) myError("unknown command", cgmIn->cmdSignature(), 1);
            myError("couldn't parse next index block", nullptr, 1);
            break;
        }
        if (entry->myClass != cgmEscape::myClass ||
            entry->myElement != cgmEscapeElement::myElement) {
            myError("next index block not in an escape element", *entry->myName, 1);
            break;
        }
        std::unique_ptr<baseCGM> next = doCmd(cgmIn, inMF);
        auto* nextBlock = static_cast<cgmEscapeElement*>(next.get());
        if (!nextBlock) {
            myError("couldn't parse next index block", nullptr, 1);
            break;
        }
        if (nextBlock->id() != indexFlag) {
            myError("index block escape element has wrong id", nullptr, 1);
            break;
        }
        chained = std::move(next);
        block = nextBlock;
        blockStart = cgmIn->lastPos();
        blockEnd = cgmIn->pos();
    }
    return added;
}

// ---- the external elements ----

const char* cgmMessage::typeList[] = {"NOACTION", "ACTION"};

cgmMessage::cgmMessage(cgmContainer* inOwner, cgmInput* cgmIn) : cgmExternal(inOwner), myAction(0) {
    if (!cgmIn) return;
    myAction = cgmIn->getType(typeList, typeListSize);
    if (myAction < 0 || myAction >= typeListSize) {
        myError("enumerated value out of range", cgmIn->cmdSignature(), 1);
        myAction = 0;
    }
    myText = readStringParameter(cgmIn);
}

int cgmMessage::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myAction);
    inOut->outString(myText);
    inOut->endCmd();
    return 1;
}

cgmApplData::cgmApplData(cgmContainer* inOwner, cgmInput* cgmIn) : cgmExternal(inOwner), myId(0) {
    if (!cgmIn) return;
    myId = cgmIn->getInt(0);
    myData = readStringParameter(cgmIn);
}

int cgmApplData::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myId, 0);
    inOut->outString(myData);
    inOut->endCmd();
    return 1;
}
