#ifndef PCTAVIN_CGM_STRUCTURENESTING_H
#define PCTAVIN_CGM_STRUCTURENESTING_H

#include <unordered_set>

// What is open while a picture's elements are read: segments, figures and
// application structures. The delimiters check it as they come, so a
// misplaced end or an attribute outside its descriptor is reported once
// where it stands, and what is still open at END PICTURE is reported there.
// A picture starts it afresh each time it is read in.
struct structureNesting {
    bool segmentOpen = false;
    bool figureOpen = false;
    // the depth of nested application structures
    int openStructures = 0;
    // between BEGIN APPLICATION STRUCTURE and its BEGIN ... BODY, where the
    // structure's attributes belong
    bool structureDescriptorOpen = false;
    // the segment identifiers defined so far; a set, so a file of many
    // segments and copies takes no longer than its length
    std::unordered_set<int> definedSegments;
    // ---- figures, primitive contexts and segments
    // the identifier of the segment open, when segmentOpen
    int openSegment = 0;
    bool compoundLineOpen = false;

    // Reports what END PICTURE leaves open, and closes it.
    void endPicture();
};

#endif
