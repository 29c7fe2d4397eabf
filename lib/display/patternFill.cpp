#include "display/patternFill.h"

bool placePattern(const float* inR, const float* inW, const float* inH, int inNx, int inNy,
                  patternPlacement& out) {
    if (inNx <= 0 || inNy <= 0) return false;
    const double wx = static_cast<double>(inW[0]) - inR[0],
                 wy = static_cast<double>(inW[1]) - inR[1];
    const double hx = static_cast<double>(inH[0]) - inR[0],
                 hy = static_cast<double>(inH[1]) - inR[1];
    const double det = wx * hy - wy * hx;
    // below a hundredth of a pixel the box has no area to show cells in
    if (!std::isfinite(det) || std::fabs(det) < 1e-2) return false;
    // offset = a * w + b * h; the column is a * nx, the row -b * ny
    out.rx = inR[0];
    out.ry = inR[1];
    out.axx = hy / det * inNx;
    out.axy = -hx / det * inNx;
    out.ayx = wy / det * inNy;
    out.ayy = -wx / det * inNy;
    return std::isfinite(out.axx) && std::isfinite(out.axy) && std::isfinite(out.ayx) &&
           std::isfinite(out.ayy) && std::isfinite(out.rx) && std::isfinite(out.ry);
}
