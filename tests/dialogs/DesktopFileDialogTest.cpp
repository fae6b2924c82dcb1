// The file and folder choosers run the platform's own dialogs, driven as a
// user would from inside their modal loops: a thread timer waits until the
// dialog is the active window (about 2.5 s under Wine), looks at it, picks
// a type or types a name and confirms or cancels. A watchdog cancels a
// dialog still open after 20 s and fails the test. Each platform dialog
// costs seconds, so every run checks several things at once.
#include "../ui/DialogTestSupport.h"

#include "FileDialogDriver.h"
#include "OS_FileDialog.h"
#include "OS_FolderChooserDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::dialogs::FileDialogFilterInfo;
using zarnui::dialogs::FileDialogFilters;
using zarnui::dialogs::OS_FileOpenDialog;
using zarnui::dialogs::OS_FileSaveAsDialog;
using zarnui::dialogs::OS_FolderChooserDialog;
using zarnui::dialogs::OS_NavigationDialog;

namespace {

const int kFileTypeBox = 0x470;

FileDialogFilterInfo Filter(const wchar_t* description, const wchar_t* extensions, const wchar_t* defaultExtension)
{
    return FileDialogFilterInfo{UTF16String(description), UTF16String(extensions), UTF16String(defaultExtension)};
}

const FileDialogFilters& TextFilters()
{
    static const FileDialogFilters filters = {Filter(L"Text Files", L"txt;log", L"txt"),
                                              Filter(L"Comma Separated", L"csv", L"csv"),
                                              Filter(L"Notes", L"note", L"note")};
    return filters;
}

// The text of the file-name field, whichever control the platform uses for
// it.
std::wstring FileNameField(HWND dialog)
{
    for (int id : {0x480, 0x47C})
        if (HWND field = GetDlgItem(dialog, id))
            if (IsWindowVisible(field))
                return DialogItemText(dialog, id);
    return std::wstring();
}

int SelectedFileType(HWND dialog)
{
    return int(SendDlgItemMessageW(dialog, kFileTypeBox, CB_GETCURSEL, 0, 0));
}

// Picks the type as a user choosing it in the box would: the box selects
// it and tells the dialog with the notifications a choice made in its list
// sends.
void ChooseFileType(HWND dialog, int index)
{
    HWND box = GetDlgItem(dialog, kFileTypeBox);
    SendMessageW(box, CB_SETCURSEL, WPARAM(index), 0);
    for (WORD code : {WORD(CBN_SELCHANGE), WORD(CBN_SELENDOK)})
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeBox, code), LPARAM(box));
}

BOOL CALLBACK CollectText(HWND child, LPARAM data)
{
    wchar_t text[600] = {};
    GetWindowTextW(child, text, 600);
    reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(text);
    return TRUE;
}

// The texts of the window's descendants.
std::vector<std::wstring> ChildTexts(HWND window)
{
    std::vector<std::wstring> texts;
    EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// While other programs make windows, one of them can take the foreground
// as a platform dialog comes up: the dialog is then not the active window
// of this thread and the driver would wait for it in vain. Every 200 ms
// this brings the thread's visible dialog to the front until one is active.
class DialogKeptInFront {
public:
    DialogKeptInFront() { mTimer = SetTimer(nullptr, 0, 200, &Tick); }
    ~DialogKeptInFront() { KillTimer(nullptr, mTimer); }
    DialogKeptInFront(const DialogKeptInFront&) = delete;
    DialogKeptInFront& operator=(const DialogKeptInFront&) = delete;

private:
    static BOOL CALLBACK Find(HWND hwnd, LPARAM found)
    {
        if (!IsDialogWindow(hwnd) || !IsWindowVisible(hwnd))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (IsDialogWindow(GetActiveWindow()))
            return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Find, reinterpret_cast<LPARAM>(&dialog));
        if (dialog)
            BringToFront(dialog);
    }

    UINT_PTR mTimer = 0;
};

std::wstring PathOf(const zarncore::filesupport::File& file) { return file.GetPath().ToWString(); }

