#include "infoView.h"

#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "reportPrinter.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

namespace {

char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool sameWord(const std::string& inText, std::size_t inAt, const std::string& inWord) {
    if (inText.size() - inAt < inWord.size()) return false;
    for (std::size_t k = 0; k < inWord.size(); ++k)
        if (lowered(inText[inAt + k]) != lowered(inWord[k])) return false;
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string item(const char* inName, const std::string& inValue) {
    return std::string(inName) + ": " + inValue + "\n";
}

std::string quoted(const std::string& inText) { return reportPrinter::quoted(inText.c_str()); }

// A coordinate as the clear text would show it, without trailing zeros.
std::string realText(float inValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(inValue));
    return text;
}

// The layer names of a tree, in file order.
void layerNames(const std::vector<structureNodeView>& inNodes, std::vector<std::string>& out) {
    for (const structureNodeView& node : inNodes) {
        if (!node.layerName.empty()) out.push_back(node.layerName);
        layerNames(node.children, out);
    }
}

void structureLines(const structureNodeView& inNode, int inDepth, std::string& out) {
    out += std::string(static_cast<std::size_t>(2 * inDepth), ' ') + "structure " +
           quoted(inNode.identifier) + " type " + quoted(inNode.type);
    if (!inNode.name.empty()) out += " name " + quoted(inNode.name);
    if (!inNode.layerName.empty()) out += " layer " + quoted(inNode.layerName);
    if (!inNode.visibility.empty()) out += " visibility " + quoted(inNode.visibility);
    for (const std::string& link : inNode.links)
        out += " link " + quoted(link);
    if (!inNode.screentip.empty()) out += " screentip " + quoted(inNode.screentip);
    if (inNode.viewContext) {
        out += " view";
        for (const float v : *inNode.viewContext)
            out += " " + realText(v);
    }
    if (!inNode.region.empty()) {
        static const char* const shapes[] = {"rectangle", "ellipse", "polygon", "polybezier"};
        out += " region";
        for (std::size_t k = 0; k < inNode.region.size(); ++k) {
            const int shape = inNode.region[k].shape;
            out += k ? "," : " ";
            out += shape >= 1 && shape <= 4 ? shapes[shape - 1] : std::to_string(shape);
        }
    }
    out += "\n";
    for (const structureNodeView& child : inNode.children)
        structureLines(child, inDepth + 1, out);
}

nlohmann::ordered_json structureJson(const structureNodeView& inNode) {
    nlohmann::ordered_json node = {{"identifier", inNode.identifier},
                                   {"type", inNode.type},
                                   {"name", inNode.name},
                                   {"layerName", inNode.layerName},
                                   {"visibility", inNode.visibility},
                                   {"links", inNode.links},
                                   {"screentip", inNode.screentip},
                                   {"viewContext", nullptr}};
    if (inNode.viewContext) node["viewContext"] = *inNode.viewContext;
    nlohmann::ordered_json region = nlohmann::ordered_json::array();
    for (const objectRegion& shape : inNode.region)
        region.push_back({{"shape", shape.shape}, {"coordinates", shape.coordinates}});
    node["region"] = region;
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const structureNodeView& child : inNode.children)
        children.push_back(structureJson(child));
    node["children"] = children;
    return node;
}

nlohmann::ordered_json optionalJson(const std::optional<std::string>& inValue) {
    return inValue ? nlohmann::ordered_json(*inValue) : nlohmann::ordered_json(nullptr);
}

} // namespace

std::optional<std::string> descriptionKeyword(const std::string& inDescription,
                                              const std::string& inKey) {
    const std::string key = inKey + ":";
    for (std::size_t at = 0; at < inDescription.size(); ++at) {
        // a keyword starts the text, a quoted part or a blank-separated word
        const char before = at == 0 ? ' ' : inDescription[at - 1];
        if (!isBlank(before) && before != '"') continue;
        if (!sameWord(inDescription, at, key)) continue;
        std::size_t end = at + key.size();
        // a quoted keyword's value runs to its quote, blanks and all
        while (end < inDescription.size() && inDescription[end] != '"' &&
               (before == '"' || !isBlank(inDescription[end])))
            ++end;
        return inDescription.substr(at + key.size(), end - at - key.size());
    }
    return std::nullopt;
}

