#ifndef PCTAVIN_WIN_APP_FILEOBJECT_H
#define PCTAVIN_WIN_APP_FILEOBJECT_H

#include <windows.h>

#include <string>

// One file chosen in the "FileOpen" dialog and opened, for reading (the
// open commands) or created for writing (conversion and saving). It keeps
// the open handle, in the form the library's handle layer takes, and the
// fully qualified name of the file. Names are kept whole, whatever their
// length.
class FileObject {
  public:
    enum Modes { READFILE = 0, CREATEFILE = 1 };

    FileObject() = default;
    ~FileObject();
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    void DialogFileSetup(const char* Mess, const char* inPath, const char* inSpec,
                         const char* inExt, unsigned inAttr);
    int OpenRead(HWND hWndParent);
    int OpenWrite(HWND hWndParent);
    // Opens the named file for reading without the dialog (a dropped or
    // recent file, or one of several on the command line); on failure the
    // system's text for why.
    int OpenNamed(const std::string& name);
    std::string FailureText() const;
    const char* GetFileName() const { return fullName.c_str(); }
    int GetHandle() const { return HFile; }
    // Closes the handle early, for a writer that reopens the file by name.
    void CloseFile();

    int GetNewChoice(HWND hDlg, Modes FileAccess);
    static INT_PTR CALLBACK FileOpenDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK FileNewDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static int UpdateListBox(HWND hDlg, const std::string& inPath, const std::string& inSpec);

    static FileObject* ThisFileObject;

  private:
    static INT_PTR DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, Modes mode);
    int OpenForReading(HWND hDlg, const std::string& name);
    int OpenForWriting(const std::string& name);
    int CreateNamed(const std::string& name);

    std::string Path;
    std::string Spec;
    std::string Ext;
    std::string DialogMess;
    int HFile = 0;
    std::string fullName; // the fully qualified name of the file opened last
    DWORD lastError = 0;  // the error code of the last failed open attempt
    unsigned wAttr = 0;
};

#endif
