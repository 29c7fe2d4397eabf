#include "cgm/applicationStructureTree.h"

#include "basicio/myError.h"
#include "cgm/applicationStructureElements.h"
#include "cgm/cgmPicture.h"
#include "cgm/elementCatalogue.h"
#include "cgm/segmentElements.h"

void applyStructureAttribute(const cgmApplicationStructureAttribute& inAttribute,
                             applicationStructureNode& ioNode) {
    if (const apsLink* link = inAttribute.link()) {
        ioNode.links.push_back(link->uri);
        ioNode.linkTitles.push_back(link->title);
        return;
    }
    if (const std::vector<apsRegion>* shapes = inAttribute.region()) {
        ioNode.region.clear();
        for (const apsRegion& shape : *shapes)
            ioNode.region.push_back({shape.shape, shape.coordinates});
        return;
    }
    if (const std::array<float, 4>* view = inAttribute.viewContext()) {
        ioNode.viewContext = *view;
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
    else if (inAttribute.is("screentip"))
        ioNode.screentip = *text;
}

void structureProblems::opening(const std::string& inIdentifier, int inDepth) {
    if (inDepth >= maxStructureDepth && !myTooDeep) {
        myTooDeep = true;
        if (myReport)
            myError("application structures nested too deep; the deeper ones are drawn as part "
                    "of the one above",
                    inIdentifier.c_str(), 1);
    }
    if (inIdentifier.empty() || myRepeated) return;
    if (!mySeen.insert(inIdentifier).second) {
        myRepeated = true;
        if (myReport)
            myError("application structure identifier given twice", inIdentifier.c_str(), 1);
    }
}

std::vector<applicationStructureNode> applicationStructuresOf(const cgmPicture& inPicture,
                                                              bool inReport) {
    std::vector<applicationStructureNode> roots;
    structureProblems problems(inReport);
    // The open structures, outermost first. Only the innermost one gains
    // children, so the vectors holding the others never move.
    std::vector<applicationStructureNode*> open;
    // structures opened below the depth followed, not yet ended
    long uncounted = 0;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next()) {
        // matched by class and id: a dynamic_cast on every element of a
        // picture of markers costs more than reading it
        if (isElement<cgmBeginApplicationStructure>(e)) {
            const auto* begin = static_cast<const cgmBeginApplicationStructure*>(e);
            const int depth = static_cast<int>(open.size());
            problems.opening(begin->identifier, depth);
            if (depth >= maxStructureDepth) {
                ++uncounted;
                continue;
            }
            std::vector<applicationStructureNode>& siblings =
                open.empty() ? roots : open.back()->children;
            siblings.emplace_back();
            siblings.back().identifier = begin->identifier;
            siblings.back().type = begin->type;
            open.push_back(&siblings.back());
        } else if (isElement<cgmEndApplicationStructure>(e)) {
            if (uncounted > 0)
                --uncounted;
            else if (!open.empty())
                open.pop_back();
        } else if (isElement<cgmApplicationStructureAttribute>(e)) {
            if (!open.empty() && uncounted == 0)
                applyStructureAttribute(*static_cast<const cgmApplicationStructureAttribute*>(e),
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