class DesktopFileDialogTest : public ::testing::Test {
protected:
    DesktopFileDialogTest()
    {
        OleInitialize(nullptr);
        owner = TestWindowP(new TestWindow);
        owner->Create(RectT<long>(40, 40, 1100, 900), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        BringToFront(owner->Handle());
        PumpUntil([this] { return GetActiveWindow() == owner->Handle(); }, 2000);
        WriteFileBytes(temp.File(L"one.txt"), "one");
        WriteFileBytes(temp.File(L"a.txt"), "a");
        WriteFileBytes(temp.File(L"b.txt"), "b");
        WriteFileBytes(temp.File(L"c.txt"), "c");
    }
    ~DesktopFileDialogTest() override
    {
        owner.reset();
        PumpFor(0);
        OleUninitialize();
    }

    DialogNodeManager manager;
    TempDir temp;
    TestWindowP owner;
    DialogKeptInFront inFront;
};

// What the test saw while a platform dialog was up.
struct WhileUp {
    HWND dialogOwner = reinterpret_cast<HWND>(1);
    bool modal = false;
    bool modalWindowNone = false;
    bool ownerEnabled = true;
    std::vector<bool> ownedEnabled;
    RECT dialogRect = {};
    std::wstring fieldAtStart;
    int typeAtStart = -1;
    std::wstring fieldAfterTypeChange;
    std::vector<std::wstring> texts;
};

} // namespace

TEST_F(DesktopFileDialogTest, OpenChoosesOneOrSeveralFilesWithTheOwnerFamilyDisabled)
{
    // Two hidden top-level windows owned by the owner: one enabled, one the
    // host had disabled already.
    TestWindowP ownedEnabled(new TestWindow), ownedDisabled(new TestWindow);
    ownedEnabled->Create(RectT<long>(0, 0, 50, 50), WS_POPUP, 0, owner->Handle());
    ownedDisabled->Create(RectT<long>(0, 0, 50, 50), WS_POPUP, 0, owner->Handle());
    EnableWindow(ownedDisabled->Handle(), FALSE);

    // One file, typed as a user would, with the third type selected and the
    // dialog centred over the owner.
    OS_FileOpenDialog open(owner.get(), TextFilters(), 2, OS_NavigationDialog::kFlagCenter);
    open.SetDefaultDirectory(UTF16String(temp.Path()));
    open.SetWindowTitle(UTF16String(L"Open a zarnui test file"));
    WhileUp seen;
    {
        FileDialogDriver driver(IDOK, temp.File(L"one.txt"), [&](HWND dialog) {
            seen.dialogOwner = GetWindow(dialog, GW_OWNER);
            seen.modal = manager.HasModalWindow();
            seen.modalWindowNone = manager.GetModalWindow() == nullptr;
            seen.ownerEnabled = IsWindowEnabled(owner->Handle()) != FALSE;
            seen.ownedEnabled = {IsWindowEnabled(ownedEnabled->Handle()) != FALSE,
                                 IsWindowEnabled(ownedDisabled->Handle()) != FALSE};
            GetWindowRect(dialog, &seen.dialogRect);
            seen.typeAtStart = SelectedFileType(dialog);
            wchar_t caption[100] = {};
            GetWindowTextW(dialog, caption, 100);
            seen.texts = {caption};
        });
        open.RunModal();
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_EQ((std::vector<std::wstring>{L"Text Files", L"Comma Separated", L"Notes"}), driver.fileTypes);
    }
    EXPECT_EQ(OS_NavigationDialog::kResponseConfirmed, open.GetResponse());
    ASSERT_EQ(1u, open.GetFiles().size());
    EXPECT_EQ(temp.File(L"one.txt"), PathOf(open.GetFile()));
    EXPECT_EQ(2u, open.GetSelectedFilterIndex());
    EXPECT_EQ(2, seen.typeAtStart);
    EXPECT_EQ(std::vector<std::wstring>{L"Open a zarnui test file"}, seen.texts);

    EXPECT_EQ(owner->Handle(), seen.dialogOwner);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.modalWindowNone);
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_EQ((std::vector<bool>{false, false}), seen.ownedEnabled);
    RECT ownerRect = {};
    GetWindowRect(owner->Handle(), &ownerRect);
    const long width = seen.dialogRect.right - seen.dialogRect.left;
    const long height = seen.dialogRect.bottom - seen.dialogRect.top;
    EXPECT_EQ(ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2, seen.dialogRect.left);
    EXPECT_EQ(ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, seen.dialogRect.top);

    EXPECT_FALSE(manager.HasModalWindow());
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_TRUE(IsWindowEnabled(ownedEnabled->Handle()));
    EXPECT_FALSE(IsWindowEnabled(ownedDisabled->Handle()));
    EXPECT_EQ(owner->Handle(), GetActiveWindow());

    // Three files of one folder: a copy of the dialog, run again with the
    // first type and several files allowed.
    OS_FileOpenDialog several(open);
    several.SetSelectedFilterIndex(0);
    several.SetFlags(OS_NavigationDialog::kFlagMultipleFiles);
    {
        FileDialogDriver driver(IDOK, L"\"a.txt\" \"b.txt\" \"c.txt\"");
        several.RunModal();
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
    }
    EXPECT_EQ(OS_NavigationDialog::kResponseConfirmed, several.GetResponse());
    std::vector<std::wstring> paths;
    for (const auto& file : several.GetFiles())
        paths.push_back(PathOf(file));
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ((std::vector<std::wstring>{temp.File(L"a.txt"), temp.File(L"b.txt"), temp.File(L"c.txt")}), paths);
    EXPECT_EQ(0u, several.GetSelectedFilterIndex());
    // The first run's result is its own.
    EXPECT_EQ(1u, open.GetFiles().size());
}

