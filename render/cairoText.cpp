// Outline text on the Cairo device: the FONT LIST names matched to
// installed fonts through fontconfig, the glyphs taken from FreeType through
// cairo-ft, shaped by HarfBuzz (kerning, ligatures, marks, right-to-left and
// joining scripts) and placed cluster by cluster by the text layout, so that
// expansion, spacing, path and alignment keep their meaning; then filled as
// paths so that a huge character height is clipped like any other shape
// rather than rendered into a glyph image of its size.
//
// Precision: STRING and CHAR text draw in outline fonts, the author's
// fonts as near as this machine has them. STROKE precision asks that every
// attribute be followed exactly; an outline glyph under the full transform
// of the layout does that as well as a stroke glyph does, so STROKE text
// also draws in the outline font its FONT LIST names (files written for
// viewers show their STROKE text in Helvetica and Times). The stroke font
// draws STROKE text when the metafile names no font at all, fonts named
// Hershey:* (which are stroke fonts), and all text when a person picks it.
#include "render/cairoDisplay.h"
#include "render/textShaping.h"

#include "basicio/myError.h"
#include "display/textLayout.h"
#include "values/text.h"
#include "values/vdcPts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// One installed face and what the layout needs to know of it.
struct loadedFace {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* measure = nullptr; // at an em of measureEm, for advances
    std::string family;                     // as fontconfig found it
    fontMetrics metrics;
};

constexpr double measureEm = 1000.0;

// cairo-ft hands out a face's FreeType face without holding its lock (the
// caller is to lock), while cairo works on the same face inside its own
// calls; pictures drawn on several threads at once (tavin render -j) take
// turns at their outline text.
std::mutex textTurns;

// Faces are kept for the life of the process: matching and loading are
// slow next to drawing, and a file names few fonts. The cache is never
// destroyed, so the faces it holds stay reachable to the end (cairo and
// fontconfig keep their own references to them).
std::mutex facesLock;
std::map<std::string, loadedFace>& faceCache() {
    static auto* faces = new std::map<std::string, loadedFace>();
    return *faces;
}

double fcWeight(int inWeight) {
    static const int weights[] = {FC_WEIGHT_THIN, FC_WEIGHT_EXTRALIGHT, FC_WEIGHT_LIGHT,
                                  FC_WEIGHT_BOOK, FC_WEIGHT_REGULAR,    FC_WEIGHT_DEMIBOLD,
                                  FC_WEIGHT_BOLD, FC_WEIGHT_EXTRABOLD,  FC_WEIGHT_BLACK};
    return weights[(inWeight >= 1 && inWeight <= 9 ? inWeight : 5) - 1];
}

double fcWidth(int inWidth) {
    static const int widths[] = {
        FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
        FC_WIDTH_SEMICONDENSED,  FC_WIDTH_NORMAL,         FC_WIDTH_SEMIEXPANDED,
        FC_WIDTH_EXPANDED,       FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};
    return widths[(inWidth >= 1 && inWidth <= 9 ? inWidth : 5) - 1];
}

