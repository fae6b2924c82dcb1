// The native edit window without a user: the popup container and the "EDIT"
// control it holds (styles by flags and alignment), the font and margins read
// back from the control, texts handed through whole (long texts, zero
// characters, lone surrogates), which program changes report an edit action,
// the colour messages answered with the edit's own brush, the keys an edit
// without a parent consumes silently, creation failing without leaving
// anything behind, the calls a host can get wrong, and many edits made and
// destroyed giving back what they took.
#include "../ui/DialogTestSupport.h"
#include "../ui/WindowTestSupport.h"

#include "NativeObjectCountsSupport.h"
#include "ProcessMemorySupport.h"
#include "TestSupport.h"

#include "OS_EditText.h"
#include "OS_EditText_WIN.h"
#include "OS_Event.h"
#include "UI_KeyboardEvent.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16Char;
using zarnui::UTF16String;
using zarnui::controls::CreateOSEditText;
using zarnui::controls::EditTextAlignment;
using zarnui::controls::OS_EditText;
using zarnui::controls::OS_EditText_WIN;
using zarnui::controls::OS_EditTextItem_WIN;
using zarnui::controls::TextEditAction;
using zarnui::pinxel::ColorRGBA;
namespace controls = zarnui::controls;

namespace {

// NaN and infinity serve the refused calls further down. A huge but finite size such as 3e38f is
// another matter: SetFont accepts it and holds it in range.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// wchar_t has 16 bits on Windows, so the units can be read in place. Nothing is copied: the result
// is valid as long as the text passed in.
const unsigned short* U(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

// Actions are stored as plain ints in order of arrival, so a test can compare the whole sequence
// with a braced list, and a doubled report shows as well as a lost one.
typedef std::vector<int> ActionLog;

// The listener holds a bare pointer to the log, so the log must be alive whenever the edit can
// still report something.
OS_EditText::ChangeFunctionP ActionLogger(ActionLog* log)
{
    return OS_EditText::ChangeFunctionP(
        new OS_EditText::ChangeFunction([log](TextEditAction action, OS_EditText*) { log->push_back(int(action)); }));
}

// The cast is unchecked and relies on the edit coming from CreateOSEditText, so a StringEdit must
// not be passed here. GetItem raises 105, 25's neighbour 105, 21, when the edit's child is missing
// or of another type.
HWND ItemWindow(const intrusive_ptr<OS_EditText>& edit)
{
    return static_cast<OS_EditText_WIN*>(edit.get())->GetItem()->GetPlatformWindow(false);
}

std::wstring ClassOf(HWND hwnd)
{
    // The zeroed buffer makes a failed call return an empty string instead of leftover stack
    // contents. Names longer than 63 characters are cut.
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TitleOf(HWND hwnd)
{
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    return title;
}

// Reads the control's font through its handle. GetObjectW describes the font as it was requested,
// not the face the system picked in its place, so even a family that is not installed can be
// compared.
LOGFONTW FontOf(HWND item)
{
    LOGFONTW font = {};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0));
    EXPECT_TRUE(handle != nullptr);
    // A control without a font of its own answers with null. The expectation has then already
    // failed, and the caller goes on with an all-zero LOGFONTW.
    if (handle)
        GetObjectW(handle, sizeof(font), &font);
    return font;
}

// A native key or character message as the edit's window would get it.
zarnui::ui::KeyboardEvent KeyMessage(HWND hwnd, UINT message, WORD vk, bool extended = false)
{
    // Builds lParam as the platform packs it: repeat count 1 in the low word, scan code from bit
    // 16, the extended-key flag in bit 24. Return with scan code 0x1C gives 0x001C0001, and keypad
    // Enter, the extended one, gives 0x011C0001.
    LPARAM lParam = 1 | (LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16);
    if (extended)
        lParam |= 1L << 24;
    // A key-up has bits 30 and 31 set: the key was down before, and it is now being released.
    if (message == WM_KEYUP)
        lParam |= LPARAM(0xC0000000u);
    // A character message carries a character, not a virtual key code. For the keys used here the
    // two numbers agree: Return is 13 and Esc is 27 in both.
    const WPARAM wParam = message == WM_CHAR ? WPARAM(vk == VK_RETURN ? 13 : vk) : WPARAM(vk);
    const zarnui::ui::OS_Event event(hwnd, message, wParam, lParam);
    return zarnui::ui::UI_GetKeyboardEventFromOSEvent(&event);
}

// Native edits in a hidden host window of the library, as a text edit's
// window would hold them.
class NativeEditTest : public ::testing::Test {
protected:
    NativeEditTest()
    {
        // WS_POPUP without WS_VISIBLE keeps the host off the screen. IsWindowVisible therefore
        // answers false for its children too, whatever their own style says.
        host->Create(RectT<long>(0, 0, 300, 200), WS_POPUP);
    }
    // The children go while their host window still exists, then the host, and the pump comes last
    // so that messages left over from the teardown do not run into the next test.
    ~NativeEditTest() override
    {
        host->DeleteChildren();
        host.reset();
        PumpFor(0);
    }

    // Makes an edit, gives it its place before it gets a parent, then attaches and shows it. The
    // rectangle is left, top, width and height, so the edit spans 10 to 130 across and 10 to 30
    // down. The host keeps a reference besides the returned one: to destroy the edit, a test must
    // both remove it from the host and drop its own pointer.
    intrusive_ptr<OS_EditText> Hosted(unsigned long flags = 0,
                                      EditTextAlignment alignment = controls::kEditTextAlignLeft)
    {
        intrusive_ptr<OS_EditText> edit = CreateOSEditText(flags, alignment);
        edit->UI_SetLocalRectF(RectT<float>(10, 10, 120, 20));
        host->ChildPushBack(edit);
        edit->UI_Show(true);
        return edit;
    }

    // Declared before the host, so the manager is constructed first and is still there while the
    // host is torn down.
    DialogNodeManager manager;
    TestWindowP host{new TestWindow};
};

} // namespace

