#ifndef PCTAVIN_CGM_PICTURESCAN_H
#define PCTAVIN_CGM_PICTURESCAN_H

class cgmInput;
class cgmMetafile;

// Builds the list of pictures by scanning the file: every command from the
// start of the metafile to END METAFILE is framed, but only BEGIN PICTURE
// is turned into an element. A metafile that follows is scanned alike,
// after its descriptor is read when the chain does not know it yet. Pictures already in the chain
// (those read in one after the other while paging) are kept; only the missing ones are added, each
// starting just after its BEGIN PICTURE. The decoder stands where it stood before.
void scanPictures(cgmInput& inInput, cgmMetafile& inMetafile);

#endif
