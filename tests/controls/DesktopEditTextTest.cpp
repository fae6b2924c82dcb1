// The native edit window as a user meets it, in a shown library window: a
// click starts a session and typing reaches the control, another click ends
// it; Esc with and without a change, Return in single- and multi-line edits
// and keypad Enter, the Tab rules of the two Tab flags, Ctrl+A/C/X/V through
// this process's clipboard, text set by program during a session, a read-only
// edit painted in the same colours as an editable one, and windows of edits
// made, used and destroyed many times giving back what they took.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"

#include "OS_EditText.h"
#include "OS_EditText_WIN.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::CreateOSEditText;
using zarnui::controls::OS_EditText;
using zarnui::controls::OS_EditText_WIN;
using zarnui::controls::TextEditAction;
using zarnui::pinxel::ColorRGBA;
namespace controls = zarnui::controls;

namespace {

// Actions in the order they came, as plain ints. The tests below expect 0 when a click begins a
// session, 1 for a change of the text, 2 when the edit loses the focus, 3 for a commit by Return
// or keypad Enter and 4 for Esc.
typedef std::vector<int> ActionLog;

// Narrows the text to ASCII for short comparisons: every unit from 0x80 up becomes '?', so a test
// about other characters has to compare GetText() itself.
std::string Text(const OS_EditText& edit)
{
    std::string out;
    for (zarnui::UTF16Char c : edit.GetText())
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// Spells out CR, LF and tab, so that a failed comparison shows them: "ab" with a line break prints
// as ab\r\n on one line.
std::string Printable(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t")
                                                                                           : std::string(1, c);
    return out;
}

// The inner window, which gets the focus and the characters; the edit's own GetPlatformWindow is
// the container around it. The cast is unchecked, so the edit must be an OS_EditText_WIN.
HWND ItemWindow(const OS_EditText& edit)
{
    return static_cast<const OS_EditText_WIN&>(edit).GetItem()->GetPlatformWindow(false);
}

// A native edit that takes the focus when Tab comes to it, as the control
// that owns one does.
class TabStopEdit : public OS_EditText_WIN {
public:
    TabStopEdit() : OS_EditText_WIN(0, controls::kEditTextAlignLeft) {}
    bool UI_GainKeyboardFocusFromAdvance() override { return UI_GainKeyboardFocus(); }
};

class DesktopNativeEdit : public DesktopHostFixture {
protected:
    // The log lives on the heap because the listener keeps a bare pointer to it: its address stays
    // the same when the vector grows and moves its entries.
    struct LoggedEdit {
        intrusive_ptr<OS_EditText> edit;
        std::unique_ptr<ActionLog> actions;
    };

    // The listeners write to logs owned by the edits member, which is gone by the time the base
    // destructor runs, so the host has to be closed here.
    ~DesktopNativeEdit() override { CloseHost(); }

    // An edit of the host at the rectangle that logs its actions.
    OS_EditText& AddEdit(unsigned long flags, const RectT<float>& rect, ActionLog** actions = nullptr)
    {
        LoggedEdit logged{CreateOSEditText(flags, controls::kEditTextAlignLeft),
                          std::unique_ptr<ActionLog>(new ActionLog)};
        // Taken before the entry is moved into the vector, which leaves logged empty; the listener
        // and the caller both use this pointer.
        ActionLog* log = logged.actions.get();
        logged.edit->NotifyWhenChanged(OS_EditText::ChangeFunctionP(new OS_EditText::ChangeFunction(
            [log](TextEditAction action, OS_EditText*) { log->push_back(int(action)); })));
        AddToHost(logged.edit, rect);
        if (actions)
            *actions = log;
        edits.push_back(std::move(logged));
        // Refers to the edit, not to the vector's entry, so it stays valid while more edits are
        // added.
        return *edits.back().edit;
    }

    // The real pointer clicks into the edit: its session has begun once the
    // control has the native focus.
    void ClickInto(const OS_EditText& edit, float x = 5, float y = 8)
    {
        MovePointerTo(edit, x, y);
        // The press waits until Windows itself finds the inner window under the pointer; pressed
        // earlier, it could land on whatever was there before.
        ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(PointOf(edit, x, y)) == ItemWindow(edit); }));
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == ItemWindow(edit); }));
        // Lets what follows the focus change arrive, so that a caller can clear the log afterwards
        // without a late action turning up in it.
        PumpFor(30);
    }

    // The same conversion and truncation to whole pixels as MovePointerTo, so the point asked
    // about is the one the pointer was sent to.
    static POINT PointOf(const OS_EditText& edit, float x, float y)
    {
        const PointT<float> p = edit.UI_LocalToGlobalF(PointT<float>(x, y));
        return POINT{LONG(p.x), LONG(p.y)};
    }

    // Keys take their way through the message queue.
    bool TextBecomes(const OS_EditText& edit, const std::string& text)
    {
        // False if the text has not become the wanted one when PumpUntil gives up.
        return PumpUntil([&] { return Text(edit) == text; });
    }

    // In the order added; the Return test relies on it to match edits with its cases by index.
    std::vector<LoggedEdit> edits;
};

