#ifndef PCTAVIN_CGM_ELEMENTCATALOGUE_H
#define PCTAVIN_CGM_ELEMENTCATALOGUE_H

#include "cgm/baseCGM.h"

class cgmContainer;
class cgmInput;

// One row of the element catalogue.
struct cgmNameNew {
    typedef std::unique_ptr<baseCGM> (*factory)(cgmContainer* inOwner, cgmInput* cgmIn);
    const char* const* myName = nullptr; // the element class's static keyword
    int myClass = 0;
    int myElement = 0;
    factory fp = nullptr;
};

// The one table of the elements this program knows: class code, element
// id, clear-text keyword and factory of each, in the order of
// elementCatalogue.def. Every question about an element's identity is
// answered here.
class elementCatalogue {
  public:
    // NOLINTBEGIN(bugprone-macro-parentheses): each row of the table adds one
#define PCTAVIN_ELEMENT(name, category, id, keyword) +1
    static constexpr int noRows = 0
#include "cgm/elementCatalogue.def"
        ;
#undef PCTAVIN_ELEMENT
    // NOLINTEND(bugprone-macro-parentheses)
    static const cgmNameNew rows[noRows];

    // The row of (inClass, inId), or none.
    static const cgmNameNew* find(int inClass, int inId);
    // The row whose keyword is the inSize characters at inWord, in either
    // case, or none.
    static const cgmNameNew* findKeyword(const char* inWord, unsigned long inSize);
    // The row of the command the decoder has just read, or none; for clear
    // text the decoder then stands after the keyword.
    static const cgmNameNew* entryOf(cgmInput& inInput);
    // The keyword of (inClass, inId), or nullptr.
    static const char* nameOf(int inClass, int inId);
};

// Whether inElement is an element of class E.
template <typename E> bool isElement(const baseCGM* inElement) {
    return inElement && inElement->cgmClass() == E::myClass &&
           inElement->cgmElement() == E::myElement;
}

// Makes the element of the command in the decoder's buffer, its parameters
// read under the precisions in force, as an element of inOwner; the caller
// owns it (and puts it in inOwner's list). Unknown commands are reported
// (the binary no-op is passed over) and give none, as does anything but
// BEGIN METAFILE without an owner. outRow, when given, is set to the
// command's row (none for an unknown command): what the element is, known
// without asking it.
std::unique_ptr<baseCGM> doCmd(cgmInput* inInput, cgmContainer* inOwner,
                               const cgmNameNew** outRow = nullptr);

#endif
