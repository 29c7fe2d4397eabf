/*
 * Turns the mark lines in an SVG written by Cairo into nested group tags, matching mark lines and
 * list entries by their order. withGroups first goes over the marks alone to learn which hidden
 * objects hold visible ones, then along the text, where beginTags writes each opening and a stack
 * remembers what its closing needs. The result is built beside the input, so when the counts don't
 * fit, the drawing is still there to be written without its marks. Names, titles and links pass
 * through xmlText on their way into the tags.
 */
#include "render/svgGroups.h"

#include "render/svgFragmentScript.h"

#include <cctype>
#include <cstddef>
#include <cstdio>

namespace {

// How Cairo writes the mark's colour in a fill style.
const char* const markFill = "fill:rgb(12.34%,56.78%,90.12%)";

bool validUtf8(const std::string& inText) {
    std::size_t k = 0;
    while (k < inText.size()) {
        const auto c = static_cast<unsigned char>(inText[k]);
        std::size_t more = 0;
        // The lead byte tells how many continuation bytes follow: 0xE2 falls in the second range
        // and asks for two. A continuation byte with no lead, such as 0xA9, makes the text
        // invalid.
        if (c >= 0xF0 && c < 0xF8)
            more = 3;
        else if (c >= 0xE0 && c < 0xF0)
            more = 2;
        else if (c >= 0xC0 && c < 0xE0)
            more = 1;
        else if (c >= 0x80)
            return false;
        // A character cut off at the end fails before its bytes are read: with size 3, a lead at 1
        // that needs two more would reach index 3, and 1 + 2 >= 3.
        if (k + more >= inText.size() && more > 0) return false;
        for (std::size_t m = 1; m <= more; ++m)
            if ((static_cast<unsigned char>(inText[k + m]) & 0xC0) != 0x80) return false;
        k += more + 1;
    }
    return true;
}

std::string attribute(const char* inName, const std::string& inValue) {
    return std::string(" ") + inName + "=\"" + xmlText(inValue) + "\"";
}

// The link element goes outside the group, so withGroups has to close the group first. Title, link
// list and region paths come after the group's opening tag and so become its first children.
std::string beginTags(const svgMark& inMark, bool inHiddenAbove, bool inShowsInside) {
    const drawnObject& o = inMark.object;
    std::string tags;
    if (!o.links.empty() && writableLink(o.links.front())) {
        const std::string link = svgLinkOf(o.links.front());
        tags += "<a" + attribute("href", link) + attribute("xlink:href", link) + ">";
    }
    tags += "<g";
    if (!o.identifier.empty()) tags += attribute("id", o.identifier);
    if (!o.name.empty()) tags += attribute("data-name", o.name);
    if (!o.layerName.empty()) tags += " class=\"layer\"" + attribute("data-layer", o.layerName);
    if (inMark.viewBox) {
        const std::array<double, 4>& box = *inMark.viewBox;
        char text[128];
        std::snprintf(text, sizeof text, "%g %g %g %g", box[0], box[1], box[2], box[3]);
        tags += attribute("data-viewcontext", text);
    }
    if (!o.visible)
        // display="none" would hide an object inside that turns itself on
        tags += inShowsInside ? " visibility=\"hidden\"" : " display=\"none\"";
    else if (inHiddenAbove)
        tags += " visibility=\"visible\"";
    tags += ">";
    if (!o.screentip.empty()) tags += "<title>" + xmlText(o.screentip) + "</title>";
    // an object with several links offers them all (see svgFragmentScript.h)
    if (o.links.size() > 1)
        for (std::size_t k = 0; k < o.links.size(); ++k) {
            if (!writableLink(o.links[k])) continue;
            // linkTitles may be shorter than links; a missing or empty title falls back to the
            // link itself, with its ending unchanged.
            const std::string title = k < o.linkTitles.size() ? o.linkTitles[k] : "";
            tags += "<desc class=\"pctavin-link\"" + attribute("data-href", svgLinkOf(o.links[k])) +
                    attribute("data-title", title.empty() ? o.links[k] : title) + "/>";
        }
    // unpainted, but where the pointer is caught
    for (const std::string& path : inMark.regionPaths)
        tags += "<path class=\"pctavin-region\" d=\"" + path +
                "\" fill=\"none\" stroke=\"none\" pointer-events=\"fill\"/>";
    return tags;
}

} // namespace

