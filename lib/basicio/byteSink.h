#ifndef PCTAVIN_BASICIO_BYTESINK_H
#define PCTAVIN_BASICIO_BYTESINK_H

#include <cstddef>

// Where a writer hands its finished blocks when they are not to go
// straight to a file handle: the owner of the sink decides where they go
// and, when they cannot go, keeps the reason and says it in its own words.
class byteSink {
  public:
    // false when not every one of the inSize bytes got out; the writer then
    // sends nothing more.
    virtual bool put(const unsigned char* inData, std::size_t inSize) = 0;

  protected:
    ~byteSink() = default;
};

#endif
