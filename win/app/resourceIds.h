#ifndef PCTAVIN_WIN_APP_RESOURCEIDS_H
#define PCTAVIN_WIN_APP_RESOURCEIDS_H

// Every command and control id of the viewer, shared by the resource
// script and the C++ sources (windres reads this header too, so it holds
// plain #defines only).

// Commands of the CGM window (forwarded to it by the frame).
#define IDM_CLEARTEXT 109
#define IDM_WMETAFILE 110
#define IDM_INDEX 111
#define IDM_ERRORS 112

// Frame commands.
#define IDM_ABOUT 108
#define IDM_CGMOPEN 118
#define IDM_METAOPEN 119
#define IDM_CLOSE 120
#define IDM_EXIT 121
#define IDM_CMDLINE 122
#define IDM_NEXTPAGE 150
#define IDM_PREVPAGE 151
#define IDM_TILE 152
#define IDM_CASCADE 153
#define IDM_ARRANGE 154
#define IDM_CLOSEALL 155

// The View popup of the CGM window, and Copy.
#define IDM_FITWINDOW 160
#define IDM_ACTUALSIZE 161
#define IDM_ZOOMIN 162
#define IDM_ZOOMOUT 163
#define IDM_COPY 164

// The recent files under the File popup: the first, and seven more after it.
#define IDM_RECENTFIRST 170
#define IDM_RECENTLAST 177

// Printing and the list of every report.
#define IDM_PRINT 165
#define IDM_PRINTSETUP 166
#define IDM_ALLREPORTS 167

// The View popup's WebCGM objects: the layers dialog and Find Object.
#define IDM_LAYERS 180
#define IDM_FINDOBJECT 181
#define IDC_LAYERNOTE 182
#define IDC_OBJECTTEXT 183
// The layers' check boxes, one id each from the first.
#define IDC_FIRSTLAYER 1000

// The MDI client and the window-list ids it hands out.
#define IDC_MDICLIENT 1
#define IDM_FIRSTCHILD 200

// Dialog "FileOpen".
#define IDC_FILEPROMPT 139
#define IDC_FILENAME 141
#define IDC_FILEDIR 143
#define IDC_FILELIST 144

// Dialog "Page".
#define IDC_CURPAGE 139
#define IDC_LASTPAGE 140
#define IDC_GOTOPAGE 142
#define IDC_PAGELIST 145
#define IDC_SELECT 147
#define IDC_VERSION 148

// Dialog "Reports".
#define IDC_REPORTLIST 150
#define IDC_COPYREPORTS 151

#endif