std::string xmlText(const std::string& inText) {
    std::string text = inText;
    // One bad byte has the whole string reread as Latin-1, including parts that were valid UTF-8.
    if (!validUtf8(text)) {
        text.clear();
        for (const char c : inText) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                text += c;
            } else {
                // Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough:
                // 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
                text += static_cast<char>(0xC0 | (b >> 6));
                text += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    std::string out;
    for (const char c : text) {
        // Going byte by byte can't split a character, since the bytes of a multibyte one are all
        // 0x80 or above and match no case here.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

bool writableLink(const std::string& inUri) {
    std::string scheme;
    for (const char c : inUri) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ':') break;
        // browsers drop blanks and controls inside a scheme
        if (b <= 0x20) continue;
        // A character that no scheme can hold, such as / or #, has come before any colon, so the
        // link is relative.
        if (!std::isalnum(b) && c != '+' && c != '-' && c != '.') return true;
        scheme += static_cast<char>(std::tolower(b));
    }
    // Capitals and blanks make no difference: Java, a tab and Script before the colon are
    // collected as javascript and refused.
    return scheme != "javascript" && scheme != "vbscript" && scheme != "data";
}

std::string svgLinkOf(const std::string& inUri) {
    const std::size_t hash = inUri.find('#');
    const std::size_t end = hash == std::string::npos ? inUri.size() : hash;
    if (end < 4) return inUri;
    const std::string ending = inUri.substr(end - 4, 4);
    if (ending[0] != '.' || std::tolower(static_cast<unsigned char>(ending[1])) != 'c' ||
        std::tolower(static_cast<unsigned char>(ending[2])) != 'g' ||
        std::tolower(static_cast<unsigned char>(ending[3])) != 'm')
        return inUri;
    // For a.CGM#id(X) end is 5, so a, .svg and #id(X) are joined.
    return inUri.substr(0, end - 4) + ".svg" + inUri.substr(end);
}

bool withGroups(std::string& ioSvg, const std::vector<svgMark>& inMarks) {
    // which hidden objects hold a visible one, so that they hide with an
    // attribute the inner one can undo
    std::vector<bool> showsInside(inMarks.size(), false);
    std::vector<bool> hiddenAbove(inMarks.size(), false);
    {
        std::vector<std::size_t> open;
        int hidden = 0;
        for (std::size_t k = 0; k < inMarks.size(); ++k) {
            if (!inMarks[k].begins) {
                if (open.empty()) continue;
                if (!inMarks[open.back()].object.visible) --hidden;
                open.pop_back();
                continue;
            }
            // Taken before the object's own visibility is counted, so it speaks of the enclosing
            // objects alone. With a hidden A around a visible B, B gets hiddenAbove and A gets
            // showsInside; A is then written with visibility hidden and B turns itself back on.
            hiddenAbove[k] = hidden > 0;
            if (inMarks[k].object.visible)
                for (std::size_t o : open)
                    showsInside[o] = true;
            else
                ++hidden;
            open.push_back(k);
        }
    }
    std::string out;
    out.reserve(ioSvg.size());
    std::vector<bool> linked; // for each open group, whether an <a> holds it
    std::size_t next = 0;
    bool matched = true;
    bool scripted = false;
    std::size_t from = 0;
    while (from < ioSvg.size()) {
        std::size_t to = ioSvg.find('\n', from);
        to = to == std::string::npos ? ioSvg.size() : to + 1;
        const std::string line = ioSvg.substr(from, to - from);
        from = to;
        if (line.find(markFill) == std::string::npos) {
            out += line;
            // what follows a link's fragment, once, as the drawing's first child
            if (!scripted && !inMarks.empty() && line.compare(0, 4, "<svg") == 0) {
                out += svgFragmentScript();
                scripted = true;
            }
            continue;
        }
        if (next >= inMarks.size()) {
            matched = false;
            continue;
        }
        const svgMark& mark = inMarks[next];
        if (mark.begins) {
            out += beginTags(mark, hiddenAbove[next], showsInside[next]) + "\n";
            // The same test as in beginTags, which decided there whether a link element was
            // opened; if the two differed, the closing tags wouldn't match.
            linked.push_back(!mark.object.links.empty() && writableLink(mark.object.links.front()));
        } else if (!linked.empty()) {
            out += linked.back() ? "</g></a>\n" : "</g>\n";
            linked.pop_back();
        }
        ++next;
    }
    if (next != inMarks.size() || !linked.empty() || !matched) {
        // the groups cannot be trusted to nest: the drawing alone
        std::string plain;
        from = 0;
        while (from < ioSvg.size()) {
            std::size_t to = ioSvg.find('\n', from);
            to = to == std::string::npos ? ioSvg.size() : to + 1;
            const std::string line = ioSvg.substr(from, to - from);
            if (line.find(markFill) == std::string::npos) plain += line;
            from = to;
        }
        ioSvg = plain;
        return false;
    }
    ioSvg = out;
    return true;
}
