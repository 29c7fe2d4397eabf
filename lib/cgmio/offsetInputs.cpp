#include "cgmio/offsetInputs.h"

LANLInput::LANLInput(FILE* inPtr, int refHand, int offset) : binaryInput(inPtr, refHand, offset) {}

MilInput::MilInput(FILE* inPtr, int refHand, int offset) : binaryInput(inPtr, refHand, offset) {}
