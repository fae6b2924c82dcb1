#include "FileSupport.h"

#include "ErrorSupport.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace zarncore {
namespace filesupport {

namespace {

// Defined here so that the library needs no GUID import library.
const CLSID kCLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool IsSeparator(UTF16Char c)
{
    return c == L'\\' || c == L'/';
}

DWORD Attributes(const UTF16String& path)
{
    if (path.empty())
        return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(path.w_str());
}

bool IsFolder(DWORD attrs)
{
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(DWORD attrs)
{
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

UTF16String AbsolutePath(const UTF16String& path)
{
    if (path.empty())
        return path;
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetFullPathNameW(path.w_str(), DWORD(buf.size()), buf.data(), nullptr);
        if (n == 0)
            return path;
        if (n < buf.size())
            return UTF16String(buf.data(), n);
        buf.resize(n + 1);
    }
}

// End of "server\share\" starting at i.
size_t ServerShareEnd(const UTF16String& p, size_t i)
{
    for (int part = 0; part < 2; ++part) {
        while (i < p.size() && !IsSeparator(p[i]))
            ++i;
        if (i < p.size())
            ++i;
    }
    return i;
}

// Length of the part of an absolute path that cannot be removed: "C:\",
// "\\server\share\" or the long-path forms of these.
size_t RootLength(const UTF16String& p)
{
    size_t start = 0;
    if (p.compare(0, 4, UTF16String(L"\\\\?\\")) == 0) {
        if (p.compare(4, 4, UTF16String(L"UNC\\")) == 0)
            return ServerShareEnd(p, 8);
        start = 4;
    }
    if (p.size() >= start + 2 && p[start + 1] == L':')
        return p.size() < start + 3 ? p.size() : start + 3;
    if (start == 0 && p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1]))
        return ServerShareEnd(p, 2);
    return (!p.empty() && IsSeparator(p[0])) ? 1 : 0;
}

UTF16String StripTrailingSeparators(const UTF16String& p)
{
    size_t root = RootLength(p);
    size_t n = p.size();
    while (n > root && IsSeparator(p[n - 1]))
        --n;
    return p.substr(0, n);
}

// The parent folder of an absolute path without trailing separators; empty
// when the path is a root.
UTF16String ParentOf(const UTF16String& p)
{
    size_t root = RootLength(p);
    if (p.size() <= root)
        return UTF16String();
    size_t i = p.size();
    while (i > root && !IsSeparator(p[i - 1]))
        --i;
    while (i > root && IsSeparator(p[i - 1]))
        --i;
    return p.substr(0, i);
}

void RemoveOneFile(const UTF16String& path, DWORD attrs)
{
    if (attrs & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.w_str(), attrs & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (!DeleteFileW(path.w_str()) && IsFile(Attributes(path)))
        ThrowFileError(kErrorUnableToDeleteFile);
}

void RemoveEmptyFolder(const UTF16String& path, DWORD attrs)
{
    if (attrs & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.w_str(), attrs & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (!RemoveDirectoryW(path.w_str()) && Attributes(path) != INVALID_FILE_ATTRIBUTES)
        ThrowFileError(kErrorUnableToDeleteFolder);
}

class FindHandle {
public:
    explicit FindHandle(HANDLE h) : mHandle(h) {}
    ~FindHandle() { if (mHandle != INVALID_HANDLE_VALUE) FindClose(mHandle); }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return mHandle; }

private:
    HANDLE mHandle;
};

// Empties a real folder (not a link): files are deleted, sub-folders emptied
// and removed, links to folders removed without entering them.
void RemoveContent(const UTF16String& folder)
{
    UTF16String pattern = folder + UTF16String(L"\\*");
    WIN32_FIND_DATAW fd;
    FindHandle find(FindFirstFileW(pattern.w_str(), &fd));
    if (find.Get() == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return;
        ThrowFileError(kErrorUnableToDeleteFolder);
    }
    do {
        const wchar_t* n = fd.cFileName;
        if ((n[0] == L'.' && n[1] == 0) || (n[0] == L'.' && n[1] == L'.' && n[2] == 0))
            continue;
        UTF16String child = folder + UTF16String(L"\\") + UTF16String(n);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveContent(child);
            RemoveEmptyFolder(child, fd.dwFileAttributes);
        } else {
            RemoveOneFile(child, fd.dwFileAttributes);
        }
    } while (FindNextFileW(find.Get(), &fd));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        ThrowFileError(kErrorUnableToDeleteFolder);
}

template <class T>
class ComRef {
public:
    ComRef() : mPtr(nullptr) {}
    ~ComRef() { if (mPtr) mPtr->Release(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** Out() { return &mPtr; }
    T* operator->() const { return mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

private:
    T* mPtr;
};

bool EndsWithLnk(const UTF16String& path)
{
    if (path.size() < 4)
        return false;
    const UTF16Char* e = path.data() + path.size() - 4;
    return e[0] == L'.' && (e[1] | 0x20) == L'l' && (e[2] | 0x20) == L'n' && (e[3] | 0x20) == L'k';
}

} // namespace

void ThrowFileError(long code)
{
    const char* key;
    switch (code) {
    case kErrorUnableToOpenFile: key = "$$$/zarn/filesupport/Error/UnableToOpenFile=Unable to open the file."; break;
    case kErrorUnableToReadFile: key = "$$$/zarn/filesupport/Error/UnableToReadFile=Unable to read the file."; break;
    case kErrorUnableToWriteFile: key = "$$$/zarn/filesupport/Error/UnableToWriteFile=Unable to write the file."; break;
    case kErrorUnableToCreateFolder:
        key = "$$$/zarn/filesupport/Error/UnableToCreateFolder=Unable to create the folder.";
        break;
    case kErrorUnableToDeleteFolder:
        key = "$$$/zarn/filesupport/Error/UnableToDeleteFolder=Unable to delete the folder.";
        break;
    default:
        code = kErrorUnableToDeleteFile;
        key = "$$$/zarn/filesupport/Error/UnableToDeleteFile=Unable to delete the file.";
        break;
    }
    config::ThrowError(config::kErrorLevelError, key, config::kFacilityUtility, code);
}

UTF16String File::FullPath() const
{
    return AbsolutePath(mPath);
}

bool File::Exists() const
{
    return IsFile(Attributes(mPath));
}

void File::Delete() const
{
    DWORD attrs = Attributes(mPath);
    if (IsFile(attrs))
        RemoveOneFile(mPath, attrs);
}

Dir::Dir(const Dir& parent, const UTF16String& name) : mPath(FileUtils::BuildPathSpec(parent.mPath, name))
{
}

UTF16String Dir::FullPath() const
{
    return StripTrailingSeparators(AbsolutePath(mPath));
}

bool Dir::Exists() const
{
    return IsFolder(Attributes(mPath));
}

void Dir::Create() const
{
    UTF16String full = FullPath();
    if (full.empty())
        ThrowFileError(kErrorUnableToCreateFolder);
    // The missing folders from the innermost outward, then made outermost
    // first.
    std::vector<UTF16String> missing;
    for (UTF16String p = full; !p.empty(); p = ParentOf(p)) {
        DWORD attrs = Attributes(p);
        if (IsFolder(attrs))
            break;
        if (attrs != INVALID_FILE_ATTRIBUTES)
            ThrowFileError(kErrorUnableToCreateFolder); // a file in the way
        missing.push_back(p);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectoryW(it->w_str(), nullptr) && !IsFolder(Attributes(*it)))
            ThrowFileError(kErrorUnableToCreateFolder);
    }
}

void Dir::Delete() const
{
    UTF16String full = FullPath();
    DWORD attrs = Attributes(full);
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return;
    if (!IsFolder(attrs))
        ThrowFileError(kErrorUnableToDeleteFolder);
    // A folder that is itself a link goes as a link.
    if (!(attrs & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveContent(full);
    RemoveEmptyFolder(full, attrs);
}

UTF16String ResolveIfAliasFileOnly(const UTF16String& path)
{
    if (!EndsWithLnk(path) || !IsFile(Attributes(path)))
        return path;
    ComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(kCLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                                reinterpret_cast<void**>(link.Out()))))
        return path;
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(file.Out()))))
        return path;
    if (FAILED(file->Load(path.w_str(), STGM_READ)))
        return path;
    wchar_t target[MAX_PATH + 1] = {};
    // No Resolve: that may search the disk or show a window.
    if (link->GetPath(target, MAX_PATH, nullptr, 0) != S_OK || target[0] == 0)
        return path;
    return UTF16String(target);
}

bool FileUtils::FileExists(const UTF16String& path)
{
    return IsFile(Attributes(path));
}

bool FileUtils::FolderExists(const UTF16String& path)
{
    return IsFolder(Attributes(path));
}

UTF16String FileUtils::BuildPathSpec(const UTF16String& folder, const UTF16String& name)
{
    if (folder.empty())
        return name;
    size_t end = folder.size();
    while (end > 0 && IsSeparator(folder[end - 1]))
        --end;
    size_t start = 0;
    while (start < name.size() && IsSeparator(name[start]))
        ++start;
    UTF16String out = folder.substr(0, end);
    out.push_back(L'\\');
    out.append(name, start, UTF16String::npos);
    return out;
}

void FileUtils::RemoveFile(const UTF16String& path)
{
    File(path).Delete();
}

} // namespace filesupport
} // namespace zarncore
