/*
 * Reads and writes the program's values in the current user's registry. Each function opens its
 * key through openKey, which closes it on return, so no handle is shared between calls. Failed
 * reads fall back to a default or are skipped, and failed writes are ignored, so callers get no
 * error to handle.
 */
#include "settings.h"

#include "recentFiles.h"

#include <windows.h>

#include <algorithm>

namespace settings {

// The extern declaration in settings.h gives this constant external linkage; without it a
// namespace-level const would be private to this source.
const char programKey[] = "Software\\pcTavin";

namespace {

const char fitValue[] = "FitToWindow";
const char outlineTextValue[] = "OutlineText";
const char recentKey[] = "Software\\pcTavin\\Recent Files";

// A key of the program's, made when missing; closed when it goes.
class openKey {
  public:
    // Leaves key null on failure, so get() must be tested before use.
    explicit openKey(const char* path) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            key = nullptr;
    }
    ~openKey() {
        if (key) RegCloseKey(key);
    }
    // A copy would close the same handle twice.
    openKey(const openKey&) = delete;
    openKey& operator=(const openKey&) = delete;
    HKEY get() const { return key; }

  private:
    HKEY key = nullptr;
};

// Names count from one: index 0 is "File1".
std::string fileValueName(size_t index) { return "File" + std::to_string(index + 1); }

} // namespace

bool fitToWindow() {
    const openKey key(programKey);
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (!key.get() || RegQueryValueExA(key.get(), fitValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return false;
    // A value of another type reads as false, the default.
    return type == REG_DWORD && value != 0;
}

void setFitToWindow(bool fit) {
    const openKey key(programKey);
    const DWORD value = fit ? 1 : 0;
    if (key.get())
        RegSetValueExA(key.get(), fitValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
}

bool outlineText() {
    const openKey key(programKey);
    // The default here is true, so every failure, a wrong type included, must return true rather
    // than fall through to a zero value.
    DWORD value = 1;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (!key.get() ||
        RegQueryValueExA(key.get(), outlineTextValue, nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return true;
    return value != 0;
}

void setOutlineText(bool outline) {
    const openKey key(programKey);
    const DWORD value = outline ? 1 : 0;
    if (key.get())
        RegSetValueExA(key.get(), outlineTextValue, 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::vector<std::string> recentFiles() {
    const openKey key(recentKey);
    std::vector<std::string> names;
    if (!key.get()) return names;
    // The leading :: is needed because inside this namespace recentFiles is the function, not the
    // class.
    for (size_t i = 0; i < ::recentFiles::most; ++i) {
        char name[MAX_PATH * 4] = "";
        // One byte is held back for a closing zero, since the registry can hold a string stored
        // without one. A value longer than 1039 bytes fails to read and is skipped.
        DWORD size = sizeof name - 1;
        DWORD type = 0;
        if (RegQueryValueExA(key.get(), fileValueName(i).c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(name), &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            continue;
        // On success size holds the bytes read, so the zero goes right after them.
        name[std::min<DWORD>(size, sizeof name - 1)] = '\0';
        names.emplace_back(name);
    }
    return names;
}

void setRecentFiles(const std::vector<std::string>& names) {
    const openKey key(recentKey);
    if (!key.get()) return;
    for (size_t i = 0; i < ::recentFiles::most; ++i) {
        const std::string value = fileValueName(i);
        // Slots past the end of the list are deleted, or old names would come back: three names
        // write File1 to File3 and clear File4 to File8.
        if (i >= names.size()) {
            RegDeleteValueA(key.get(), value.c_str());
            continue;
        }
        // The size given for a REG_SZ value includes its closing zero.
        RegSetValueExA(key.get(), value.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(names[i].c_str()),
                       static_cast<DWORD>(names[i].size() + 1));
    }
}

} // namespace settings
