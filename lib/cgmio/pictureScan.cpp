#include "cgmio/cgmInput.h"

// Building the list of pictures by scanning the file.
void cgmInput::makeIndex(cgmMetafile*) {}
