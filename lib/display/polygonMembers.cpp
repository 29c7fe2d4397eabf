#include "display/polygonMembers.h"

std::vector<polygonMember> polygonMembers(const int* inFlags, unsigned inCount) {
    std::vector<polygonMember> members;
    unsigned first = 0;
    for (unsigned i = 0; i < inCount; ++i) {
        if (inFlags[i] == 2 || inFlags[i] == 3 || i + 1 == inCount) {
            members.push_back({first, i + 1 - first});
            first = i + 1;
        }
    }
    return members;
}

bool allEdgesVisible(const int* inFlags, const polygonMember& inMember) {
    unsigned shown = 0;
    for (unsigned k = 0; k < inMember.count; ++k)
        shown += edgeVisible(inFlags[inMember.first + k]) ? 1 : 0;
    return shown == inMember.count;
}

std::vector<std::vector<unsigned>> visibleEdgeRuns(const int* inFlags,
                                                   const polygonMember& inMember) {
    std::vector<std::vector<unsigned>> runs;
    std::vector<unsigned> run;
    for (unsigned k = 0; k < inMember.count; ++k) {
        const unsigned from = inMember.first + k;
        const unsigned to = inMember.first + (k + 1) % inMember.count;
        if (!edgeVisible(inFlags[from])) {
            if (!run.empty()) runs.push_back(run);
            run.clear();
            continue;
        }
        if (run.empty()) run.push_back(from);
        run.push_back(to);
    }
    if (!run.empty()) runs.push_back(run);
    return runs;
}
