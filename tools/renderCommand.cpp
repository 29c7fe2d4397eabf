// tavin render: draws pictures of a metafile into PNG, SVG or PDF files
// through the Cairo device.
#include "commands.h"

#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"
#include "cgm/elementCatalogue.h"
#include "cgm/primitiveElements.h"
#include "cgm/webcgmFragment.h"
#include "display/imageSize.h"
#include "heldOutput.h"
#include "imageGeometry.h"
#include "inputFile.h"
#include "outputFile.h"
#include "render/objectCairoDisplay.h"
#include "render/pngWriter.h"
#include "renderObjects.h"
#include "reportPrinter.h"
#include "values/vdcPts.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int maxSide = 16384;

void ignoreReports(const char*, const char*, int, void*) {}

struct chosenPicture {
    cgmPicture* picture;
    long number; // from 1, in the file
};

// NAME-N.ext for picture N when several pictures go to separate files, N
// with as many digits as the file's count of pictures has, so that the
// names sort in order.
std::string numberedName(const std::string& inOut, long inN, long inCount) {
    std::string digits = std::to_string(inN);
    const std::size_t width = std::to_string(inCount).size();
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    const std::size_t slash = inOut.rfind('/');
    const std::size_t dot = inOut.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
        dot == slash + 1)
        return inOut + "-" + digits;
    return inOut.substr(0, dot) + "-" + digits + inOut.substr(dot);
}

bool toPngOutput(void* inOut, const unsigned char* inData, std::size_t inLength) {
    return static_cast<outputFile*>(inOut)->write(inData, inLength);
}

cairo_status_t toOutput(void* inOut, const unsigned char* inData, unsigned int inLength) {
    return static_cast<outputFile*>(inOut)->write(inData, inLength) ? CAIRO_STATUS_SUCCESS
                                                                    : CAIRO_STATUS_WRITE_ERROR;
}

// How a picture is drawn besides its size: for which output, with which
// layers and objects shown, zoomed to which VDC window if any; the marks
// of its objects' groups come back for SVG.
struct drawing {
    objectCairoDisplay::outputKind kind = objectCairoDisplay::image;
    const visibilityChoices* choices = nullptr;
    std::optional<std::array<float, 4>> window;
    std::vector<svgMark> marks;
    // the most a vector page may hold (0: no limit), and whether the
    // picture passed it and was given up
    unsigned long long vectorLimit = 0;
    bool givenUp = false;
};

// A picture asking for more strokes than this has them gathered on a vector
// page: one by one they would take about 600 MB of Cairo's recording (and
// its look is kept up to there; no picture of the corpus asks for a fifth
// of it).
constexpr unsigned long long strokesBeforeGathering = 400000;

// The strokes a picture in memory asks of the device, near enough: one for
// each marker and each segment of a disjoint polyline, one for any other
// primitive.
unsigned long long strokesOf(const cgmPicture& inPic) {
    unsigned long long strokes = 0;
    for (const baseCGM* e = inPic.contents(); e; e = e->next()) {
        if (e->cgmClass() != cgmGraphicalPrimitive::myClass) continue;
        if (isElement<cgmPolymarker>(e))
            strokes += static_cast<const cgmPolymarker*>(e)->myPts->no();
        else if (isElement<cgmDisPolyline>(e))
            strokes += static_cast<const cgmDisPolyline*>(e)->myPts->no() / 2;
        else
            ++strokes;
    }
    return strokes;
}