// The first two have the same size, which lets the colour test compare them pixel by pixel, 40
// rows apart.
const RectT<float> kFirst(20, 20, 160, 22);
const RectT<float> kSecond(20, 60, 160, 22);
const RectT<float> kTall(20, 100, 160, 60);

} // namespace

TEST_F(DesktopNativeEdit, AClickBeginsASessionTypingReachesTheControlAndAnotherClickEndsIt)
{
    CreateHost(L"native edit typing");
    ActionLog* firstActions = nullptr;
    ActionLog* secondActions = nullptr;
    OS_EditText& first = AddEdit(0, kFirst, &firstActions);
    OS_EditText& second = AddEdit(0, kSecond, &secondActions);
    ShowHost();
    // The container is a direct child of the host's window; the inner window is checked separately
    // for being visible.
    const HWND container = first.GetPlatformWindow(false);
    EXPECT_TRUE(GetParent(container) == hwnd);
    EXPECT_TRUE(IsWindowVisible(container) && IsWindowVisible(ItemWindow(first)));

    ClickInto(first);
    TypeKeys("abc");
    ASSERT_TRUE(TextBecomes(first, "abc"));
    TapKey(VK_BACK);
    ASSERT_TRUE(TextBecomes(first, "ab"));
    // The session's begin, one change for each of a, b and c, and one for Backspace.
    EXPECT_EQ(*firstActions, ActionLog({0, 1, 1, 1, 1}));

    ClickInto(second);
    // The click into the second edit adds just the 2 to the first one's log.
    EXPECT_EQ(*firstActions, ActionLog({0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(*secondActions, ActionLog({0}));
    TypeKeys("z");
    ASSERT_TRUE(TextBecomes(second, "z"));
    EXPECT_EQ(Text(first), "ab");
}

TEST_F(DesktopNativeEdit, APressAndDragSelectsTextAndTheVisibleEditReportsItsScreenRectangleForClipping)
{
    CreateHost(L"native edit drag");
    ActionLog* actions = nullptr;
    OS_EditText& edit = AddEdit(0, kFirst, &actions);
    edit.SetText(UTF16String(L"drag me"));
    ShowHost();

    zarnui::ui::UI_Node::OSControlClipRects clips;
    edit.UI_GetOSControlClipRects(&clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_TRUE(clips[0].first == &edit);
    RECT screen = {};
    GetWindowRect(edit.GetPlatformWindow(false), &screen);
    // The window's edges in screen pixels, turned into left, top, width and height, the form the
    // clip rectangle has.
    EXPECT_EQ(clips[0].second, RectT<float>(float(screen.left), float(screen.top), float(screen.right - screen.left),
                                            float(screen.bottom - screen.top)));

    // Close to the left edge, so that the selection starts before the first character.
    MovePointerTo(edit, 1, 8);
    ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(PointOf(edit, 1, 8)) == ItemWindow(edit); }));
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    // The press must have arrived before the pointer moves on, or the drag would start somewhere
    // further right.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == ItemWindow(edit); }));
    // Eight steps from 10 to 150, the last one past the end of the text; pumping after each lets
    // the edit follow the drag.
    for (float x = 10; x <= 150; x += 20) {
        MovePointerTo(edit, x, 8);
        PumpFor(10);
    }
    InjectMouse(MOUSEEVENTF_LEFTUP);
    // "drag me" has seven characters, so all of them are selected.
    ASSERT_TRUE(PumpUntil([&] { return edit.GetSelection() == OS_EditText::Selection(0, 7); }))
        << edit.GetSelection().first << ", " << edit.GetSelection().second;
    // Selecting is no change of the text: only the session's begin is logged.
    EXPECT_EQ(*actions, ActionLog({0}));
    EXPECT_TRUE(edit.CanCopy());

    // A hidden edit has nothing to clip.
    host->UI_Show(false);
    // Emptied first, so that whatever is in it afterwards comes from the second call.
    clips.clear();
    edit.UI_GetOSControlClipRects(&clips);
    EXPECT_TRUE(clips.empty());
}

TEST_F(DesktopNativeEdit, CharactersPostedToTheFocusedEditAreTypedWhileAnEditWithoutTheFocusDropsThem)
{
    CreateHost(L"native edit posted");
    ActionLog* focusedActions = nullptr;
    ActionLog* otherActions = nullptr;
    OS_EditText& focused = AddEdit(0, kFirst, &focusedActions);
    OS_EditText& other = AddEdit(0, kSecond, &otherActions);
    ShowHost();
    ClickInto(focused);
    // Each character goes to both edits straight through their queues, without the keyboard, so
    // only the focus makes the difference between them.
    for (wchar_t c : std::wstring(L"posted \u00e9")) {
        PostMessageW(ItemWindow(focused), WM_CHAR, WPARAM(c), 1);
        PostMessageW(ItemWindow(other), WM_CHAR, WPARAM(c), 1);
    }
    // Compared as UTF-16, since Text() would turn the last character into '?'.
    ASSERT_TRUE(PumpUntil([&] { return focused.GetText() == UTF16String(L"posted \u00e9"); }));
    PumpFor(30);
    // The begin, then one change for each of the eight characters, the space included.
    EXPECT_EQ(*focusedActions, ActionLog({0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(other.GetText().empty());
    // Not even a begin: the dropped characters started no session.
    EXPECT_EQ(*otherActions, ActionLog());
}

TEST_F(DesktopNativeEdit, EscRestoresTheSavedTextAllSelectedOrOnlyCancels)
{
    struct Case {
        const char* name;
        const char* typed;
        ActionLog expected; // after the session's begin
        OS_EditText::Selection selection;
    } cases[] = {
        {"unchanged: the caret stays", "", {4}, {5, 5}},
        {"changed: the saved text, all selected", "xy", {1, 1, 1, 4}, {0, 5}},
    };
    CreateHost(L"native edit escape");
    ActionLog* actions = nullptr;
    OS_EditText& edit = AddEdit(0, kFirst, &actions);
    ShowHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetText(UTF16String(L"start"));
        ClickInto(edit, 150, 8); // the caret after the text
        // Drops the begin of this session and, in the second case, what the first one left.
        actions->clear();
        TypeKeys(c.typed);
        ASSERT_TRUE(TextBecomes(edit, std::string("start") + c.typed));
        TapKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return !actions->empty() && actions->back() == 4; }));
        // For "xy" that is two changes for the keys, a third for the saved text coming back, then
        // the cancel. Without typing only the cancel comes.
        EXPECT_EQ(*actions, c.expected);
        EXPECT_EQ(Text(edit), "start");
        EXPECT_EQ(edit.GetSelection(), c.selection);
        // Leave the edit so the next click begins a new session, and let the
        // double-click time pass so that click is a single one.
        SetFocus(hwnd);
        ASSERT_TRUE(PumpUntil([&] { return !actions->empty() && actions->back() == 2; }));
        PumpFor(GetDoubleClickTime() + 50);
    }
}

