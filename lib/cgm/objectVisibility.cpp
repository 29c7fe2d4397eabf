#include "cgm/objectVisibility.h"

#include "cgm/applicationStructureElements.h"
#include "cgm/baseCGM.h"
#include "cgm/elementCatalogue.h"
#include "display/baseDisplay.h"

#include <cctype>

namespace {
std::string lowered(const std::string& inText) {
    std::string out = inText;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

drawnObject objectOf(const applicationStructureNode& inNode, bool inVisible, int inDepth) {
    drawnObject object;
    object.identifier = inNode.identifier;
    object.type = inNode.type;
    object.name = inNode.name;
    object.layerName = inNode.layerName;
    object.screentip = inNode.screentip;
    object.links = inNode.links;
    object.linkTitles = inNode.linkTitles;
    object.linkBehaviours = inNode.linkBehaviours;
    object.viewContext = inNode.viewContext;
    object.region = inNode.region;
    object.visible = inVisible;
    object.depth = inDepth;
    return object;
}
} // namespace

bool structureVisible(const applicationStructureNode& inNode, const visibilityChoices* inChoices,
                      bool inParentVisible) {
    if (inChoices) {
        const auto object = inChoices->objects.find(inNode.identifier);
        if (object != inChoices->objects.end()) return object->second;
        if (!inNode.layerName.empty()) {
            const auto layer = inChoices->layers.find(inNode.layerName);
            if (layer != inChoices->layers.end()) return layer->second;
        }
    }
    const std::string own = lowered(inNode.visibility);
    if (own == "on") return true;
    if (own == "off") return false;
    return inParentVisible;
}

objectWalk::objectWalk(baseDisplay* inDisplay, const visibilityChoices* inChoices)
    : myDisplay(inDisplay), myChoices(inChoices), myProblems(!inChoices || !inChoices->quiet) {}

bool objectWalk::visibleNow() const {
    for (auto it = myOpen.rbegin(); it != myOpen.rend(); ++it)
        if (it->bodyBegun) return it->visible;
    return true;
}

void objectWalk::beginBody(openStructure& ioOpen) {
    if (ioOpen.bodyBegun) return;
    // the parent's body has begun before this structure could open
    const bool parent = visibleNow();
    ioOpen.visible = structureVisible(ioOpen.node, myChoices, parent);
    ioOpen.bodyBegun = true;
    if (myDisplay)
        myDisplay->beginObject(
            objectOf(ioOpen.node, ioOpen.visible, static_cast<int>(myOpen.size()) - 1));
}

bool objectWalk::admit(const baseCGM* e) {
    if (!e) return false;
    // matched by class and id: a dynamic_cast on every element of a
    // picture of markers costs more than drawing it
    if (isElement<cgmBeginApplicationStructure>(e)) {
        const auto* begin = static_cast<const cgmBeginApplicationStructure*>(e);
        myProblems.opening(begin->identifier, static_cast<int>(myOpen.size()));
        if (myOpen.size() >= static_cast<size_t>(maxStructureDepth)) {
            ++myUncounted;
            return true;
        }
        // a structure opened within another's descriptor starts that body
        if (!myOpen.empty()) beginBody(myOpen.back());
        myOpen.emplace_back();
        myOpen.back().node.identifier = begin->identifier;
        myOpen.back().node.type = begin->type;
        return true;
    }
    if (myUncounted > 0) {
        if (isElement<cgmEndApplicationStructure>(e)) {
            --myUncounted;
            return true;
        }
    } else if (isElement<cgmBeginApplicationStructureBody>(e)) {
        if (!myOpen.empty()) beginBody(myOpen.back());
        return true;
    } else if (isElement<cgmEndApplicationStructure>(e)) {
        if (myOpen.empty()) return true;
        if (myOpen.back().bodyBegun && myDisplay) myDisplay->endObject();
        myOpen.pop_back();
        return true;
    } else if (isElement<cgmApplicationStructureAttribute>(e)) {
        if (!myOpen.empty() && !myOpen.back().bodyBegun)
            applyStructureAttribute(*static_cast<const cgmApplicationStructureAttribute*>(e),
                                    myOpen.back().node);
        return true;
    }
    if (e->cgmClass() != cgmGraphicalPrimitive::myClass) return true;
    // a primitive in a descriptor belongs to the body it begins
    if (!myOpen.empty()) beginBody(myOpen.back());
    return visibleNow() || (myDisplay && myDisplay->keepsHiddenObjects());
}

void objectWalk::finish() {
    while (!myOpen.empty()) {
        if (myOpen.back().bodyBegun && myDisplay) myDisplay->endObject();
        myOpen.pop_back();
    }
    myUncounted = 0;
}
