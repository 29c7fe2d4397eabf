#ifndef PCTAVIN_WIN_APP_REPORTSDIALOG_H
#define PCTAVIN_WIN_APP_REPORTSDIALOG_H

#include <windows.h>

#include <string>

// "&All Reports...": every report of a document, one a line, in a
// read-only box the text can be selected and copied from, with a button
// that copies it all.
void showAllReports(HWND parent, const std::string& listing);

#endif