bool sameFamily(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void measureFace(loadedFace& ioFace) {
    cairo_matrix_t size;
    cairo_matrix_t ctm;
    cairo_matrix_init_scale(&size, measureEm, measureEm);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    ioFace.measure = cairo_scaled_font_create(ioFace.face, &size, &ctm, options);
    cairo_font_options_destroy(options);
    FT_Face ft = cairo_ft_scaled_font_lock_face(ioFace.measure);
    if (!ft) return;
    const double units = ft->units_per_EM > 0 ? ft->units_per_EM : 1000.0;
    fontMetrics& m = ioFace.metrics;
    if (ft->ascender > 0) m.ascent = ft->ascender / units;
    if (ft->descender < 0) m.descent = -ft->descender / units;
    if (ft->underline_thickness > 0) {
        m.underlinePos = ft->underline_position / units;
        m.underlineThickness = ft->underline_thickness / units;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    double cap = os2 && os2->version >= 2 && os2->sCapHeight > 0 ? os2->sCapHeight / units : 0.0;
    if (cap <= 0.0) {
        // no table says it: the height of the H is the cap height
        const FT_UInt h = FT_Get_Char_Index(ft, 'H');
        if (h && FT_Load_Glyph(ft, h, FT_LOAD_NO_SCALE) == 0)
            cap = ft->glyph->metrics.horiBearingY / units;
    }
    if (cap > 0.0) m.capHeight = cap;
    cairo_ft_scaled_font_unlock_face(ioFace.measure);
}

// The face fontconfig gives for the family and style; null when the
// family is not installed (fontconfig would hand back another one).
const loadedFace* faceFor(const std::string& inFamily, int inWeight, int inSlant, int inWidth,
                          bool inAnyFamily) {
    const std::string key = inFamily + "|" + std::to_string(inWeight) + "|" +
                            std::to_string(inSlant) + "|" + std::to_string(inWidth);
    const std::lock_guard<std::mutex> hold(facesLock);
    auto& faces = faceCache();
    if (auto it = faces.find(key); it != faces.end())
        return it->second.face ? &it->second : nullptr;
    loadedFace& entry = faces[key];
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(inFamily.c_str()));
    FcPatternAddDouble(pattern, FC_WEIGHT, fcWeight(inWeight));
    FcPatternAddInteger(pattern, FC_SLANT,
                        inSlant == 1 ? FC_SLANT_ITALIC
                                     : (inSlant == 2 ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN));
    FcPatternAddDouble(pattern, FC_WIDTH, fcWidth(inWidth));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch && family)
        entry.family = reinterpret_cast<const char*>(family);
    if (inAnyFamily || sameFamily(entry.family, inFamily)) {
        entry.face = cairo_ft_font_face_create_for_pattern(found);
        if (entry.face && cairo_font_face_status(entry.face) == CAIRO_STATUS_SUCCESS) {
            measureFace(entry);
        } else if (entry.face) {
            cairo_font_face_destroy(entry.face);
            entry.face = nullptr;
        }
    }
    FcPatternDestroy(found);
    return entry.face ? &entry : nullptr;
}

// The glyph of inCode in a face: by its Unicode character or, for a
// symbolic font, by the font's own code.
FT_UInt glyphIn(const loadedFace& inFace, char32_t inCode, bool inSymbolic) {
    FT_Face ft = cairo_ft_scaled_font_lock_face(inFace.measure);
    if (!ft) return 0;
    FT_UInt g = 0;
    if (inSymbolic) {
        FT_CharMap unicode = ft->charmap;
        for (int k = 0; k < ft->num_charmaps && !g; ++k) {
            const FT_Encoding enc = ft->charmaps[k]->encoding;
            if (enc != FT_ENCODING_ADOBE_CUSTOM && enc != FT_ENCODING_MS_SYMBOL &&
                enc != FT_ENCODING_ADOBE_STANDARD)
                continue;
            if (FT_Set_Charmap(ft, ft->charmaps[k]) != 0) continue;
            g = FT_Get_Char_Index(ft, inCode);
            if (!g && enc == FT_ENCODING_MS_SYMBOL) g = FT_Get_Char_Index(ft, 0xF000 + inCode);
        }
        if (unicode) FT_Set_Charmap(ft, unicode);
    }
    if (!g) g = FT_Get_Char_Index(ft, inCode);
    cairo_ft_scaled_font_unlock_face(inFace.measure);
    return g;
}

// The glyphs of one run: shaped by HarfBuzz on the face cairo draws, or
// for a symbolic font's own codes (which name no Unicode characters to
// shape) one glyph to each code at its advance.
std::vector<shapedGlyph> shapedGlyphs(const loadedFace& inFace, const std::u32string& inText,
                                      const textRun& inRun, bool inSymbolic) {
    if (!inSymbolic) {
        std::vector<shapedGlyph> out;
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(inFace.measure)) {
            out = shapeRun(ft, inText, inRun.begin, inRun.end, inRun.rightToLeft);
            cairo_ft_scaled_font_unlock_face(inFace.measure);
            return out;
        }
    }
    std::vector<shapedGlyph> out;
    for (size_t i = inRun.begin; i < inRun.end; ++i) {
        const FT_UInt g = glyphIn(inFace, inText[i], inSymbolic);
        cairo_glyph_t one{g, 0.0, 0.0};
        cairo_text_extents_t ext;
        cairo_scaled_font_glyph_extents(inFace.measure, &one, 1, &ext);
        shapedGlyph s;
        s.index = g;
        s.cluster = i;
        s.advance = ext.x_advance / measureEm;
        out.push_back(s);
    }
    return out;
}

std::string codeText(char32_t inCode) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(inCode));
    return buf;
}

