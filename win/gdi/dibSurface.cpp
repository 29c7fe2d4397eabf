#include "dibSurface.h"

dibSurface::dibSurface(int inWidth, int inHeight) : myWidth(inWidth), myHeight(inHeight) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = inWidth;
    info.bmiHeader.biHeight = -inHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    myDc.reset(CreateCompatibleDC(nullptr));
    myBitmap.reset(CreateDIBSection(myDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    myBits = static_cast<uint32_t*>(bits);
    if (myBitmap) myOld = SelectObject(myDc.get(), myBitmap.get());
    for (long long k = 0; myBits && k < static_cast<long long>(inWidth) * inHeight; ++k)
        myBits[k] = 0xffffff;
}

dibSurface::~dibSurface() {
    if (myOld) SelectObject(myDc.get(), myOld);
}