TEST_F(DesktopNativeEdit, ReturnCommitsASingleLineEditAndBreaksTheLineOfAMultiLineOneWhileKeypadEnterCommitsBoth)
{
    struct Case {
        const char* name;
        unsigned long flags;
        bool keypad;
        ActionLog expected;
        const char* text;
    } cases[] = {
        {"Return, single line", 0, false, {3}, "ab"},
        {"keypad Enter, single line", 0, true, {3}, "ab"},
        {"Return, multi-line", controls::kEditTextMultiline, false, {1}, "ab\r\n"},
        {"keypad Enter, multi-line", controls::kEditTextMultiline, true, {3}, "ab"},
    };
    CreateHost(L"native edit return");
    std::vector<ActionLog*> logs;
    for (const Case& c : cases) {
        ActionLog* log = nullptr;
        // The log count gives the row: tops at 20, 70, 120 and 170, so the 40 high edits do not
        // overlap and all fit in the host.
        AddEdit(c.flags, RectT<float>(20, 20 + 50 * float(logs.size()), 160, 40), &log);
        logs.push_back(log);
    }
    ShowHost();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        OS_EditText& edit = *edits[i].edit;
        edit.SetText(UTF16String(L"ab"));
        ClickInto(edit, 150, 8);
        // Clicking here also ended the previous edit's session, but that 2 went to the other
        // edit's log.
        logs[i]->clear();
        TapKey(VK_RETURN, c.keypad);
        // Something is seen whatever the key did, then nothing more comes.
        ASSERT_TRUE(PumpUntil([&] { return !logs[i]->empty(); }));
        // Time for an unwanted second action, such as a change following a commit, to show up in
        // the exact comparison.
        PumpFor(50);
        EXPECT_EQ(*logs[i], c.expected);
        // The line break is two characters, CR and LF, yet the case expects a single change for
        // it.
        EXPECT_EQ(Printable(Text(edit)), Printable(c.text));
    }
}

