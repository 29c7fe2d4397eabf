// The document's WebCGM objects: the layers the Layers dialog turns on and
// off, where the objects lie on the drawing for the hot spots, and the
// part of a picture a link or Find Object shows.
#include "cgmObject.h"

#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/webcgmLink.h"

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
                       const RECT& inArea, objectView& out) {
    const pictureLook look(inPicture);
    const std::vector<applicationStructureNode> tree = applicationStructuresOf(*inPicture, false);
    const applicationStructureNode* node = inWanted.kind == webcgmFragment::noObject
                                               ? structureByIdOrName(tree, inWanted.object)
                                               : structureNamed(tree, inWanted);
    if (!node) return false;
    const std::optional<std::array<float, 4>> window = objectWindowOf(*inPicture, *node);
    if (!window) return false;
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
                               std::string& problem) {
    if (!cgmMeta) return false;
    // every picture known, for one named by its identifier or number
    IndexCgm();
    errorScope reports = reportsHere();
    const webcgmFragment wanted = parseFragment(currentFragment(fragment));
    if (!wanted.problem.empty()) {
        problem = "The link's target cannot be read:\n" + fragment + "\n(" + wanted.problem + ")";
        return false;
    }
    // the picture the fragment names, or every one from the current
    cgmPicture* named = nullptr;
    unsigned namedNumber = 0;
    if (!wanted.pictureId.empty() || wanted.pictureNumber > 0) {
        unsigned number = 1;
        for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next(), ++number)
            if (wanted.pictureId.empty()
                    ? number == static_cast<unsigned long>(wanted.pictureNumber)
                    : p->name() == wanted.pictureId) {
                named = p;
                namedNumber = number;
                break;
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
        if (viewIn(named, namedNumber, wanted, area, out)) return true;
        problem = "Object not found in that picture: " + wanted.object;
        return false;
    }
    if (wanted.kind == webcgmFragment::noObject) {
        out = objectView();
        out.picture = PicNum;
        return true;
    }
    if (curPic && viewIn(curPic, PicNum, wanted, area, out)) return true;
    unsigned number = 1;
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next(), ++number)
        if (p != curPic && viewIn(p, number, wanted, area, out)) return true;
    problem = "Object not found: " + wanted.object;
    return false;
}

bool cgmObject::ViewOfObject(const std::string& text, const RECT& area, objectView& out) {
    if (!cgmMeta || text.empty()) return false;
    IndexCgm();
    errorScope reports = reportsHere();
    webcgmFragment wanted; // no kind: identifier, else name
    wanted.object = text;
    if (curPic && viewIn(curPic, PicNum, wanted, area, out)) return true;
    unsigned number = 1;
    for (cgmPicture* p = cgmMeta->firstPic; p; p = p->next(), ++number)
        if (p != curPic && viewIn(p, number, wanted, area, out)) return true;
    return false;
}