TEST_F(NativeEditTest, ThePopupContainerBecomesAChildOfItsHostAndHoldsOneEditControl)
{
    intrusive_ptr<OS_EditText> edit = CreateOSEditText(0, controls::kEditTextAlignLeft);
    const HWND container = edit->GetPlatformWindow(false);
    ASSERT_TRUE(container != nullptr);
    EXPECT_EQ(edit->UI_GetNodeID(), "OS_EditText");
    EXPECT_EQ(TitleOf(container), L"OS_EditTextContainer");
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(container));
    const LONG style = GetWindowLongW(container, GWL_STYLE);
    // The mask also names WS_CHILD and WS_VISIBLE, which are not expected, so the comparison fails
    // if either of them is set.
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE), LONG(WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_TRUE(GetWindowLongW(container, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    // GA_PARENT gives the real parent, which is the desktop for a top-level window. GetParent
    // would give a popup's owner, or null.
    EXPECT_TRUE(GetAncestor(container, GA_PARENT) == GetDesktopWindow());

    ASSERT_EQ(edit->ChildSize(), 1u);
    EXPECT_EQ(edit->ChildGet(0)->UI_GetNodeID(), "OS_EditTextItem");
    const HWND item = ItemWindow(edit);
    // Window class names do not depend on case, and the system reports its own spelling of the
    // name, so the comparison ignores case.
    EXPECT_EQ(lstrcmpiW(ClassOf(item).c_str(), L"EDIT"), 0) << "class " << ClassOf(item).c_str();
    EXPECT_EQ(GetDlgCtrlID(item), 1);
    EXPECT_TRUE(GetParent(item) == container);
    // Its messages pass through the library's procedure now.
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(item));

    // The edges are rounded, not the size: the right edge is 10.5 + 100.5 = 111 and the left one
    // rounds to 11, so the width becomes 100, where rounding 100.5 by itself would give 101. The
    // bottom is 20.4 + 19.6 = 40.
    edit->UI_SetLocalRectF(RectT<float>(10.5f, 20.4f, 100.5f, 19.6f));
    host->ChildPushBack(edit);
    EXPECT_TRUE(GetParent(container) == host->Handle());
    EXPECT_EQ(GetWindowLongW(container, GWL_STYLE) & (WS_POPUP | WS_CHILD), LONG(WS_CHILD));
    // Edges rounded halves away from zero: left 11, top 20, right 111, bottom 40.
    RECT r = {};
    GetWindowRect(container, &r);
    // From screen coordinates to the host's client area. The count of 2 makes the call treat the
    // RECT as its two corner points.
    MapWindowPoints(nullptr, host->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 111);
    EXPECT_EQ(r.bottom, 40);
    // The control fills its container.
    RECT client = {};
    GetClientRect(item, &client);
    RECT outer = {};
    GetWindowRect(item, &outer);
    EXPECT_EQ(outer.right - outer.left, 100);
    EXPECT_EQ(outer.bottom - outer.top, 20);

    // Without a parent window the container is hidden again.
    edit->UI_Show(true);
    host->ChildRemove(edit);
    // This says something only after the removal: below the hidden host the answer would be false
    // in any case, while a window standing alone is judged by its own WS_VISIBLE bit.
    EXPECT_FALSE(IsWindowVisible(container));
}

TEST_F(NativeEditTest, FlagsAndAlignmentGiveTheControlItsStyle)
{
    // The bits the flags and the alignment decide. Left alignment has no bit (ES_LEFT is 0), so it
    // shows as neither ES_CENTER nor ES_RIGHT. Bits outside this mask are not compared with the
    // table.
    const LONG all = ES_MULTILINE | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                     ES_CENTER | ES_RIGHT;
    // The flags add up: 1 is multi-line, 2 the horizontal and 4 the vertical scrolling, so 5 is
    // multi-line with a vertical bar. ES_WANTRETURN belongs to the single-line cases. A multi-line
    // edit gets ES_AUTOHSCROLL with flag 2, and it is the lack of that style that makes lines
    // wrap.
    struct Case {
        const char* name;
        unsigned long flags;
        EditTextAlignment alignment;
        LONG style;
    } cases[] = {
        {"single line", 0, controls::kEditTextAlignLeft, ES_WANTRETURN | ES_AUTOHSCROLL},
        {"single line, scroll flags give no bars", 6, controls::kEditTextAlignLeft,
         ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL},
        {"multi-line wraps its lines", 1, controls::kEditTextAlignLeft, ES_MULTILINE | ES_AUTOVSCROLL},
        {"multi-line with both bars", 7, controls::kEditTextAlignLeft,
         ES_MULTILINE | WS_HSCROLL | WS_VSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL},
        {"multi-line, vertical bar only", 5, controls::kEditTextAlignLeft,
         ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL},
        {"centred", 0, controls::kEditTextAlignCenter, ES_WANTRETURN | ES_AUTOHSCROLL | ES_CENTER},
        {"right-aligned multi-line", 1, controls::kEditTextAlignRight, ES_MULTILINE | ES_AUTOVSCROLL | ES_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<OS_EditText> edit = CreateOSEditText(c.flags, c.alignment);
        // The flags are reported as they were given, even when the control cannot use all of them:
        // 6 stays 6 although a single line gets no bars.
        EXPECT_EQ(edit->GetEditTextFlags().Get(), c.flags);
        const LONG style = GetWindowLongW(ItemWindow(edit), GWL_STYLE);
        EXPECT_EQ(style & all, c.style);
        // The control is visible by its own style from the start, even inside the hidden
        // container, so showing or hiding the container is enough for both.
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), LONG(WS_CHILD | WS_VISIBLE));
    }

    // A later alignment reaches the style; the other style bits stay.
    intrusive_ptr<OS_EditText> edit = CreateOSEditText(1, controls::kEditTextAlignCenter);
    OS_EditTextItem_WIN* item = static_cast<OS_EditText_WIN*>(edit.get())->GetItem();
    // Going from centred to right must clear the old bit as well as set the new one. ES_CENTER is
    // 1 and ES_RIGHT is 2, so merely adding would leave 3.
    item->SetAlignment(controls::kEditTextAlignRight);
    EXPECT_EQ(GetWindowLongW(ItemWindow(edit), GWL_STYLE) & all, LONG(ES_MULTILINE | ES_AUTOVSCROLL | ES_RIGHT));
    item->SetAlignment(controls::kEditTextAlignLeft);
    EXPECT_EQ(GetWindowLongW(ItemWindow(edit), GWL_STYLE) & all, LONG(ES_MULTILINE | ES_AUTOVSCROLL));
    // The value is checked before the style is touched. The control was left-aligned just before,
    // and the line after this one finds it still so.
    EXPECT_TRUE(RaisesError([&] { item->SetAlignment(EditTextAlignment(-1)); }, 105, 25));
    EXPECT_EQ(GetWindowLongW(ItemWindow(edit), GWL_STYLE) & all, LONG(ES_MULTILINE | ES_AUTOVSCROLL));
}

