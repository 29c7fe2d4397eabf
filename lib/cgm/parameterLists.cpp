#include "cgm/parameterLists.h"

#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"

int parametersLeft(cgmInput* inInput) {
    if (!inInput) return 0;
    if (binaryInput* b = dynamic_cast<binaryInput*>(inInput)) return b->readIndex() < b->dataEnd();
    if (clearInput* c = dynamic_cast<clearInput*>(inInput)) return c->getNoTokens() > 0;
    return 0;
}

unsigned long parameterPosition(cgmInput* inInput) {
    if (binaryInput* b = dynamic_cast<binaryInput*>(inInput)) return b->readIndex();
    if (clearInput* c = dynamic_cast<clearInput*>(inInput)) return c->readIndex();
    return 0;
}

int readIndexValue(cgmInput* inInput) {
    if (!inInput) return 0;
    if (binaryInput* b = dynamic_cast<binaryInput*>(inInput)) {
        const intPrec* p = b->indexPrec();
        return b->gInt(p ? p->noBytes : 2);
    }
    return inInput->getInt(0);
}

unsigned long readPackedValues(cgmInput* inInput, int inBits, unsigned long long inCount,
                               std::vector<unsigned>& out) {
    binaryInput* b = dynamic_cast<binaryInput*>(inInput);
    if (!b) return 0;
    if (inBits != 1 && inBits != 2 && inBits != 4 && inBits != 8 && inBits != 16 &&
        inBits != 24 && inBits != 32)
        return 0;
    const unsigned long there = b->readIndex() < b->dataEnd() ? b->dataEnd() - b->readIndex() : 0;
    const unsigned long long wanted = (inCount * static_cast<unsigned>(inBits) + 7) / 8;
    const unsigned long take = wanted < there ? static_cast<unsigned long>(wanted) : there;
    std::vector<unsigned char> bytes;
    bytes.reserve(take);
    for (unsigned long k = 0; k < take; ++k) bytes.push_back(static_cast<unsigned char>(b->gUInt(1)));
    const unsigned long long bitsThere = static_cast<unsigned long long>(take) * 8;
    unsigned long got = 0;
    unsigned long long bit = 0;
    while (got < inCount && bit + static_cast<unsigned>(inBits) <= bitsThere) {
        unsigned value = 0;
        for (int k = 0; k < inBits; ++k, ++bit)
            value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
        out.push_back(value);
        ++got;
    }
    return got;
}
