#include "portableMetafile.h"

#include <algorithm>
#include <cstddef>

namespace {

using bytes = std::vector<std::uint8_t>;

// Record functions, as the metafile format numbers them.
enum function : unsigned {
    eof = 0x0000,
    setBkColor = 0x0201,
    setBkMode = 0x0102,
    setTextColor = 0x0209,
    setPixel = 0x041F,
    floodFill = 0x0419,
    extFloodFill = 0x0548,
    moveTo = 0x0214,
    lineTo = 0x0213,
    polyline = 0x0325,
    polygon = 0x0324,
    polyPolygon = 0x0538,
    rectangle = 0x041B,
    roundRect = 0x061C,
    ellipse = 0x0418,
    pie = 0x081A,
    chord = 0x0830,
    selectObject = 0x012D,
    deleteObject = 0x01F0,
    saveDC = 0x001E,
    restoreDC = 0x0127,
    createPenIndirect = 0x02FA,
    createBrushIndirect = 0x02FC,
    createPalette = 0x00F7,
    createPatternBrush = 0x01F9,
    createFontIndirect = 0x02FB,
    createRegion = 0x06FF,
    dibCreatePatternBrush = 0x0142,
};

const unsigned headerBytes = 18;
const unsigned opaque = 2;
const std::uint8_t paletteRelative = 0x02;

unsigned word(const bytes& b, std::size_t at) {
    return static_cast<unsigned>(b[at] | (b[at + 1] << 8));
}

std::uint32_t dword(const bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(word(b, at)) |
           (static_cast<std::uint32_t>(word(b, at + 2)) << 16);
}

void putWord(bytes& b, unsigned value) {
    b.push_back(static_cast<std::uint8_t>(value & 0xFF));
    b.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void setDword(bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// A record of parameters words.
void putRecord(bytes& out, unsigned fn, std::initializer_list<unsigned> parameters) {
    const std::uint32_t size = 3 + static_cast<std::uint32_t>(parameters.size());
    putWord(out, size & 0xFFFF);
    putWord(out, size >> 16);
    putWord(out, fn);
    for (unsigned p : parameters)
        putWord(out, p);
}

// What a filled shape needs to know of the objects selected.
struct object {
    bool exists = false;
    bool isPen = false;
    bool isBrush = false;
    bool plain = false; // a pen without gaps, a solid or hollow brush
};

struct drawingState {
    bool penPlain = true;       // the default pen is black and solid
    bool brushPlain = true;     // the default brush is white and solid
    unsigned declared = opaque; // the background mode the recording asks for
};

bool isFill(unsigned fn) {
    return fn == polygon || fn == polyPolygon || fn == rectangle || fn == roundRect ||
           fn == ellipse || fn == pie || fn == chord;
}

bool createsObject(unsigned fn) {
    return fn == createPenIndirect || fn == createBrushIndirect || fn == createPalette ||
           fn == createPatternBrush || fn == createFontIndirect || fn == createRegion ||
           fn == dibCreatePatternBrush;
}

} // namespace

namespace portableMetafile {

std::vector<std::uint8_t> rewrite(const std::vector<std::uint8_t>& recording) {
    const bytes& in = recording;
    if (in.size() < headerBytes || word(in, 0) != 1 || word(in, 2) != 9) return recording;
    const unsigned objectCount = word(in, 10);
    std::vector<object> objects(objectCount);

    bytes out(in.begin(), in.begin() + headerBytes);
    out.reserve(in.size() + in.size() / 2);
    std::uint32_t largest = 0;
    drawingState state;
    std::vector<drawingState> saved;
    unsigned emitted = 0; // unknown: the DC played into has its own
    bool ended = false;

    std::size_t at = headerBytes;
    while (at < in.size() && !ended) {
        if (in.size() - at < 6) return recording;
        const std::uint32_t size = dword(in, at);
        const unsigned fn = word(in, at + 4);
        if (size < 3 || size > (in.size() - at) / 2) return recording;
        const std::size_t params = at + 6;
        const std::size_t paramBytes = static_cast<std::size_t>(size) * 2 - 6;
        const std::size_t start = out.size();

        bytes record(in.begin() + static_cast<std::ptrdiff_t>(at),
                     in.begin() +
                         static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(size) * 2));
        // Where the record's colour is, from the record's start; 0 for none.
        std::size_t colour = 0;
        if ((fn == setBkColor || fn == setTextColor || fn == setPixel || fn == floodFill) &&
            paramBytes >= 4)
            colour = 6;
        else if ((fn == extFloodFill || fn == createBrushIndirect) && paramBytes >= 6)
            colour = 8; // after the fill mode or the brush style
        else if (fn == createPenIndirect && paramBytes >= 10)
            colour = 12;
        if (colour && record[colour + 3] == paletteRelative) record[colour + 3] = 0;

        if (createsObject(fn)) {
            const auto slot = std::find_if(objects.begin(), objects.end(),
                                           [](const object& o) { return !o.exists; });
            if (slot != objects.end()) {
                object made;
                made.exists = true;
                if (fn == createPenIndirect && paramBytes >= 2) {
                    made.isPen = true;
                    const unsigned style = word(in, params) & 0x0F;
                    made.plain =
                        style == 0 || style == 5 || style == 6; // solid, null, inside frame
                } else if (fn == createBrushIndirect && paramBytes >= 2) {
                    made.isBrush = true;
                    const unsigned style = word(in, params);
                    made.plain = style == 0 || style == 1; // solid, hollow
                } else if (fn == createPatternBrush || fn == dibCreatePatternBrush) {
                    made.isBrush = true;
                }
                *slot = made;
            }
        } else if (fn == deleteObject && paramBytes >= 2) {
            const unsigned index = word(in, params);
            if (index < objects.size()) objects[index] = object();
        } else if (fn == selectObject && paramBytes >= 2) {
            const unsigned index = word(in, params);
            if (index < objects.size()) {
                if (objects[index].isPen) state.penPlain = objects[index].plain;
                if (objects[index].isBrush) state.brushPlain = objects[index].plain;
            }
        } else if (fn == saveDC) {
            saved.push_back(state);
        } else if (fn == restoreDC) {
            // Only the last state saved is known to come back; any other
            // leaves the mode unknown, which the next fill sets again.
            if (!saved.empty()) {
                state = saved.back();
                saved.pop_back();
            }
            emitted = 0;
        } else if (fn == setBkMode && paramBytes >= 2) {
            state.declared = word(in, params);
        } else if (fn == eof) {
            ended = true;
        }

        if (fn != setBkMode && fn != eof) {
            // The mode a record is played with: the one asked for, or
            // opaque for a fill that looks the same either way.
            const unsigned wanted =
                isFill(fn) && state.penPlain && state.brushPlain ? opaque : state.declared;
            if (emitted != wanted) {
                putRecord(out, setBkMode, {wanted});
                emitted = wanted;
            }
        }
        if (fn == setBkMode) {
            // Written before the next record that is played with it.
        } else if (fn == polyline && paramBytes >= 2) {
            const unsigned count = word(in, params);
            if (paramBytes < 2 + static_cast<std::size_t>(count) * 4) return recording;
            for (unsigned i = 0; i < count && count >= 2; ++i) {
                const std::size_t point = params + 2 + static_cast<std::size_t>(i) * 4;
                const unsigned x = word(in, point);
                const unsigned y = word(in, point + 2);
                putRecord(out, i == 0 ? moveTo : lineTo, {y, x});
            }
        } else {
            out.insert(out.end(), record.begin(), record.end());
        }
        // Each record written is at most as large as the largest one read,
        // and the ones added are small; the header says which is largest.
        std::size_t from = start;
        while (from < out.size()) {
            const std::uint32_t written = dword(out, from);
            largest = std::max(largest, written);
            from += static_cast<std::size_t>(written) * 2;
        }
        at += static_cast<std::size_t>(size) * 2;
    }
    if (!ended) return recording;
    setDword(out, 6, static_cast<std::uint32_t>(out.size() / 2));
    setDword(out, 12, largest);
    return out;
}

} // namespace portableMetafile