TEST_F(NativeEditTest, TheFontIsMadeAsAskedAndReadBackFromTheControl)
{
    const UTF16String tahoma(L"Tahoma");
    const UTF16String bold(L"Bold"), lowerBold(L"bold"), italic(L"Italic"), boldItalic(L"Bold Italic");
    // LF_FACESIZE is 32 including the closing zero, so 31 characters are the longest name that
    // fits. A longer one is not cut, which could name a different family, but left empty.
    const UTF16String family31(31, UTF16Char('a')), family40(40, UTF16Char('b'));
    // lfHeight is negative because the size means the character height; a positive value would
    // mean the height of the whole cell. The 10.5 case settles the rounding rule: halves go away
    // from zero to 11, where rounding to even would give 10. Style names are matched exactly, so
    // "bold" is not "Bold".
    struct Case {
        const char* name;
        const UTF16String* family;
        float size;
        const UTF16String* style;
        LONG height;
        LONG weight;
        bool italic;
        const wchar_t* face;
    } cases[] = {
        {"11.5 rounds up", &tahoma, 11.5f, nullptr, -12, FW_NORMAL, false, L"Tahoma"},
        {"10.5 rounds up", &tahoma, 10.5f, nullptr, -11, FW_NORMAL, false, L"Tahoma"},
        {"10.49 rounds down", &tahoma, 10.49f, nullptr, -10, FW_NORMAL, false, L"Tahoma"},
        {"Bold", &tahoma, 11, &bold, -11, FW_BOLD, false, L"Tahoma"},
        {"bold in lower case is regular", &tahoma, 11, &lowerBold, -11, FW_NORMAL, false, L"Tahoma"},
        {"Italic", &tahoma, 11, &italic, -11, FW_NORMAL, true, L"Tahoma"},
        {"Bold Italic", &tahoma, 11, &boldItalic, -11, FW_BOLD, true, L"Tahoma"},
        {"31 characters fit the face name", &family31, 11, nullptr, -11, FW_NORMAL, false, family31.w_str()},
        {"40 characters leave the face name empty", &family40, 11, nullptr, -11, FW_NORMAL, false, L""},
    };
    // One edit goes through all the cases in turn, so a weight or slant left over from the font
    // before would show up in the next case.
    intrusive_ptr<OS_EditText> edit = Hosted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetFont(c.family->c_str(), c.size, c.style);
        const LOGFONTW font = FontOf(ItemWindow(edit));
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic != 0, c.italic);
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(c.face));
        EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
    }
}

TEST_F(NativeEditTest, ANewEditHasTheThemeFontAndKeepsItsMarginsThroughFontChanges)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    const HWND item = ItemWindow(edit);
    const LOGFONTW font = FontOf(item);
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(UTF16String(font.lfFaceName), zarnui::ui::GetFontName(zarnui::ui::kUIText7));
    // The left margin is in the low word and the right one in the high word, so a new edit has 1
    // on the left and 0 on the right.
    EXPECT_EQ(SendMessageW(item, EM_GETMARGINS, 0, 0), MAKELONG(1, 0));

    edit->SetMargins(4, 7);
    EXPECT_EQ(SendMessageW(item, EM_GETMARGINS, 0, 0), MAKELONG(4, 7));
    // The margins were set to values other than the initial 1 and 0, so a font change that fell
    // back to the initial ones would be noticed.
    edit->SetFont(U(L"Tahoma"), 14, nullptr);
    EXPECT_EQ(SendMessageW(item, EM_GETMARGINS, 0, 0), MAKELONG(4, 7));
}

TEST_F(NativeEditTest, TextsComeBackUnitForUnit)
{
    // A multi-line edit that wraps would break a 100,000-character word into
    // thousands of lines (slowly under Wine): one that scrolls sideways.
    for (unsigned long flags : {0ul, 7ul}) {
    SCOPED_TRACE(flags);
    intrusive_ptr<OS_EditText> edit = Hosted(flags);
    // The running alphabet makes a lost, repeated or misplaced piece visible, not just a wrong
    // length, and 100,000 units do not fit a 16-bit count.
    UTF16String big;
    for (int i = 0; i < 100000; ++i)
        big.push_back(UTF16Char('a' + i % 26));
    // Three ways to be unpaired: a high surrogate followed by a letter, a low one with no high one
    // before it, and a high one at the very end. None may be replaced or dropped on the way
    // through the control.
    const UTF16String lone{UTF16Char('x'), UTF16Char(0xD800), UTF16Char('y'), UTF16Char(0xDC01),
                           UTF16Char(0xDBFF)};
    // The control takes zero-terminated text, so a zero passed on would end the text after "a".
    // The zeros are removed instead, including two in a row.
    const UTF16String zeros{UTF16Char('a'), UTF16Char(0), UTF16Char('b'), UTF16Char(0), UTF16Char(0),
                            UTF16Char('c')};
    struct Case {
        const char* name;
        UTF16String set;
        UTF16String expected;
    } cases[] = {
        {"100,000 characters", big, big},
        {"unpaired surrogates", lone, lone},
        {"zero characters are dropped, not the rest", zeros, UTF16String(L"abc")},
        {"empty", UTF16String(), UTF16String()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.set);
        // Compared as a bool so that a failure prints the length instead of 100,000 characters.
        EXPECT_TRUE(edit->GetText() == c.expected) << edit->GetText().size() << " units";
    }

    edit->SetText(big);
    edit->AppendText(zeros);
    edit->AppendText(lone);
    EXPECT_TRUE(edit->GetText() == big + UTF16String(L"abc") + lone);
    // The caret is behind what was appended last: 100,000 units, 3 left of the 6 with zeros, and 5
    // surrogate test units make 100,008.
    EXPECT_EQ(edit->GetSelection(), OS_EditText::Selection(100008, 100008));
    }
}

