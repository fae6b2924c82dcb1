// The text edit on plain node trees: the edit session as the control makes
// it of the native edit's actions (fed in directly, as the native edit would
// send them), the unknown state's placeholder, the layout of the native edit
// and the add-on area, the native font following the zoom, the text handed
// through whole (long texts, zero characters, lone surrogates) and the
// foreign child that breaks the forwarding.
#include "../ui/WindowTestSupport.h"
#include "ControlTestSupport.h"
#include "TextEntryTestSupport.h"
#include "ThemeColoursSupport.h"

#include "OS_EditText.h"
#include "UI_NodeCasts.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>

using namespace zarntest;
using zarnui::UTF16Char;
using zarnui::UTF16String;
using zarnui::controls::OS_EditText;
using zarnui::controls::TextEditAction;
using zarnui::controls::TextEditSessionEnd;
using zarnui::controls::UI_TextEdit;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_OSSubViewAdapter;
using zarnui::ui::UI_SubView;

namespace {

// A text edit whose native edit's actions a test sends itself, and that
// counts what its subclasses are told.
class TestTextEdit : public NativeWindowEdit<UI_TextEdit> {
public:
    explicit TestTextEdit(unsigned long flags = 0)
        : NativeWindowEdit<UI_TextEdit>(flags, zarnui::controls::kEditTextAlignLeft)
    {
    }
    void Act(int action) { TextMessageNotify(TextEditAction(action), GetTextEdit()); }
    void SetValueOverride(const UTF16String& text) override { overrides.push_back(text); }

    using UI_TextEdit::GetAddonSubView;
    using UI_TextEdit::GetTextEdit;
    using UI_TextEdit::GetTextEditContainer;
    using UI_TextEdit::SetAddonSubviewWidth;
    using UI_TextEdit::SetValueKnown;

    std::vector<UTF16String> overrides;
};

typedef intrusive_ptr<TestTextEdit> TestTextEditP;

HWND NativeEdit(TestTextEdit& edit) { return edit.Native(); }

LOGFONTW NativeFont(TestTextEdit& edit)
{
    LOGFONTW font = {};
    HFONT handle = HFONT(SendMessageW(NativeEdit(edit), WM_GETFONT, 0, 0));
    if (handle)
        GetObjectW(handle, sizeof font, &font);
    return font;
}

class TextEditTest : public ::testing::Test {
protected:
    TextEditTest() { EnsureWindowClass(); }

    // The edit with every message it sends logged in one list: value
    // changes as "changed", the interactive ones by name, edit ends as
    // "end 0" or "end 1".
    TestTextEditP MakeLogged(unsigned long flags = 0)
    {
        TestTextEditP edit(new TestTextEdit(flags));
        edit->NotifyWhenChanged(ChangedLogger(&log));
        edit->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        endListener = boost::make_shared<zarnui::controls::TextEditEndFunction>(
            [this](TextEditSessionEnd end, UI_TextEdit*) { log.push_back("end " + std::to_string(int(end))); });
        edit->NotifyWhenEditEnds(endListener);
        return edit;
    }

    TestNodeManager manager;
    Log log;
    zarnui::controls::TextEditEndFunctionP endListener;
};

} // namespace

TEST_F(TextEditTest, ANewEditIsKnownAndEmptyWithTheNativeEditAndAHiddenAddOnArea)
{
    TestTextEditP edit(new TestTextEdit);
    EXPECT_EQ(edit->UI_GetNodeID(), "UI_TextEdit");
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ(Text(edit->GetValue()), "");
    ASSERT_EQ(edit->ChildSize(), 2u);
    EXPECT_NE(dynamic_cast<UI_OSSubViewAdapter*>(edit->ChildGet(0).get()), nullptr);
    EXPECT_EQ(edit->GetAddonSubView(), edit->ChildGet(1).get());
    EXPECT_FALSE(edit->GetAddonSubView()->UI_IsShown());
    EXPECT_TRUE(edit->GetWantsKeyboardFocus());
    EXPECT_EQ(Text(edit->GetUnknownStateText()), "?");
    EXPECT_EQ(int(edit->GetTextControlFlags().Get()), 15);
    EXPECT_FALSE(edit->IsMultiline());
    EXPECT_TRUE(TestTextEditP(new TestTextEdit(7))->IsMultiline());
}

