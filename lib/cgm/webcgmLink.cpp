/*
 * Sorts the link text of a CGM file into targets and works out what following one should do.
 * classifyLink settles where a link leads and cuts off its fragment; behaviourOf takes a fragment,
 * rewrites it through currentFragment so that parseFragment sees the newer form, and turns the
 * action words into flags. The picture behaviour is read from the fragment as given, because
 * currentFragment drops it. No state is kept between calls, and the helpers work on plain strings.
 */
#include "cgm/webcgmLink.h"

#include "cgm/webcgmFragment.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// A scheme is a letter, then letters, digits, '+', '-' or '.', then ':';
// one letter before the colon is a drive.
bool hasScheme(const std::string& inText) {
    const std::size_t colon = inText.find(':');
    // The limit of 2 also turns away a leading colon; "C:a.cgm" has its colon at 1 and is left for
    // absolute() to catch.
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(inText[0]))) return false;
    for (std::size_t k = 1; k < colon; ++k) {
        const unsigned char c = static_cast<unsigned char>(inText[k]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool absolute(const std::string& inPath) {
    if (inPath.empty()) return false;
    if (inPath[0] == '/' || inPath[0] == '\\') return true;
    // A drive letter is enough, with or without a slash after it, so "C:a.cgm" counts as absolute
    // too.
    return inPath.size() >= 2 && inPath[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(inPath[0]));
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which decoded() tests before it
// combines two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Makes a single pass, so "%20" becomes a space (2 * 16 + 0 = 32) and "%2541" becomes "%41", not
// "A". An incomplete or malformed escape such as "%4" or "%zz" is copied as it stands.
std::string decoded(const std::string& inText) {
    std::string out;
    for (std::size_t k = 0; k < inText.size(); ++k) {
        if (inText[k] == '%' && k + 2 < inText.size() && hexDigit(inText[k + 1]) >= 0 &&
            hexDigit(inText[k + 2]) >= 0) {
            out += static_cast<char>(hexDigit(inText[k + 1]) * 16 + hexDigit(inText[k + 2]));
            k += 2;
            continue;
        }
        out += inText[k];
    }
    return out;
}

// .cgc is the viewer's own suffix for the clear text files it writes.
bool endsWithCgm(const std::string& inPath) {
    // A bare ".cgm" has no name before the suffix and is refused; the test also keeps the
    // subtraction below from wrapping.
    if (inPath.size() <= 4) return false;
    const std::string suffix = inPath.substr(inPath.size() - 4);
    return startsWithWord(suffix, ".cgm") || startsWithWord(suffix, ".cgc");
}

} // namespace

linkTarget classifyLink(const std::string& inUri) {
    linkTarget target;
    const std::string uri = trimmed(inUri);
    if (uri.empty()) return target;
    if (uri[0] == '#' || startsWithWord(uri, "pictid(") || startsWithWord(uri, "pictseqno(")) {
        target.kind = linkTarget::sameFile;
        target.fragment = uri[0] == '#' ? uri.substr(1) : uri;
        return target;
    }
    // A colon inside the fragment makes no scheme: in "a.cgm#x:y" the '#' before it fails the
    // character test.
    if (hasScheme(uri)) return target;
    const std::size_t hash = uri.find('#');
    // The cut at '#' comes before decoding, so "a%23b.cgm#x" names the file "a#b.cgm". The tests
    // below see the decoded path, and an escaped leading slash still counts as absolute. The
    // fragment itself stays undecoded.
    const std::string path = decoded(uri.substr(0, hash));
    if (absolute(path) || !endsWithCgm(path)) return target;
    target.kind = linkTarget::otherCgm;
    target.file = path;
    if (hash != std::string::npos) target.fragment = uri.substr(hash + 1);
    return target;
}

std::string currentFragment(const std::string& inFragment) {
    const std::string fragment = trimmed(inFragment);
    if (fragment.empty()) return inFragment;
    if (fragment.find('(') == std::string::npos && fragment.find(')') == std::string::npos) {
        // "Picture_1.rightCylinder": a picture's identifier, then the object's
        const std::size_t dot = fragment.find('.');
        if (dot != std::string::npos && dot > 0 && dot + 1 < fragment.size())
            return "pictid(" + trimmed(fragment.substr(0, dot)) + ").id(" +
                   trimmed(fragment.substr(dot + 1)) + ")";
        // Also reached when the dot is first or last, as in "name.", which is then taken whole as
        // an identifier.
        return "id(" + fragment + ")";
    }
    if (!startsWithWord(fragment, "pictseqno(") && !startsWithWord(fragment, "pictid("))
        return inFragment;
    const std::size_t close = fragment.find(')');
    const std::size_t comma = fragment.find(',');
    // A comma after the first ')' belongs to a later part, as in "pictid(a).id(b,zoom)", and must
    // stay.
    if (close == std::string::npos || comma == std::string::npos || comma > close)
        return inFragment;
    // Drops the text from the comma up to the ')': "pictseqno(1,_blank).id(x)" becomes
    // "pictseqno(1).id(x)".
    return fragment.substr(0, comma) + fragment.substr(close);
}

namespace {

// The words of an object part's behaviour, or of a picture part's.
std::vector<std::string> wordsOf(const std::string& inList, char inSeparator) {
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from <= inList.size()) {
        std::size_t end = inList.find(inSeparator, from);
        if (end == std::string::npos) end = inList.size();
        const std::string word = trimmed(inList.substr(from, end - from));
        if (!word.empty()) words.push_back(word);
        // When no separator is left, end is the list's size, so this step passes it and ends the
        // loop.
        from = end + 1;
    }
    return words;
}

// The length check is needed because "highlight_all" also starts with "highlight".
bool isWord(const std::string& inText, const char* inWord) {
    return inText.size() == std::char_traits<char>::length(inWord) &&
           startsWithWord(inText, inWord);
}

// The behaviour inside a picture part "pictseqno(1,_blank)", "" when none.
std::string pictureBehaviourIn(const std::string& inFragment) {
    const std::string fragment = trimmed(inFragment);
    if (!startsWithWord(fragment, "pictseqno(") && !startsWithWord(fragment, "pictid(")) return "";
    const std::size_t close = fragment.find(')');
    const std::size_t comma = fragment.find(',');
    if (close == std::string::npos || comma == std::string::npos || comma > close) return "";
    return trimmed(fragment.substr(comma + 1, close - comma - 1));
}

} // namespace

linkBehaviour behaviourOf(const std::string& inFragment, const std::string& inPictureBehaviour) {
    linkBehaviour behaviour;
    std::string picture = pictureBehaviourIn(inFragment);
    // The fragment's own picture behaviour wins; "_blank" there overrides a "_replace" on the
    // link.
    if (picture.empty()) picture = trimmed(inPictureBehaviour);
    behaviour.replacesWindow = isWord(picture, "_replace") || isWord(picture, "_self") ||
                               isWord(picture, "_top") || isWord(picture, "_parent");
    const webcgmFragment wanted = parseFragment(currentFragment(inFragment));
    // Without a usable action the struct's defaults stand, but replacesWindow, set above, is kept.
    if (!wanted.problem.empty() || wanted.action.empty()) return behaviour;
    // Once an action is given, these start from false instead of the defaults, so "zoom" alone
    // neither highlights nor uses the view context.
    bool viewContext = false, zoom = false, highlight = false, full = false;
    for (const std::string& word : wordsOf(wanted.action, '+')) {
        if (isWord(word, "view_context")) viewContext = true;
        if (isWord(word, "zoom")) zoom = true;
        if (isWord(word, "full")) full = true;
        if (isWord(word, "highlight") || isWord(word, "newhighlight") ||
            isWord(word, "addhighlight") || isWord(word, "highlight_all"))
            highlight = true;
        if (isWord(word, "highlight_all")) behaviour.everyNamed = true;
        if (isWord(word, "addhighlight")) behaviour.keepHighlights = true;
    }
    behaviour.viewContext = viewContext;
    // "full" beats the other words wherever it stands: "view_context+full" gives no zoom, yet
    // still highlights.
    behaviour.zoom = !full && (viewContext || zoom);
    behaviour.highlight = highlight || viewContext;
    return behaviour;
}
