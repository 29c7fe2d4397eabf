#ifndef PCTAVIN_WIN_APP_SETTINGS_H
#define PCTAVIN_WIN_APP_SETTINGS_H

#include <string>
#include <vector>

// What the viewer remembers between runs, in the registry under
// HKEY_CURRENT_USER\Software\pcTavin: the view a person picked last and the
// files opened last. A value that cannot be read reads as never kept.
namespace settings {

extern const char programKey[];

// True when the pictures are fitted to their windows, false for the
// actual size (the default).
bool fitToWindow();
void setFitToWindow(bool fit);

// True when text is drawn in outline fonts (the default), false for the
// stroke font.
bool outlineText();
void setOutlineText(bool outline);

std::vector<std::string> recentFiles();
void setRecentFiles(const std::vector<std::string>& names);

} // namespace settings

#endif
