#ifndef PCTAVIN_CGM_CGMDEFAULTS_H
#define PCTAVIN_CGM_CGMDEFAULTS_H

#include "cgm/elementList.h"
#include "output/cgmOutput.h"

#include <memory>

class baseCGM;
class baseDisplay;
class cgmContainer;
class cgmInput;

// One METAFILE DEFAULTS REPLACEMENT: the list of elements it holds, which
// it owns, and the next replacement of the same metafile.
class cgmDefaults final : public cgmElementSequence {
  public:
    // A replacement of inFirst alone, or of no element.
    explicit cgmDefaults(std::unique_ptr<baseCGM> inFirst = nullptr);
    // Reads the elements of the replacement whose command the decoder has
    // just read, as elements of inOwner. Only descriptor, control and
    // attribute elements may stand there: another is reported and ends the
    // replacement, and stays last in the list (unless it would be alone).
    // None when the replacement holds no commands at all.
    static std::unique_ptr<cgmDefaults> read(cgmInput* inInput, cgmContainer* inOwner);
    ~cgmDefaults() = default;
    cgmDefaults(const cgmDefaults&) = delete;
    cgmDefaults& operator=(const cgmDefaults&) = delete;

    baseCGM* contents() const { return myContents.front(); }
    cgmDefaults* next() const { return myNext; }
    void addNext(cgmDefaults* inNext) { myNext = inNext; }
    int display(baseDisplay* inDisplay) const;
    // Writes every element of the list.
    int writeEach(cgmOutput* inOut) const override;

  private:
    elementList myContents;
    cgmDefaults* myNext = nullptr; // the metafile's chain, which the metafile owns
};

#endif
