#ifndef PCTAVIN_CGM_APPLICATIONSTRUCTURETREE_H
#define PCTAVIN_CGM_APPLICATIONSTRUCTURETREE_H

#include <string>
#include <vector>

class cgmPicture;

// One application structure of a picture, with what WebCGM says of it.
struct applicationStructureNode {
    std::string identifier;         // BEGIN APPLICATION STRUCTURE's identifier
    std::string type;               // layer, grobject, para, subpara, grnode, ...
    std::string name;               // the `name` attribute, "" when absent
    std::string layerName;          // `layername`
    std::string visibility;         // `visibility`: "on", "off" or "" when unset
    std::vector<std::string> links; // the uri of each `linkuri`
    std::vector<applicationStructureNode> children;
};

// The application structures of a picture that has been read in, nested as
// in the file. An end without its begin closes nothing; structures left
// open at the end of the picture end there.
std::vector<applicationStructureNode> applicationStructuresOf(const cgmPicture& inPicture);

// The segment identifiers a picture defines, in order.
std::vector<int> segmentsOf(const cgmPicture& inPicture);

#endif
