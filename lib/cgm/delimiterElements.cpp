/*
 * Reads, writes and draws the elements that open and close a metafile and its pictures. The
 * constructors that read a name keep it for cgmOut to write back, while those of BEGIN PICTURE
 * BODY and END PICTURE change the container's state, so that effect comes with reading and not
 * with drawing. Each display method turns its delimiter into calls on the display, which therefore
 * sees them in the order the elements are displayed. Given a null output or display, cgmOut and
 * display return 0 and do nothing.
 */
#include "cgm/delimiterElements.h"

#include "cgm/cgmContainer.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

#include <utility>

namespace {
// Does nothing when the element has no metafile or the metafile has no defaults, so callers need
// not test for either.
void applyDefaults(cgmMetafile* inMetafile, baseDisplay* inDisplay) {
    if (inMetafile && inMetafile->defaults()) inMetafile->displayDefaults(inDisplay);
}
} // namespace

// ---- BEGIN METAFILE ----

cgmBeginMetafile::cgmBeginMetafile(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), mfName(readStringParameter(cgmIn)) {}

int cgmBeginMetafile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outString(mfName);
    inOut->endCmd();
    return 1;
}

int cgmBeginMetafile::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->newMF();
    if (inDisplay->fileDefaults()) applyDefaults(mfOwner(), inDisplay);
    return 1;
}

void cgmBeginMetafile::setOwner(cgmMetafile* inOwner) { joinContainer(inOwner); }

void cgmBeginPicture::joinPicture(cgmContainer* inPicture) { joinContainer(inPicture); }

// ---- END METAFILE ----

cgmEndMetafile::cgmEndMetafile(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {}

cgmEndMetafile::cgmEndMetafile(cgmContainer* inOwner) : cgmDelimiter(inOwner) {}

// Both calls are made before either result is tested, so the command is ended even if starting it
// gave 0; the result is 1 when both succeed.
int cgmEndMetafile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    int started = inOut->startCmd(cgmName());
    int ended = inOut->endCmd();
    return started && ended ? 1 : 0;
}

int cgmEndMetafile::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->endMF();
    return 1;
}

// ---- BEGIN PICTURE ----

cgmBeginPicture::cgmBeginPicture(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), picName(readStringParameter(cgmIn)) {}

cgmBeginPicture::cgmBeginPicture(cgmContainer* inOwner, std::string inName)
    : cgmDelimiter(inOwner), picName(std::move(inName)) {}

int cgmBeginPicture::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outString(picName);
    inOut->endCmd();
    return 1;
}

int cgmBeginPicture::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->newPic();
    inDisplay->startPic();
    // Tested apart from fileDefaults, so a display can take the defaults at the metafile, at each
    // picture, at both or at neither. They come after startPic, once the display has begun the new
    // picture.
    if (inDisplay->picDefaults()) applyDefaults(mfOwner(), inDisplay);
    return 1;
}

// ---- BEGIN PICTURE BODY, END PICTURE ----

cgmBeginPictureBody::cgmBeginPictureBody(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    // Set as the element is constructed, so the container is already in its body when the next
    // command is read, whether or not anything is displayed.
    if (inOwner) inOwner->modes().inBody = true;
}

int cgmBeginPictureBody::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    static const vdcPts defaultExtent(0, 0, 32767, 32767);
    // The picture's own extent is used when there is one; without an owner or an extent the
    // default of 0 to 32767 on both axes stands in, so e is not null below.
    const vdcPts* e = owner() ? owner()->vdcExtent() : nullptr;
    if (!e) e = &defaultExtent;
    // 0 - min rather than -min, so an extent at the origin gives offsets of +0.
    // The first corner is the lower left: when it has the larger x or y the
    // picture's axes run the other way, and the mapping follows them.
    const int xReversed = e->no() >= 2 && e->x(0) > e->x(1);
    const int yReversed = e->no() >= 2 && e->y(0) > e->y(1);
    // With corners (10, 50) and (-10, 0) both flags are 1, as 10 > -10 and 50 > 0, and the offsets
    // are 0 - (-10) = 10 and 0 - 0 = 0.
    inDisplay->newPicBody(e->width(), e->height(), 0.0f - e->minX(), 0.0f - e->minY(), xReversed,
                          yReversed);
    inDisplay->clearScreen(nullptr);
    return 1;
}

// What the picture leaves open is reported here, once, and closed.
cgmEndPicture::cgmEndPicture(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (inOwner) inOwner->nesting().endPicture();
}

int cgmEndPicture::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->endPic();
    return 1;
}
