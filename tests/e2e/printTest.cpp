// Printing: the common print dialog, and the current picture on a page of
// its own, fitted to the printable area. The printer is Wine's PostScript
// driver with a file of the work folder as its port, which the Linux side
// then renders and scores against the picture (e2e.printedPageShowsThePicture).
#include "stories.h"

#include <winspool.h>

using namespace e2e;

namespace {

const char printerName[] = "pcTavin Print Test";
const char driverName[] = "Wine PostScript Driver";
// The print dialog's printer list.
const int printerList = 0x0473;

// Wine's PostScript driver needs a printer description; its spooler keeps
// a generic one among its resources for printers that come without.
bool installGenericDescription() {
    HMODULE spooler = LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!spooler) return false;
    std::string bytes;
    EnumResourceNamesA(
        spooler, "PPDFILE",
        [](HMODULE module, LPCSTR type, LPSTR name, LONG_PTR found) -> BOOL {
            HRSRC resource = FindResourceA(module, name, type);
            const void* at = resource ? LockResource(LoadResource(module, resource)) : nullptr;
            if (at)
                reinterpret_cast<std::string*>(found)->assign(static_cast<const char*>(at),
                                                              SizeofResource(module, resource));
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&bytes));
    FreeLibrary(spooler);
    char folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (bytes.empty() ||
        !GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder),
                                    sizeof folder, &needed))
        return false;
    return writeFile(std::string(folder) + "\\generic.ppd", bytes);
}

// A PostScript printer whose port is the host file at unixPath, made the
// default; one left by an earlier run goes first.
bool installFilePrinter(const std::string& unixPath) {
    if (!installGenericDescription()) return false;
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(driverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));
    HANDLE old = nullptr;
    if (OpenPrinterA(const_cast<char*>(printerName), &old, nullptr)) {
        DeletePrinter(old);
        ClosePrinter(old);
    }
    PRINTER_INFO_2A printer = {};
    printer.pPrinterName = const_cast<char*>(printerName);
    printer.pPortName = const_cast<char*>(unixPath.c_str());
    printer.pDriverName = const_cast<char*>(driverName);
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE made = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!made) return false;
    ClosePrinter(made);
    return SetDefaultPrinterA(printerName) != 0;
}

// The host's name of a file on drive Z:.
std::string unixName(std::string windowsName) {
    if (windowsName.size() > 2 && windowsName[1] == ':') windowsName.erase(0, 2);
    std::replace(windowsName.begin(), windowsName.end(), '\\', '/');
    return windowsName;
}

} // namespace

TEST(Print, CurrentPictureGoesToThePrinterOnAPageOfItsOwn) {
    const std::string work = workFolder("Print");
    const std::string printed = work + "printed.ps";
    ASSERT_TRUE(installFilePrinter(unixName(printed)));
    const std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));

    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);
    Sleep(500);
    EXPECT_TRUE(enabled(app.menuState(printCommand)));
    EXPECT_TRUE(enabled(app.menuState(printSetupCommand)));

    ASSERT_TRUE(app.pressKey('P', VK_CONTROL));
    HWND dialog = app.waitForDialogWith(printerList);
    ASSERT_TRUE(dialog);
    screenshot(app, dialog, "print-dialog", true);
    press(dialog, IDOK);
    ASSERT_TRUE(app.waitGone(dialog));

    // The spooler writes the job once the document ends.
    std::string page;
    EXPECT_TRUE(waitFor([&] {
        page = readFile(printed);
        return page.find("%%EOF") != std::string::npos;
    }));
    EXPECT_EQ(page.compare(0, 4, "%!PS"), 0);
    EXPECT_EQ(countOf(page, "showpage"), 1);
    EXPECT_TRUE(app.running());
}
