#include "cgm/curveElements.h"

#include "basicio/myError.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"

#include <algorithm>

namespace {

// ---- reading ----
// An element may be made without a decoder (on its own, in a test); it then
// holds empty values.

std::unique_ptr<vdcPts> noPoints() {
    return std::make_unique<vdcPts>(static_cast<int*>(nullptr), 0u);
}

// inCount points; 0 asks for as many as the rest of the command holds.
std::unique_ptr<vdcPts> readPoints(cgmInput* cgmIn, int inCount) {
    if (!cgmIn || !cgmIn->parametersLeft() || inCount < 0) return noPoints();
    std::unique_ptr<vdcPts> pts(cgmIn->getVdcPts(inCount));
    return pts ? std::move(pts) : noPoints();
}

vdc readVdcValue(cgmInput* cgmIn) {
    if (!cgmIn) return vdc(0);
    const std::unique_ptr<vdc> value(cgmIn->getVdc());
    return value ? *value : vdc(0);
}

// Up to inCount reals into out, one at a time, so a count from the file
// never sizes anything; false when the command ends first.
bool readReals(cgmInput* cgmIn, long long inCount, std::vector<float>& out) {
    for (long long k = 0; k < inCount; ++k) {
        if (!cgmIn || !cgmIn->parametersLeft()) return false;
        const unsigned long at = cgmIn->parameterPosition();
        const float value = cgmIn->getReal();
        if (cgmIn->parameterPosition() == at) return false;
        out.push_back(value);
    }
    return true;
}

bool readReal(cgmInput* cgmIn, float& out) {
    std::vector<float> one;
    if (!readReals(cgmIn, 1, one)) return false;
    out = one.front();
    return true;
}

// The part NUB and NURB share. A bad order or a count that the command
// cannot hold is what ioProblem names (the first one found); everything
// the command holds is still read.
void readSpline(cgmInput* cgmIn, splineGeometry& out, const char*& ioProblem) {
    if (!cgmIn) return;
    out.order = cgmIn->getInt(0);
    out.count = cgmIn->getInt(0);
    if (out.order < 1)
        ioProblem = "B-spline order below 1";
    else if (out.count < out.order)
        ioProblem = "B-spline with fewer control points than its order";
    // the points the rest of the command could hold at most, knots and all
    const int room = cgmIn->parametersLeft() ? cgmIn->getNoPts() : 0;
    if (out.count > room && !ioProblem) ioProblem = "B-spline counts beyond the command";
    const int wanted = std::min(std::max(out.count, 0), room);
    out.points = wanted > 0 ? readPoints(cgmIn, wanted) : noPoints();
    const long long knotCount = std::max(0LL, static_cast<long long>(out.count) + out.order);
    const bool whole = out.points->no() == static_cast<unsigned>(wanted) &&
                       readReals(cgmIn, knotCount, out.knots) && readReal(cgmIn, out.start) &&
                       readReal(cgmIn, out.end);
    if (!whole && !ioProblem) ioProblem = "B-spline counts beyond the command";
}

void report(cgmInput* cgmIn, const char* inProblem) {
    if (inProblem) myError(inProblem, cgmIn ? cgmIn->cmdSignature() : nullptr, 1);
}

// ---- writing ----

void writeReals(cgmOutput* inOut, const std::vector<float>& inValues) {
    for (float value : inValues)
        inOut->outReal(value);
}

void writeSpline(cgmOutput* inOut, const splineGeometry& inSpline) {
    inOut->outInt(inSpline.order, 0);
    // the points held, which are the ones written
    inOut->outInt(inSpline.points ? static_cast<int>(inSpline.points->no()) : 0, 0);
    if (inSpline.points) inOut->outVdcPts(inSpline.points.get());
    writeReals(inOut, inSpline.knots);
    inOut->outReal(inSpline.start);
    inOut->outReal(inSpline.end);
}

int writePoints(cgmOutput* inOut, baseCGM* inElement, const vdcPts* inPts) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    if (inPts) inOut->outVdcPts(inPts);
    inOut->endCmd();
    return 1;
}

} // namespace

// ---- arcs ----

cgmArcCtrRev::cgmArcCtrRev(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(readPoints(cgmIn, 3)), radius(readVdcValue(cgmIn)) {}

int cgmArcCtrRev::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts.get());
    inOut->outVdc(&radius);
    inOut->endCmd();
    return 1;
}

