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
        ioNode.linkBehaviours.push_back(link->behaviour);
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

void structureProblems::problem(const char* inMessage, const std::string& inIdentifier) {
    if (myReporting == report) myError(inMessage, inIdentifier.c_str(), 1);
    if (myReporting == hold) myHeld.emplace_back(inMessage, inIdentifier);
}

void structureProblems::opening(const std::string& inIdentifier, int inDepth) {
    if (inDepth >= maxStructureDepth && !myTooDeep) {
        myTooDeep = true;
        problem("application structures nested too deep; the deeper ones are drawn as part "
                "of the one above",
                inIdentifier);
    }
    if (inIdentifier.empty() || myRepeated) return;
    if (!mySeen.insert(inIdentifier).second) {
        myRepeated = true;
        problem("application structure identifier given twice", inIdentifier);
    }
}

void structureProblems::reportHeld() {
    for (const auto& held : myHeld)
        myError(held.first, held.second.c_str(), 1);
    myHeld.clear();
}

void applicationStructureGatherer::take(const baseCGM& inElement) {
    const baseCGM* e = &inElement;
    // matched by class and id: a dynamic_cast on every element of a
    // picture of markers costs more than reading it
    if (isElement<cgmBeginApplicationStructure>(e)) {
        const auto* begin = static_cast<const cgmBeginApplicationStructure*>(e);
        const int depth = static_cast<int>(myOpen.size());
        myProblems.opening(begin->identifier, depth);
        if (depth >= maxStructureDepth) {
            ++myUncounted;
            return;
        }
        std::vector<applicationStructureNode>& siblings =
            myOpen.empty() ? myRoots : myOpen.back()->children;
        siblings.emplace_back();
        siblings.back().identifier = begin->identifier;
        siblings.back().type = begin->type;
        myOpen.push_back(&siblings.back());
    } else if (isElement<cgmEndApplicationStructure>(e)) {
        if (myUncounted > 0)
            --myUncounted;
        else if (!myOpen.empty())
            myOpen.pop_back();
    } else if (isElement<cgmApplicationStructureAttribute>(e)) {
        if (!myOpen.empty() && myUncounted == 0)
            applyStructureAttribute(*static_cast<const cgmApplicationStructureAttribute*>(e),
                                    *myOpen.back());
    }
}

std::vector<applicationStructureNode> applicationStructuresOf(const cgmPicture& inPicture,
                                                              bool inReport) {
    applicationStructureGatherer gatherer(inReport ? structureProblems::report
                                                   : structureProblems::quiet);
    for (const baseCGM* e = inPicture.contents(); e; e = e->next())
        gatherer.take(*e);
    return gatherer.finish();
}

bool definesSegment(const baseCGM& inElement, int& outSegment) {
    if (!isElement<cgmBeginSegment>(&inElement)) return false;
    outSegment = static_cast<const cgmBeginSegment&>(inElement).segmentId;
    return true;
}

std::vector<int> segmentsOf(const cgmPicture& inPicture) {
    std::vector<int> segments;
    int segment = 0;
    for (const baseCGM* e = inPicture.contents(); e; e = e->next())
        if (definesSegment(*e, segment)) segments.push_back(segment);
    return segments;
}