// Sessions as the native edit reports them: each ends once, with one
// value-changed message after the finish, and the focus loss that follows a
// commit or cancel adds nothing.
TEST_F(TextEditTest, EachSessionEndsOnceWithOneValueChangedMessageAfterTheFinish)
{
    struct Case {
        const char* name;
        bool startUnknown;
        std::function<void(TestTextEdit&)> session;
        Log expected;
        bool knownAfter;
        const char* textAfter;
    } cases[] = {
        {"typing, then Return",
         false,
         [](TestTextEdit& e) {
             e.Act(0);
             e.SetValue(UTF16String(L"ab"));
             e.Act(1);
             e.Act(1);
             e.Act(3);
             e.Act(2);
         },
         {"begin", "continue 0", "continue 0", "finish", "changed", "end 0"},
         true,
         "ab"},
        {"typing, then leaving",
         false,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(1);
             e.Act(2);
         },
         {"begin", "continue 0", "finish", "changed"},
         true,
         ""},
        {"leaving a known value untouched still finishes",
         false,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(2);
         },
         {"begin", "finish", "changed"},
         true,
         ""},
        {"Esc on a known value",
         false,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(1);
             e.Act(4);
             e.Act(2);
         },
         {"begin", "continue 0", "cancel", "end 1"},
         true,
         ""},
        {"an unknown value left untouched stays unknown",
         true,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(2);
         },
         {"begin", "cancel"},
         false,
         "?"},
        {"an unknown value typed into and emptied again becomes known",
         true,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(1);
             e.Act(1);
             e.Act(2);
         },
         {"begin", "continue 0", "continue 0", "finish", "changed"},
         true,
         ""},
        {"an unknown value given a text becomes known",
         true,
         [](TestTextEdit& e) {
             e.Act(0);
             e.SetValue(UTF16String(L"7"));
             e.Act(2);
         },
         {"begin", "finish", "changed"},
         true,
         "7"},
        {"Esc on an unknown value leaves it unknown",
         true,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(1);
             e.Act(4);
         },
         {"begin", "continue 0", "cancel", "end 1"},
         false,
         "?"},
        {"Return on an unknown value commits the empty text",
         true,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(3);
         },
         {"begin", "finish", "changed", "end 0"},
         true,
         ""},
        {"ends without a session send nothing",
         false,
         [](TestTextEdit& e) {
             e.Act(2);
             e.Act(3);
             e.Act(4);
         },
         {},
         true,
         ""},
        {"two sessions",
         false,
         [](TestTextEdit& e) {
             e.Act(0);
             e.Act(3);
             e.Act(0);
             e.Act(4);
         },
         {"begin", "finish", "changed", "end 0", "begin", "cancel", "end 1"},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        TestTextEditP edit = MakeLogged();
        if (c.startUnknown)
            edit->SetValueUnknown();
        c.session(*edit);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(edit->IsValueKnown(), c.knownAfter);
        EXPECT_EQ(Text(edit->GetValue()), c.textAfter);
        EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
    }
}

TEST_F(TextEditTest, ASessionIsAMouseEventFilterWhileItLasts)
{
    TestTextEditP edit = MakeLogged();
    edit->Act(0);
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 1u);
    edit->Act(0); // a second focus gain replaces the registration
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 1u);
    edit->Act(3);
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
    edit->Act(0);
    edit.reset(); // a control destroyed mid-session leaves no filter behind
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
}