TEST_F(DesktopFileDialogTest, CancelGivesNothingAndAParentOutsideAWindowNoOwner)
{
    // A node two levels below the window is neither a window nor a
    // window's child.
    TestNodeP child = MakeNode("child");
    TestNodeP grandchild = MakeNode("grandchild");
    owner->ChildPushBack(child);
    child->ChildPushBack(grandchild);

    // A dialog that had a result: cancelling clears it.
    OS_FileOpenDialog open(grandchild.get(), TextFilters(), 1, 0);
    open.SetDefaultDirectory(UTF16String(temp.Path()));
    WhileUp seen;
    {
        FileDialogDriver driver(IDOK, temp.File(L"one.txt"));
        open.RunModal();
        ASSERT_TRUE(driver.opened);
    }
    ASSERT_EQ(1u, open.GetFiles().size());
    {
        FileDialogDriver driver(IDCANCEL, temp.File(L"a.txt"), [&](HWND dialog) {
            seen.dialogOwner = GetWindow(dialog, GW_OWNER);
            seen.ownerEnabled = IsWindowEnabled(owner->Handle()) != FALSE;
            seen.modal = manager.HasModalWindow();
        });
        open.RunModal();
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
    }
    EXPECT_EQ(OS_NavigationDialog::kResponseCancelled, open.GetResponse());
    EXPECT_TRUE(open.GetFiles().empty());
    EXPECT_TRUE(open.GetFile().GetPath().empty());
    EXPECT_EQ(1u, open.GetSelectedFilterIndex());
    EXPECT_EQ(nullptr, seen.dialogOwner);
    EXPECT_TRUE(seen.ownerEnabled);
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(manager.HasModalWindow());
}

