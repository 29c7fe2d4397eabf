#ifndef PCTAVIN_CGMIO_CLEARWORDS_H
#define PCTAVIN_CGMIO_CLEARWORDS_H

// Word lists of enumerated parameters that more than one layer reads or
// writes: the decoders read them, the elements keep their values and the
// clear-text writer writes them back, so each list is spelt once, here.
namespace clearWords {

// The edge flags of a POLYGON SET vertex.
extern const char* edgeFlags[];
constexpr int edgeFlagCount = 4;

// The keyword that closes a METAFILE DEFAULTS REPLACEMENT in clear text.
extern const char* const defaultsEnd;

} // namespace clearWords

#endif
