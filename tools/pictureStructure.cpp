/*
 * Turns a picture's application structures and segments into plain values for display, by one of
 * two paths. A picture in memory is asked for them directly, while any other is visited element by
 * element, feeding a gatherer or a segment list. pictureStructureVisit does both gatherings in a
 * single pass inside its constructor, so its accessors only hand over what that pass collected.
 */
#include "pictureStructure.h"

#include "cgm/applicationStructureTree.h"
#include "cgm/cgmPicture.h"

namespace {

structureNodeView viewOf(const applicationStructureNode& inNode) {
    // The values follow the order in which structureNodeView declares its members, so a member
    // added or moved there must be matched here. The empty braces stand for children, which the
    // recursion below fills.
    structureNodeView view{inNode.identifier,  inNode.type,  inNode.name, inNode.layerName,
                           inNode.visibility,  inNode.links, {},          inNode.screentip,
                           inNode.viewContext, inNode.region};
    view.children.reserve(inNode.children.size());
    for (const applicationStructureNode& child : inNode.children)
        view.children.push_back(viewOf(child));
    return view;
}

std::vector<structureNodeView> viewsOf(const std::vector<applicationStructureNode>& inNodes) {
    std::vector<structureNodeView> views;
    views.reserve(inNodes.size());
    for (const applicationStructureNode& node : inNodes)
        views.push_back(viewOf(node));
    return views;
}

} // namespace

std::vector<structureNodeView> structureNodesOf(cgmPicture& inPicture) {
    if (inPicture.inMemory()) return viewsOf(applicationStructuresOf(inPicture));
    // what is wrong with the structures is told after the reading's own
    // reports, as for a picture read in first
    applicationStructureGatherer gatherer(structureProblems::hold);
    inPicture.visitElements([&gatherer](const baseCGM& inElement) { gatherer.take(inElement); });
    gatherer.problems().reportHeld();
    return viewsOf(gatherer.finish());
}

std::vector<int> segmentNamesOf(cgmPicture& inPicture) {
    if (inPicture.inMemory()) return segmentsOf(inPicture);
    std::vector<int> segments;
    inPicture.visitElements([&segments](const baseCGM& inElement) {
        int segment = 0;
        if (definesSegment(inElement, segment)) segments.push_back(segment);
    });
    return segments;
}

pictureStructureVisit::pictureStructureVisit(cgmPicture& inPicture)
    : myStructures(structureProblems::hold) {
    inPicture.visitElements([this](const baseCGM& inElement) {
        // Elements that belong to no structure or segment count too, since read() asks only
        // whether the visit met anything.
        ++myElements;
        myStructures.take(inElement);
        int segment = 0;
        if (definesSegment(inElement, segment)) mySegments.push_back(segment);
    });
}

std::vector<structureNodeView> pictureStructureVisit::structures() {
    return viewsOf(myStructures.finish());
}
