// Files and folders by Windows path (UTF-16): existence, full paths,
// creating folders with their parents, deleting folders with their content,
// joining paths and shell links.
//
// Errors (all level 1, facility 105):
//   50 "$$$/zarn/filesupport/Error/UnableToOpenFile=Unable to open the file."
//   51 "$$$/zarn/filesupport/Error/UnableToReadFile=Unable to read the file."
//   52 "$$$/zarn/filesupport/Error/UnableToWriteFile=Unable to write the file."
//   53 "$$$/zarn/filesupport/Error/UnableToCreateFolder=Unable to create the folder."
//   54 "$$$/zarn/filesupport/Error/UnableToDeleteFolder=Unable to delete the folder."
//   55 "$$$/zarn/filesupport/Error/UnableToDeleteFile=Unable to delete the file."
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

namespace zarncore {
namespace filesupport {

enum {
    kErrorUnableToOpenFile = 50,
    kErrorUnableToReadFile = 51,
    kErrorUnableToWriteFile = 52,
    kErrorUnableToCreateFolder = 53,
    kErrorUnableToDeleteFolder = 54,
    kErrorUnableToDeleteFile = 55
};

// Raises the file error with one of the codes above.
[[noreturn]] ZARNCORE_API void ThrowFileError(long code);

// A file by path; the file itself need not exist.
class ZARNCORE_API File {
public:
    File() {}
    explicit File(const UTF16String& path) : mPath(path) {}

    // The path as given.
    const UTF16String& GetPath() const { return mPath; }
    // The absolute path (the path as given when it cannot be made absolute).
    UTF16String FullPath() const;
    // True when a file, not a folder, is at the path.
    bool Exists() const;
    // Removes the file (read-only ones too); nothing when there is none.
    // Raises 55 when it stays.
    void Delete() const;

private:
    UTF16String mPath;
};

// A folder by path; the folder itself need not exist.
class ZARNCORE_API Dir {
public:
    Dir() {}
    explicit Dir(const UTF16String& path) : mPath(path) {}
    // The sub-folder `name` of the parent.
    Dir(const Dir& parent, const UTF16String& name);

    const UTF16String& GetPath() const { return mPath; }
    // The absolute path, without a trailing backslash except for a root
    // ("C:\").
    UTF16String FullPath() const;
    // True when a folder is at the path.
    bool Exists() const;
    // Creates the folder and its missing parents; nothing when it exists.
    // Raises 53 when it cannot (a file in the way, no access, no drive).
    void Create() const;
    // Removes the folder with everything in it; nothing when there is none.
    // Links and junctions inside are removed as links: what they point to is
    // never touched. Raises 54 (or 55 for a file inside) when something
    // stays; what could be removed before that is gone.
    void Delete() const;

private:
    UTF16String mPath;
};

// The target of a shell link (a path ending in ".lnk", compared without
// case); any other path, a link whose target is no file system path, or a
// link that cannot be read comes back unchanged. Links are read through COM:
// on a thread without COM the path comes back unchanged too. The target need
// not exist.
ZARNCORE_API UTF16String ResolveIfAliasFileOnly(const UTF16String& path);

class ZARNCORE_API FileUtils {
public:
    // True when a file, not a folder, is at the path.
    static bool FileExists(const UTF16String& path);
    // True when a folder is at the path.
    static bool FolderExists(const UTF16String& path);
    // The folder and the name joined by exactly one backslash, whatever
    // separators either brings at the joint; an empty folder gives the name.
    static UTF16String BuildPathSpec(const UTF16String& folder, const UTF16String& name);
    // As File::Delete.
    static void RemoveFile(const UTF16String& path);
};

} // namespace filesupport
} // namespace zarncore