// Draws one picture on a fresh device over cr, which is in pixel units:
// centred at its aspect ratio when the image has another.
void drawPicture(cgmPicture* inPic, cairo_t* cr, int inW, int inH, const renderOptions& inOptions,
                 drawing& ioHow) {
    objectCairoDisplay display(cr, inW, inH, inOptions.antialias, ioHow.kind);
    display.setOutlineText(inOptions.outlineText);
    display.limitVectorPage(ioHow.vectorLimit);
    if (ioHow.kind != objectCairoDisplay::image)
        display.gatherStrokes(strokesOf(*inPic) > strokesBeforeGathering);
    if (inOptions.backgroundKind != renderOptions::background::white)
        display.replaceBackground(inOptions.backgroundKind ==
                                      renderOptions::background::transparent,
                                  inOptions.backgroundColour);
    int x = 0, y = 0, w = inW, h = inH;
    if (ioHow.window)
        zoomedArea(inPic->vdcExtent(), *ioHow.window, inW, inH, x, y, w, h);
    else
        pictureAreaFor(inW, inH, inPic->vdcExtent(), x, y, w, h);
    display.setPictureArea(x, y, w, h);
    inPic->display(&display, ioHow.choices);
    ioHow.marks = display.marks();
    ioHow.givenUp = display.pictureGivenUp();
}

cairo_status_t toText(void* inText, const unsigned char* inData, unsigned int inLength) {
    static_cast<std::string*>(inText)->append(reinterpret_cast<const char*>(inData), inLength);
    return CAIRO_STATUS_SUCCESS;
}

// How the picture (in memory) is drawn; zoomed when an object is asked
// for, which then also decides the image's size in ioGeometry.
drawing drawingFor(cgmPicture* inPic, const renderOptions& inOptions,
                   const visibilityChoices& inChoices, objectCairoDisplay::outputKind inKind,
                   imageGeometry& ioGeometry) {
    drawing how;
    how.kind = inKind;
    how.choices = &inChoices;
    if (!inOptions.object.empty() || !inOptions.fragment.empty())
        how.window = objectWindow(*inPic, inOptions);
    if (how.window) {
        // a zoomed picture has no paper size: its pixels at 96 per inch
        const std::array<float, 4>& v = *how.window;
        const vdcPts window(static_cast<double>(v[0]), v[1], v[2], v[3]);
        imageSizeFor(inOptions.width, inOptions.height, &window, maxSide, ioGeometry.width,
                     ioGeometry.height);
        ioGeometry.metric = false;
        ioGeometry.unitsPerPixel = 0.75;
        ioGeometry.pageWidth = ioGeometry.width * ioGeometry.unitsPerPixel;
        ioGeometry.pageHeight = ioGeometry.height * ioGeometry.unitsPerPixel;
    }
    return how;
}

// Keeps Cairo's word for a failure that no write of ours met.
void checkSurface(cairo_surface_t* inSurface, outputFile& out) {
    const cairo_status_t status = cairo_surface_status(inSurface);
    if (status != CAIRO_STATUS_SUCCESS) out.fail(cairo_status_to_string(status));
}

class renderer {
  public:
    renderer(const renderOptions& inOptions, const inputFile& inInput, bool inSeveral)
        : opt(inOptions), input(inInput), several(inSeveral),
          toStream(outputFile::isStream(inOptions.output)),
          imageLimit(inOptions.maxOutput
                         ? inOptions.maxOutput
                         : defaultClearTextLimit(static_cast<unsigned long long>(inInput.size()))) {
    }

    // Each picture into a PNG or SVG file of its own; false when one failed.
    bool images(const std::vector<chosenPicture>& inChosen, long inCount);
    // One of them; false when it failed.
    bool image(const chosenPicture& inChosen, long inCount);
    // The pictures as the pages of one PDF file.
    bool pdf(const std::vector<chosenPicture>& inChosen);

    int rendered = 0;

  private:
    bool opened(outputFile& out, const std::string& inName);
    // The report of a picture whose vector page would hold too much.
    std::string drawingTooLarge(long inNumber, const std::string& inName) const {
        return "the drawing of picture " + std::to_string(inNumber) + " would pass " +
               std::to_string(imageLimit) + " bytes (--max-output); " + inName + " not written";
    }
    void cannotWrite(const outputFile& out, long inNumber);
    void written(const chosenPicture& inChosen, const std::string& inName, int inW, int inH);
    // the lines of what was written, once it is in place; at once, so that
    // they come in order with the messages on standard error
    void printLines() {
        for (const std::string& l : lines)
            std::fputs(l.c_str(), toolOut());
        lines.clear();
        std::fflush(toolOut());
    }