// The glyphs of a string as drawn, each from the face that has it, and
// their clusters in the order the layout places them: left to right as
// drawn along a path to the right, in the order of their characters along
// the others.
struct placedGlyph {
    const loadedFace* face;
    shapedGlyph glyph;
};
struct shapedString {
    std::vector<placedGlyph> glyphs;
    std::vector<glyphCluster> clusters;
    int missing = 0; // characters no face has
    std::string firstMissing;
};
shapedString shapeText(const std::u32string& inChars, const std::vector<const loadedFace*>& inFaces,
                       bool inSymbolic, int inPath) {
    // the face of each character: the first that has it; a mark from the
    // face of the character it sits on, when that face has it
    const size_t n = inChars.size();
    std::vector<int> faceOf(n, 0);
    shapedString out;
    int& missing = out.missing;
    std::string& firstMissing = out.firstMissing;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = inChars[i];
        const int before = i > 0 ? faceOf[i - 1] : 0;
        if (i > 0 && isCombiningMark(c) &&
            glyphIn(*inFaces[before], c, inSymbolic && before == 0)) {
            faceOf[i] = before;
            continue;
        }
        FT_UInt g = 0;
        for (size_t k = 0; k < inFaces.size() && !g; ++k) {
            g = glyphIn(*inFaces[k], c, inSymbolic && k == 0);
            if (g) faceOf[i] = static_cast<int>(k);
        }
        if (!g && c != 0x20 && missing++ == 0) firstMissing = codeText(c);
        // a mark the face of its base lacks: the base goes with it to its
        // face when that face has the base too, so shaping sets it in place
        if (g && i > 0 && isCombiningMark(c) && faceOf[i] != before) {
            size_t base = i - 1;
            while (base > 0 && isCombiningMark(inChars[base]))
                --base;
            const auto k = static_cast<size_t>(faceOf[i]);
            if (glyphIn(*inFaces[k], inChars[base], inSymbolic && k == 0))
                for (size_t j = base; j < i; ++j)
                    faceOf[j] = faceOf[i];
        }
    }

    // the glyphs, shaped run by run in the order they are drawn
    std::vector<placedGlyph>& glyphs = out.glyphs;
    glyphs.reserve(n);
    for (const textRun& run : splitRuns(inChars, faceOf)) {
        const loadedFace* from = inFaces[static_cast<size_t>(run.face)];
        for (const shapedGlyph& g : shapedGlyphs(*from, inChars, run, inSymbolic && run.face == 0))
            glyphs.push_back(placedGlyph{from, g});
    }
    std::vector<shapedGlyph> shaped;
    shaped.reserve(glyphs.size());
    for (const placedGlyph& g : glyphs)
        shaped.push_back(g.glyph);
    // The layout places clusters: left to right as drawn along a path to
    // the right, in the order of their characters along the others.
    std::vector<glyphCluster>& clusters = out.clusters;
    clusters = clustersOf(shaped);
    if (inPath >= 1 && inPath <= 3)
        std::stable_sort(
            clusters.begin(), clusters.end(),
            [](const glyphCluster& a, const glyphCluster& b) { return a.character < b.character; });
    return out;
}

// Past this many device pixels to the em, cairo's fixed-point paths can no
// longer hold a glyph: such text is too large to be seen whole anyway.
constexpr double maxEmPixels = 4.0e6;

// FreeType makes no outline at more than 65535 pixels to the em along
// either axis, and when it fails inside cairo_glyph_path the whole context
// stops drawing and the face stays broken for the rest of the run. Whether
// glyphs at this font-to-device matrix are of a size it makes, measured as
// cairo sizes a face: the length of the base vector and the height square
// to it (with a margin).
bool freeTypeMakesSize(const cairo_matrix_t& inFontToDevice) {
    constexpr double largest = 16384.0;
    const double base = std::hypot(inFontToDevice.xx, inFontToDevice.yx);
    const double area =
        std::fabs(inFontToDevice.xx * inFontToDevice.yy - inFontToDevice.xy * inFontToDevice.yx);
    const double height = base > 0.0 ? area / base : 0.0;
    return base <= largest && height <= largest;
}

// Adds a glyph's outline at (inX, inY) of the context's user space, taken
// from the face's measuring size and scaled here by inScaleX, inScaleY: for
// sizes FreeType does not make (inScratch has the identity matrix).
void appendScaledOutline(cairo_t* ioCr, cairo_t* inScratch, cairo_scaled_font_t* inMeasure,
                         unsigned long inIndex, double inX, double inY, double inScaleX,
                         double inScaleY) {
    cairo_set_scaled_font(inScratch, inMeasure);
    cairo_new_path(inScratch);
    cairo_glyph_t one{inIndex, 0.0, 0.0};
    cairo_glyph_path(inScratch, &one, 1);
    cairo_path_t* outline = cairo_copy_path(inScratch);
    if (outline->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < outline->num_data; i += outline->data[i].header.length)
            for (int k = 1; k < outline->data[i].header.length; ++k) {
                cairo_path_data_t& point = outline->data[i + k];
                point.point.x = inX + inScaleX * point.point.x;
                point.point.y = inY + inScaleY * point.point.y;
            }
        cairo_append_path(ioCr, outline);
    }
    cairo_path_destroy(outline);
}

} // namespace

