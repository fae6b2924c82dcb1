// Text edits in a native window, driven with the real pointer and keyboard:
// a click begins the session, typing continues it, Return and Esc end it
// with one value-changed message (or none) and drop the focus, a click
// elsewhere or into another edit ends it, the frame's colours by state and
// the native edit's background read back from the window, and windows of
// text edits made and destroyed many times giving back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "ThemeColoursSupport.h"

#include "OS_EditText.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::TextEditSessionEnd;
using zarnui::controls::UI_TextEdit;

namespace {

int gLiveEdits = 0;

// A text edit, counted while it lives, that opens its native window to the
// tests.
class HostedTextEdit : public NativeWindowEdit<UI_TextEdit> {
public:
    explicit HostedTextEdit(unsigned long flags = 0)
        : NativeWindowEdit<UI_TextEdit>(flags, zarnui::controls::kEditTextAlignLeft)
    {
        ++gLiveEdits;
    }
    ~HostedTextEdit() override { --gLiveEdits; }
    using UI_TextEdit::GetTextEdit;
};

class DesktopTextEditTest : public DesktopHostFixture {
protected:
    ~DesktopTextEditTest() override { CloseHost(); }

    intrusive_ptr<HostedTextEdit> AddEdit(const RectT<float>& rect, const char* name)
    {
        intrusive_ptr<HostedTextEdit> edit(new HostedTextEdit);
        edit->NotifyWhenChanged(Logger(name, false));
        edit->NotifyWhenChangedInteractively(Logger(name, true));
        auto end = boost::make_shared<zarnui::controls::TextEditEndFunction>(
            [this, name](TextEditSessionEnd e, UI_TextEdit*) {
                log.push_back(std::string(name) + " end " + std::to_string(int(e)));
            });
        ends.push_back(end);
        edit->NotifyWhenEditEnds(end);
        AddToHost(edit, rect);
        return edit;
    }

    // Each entry carries the edit's name.
    UI_MessageFunctionP Logger(const char* name, bool interactive)
    {
        auto inner = boost::make_shared<Log>();
        inners.push_back(inner);
        const UI_MessageFunctionP f = interactive ? InteractiveLogger(inner.get()) : ChangedLogger(inner.get());
        return boost::make_shared<zarnui::ui::UI_MessageFunction>([this, f, inner, name](zarnui::ui::UI_Message* m) {
            (*f)(m);
            log.push_back(std::string(name) + " " + inner->back());
        });
    }

    Log log;
    std::vector<boost::shared_ptr<Log>> inners;
    std::vector<zarnui::controls::TextEditEndFunctionP> ends;
};

} // namespace

TEST_F(DesktopTextEditTest, ReturnCommitsTheTypedTextOnceAndDropsTheFocus)
{
    CreateHost(L"text edit return");
    intrusive_ptr<HostedTextEdit> edit = AddEdit(RectT<float>(10, 10, 160, 22), "a");
    ShowHost();
    ClickIntoEdit(*edit);
    EXPECT_EQ(log, (Log{"a begin"}));
    TypeAndSettle("AB");
    EXPECT_EQ(Text(edit->GetValue()), "ab");
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !edit->UI_HasKeyboardFocus(false); }));
    PumpFor(50);
    EXPECT_EQ(log, (Log{"a begin", "a continue 0", "a continue 0", "a finish", "a changed", "a end 0"}));
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
    // The native edit let go of the keys with the focus.
    TapKey(VK_HOME, true);
    TapKey(VK_DELETE, true);
    TypeAndSettle("Z");
    EXPECT_EQ(Text(edit->GetValue()), "ab");
    // A click into it again begins a new session (away from the first click:
    // a double click would select a word without taking the focus).
    ClickIntoEdit(*edit, 90);
    EXPECT_EQ(log.back(), "a begin");
}