    const renderOptions& opt;
    const inputFile& input;
    bool several;
    bool toStream;
    visibilityChoices choices = choicesOf(opt);
    // the most bytes an image's pixels (4 each) may take, and the drawing a
    // vector page holds until it is written
    unsigned long long imageLimit;
    std::vector<std::string> lines; // what was written, printed when the file is complete
};

bool renderer::opened(outputFile& out, const std::string& inName) {
    return openReplacing("render", out, inName, input);
}

void renderer::cannotWrite(const outputFile& out, long inNumber) {
    std::string where = out.label();
    if (several && inNumber > 0) where += " (picture " + std::to_string(inNumber) + ")";
    complain("render", "cannot write " + where + ": " + out.reason());
}

void renderer::written(const chosenPicture& inChosen, const std::string& inName, int inW, int inH) {
    ++rendered;
    if (toStream) return;
    lines.push_back("picture " + std::to_string(inChosen.number) + ": " +
                    reportPrinter::quoted(inChosen.picture->name()) + " -> " + inName + " (" +
                    std::to_string(inW) + " x " + std::to_string(inH) + ")\n");
}

bool renderer::image(const chosenPicture& c, long inCount) {
    const std::string name = several ? numberedName(opt.output, c.number, inCount) : opt.output;
    outputFile out;
    if (!opened(out, name)) return false;
    c.picture->readIn();
    imageGeometry g = geometryOf(opt, *c.picture, maxSide);
    const bool svg = opt.format == imageFormat::svg;
    drawing how = drawingFor(c.picture, opt, choices,
                             svg ? objectCairoDisplay::svg : objectCairoDisplay::image, g);
    const int w = g.width, h = g.height;
    if (svg) how.vectorLimit = imageLimit;
    if (!svg &&
        static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) * 4 > imageLimit) {
        c.picture->setAside();
        complain("render", "an image of " + std::to_string(w) + " x " + std::to_string(h) +
                               " pixels would pass " + std::to_string(imageLimit) +
                               " bytes (--max-output); " + name + " not written");
        out.discard();
        return false;
    }
    const bool clear = opt.backgroundKind == renderOptions::background::transparent;
    // the SVG is kept to put the objects' groups in before it is written
    std::string svgText;
    cairo_surface_t* surface =
        svg ? cairo_svg_surface_create_for_stream(&toText, &svgText, g.pageWidth, g.pageHeight)
            : cairo_image_surface_create(clear ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    // the page's numbers are millimetres of a metric picture, else points
    if (svg && g.metric) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
    checkSurface(surface, out);
    if (out.good()) {
        cairo_t* cr = cairo_create(surface);
        if (svg) cairo_scale(cr, g.unitsPerPixel, g.unitsPerPixel);
        drawPicture(c.picture, cr, w, h, opt, how);
        cairo_destroy(cr);
        if (how.givenUp) {
            cairo_surface_destroy(surface);
            c.picture->setAside();
            complain("render", drawingTooLarge(c.number, name));
            out.discard();
            return false;
        }
        if (opt.format == imageFormat::png) {
            std::string why;
            if (!writePng(surface, pngOptions{opt.pngLevel}, &toPngOutput, &out, why))
                out.fail(why);
        }
        cairo_surface_finish(surface);
        checkSurface(surface, out);
        if (svg && out.good()) {
            if (!withGroups(svgText, how.marks))
                myError("the objects' groups could not be placed in the SVG; it is written "
                        "without them",
                        name.c_str(), 1);
            out.write(svgText);
        }
    }
    cairo_surface_destroy(surface);
    c.picture->setAside();
    if (!out.commit()) {
        cannotWrite(out, c.number);
        return false;
    }
    written(c, name, w, h);
    printLines();
    return true;
}

