#include "cgm/applicationStructureTree.h"

#include "cgm/applicationStructureElements.h"
#include "cgm/cgmPicture.h"
#include "cgm/elementCatalogue.h"
#include "cgm/segmentElements.h"

namespace {
void applyAttribute(const cgmApplicationStructureAttribute& inAttribute,
                    applicationStructureNode& ioNode) {
    if (const apsLink* link = inAttribute.link()) {
        ioNode.links.push_back(link->uri);
        return;
    }
    const std::string* text = inAttribute.text();
    if (!text) return;
    if (inAttribute.is("name"))
        ioNode.name = *text;
    else if (inAttribute.is("layername"))
        ioNode.layerName = *text;
    else if (inAttribute.is("visibility"))
        ioNode.visibility = *text;
}
} // namespace

std::vector<applicationStructureNode> applicationStructuresOf(const cgmPicture& inPicture) {
    std::vector<applicationStructureNode> roots;
    // The open structures, outermost first. Only the innermost one gains
    // children, so the vectors holding the others never move.
    std::vector<applicationStructureNode*> open;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next()) {
        // matched by class and id: a dynamic_cast on every element of a
        // picture of markers costs more than reading it
        if (isElement<cgmBeginApplicationStructure>(e)) {
            const auto* begin = static_cast<const cgmBeginApplicationStructure*>(e);
            std::vector<applicationStructureNode>& siblings =
                open.empty() ? roots : open.back()->children;
            siblings.emplace_back();
            siblings.back().identifier = begin->identifier;
            siblings.back().type = begin->type;
            open.push_back(&siblings.back());
        } else if (isElement<cgmEndApplicationStructure>(e)) {
            if (!open.empty()) open.pop_back();
        } else if (isElement<cgmApplicationStructureAttribute>(e)) {
            if (!open.empty())
                applyAttribute(*static_cast<const cgmApplicationStructureAttribute*>(e),
                               *open.back());
        }
    }
    return roots;
}

std::vector<int> segmentsOf(const cgmPicture& inPicture) {
    std::vector<int> segments;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next())
        if (isElement<cgmBeginSegment>(e))
            segments.push_back(static_cast<const cgmBeginSegment*>(e)->segmentId);
    return segments;
}
