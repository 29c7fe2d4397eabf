#include "FileObject.h"

#include "Appl.h"
#include "Window.h"
#include "resourceIds.h"
#include "utilities.h"

#include <cstdint>
#include <vector>

FileObject* FileObject::ThisFileObject = nullptr;

namespace {

// A typed name may be as long as a path can be; the edit field takes that.
const int longestName = 32767;

std::string dialogText(HWND hDlg, int id) {
    HWND control = GetDlgItem(hDlg, id);
    int length = GetWindowTextLengthA(control);
    if (length <= 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    GetWindowTextA(control, text.data(), length + 1);
    return std::string(text.data());
}

std::string currentDirectory() {
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    if (!size) return std::string();
    std::vector<char> text(size + 1);
    DWORD got = GetCurrentDirectoryA(size + 1, text.data());
    return got && got <= size ? std::string(text.data()) : std::string();
}

std::string fullPathOf(const std::string& name) {
    DWORD size = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
    if (!size) return name;
    std::vector<char> text(size + 1);
    DWORD got = GetFullPathNameA(name.c_str(), size + 1, text.data(), nullptr);
    return got && got <= size ? std::string(text.data()) : name;
}

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool fileExists(const std::string& name) {
    DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The library's handle layer takes the handle value as an int; kernel
// handles are small enough for that.
int toHandleValue(HANDLE handle) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

} // namespace

FileObject::~FileObject() { CloseFile(); }

void FileObject::CloseFile() {
    if (!HFile) return;
    CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(HFile)));
    HFile = 0;
}

void FileObject::DialogFileSetup(const char* Mess, const char* inPath, const char* inSpec,
                                 const char* inExt, unsigned inAttr) {
    Path = inPath ? inPath : "";
    Spec = inSpec ? inSpec : "";
    Ext = inExt ? inExt : "";
    DialogMess = Mess ? Mess : "";
    HFile = 0;
    wAttr = inAttr;
}

int FileObject::OpenRead(HWND hWndParent) {
    return DialogBoxParamA(Appl::hInstance, "FileOpen", hWndParent, FileOpenDlgProc,
                           reinterpret_cast<LPARAM>(this)) == 0;
}

int FileObject::OpenNamed(const std::string& name) {
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        lastError = GetLastError();
        return 0;
    }
    HFile = toHandleValue(handle);
    fullName = fullPathOf(name);
    return 1;
}

std::string FileObject::FailureText() const { return ErrorText(lastError); }

int FileObject::OpenWrite(HWND hWndParent) {
    return DialogBoxParamA(Appl::hInstance, "FileOpen", hWndParent, FileNewDlgProc,
                           reinterpret_cast<LPARAM>(this)) == 0;
}

INT_PTR CALLBACK FileObject::FileOpenDlgProc(HWND hDlg, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    return DialogProc(hDlg, message, wParam, lParam, READFILE);
}

INT_PTR CALLBACK FileObject::FileNewDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogProc(hDlg, message, wParam, lParam, CREATEFILE);
}

INT_PTR FileObject::DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, Modes mode) {
    if (message == WM_INITDIALOG) {
        ThisFileObject = static_cast<FileObject*>(GetObjectPt(lParam));
        if (!UpdateListBox(hDlg, ThisFileObject->Path, ThisFileObject->Spec)) MessageBeep(0);
        SetDlgItemTextA(hDlg, IDC_FILEPROMPT, ThisFileObject->DialogMess.c_str());
        return 1;
    }
    if (message != WM_COMMAND || !ThisFileObject) return 0;
    int id = LOWORD(wParam);
    int notification = HIWORD(wParam);
    if (id == IDOK || (id == IDC_FILELIST && notification == LBN_DBLCLK)) {
        if (ThisFileObject->GetNewChoice(hDlg, mode)) EndDialog(hDlg, 0);
        return 1;
    }
    if (id == IDCANCEL) {
        EndDialog(hDlg, 1);
        return 1;
    }
    if (id == IDC_FILENAME && notification == EN_CHANGE) {
        EnableWindow(GetDlgItem(hDlg, IDOK),
                     GetWindowTextLengthA(GetDlgItem(hDlg, IDC_FILENAME)) > 0);
        return 1;
    }
    if (id == IDC_FILELIST && notification == LBN_SELCHANGE) {
        std::vector<char> chosen(MAX_PATH + 1);
        std::string text;
        if (DlgDirSelectExA(hDlg, chosen.data(), static_cast<int>(chosen.size()), IDC_FILELIST))
            text = std::string(chosen.data()) + ThisFileObject->Spec;
        else
            text = chosen.data();
        SetDlgItemTextA(hDlg, IDC_FILENAME, text.c_str());
        return 1;
    }
    return 0;
}

