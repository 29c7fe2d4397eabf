/*
 * Answers questions about the tree of structures in a picture: which layers it has and whether
 * they show, which node a text picks, and which window shows a node. The first two work from the
 * tree passed in. The window comes from the node's stored view context or, failing that, from
 * displaying the whole picture into a display that gathers the bounds of one identifier.
 */
#include "cgm/pictureObjects.h"

#include "cgm/cgmPicture.h"
#include "display/objectBounds.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>

namespace {

void collectLayers(const std::vector<applicationStructureNode>& inNodes,
                   const visibilityChoices& inChoices, bool inParentVisible,
                   std::vector<pictureLayer>& out) {
    for (const applicationStructureNode& node : inNodes) {
        // The result is handed down as the children's parent visibility, through nodes without a
        // layer name too.
        const bool visible = structureVisible(node, &inChoices, inParentVisible);
        if (!node.layerName.empty()) out.push_back({node.layerName, node.identifier, visible});
        collectLayers(node.children, inChoices, visible, out);
    }
}

// The fraction of the larger side of a box left around an object.
const float margin = 0.05f;

} // namespace

std::vector<pictureLayer> layersOf(const std::vector<applicationStructureNode>& inTree,
                                   const visibilityChoices& inChoices) {
    std::vector<pictureLayer> layers;
    collectLayers(inTree, inChoices, true, layers);
    return layers;
}

const applicationStructureNode*
structureByIdOrName(const std::vector<applicationStructureNode>& inTree,
                    const std::string& inText) {
    webcgmFragment wanted;
    wanted.object = inText;
    wanted.kind = webcgmFragment::byId;
    // An identifier match wins over a name match, so names are tried only after this search fails.
    if (const applicationStructureNode* node = structureNamed(inTree, wanted)) return node;
    wanted.kind = webcgmFragment::byName;
    return structureNamed(inTree, wanted);
}

std::optional<std::array<float, 4>> objectWindowOf(cgmPicture& inPicture,
                                                   const applicationStructureNode& inObject,
                                                   bool inUseViewContext) {
    if (inUseViewContext && inObject.viewContext) return inObject.viewContext;
    objectBoundsDisplay bounds(inObject.identifier);
    // Apart from quiet these are default choices, so the caller's layer choices don't affect the
    // box.
    visibilityChoices quiet;
    quiet.quiet = true;
    inPicture.display(&bounds, &quiet);
    if (bounds.empty()) return std::nullopt;
    std::array<float, 4> box = bounds.box();
    const vdcPts* extent = inPicture.vdcExtent();
    // The 1% floor keeps a dot from giving an empty window: in a 1000 by 500 extent its side is
    // 10, so 0.5 is added all round.
    const float side =
        std::max({box[2] - box[0], box[3] - box[1], 0.01f * std::fabs(extent->x(1) - extent->x(0)),
                  0.01f * std::fabs(extent->y(1) - extent->y(0))});
    const float around = margin * side;
    return std::array<float, 4>{box[0] - around, box[1] - around, box[2] + around, box[3] + around};
}
