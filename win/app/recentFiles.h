#ifndef PCTAVIN_WIN_APP_RECENTFILES_H
#define PCTAVIN_WIN_APP_RECENTFILES_H

#include <string>
#include <vector>

// The files opened last, the latest first, as the File menu offers them.
// Names are compared without regard to case, as the file system does; a
// file opened again moves to the front. Plain C++: the frame keeps the
// names in the registry.
class recentFiles {
  public:
    static constexpr size_t most = 8;

    // The names as kept, empty ones and repeats dropped, cut at most.
    explicit recentFiles(const std::vector<std::string>& kept = {});

    void opened(const std::string& name);
    void forget(const std::string& name);
    const std::vector<std::string>& names() const { return list; }

    // The menu text of the entry at index: "&1 name" for the first, with
    // the name's own ampersands doubled and a long name shortened in the
    // middle ("C:\...\folder\file.cgm").
    static std::string menuText(size_t index, const std::string& name);

  private:
    std::vector<std::string> list;
};

// The files a command line names: quoted names may hold blanks; outside
// quotes blanks separate names.
std::vector<std::string> commandLineNames(const std::string& line);

#endif
