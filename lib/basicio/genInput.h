#ifndef PCTAVIN_BASICIO_GENINPUT_H
#define PCTAVIN_BASICIO_GENINPUT_H

// An abstract source of bytes.
class genInput {
  public:
    virtual ~genInput() = default;
    virtual int getBytes(unsigned noBytes, unsigned char* location) = 0;
};

#endif