// The faces of one device: what it reported, so a font that matches
// nothing is reported once and not for every string.
struct cairoTextFaces {
    std::set<std::string> reported;
};

bool cairoDisplay::outlineTextDraws(const genText* inText) {
    if (!outlineText() || !inText || !inText->info()) return false;
    const fontRequest request = textFonts().at(inText->info()->font());
    if (inText->info()->prec() == 2 && textFonts().fonts.empty()) return false;
    return !matchFont(request).stroke;
}

int cairoDisplay::outlineTextDraw(const genText* inText) {
    const std::lock_guard<std::mutex> turn(textTurns);
    if (!myTextFaces) myTextFaces = std::make_shared<cairoTextFaces>();
    const textInfo& info = *inText->info();
    const fontRequest request = textFonts().at(info.font());
    const fontChoice choice = matchFont(request);
    const std::string fontKey = std::to_string(info.font()) + ":" + request.name;
    if (!choice.matched && myTextFaces->reported.insert(fontKey).second) {
        const std::string what = "font \"" + request.name +
                                 "\" matches no installed font; drawn in " + defaultFontFamily;
        myError(what.c_str(), nullptr, 1);
    }
    // the faces to take glyphs from: the choice's, then the fall-backs
    // that cover most scripts
    std::vector<const loadedFace*> faces;
    for (const std::string& f : choice.families)
        if (const loadedFace* lf = faceFor(f, choice.weight, choice.slant, choice.width, false))
            faces.push_back(lf);
    for (const char* f : {"DejaVu Sans", "Noto Sans CJK SC"})
        if (const loadedFace* lf = faceFor(f, choice.weight, choice.slant, 5, false))
            faces.push_back(lf);
    if (faces.empty())
        if (const loadedFace* lf = faceFor(defaultFontFamily, 5, 0, 5, true)) faces.push_back(lf);
    if (faces.empty()) {
        if (myTextFaces->reported.insert("").second)
            myError("no outline font is installed; text drawn in the stroke font", nullptr, 1);
        return baseDisplay::text(inText);
    }

    const characterSet g0 = textSets().at(myCharSetIndex, false);
    const characterSet g1 = textSets().at(myAltCharSetIndex, true);
    if (g0.what == characterSet::unknown && !choice.symbolic &&
        myTextFaces->reported.insert("set:" + g0.tail).second) {
        const std::string what = "character set \"" + g0.tail + "\" is not known; read as ASCII";
        myError(what.c_str(), nullptr, 1);
    }
    const decodedText chars = decodeText(inText->text(), g0, g1, choice.symbolic);

    const shapedString shaped = shapeText(chars.chars, faces, choice.symbolic, info.path());
    const std::vector<placedGlyph>& glyphs = shaped.glyphs;
    const std::vector<glyphCluster>& clusters = shaped.clusters;
    const int missing = shaped.missing;
    const std::string& firstMissing = shaped.firstMissing;
    std::vector<double> advances;
    advances.reserve(clusters.size());
    for (const glyphCluster& c : clusters)
        advances.push_back(c.advance);
    // restricted text that APPEND TEXT goes on: its box holds that too
    const size_t drawnClusters = advances.size();
    if (!inText->continuation().empty() && inText->width() && inText->height()) {
        const decodedText more = decodeText(inText->continuation(), g0, g1, choice.symbolic);
        for (const glyphCluster& c :
             shapeText(more.chars, faces, choice.symbolic, info.path()).clusters)
            advances.push_back(c.advance);
    }
    if (chars.invalid > 0) {
        const std::string what = "text with " + std::to_string(chars.invalid) +
                                 " bytes that are no character of its set (first " +
                                 chars.firstInvalid + "); drawn without them";
        myError(what.c_str(), nullptr, 1);
    }
    if (missing > 0) {
        const std::string what = "text with " + std::to_string(missing) +
                                 " characters no installed font has (first " + firstMissing + ")";
        myError(what.c_str(), nullptr, 1);
    }

    const textPlacement at =
        layoutText(inText, advances, faces.front()->metrics, myTextAt, drawnClusters);
    if (!at.ok) {
        const std::string what = "text not drawn: " + at.why;
        myError(what.c_str(), nullptr, 1);
        return 1;
    }
    if (glyphs.empty() && at.scores.empty()) return 1;

    // VDC to device: where the origin and the two unit points land
    float* unit = new float[6]{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    const vdcPts probe(unit, 3);
    float* dev = nullptr;
    if (!getPts(&probe, dev, 0) || !dev) {
        myError("couldn't get scaled points", nullptr, 1);
        return 0;
    }
    const std::unique_ptr<float[]> devPts(dev);
    cairo_matrix_t toDevice;
    cairo_matrix_init(&toDevice, dev[2] - dev[0], dev[3] - dev[1], dev[4] - dev[0], dev[5] - dev[1],
                      dev[0], dev[1]);
    cairo_matrix_t frame;
    cairo_matrix_init(&frame, at.frame[2], at.frame[3], at.frame[4], at.frame[5], at.frame[0],
                      at.frame[1]);
    cairo_matrix_t whole;
    cairo_matrix_multiply(&whole, &frame, &toDevice);
    const double emPixels =
        std::fmax(std::hypot(whole.xx, whole.yx) * at.emX, std::hypot(whole.xy, whole.yy) * at.emY);
    if (!std::isfinite(emPixels) || emPixels > maxEmPixels) {
        myError("text not drawn: its characters are too large to draw", nullptr, 1);
        return 1;
    }
    if (emPixels < 1e-6) return 1; // too small to be seen
    // Parallel or zero character vectors flatten the text to a line: nothing
    // to see, and a matrix Cairo cannot invert would put the whole context
    // in error, ending the page.
    cairo_matrix_t check = whole;
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS || at.emX == 0.0 || at.emY == 0.0)
        return 1;

    backColr2();
    ++myNoElements;
    drawGatheredStrokes();
    cairo_save(myCr);
    // on top of the surface's own units (an SVG or PDF page's are not pixels)
    cairo_transform(myCr, &whole);
    cairo_matrix_t fontMatrix;
    cairo_matrix_init(&fontMatrix, at.emX, 0.0, 0.0, -at.emY, 0.0, 0.0);
    cairo_set_font_matrix(myCr, &fontMatrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(myCr, options);
    cairo_font_options_destroy(options);
    cairo_new_path(myCr);
    cairo_matrix_t fontToDevice;
    cairo_get_matrix(myCr, &fontToDevice);
    cairo_matrix_multiply(&fontToDevice, &fontMatrix, &fontToDevice);
    cairo_surface_t* scratchSurface = nullptr;
    cairo_t* scratch = nullptr;
    if (!freeTypeMakesSize(fontToDevice)) {
        scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        scratch = cairo_create(scratchSurface);
    }
    const loadedFace* current = nullptr;
    for (size_t c = 0; c < clusters.size(); ++c) {
        double pen = 0.0;
        for (size_t i = clusters[c].first; i < clusters[c].first + clusters[c].count; ++i) {
            const shapedGlyph& g = glyphs[i].glyph;
            const double x = at.originX[c] + (pen + g.offsetX) * at.emX;
            const double y = at.originY[c] + g.offsetY * at.emY;
            pen += g.advance;
            if (!g.index) continue;
            if (glyphs[i].face != current) {
                current = glyphs[i].face;
                if (!scratch) cairo_set_font_face(myCr, current->face);
            }
            if (scratch) {
                // the measuring size has y down, as cairo's font space
                appendScaledOutline(myCr, scratch, current->measure, g.index, x, y,
                                    at.emX / measureEm, -at.emY / measureEm);
                continue;
            }
            cairo_glyph_t one{g.index, x, y};
            cairo_glyph_path(myCr, &one, 1);
        }
    }
    if (scratch) {
        cairo_destroy(scratch);
        cairo_surface_destroy(scratchSurface);
    }
    for (size_t k = 0; k + 3 < at.scores.size(); k += 4)
        cairo_rectangle(myCr, at.scores[k], at.scores[k + 1], at.scores[k + 2] - at.scores[k],
                        at.scores[k + 3] - at.scores[k + 1]);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(myCr, myTextPen.colour.r / 255.0, myTextPen.colour.g / 255.0,
                         myTextPen.colour.b / 255.0);
    cairo_fill(myCr);
    cairo_restore(myCr);
    return 1;
}