TEST_F(DesktopNativeEdit, TabMovesTheFocusInsertsATabOrIsLeftAloneByTheFlags)
{
    struct Case {
        const char* name;
        unsigned long flags;
        bool shift;
        bool focusMoves;
        const char* text;
    } cases[] = {
        {"Tab moves the focus on", 0, false, true, "ab"},
        {"Shift+Tab moves the focus back", 0, true, true, "ab"},
        {"Tab inserts with flag 8", controls::kEditTextTabInserts, false, false, "ab\t"},
        {"Shift+Tab inserts with flag 8", controls::kEditTextTabInserts, true, false, "ab\t"},
        {"flag 8 wins over flag 16", controls::kEditTextTabInserts | controls::kEditTextIgnoreTab, false, false,
         "ab\t"},
        {"flag 16 leaves Tab to others", controls::kEditTextIgnoreTab, false, false, "ab"},
    };
    CreateHost(L"native edit tab");
    ShowHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionLog* actions = nullptr;
        // Has no log and is not in edits, so it is taken out of the host separately below.
        intrusive_ptr<OS_EditText> other(new TabStopEdit);
        AddToHost(other, kFirst);
        OS_EditText& edit = AddEdit(c.flags, kSecond, &actions);
        edit.SetText(UTF16String(L"ab"));
        ClickInto(edit, 150, 8);
        actions->clear();
        if (c.shift)
            WithModifier(VK_SHIFT, VK_TAB);
        else
            TapKey(VK_TAB);
        if (c.focusMoves) {
            // Two edits: forward and backward both reach the other one.
            EXPECT_TRUE(PumpUntil([&] { return GetFocus() == ItemWindow(*other); }));
            EXPECT_EQ(*actions, ActionLog({2}));
        } else {
            // Nothing may happen to the focus here, so there is no condition to wait for, only
            // time to let pass.
            PumpFor(100);
            EXPECT_TRUE(GetFocus() == ItemWindow(edit));
            // An inserted tab is one change; a Tab left alone logs nothing.
            EXPECT_EQ(*actions, std::string(c.text) == "ab" ? ActionLog() : ActionLog({1}));
        }
        EXPECT_EQ(Printable(Text(edit)), Printable(c.text));
        // Both edits go after each case, so that the next one again has exactly two and Tab has a
        // single place to go.
        host->ChildRemove(other);
        for (LoggedEdit& e : edits)
            host->ChildRemove(e.edit);
        // Frees the logs too, hence only after the host has let go of the edits whose listeners
        // point to them.
        edits.clear();
        PumpFor(20);
    }
}

