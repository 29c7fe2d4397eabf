// tavin render: draws pictures of a metafile into PNG, SVG or PDF files
// through the Cairo device.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "display/imageSize.h"
#include "render/cairoDisplay.h"
#include "reportPrinter.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* usageText =
    "usage: tavin render FILE -o OUT [--picture N | --all] [--width W] [--height H]\n"
    "                    [--no-antialias]\n"
    "Draws pictures of FILE as the viewer does and writes them to OUT, whose\n"
    "extension chooses the format: .png, .svg or .pdf.\n"
    "  --picture N      the N-th picture (from 1); the first when not given\n"
    "  --all            every picture: one page each in a PDF; NAME-N.png or\n"
    "                   NAME-N.svg for each when there are several\n"
    "  --width W        image width in pixels (1000 when not given)\n"
    "  --height H       image height; with only one of the two, the other follows\n"
    "                   the picture's aspect ratio; with both, the picture is\n"
    "                   scaled to fit and centred, the rest of the image\n"
    "                   background\n"
    "  --no-antialias   whole-pixel drawing, as on the viewer's screen\n"
    "Prints one line per picture written, every report made while reading and\n"
    "drawing (report: severe: ... / report: warning: ...), and last\n"
    "  rendered: P, reports: N\n"
    "Exit status: 0 drawn, 1 the file could not be read or a severe error was\n"
    "reported, or an output could not be written, 2 usage error.\n";

const int maxSide = 16384;

enum format { pngFormat, svgFormat, pdfFormat };

struct options {
    const char* input = nullptr;
    std::string output;
    int picture = 1;
    bool all = false;
    int width = 0;
    int height = 0;
    bool antialias = true;
    format kind = pngFormat;
};

int usage(const char* inWhy) {
    if (inWhy) std::fprintf(stderr, "tavin render: %s\n", inWhy);
    std::fputs(usageText, stderr);
    return 2;
}

bool positive(const char* inText, int& outVal) {
    if (!inText || !*inText) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(inText, &end, 10);
    if (errno || *end || v < 1 || v > 1000000000L) return false;
    outVal = static_cast<int>(v);
    return true;
}

std::string lower(std::string inText) {
    for (char& c : inText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return inText;
}

// 0 when the arguments are sound, else the exit status for a usage error.
int parse(int argc, char** argv, options& out) {
    bool havePicture = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "-o" || a == "--output") {
            if (!value) return usage("-o needs a file name");
            out.output = value;
            ++i;
        } else if (a == "--picture") {
            if (!positive(value, out.picture)) return usage("--picture needs a number from 1");
            havePicture = true;
            ++i;
        } else if (a == "--all") {
            out.all = true;
        } else if (a == "--width" || a == "--height") {
            int& side = a == "--width" ? out.width : out.height;
            if (!positive(value, side) || side > maxSide)
                return usage("--width and --height need a number from 1 to 16384");
            ++i;
        } else if (a == "--no-antialias") {
            out.antialias = false;
        } else if (a.size() > 1 && a[0] == '-') {
            std::string why = "unknown option " + a;
            return usage(why.c_str());
        } else if (!out.input) {
            out.input = argv[i];
        } else {
            return usage("only one FILE");
        }
    }
    if (!out.input) return usage("no FILE");
    if (out.output.empty()) return usage("no output file (-o OUT)");
    if (havePicture && out.all) return usage("--picture and --all exclude each other");
    const size_t dot = out.output.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : lower(out.output.substr(dot));
    if (ext == ".png")
        out.kind = pngFormat;
    else if (ext == ".svg")
        out.kind = svgFormat;
    else if (ext == ".pdf")
        out.kind = pdfFormat;
    else
        return usage("the output must end in .png, .svg or .pdf");
    return 0;
}

// NAME-N.ext for picture N when several pictures go to separate files.
std::string numberedName(const std::string& inOut, int inN) {
    const size_t dot = inOut.rfind('.');
    return inOut.substr(0, dot) + "-" + std::to_string(inN) + inOut.substr(dot);
}

// Draws one picture on a fresh device over cr, which is in pixel units:
// centred at its aspect ratio when the image has another.
void drawPicture(cgmPicture* inPic, cairo_t* cr, int inW, int inH, bool inAntialias) {
    cairoDisplay display(cr, inW, inH, inAntialias);
    int x = 0, y = 0, w = inW, h = inH;
    pictureAreaFor(inW, inH, inPic->vdcExtent(), x, y, w, h);
    display.setPictureArea(x, y, w, h);
    inPic->display(&display);
}