int FileObject::UpdateListBox(HWND hDlg, const std::string& inPath, const std::string& inSpec) {
    std::string work = inPath + inSpec;
    bool appended = false;
    if (!hasWildcard(work)) {
        work += "*";
        appended = true;
    }
    // The listing call changes into the directory and leaves only the
    // pattern in the buffer; the buffer must hold at least a whole path.
    std::vector<char> buffer(work.size() + MAX_PATH + 1, '\0');
    work.copy(buffer.data(), work.size());
    if (!DlgDirListA(hDlg, buffer.data(), IDC_FILELIST, IDC_FILEDIR, DDL_DRIVES | DDL_DIRECTORY))
        return 0;
    SendDlgItemMessageA(hDlg, IDC_FILENAME, EM_LIMITTEXT, longestName, 0);
    std::string pattern(buffer.data());
    if (appended && !pattern.empty()) pattern.pop_back();
    SetDlgItemTextA(hDlg, IDC_FILENAME, pattern.c_str());
    SendDlgItemMessageA(hDlg, IDC_FILELIST, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(pattern.c_str()));
    return 1;
}

int FileObject::GetNewChoice(HWND hDlg, Modes FileAccess) {
    std::string name = dialogText(hDlg, IDC_FILENAME);
    size_t typed = name.size();
    if (!name.empty() && (name.back() == '\\' || name.back() == ':')) name += Spec;
    if (hasWildcard(name)) {
        SeparateFile(Path, Spec, Ext, name);
        if (!UpdateListBox(hDlg, Path, Spec)) MessageBeep(1);
        return 0;
    }
    // A directory name lists that directory and keeps the dialog.
    name = name.substr(0, typed);
    if (UpdateListBox(hDlg, name + "\\", Spec)) return 0;
    if (FileAccess == READFILE) return OpenForReading(hDlg, name);
    return OpenForWriting(name);
}

int FileObject::OpenForReading(HWND hDlg, const std::string& name) {
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        HFile = toHandleValue(handle);
        fullName = fullPathOf(name);
        Path = currentDirectory() + "\\";
        Spec = name;
        return 1;
    }
    lastError = GetLastError();
    if (!lstrchr(name.c_str(), '.')) {
        std::string completed = name + Ext;
        if (fileExists(completed)) {
            SetDlgItemTextA(hDlg, IDC_FILENAME, completed.c_str());
            return 0;
        }
        lastError = GetLastError();
    }
    MessageBeep(0);
    OKMsgBox("Try Again", "** %s **", ErrorText(lastError).c_str());
    return 0;
}

int FileObject::OpenForWriting(const std::string& name) {
    if (fileExists(name)) {
        if (!OKCancelMsgBox("Overwrite??", " %s Exists - Overwrite?", name.c_str())) return 0;
        if (CreateNamed(name)) return 1;
        OKMsgBox("Open Failure", "Could not Open %s for Write", name.c_str());
        return 0;
    }
    if (CreateNamed(name)) return 1;
    MessageBeep(0);
    OKMsgBox("Try Again", "** %s **", ErrorText(lastError).c_str());
    return 0;
}

// Created or truncated, and not shared while it is written.
int FileObject::CreateNamed(const std::string& name) {
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        lastError = GetLastError();
        return 0;
    }
    HFile = toHandleValue(handle);
    fullName = fullPathOf(name);
    return 1;
}
