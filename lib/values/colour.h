#ifndef PCTAVIN_VALUES_COLOUR_H
#define PCTAVIN_VALUES_COLOUR_H

// A colour as three reals in 0..1 (red, green, blue). Returned by value
// from colrTable::r and cellArray::getFloats, so there is no shared result
// buffer for a later call to overwrite.
struct rgbFloats {
    float r;
    float g;
    float b;
    // Component inI (0 red, 1 green, 2 blue); 0.0 for any other inI.
    float operator[](int inI) const { return inI == 0 ? r : inI == 1 ? g : inI == 2 ? b : 0.0f; }
};

// A direct colour: red, green, blue in the units of the colour value
// extent, or cyan, magenta, yellow and black under the CMYK colour model
// (four components). Kept as it was read, so it is written back the same.
class dColr {
  public:
    static constexpr int maxComponents = 4;
    dColr() : values{0, 0, 0, 0} {}
    dColr(int inR, int inG, int inB) : values{inR, inG, inB, 0} {}
    dColr(int inC, int inM, int inY, int inK) : values{inC, inM, inY, inK}, components(4) {}

    // Component inI for inI in 0..3, 0 otherwise.
    int getValue(int inI) const { return inI >= 0 && inI < maxComponents ? values[inI] : 0; }
    // Stores component inI; any inI outside 0..3 is ignored.
    void setValue(int inI, int inV) {
        if (inI >= 0 && inI < maxComponents) values[inI] = inV;
    }
    void set(int inR, int inG, int inB) {
        values[0] = inR;
        values[1] = inG;
        values[2] = inB;
    }
    bool isCmyk() const { return components == 4; }

    int values[maxComponents];
    int components = 3; // 3 (RGB and the other three-component models) or 4 (CMYK)
};

// COLOUR VALUE EXTENT: the component values for no and for full intensity.
class colrValueExtent {
  public:
    // The fourth component counts only under CMYK, where the default runs
    // from 0 to 255 as the others do.
    colrValueExtent() : black(0, 0, 0), white(255, 255, 255) { white.values[3] = 255; }
    colrValueExtent(const dColr& inBlack, const dColr& inWhite) : black(inBlack), white(inWhite) {}

    // Component value inV of component inN (0..3, anything else counts as 0)
    // as a real in 0..1: 1.0 at or above white, 0.0 at or below black,
    // linear in between. Never divides by zero, whatever the extent.
    float toReal(int inN, int inV) const;

    dColr black;
    dColr white;
};

class colrTable;

// A colour as an element holds it: an index into a colour table (type 0)
// or a direct colour (type 1). Extent and table belong to the container in
// force when the colour was read, so an indexed colour shows the table's
// entry at the time it is used.
class genColr {
  public:
    // Indexed colour.
    genColr(int inIndex, const colrValueExtent* inExtent, const colrTable* inTable);
    // Direct colours.
    genColr(int inRed, int inGreen, int inBlue, const colrValueExtent* inExtent,
            const colrTable* inTable);
    genColr(const dColr& inDC, const colrValueExtent* inExtent, const colrTable* inTable);

    int i() const { return myIndex; }
    int i(int inN) const { return myDC.getValue(inN); }
    int type() const { return myType; }
    const dColr& dc() const { return myDC; }
    const colrValueExtent* extent() const { return myExtent; }
    const colrTable* table() const { return myTable; }
    // Component inN (0..2, anything else counts as 0) as a real in 0..1.
    // An indexed colour with no table gives 0.0. A CMYK colour gives the
    // red, green or blue it is drawn with.
    float r(int inN) const;

    int myIndex;                     // colour index when indexed; 1 when direct
    int myType;                      // 0 indexed, 1 direct
    dColr myDC;                      // (0, 0, 0) when indexed
    const colrValueExtent* myExtent; // not owned
    const colrTable* myTable;        // not owned
};

// A colour table. Entries are addressed by their position in the array;
// myStart is the colour index of position 0.
//
// Indexes come from files, so the table never holds more than maxEntries
// positions: a larger size is cut to it and colours merged beyond it are
// dropped silently.
class colrTable {
  public:
    static constexpr int maxEntries = 65536;

    colrTable(unsigned inSize, const colrValueExtent* inExtent, unsigned inStart);
    ~colrTable();
    colrTable(const colrTable&) = delete;
    colrTable& operator=(const colrTable&) = delete;

    int size() const { return mySize; }
    int no() const { return myNo; }
    int start() const { return myStart; }
    const colrValueExtent* extent() const { return myExtent; }

    // Copy of entry inI; entry 0 when inI is not below the size (and black
    // when the table is empty).
    dColr val(unsigned inI) const;
    // Entry inI (or entry 0, as val) as reals against the table's extent.
    rgbFloats r(unsigned inI) const;
    // Appends at position myNo while there is room; ignored otherwise.
    void addColr(const dColr& inColr);
    // Grows to inNewSize positions (at most maxEntries); the new positions
    // get the default pattern. Smaller sizes change nothing. 1 when grown.
    int extendTable(int inNewSize);
    // Copies the filled entries of inT to the positions of their colour
    // indexes, growing as needed; colours whose index falls outside
    // 0..maxEntries-1 positions of this table are dropped. Gives inT->no().
    int addTable(const colrTable* inT);
    // Fills inN entries from inP with the default pattern (white, black,
    // red, green, blue, yellow, magenta, cyan, orange, pink, then black).
    void initialize(dColr* inP, int inN) const;

    int mySize;
    int myNo;
    int myStart;
    dColr* values;                   // mySize entries, owned
    const colrValueExtent* myExtent; // not owned

  private:
    const colrValueExtent& extentOrDefault() const;
};

#endif