TEST_F(DesktopTextEditTest, EscGivesTheSavedTextBackWithoutAValueChange)
{
    CreateHost(L"text edit escape");
    intrusive_ptr<HostedTextEdit> edit = AddEdit(RectT<float>(10, 10, 160, 22), "a");
    edit->SetValue(UTF16String(L"keep"));
    ShowHost();
    ClickIntoEdit(*edit);
    TypeAndSettle("X");
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !edit->UI_HasKeyboardFocus(false); }));
    PumpFor(50);
    EXPECT_EQ(Text(edit->GetValue()), "keep");
    // The typed change, the native edit putting the saved text back, then
    // the cancel.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "a begin");
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"a cancel", "a end 1"}));
    for (const std::string& e : log)
        EXPECT_TRUE(e == "a begin" || e == "a continue 0" || e == "a cancel" || e == "a end 1") << e;
}

TEST_F(DesktopTextEditTest, AClickElsewhereOrIntoAnotherEditEndsTheSession)
{
    CreateHost(L"text edit click elsewhere");
    intrusive_ptr<HostedTextEdit> a = AddEdit(RectT<float>(10, 10, 160, 22), "a");
    intrusive_ptr<HostedTextEdit> b = AddEdit(RectT<float>(10, 50, 160, 22), "b");
    ShowHost();
    ClickIntoEdit(*a);
    TypeAndSettle("Q");
    ClickHostBeside(*a, 30, 150);
    ASSERT_TRUE(PumpUntil([&] { return !a->UI_HasKeyboardFocus(false); }));
    EXPECT_EQ(log, (Log{"a begin", "a continue 0", "a finish", "a changed"}));
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);

    log.clear();
    ClickIntoEdit(*a);
    ClickIntoEdit(*b);
    EXPECT_FALSE(a->UI_HasKeyboardFocus(false));
    EXPECT_EQ(log, (Log{"a begin", "a finish", "a changed", "b begin"}));
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 1u);
}

TEST_F(DesktopTextEditTest, FocusByProgramSelectsTheWholeText)
{
    CreateHost(L"text edit focus");
    intrusive_ptr<HostedTextEdit> edit = AddEdit(RectT<float>(10, 10, 160, 22), "a");
    edit->SetValue(UTF16String(L"hello"));
    edit->SetSelection(std::make_pair(2, 2));
    ShowHost();
    ASSERT_TRUE(edit->UI_GainKeyboardFocus());
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit->Native(); }));
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 5));
    // Typing replaces it.
    TypeAndSettle("Y");
    EXPECT_EQ(Text(edit->GetValue()), "y");
    EXPECT_EQ(log, (Log{"a begin", "a continue 0"}));
}

TEST_F(DesktopTextEditTest, AnUnknownValueShowsItsTextUntilTheEditHasTheFocus)
{
    CreateHost(L"text edit unknown");
    intrusive_ptr<HostedTextEdit> edit = AddEdit(RectT<float>(10, 10, 160, 22), "a");
    edit->SetValueUnknown();
    ShowHost();
    wchar_t shown[8] = {};
    GetWindowTextW(edit->Native(), shown, 8);
    EXPECT_EQ(std::wstring(shown), L"?");
    ClickIntoEdit(*edit);
    GetWindowTextW(edit->Native(), shown, 8);
    EXPECT_EQ(std::wstring(shown), L"");
    ClickHostBeside(*edit, 30, 150);
    ASSERT_TRUE(PumpUntil([&] { return edit->IsValueUnknown(); }));
    GetWindowTextW(edit->Native(), shown, 8);
    EXPECT_EQ(std::wstring(shown), L"?");
    EXPECT_EQ(log, (Log{"a begin", "a cancel"}));
}