TEST_F(NativeEditTest, TextSetByProgramSendsNoActionWhileAReplacedSelectionReportsAChange)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    ActionLog actions;
    edit->NotifyWhenChanged(ActionLogger(&actions));
    edit->SetText(UTF16String(L"hello"));
    edit->AppendText(UTF16String(L" world"));
    EXPECT_EQ(actions, ActionLog());
    EXPECT_TRUE(edit->GetText() == UTF16String(L"hello world"));

    edit->SetSelection(OS_EditText::Selection(0, 5));
    // Unlike SetText and AppendText, this acts as an edit by the user would: it reports one change
    // and can be undone.
    edit->ReplaceSelection(U(L"bye"));
    EXPECT_TRUE(edit->GetText() == UTF16String(L"bye world"));
    EXPECT_EQ(actions, ActionLog({controls::kTextEditChanged}));
    EXPECT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_TRUE(edit->GetText() == UTF16String(L"hello world"));

    actions.clear();
    edit->SetSelection(OS_EditText::Selection(0, 5));
    edit->ReplaceSelection(nullptr); // nothing inserted: the selection goes
    EXPECT_TRUE(edit->GetText() == UTF16String(L" world"));
    // Nothing can be redone, and calling Redo all the same must leave the text as it is.
    EXPECT_FALSE(edit->CanRedo());
    edit->Redo();
    EXPECT_TRUE(edit->GetText() == UTF16String(L" world"));
    EXPECT_FALSE(edit->CanCopy());
    // Copying needs a selection, and after the replacement there is just a caret. Units 1 to 3 of
    // " world" are "wo", so deleting them leaves " rld".
    edit->SetSelection(OS_EditText::Selection(1, 3));
    EXPECT_TRUE(edit->CanCopy() && edit->CanCut() && edit->CanDelete());
    edit->Delete();
    EXPECT_TRUE(edit->GetText() == UTF16String(L" rld"));
    edit->SetText(UTF16String());
    EXPECT_FALSE(edit->CanDelete());
}

TEST_F(NativeEditTest, ScrollToEndBringsTheLastLineIntoViewAndAHugeFontSizeHarmsNothing)
{
    intrusive_ptr<OS_EditText> edit = Hosted(controls::kEditTextMultiline | controls::kEditTextVScroll);
    const HWND item = ItemWindow(edit);
    UTF16String lines;
    // Forty line endings make 41 lines, numbered 0 to 40, the last one empty. The edit is 20 units
    // high and shows very few lines at once, so with the end in view the first visible line must
    // lie beyond 35.
    for (int i = 0; i < 40; ++i)
        lines += UTF16String(L"line\r\n");
    edit->SetText(lines);
    EXPECT_EQ(SendMessageW(item, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    edit->ScrollToEnd();
    EXPECT_GT(SendMessageW(item, EM_GETFIRSTVISIBLELINE, 0, 0), 35);

    // Finite sizes beyond any screen are held at the platform's range.
    struct Case {
        float size;
        LONG height;
    } cases[] = {{1e9f, -1000000000}, {3e38f, -2147483647}, {0.0f, 0}};
    // 1e9f is exact as a float and still fits a LONG. 3e38f does not, and is held at 2147483647
    // before the sign is turned, giving -2147483647. Zero is accepted too and asks the platform
    // for its default height. The text is checked each time because the control lays it out again
    // for a new font.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        edit->SetFont(U(L"Tahoma"), c.size, nullptr);
        EXPECT_EQ(FontOf(item).lfHeight, c.height);
        EXPECT_TRUE(edit->GetText() == lines);
    }
}

TEST_F(NativeEditTest, ReadOnlyAndPasswordModesReachTheControl)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    const HWND item = ItemWindow(edit);
    edit->SetReadOnlyMode(true);
    // The control keeps its read-only state as a style bit, so the style tells whether the mode
    // has arrived.
    EXPECT_TRUE(GetWindowLongW(item, GWL_STYLE) & ES_READONLY);
    edit->SetReadOnlyMode(false);
    EXPECT_FALSE(GetWindowLongW(item, GWL_STYLE) & ES_READONLY);
    edit->SetPasswordMode(true, '*');
    EXPECT_EQ(SendMessageW(item, EM_GETPASSWORDCHAR, 0, 0), '*');
    // With the mode off the character passed along does not count: the control's own is set to 0,
    // which shows the text plainly again.
    edit->SetPasswordMode(false, '*');
    EXPECT_EQ(SendMessageW(item, EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(NativeEditTest, BothColourMessagesAreAnsweredWithABrushOfTheBackgroundThatIsReplacedAndDeleted)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    const HWND container = edit->GetPlatformWindow(false);
    const HWND item = ItemWindow(edit);
    ColorRGBA text, background;
    edit->GetColors(text, background);
    EXPECT_TRUE(text == ColorRGBA(0, 0, 0, 1) && background == ColorRGBA(1, 1, 1, 1));

    // The channels are scaled by 255: 0.2, 0.4 and 0.6 become 51, 102 and 153, and 0.5 becomes
    // 127.5, rounded to 128. The background's alpha of 0.3 must leave no trace in the brush.
    edit->SetColors(ColorRGBA(0.2f, 0.4f, 0.6f, 1), ColorRGBA(1, 0.5f, 0, 0.3f));
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<HBRUSH> brushes;
    // An edit control sends WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT while it is read-only or
    // disabled, so answering just one of them would lose the colours in those states.
    for (UINT message : {UINT(WM_CTLCOLOREDIT), UINT(WM_CTLCOLORSTATIC)}) {
        SCOPED_TRACE(message);
        // Cleared on every pass, so the second message has to set both colours itself and cannot
        // pass on what the first one left in the context.
        SetTextColor(dc, 0);
        SetBkColor(dc, 0);
        // The control asks its parent window, so the message goes to the container. The returned
        // brush still belongs to the edit, and the caller must not delete it.
        const HBRUSH brush =
            reinterpret_cast<HBRUSH>(SendMessageW(container, message, WPARAM(dc), LPARAM(item)));
        ASSERT_TRUE(brush != nullptr);
        LOGBRUSH described = {};
        ASSERT_EQ(GetObjectW(brush, sizeof(described), &described), int(sizeof(described)));
        EXPECT_EQ(described.lbColor, RGB(255, 128, 0)); // alpha ignored, channels rounded
        EXPECT_EQ(GetTextColor(dc), RGB(51, 102, 153));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 128, 0));
        brushes.push_back(brush);
    }
    DeleteDC(dc);
    // GetObjectType returns 0 for a handle that no longer names an object. Answering the second
    // message made a new brush and deleted the first, so there is one living brush per edit at a
    // time.
    EXPECT_EQ(GetObjectType(brushes[0]), 0u) << "the first brush was replaced and deleted";
    EXPECT_EQ(GetObjectType(brushes[1]), DWORD(OBJ_BRUSH));
    host->ChildRemove(edit);
    edit.reset();
    EXPECT_EQ(GetObjectType(brushes[1]), 0u) << "the last brush goes with the edit";
}

