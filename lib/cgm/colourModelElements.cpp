/*
 * Reads COLOUR MODEL and COLOUR CALIBRATION from a command and writes them back. The model is also
 * put in force for the decoder through assignPrecision. Calibration data is read in stages, each
 * depending on the one before, into lists that may end early; cgmOut therefore derives the counts
 * it writes from the list sizes and not from the counts that were read.
 */
#include "cgm/colourModelElements.h"

#include "basicio/myError.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

#include <initializer_list>
#include <string>

// ---- COLOUR MODEL ----

cgmColrModel::cgmColrModel(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), colourModel(rgb) {
    // Without a decoder the element stays at RGB and puts nothing in force.
    if (!cgmIn) return;
    colourModel = cgmIn->getIndex();
    // A registered model is read as three-component colours, as RGB is.
    if (colourModel < rgb || colourModel > rgbRelated)
        myError("colour model other than RGB, CIELAB, CIELUV, CMYK or RGB-related (1-5)",
                std::to_string(colourModel).c_str(), 1);
    // This also runs after the report above, so a model outside 1-5 is put in force with its
    // number as read.
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.colourModel = colourModel; });
}

int cgmColrModel::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(colourModel, 0);
    inOut->endCmd();
    return 1;
}

// ---- COLOUR CALIBRATION ----

namespace {

// Up to inCount values, as many as the command holds; false when it ended
// (or a value could not be read) first.
template <typename value, typename reader>
bool readValues(cgmInput* inInput, long long inCount, std::vector<value>& out, reader inRead) {
    for (long long k = 0; k < inCount; ++k) {
        if (!inInput->parametersLeft()) return false;
        // A read that leaves the position unchanged consumed nothing. Without this test a large
        // count from the file could append values until the count ran out.
        const unsigned long before = inInput->parameterPosition();
        const value v = inRead();
        if (inInput->parameterPosition() == before) return false;
        out.push_back(v);
    }
    return true;
}

bool readReals(cgmInput* inInput, long long inCount, std::vector<float>& out) {
    return readValues(inInput, inCount, out, [inInput] { return inInput->getReal(); });
}

bool readComponents(cgmInput* inInput, long long inCount, std::vector<int>& out) {
    return readValues(inInput, inCount, out, [inInput] { return inInput->getCD(0); });
}

void writeReals(cgmOutput* inOut, const std::vector<float>& inValues) {
    for (float v : inValues)
        inOut->outReal(v);
}

} // namespace

cgmColrCalib::cgmColrCalib(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), calibrationSelection(1) {
    if (!cgmIn) return;
    calibrationSelection = cgmIn->getIndex();
    // The first list that comes up short stops the reads after it, leaving the later lists empty.
    // A command that ends right after these 21 reals still counts as whole, since the tables are
    // read only if parameters are left.
    bool whole = readReals(cgmIn, 3, referenceWhite) && readReals(cgmIn, 9, rgbToXyzMatrix) &&
                 readReals(cgmIn, 9, abcMatrix);
    if (whole && cgmIn->parametersLeft()) {
        // the lookup tables: a count, then that many pairs for each primary
        const long long entries = cgmIn->getInt(0);
        // The count is held as long long, so doubling it does not overflow an int. An entries
        // value of 3 asks for 6 components per table; a negative one marks the command as short.
        whole = entries >= 0 && readComponents(cgmIn, 2 * entries, redLookup) &&
                readComponents(cgmIn, 2 * entries, greenLookup) &&
                readComponents(cgmIn, 2 * entries, blueLookup);
        if (whole && cgmIn->parametersLeft()) {
            const long long locations = cgmIn->getInt(0);
            whole = locations >= 0;
            for (long long k = 0; whole && k < locations; ++k) {
                std::vector<int> cmyk;
                // A location is stored only once all four components are there, which also keeps
                // the indexing below within bounds. The first incomplete one ends the loop,
                // whatever the count says.
                whole = readComponents(cgmIn, 4, cmyk);
                if (whole) gridLocations.emplace_back(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
            }
            whole = whole && readReals(cgmIn, 3 * locations, gridValues);
        }
    }
    // what was read is kept and written back; the lists come out shorter
    if (!whole)
        myError("COLOUR CALIBRATION holds less than its counts say", cgmIn->cmdSignature(), 1);
}

int cgmColrCalib::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(calibrationSelection, 0);
    writeReals(inOut, referenceWhite);
    writeReals(inOut, rgbToXyzMatrix);
    writeReals(inOut, abcMatrix);
    // 3 + 9 + 9 values: the counts and tables follow only when all the reals are present, as
    // otherwise a count would stand where a reader expects a missing real.
    if (referenceWhite.size() + rgbToXyzMatrix.size() + abcMatrix.size() == 21) {
        size_t pairs = redLookup.size();
        if (greenLookup.size() < pairs) pairs = greenLookup.size();
        if (blueLookup.size() < pairs) pairs = blueLookup.size();
        // One count serves all three tables, so the shortest decides and an odd value at its end
        // is left off. Sizes of 6, 6 and 5 give 2 pairs, so 4 values are written from each table.
        pairs /= 2;
        inOut->outInt(static_cast<int>(pairs), 0);
        for (const std::vector<int>* table : {&redLookup, &greenLookup, &blueLookup})
            for (size_t k = 0; k < 2 * pairs; ++k)
                inOut->outInt((*table)[k], 0);
        // Counts the locations that have all three of their values. With 4 locations and 10
        // values, 10 / 3 gives 3, so 3 locations and 9 reals are written.
        const size_t complete = gridValues.size() / 3 < gridLocations.size() ? gridValues.size() / 3
                                                                             : gridLocations.size();
        inOut->outInt(static_cast<int>(complete), 0);
        for (size_t k = 0; k < complete; ++k) {
            dColr location = gridLocations[k];
            inOut->outDColr(location);
        }
        for (size_t k = 0; k < 3 * complete; ++k)
            inOut->outReal(gridValues[k]);
    }
    inOut->endCmd();
    return 1;
}