metafileView viewOf(cgmMetafile& inMetafile) {
    metafileView view;
    const baseCGM* first = inMetafile.contents();
    if (isElement<cgmBeginMetafile>(first))
        view.name = static_cast<const cgmBeginMetafile*>(first)->name();
    view.version = inMetafile.version();
    if (const char* description = inMetafile.description()) {
        view.description = description;
        view.profileId = descriptionKeyword(description, "ProfileId");
        view.profileEdition = descriptionKeyword(description, "ProfileEd");
    }
    view.realVdc = inMetafile.myVdcType() == 1;
    return view;
}

pictureView viewOf(cgmPicture& inPicture, long inNumber) {
    pictureView view;
    view.number = inNumber;
    const char* name = inPicture.name();
    view.name = name ? name : "";
    view.structures = structureNodesOf(inPicture);
    view.segments = segmentNamesOf(inPicture);
    return view;
}

std::string infoText(const fileView& inView) {
    std::string text = item("file", inView.file) + item("decoder", inView.decoder);
    for (const metafileView& m : inView.metafiles) {
        text += item("metafile", quoted(m.name));
        text += item("version", std::to_string(m.version));
        if (m.description) text += item("description", quoted(*m.description));
        if (m.profileId) text += item("profile", quoted(*m.profileId));
        if (m.profileEdition) text += item("profile edition", quoted(*m.profileEdition));
        text += item("vdc type", m.realVdc ? "real" : "integer");
        for (const pictureView& p : m.pictures) {
            text += "picture " + std::to_string(p.number) + ": " + quoted(p.name) + "\n";
            std::vector<std::string> layers;
            layerNames(p.structures, layers);
            if (!layers.empty()) {
                text += "  layers:";
                for (const std::string& layer : layers)
                    text += " " + quoted(layer);
                text += "\n";
            }
            for (const structureNodeView& node : p.structures)
                structureLines(node, 1, text);
            if (!p.segments.empty()) {
                text += "  segments:";
                for (int s : p.segments)
                    text += " " + std::to_string(s);
                text += "\n";
            }
        }
    }
    if (inView.metafiles.size() > 1)
        text += item("metafiles", std::to_string(inView.metafiles.size()));
    text += "pictures: " + std::to_string(inView.pictures) +
            ", reports: " + std::to_string(inView.reports) + "\n";
    return text;
}

std::string infoJson(const fileView& inView) {
    nlohmann::ordered_json metafiles = nlohmann::ordered_json::array();
    for (const metafileView& m : inView.metafiles) {
        nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
        for (const pictureView& p : m.pictures) {
            nlohmann::ordered_json structures = nlohmann::ordered_json::array();
            for (const structureNodeView& node : p.structures)
                structures.push_back(structureJson(node));
            std::vector<std::string> layers;
            layerNames(p.structures, layers);
            pictures.push_back({{"number", p.number},
                                {"name", p.name},
                                {"layers", layers},
                                {"structures", structures},
                                {"segments", p.segments}});
        }
        metafiles.push_back({{"name", m.name},
                             {"version", m.version},
                             {"description", optionalJson(m.description)},
                             {"profileId", optionalJson(m.profileId)},
                             {"profileEdition", optionalJson(m.profileEdition)},
                             {"vdcType", m.realVdc ? "real" : "integer"},
                             {"pictures", pictures}});
    }
    const nlohmann::ordered_json whole = {{"file", inView.file},
                                          {"decoder", inView.decoder},
                                          {"metafiles", metafiles},
                                          {"pictures", inView.pictures},
                                          {"reports", inView.reports}};
    // names are the file's bytes: what is no UTF-8 becomes U+FFFD
    return whole.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