// Opaque colours of their own for each colour id of the frame, so that a
// pixel read back names the id that painted it.
TEST_F(DesktopTextEditTest, TheFrameAndTheNativeEditPaintInTheColoursOfTheirState)
{
    ScThemeColours theme;
    const unsigned kIds[] = {161, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 278, 279, 280, 281};
    for (unsigned id : kIds)
        theme.SetRgb(id, 0x101010u * (id % 13 + 1) + id);
    // Equal gradient ends leave one colour to read.
    theme.SetRgb(211, 0x101010u * (210 % 13 + 1) + 210);
    theme.SetRgb(216, 0x101010u * (215 % 13 + 1) + 215);
    auto rgb = [](unsigned id) { return 0x101010u * (id % 13 + 1) + id; };

    CreateHost(L"text edit colours");
    intrusive_ptr<HostedTextEdit> plain = AddEdit(RectT<float>(10, 10, 160, 24), "a");
    intrusive_ptr<HostedTextEdit> disabled = AddEdit(RectT<float>(10, 50, 160, 24), "b");
    intrusive_ptr<HostedTextEdit> focused = AddEdit(RectT<float>(10, 90, 160, 24), "c");
    intrusive_ptr<HostedTextEdit> borderless = AddEdit(RectT<float>(10, 130, 160, 24), "d");
    for (UI_TextEdit* e : {plain.get(), disabled.get(), focused.get(), borderless.get()})
        e->SetCornerRadius(4);
    disabled->SetDisabled(true);
    borderless->SetDisplayBorder(false);
    ShowHost();
    ClickIntoEdit(*focused);
    Capture();

    struct Case {
        const char* name;
        long top;
        unsigned bottomRow, border, field, background;
    } cases[] = {
        {"enabled", 10, rgb(210), rgb(212), rgb(278), rgb(278)},
        {"disabled", 50, rgb(215), rgb(217), rgb(279), rgb(279)},
        {"focused", 90, rgb(161), rgb(212), rgb(278), rgb(278)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = 10 + 80;
        EXPECT_EQ(RgbText(pixels->At(x, int(c.top + 23))), RgbText(c.bottomRow));
        EXPECT_EQ(RgbText(pixels->At(x, int(c.top + 1))), RgbText(c.border));
        // Left of the native edit, inside the corner radius.
        EXPECT_EQ(RgbText(pixels->At(10 + 3, int(c.top + 12))), RgbText(c.field));
        // The native edit's own background, right of any text.
        EXPECT_EQ(RgbText(pixels->At(10 + 140, int(c.top + 12))), RgbText(c.background));
    }
    // The focus fill covers the top row; an unfocused frame leaves it.
    EXPECT_EQ(RgbText(pixels->At(90, 90)), RgbText(rgb(161)));
    EXPECT_NE(RgbText(pixels->At(90, 10)), RgbText(rgb(210)));
    // Without a border no frame colour shows, but the native edit keeps its
    // place two pixels in.
    EXPECT_FALSE(Has(RectT<long>(10, 130, 160, 2), rgb(212)));
    EXPECT_FALSE(Has(RectT<long>(10, 130, 160, 24), rgb(210)));
    EXPECT_EQ(RgbText(pixels->At(10 + 140, 130 + 12)), RgbText(rgb(278)));
    RECT native;
    GetWindowRect(borderless->Native(), &native);
    POINT origin = {native.left, native.top};
    ScreenToClient(hwnd, &origin);
    EXPECT_EQ(origin.x, 10 + 2 + 4);
    EXPECT_EQ(origin.y, 130 + 2);
}

TEST_F(DesktopTextEditTest, WindowsOfTextEditsGiveBackWhatTheyTook)
{
    RunEditRounds<HostedTextEdit>(
        supplier.get(), 8, gLiveEdits,
        [](int round, int i) {
            intrusive_ptr<HostedTextEdit> edit(new HostedTextEdit);
            edit->SetCornerRadius(float(i % 3));
            edit->SetValue(UTF16String(L"text ") + UTF16String(std::to_wstring(round * 8 + i).c_str()));
            edit->SetFontSize(float(10 + i));
            edit->SetDisabled(i % 4 == 3);
            return edit;
        },
        // Sessions begun and ended by the focus moving on, and one left open.
        [](std::vector<intrusive_ptr<HostedTextEdit>>& edits) {
            for (int i = 0; i < 3; ++i)
                edits[i]->UI_GainKeyboardFocus();
        });
}