TEST_F(NativeEditTest, AnEditWithoutAParentConsumesReturnEnterAndEscSilently)
{
    struct Case {
        const char* name;
        WORD vk;
        bool extended;
    } cases[] = {
        {"Return", VK_RETURN, false},
        {"keypad Enter", VK_RETURN, true},
        {"Esc", VK_ESCAPE, false},
    };
    for (unsigned long flags : {0ul, 1ul}) {
        // Made without Hosted on purpose: there is no host to pass a key on to and no session of
        // editing to commit or cancel.
        intrusive_ptr<OS_EditText> edit = CreateOSEditText(flags, controls::kEditTextAlignLeft);
        ActionLog actions;
        edit->NotifyWhenChanged(ActionLogger(&actions));
        edit->SetText(UTF16String(L"abc"));
        const HWND item = ItemWindow(edit);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flags ? " multi-line" : " single line"));
            // Only the main Return key makes a new line in a multi-line edit; keypad Enter differs
            // from it by the extended flag and inserts nothing.
            const bool multilineReturn = flags && c.vk == VK_RETURN && !c.extended;
            // The key-down and the character that follows must both be taken, or the control would
            // still act on the second one. The key-up is left alone, as there is nothing to do for
            // it.
            EXPECT_TRUE(edit->UI_DoKeyboardEvent(edit.get(), KeyMessage(item, WM_KEYDOWN, c.vk, c.extended)));
            EXPECT_TRUE(edit->UI_DoKeyboardEvent(edit.get(), KeyMessage(item, WM_CHAR, c.vk, c.extended)));
            EXPECT_FALSE(edit->UI_DoKeyboardEvent(edit.get(), KeyMessage(item, WM_KEYUP, c.vk, c.extended)));
            if (multilineReturn) {
                // A line ending is still inserted: that needs no listener.
                EXPECT_TRUE(edit->GetText() == UTF16String(L"\r\nabc"));
                // The new line came in front because SetText leaves the caret at the start. It
                // came once, though key-down and character were both delivered. Setting the text
                // again restores the start for the next key.
                edit->SetText(UTF16String(L"abc"));
            }
            EXPECT_TRUE(edit->GetText() == UTF16String(L"abc"));
            EXPECT_EQ(actions, ActionLog());
        }
    }
}

TEST_F(NativeEditTest, ListenersAreCalledInOrderAndOneMayDropTheLastReference)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    // Removing the edit from the host leaves the test's pointer as the last outside reference, so
    // the reset in the first listener really gives the edit up.
    host->ChildRemove(edit);
    const HWND container = edit->GetPlatformWindow(false);
    std::vector<std::string> calls;
    // The first listener gives up the edit in the middle of the round. The pointer it is handed
    // stays usable all the same, because the edit is kept alive until every listener has had its
    // turn.
    OS_EditText::ChangeFunctionP first(new OS_EditText::ChangeFunction([&](TextEditAction, OS_EditText* e) {
        calls.push_back("first " + e->UI_GetNodeID());
        edit.reset();
    }));
    OS_EditText::ChangeFunctionP emptied(new OS_EditText::ChangeFunction([&](TextEditAction, OS_EditText*) {
        calls.push_back("emptied");
    }));
    OS_EditText::ChangeFunctionP last(new OS_EditText::ChangeFunction([&](TextEditAction, OS_EditText* e) {
        calls.push_back("last " + std::to_string(int(e->GetText().size())));
    }));
    edit->NotifyWhenChanged(first);
    edit->NotifyWhenChanged(emptied);
    edit->NotifyWhenChanged(last);
    // Listeners are registered by shared pointer, so emptying the function here reaches the
    // registered entry. An empty entry has to be skipped, and the one after it still called.
    emptied->clear();
    edit->SendChangeNotification();
    // The last listener can still read the text of the given-up edit. No text was ever set, hence
    // the size 0.
    EXPECT_EQ(calls, std::vector<std::string>({"first OS_EditText", "last 0"}));
    EXPECT_FALSE(IsWindow(container)) << "the edit went once the notification was over";
}

// Handed to the enumeration callback by address. It can live on the stack because
// EnumThreadWindows returns only after the last callback.
struct TitleSearch {
    const wchar_t* title;
    int found;
};

BOOL CALLBACK CountTitled(HWND hwnd, LPARAM p)
{
    TitleSearch* s = reinterpret_cast<TitleSearch*>(p);
    if (TitleOf(hwnd) == s->title)
        ++s->found;
    // TRUE continues the enumeration, so several windows with the same title are all counted.
    return TRUE;
}

// Top-level windows of this thread (other test programs share the display).
int ThreadWindowsTitled(const wchar_t* title)
{
    TitleSearch search = {title, 0};
    // Lists the thread's top-level windows. A container left behind by a failed creation would be
    // among them, since it starts as a popup.
    EnumThreadWindows(GetCurrentThreadId(), &CountTitled, LPARAM(&search));
    return search.found;
}

