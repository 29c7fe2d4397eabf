#ifndef PCTAVIN_TESTS_TESTSUPPORT_H
#define PCTAVIN_TESTS_TESTSUPPORT_H

// Helpers shared by the tests: capturing error reports and putting byte
// fixtures into a real file handle.

#include "basicio/myError.h"

#include <cstdio>
#include <string>
#include <vector>

struct report {
    std::string message;
    std::string detail;
    int flag;
};

// Captures every report made while it lives.
class errorCapture {
  public:
    errorCapture() { previous = setErrorHandler(&record, this, &previousContext); }
    ~errorCapture() { setErrorHandler(previous, previousContext); }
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
        for (const report& r : reports) all += r.message + (r.detail.empty() ? "" : " / " + r.detail) + "\n";
        return all;
    }

  private:
    static void record(const char* message, const char* detail, int flag, void* context) {
        static_cast<errorCapture*>(context)->reports.push_back({message, detail ? detail : "", flag});
    }
    errorHandler previous;
    void* previousContext = nullptr;
};

// Bytes written to an anonymous temporary file; the handle is positioned at 0.
class byteFile {
  public:
    explicit byteFile(const std::vector<unsigned char>& bytes) {
        file = std::tmpfile();
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        std::rewind(file);
    }
    ~byteFile() { std::fclose(file); }
    byteFile(const byteFile&) = delete;
    byteFile& operator=(const byteFile&) = delete;
    int handle() const { return fileno(file); }

  private:
    FILE* file;
};

#endif
