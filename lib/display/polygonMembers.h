#ifndef PCTAVIN_DISPLAY_POLYGONMEMBERS_H
#define PCTAVIN_DISPLAY_POLYGONMEMBERS_H

#include <vector>

// The member polygons of a POLYGON SET and its visible edges. The flag of a
// point says whether the edge leaving it is visible (1 visible, 3 visible
// closing edge) and whether it closes its member (2 invisible, 3 visible
// closing edge).

// A member: its points first .. first + count - 1 of the set.
struct polygonMember {
    unsigned first;
    unsigned count;
};

// The members of a set of inCount points with edge flags inFlags: each ends
// at a point whose flag closes it, the last one at the last point.
std::vector<polygonMember> polygonMembers(const int* inFlags, unsigned inCount);

inline bool edgeVisible(int inFlag) { return inFlag == 1 || inFlag == 3; }

// Whether every edge of inMember is visible.
bool allEdgesVisible(const int* inFlags, const polygonMember& inMember);

// The runs of visible edges of inMember, each as the indices of its points
// into the set in drawing order; a run that reaches the member's end goes
// on round its first point. Every run has at least two points.
std::vector<std::vector<unsigned>> visibleEdgeRuns(const int* inFlags,
                                                   const polygonMember& inMember);

#endif
