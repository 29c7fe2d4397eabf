#ifndef PCTAVIN_TESTS_TESTSUPPORT_H
#define PCTAVIN_TESTS_TESTSUPPORT_H

// Helpers shared by the tests: capturing error reports and putting byte
// fixtures into a real file handle.

#include "basicio/myError.h"

#include <cstdio>
#include <string>
#include <vector>
#ifdef _WIN32
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#endif

struct report {
    std::string message;
    std::string detail;
    int flag;
};

// Captures every report made on this thread while it lives.
class errorCapture {
  public:
    errorCapture() = default;
    errorCapture(const errorCapture&) = delete;
    errorCapture& operator=(const errorCapture&) = delete;

    std::vector<report> reports;
    bool has(const std::string& message) const {
        for (const report& r : reports)
            if (r.message == message) return true;
        return false;
    }
    std::string messages() const {
        std::string all;
        for (const report& r : reports)
            all += r.message + (r.detail.empty() ? "" : " / " + r.detail) + "\n";
        return all;
    }

  private:
    static void record(const char* message, const char* detail, int flag, void* context) {
        static_cast<errorCapture*>(context)->reports.push_back(
            {message, detail ? detail : "", flag});
    }
    errorScope scope{&record, this};
};

#ifdef _WIN32
// The C runtime's tmpfile makes its files in the root of the current drive,
// under names that test programs running side by side hand out alike; this
// one makes a file of its own in the temporary folder, gone when closed.
inline FILE* temporaryFile() {
    const char* folder = std::getenv("TEMP");
    if (!folder || !*folder) folder = ".";
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string name = std::string(folder) + "\\pctavin-" + std::to_string(_getpid()) + "-" +
                           std::to_string(++serial) + ".tmp";
        int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                       _S_IREAD | _S_IWRITE);
        if (fd >= 0) return _fdopen(fd, "w+b");
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
#else
inline FILE* temporaryFile() { return std::tmpfile(); }
#endif

// The handle the library's file layer takes for an open stream: on Windows
// that is a Win32 file handle, not the C runtime's descriptor for it.
#ifdef _WIN32
inline int handleOf(FILE* inFile) { return static_cast<int>(_get_osfhandle(_fileno(inFile))); }
#else
inline int handleOf(FILE* inFile) { return fileno(inFile); }
#endif

// Bytes written to an anonymous temporary file; the handle is positioned at 0.
class byteFile {
  public:
    explicit byteFile(const std::vector<unsigned char>& bytes) {
        file = temporaryFile();
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        std::rewind(file);
    }
    ~byteFile() { std::fclose(file); }
    byteFile(const byteFile&) = delete;
    byteFile& operator=(const byteFile&) = delete;
    int handle() const { return handleOf(file); }

  private:
    FILE* file;
};

// A writer (the line writer or an encoder, made from a name and a handle) on
// an anonymous file, and what the file holds afterwards.
template <typename Writer> class writerOnFile {
  public:
    writerOnFile() : file(temporaryFile()), out(new Writer("", handleOf(file))) {}
    ~writerOnFile() {
        delete out;
        std::fclose(file);
    }
    writerOnFile(const writerOnFile&) = delete;
    writerOnFile& operator=(const writerOnFile&) = delete;

    // What the file holds once the writer has sent what it collected.
    std::string text() {
        out->flush();
        std::string all;
        std::rewind(file);
        int c;
        while ((c = std::fgetc(file)) != EOF)
            all += static_cast<char>(c);
        return all;
    }

    FILE* file;
    Writer* out;
};

#endif