bool renderer::images(const std::vector<chosenPicture>& inChosen, long inCount) {
    // Cairo numbers the groups of an SVG by a count of the whole process,
    // which pictures drawn side by side would take in any order: SVG files
    // are drawn one after another, to come out as they always have.
    const int jobs = opt.format == imageFormat::png ? std::max(1, opt.jobs) : 1;
    const std::size_t threads = std::min(inChosen.size(), static_cast<std::size_t>(jobs));
    // each thread reads the file through a handle of its own, since a
    // handle's position is shared by all who read through it
    std::vector<int> handles;
    for (std::size_t t = 0; t < threads && threads > 1; ++t) {
        const std::string own = "/proc/self/fd/" + std::to_string(input.handle());
        const int h = ::open(own.c_str(), O_RDONLY | O_CLOEXEC);
        if (h < 0) break;
        handles.push_back(h);
    }
    if (handles.size() < 2) {
        for (const int h : handles)
            ::close(h);
        bool ok = true;
        for (const chosenPicture& c : inChosen)
            ok = image(c, inCount) && ok;
        return ok;
    }

    struct pictureRun {
        heldOutput held;
        bool ok = false;
        int rendered = 0;
        bool done = false;
    };
    std::vector<pictureRun> runs(inChosen.size());
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    auto work = [&](int inHandle) {
        // the command's thread has read the metafile and its index and
        // said what there was to say of them
        std::unique_ptr<cgmFile> file;
        std::vector<cgmPicture*> pictures;
        {
            errorScope quiet(&ignoreReports, nullptr);
            file = std::make_unique<cgmFile>(input.label().c_str(), inHandle);
            if (cgmMetafile* metafile = file->foundMetafile()) {
                metafile->makeIndex();
                for (cgmPicture* p = metafile->firstPic; p; p = p->next())
                    pictures.push_back(p);
            }
        }
        renderer own(opt, input, several);
        for (;;) {
            const std::size_t k = next++;
            if (k >= inChosen.size()) break;
            pictureRun& run = runs[k];
            const long number = inChosen[k].number;
            {
                outputHolder holding(run.held);
                if (number >= 1 && static_cast<std::size_t>(number) <= pictures.size()) {
                    const int before = own.rendered;
                    run.ok = own.image({pictures[static_cast<std::size_t>(number) - 1], number},
                                       inCount);
                    run.rendered = own.rendered - before;
                } else {
                    complain("render",
                             "picture " + std::to_string(number) + " could not be read again");
                }
            }
            const std::lock_guard<std::mutex> hold(lock);
            run.done = true;
            finished.notify_all();
        }
        file.reset();
        ::close(inHandle);
    };
    // the first picture, read in with the metafile, is not drawn here
    for (const chosenPicture& c : inChosen)
        c.picture->setAside();
    std::vector<std::thread> workers;
    workers.reserve(handles.size());
    for (const int h : handles)
        workers.emplace_back(work, h);
    // what each picture said comes out in the pictures' order, as one
    // thread drawing them one after another would say it
    bool ok = true;
    for (pictureRun& run : runs) {
        {
            std::unique_lock<std::mutex> hold(lock);
            finished.wait(hold, [&] { return run.done; });
        }
        run.held.release();
        run.held = heldOutput();
        ok = run.ok && ok;
        rendered += run.rendered;
    }
    for (std::thread& t : workers)
        t.join();
    return ok;
}

