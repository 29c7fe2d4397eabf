#ifndef PCTAVIN_VALUES_VDCPTS_H
#define PCTAVIN_VALUES_VDCPTS_H

#include <memory>

class vdc;

// A list of points in VDC, all integer (tag 0) or all real (tag 1), held
// as one flat array x0, y0, x1, y1, ...
//
// Every accessor is bounded: indexes past the end answer 0, and the
// direct accessors convert when asked for the other type, so a caller
// that guesses wrong gets a sensible number rather than a stray read.
class vdcPts {
  public:
    // Adopt an array allocated with new[] for at least 2 * inNoPts numbers.
    // A null array makes an empty list.
    vdcPts(int* inPtr, unsigned inNoPts)
        : next(nullptr), noPts(inPtr ? inNoPts : 0), myType(0), myPtr(inPtr) {}
    vdcPts(float* inPtr, unsigned inNoPts)
        : next(nullptr), noPts(inPtr ? inNoPts : 0), myType(1), myPtr(inPtr) {}
    // Two-point lists (extents, rectangles, orientation vectors).
    vdcPts(int x1, int y1, int x2, int y2);
    vdcPts(double x1, double y1, double x2, double y2);
    ~vdcPts() { release(); }
    // A list of its own with the same points and type.
    std::unique_ptr<vdcPts> clone() const;
    vdcPts(const vdcPts&) = delete;
    vdcPts& operator=(const vdcPts&) = delete;

    unsigned no() const { return noPts; }
    signed char type() const { return myType; }

    // Coordinates of point inI as reals; 0.0 past the last point.
    float x(unsigned inI) const;
    float y(unsigned inI) const;
    // Squares of x(inI), y(inI) in real arithmetic; 0.0 past the last point.
    float x2(unsigned inI) const;
    float y2(unsigned inI) const;

    // Coordinates of point inI in the list's own type.
    float fx(unsigned inI) const { return f(2 * inI); }
    float fy(unsigned inI) const { return f(2 * inI + 1); }
    int ix(unsigned inI) const { return i(2 * inI); }
    int iy(unsigned inI) const { return i(2 * inI + 1); }
    // Number inK of the flat array (2 * point + 0 for x, + 1 for y).
    float f(unsigned inK) const;
    int i(unsigned inK) const;
    // A new vdc (owned by the caller) holding number inK, with the list's type.
    vdc* newVdc(unsigned inK) const;

    // Extents over all points; 0.0 for an empty list.
    float minX() const;
    float maxX() const;
    float minY() const;
    float maxY() const;
    float width() const { return maxX() - minX(); }
    float height() const { return maxY() - minY(); }

    // Multiplies every coordinate by inS; integer results are truncated.
    void scale(float inS);
    // Adds inDx, inDy; for an integer list they are truncated first.
    void shift(float inDx, float inDy);

    vdcPts* next; // chain link, not owned
    unsigned noPts;
    signed char myType;

  private:
    // Bytes of the small block myPtr is, when room took one; 0 otherwise.
    // Beside the type, where it costs the list no room.
    unsigned short myBlockBytes = 0;

  public:
    void* myPtr; // int[2 * noPts] when myType is 0, float[2 * noPts] when 1; owned

    // Room for inNoPts points of type inType (0 integer, 1 real) in place
    // of what was held, for the caller to fill: 2 * inNoPts numbers. One or
    // two points are held in the object itself, the one- and two-point
    // commands a drawing is made of in their hundreds of thousands costing
    // no memory of their own; a few more come from the small-block lists.
    // keep() then says how many were filled.
    void* room(signed char inType, unsigned inNoPts) {
        if (inNoPts > smallPts) return roomHeld(inType, inNoPts);
        release();
        myType = inType ? 1 : 0;
        noPts = inNoPts;
        myPtr = &mySmall;
        return myPtr;
    }
    // The points held in the object itself, and room for up to that many
    // integer (inType 0) or real points there, for a decoder that has
    // seen holdsNothing(): nothing to let go first.
    static constexpr unsigned pointsHeld = 2;
    bool holdsNothing() const { return !myPtr || myPtr == &mySmall; }
    int* heldRoom(signed char inType, unsigned inNoPts) {
        myType = inType ? 1 : 0;
        noPts = inNoPts;
        myPtr = &mySmall;
        return mySmall.ints;
    }
    void keep(unsigned inNoPts) {
        if (inNoPts < noPts) noPts = inNoPts;
    }

  private:
    static constexpr unsigned smallPts = pointsHeld;
    union small {
        int ints[2 * smallPts];
        float floats[2 * smallPts];
    } mySmall{};
    // Lets go of what myPtr holds; an empty list or the points held in the
    // object itself, as most are, need no call.
    void release() {
        if (myPtr && myPtr != &mySmall) releaseHeld();
    }
    void releaseHeld();
    void* roomHeld(signed char inType, unsigned inNoPts);
    int* ints() const { return static_cast<int*>(myPtr); }
    float* floats() const { return static_cast<float*>(myPtr); }
    float extreme(unsigned inOffset, bool inMax) const;
};

#endif