TEST_F(DesktopFileDialogTest, SaveFollowsTheTypeTheUserPicks)
{
    // The direct child of the window: the window owns the dialog.
    TestNodeP child = MakeNode("child");
    owner->ChildPushBack(child);
    OS_FileSaveAsDialog save(child.get(), TextFilters(), 0, UTF16String(L"notes.log"), 0);
    save.SetDefaultDirectory(UTF16String(temp.Path()));
    WhileUp seen;
    {
        FileDialogDriver driver(IDOK, std::wstring(), [&](HWND dialog) {
            seen.dialogOwner = GetWindow(dialog, GW_OWNER);
            seen.fieldAtStart = FileNameField(dialog);
            seen.typeAtStart = SelectedFileType(dialog);
            ChooseFileType(dialog, 1);
            seen.fieldAfterTypeChange = FileNameField(dialog);
        });
        save.RunModal();
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
    }
    EXPECT_EQ(owner->Handle(), seen.dialogOwner);
    EXPECT_EQ(L"notes.txt", seen.fieldAtStart);
    EXPECT_EQ(0, seen.typeAtStart);
    EXPECT_EQ(L"notes.csv", seen.fieldAfterTypeChange);
    EXPECT_EQ(OS_NavigationDialog::kResponseConfirmed, save.GetResponse());
    EXPECT_EQ(1u, save.GetSelectedFilterIndex());
    ASSERT_EQ(1u, save.GetFiles().size());
    EXPECT_EQ(temp.File(L"notes.csv"), PathOf(save.GetFile()));
    EXPECT_EQ(owner->Handle(), GetActiveWindow());
}

TEST_F(DesktopFileDialogTest, FolderChooserStartsAtTheDefaultDirectoryWhenItExists)
{
    const std::wstring start = temp.File(L"start");
    const std::wstring current = temp.File(L"current");
    CreateDirectoryW(start.c_str(), nullptr);
    CreateDirectoryW(current.c_str(), nullptr);
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    SetCurrentDirectoryW(current.c_str());
    struct Case {
        const char* name;
        std::wstring defaultDirectory;
        std::wstring expected; // empty: anything but the default directory
        unsigned long flags;
    };
    const Case cases[] = {
        {"an existing folder is selected, centred over the owner", start, start, OS_NavigationDialog::kFlagCenter},
        {"an absent folder is not", temp.File(L"absent"), L"", 0},
        {"none: the current directory", L"", current, 0},
    };
    RECT ownerRect = {};
    GetWindowRect(owner->Handle(), &ownerRect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OS_FolderChooserDialog chooser(owner.get(), c.flags);
        chooser.SetDefaultDirectory(UTF16String(c.defaultDirectory));
        chooser.SetWindowTitle(UTF16String(L"Choose a zarnui test folder"));
        WhileUp seen;
        {
            FileDialogDriver driver(IDOK, std::wstring(), [&](HWND dialog) {
                seen.dialogOwner = GetWindow(dialog, GW_OWNER);
                seen.ownerEnabled = IsWindowEnabled(owner->Handle()) != FALSE;
                GetWindowRect(dialog, &seen.dialogRect);
                seen.texts = ChildTexts(dialog);
            });
            chooser.RunModal();
            ASSERT_TRUE(driver.opened);
            EXPECT_FALSE(driver.watchdogFired);
        }
        EXPECT_EQ(owner->Handle(), seen.dialogOwner);
        EXPECT_FALSE(seen.ownerEnabled);
        if (c.flags & OS_NavigationDialog::kFlagCenter) {
            const long width = seen.dialogRect.right - seen.dialogRect.left;
            const long height = seen.dialogRect.bottom - seen.dialogRect.top;
            EXPECT_EQ(ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2, seen.dialogRect.left);
            EXPECT_EQ(ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, seen.dialogRect.top);
        }
        const std::wstring chosen = chooser.GetDirectory().GetPath().ToWString();
        EXPECT_TRUE(Contains(seen.texts, L"Choose a zarnui test folder"));
        if (!c.expected.empty()) {
            EXPECT_EQ(OS_NavigationDialog::kResponseConfirmed, chooser.GetResponse());
            EXPECT_EQ(c.expected, chosen);
            // The status line names the selected folder.
            EXPECT_TRUE(Contains(seen.texts, c.expected));
        } else {
            EXPECT_NE(c.defaultDirectory, chosen);
            // An absent folder is no reason to start in the current one.
            EXPECT_NE(current, chosen);
        }
        EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    }
    SetCurrentDirectoryW(saved);
}
