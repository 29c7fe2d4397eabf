/*
 * Takes a WebCGM fragment apart and finds the structures it names. parseFragment cuts off the
 * picture part, if any, then splits the object part into word and value with call. Failure is told
 * through the problem text, and fields filled before it keep their values, so callers need to look
 * at problem first. The two lookups share one recursive search, which either stops at the first
 * match or collects them all.
 */
#include "cgm/webcgmFragment.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

std::string trimmed(const std::string& inText) {
    std::size_t from = 0, to = inText.size();
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    while (from < to && std::isspace(static_cast<unsigned char>(inText[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(inText[to - 1])))
        --to;
    return inText.substr(from, to - from);
}

bool startsWithWord(const std::string& inText, const char* inWord) {
    std::size_t k = 0;
    for (; inWord[k]; ++k)
        if (k >= inText.size() || std::tolower(static_cast<unsigned char>(inText[k])) != inWord[k])
            return false;
    return true;
}

namespace {

bool sameWord(const std::string& inText, const char* inWord) {
    // The length test turns the prefix match into a whole-word match, so "pictidx" is not taken
    // for "pictid".
    return startsWithWord(inText, inWord) && inText.size() == std::strlen(inWord);
}

// "word(value)" into word and value; false when the text has not that form.
bool call(const std::string& inText, std::string& outWord, std::string& outValue) {
    const std::size_t open = inText.find('(');
    // Takes the first '(' and requires ')' at the very end, so parentheses in between stay in the
    // value. "name(Engine,view_context)" gives "name" and "Engine,view_context".
    if (open == std::string::npos || inText.empty() || inText.back() != ')') return false;
    outWord = trimmed(inText.substr(0, open));
    outValue = inText.substr(open + 1, inText.size() - open - 2);
    return !outWord.empty();
}

// Depth first, every one when inFound is given, else up to the first.
const applicationStructureNode* search(const std::vector<applicationStructureNode>& inNodes,
                                       const webcgmFragment& inFragment,
                                       std::vector<const applicationStructureNode*>* inFound) {
    for (const applicationStructureNode& node : inNodes) {
        const std::string& key =
            inFragment.kind == webcgmFragment::byId ? node.identifier : node.name;
        if (key == inFragment.object) {
            if (!inFound) return &node;
            inFound->push_back(&node);
        }
        // When collecting, the recursion returns null even after matches, so the loop goes on to
        // the next sibling. Children of a match are searched too.
        if (const applicationStructureNode* inside = search(node.children, inFragment, inFound))
            return inside;
    }
    return nullptr;
}

} // namespace

webcgmFragment parseFragment(const std::string& inText) {
    webcgmFragment fragment;
    std::string rest = trimmed(inText);
    if (rest.empty()) {
        fragment.problem = "an empty fragment";
        return fragment;
    }
    std::string word, value;
    // the picture part, when there is one, ends at the ')' before a '.'
    const std::size_t dot = rest.find(").");
    // Without a ")." the text can still be a picture part on its own, such as "pictid(p2)".
    if (dot != std::string::npos || sameWord(rest.substr(0, 4), "pict")) {
        const std::string picture =
            trimmed(dot == std::string::npos ? rest : rest.substr(0, dot + 1));
        // In "pictid(p2).id(engine)" the ")." is at 9: the picture part keeps 10 characters and
        // the rest starts at 11, past the dot.
        rest = dot == std::string::npos ? "" : trimmed(rest.substr(dot + 2));
        if (!call(picture, word, value)) {
            fragment.problem = "not a picture part: " + picture;
            return fragment;
        }
        value = trimmed(value);
        if (sameWord(word, "pictid")) {
            fragment.pictureId = value;
        } else if (sameWord(word, "pictseqno")) {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            // The whole value has to be a number: "2a" stops at the 'a' and is refused. Refusing 0
            // keeps it free to mean not given.
            if (value.empty() || *end != '\0' || number < 1) {
                fragment.problem = "pictseqno needs a picture number from 1, not '" + value + "'";
                return fragment;
            }
            fragment.pictureNumber = number;
        } else {
            fragment.problem = "not a picture part: " + picture;
            return fragment;
        }
        // A picture without an object is complete; kind stays noObject and problem empty.
        if (rest.empty()) return fragment;
    }
    if (!call(rest, word, value)) {
        fragment.problem = "not id(...) or name(...): " + rest;
        return fragment;
    }
    if (sameWord(word, "id"))
        fragment.kind = webcgmFragment::byId;
    else if (sameWord(word, "name"))
        fragment.kind = webcgmFragment::byName;
    else {
        fragment.problem = "not id(...) or name(...): " + rest;
        return fragment;
    }
    const std::size_t comma = value.find(',');
    // Without a comma the count is npos, and substr takes the whole value.
    fragment.object = trimmed(value.substr(0, comma));
    if (comma != std::string::npos) fragment.action = trimmed(value.substr(comma + 1));
    if (fragment.object.empty()) {
        fragment.kind = webcgmFragment::noObject;
        fragment.problem = word + "() names no object";
    }
    return fragment;
}

const applicationStructureNode* structureNamed(const std::vector<applicationStructureNode>& inTree,
                                               const webcgmFragment& inFragment) {
    // Needed because search compares names for any kind but byId, and an empty object would match
    // structures without a name.
    if (inFragment.kind == webcgmFragment::noObject) return nullptr;
    return search(inTree, inFragment, nullptr);
}

std::vector<const applicationStructureNode*>
structuresNamed(const std::vector<applicationStructureNode>& inTree,
                const webcgmFragment& inFragment) {
    std::vector<const applicationStructureNode*> found;
    if (inFragment.kind != webcgmFragment::noObject) search(inTree, inFragment, &found);
    return found;
}