TEST_F(TextEditTest, AnEditEndListenerThatDropsTheLastReferenceLeavesTheSessionClosed)
{
    TestTextEditP edit = MakeLogged();
    TestTextEdit* raw = edit.get();
    bool told = false;
    auto dropper = boost::make_shared<zarnui::controls::TextEditEndFunction>(
        [&](TextEditSessionEnd, UI_TextEdit* source) {
            told = source == raw;
            edit.reset();
        });
    edit->NotifyWhenEditEnds(dropper);
    edit->Act(0);
    raw->Act(3);
    EXPECT_TRUE(told);
    EXPECT_EQ(log, (Log{"begin", "finish", "changed", "end 0"}));
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
}

TEST_F(TextEditTest, TheUnknownStateShowsItsTextAndFocusClearsIt)
{
    TestTextEditP edit = MakeLogged();
    edit->SetValue(UTF16String(L"12"));
    edit->SetUnknownStateText(UTF16String(L"mixed"));
    edit->SetValueUnknown();
    EXPECT_EQ(Text(edit->GetValue()), "mixed");
    edit->Act(0);
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ(Text(edit->GetValue()), "");
    edit->Act(2);
    EXPECT_EQ(Text(edit->GetValue()), "mixed");
    // A label makes the value known again.
    edit->SetLabelText(UTF16String(L"x"));
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ(Text(edit->GetLabelText()), "x");
    // No action comes of text set by program.
    EXPECT_EQ(log, (Log{"begin", "cancel"}));
}

TEST_F(TextEditTest, TheNativeEditSitsInsideTheFrameAndTheAddOnAreaAtTheRightEnd)
{
    struct Case {
        const char* name;
        float radius, addon;
        RectT<float> control;
        RectT<float> edit, area;
        bool areaShown;
    } cases[] = {
        {"radius 2", 2, 0, {0, 0, 100, 20}, {4, 2, 92, 16}, {0, 0, 0, 0}, false},
        {"radius 2 with an add-on of 15", 2, 15, {0, 0, 100, 20}, {4, 2, 77, 16}, {81, 2, 15, 16}, true},
        {"no radius", 0, 0, {10, 10, 60, 22}, {2, 2, 56, 18}, {0, 0, 0, 0}, false},
        {"46 wide keeps the add-on", 0, 15, {0, 0, 46, 20}, {2, 2, 27, 16}, {29, 2, 15, 16}, true},
        {"45 wide has no room for it", 0, 15, {0, 0, 45, 20}, {2, 2, 41, 16}, {0, 0, 0, 0}, false},
        {"too low for an edit", 0, 15, {0, 0, 100, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"too narrow for an edit", 3, 0, {0, 0, 9, 20}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTextEditP edit(new TestTextEdit);
        edit->SetCornerRadius(c.radius);
        edit->SetAddonSubviewWidth(c.addon);
        edit->UI_SetLocalRectF(c.control);
        EXPECT_EQ(edit->GetTextEditContainer()->UI_GetLocalRectF(true), c.edit);
        EXPECT_EQ(edit->GetAddonSubView()->UI_GetLocalRectF(true), c.area);
        EXPECT_EQ(edit->GetAddonSubView()->UI_IsShown(), c.areaShown);
    }
    // A radius set after the size moves the native edit clear of it too.
    TestTextEditP late(new TestTextEdit);
    late->UI_SetLocalRectF(RectT<float>(0, 0, 100, 20));
    late->SetCornerRadius(2);
    EXPECT_EQ(late->GetTextEditContainer()->UI_GetLocalRectF(true), RectT<float>(4, 2, 92, 16));
    // Without a border the native edit keeps its place.
    TestTextEditP edit(new TestTextEdit);
    edit->SetDisplayBorder(false);
    edit->UI_SetLocalRectF(RectT<float>(0, 0, 100, 20));
    EXPECT_EQ(edit->GetTextEditContainer()->UI_GetLocalRectF(true), RectT<float>(2, 2, 96, 16));
}

TEST_F(TextEditTest, TheNativeFontFollowsTheFontAndTheZoomOfAnAncestor)
{
    intrusive_ptr<UI_SubView> zoom(new UI_SubView);
    TestTextEditP edit(new TestTextEdit);
    EXPECT_EQ(NativeFont(*edit).lfHeight, -11);
    zoom->ChildPushBack(edit);
    edit->SetFontSize(12);
    EXPECT_EQ(NativeFont(*edit).lfHeight, -12);
    // The same font again makes no new native font; a move without a zoom
    // neither.
    const LRESULT handle = SendMessageW(NativeEdit(*edit), WM_GETFONT, 0, 0);
    edit->SetFontSize(12);
    edit->UI_SetLocalRectF(RectT<float>(5, 5, 100, 20));
    zoom->UI_SetMatrix(ScaleMatrixT<float>(7, 3, 1, 1));
    EXPECT_EQ(SendMessageW(NativeEdit(*edit), WM_GETFONT, 0, 0), handle);
    zoom->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 2, 2));
    EXPECT_EQ(NativeFont(*edit).lfHeight, -24);
    // The mean of the two scales.
    zoom->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 1, 2));
    EXPECT_EQ(NativeFont(*edit).lfHeight, -18);
    float size = 0;
    UTF16String name, style;
    edit->GetFont(name, style, size);
    EXPECT_EQ(size, 12);
    // The style and the family reach the native font; the stored style is
    // kept when none is given.
    edit->SetFontStyleName(UTF16String(L"Bold"));
    EXPECT_EQ(NativeFont(*edit).lfWeight, 700);
    edit->SetFontName(UTF16String(L"Tahoma"));
    EXPECT_EQ(NativeFont(*edit).lfWeight, 700);
    EXPECT_EQ(std::wstring(NativeFont(*edit).lfFaceName), L"Tahoma");
    edit->GetFont(name, style, size);
    EXPECT_EQ(Text(style), "Bold");
}

