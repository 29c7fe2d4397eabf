/*
 * Splits and changes file names, shows message boxes, switches the wait cursor and turns names and
 * error codes into readable text. The path functions step with CharNextA, because in a double-byte
 * code page the second byte of a character can equal a backslash. HourGlass is the one function
 * here that keeps state between calls.
 */
#include "utilities.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Doubles as the on/off state: non-null while the wait cursor is showing.
HCURSOR hSaveCursor = nullptr;
HCURSOR hHourGlass = nullptr;

// One byte more than the longest text a message box shows.
const int messageSize = 256;

bool isSeparator(char c) { return c == ':' || c == '\\'; }

} // namespace

void SeparateFile(std::string& outPath, std::string& outFileName, std::string& outExt,
                  const std::string& inName) {
    const char* start = inName.c_str();
    const char* cut = nullptr;
    // "C:\pics\a.b.cgm" gives the path "C:\pics\", the name "a.b.cgm" and the extension ".cgm".
    // The file name keeps its extension.
    for (const char* p = start; *p; p = CharNextA(p))
        if (isSeparator(*p)) cut = p;
    if (cut) {
        size_t at = static_cast<size_t>(cut - start) + 1;
        outPath = inName.substr(0, at);
        outFileName = inName.substr(at);
    } else {
        outPath.clear();
        outFileName = inName;
    }
    const char* name = outFileName.c_str();
    const char* dot = nullptr;
    for (const char* p = name; *p; p = CharNextA(p))
        if (*p == '.') dot = p;
    // Without a dot outExt keeps what the caller had in it, so a default can be set beforehand.
    if (dot) outExt = dot;
}

void ChangeExt(std::string& ioName, const char* inExt) {
    const char* start = ioName.c_str();
    const char* nameStart = start;
    for (const char* p = start; *p; p = CharNextA(p))
        if (isSeparator(*p)) nameStart = CharNextA(p);
    // Searching from nameStart skips dots in directories: "C:\v1.2\a.b.cgm" with ".txt" becomes
    // "C:\v1.2\a.txt". inExt must bring its own dot.
    const char* dot = lstrchr(nameStart, '.');
    size_t keep = dot ? static_cast<size_t>(dot - start) : ioName.size();
    ioName = ioName.substr(0, keep) + inExt;
}

const char* lstrchr(const char* str, char ch) {
    for (const char* p = str; *p; p = CharNextA(p))
        if (*p == ch) return p;
    return nullptr;
}

void OKMsgBox(const char* szCaption, const char* szFormat, ...) {
    char text[messageSize];
    va_list args;
    va_start(args, szFormat);
    // vsnprintf cuts the text to the buffer and still ends it with a zero.
    std::vsnprintf(text, sizeof text, szFormat, args);
    va_end(args);
    MessageBoxA(GetActiveWindow(), text, szCaption, MB_OK);
}

int OKCancelMsgBox(const char* szCaption, const char* szFormat, ...) {
    char text[messageSize];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(text, sizeof text, szFormat, args);
    va_end(args);
    // Closing the box or pressing Esc counts as Cancel and gives 0.
    return MessageBoxA(GetActiveWindow(), text, szCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK
               ? 1
               : 0;
}

void HourGlass(HWND hWnd) {
    // The second call of a pair lands here; its hWnd is not used.
    if (hSaveCursor) {
        SetCursor(hSaveCursor);
        ReleaseCapture();
        hSaveCursor = nullptr;
        return;
    }
    // While the mouse is captured no WM_SETCURSOR is sent, so moving it does not replace the wait
    // cursor.
    SetCapture(hWnd);
    if (!hHourGlass) hHourGlass = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
    hSaveCursor = SetCursor(hHourGlass);
    // No cursor before (none over the window yet) must still end the pair.
    if (!hSaveCursor) hSaveCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
}

std::string ErrorText(DWORD code) {
    char* text = nullptr;
    // The system allocates the buffer and puts its address in text, hence the LocalFree below.
    // Inserts are ignored because no arguments are passed for them.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string result;
    if (length && text) {
        result.assign(text, length);
        LocalFree(text);
        while (!result.empty() &&
               (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
            result.pop_back();
    }
    // A code the system has no text for still gives something to show, such as "error 12345".
    if (result.empty()) {
        char number[40];
        std::snprintf(number, sizeof number, "error %lu", static_cast<unsigned long>(code));
        result = number;
    }
    return result;
}

std::string ShownName(const std::string& inName) {
    std::string shown;
    shown.reserve(inName.size());
    for (const char c : inName) {
        // With a signed char, bytes from 0x80 up would be negative and pass for control
        // characters. A tab becomes \x09; a backslash already in the name is left as it is.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == 0) {
            shown += "\\0";
        } else if (u < 0x20 || u == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}
