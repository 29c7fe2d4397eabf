#include "display/angle.h"

#include <cmath>

const double angle::tanMax = 1.0e10;

angle::angle(double y, double x) {
    r = std::sqrt(x * x + y * y);
    // a NaN length fails this test too, leaving a defined (null) direction
    if (r > 0.0 && std::isfinite(r)) {
        mySin = y / r;
        myCos = x / r;
    } else {
        mySin = 0.0;
        myCos = 0.0;
        if (!std::isfinite(r)) r = 0.0;
    }
    if (x != 0.0)
        myTan = y / x;
    else
        myTan = (y < 0.0) ? -tanMax : tanMax;
}

void angle::setTan() {
    if (myCos != 0.0)
        myTan = mySin / myCos;
    else
        myTan = (mySin < 0.0) ? -tanMax : tanMax;
}

angle angle::operator-(const angle& phi) const {
    angle out(0.0, 1.0);
    out.mySin = mySin * phi.myCos - myCos * phi.mySin;
    out.myCos = myCos * phi.myCos + mySin * phi.mySin;
    out.setTan();
    return out;
}

angle angle::operator+(const angle& phi) const {
    angle out(0.0, 1.0);
    out.mySin = mySin * phi.myCos + myCos * phi.mySin;
    out.myCos = myCos * phi.myCos - mySin * phi.mySin;
    out.setTan();
    return out;
}

angle& angle::operator+=(const angle& phi) {
    double s = mySin * phi.myCos + myCos * phi.mySin;
    double c = myCos * phi.myCos - mySin * phi.mySin;
    mySin = s;
    myCos = c;
    setTan();
    return *this;
}

int angle::within(const angle& phi1, const angle& phi2) const {
    return ((*this - phi1).mySin >= 0.0 && (phi2 - *this).mySin >= 0.0) ? 1 : 0;
}
