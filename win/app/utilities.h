#ifndef PCTAVIN_WIN_APP_UTILITIES_H
#define PCTAVIN_WIN_APP_UTILITIES_H

#include <windows.h>

#include <string>

// File-name helpers, message boxes and the wait cursor of the front end.
// Names are std::string so that a path of any length is kept whole.

// Splits a path at its last ':' or '\': directory (with the separator, or
// empty) and file name; the extension (from the file name's last '.') is
// written only when there is one.
void SeparateFile(std::string& outPath, std::string& outFileName, std::string& outExt,
                  const std::string& inName);

// Gives the name its new extension: the file-name part keeps what comes
// before its first '.', or gains the extension when it has none. Dots in
// the directory part are left alone.
void ChangeExt(std::string& ioName, const char* inExt);

// The first ch in str, stepping by characters of the ANSI code page; null
// when there is none.
const char* lstrchr(const char* str, char ch);

// printf-style message boxes owned by the active window. The text is cut
// at 255 characters.
void OKMsgBox(const char* szCaption, const char* szFormat, ...);
int OKCancelMsgBox(const char* szCaption, const char* szFormat, ...);

// Wait cursor on, then off again: always called in pairs around one long
// operation, never nested.
void HourGlass(HWND hWnd);

// A name from a file as a list box shows it: every byte kept, a zero byte
// as \0 and the other control characters as \xNN, so a name that holds
// them is not cut short or garbled.
std::string ShownName(const std::string& inName);

// The text the system has for an error code of a failed open.
std::string ErrorText(DWORD code);

#endif
