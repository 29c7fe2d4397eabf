/*
 * Turns metafiles and pictures into plain views and writes those views as text lines or as one
 * JSON object. The viewOf functions copy what is shown out of the library's objects, and
 * infoWriter formats the copies and hands each piece to its callback at once, so the whole output
 * is never held here. The calls must come in the order file(), then each metafile() followed by
 * its own picture() calls, then finish(). In JSON each call leaves brackets open for a later one
 * to close, guided by the two counters.
 */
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

// The cast matters for bytes above 127: where char is signed they are negative, and tolower is
// undefined for those.
char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares without regard to case. inAt must not lie beyond the end of inText, or the unsigned
// subtraction wraps round and the length check passes.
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

std::string quoted(const std::string& inText) { return reportPrinter::quoted(inText); }

// A coordinate as the clear text would show it, without trailing zeros.
std::string realText(float inValue) {
    char text[32];
    // %g keeps six significant digits: 0.5 stays "0.5", 1234567 becomes "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(inValue));
    return text;
}

// The layer names of a tree, in file order.
void layerNames(const std::vector<structureNodeView>& inNodes, std::vector<std::string>& out) {
    for (const structureNodeView& node : inNodes) {
        // A node's own name goes in before those of its children. Names that occur twice are kept
        // twice.
        if (!node.layerName.empty()) out.push_back(node.layerName);
        layerNames(node.children, out);
    }
}

void structureLines(const structureNodeView& inNode, int inDepth, std::string& out) {
    // Depth 1, where pictureText starts, indents by two spaces, and each level below adds two
    // more.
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
            // Shapes 1, 3 and 7 give " region rectangle,polygon,7": codes outside 1 to 4 have no
            // word and are shown as numbers.
            out += k ? "," : " ";
            out += shape >= 1 && shape <= 4 ? shapes[shape - 1] : std::to_string(shape);
        }
    }
    out += "\n";
    for (const structureNodeView& child : inNode.children)
        structureLines(child, inDepth + 1, out);
}

nlohmann::ordered_json structureJson(const structureNodeView& inNode) {
    // The ordered type keeps the keys in the order written here. Unlike the text form, which
    // leaves out empty values, every key is present, with viewContext null unless the node has
    // one.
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
    // Null means the value is absent; an empty string means it is there but empty.
    return inValue ? nlohmann::ordered_json(*inValue) : nlohmann::ordered_json(nullptr);
}

} // namespace

std::optional<std::string> descriptionKeyword(const std::string& inDescription,
                                              const std::string& inKey) {
    // The colon is part of the search, so that a longer word merely beginning with the key does
    // not match.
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
        // For "ProfileId:WebCGM" in quotes at the start of the text, at is 1, the value starts at
        // 11 and the closing quote is at 17, which gives the six characters WebCGM. The first
        // match wins, and a colon followed directly by the end or a closing quote gives an empty
        // value, not nullopt.
        return inDescription.substr(at + key.size(), end - at - key.size());
    }
    return std::nullopt;
}

metafileView viewOf(cgmMetafile& inMetafile) {
    metafileView view;
    // The name is taken only if the first element really is a BEGIN METAFILE, since the
    // static_cast itself checks nothing; otherwise it keeps its default.
    const baseCGM* first = inMetafile.contents();
    if (isElement<cgmBeginMetafile>(first))
        view.name = static_cast<const cgmBeginMetafile*>(first)->name();
    view.version = inMetafile.version();
    // Without a description the three optionals stay unset, which drops their lines from the text
    // and makes them null in the JSON.
    if (const std::string* description = inMetafile.description()) {
        view.description = *description;
        view.profileId = descriptionKeyword(*description, "ProfileId");
        view.profileEdition = descriptionKeyword(*description, "ProfileEd");
    }
    view.realVdc = inMetafile.myVdcType() == 1;
    return view;
}

// infoCommand fills the same four fields itself for a first picture it has already read, so a
// field added here is needed there too.
pictureView viewOf(cgmPicture& inPicture, long inNumber) {
    pictureView view;
    view.number = inNumber;
    view.name = inPicture.name();
    view.structures = structureNodesOf(inPicture);
    view.segments = segmentNamesOf(inPicture);
    return view;
}