TEST_F(DesktopNativeEdit, CtrlShortcutsSelectCopyCutAndPasteThroughTheClipboard)
{
    CreateHost(L"native edit clipboard");
    ActionLog* actions = nullptr;
    ActionLog* otherActions = nullptr;
    OS_EditText& edit = AddEdit(0, kFirst, &actions);
    OS_EditText& other = AddEdit(0, kSecond, &otherActions);
    ShowHost();
    // Starts empty, so that "hello" found later can only have come from the copy.
    EmptyTheClipboard();
    edit.SetText(UTF16String(L"hello"));
    ClickInto(edit, 150, 8);
    // A caret in the middle with nothing selected: Ctrl+A has to move both ends to give 0 to 5.
    edit.SetSelection(OS_EditText::Selection(2, 2));
    actions->clear();

    WithModifier(VK_CONTROL, 'A');
    ASSERT_TRUE(PumpUntil([&] { return edit.GetSelection() == OS_EditText::Selection(0, 5); }));
    WithModifier(VK_CONTROL, 'C');
    ASSERT_TRUE(PumpUntil([&] { return ClipboardText() == L"hello"; })) << "clipboard has" << ClipboardText().c_str();
    EXPECT_EQ(Text(edit), "hello");
    // Neither selecting nor copying counts as an action.
    EXPECT_EQ(*actions, ActionLog());

    WithModifier(VK_CONTROL, 'X');
    ASSERT_TRUE(TextBecomes(edit, ""));
    // The result is left unchecked on purpose: if an action is missing, the comparison below fails
    // and prints the log.
    PumpUntil([&] { return actions->size() >= 2; }, 5000);
    PumpFor(30);
    // The control's own change notice, then the shortcut's.
    EXPECT_EQ(*actions, ActionLog({1, 1}));
    EXPECT_EQ(ClipboardText(), L"hello");

    actions->clear();
    WithModifier(VK_CONTROL, 'V');
    ASSERT_TRUE(TextBecomes(edit, "hello"));
    PumpUntil([&] { return actions->size() >= 2; }, 5000);
    PumpFor(30);
    EXPECT_EQ(*actions, ActionLog({1, 1}));

    ClickInto(other);
    otherActions->clear();
    WithModifier(VK_CONTROL, 'V');
    ASSERT_TRUE(TextBecomes(other, "hello"));
    // CanPaste follows the clipboard as it is now: true with text on it, false as soon as it is
    // emptied.
    EXPECT_TRUE(other.CanPaste());
    EmptyTheClipboard();
    EXPECT_FALSE(other.CanPaste());
}

TEST_F(DesktopNativeEdit, TextSetByProgramDuringASessionSendsNothingWhileTypingStillDoes)
{
    CreateHost(L"native edit set text");
    ActionLog* actions = nullptr;
    OS_EditText& edit = AddEdit(0, kFirst, &actions);
    ShowHost();
    ClickInto(edit);
    EXPECT_EQ(*actions, ActionLog({0}));
    edit.SetText(UTF16String(L"program"));
    edit.AppendText(UTF16String(L"s"));
    PumpFor(50);
    EXPECT_EQ(*actions, ActionLog({0}));
    TypeKeys("x");
    // The typed x lands behind the appended s, so the caret was at the end of the program's text.
    ASSERT_TRUE(TextBecomes(edit, "programsx"));
    // One change for the x; the two program calls added none.
    EXPECT_EQ(*actions, ActionLog({0, 1}));
    // Esc goes back to the text the session began with, not the program's.
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(TextBecomes(edit, ""));
}

