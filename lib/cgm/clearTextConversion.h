#ifndef PCTAVIN_CGM_CLEARTEXTCONVERSION_H
#define PCTAVIN_CGM_CLEARTEXTCONVERSION_H

class byteSink;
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
// A file that ends before its END METAFILE (cut short) ends in a comment
// instead, "% input ends at byte N: the metafile is incomplete %"; the
// damage itself was reported (severe) while reading.
//
// The first failed write is reported with its reason and ends the
// conversion, leaving a partial file; the result is 1 only when everything
// was written, 0 otherwise (also when there is no metafile or no handle).
// The handle stays open.
//
// With inByteLimit not 0 the conversion stops, reported, before the text
// would grow past that many bytes, and gives 0; outLimitReached, when
// given, then says that this was the reason.
int writeClearText(cgmMetafile* inMetafile, int inHandle, unsigned long long inByteLimit = 0,
                   bool* outLimitReached = nullptr);
// The same, the text handed in blocks to inSink. A block the sink refuses
// ends the conversion (0) with no report: the sink's owner has the reason.
int writeClearText(cgmMetafile* inMetafile, byteSink& inSink, unsigned long long inByteLimit = 0,
                   bool* outLimitReached = nullptr);

// The limit a conversion of an inInputSize-byte file should have: the
// larger of 1 GB and 64 times the input plus 64 MB. No real file comes
// near it; a damaged or hostile one that does (run-length cells that
// announce billions of values) is stopped there.
unsigned long long defaultClearTextLimit(unsigned long long inInputSize);

#endif
