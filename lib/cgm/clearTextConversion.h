#ifndef PCTAVIN_CGM_CLEARTEXTCONVERSION_H
#define PCTAVIN_CGM_CLEARTEXTCONVERSION_H

class cgmMetafile;

// Writes inMetafile as clear text on the open handle inHandle, from the
// start of the file: the metafile's own elements, every picture whose
// want() is set (each read in and set aside again) and END METAFILE; of a
// file of several metafiles, each that holds a wanted picture (or none at
// all) so, one after the other (cgmMetafile::cgmOut).
// ESCAPE elements are left out: their contents (an index of offsets, say)
// mean nothing in another file. An END METAFILE among the metafile's own
// elements (a damaged file) is not written: the file is ended once.
//
// A failed write is reported and the conversion goes on, so a failing disk
// leaves a partial file; the result is 1 only when everything was written,
// 0 otherwise (also when there is no metafile or no handle). The handle
// stays open.
int writeClearText(cgmMetafile* inMetafile, int inHandle);

#endif
