// Reads the input as the structured data record of a command, in the
// binary encoding and in clear text, and writes what was read as clear
// text and reads that back.
#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"
#include "fuzzSupport.h"
#include "output/clearOutput.h"
#include "values/structuredData.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> binaryCommand(const uint8_t* data, size_t size) {
    // APPLICATION STRUCTURE ATTRIBUTE in the long form, one partition
    if (size > 0x7FFF) size = 0x7FFF;
    std::vector<uint8_t> out{0x90, 0x3F, static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size & 0xFF)};
    out.insert(out.end(), data, data + size);
    if (size % 2) out.push_back(0);
    return out;
}

template <typename decoder> structuredDataRecord readFrom(const std::vector<uint8_t>& inBytes) {
    fuzzSupport::memoryFile file(inBytes.data(), inBytes.size());
    decoder in(nullptr, file.handle(), 0);
    structuredDataRecord record;
    if (in.getCmd()) in.getStructuredData(record);
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    readFrom<binaryInput>(binaryCommand(data, size));

    std::string clear(reinterpret_cast<const char*>(data), size);
    const structuredDataRecord fromClear =
        readFrom<clearInput>(std::vector<uint8_t>(clear.begin(), clear.end()));
    // what the writer makes of it reads back
    std::string text = "\"";
    for (const char c : clearOutput::recordText(fromClear)) {
        text += c;
        if (c == '"') text += c;
    }
    text += "\";";
    readFrom<clearInput>(std::vector<uint8_t>(text.begin(), text.end()));
    return 0;
}