TEST_F(TextEditTest, TheNativeColoursFollowTheDisabledStateAndTheTheme)
{
    ScThemeColours theme;
    for (unsigned id : {278u, 279u, 280u, 281u})
        theme.SetRgb(id, 0x010203u * id);
    auto native = [](TestTextEdit& e) {
        zarnui::pinxel::ColorRGBA text, background;
        e.GetTextEdit()->GetColors(text, background);
        return RgbText(unsigned(text.red * 255 + 0.5f) << 16 | unsigned(text.green * 255 + 0.5f) << 8 |
                       unsigned(text.blue * 255 + 0.5f)) +
               " on " +
               RgbText(unsigned(background.red * 255 + 0.5f) << 16 | unsigned(background.green * 255 + 0.5f) << 8 |
                       unsigned(background.blue * 255 + 0.5f));
    };
    auto expected = [](unsigned text, unsigned background) {
        return RgbText((0x010203u * text) & 0xFFFFFF) + " on " + RgbText((0x010203u * background) & 0xFFFFFF);
    };
    TestTextEditP edit(new TestTextEdit);
    EXPECT_EQ(native(*edit), expected(280, 278));
    edit->SetDisabled(true);
    EXPECT_EQ(native(*edit), expected(281, 279));
    EXPECT_FALSE(edit->UI_GainKeyboardFocus());
    edit->SetDisabled(false);
    EXPECT_EQ(native(*edit), expected(280, 278));
    theme.SetRgb(278, 0x010203u * 300);
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(native(*edit), expected(280, 300));
    // A destroyed edit is no longer told.
    edit.reset();
    zarnui::ui::Theme::Get().NotifyThemeChanged();
}