cgmHyperbArc::cgmHyperbArc(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(readPoints(cgmIn, 5)) {}

int cgmHyperbArc::cgmOut(cgmOutput* inOut) { return writePoints(inOut, this, myPts.get()); }

cgmParabArc::cgmParabArc(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(readPoints(cgmIn, 3)) {}

int cgmParabArc::cgmOut(cgmOutput* inOut) { return writePoints(inOut, this, myPts.get()); }

// ---- B-splines ----

cgmNUB::cgmNUB(cgmContainer* inOwner, cgmInput* cgmIn) : cgmGraphicalPrimitive(inOwner) {
    const char* problem = nullptr;
    readSpline(cgmIn, spline, problem);
    if (!spline.points) spline.points = noPoints();
    report(cgmIn, problem);
}

int cgmNUB::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    writeSpline(inOut, spline);
    inOut->endCmd();
    return 1;
}

cgmNURB::cgmNURB(cgmContainer* inOwner, cgmInput* cgmIn) : cgmGraphicalPrimitive(inOwner) {
    const char* problem = nullptr;
    readSpline(cgmIn, spline, problem);
    if (!spline.points) spline.points = noPoints();
    // the weights are there only when everything before them was
    if (cgmIn && !problem && !readReals(cgmIn, spline.count, weights))
        problem = "B-spline counts beyond the command";
    report(cgmIn, problem);
}

int cgmNURB::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    writeSpline(inOut, spline);
    writeReals(inOut, weights);
    inOut->endCmd();
    return 1;
}

// ---- polybezier ----

// Points beyond the last whole curve belong to no curve: they are reported
// and dropped, the whole curves kept.
cgmPolyBezier::cgmPolyBezier(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), continuity(cgmIn ? readIndexParameter(cgmIn) : discontinuous),
      myPts(readPoints(cgmIn, 0)) {
    if (continuity != discontinuous && continuity != continuous) return;
    const unsigned whole = curves();
    unsigned kept = 0;
    if (whole > 0) kept = continuity == discontinuous ? 4 * whole : 3 * whole + 1;
    if (kept == myPts->no() && kept > 0) return;
    if (cgmIn)
        myError("polybezier point count does not fit its continuity", cgmIn->cmdSignature(), 1);
    myPts->noPts = kept;
}

unsigned cgmPolyBezier::curves() const {
    const unsigned n = myPts ? myPts->no() : 0;
    if (continuity == discontinuous) return n / 4;
    if (continuity == continuous) return n >= 4 ? (n - 1) / 3 : 0;
    return 0;
}

int cgmPolyBezier::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(continuity, 0);
    inOut->outVdcPts(myPts.get());
    inOut->endCmd();
    return 1;
}

// ---- drawing ----

namespace {

// inCount points of inPts from inFirst on, in the list's own type.
std::unique_ptr<vdcPts> pointRun(const vdcPts& inPts, unsigned inFirst, unsigned inCount) {
    if (inPts.type()) {
        auto* xy = new float[2 * static_cast<size_t>(inCount)];
        for (unsigned k = 0; k < 2 * inCount; ++k)
            xy[k] = inPts.f(2 * inFirst + k);
        return std::make_unique<vdcPts>(xy, inCount);
    }
    auto* xy = new int[2 * static_cast<size_t>(inCount)];
    for (unsigned k = 0; k < 2 * inCount; ++k)
        xy[k] = inPts.i(2 * inFirst + k);
    return std::make_unique<vdcPts>(xy, inCount);
}

} // namespace

int cgmArcCtrRev::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    return inDisplay->arcCtrReversed(myPts.get(), &radius);
}

int cgmHyperbArc::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    return inDisplay->hyperbolicArc(myPts.get());
}

int cgmParabArc::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    return inDisplay->parabolicArc(myPts.get());
}

int cgmNUB::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    return inDisplay->bSpline(spline.order, spline.points.get(), spline.knots, nullptr,
                              spline.start, spline.end);
}

int cgmNURB::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    return inDisplay->bSpline(spline.order, spline.points.get(), spline.knots, &weights,
                              spline.start, spline.end);
}

// Discontinuous curves are paths of their own; continuous ones one path.
int cgmPolyBezier::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    const unsigned whole = curves();
    if (whole == 0 || !myPts) return 1;
    if (continuity == continuous) {
        const std::unique_ptr<vdcPts> path = myPts->clone();
        path->noPts = 3 * whole + 1;
        return inDisplay->bezierPath(path.get());
    }
    for (unsigned c = 0; c < whole; ++c) {
        const std::unique_ptr<vdcPts> one = pointRun(*myPts, 4 * c, 4);
        if (!inDisplay->bezierPath(one.get())) return 0;
    }
    return 1;
}
