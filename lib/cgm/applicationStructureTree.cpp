#include "cgm/applicationStructureTree.h"

#include "cgm/applicationStructureElements.h"
#include "cgm/cgmPicture.h"
#include "cgm/elementCatalogue.h"
#include "cgm/segmentElements.h"
#include "cgm/structureNesting.h"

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
    // Structures nested beyond the deepest the reader takes (reported as
    // they were read) give no nodes: a tree as deep as the file is long
    // would take as much stack to walk.
    long beyondDepth = 0;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next()) {
        const bool tooDeep =
            open.size() >= static_cast<size_t>(structureNesting::maxStructureDepth);
        if (isElement<cgmBeginApplicationStructure>(e) && tooDeep) {
            ++beyondDepth;
        } else if (isElement<cgmEndApplicationStructure>(e) && beyondDepth > 0) {
            --beyondDepth;
        } else if (beyondDepth > 0) {
            continue;
        } else if (const auto* begin = dynamic_cast<const cgmBeginApplicationStructure*>(e)) {
            std::vector<applicationStructureNode>& siblings =
                open.empty() ? roots : open.back()->children;
            siblings.emplace_back();
            siblings.back().identifier = begin->identifier;
            siblings.back().type = begin->type;
            open.push_back(&siblings.back());
        } else if (isElement<cgmEndApplicationStructure>(e)) {
            if (!open.empty()) open.pop_back();
        } else if (const auto* attribute =
                       dynamic_cast<const cgmApplicationStructureAttribute*>(e)) {
            if (!open.empty()) applyAttribute(*attribute, *open.back());
        }
    }
    return roots;
}

std::vector<int> segmentsOf(const cgmPicture& inPicture) {
    std::vector<int> segments;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next())
        if (const auto* begin = dynamic_cast<const cgmBeginSegment*>(e))
            segments.push_back(begin->segmentId);
    return segments;
}
