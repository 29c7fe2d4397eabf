// The document's WebCGM objects: the layers the Layers dialog turns on and
// off, where the objects lie on the drawing for the hot spots, and the
// part of a picture a link or Find Object shows.
#include "cgmObject.h"

#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/webcgmLink.h"

#include <algorithm>
#include <set>

namespace {

// A picture read in for a look at its objects, set aside again after
// unless it was in memory already (the one shown).
class pictureLook {
  public:
    explicit pictureLook(cgmPicture* inPicture)
        : myPicture(inPicture), myWasIn(inPicture->inMemory() != 0) {
        if (!myWasIn) myPicture->readIn();
    }
    ~pictureLook() {
        if (!myWasIn) myPicture->setAside();
    }
    pictureLook(const pictureLook&) = delete;
    pictureLook& operator=(const pictureLook&) = delete;

  private:
    cgmPicture* myPicture;
    bool myWasIn;
};

} // namespace

std::vector<pictureLayer> cgmObject::Layers() {
    std::vector<pictureLayer> layers;
    if (!curPic || !curPic->inMemory()) return layers;
    errorScope reports = reportsHere();
    std::set<std::string> seen;
    for (const pictureLayer& layer : layersOf(applicationStructuresOf(*curPic, false), choices))
        if (seen.insert(layer.name).second) layers.push_back(layer);
    return layers;
}

void cgmObject::SetChoices(const visibilityChoices& inChoices) {
    choices = inChoices;
    Rescale();
}

const std::vector<placedObject>& cgmObject::Places(const RECT& area) {
    if (placesMade) return places;
    places.clear();
    if (!curPic || curPic != lastPic || !curPic->inMemory()) return places;
    errorScope reports = reportsHere();
    objectPlacesDisplay placing(area.right - area.left, area.bottom - area.top);
    visibilityChoices quiet = choices;
    quiet.quiet = true;
    curPic->display(&placing, &quiet);
    places = placing.objects();
    placesMade = true;
    return places;
}

bool cgmObject::viewIn(cgmPicture* inPicture, unsigned inNumber, const webcgmFragment& inWanted,
                       const linkBehaviour& inBehaviour, const RECT& inArea, objectView& out) {
    const pictureLook look(inPicture);
    const std::vector<applicationStructureNode> tree = applicationStructuresOf(*inPicture, false);
    std::vector<const applicationStructureNode*> chosen;
    if (inWanted.kind != webcgmFragment::noObject && inBehaviour.everyNamed)
        chosen = structuresNamed(tree, inWanted);
    else if (const applicationStructureNode* node = inWanted.kind == webcgmFragment::noObject
                                                        ? structureByIdOrName(tree, inWanted.object)
                                                        : structureNamed(tree, inWanted))
        chosen.push_back(node);
    if (chosen.empty()) return false;
    out = objectView();
    out.picture = inNumber;
    if (inBehaviour.highlight)
        for (const applicationStructureNode* node : chosen)
            out.highlighted.push_back(node->identifier);
    out.keepHighlights = inBehaviour.keepHighlights;
    // the whole picture, the object lit in it, when the link asks for no
    // zoom or the object draws nothing to zoom to
    if (!inBehaviour.zoom) return true;
    const std::optional<std::array<float, 4>> window =
        objectWindowOf(*inPicture, *chosen.front(), inBehaviour.viewContext);
    if (!window) return true;
    // the VDC window under the mapping the picture is drawn with
    const int width = inArea.right - inArea.left;
    const int height = inArea.bottom - inArea.top;
    objectPlacesDisplay placing(width, height);
    visibilityChoices quiet = choices;
    quiet.quiet = true;
    inPicture->display(&placing, &quiet);
    const std::array<float, 4> box = placing.mapped(*window);
    out.picture = inNumber;
    out.whole = false;
    out.part = {box[0] / static_cast<double>(width), box[1] / static_cast<double>(height),
                box[2] / static_cast<double>(width), box[3] / static_cast<double>(height)};
    return true;
}