// What a host can hand the text: it reaches the native edit unit for unit,
// except zero characters, which the native edit cannot hold.
TEST_F(TextEditTest, TextsComeBackWholeExceptForZeroCharacters)
{
    UTF16String longText;
    for (int i = 0; i < 100000; ++i)
        longText.push_back(UTF16Char('a' + i % 26));
    const UTF16Char zeros[] = {'a', 0, 'b', 0, 0, 'c'};
    const UTF16Char surrogates[] = {0xD800, 'x', 0xDC00, 0xDBFF, 0xDFFF, 0xDFFF};
    struct Case {
        const char* name;
        unsigned long flags;
        UTF16String text, expected;
    } cases[] = {
        {"100,000 characters", 0, longText, longText},
        {"zero characters", 0, UTF16String(zeros, zeros + 6), UTF16String(L"abc")},
        {"only zero characters", 0, UTF16String(2, UTF16Char(0)), UTF16String()},
        {"unpaired surrogates", 0, UTF16String(surrogates, surrogates + 6), UTF16String(surrogates, surrogates + 6)},
        {"line feeds in a single-line edit", 0, UTF16String(L"a\nb"), UTF16String(L"a\nb")},
        {"line feeds in a multi-line edit", 1, UTF16String(L"a\nb\rc"), UTF16String(L"a\r\nb\r\nc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTextEditP edit(new TestTextEdit(c.flags));
        edit->SetValue(c.text);
        EXPECT_TRUE(edit->GetValue() == c.expected) << edit->GetValue().size();
        // The subclass hears of the text as it was given.
        ASSERT_EQ(edit->overrides.size(), 1u);
        EXPECT_TRUE(edit->overrides[0] == c.text);
        edit->SetValue(UTF16String(L"<"));
        edit->AppendText(c.text);
        EXPECT_TRUE(edit->GetValue() == UTF16String(L"<") + c.expected) << edit->GetValue().size();
    }
    TestTextEditP edit(new TestTextEdit(1));
    edit->SetValue(UTF16String(L"ab"));
    edit->SetSelection(std::make_pair(1, 1));
    edit->ReplaceSelection(reinterpret_cast<const unsigned short*>(L"\n"));
    edit->ReplaceSelection(nullptr);
    EXPECT_EQ(Text(edit->GetValue()), "a\r\nb");
}

TEST_F(TextEditTest, CallsOutsideTheContractAreRefusedAndChangeNothing)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    TestTextEditP edit(new TestTextEdit);
    edit->SetCornerRadius(3);
    edit->SetFontSize(12);
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a corner radius of NaN", [&] { edit->SetCornerRadius(kNaN); }},
        {"a negative corner radius", [&] { edit->SetCornerRadius(-1); }},
        {"a font size of NaN", [&] { edit->SetFontSize(kNaN); }},
        {"an infinite font size", [&] { edit->SetFontSize(std::numeric_limits<float>::infinity()); }},
        {"a font of no family", [&] { edit->SetFont(nullptr, 11, nullptr); }},
        {"a frame without a context",
         [] { UI_TextEdit::Draw(0, true, 2, 0, RectT<float>(0, 0, 10, 10), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(edit->GetCornerRadius(), 3);
        EXPECT_EQ(edit->GetFontSize(), 12);
        EXPECT_EQ(NativeFont(*edit).lfHeight, -12);
    }
}

// A child 0 that a host swapped for a node of its own makes every
// forwarding call raise instead of reaching into a node of another class.
TEST_F(TextEditTest, AForeignChildRaisesTheInvalidTypeConversion)
{
    TestTextEditP edit(new TestTextEdit);
    edit->DeleteChildren();
    edit->ChildPushBack(intrusive_ptr<UI_SubView>(new UI_SubView));
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"GetValue", [&] { edit->GetValue(); }},
        {"SetValue", [&] { edit->SetValue(UTF16String(L"a")); }},
        {"IsMultiline", [&] { edit->IsMultiline(); }},
        {"SelectAll", [&] { edit->SelectAll(); }},
        {"SetFontSize", [&] { edit->SetFontSize(20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 21));
    }
    // An adapter that holds a native window of another class raises too.
    TestTextEditP other(new TestTextEdit);
    UI_OSSubViewAdapter* adapter = other->GetTextEditContainer();
    OS_Window* container = adapter->GetOSViewContainer();
    container->DeleteChildren();
    intrusive_ptr<TestWindow> foreign(new TestWindow);
    foreign->Create(RectT<long>(0, 0, 10, 10), WS_POPUP);
    container->ChildPushBack(foreign);
    EXPECT_TRUE(RaisesError([&] { other->GetValue(); }, 105, 21));
}