TEST_F(DesktopNativeEdit, AReadOnlyEditIsPaintedInTheSameColoursAsAnEditableOne)
{
    CreateHost(L"native edit colours");
    OS_EditText& editable = AddEdit(0, kFirst);
    OS_EditText& readOnly = AddEdit(0, kSecond);
    readOnly.SetReadOnlyMode(true);
    // As bytes 51, 102 and 153, which are 0.2, 0.4 and 0.6 of 255.
    const unsigned background = 0x336699; // (0.2, 0.4, 0.6)
    for (OS_EditText* edit : {&editable, &readOnly}) {
        edit->SetColors(ColorRGBA(1, 1, 0, 1), ColorRGBA(0.2f, 0.4f, 0.6f, 1));
        edit->SetText(UTF16String(L"WWW mmm"));
    }
    ShowHost();
    SetFocus(hwnd); // no caret in either
    PumpFor(50);
    Capture();
    const RectT<long> a(20, 20, 160, 22), b(20, 60, 160, 22); // kFirst, kSecond
    int differing = 0, backgroundPixels = 0, textPixels = 0;
    for (long y = 0; y < a.height; ++y) {
        for (long x = 0; x < a.width; ++x) {
            const unsigned pa = pixels->At(int(a.left + x), int(a.top + y));
            const unsigned pb = pixels->At(int(b.left + x), int(b.top + y));
            differing += pa != pb;
            backgroundPixels += pa == background;
            // Counts only pixels of the pure text colour; those blended at a glyph's edge count
            // neither as text nor as background.
            textPixels += pa == 0xFFFF00;
        }
    }
    EXPECT_EQ(differing, 0);
    // More than 1760 of the 3520 pixels. This and the text count keep two equally blank edits from
    // passing as painted alike.
    EXPECT_GT(backgroundPixels, a.width * a.height / 2);
    EXPECT_GT(textPixels, 10);
}

TEST_F(DesktopNativeEdit, WindowsOfEditsUsedAndDestroyedManyTimesGiveBackWhatTheyTook)
{
    // Stays 0, as these edits are not LiveCounted; EndRound needs the argument, and the native
    // handles are checked below instead.
    int live = 0;
    RoundsAfterTheFirst rounds;
    // The frame has to be in front, or the injected key of each round would go to another window.
    ASSERT_TRUE(ActivateAndSettle(DesktopFrame()));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        std::vector<HWND> natives;
        for (int i = 0; i < 6; ++i) {
            // Even edits get no flags and odd ones 7, so each round has three of either kind.
            intrusive_ptr<OS_EditText> edit = CreateOSEditText(i % 2 ? 7 : 0, controls::kEditTextAlignLeft);
            edit->UI_SetLocalRectF(RectT<float>(10, 10 + 40 * float(i), 150, 30));
            edit->UI_Show(true);
            edit->SetColors(ColorRGBA(0, 0, 0, 1), ColorRGBA(0.9f, 0.9f, 0.8f, 1));
            edit->SetText(UTF16String(L"round"));
            window->ChildPushBack(edit);
            // Kept as bare handles, since the edits themselves are gone when these are checked.
            natives.push_back(ItemWindow(*edit));
        }
        window->UI_Show(true);
        // Another edit has the focus each round: round 0 takes the first, round 5 the last, round
        // 6 the first again.
        window->ChildGet(unsigned(round % 6))->UI_GainKeyboardFocus();
        // Typed into the focused edit, so the window goes away while an edit is in use.
        TapKey('Q');
        PumpFor(20);
        // Resets window, and with it the edits it holds. The first round only records the native
        // objects; the later ones are compared with it.
        ASSERT_TRUE(EndRound(window, 20, live, rounds));
        for (HWND native : natives)
            ASSERT_FALSE(IsWindow(native));
    }
}
