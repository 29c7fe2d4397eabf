#ifndef PCTAVIN_CGM_BASECGM_H
#define PCTAVIN_CGM_BASECGM_H

#include "basicio/smallBlocks.h"

#include <cstddef>
#include <memory>

class baseDisplay;
class cgmContainer;
class cgmInput;
class cgmMetafile;
class cgmOutput;

// The base of every element: the container it was read into and its place
// in that container's list, which owns it and alone links it.
class baseCGM {
  public:
    explicit baseCGM(cgmContainer* inOwner) : myOwner(inOwner) {}
    virtual ~baseCGM() = default;
    baseCGM(const baseCGM&) = delete;
    baseCGM& operator=(const baseCGM&) = delete;

    // A picture is read into elements by the hundred thousand and lets
    // them all go at once: their memory comes from the small-block lists.
    // The destructor is virtual, so the size given back is the element's own.
    static void* operator new(std::size_t inSize) { return smallBlocks::take(inSize); }
    static void operator delete(void* inBlock, std::size_t inSize) noexcept {
        smallBlocks::give(inBlock, inSize);
    }

    virtual int cgmClass() const = 0;
    virtual int cgmElement() const = 0;
    virtual const char* cgmName() const = 0;
    virtual int cgmOut(cgmOutput* inOut);
    virtual int display(baseDisplay* inDisplay);

    cgmMetafile* mfOwner() const;
    cgmContainer* owner() const { return myOwner; }
    // The neighbours in the list that holds the element; none at its ends
    // or while it stands alone.
    baseCGM* next() const { return myNext; }
    baseCGM* prev() const { return myPrev; }

  protected:
    // An element read before its container existed (BEGIN METAFILE, the
    // BEGIN PICTURE that starts a picture) joins it afterwards.
    void joinContainer(cgmContainer* inOwner) { myOwner = inOwner; }

  private:
    friend class elementList;
    cgmContainer* myOwner;
    baseCGM* myNext = nullptr;
    baseCGM* myPrev = nullptr;
};

// The categories, one per element class.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_CATEGORY(name, code)                                                               \
    class name : public baseCGM {                                                                  \
      public:                                                                                      \
        explicit name(cgmContainer* inOwner) : baseCGM(inOwner) {}                                 \
        static constexpr int myClass = code;                                                       \
        int cgmClass() const override { return myClass; }                                          \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_CATEGORY(cgmDelimiter, 0)
PCTAVIN_CATEGORY(cgmMetafileDescriptor, 1)
PCTAVIN_CATEGORY(cgmPictureDescriptor, 2)
PCTAVIN_CATEGORY(cgmControl, 3)
PCTAVIN_CATEGORY(cgmGraphicalPrimitive, 4)
PCTAVIN_CATEGORY(cgmAttribute, 5)
PCTAVIN_CATEGORY(cgmEscape, 6)
PCTAVIN_CATEGORY(cgmExternal, 7)
PCTAVIN_CATEGORY(cgmSegmentElement, 8)
PCTAVIN_CATEGORY(cgmApplicationStructureDescriptor, 9)

#undef PCTAVIN_CATEGORY

// What every element class declares: its id and keyword (defined once, in
// the catalogue table), the two queries answering with them, and its factory.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_ELEMENT_STATICS(name)                                                              \
  public:                                                                                          \
    static const int myElement;                                                                    \
    static const char* myName;                                                                     \
    int cgmElement() const override { return myElement; }                                          \
    const char* cgmName() const override { return myName; }                                        \
    static std::unique_ptr<baseCGM> getNew(cgmContainer* inOwner, cgmInput* cgmIn) {               \
        return std::make_unique<name>(inOwner, cgmIn);                                             \
    }
// NOLINTEND(bugprone-macro-parentheses)

// An element class without parameters, or whose parameters are not kept.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_PLAIN_ELEMENT(name, category)                                                      \
    class name : public category {                                                                 \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput*) : category(inOwner) {}                              \
    };
// NOLINTEND(bugprone-macro-parentheses)

#endif