bool writeImage(cgmPicture* inPic, const std::string& inName, format inKind, int inW, int inH,
                bool inAntialias) {
    cairo_surface_t* surface = inKind == svgFormat
                                   ? cairo_svg_surface_create(inName.c_str(), inW, inH)
                                   : cairo_image_surface_create(CAIRO_FORMAT_RGB24, inW, inH);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    drawPicture(inPic, cr, inW, inH, inAntialias);
    cairo_destroy(cr);
    bool ok = true;
    if (inKind == pngFormat)
        ok = cairo_surface_write_to_png(surface, inName.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int renderCommand(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::fputs(usageText, stdout);
        return 0;
    }
    options opt;
    if (int status = parse(argc, argv, opt)) return status;

    int fd = open(opt.input, O_RDONLY);
    unsigned char probe;
    // a directory opens but cannot be read
    if (fd < 0 || read(fd, &probe, 1) < 0 || lseek(fd, 0, SEEK_SET) != 0) {
        std::fprintf(stderr, "tavin: cannot read %s: %s\n", opt.input, std::strerror(errno));
        if (fd >= 0) close(fd);
        return 1;
    }

    reportPrinter printer(stdout);
    int rendered = 0;
    bool failed = false;
    {
        cgmFile file(opt.input, fd);
        cgmMetafile* metafile = file.foundMetafile();
        std::vector<cgmPicture*> chosen;
        if (metafile) {
            metafile->makeIndex();
            int n = 0;
            for (cgmPicture* p = metafile->firstPic; p; p = p->next) {
                ++n;
                if (opt.all || n == opt.picture) chosen.push_back(p);
            }
            if (chosen.empty() && n > 0) {
                std::fprintf(stderr, "tavin: %s has %d picture%s, no picture %d\n", opt.input, n,
                             n == 1 ? "" : "s", opt.picture);
                failed = true;
            }
        }
        if (chosen.empty() && !failed) {
            std::fprintf(stderr, "tavin: no pictures in %s\n", opt.input);
            failed = true;
        }

        cairo_surface_t* pdf = nullptr;
        cairo_t* pdfCr = nullptr;
        if (!chosen.empty() && opt.kind == pdfFormat) {
            pdf = cairo_pdf_surface_create(opt.output.c_str(), 100, 100);
            if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "tavin: cannot write %s\n", opt.output.c_str());
                failed = true;
                cairo_surface_destroy(pdf);
                pdf = nullptr;
                chosen.clear();
            } else {
                pdfCr = cairo_create(pdf);
            }
        }
        int number = 0;
        for (cgmPicture* p : chosen) {
            ++number;
            const int pictureNumber = opt.all ? number : opt.picture;
            p->readIn();
            int w = 0, h = 0;
            imageSizeFor(opt.width, opt.height, p->vdcExtent(), maxSide, w, h);
            std::string name = opt.output;
            if (opt.kind != pdfFormat && chosen.size() > 1)
                name = numberedName(opt.output, pictureNumber);
            bool ok = true;
            if (pdf) {
                // the page size must be set before anything is drawn on it
                cairo_pdf_surface_set_size(pdf, w, h);
                drawPicture(p, pdfCr, w, h, opt.antialias);
                cairo_show_page(pdfCr);
            } else {
                ok = writeImage(p, name, opt.kind, w, h, opt.antialias);
            }
            p->setAside();
            if (!ok) {
                std::fprintf(stderr, "tavin: cannot write %s\n", name.c_str());
                failed = true;
                continue;
            }
            ++rendered;
            std::printf("picture %d: %s -> %s (%d x %d)\n", pictureNumber,
                        reportPrinter::quoted(p->name()).c_str(), name.c_str(), w, h);
        }
        if (pdf) {
            cairo_destroy(pdfCr);
            cairo_surface_finish(pdf);
            if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "tavin: cannot write %s\n", opt.output.c_str());
                failed = true;
            }
            cairo_surface_destroy(pdf);
        }
    }
    close(fd);
    std::printf("rendered: %d, reports: %d\n", rendered, printer.reports());
    std::fflush(stdout);
    return (failed || printer.severe() > 0) ? 1 : 0;
}
