#ifndef PCTAVIN_DISPLAY_ANGLE_H
#define PCTAVIN_DISPLAY_ANGLE_H

// A direction held by its sine and cosine rather than in radians, so that
// curves can be stepped by rotation (a few multiplications per point) and
// never call a trigonometric function inside a loop. The length of the
// vector it was made from is kept as well, for the callers that want it.
class angle {
  public:
    // stands in for the infinite tangent of a vertical direction
    static const double tanMax;

    // the direction of the vector (x, y); note the order, y first
    angle(double y, double x);

    double sin() const { return mySin; }
    double cos() const { return myCos; }
    double tan() const { return myTan; }
    double size() const { return r; }

    // this - phi and this + phi, as unit angles
    angle operator-(const angle& phi) const;
    angle operator+(const angle& phi) const;
    // rotates by phi in place; the length stays
    angle& operator+=(const angle& phi);

    // 1 when this lies counter-clockwise of phi1 and clockwise of phi2 by at
    // most half a turn each: for phi2 a little beyond phi1, on the short arc
    // between them, ends included
    int within(const angle& phi1, const angle& phi2) const;

  private:
    void setTan();

    double myTan;
    double mySin;
    double myCos;
    double r;
};

#endif
