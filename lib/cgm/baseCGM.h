#ifndef PCTAVIN_CGM_BASECGM_H
#define PCTAVIN_CGM_BASECGM_H

class baseDisplay;
class cgmContainer;
class cgmInput;
class cgmMetafile;
class cgmOutput;

// The base of every element: its place in a doubly linked list and the
// container it was read into.
class baseCGM {
  public:
    baseCGM(cgmContainer* inOwner, baseCGM* inPrev, baseCGM* inNext);
    virtual ~baseCGM(); // unlinks the element from its list
    baseCGM(const baseCGM&) = delete;
    baseCGM& operator=(const baseCGM&) = delete;

    virtual int cgmClass() const = 0;
    virtual int cgmElement() const = 0;
    virtual const char* cgmName() const = 0;
    virtual int cgmOut(cgmOutput* inOut);
    virtual int display(baseDisplay* inDisplay);

    cgmMetafile* mfOwner() const;

    baseCGM* next;
    baseCGM* prev;
    cgmContainer* owner;
};

// The eight categories, one per ISO 8632 element class.
#define PCTAVIN_CATEGORY(name, code)                                                               \
    class name : public baseCGM {                                                                  \
      public:                                                                                      \
        name(cgmContainer* inOwner, baseCGM* inPrev, baseCGM* inNext)                              \
            : baseCGM(inOwner, inPrev, inNext) {}                                                  \
        static const int myClass = code;                                                           \
        int cgmClass() const override { return myClass; }                                          \
    };

PCTAVIN_CATEGORY(cgmDelimiter, 0)
PCTAVIN_CATEGORY(cgmMetafileDescriptor, 1)
PCTAVIN_CATEGORY(cgmPictureDescriptor, 2)
PCTAVIN_CATEGORY(cgmControl, 3)
PCTAVIN_CATEGORY(cgmGraphicalPrimitive, 4)
PCTAVIN_CATEGORY(cgmAttribute, 5)
PCTAVIN_CATEGORY(cgmEscape, 6)
PCTAVIN_CATEGORY(cgmExternal, 7)

#undef PCTAVIN_CATEGORY

// What every element class declares: its id and keyword (defined once, in
// the catalogue table), the two queries answering with them, and its factory.
#define PCTAVIN_ELEMENT_STATICS(name)                                                              \
  public:                                                                                          \
    static const int myElement;                                                                    \
    static const char* myName;                                                                     \
    int cgmElement() const override { return myElement; }                                         \
    const char* cgmName() const override { return myName; }                                       \
    static baseCGM* getNew(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev) {              \
        return new name(inOwner, cgmIn, inPrev, nullptr);                                          \
    }

// An element class without parameters, or whose parameters are not kept.
#define PCTAVIN_PLAIN_ELEMENT(name, category)                                                      \
    class name : public category {                                                                 \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput*, baseCGM* inPrev, baseCGM* inNext)                   \
            : category(inOwner, inPrev, inNext) {}                                                 \
    };

#endif
