#ifndef PCTAVIN_BASICIO_FILEHANDLE_H
#define PCTAVIN_BASICIO_FILEHANDLE_H

// The small handle layer under basicFile: unbuffered calls on a file handle
// that the owner of the file opened. The platform's own implementation is
// chosen at build time; nothing else in the library touches the platform.

// Reads up to count bytes; gives the number read (0 at end of file) or -1 on error.
long handleRead(int handle, void* location, unsigned long count);

// Writes count bytes; gives the number written or -1 on error.
long handleWrite(int handle, const void* location, unsigned long count);

// Moves to offset from the start of the file; gives the new offset or -1.
long handleSeek(int handle, long offset);

// The current offset, or -1.
long handleTell(int handle);

// 1 when the offset is at (or past) the end of the file, 0 otherwise.
int handleAtEnd(int handle);

#endif