// Fails the creation of windows whose class or title the test names while it
// lives, as the platform does when it runs out of windows.
class ScFailWindowCreation {
public:
    // A hook procedure gets no pointer of the caller's, so the names travel in static members.
    // Only one object may live at a time, and the strings must outlast it. A null name means that
    // nothing is matched by it.
    ScFailWindowCreation(const wchar_t* className, const wchar_t* title)
    {
        sClassName = className;
        sTitle = title;
        // The hook is limited to the current thread, so windows made elsewhere are not affected,
        // and a procedure inside this program needs no module handle.
        mHook = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~ScFailWindowCreation() { UnhookWindowsHookEx(mHook); }
    ScFailWindowCreation(const ScFailWindowCreation&) = delete;
    ScFailWindowCreation& operator=(const ScFailWindowCreation&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // The hook is called when the window is about to be created. Any nonzero answer makes the
        // system drop the new window, and the creating call returns null.
        if (code == HCBT_CREATEWND) {
            const CBT_CREATEWNDW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            const CREATESTRUCTW* cs = create->lpcs;
            // The class may be given as an atom, a small number in place of a pointer. That has to
            // be ruled out before the comparison, which would otherwise read from that number as
            // an address.
            const bool namedClass = sClassName && !IS_INTRESOURCE(cs->lpszClass) &&
                                    lstrcmpiW(cs->lpszClass, sClassName) == 0;
            // A window may have no title at all, so null is checked first. Titles are compared
            // with case, unlike class names.
            const bool namedTitle = sTitle && cs->lpszName && lstrcmpW(cs->lpszName, sTitle) == 0;
            if (namedClass || namedTitle)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static const wchar_t* sClassName;
    static const wchar_t* sTitle;
    HHOOK mHook;
};

const wchar_t* ScFailWindowCreation::sClassName = nullptr;
const wchar_t* ScFailWindowCreation::sTitle = nullptr;

TEST_F(NativeEditTest, AnEditThatCannotBeMadeRaisesUnableToCreateAndLeavesNothing)
{
    struct Case {
        const char* name;
        const wchar_t* className;
        const wchar_t* title;
    } cases[] = {
        {"the edit control fails", L"EDIT", nullptr},
        {"the container fails", nullptr, L"OS_EditTextContainer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the hook is set. The inner block then ends the hook before the second
        // count, so the test's own hook is in neither.
        const NativeObjectSnapshot before;
        {
            ScFailWindowCreation fail(c.className, c.title);
            // Both failures must look the same to the caller. They differ inside: a child control
            // needs its parent window first, so when the control fails there may be a container to
            // take down again.
            try {
                CreateOSEditText(controls::kEditTextMultiline, controls::kEditTextAlignLeft);
                ADD_FAILURE() << "raised nothing";
            } catch (const zarncore::config::ZarnError& e) {
                EXPECT_EQ(e.GetFacility(), 103);
                EXPECT_EQ(e.GetCode(), 4);
                EXPECT_EQ(e.GetLevel(), zarncore::config::kErrorLevelError);
                EXPECT_TRUE(e.GetMessage() == UTF16String(L"Unable to create edit text."));
            }
        }
        PumpFor(0);
        EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
        // Checked apart from the object counts, and by name, so that a stray container is
        // recognised for what it is.
        EXPECT_EQ(ThreadWindowsTitled(L"OS_EditTextContainer"), 0);
    }
    // Creation works again once the platform does.
    EXPECT_TRUE(Hosted() != nullptr);
}

TEST_F(NativeEditTest, CallsOutsideTheContractAreRefusedAndChangeNothing)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    // The text and margins differ from those of a new edit, so a refused call that reset the edit
    // would be noticed as surely as one that took effect.
    edit->SetText(UTF16String(L"kept"));
    edit->SetMargins(3, 2);
    const HWND item = ItemWindow(edit);
    const UTF16String tahoma(L"Tahoma");
    // Each call must raise before it changes anything. A margin travels in a 16-bit word, where
    // 70000 would turn into 70000 - 65536 = 4464 and -1 into 65535, so the range is checked
    // instead of letting them wrap.
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a font without a family", [&] { edit->SetFont(nullptr, 11, nullptr); }},
        {"a font size of NaN", [&] { edit->SetFont(tahoma.c_str(), kNaN, nullptr); }},
        {"an infinite font size", [&] { edit->SetFont(tahoma.c_str(), kInf, nullptr); }},
        {"a negative font size", [&] { edit->SetFont(tahoma.c_str(), -3, nullptr); }},
        {"a negative margin", [&] { edit->SetMargins(-1, 0); }},
        {"a margin beyond 16 bits", [&] { edit->SetMargins(0, 70000); }},
        {"a colour of NaN", [&] { edit->SetColors(ColorRGBA(kNaN, 0, 0, 1), ColorRGBA(1, 1, 1, 1)); }},
        {"a rectangle of NaN", [&] { edit->UI_SetLocalRectF(RectT<float>(0, kNaN, 10, 10)); }},
        {"no listener", [&] { edit->NotifyWhenChanged(OS_EditText::ChangeFunctionP()); }},
        {"an alignment outside the list",
         [] { CreateOSEditText(0, EditTextAlignment(3)); }},
    };
    const LOGFONTW fontBefore = FontOf(item);
    // All calls hit the same edit, and its state is compared after each, so a change is blamed on
    // the call that caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_TRUE(edit->GetText() == UTF16String(L"kept"));
        EXPECT_EQ(SendMessageW(item, EM_GETMARGINS, 0, 0), MAKELONG(3, 2));
        EXPECT_EQ(FontOf(item).lfHeight, fontBefore.lfHeight);
        ColorRGBA text, background;
        edit->GetColors(text, background);
        EXPECT_TRUE(text == ColorRGBA(0, 0, 0, 1));
    }
}

TEST_F(NativeEditTest, AForeignChildInPlaceOfTheControlIsAnInvalidTypeConversion)
{
    intrusive_ptr<OS_EditText> edit = Hosted();
    OS_EditText_WIN* native = static_cast<OS_EditText_WIN*>(edit.get());
    // This reference keeps the control alive while it is outside its edit; it is put back at the
    // end.
    intrusive_ptr<zarnui::ui::UI_Node> item = edit->ChildGet(0);
    edit->ChildRemove(item);
    // With no child at all the error is the same as with a child of the wrong type below.
    EXPECT_TRUE(RaisesError([&] { native->GetItem(); }, 105, 21));
    TestWindowP foreign(new TestWindow);
    edit->ChildPushBack(foreign);
    EXPECT_TRUE(RaisesError([&] { edit->GetText(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { edit->SetText(UTF16String(L"x")); }, 105, 21));
    // Asking for the focus is answered with false instead of an error, unlike the text calls
    // above.
    EXPECT_FALSE(edit->UI_GainKeyboardFocus());
    // The control away from its edit window cannot name its parent either.
    EXPECT_TRUE(RaisesError([&] { static_cast<OS_EditTextItem_WIN*>(item.get())->GetEditParent(); }, 105, 21));
    // Under a node of the host's own, a change of its focus tells nobody
    // and breaks off nothing.
    TestWindowP stranger(new TestWindow);
    stranger->ChildPushBack(item);
    // The focus change has to cope with a parent that is no edit, even though asking for the edit
    // parent outright raises, as the next line shows.
    EXPECT_NO_THROW(item->UI_FocusChanged());
    EXPECT_TRUE(RaisesError([&] { static_cast<OS_EditTextItem_WIN*>(item.get())->GetEditParent(); }, 105, 21));
    // The control leaves the stranger, and the foreign child leaves the edit, before the control
    // returns, so the edit again holds its control as the one child and works as before.
    stranger->ChildRemove(item);
    edit->ChildRemove(foreign);
    edit->ChildPushBack(item);
    edit->SetText(UTF16String(L"back"));
    EXPECT_TRUE(edit->GetText() == UTF16String(L"back"));
}

TEST_F(NativeEditTest, EditsMadeAndDestroyedManyTimesGiveBackTheirWindowsAndFonts)
{
    // Taken after the first round, not before it, so that what is set up once and kept for later
    // edits belongs to the baseline. From then on every round must end with exactly the same
    // counts.
    std::unique_ptr<NativeObjectSnapshot> first;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // Odd rounds use flags 7 and even ones 0, so both the multi-line and the single-line
        // control are covered.
        intrusive_ptr<OS_EditText> edit = Hosted(round % 2 ? 7 : 0);
        const HWND container = edit->GetPlatformWindow(false);
        const HWND item = ItemWindow(edit);
        edit->SetFont(U(L"Tahoma"), 12, nullptr);
        edit->SetColors(ColorRGBA(0, 0, 0, 1), ColorRGBA(0.5f, 0.5f, 0.5f, 1));
        HDC dc = GetDC(container);
        // The edit makes its brush when it answers this message, so without it there would be no
        // brush whose release could be checked.
        const HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(container, WM_CTLCOLOREDIT, WPARAM(dc), 0));
        ReleaseDC(container, dc);
        edit->SetText(UTF16String(L"round"));
        host->ChildRemove(edit);
        edit.reset();
        PumpFor(0);
        // An ASSERT stops the test in the first round that keeps something; going on would repeat
        // the same failure up to 150 times.
        ASSERT_FALSE(IsWindow(container));
        ASSERT_FALSE(IsWindow(item));
        ASSERT_EQ(GetObjectType(brush), 0u);
        if (!first)
            first.reset(new NativeObjectSnapshot);
        else
            ASSERT_EQ(NativeObjectSnapshot().ChangesSince(*first), "");
    }
}

TEST_F(NativeEditTest, TheControlFreesItsTextWhenItsEditGoes)
{
    // The control keeps its text in memory of its own, freed only by its own
    // procedure's last messages: 400 KB a round would pile up otherwise.
    const UTF16String big(200000, UTF16Char('m'));
    SIZE_T afterWarmUp = 0;
    for (int round = 0; round < 30; ++round) {
        intrusive_ptr<OS_EditText> edit = Hosted(round % 2 ? 7 : 0);
        edit->SetText(big);
        host->ChildRemove(edit);
        edit.reset();
        PumpFor(0);
        // The first five rounds let the heap reach its working size. If the texts were kept, the
        // 25 rounds after that would add about 10 million bytes, far more than the 2 MB allowed.
        if (round == 4)
            afterWarmUp = PrivateBytes();
    }
    const SIZE_T atEnd = PrivateBytes();
    // The limit is written as a sum because SIZE_T is unsigned: if the process had shrunk, a
    // difference would wrap round to a huge number. The difference in the message is printed only
    // on failure, when the end value is the larger one.
    EXPECT_LT(atEnd, afterWarmUp + 2 * 1024 * 1024) << "grew by " << (atEnd - afterWarmUp) << " bytes";
}

TEST_F(NativeEditTest, KeyboardRulesTakeTheirKeysAndLeaveTheRestToAncestorsAndTheControl)
{
    using zarnui::ui::KeyboardEvent;
    // Modifier bits as the keyboard event carries them; they can be combined, as in the
    // Ctrl+Shift+A case.
    const unsigned char none = 0, shift = 0x02, control = 0x04, alt = 0x10;
    // Each row is one key and all it may do. In the action lists 1 comes with an inserted tab, 3
    // with a commit and 4 with a cancel. A negative osCode marks the keypad's Enter. A tab is
    // inserted on key-down, which is why its character must then be taken without effect:
    // otherwise the text would end in two tabs.
    struct Case {
        const char* name;
        unsigned long flags;
        KeyboardEvent::Action action;
        short osCode;
        unsigned short character;
        unsigned char modifiers;
        bool consumed;
        const wchar_t* text;
        ActionLog actions;
        OS_EditText::Selection selection;
    } cases[] = {
        {"Return key-down commits", 0, KeyboardEvent::kActionKeyDown, VK_RETURN, 13, none, true, L"ab", {3}, {2, 2}},
        {"Return character is taken silently", 0, KeyboardEvent::kActionKeyChar, VK_RETURN, 13, none, true, L"ab",
         {}, {2, 2}},
        {"Return key-up is not handled", 0, KeyboardEvent::kActionKeyUp, VK_RETURN, 13, none, false, L"ab", {},
         {2, 2}},
        {"Shift+Return is no commit", 0, KeyboardEvent::kActionKeyDown, VK_RETURN, 13, shift, false, L"ab", {},
         {2, 2}},
        {"keypad Enter commits a multi-line edit", 1, KeyboardEvent::kActionKeyDown, -VK_RETURN, 13, none, true,
         L"ab", {3}, {2, 2}},
        {"Tab with flag 8 inserts", 8, KeyboardEvent::kActionKeyDown, VK_TAB, 9, none, true, L"ab\t", {1}, {3, 3}},
        {"Shift+Tab with flag 8 inserts", 8, KeyboardEvent::kActionKeyDown, VK_TAB, 9, shift, true, L"ab\t", {1},
         {3, 3}},
        {"Tab's character with flag 8 is taken without a second tab", 8, KeyboardEvent::kActionKeyChar, VK_TAB, 9,
         none, true, L"ab", {}, {2, 2}},
        {"Tab with flag 16 goes on", 16, KeyboardEvent::kActionKeyDown, VK_TAB, 9, none, false, L"ab", {}, {2, 2}},
        {"Tab's character with flag 16 goes on", 16, KeyboardEvent::kActionKeyChar, VK_TAB, 9, none, false, L"ab",
         {}, {2, 2}},
        {"Ctrl+Tab goes on", 0, KeyboardEvent::kActionKeyDown, VK_TAB, 9, control, false, L"ab", {}, {2, 2}},
        {"Alt+Tab with flag 8 goes on", 8, KeyboardEvent::kActionKeyDown, VK_TAB, 9, alt, false, L"ab", {}, {2, 2}},
        {"Tab without flags moves the focus, if anywhere", 0, KeyboardEvent::kActionKeyDown, VK_TAB, 9, none, true,
         L"ab", {}, {2, 2}},
        {"Ctrl+A selects all", 0, KeyboardEvent::kActionKeyDown, 'A', 'A', control, true, L"ab", {}, {0, 2}},
        {"Ctrl+Shift+A goes on", 0, KeyboardEvent::kActionKeyDown, 'A', 'A', control | shift, false, L"ab", {},
         {2, 2}},
        {"a plain letter goes on to the control", 0, KeyboardEvent::kActionKeyDown, 'A', 'A', none, false, L"ab",
         {}, {2, 2}},
        {"Esc with the text unchanged only cancels", 0, KeyboardEvent::kActionKeyDown, VK_ESCAPE, 27, none, true,
         L"ab", {4}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new edit for each row, so no text, focus or undo state carries over from the key
        // before.
        intrusive_ptr<OS_EditText> edit = Hosted(c.flags);
        ActionLog actions;
        edit->NotifyWhenChanged(ActionLogger(&actions));
        // The text is set before the focus arrives, because Esc judges by the text the session
        // began with. It is still "ab" in the Esc row, so there is a cancel and no change report.
        edit->SetText(UTF16String(L"ab"));
        // A session begins with the text as it is.
        ASSERT_TRUE(edit->UI_GainKeyboardFocus());
        ASSERT_EQ(actions, ActionLog({0}));
        edit->SetSelection(OS_EditText::Selection(2, 2));
        // Gaining the focus has just logged action 0; clearing the log leaves what the key itself
        // causes.
        actions.clear();
        // The native message is an empty WM_NULL, so the rules have to work from the fields of the
        // keyboard event. A key that is not consumed goes no further here, which is why the plain
        // letter leaves the text alone.
        const zarnui::ui::OS_Event native(ItemWindow(edit), WM_NULL, 0, 0);
        const KeyboardEvent event(c.action, c.character, c.osCode, c.modifiers, false, native);
        EXPECT_EQ(edit->UI_DoKeyboardEvent(edit.get(), event), c.consumed);
        EXPECT_TRUE(edit->GetText() == UTF16String(c.text));
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(edit->GetSelection(), c.selection);
        // Removed here because the host would otherwise hold the edit on into the following rows.
        host->ChildRemove(edit);
    }
}

namespace {

// An edit over a plain string, as another platform's implementation would
// be if it used the shared replacement of the selection.
class StringEdit : public OS_EditText {
public:
    // Flags 0 stand for a plain single-line edit. The class overrides neither ReplaceSelection nor
    // the notification, so it uses the shared ones.
    StringEdit() : OS_EditText(0) {}
    UTF16String text;
    Selection selection;
    bool UI_GainKeyboardFocus() override { return false; }
    UTF16String GetText() const override { return text; }
    void SetText(const UTF16String& t) override { text = t; }
    void AppendText(const UTF16String& t) override { text += t; }
    void SetFont(const unsigned short*, float, const UTF16String*) override {}
    bool CanUndo() const override { return false; }
    void Undo() override {}
    bool CanRedo() const override { return false; }
    void Redo() override {}
    bool CanPaste() const override { return false; }
    void Paste() override {}
    bool CanCopy() const override { return false; }
    void Copy() override {}
    bool CanCut() const override { return false; }
    void Cut() override {}
    bool CanDelete() const override { return false; }
    void Delete() override {}
    void SelectAll() override { selection = Selection(0, int(text.size())); }
    // Stores the selection exactly as given, without holding it to the text, so the test sees the
    // very caret position the shared code computed.
    void SetSelection(const Selection& s) override { selection = s; }
    Selection GetSelection() const override { return selection; }
    void SetPasswordMode(bool, unsigned short) override {}
    void SetReadOnlyMode(bool) override {}
    void ScrollToEnd() override {}
    void SetMargins(long, long) override {}
};

} // namespace

TEST(NativeEditReplaceSelection, TheSharedReplacementPutsTheTextBetweenTheSelectionsEndsAndTheCaretAfterIt)
{
    // The ends are put in order and held to the text's range first. {3, 1} is treated as 1 to 3,
    // so "bc" gives way to "-" and the caret is at 1 + 1 = 2. {4, 99} stops at 6 and replaces
    // "ef"; {-5, 1} starts at 0 and replaces "a". The caret goes to the start plus the inserted
    // length.
    struct Case {
        const char* name;
        OS_EditText::Selection selection;
        const wchar_t* inserted; // null: nothing
        const wchar_t* text;
        int caret;
    } cases[] = {
        {"a selection", {1, 3}, L"XY", L"aXYdef", 3},
        {"a caret", {2, 2}, L"XY", L"abXYcdef", 4},
        {"nothing inserted deletes", {1, 3}, nullptr, L"adef", 1},
        {"a selection reported backwards", {3, 1}, L"-", L"a-def", 2},
        {"a selection beyond the text", {4, 99}, L"Z", L"abcdZ", 5},
        {"a negative start", {-5, 1}, L"Z", L"Zbcdef", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<StringEdit> edit(new StringEdit);
        edit->text = UTF16String(L"abcdef");
        // Assigned straight to the member, so reversed and out-of-range selections reach the
        // shared code as they are.
        edit->selection = c.selection;
        edit->OS_EditText::ReplaceSelection(c.inserted ? U(c.inserted) : nullptr);
        EXPECT_TRUE(edit->text == UTF16String(c.text));
        EXPECT_EQ(edit->selection, OS_EditText::Selection(c.caret, c.caret));
    }
}
