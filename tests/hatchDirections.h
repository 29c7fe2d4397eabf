#ifndef PCTAVIN_TESTS_HATCHDIRECTIONS_H
#define PCTAVIN_TESTS_HATCHDIRECTIONS_H

#include <string>

// Which line directions a hatch drew inside the square (30, 30)-(69, 69) of
// a drawing, y running down: "r" when some whole row is ink, "c" a whole
// column, "u" a whole rising diagonal (x + y fixed), "d" a whole falling one
// (x - y fixed). The standard hatch indexes 1 to 6 give "r", "c", "u", "d",
// "rc" and "ud". inInk(x, y) says whether a pixel is the hatch's.
template <class inkTest> std::string hatchDirections(inkTest inInk) {
    auto wholeLine = [&](auto key, int low, int high) {
        for (int k = low; k <= high; ++k) {
            bool all = true, any = false;
            for (int y = 30; y < 70; ++y)
                for (int x = 30; x < 70; ++x)
                    if (key(x, y) == k) {
                        any = true;
                        all = all && inInk(x, y);
                    }
            if (any && all) return true;
        }
        return false;
    };
    std::string found;
    if (wholeLine([](int, int y) { return y; }, 30, 69)) found += "r";
    if (wholeLine([](int x, int) { return x; }, 30, 69)) found += "c";
    if (wholeLine([](int x, int y) { return x + y; }, 70, 129)) found += "u";
    if (wholeLine([](int x, int y) { return x - y; }, -30, 30)) found += "d";
    return found;
}

#endif