bool renderer::pdf(const std::vector<chosenPicture>& inChosen) {
    outputFile out;
    if (!opened(out, opt.output)) return false;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&toOutput, &out, 100, 100);
    checkSurface(surface, out);
    long failedAt = 0;
    bool givenUp = false;
    if (out.good()) {
        cairo_t* cr = cairo_create(surface);
        for (const chosenPicture& c : inChosen) {
            c.picture->readIn();
            imageGeometry g = geometryOf(opt, *c.picture, maxSide);
            drawing how = drawingFor(c.picture, opt, choices, objectCairoDisplay::pdf, g);
            how.vectorLimit = imageLimit;
            const int w = g.width, h = g.height;
            // PDF measures in points
            const double toPoints = g.metric ? 72 / 25.4 : 1;
            // the page size must be set before anything is drawn on it
            cairo_pdf_surface_set_size(surface, g.pageWidth * toPoints, g.pageHeight * toPoints);
            cairo_save(cr);
            cairo_scale(cr, g.unitsPerPixel * toPoints, g.unitsPerPixel * toPoints);
            drawPicture(c.picture, cr, w, h, opt, how);
            cairo_restore(cr);
            if (how.givenUp) {
                c.picture->setAside();
                complain("render", drawingTooLarge(c.number, opt.output));
                givenUp = true;
                break;
            }
            cairo_show_page(cr);
            c.picture->setAside();
            checkSurface(surface, out);
            if (!out.flush()) {
                failedAt = c.number;
                break;
            }
            written(c, opt.output, w, h);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        checkSurface(surface, out);
    }
    cairo_surface_destroy(surface);
    if (givenUp) {
        out.discard();
        rendered = 0;
        lines.clear();
        return false;
    }
    if (!out.commit()) {
        cannotWrite(out, failedAt);
        rendered = 0;
        return false;
    }
    printLines();
    return true;
}

} // namespace

int renderCommand(const renderOptions& inOptions, reportPrinter& inReports) {
    inputFile input;
    if (!input.open(inOptions.input)) {
        complain("render", input.problem());
        return 1;
    }
    const std::string notAMetafile = input.notAMetafile();
    if (!notAMetafile.empty()) {
        complain("render", notAMetafile);
        return 1;
    }
    cgmFile file(input.label().c_str(), input.handle());
    cgmMetafile* metafile = file.foundMetafile();
    if (!metafile) {
        complain("render", input.label() + " holds no metafile that could be read");
        return 1;
    }
    metafile->makeIndex();
    std::vector<chosenPicture> chosen;
    long count = 0;
    for (cgmPicture* p = metafile->firstPic; p; p = p->next()) {
        ++count;
        if (inOptions.pictures.contains(count)) chosen.push_back({p, count});
    }
    const std::string missing = inOptions.pictures.missing(input.label(), count);
    if (!missing.empty()) {
        complain("render", missing);
        return 1;
    }
    if (chosen.empty()) {
        complain("render", input.label() + " has no pictures");
        return 1;
    }
    // a fragment's picture part chooses the picture
    const webcgmFragment fragment = parseFragment(inOptions.fragment);
    if (!inOptions.fragment.empty() && fragment.problem.empty() &&
        (fragment.pictureNumber > 0 || !fragment.pictureId.empty())) {
        std::vector<chosenPicture> named;
        long n = 0;
        for (cgmPicture* p = metafile->firstPic; p && named.empty(); p = p->next()) {
            ++n;
            if (n == fragment.pictureNumber ||
                (!fragment.pictureId.empty() && fragment.pictureId == p->name()))
                named.push_back({p, n});
        }
        if (named.empty())
            myError("no such picture in the file; the pictures chosen are drawn",
                    inOptions.fragment.c_str(), 1);
        else
            chosen = named;
    }
    if (inOptions.listLayers) {
        const visibilityChoices choices = choicesOf(inOptions);
        for (const chosenPicture& c : chosen) {
            c.picture->readIn();
            std::fputs(layerLines(*c.picture, c.number, choices).c_str(), stdout);
            c.picture->setAside();
        }
        std::fflush(stdout);
        return 0;
    }
    const bool several = chosen.size() > 1;
    const bool toStream = outputFile::isStream(inOptions.output);
    if (several && inOptions.format != imageFormat::pdf && toStream) {
        complain("render", "-o " + inOptions.output +
                               " takes one picture, or a PDF of several; choose one with "
                               "--pictures");
        std::fputs("try 'tavin render --help'\n", toolErr());
        return 2;
    }

    renderer r(inOptions, input, several);
    const bool ok = inOptions.format == imageFormat::pdf ? r.pdf(chosen) : r.images(chosen, count);
    // a summary of nothing done would only stand beside the reasons
    if (!toStream && (ok || r.rendered > 0))
        std::fprintf(toolOut(), "rendered: %d, reports: %ld\n", r.rendered, inReports.reports());
    std::fflush(toolOut());
    return ok ? 0 : 1;
}
