#ifndef PCTAVIN_CGM_CGMDEFAULTS_H
#define PCTAVIN_CGM_CGMDEFAULTS_H

class baseCGM;
class baseDisplay;

// One METAFILE DEFAULTS REPLACEMENT: the list of elements it holds (owned by
// the metafile) and the next replacement of the same metafile.
class cgmDefaults {
  public:
    explicit cgmDefaults(baseCGM* inContents);
    ~cgmDefaults();
    cgmDefaults(const cgmDefaults&) = delete;
    cgmDefaults& operator=(const cgmDefaults&) = delete;

    baseCGM* contents() const { return myContents; }
    cgmDefaults* next() const { return myNext; }
    void addNext(cgmDefaults* inNext) { myNext = inNext; }
    int display(baseDisplay* inDisplay) const;

  private:
    baseCGM* myContents;
    cgmDefaults* myNext;
};

#endif
