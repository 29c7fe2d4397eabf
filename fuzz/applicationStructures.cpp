// Opens a file of any encoding and, for every picture, builds its tree of
// application structures and its list of segments, as `tavin info` and the
// viewer's structure panel do; then walks each tree without recursion, so
// a tree nested deep is looked at whole.
#include "cgm/applicationStructureTree.h"
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"

#include <vector>

namespace {

size_t nodesIn(const std::vector<applicationStructureNode>& inRoots) {
    size_t nodes = 0;
    std::vector<const applicationStructureNode*> toVisit;
    for (const applicationStructureNode& root : inRoots)
        toVisit.push_back(&root);
    while (!toVisit.empty()) {
        const applicationStructureNode* node = toVisit.back();
        toVisit.pop_back();
        nodes += 1 + node->links.size();
        for (const applicationStructureNode& child : node->children)
            toVisit.push_back(&child);
    }
    return nodes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    cgmFile opened("fuzz.cgm", file.handle());
    static volatile size_t seen = 0;
    fuzzSupport::everyPicture(opened.foundMetafile(), [](cgmPicture* pic) {
        seen = seen + nodesIn(applicationStructuresOf(*pic)) + segmentsOf(*pic).size();
    });
    return 0;
}
