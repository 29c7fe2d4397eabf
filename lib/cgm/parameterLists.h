#ifndef PCTAVIN_CGM_PARAMETERLISTS_H
#define PCTAVIN_CGM_PARAMETERLISTS_H

// Readers for elements whose parameters run to the end of the command
// (font lists, character set lists, aspect source flags, the element list,
// pattern colours). The decoder interface reads one value at a time; these
// say whether another value is there and read what the interface has no
// operation for, for the binary family and the clear-text decoder alike.

#include <vector>

class cgmInput;

// 1 while the current command has parameters left to read.
int parametersLeft(cgmInput* inInput);

// Where the decoder stands in the current command's parameters; a list
// reader that sees this unchanged after a read stops, so a value that
// cannot be read never makes it loop.
unsigned long parameterPosition(cgmInput* inInput);

// An index (IX) at the index precision.
int readIndexValue(cgmInput* inInput);

// A colour list packed at inBits bits per value, most significant bit
// first (binary encoding only): appends up to inCount values, as many as
// the command holds, to out and gives how many were read; 0 for any other
// decoder or width.
unsigned long readPackedValues(cgmInput* inInput, int inBits, unsigned long long inCount,
                               std::vector<unsigned>& out);

#endif
