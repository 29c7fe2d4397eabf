#ifndef PCTAVIN_DISPLAY_DRAWNOBJECT_H
#define PCTAVIN_DISPLAY_DRAWNOBJECT_H

#include <array>
#include <optional>
#include <string>
#include <vector>

// One shape of an object's `region`, where it may be picked: its type
// (1 rectangle, 2 ellipse, 3 polygon, 4 polybezier) and its VDC
// coordinates, x and y in turn.
struct objectRegion {
    int shape = 1;
    std::vector<float> coordinates;
};

// What a device learns of an application structure (a WebCGM layer or
// object) whose body it is about to draw: enough to group what follows,
// name it, link it and tell whether it is shown.
struct drawnObject {
    std::string identifier;
    std::string type;      // layer, grobject, para, ...
    std::string name;      // the `name` attribute, "" when absent
    std::string layerName; // `layername`, "" when absent
    std::string screentip; // `screentip`, "" when absent
    std::vector<std::string> links;
    std::vector<std::string> linkTitles;     // one for each link, "" when it has none
    std::vector<std::string> linkBehaviours; // one for each link, "" when it has none
    // x1, y1, x2, y2 in VDC, when the object has a `viewcontext`
    std::optional<std::array<float, 4>> viewContext;
    std::vector<objectRegion> region; // empty when the object has none
    // whether it is shown, after its own attribute, its parents' and any
    // choice of the caller
    bool visible = true;
    int depth = 0; // 0 for a structure of the picture itself
};

#endif
