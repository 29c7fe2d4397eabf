#ifndef PCTAVIN_WIN_GDI_PORTABLEMETAFILE_H
#define PCTAVIN_WIN_GDI_PORTABLEMETAFILE_H

#include <cstdint>
#include <vector>

// The viewer's recording of a picture, rewritten for the Windows metafile
// file it saves, so that readers other than Windows draw it as Windows
// does:
// - colours are plain RGB: the device asks for palette-relative ones,
//   which a file read without the screen's palette has no use for;
// - a polyline becomes a move and a run of line segments: some readers
//   (libwmf's SVG output) write a polyline as a shape with the default
//   black fill, so a closed one, such as the frame round the picture,
//   comes out as a black box (the device draws nothing from the current
//   position, which the moves change);
// - a shape filled with a solid brush and drawn with a solid or no pen is
//   drawn with the opaque background mode: the mode changes nothing there
//   in GDI, but some readers draw every fill half transparent while the
//   mode is transparent.
// Anything that is not a plain metafile of well-formed records (as GDI
// makes them) comes back as it was.
namespace portableMetafile {

std::vector<std::uint8_t> rewrite(const std::vector<std::uint8_t>& recording);

} // namespace portableMetafile

#endif
