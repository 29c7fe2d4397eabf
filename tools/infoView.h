#ifndef PCTAVIN_TOOLS_INFOVIEW_H
#define PCTAVIN_TOOLS_INFOVIEW_H

// What tavin info tells of a file, gathered a metafile and a picture at a
// time and written either as lines of text or as JSON, so that the two
// always hold the same facts.

#include "pictureStructure.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class cgmMetafile;
class cgmPicture;

struct pictureView {
    long number = 0; // from 1, in file order over all metafiles
    std::string name;
    std::vector<structureNodeView> structures;
    std::vector<int> segments;
};

struct metafileView {
    std::string name;
    int version = 1;
    std::optional<std::string> description;
    // the ProfileId and ProfileEd keywords of the description
    std::optional<std::string> profileId, profileEdition;
    bool realVdc = false;
};

// The value of a keyword "KEY:VALUE" among the keywords of a METAFILE
// DESCRIPTION (quoted or separated by blanks), KEY in any case.
std::optional<std::string> descriptionKeyword(const std::string& inDescription,
                                              const std::string& inKey);

metafileView viewOf(cgmMetafile& inMetafile);
// Everything shown of one picture: called for each picture listed (one not
// in memory is visited for it, and nothing of it kept).
pictureView viewOf(cgmPicture& inPicture, long inNumber);

// Writes what tavin info tells a piece at a time, as it is gathered, as
// lines of text or as JSON: a file of a million pictures is told without
// holding the view of each. The pieces come in the order of the text: the
// file, then each metafile followed by its pictures, then the counts.
class infoWriter {
  public:
    enum form { text, json };
    // inWrite is given each piece of the text in turn.
    infoWriter(form inForm, std::function<void(const std::string&)> inWrite);

    void file(const std::string& inFile, const std::string& inDecoder);
    void metafile(const metafileView& inMetafile);
    // one of the pictures of the metafile given last (selected)
    void picture(const pictureView& inPicture);
    // inMetafiles: how many were given
    void finish(std::size_t inMetafiles, long inPictures, long inReports);

  private:
    void endPictures();

    form myForm;
    std::function<void(const std::string&)> myWrite;
    std::size_t myMetafiles = 0;
    std::size_t myPictures = 0; // of the metafile given last
};

#endif
