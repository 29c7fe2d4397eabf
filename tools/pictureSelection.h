#ifndef PCTAVIN_TOOLS_PICTURESELECTION_H
#define PCTAVIN_TOOLS_PICTURESELECTION_H

#include <string>
#include <vector>

// The pictures a command works on, as --pictures gives them: "all", or
// numbers and ranges counted from 1 and separated by commas ("1,3-5").
class pictureSelection {
  public:
    // Every picture.
    pictureSelection() = default;

    // Reads inText into out; false, with why set to one line saying what is
    // wrong, when it is not of that form.
    static bool parse(const std::string& inText, pictureSelection& out, std::string& why);

    bool all() const { return myRanges.empty(); }
    bool contains(long inPicture) const;
    // For a file inName of inCount pictures: one line naming the first
    // picture asked for that it lacks (or saying it has none), or empty
    // when it has them all.
    std::string missing(const std::string& inName, long inCount) const;
    // One picture by number, not a range or a list.
    bool single() const;

  private:
    struct range {
        long first;
        long last;
    };
    std::vector<range> myRanges; // empty: all
};

#endif
