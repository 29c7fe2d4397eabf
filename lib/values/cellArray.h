#ifndef PCTAVIN_VALUES_CELLARRAY_H
#define PCTAVIN_VALUES_CELLARRAY_H

#include "values/colour.h"

#include <memory>
#include <vector>

class vdcPts;
#ifdef _WIN32
struct tagPOINT;
struct HDC__;
#endif

// The raster of a CELL ARRAY element: corners P, Q, R, the grid size and
// the cell values packed at myPrec bits each. Value k occupies bits
// k * prec .. (k + 1) * prec - 1; below 8 bits the first value of a byte
// sits in its lowest bits; 8, 16, 24 and 32 bits are whole bytes, the most
// significant first, and keep the whole value. Cells run row by row; a
// direct cell is red, green, blue.
//
// The buffer grows with the values actually added (up to totalBytes), so a
// header that claims a huge grid costs nothing until data arrives; every
// reader goes through getValue, which answers 0 for anything not stored.
// A long run (addRun) keeps its group once with the count beside it, so a
// run-length row costs what its bytes in the file cost, not what it
// expands to; the buffer then holds fewer bits than were added.
// Grids with a non-positive side, or whose buffer would exceed
// maxBytes, are reported and kept with no buffer and a size of 0 x 0:
// adding is refused and reading gives 0.
//
// A run-length row of a few bytes can fill a whole row of cells, so a small
// file can ask for many large rasters at once; all cell arrays alive
// together that were made on one thread hold at most maxLiveBytes,
// counting the old buffer of one that grows until its values have moved.
// Values that would need more are refused, with one report per array, and
// read as 0. Each thread has a budget of its own, so a document read on
// one thread never takes the room of one read on another; an array gives
// its bytes back to the budget it took them from, on whichever thread it
// goes.
class cellArray {
  public:
    static constexpr unsigned long long maxBytes = 64ull * 1024 * 1024;
    static constexpr unsigned long long maxLiveBytes = 128ull * 1024 * 1024;
    // Bytes held by the cell arrays made on this thread that are now alive.
    static unsigned long long liveBytes();

    // Takes ownership of inCorners.
    cellArray(int inColMode, const colrValueExtent* inExtent, vdcPts* inCorners, int inNx, int inNy,
              int inPrec, int inRepMode, const colrTable* inTable);
    ~cellArray();
    cellArray(const cellArray&) = delete;
    cellArray& operator=(const cellArray&) = delete;

    const vdcPts* corners() const { return myCorners; }
    unsigned nx() const { return myNx; }
    unsigned ny() const { return myNy; }
    unsigned prec() const { return myPrec; }
    unsigned repMode() const { return myRepMode; }
    unsigned colMode() const { return myColMode; }
    const colrValueExtent* extent() const { return myExtent; }
    const colrTable* table() const { return myTable; }
    // False when the grid was refused (see above).
    bool hasContents() const { return myUsable; }

    // Appends one value; 1 when stored, 0 when refused (full or no buffer).
    int addValue(unsigned inVal);
    // Appends inNoValues values read most significant bit first from the
    // bit string at inPtr, starting inBitsAlong bits in. The caller makes
    // sure those bits are present. 1 when stored, 0 when refused.
    int addValues(const unsigned char* inPtr, int inBitsAlong, int inNoValues);
    // The same inNoValues values inTimes over, as a run-length row repeats
    // one cell: the copies are made bytes at a time, not cell by cell.
    // 1 when all were stored, 0 when refused (then none was).
    int addRun(const unsigned char* inPtr, int inBitsAlong, int inNoValues,
               unsigned long long inTimes);
    // Value number inIndex; 0 when it is not stored.
    unsigned getValue(unsigned long inIndex) const;
    // Cell inIndex (row-major) as reals in 0..1; zeros beyond the grid.
    rgbFloats getFloats(unsigned long inIndex) const;
    rgbFloats getFloats(unsigned inIx, unsigned inIy) const;
    // An 8-bit grey (nx * ny bytes) or RGB (nx * ny * 3 bytes) raster of the
    // whole array, allocated with new[] and handed to the caller. 1 on
    // success; 0 and a null out when there is nothing to make.
    int fillGrey(unsigned char*& out) const;
    int fillColr(unsigned char*& out) const;
    void decompress() {}
#ifdef _WIN32
    // Paints the cells into the bitmap selected in hdcMem, for the GDI
    // device (defined there): inPts are P, Q, R relative to the bitmap's
    // origin, inWidth x inHeight the box they span within the drawing area.
    void fill(const tagPOINT* inPts, unsigned inWidth, unsigned inHeight, HDC__* hdcMem) const;
#endif

    vdcPts* myCorners; // owned
    unsigned myNx;
    unsigned myNy;
    unsigned myPrec; // 1, 2, 4, 8, 16, 24 or 32
    unsigned myRepMode;
    unsigned myColMode;              // 0 indexed, otherwise direct
    unsigned char* myContents;       // myCapacity bytes, zero-filled; none when unusable
    unsigned long long bitsAdded;    // values added so far, times prec, runs counted whole
    unsigned long long totalBits;    // nx * ny * (3 or 1) * prec
    unsigned long long totalBytes;   // (totalBits + 7) / 8
    const colrValueExtent* myExtent; // not owned
    const colrTable* myTable;        // not owned

  private:
    // A group of values stored once at storedBit that stands for times
    // groups from value firstValue on.
    struct storedRun {
        unsigned long long firstValue;
        unsigned long long storedBit;
        unsigned long long groupValues;
        unsigned long long times;
    };
    // Reports, once, that the budget is spent; false.
    bool refuseMemory();
    bool reserveFor(unsigned long long inBits);
    bool keepRun(const storedRun& inRun);
    void store(unsigned long long inBitPos, unsigned inVal);
    void storeValues(const unsigned char* inPtr, unsigned long long inBitsAlong, int inNoValues);
    void storeRepeated(const unsigned char* inPtr, int inBitsAlong, int inNoValues,
                       unsigned long long inTimes);
    unsigned long long storedBitOf(unsigned long long inValue) const;
    unsigned long long myCapacity = 0;
    unsigned long long myStoredBits = 0;   // of myContents in use
    std::vector<storedRun> myRuns;         // by firstValue
    unsigned long long myRunsCapacity = 0; // bytes of myRuns in the budget
    bool myUsable = false;
    bool myRefusedMemory = false;
    struct liveBudget;
    static const std::shared_ptr<liveBudget>& thisThreadsBudget();
    std::shared_ptr<liveBudget> myBudget; // the one myCapacity counts in
};

#endif
