#include "pictureStructure.h"

#include "cgm/applicationStructureTree.h"
#include "cgm/cgmPicture.h"

namespace {

structureNodeView viewOf(const applicationStructureNode& inNode) {
    structureNodeView view{inNode.identifier,  inNode.type,  inNode.name, inNode.layerName,
                           inNode.visibility,  inNode.links, {},          inNode.screentip,
                           inNode.viewContext, inNode.region};
    view.children.reserve(inNode.children.size());
    for (const applicationStructureNode& child : inNode.children)
        view.children.push_back(viewOf(child));
    return view;
}

// The picture's elements while f looks at them: a picture not in memory is
// read in for it and set aside again.
template <typename gather> auto withElements(cgmPicture& ioPicture, gather f) {
    const bool wasIn = ioPicture.inMemory();
    if (!wasIn) ioPicture.readIn();
    auto result = f(ioPicture);
    if (!wasIn) ioPicture.setAside();
    return result;
}

} // namespace

std::vector<structureNodeView> structureNodesOf(cgmPicture& inPicture) {
    return withElements(inPicture, [](const cgmPicture& inRead) {
        std::vector<structureNodeView> views;
        for (const applicationStructureNode& node : applicationStructuresOf(inRead))
            views.push_back(viewOf(node));
        return views;
    });
}

std::vector<int> segmentNamesOf(cgmPicture& inPicture) {
    return withElements(inPicture, [](const cgmPicture& inRead) { return segmentsOf(inRead); });
}