bool cgmObject::ViewOfFragment(const std::string& fragment, const RECT& area, objectView& out,
                               std::string& problem, const std::string& linkBehaviour) {
    if (!cgmMeta) return false;
    // every picture known, for one named by its identifier or number
    IndexCgm();
    errorScope reports = reportsHere();
    const webcgmFragment wanted = parseFragment(currentFragment(fragment));
    const struct linkBehaviour behaviour = behaviourOf(fragment, linkBehaviour);
    if (!wanted.problem.empty()) {
        problem = "The link's target cannot be read:\n" + fragment + "\n(" + wanted.problem + ")";
        return false;
    }
    // the picture the fragment names, or every one from the current
    cgmPicture* named = nullptr;
    unsigned namedNumber = 0;
    if (!wanted.pictureId.empty() || wanted.pictureNumber > 0) {
        // a blank cannot stand in a fragment: a picture "Picture 1" is
        // named "Picture_1" there, and found so when none has that name
        for (const bool blanksAsUnderscores : {false, true}) {
            unsigned number = 1;
            for (cgmPicture* p = cgmMeta->firstPic; p && !named; p = p->next(), ++number) {
                std::string name = p->name();
                if (blanksAsUnderscores) std::replace(name.begin(), name.end(), ' ', '_');
                if (wanted.pictureId.empty()
                        ? number == static_cast<unsigned long>(wanted.pictureNumber)
                        : name == wanted.pictureId) {
                    named = p;
                    namedNumber = number;
                }
            }
            if (named || wanted.pictureId.empty()) break;
        }
        if (!named) {
            problem = "There is no such picture in this file:\n" + fragment;
            return false;
        }
        if (wanted.kind == webcgmFragment::noObject) {
            out = objectView();
            out.picture = namedNumber;
            return true;
        }
        if (viewIn(named, namedNumber, wanted, behaviour, area, out)) return true;
        problem = "Object not found in that picture: " + wanted.object;
        return false;
    }
    if (wanted.kind == webcgmFragment::noObject) {
        out = objectView();
        out.picture = PicNum;
        return true;
    }
    if (curPic && viewIn(curPic, PicNum, wanted, behaviour, area, out)) return true;
    unsigned number = 1;
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next(), ++number)
        if (p != curPic && viewIn(p, number, wanted, behaviour, area, out)) return true;
    problem = "Object not found: " + wanted.object;
    return false;
}

bool cgmObject::ViewOfObject(const std::string& text, const RECT& area, objectView& out) {
    if (!cgmMeta || text.empty()) return false;
    IndexCgm();
    errorScope reports = reportsHere();
    webcgmFragment wanted; // no kind: identifier, else name
    wanted.object = text;
    const linkBehaviour behaviour; // zoomed to it and lit
    if (curPic && viewIn(curPic, PicNum, wanted, behaviour, area, out)) return true;
    unsigned number = 1;
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next(), ++number)
        if (p != curPic && viewIn(p, number, wanted, behaviour, area, out)) return true;
    return false;
}

void cgmObject::Highlight(const objectView& view) {
    if (!view.keepHighlights || highlightsPicture != view.picture) highlights.clear();
    highlights.insert(highlights.end(), view.highlighted.begin(), view.highlighted.end());
    highlightsPicture = view.picture;
}

// Each lit object's box, a little wider, in the red a browser shows the
// same link with.
void cgmObject::drawHighlights(HDC inTarget, const RECT& inArea, int left, int top) {
    if (highlights.empty() || highlightsPicture != PicNum) return;
    const std::set<std::string> lit(highlights.begin(), highlights.end());
    const ownedPen pen(CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    const selection usingPen(inTarget, pen.get());
    const selection hollow(inTarget, GetStockObject(NULL_BRUSH));
    for (const placedObject& object : Places(inArea)) {
        if (!object.drawn || !object.visible || !lit.count(object.identifier)) continue;
        Rectangle(inTarget, static_cast<int>(object.box[0]) - 3 - left,
                  static_cast<int>(object.box[1]) - 3 - top,
                  static_cast<int>(object.box[2]) + 4 - left,
                  static_cast<int>(object.box[3]) + 4 - top);
    }
}