namespace {

// A value as the JSON of the whole view shows it: names are the file's
// bytes, and what is no UTF-8 becomes U+FFFD.
std::string jsonText(const nlohmann::ordered_json& inValue) {
    // With the library's default error handler, dump would throw on bytes that are not UTF-8, and
    // one odd name would stop the listing.
    return inValue.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// inText, every line indented by inDepth spaces more: a value written
// inside others, as it would be written as part of them. Strings hold no
// line breaks of their own (JSON escapes them).
std::string indented(const std::string& inText, std::size_t inDepth) {
    // The first line gets the margin too. A line break at the very end would leave a stray margin
    // behind it, but dump writes none.
    const std::string margin(inDepth, ' ');
    std::string out = margin;
    for (const char c : inText) {
        out += c;
        if (c == '\n') out += margin;
    }
    return out;
}

nlohmann::ordered_json pictureJson(const pictureView& inPicture) {
    nlohmann::ordered_json structures = nlohmann::ordered_json::array();
    for (const structureNodeView& node : inPicture.structures)
        structures.push_back(structureJson(node));
    std::vector<std::string> layers;
    // The layers are a flat list of names that also appear in the structures, so a reader need not
    // walk the tree for them.
    layerNames(inPicture.structures, layers);
    return {{"number", inPicture.number},
            {"name", inPicture.name},
            {"layers", layers},
            {"structures", structures},
            {"segments", inPicture.segments}};
}

std::string pictureText(const pictureView& inPicture) {
    std::string text =
        "picture " + std::to_string(inPicture.number) + ": " + quoted(inPicture.name) + "\n";
    std::vector<std::string> layers;
    layerNames(inPicture.structures, layers);
    if (!layers.empty()) {
        text += "  layers:";
        for (const std::string& layer : layers)
            text += " " + quoted(layer);
        text += "\n";
    }
    for (const structureNodeView& node : inPicture.structures)
        structureLines(node, 1, text);
    if (!inPicture.segments.empty()) {
        text += "  segments:";
        for (int s : inPicture.segments)
            text += " " + std::to_string(s);
        text += "\n";
    }
    return text;
}

} // namespace

// The callback is kept for the writer's whole life, so whatever it captures by reference must live
// as long.
infoWriter::infoWriter(form inForm, std::function<void(const std::string&)> inWrite)
    : myForm(inForm), myWrite(std::move(inWrite)) {}

// The JSON is the one object {file, decoder, metafiles: [{..., pictures:
// [...]}], pictures, reports} written with an indent of two, in pieces.
void infoWriter::file(const std::string& inFile, const std::string& inDecoder) {
    if (myForm == text) {
        myWrite(item("file", inFile) + item("decoder", inDecoder));
        return;
    }
    // Stops right after the "metafiles" key. The array is opened by the first metafile(), or
    // written as [] by finish() when there was none.
    myWrite("{\n  \"file\": " + jsonText(inFile) + ",\n  \"decoder\": " + jsonText(inDecoder) +
            ",\n  \"metafiles\": ");
}

void infoWriter::endPictures() {
    // Does nothing before the first metafile, when no object is open yet. With no picture written,
    // the "pictures" key still awaits its value and gets []; otherwise the array opened by
    // picture() is closed. Either way the metafile's object ends here.
    if (myForm == json && myMetafiles > 0)
        myWrite(myPictures == 0 ? std::string("[]\n    }") : std::string("\n      ]\n    }"));
}

void infoWriter::metafile(const metafileView& inMetafile) {
    if (myForm == text) {
        std::string lines = item("metafile", quoted(inMetafile.name));
        lines += item("version", std::to_string(inMetafile.version));
        if (inMetafile.description) lines += item("description", quoted(*inMetafile.description));
        if (inMetafile.profileId) lines += item("profile", quoted(*inMetafile.profileId));
        if (inMetafile.profileEdition)
            lines += item("profile edition", quoted(*inMetafile.profileEdition));
        lines += item("vdc type", inMetafile.realVdc ? "real" : "integer");
        myWrite(lines);
        ++myMetafiles;
        myPictures = 0;
        return;
    }
    // The previous metafile's object has to be closed before the comma that leads to this one.
    endPictures();
    std::string object = myMetafiles == 0 ? "[\n    {\n" : ",\n    {\n";
    object += "      \"name\": " + jsonText(inMetafile.name) + ",\n";
    object += "      \"version\": " + jsonText(inMetafile.version) + ",\n";
    object += "      \"description\": " + jsonText(optionalJson(inMetafile.description)) + ",\n";
    object += "      \"profileId\": " + jsonText(optionalJson(inMetafile.profileId)) + ",\n";
    object +=
        "      \"profileEdition\": " + jsonText(optionalJson(inMetafile.profileEdition)) + ",\n";
    object += std::string("      \"vdcType\": ") +
              (inMetafile.realVdc ? "\"real\"" : "\"integer\"") + ",\n      \"pictures\": ";
    myWrite(object);
    ++myMetafiles;
    // Starting again from 0 makes the next picture open a new array instead of continuing with a
    // comma.
    myPictures = 0;
}

void infoWriter::picture(const pictureView& inPicture) {
    if (myForm == text) {
        myWrite(pictureText(inPicture));
    } else {
        // Eight spaces are four levels of two: the outer object, the metafiles array, the metafile
        // and its pictures array. No line break follows, because the next call decides between a
        // comma and the closing bracket.
        myWrite((myPictures == 0 ? "[\n" : ",\n") + indented(jsonText(pictureJson(inPicture)), 8));
    }
    ++myPictures;
}

// The totals come from the caller, as myPictures covers only the pictures written for the latest
// metafile. With three pictures in the file and one selected, infoCommand still passes 3.
void infoWriter::finish(std::size_t inMetafiles, long inPictures, long inReports) {
    if (myForm == text) {
        std::string lines;
        if (inMetafiles > 1) lines += item("metafiles", std::to_string(inMetafiles));
        lines += "pictures: " + std::to_string(inPictures) +
                 ", reports: " + std::to_string(inReports) + "\n";
        myWrite(lines);
        return;
    }
    // Ends the last metafile's object before the array around it is closed.
    endPictures();
    myWrite(std::string(myMetafiles == 0 ? "[]" : "\n  ]") +
            ",\n  \"pictures\": " + std::to_string(inPictures) +
            ",\n  \"reports\": " + std::to_string(inReports) + "\n}\n");
}
