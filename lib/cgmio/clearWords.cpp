#include "cgmio/clearWords.h"

namespace clearWords {

const char* edgeFlags[] = {"INVIS", "VIS", "CLOSEINVIS", "CLOSEVIS"};

const char* const defaultsEnd = "EndMFDefaults";

} // namespace clearWords
