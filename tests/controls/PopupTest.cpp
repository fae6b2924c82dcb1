// The popup on plain node trees: stepping by keys and wheel over disabled,
// separator and excluded items, the type-ahead search, the value and its
// free text, item removal with the marks moving along, the native menu as
// it is built (ids, separators, marks), and what a host can get wrong.
#include "ControlTestSupport.h"
#include "CursorLogSupport.h"
#include "DrawingTestSupport.h"

#include "OS_Menu_WIN.h"
#include "UI_Popup.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::PopupType;
using zarnui::controls::UI_Popup;
using zarnui::utility::OS_Menu;
using zarnui::utility::OS_Menu_WIN;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class TestPopup : public UI_Popup {
public:
    explicit TestPopup(PopupType type = zarnui::controls::kPopupTypePlain) : UI_Popup(type) {}
    int invalidations = 0;
    void UI_Invalidate(const RectT<long>* rect) override
    {
        ++invalidations;
        UI_Popup::UI_Invalidate(rect);
    }
    using UI_Popup::BuildPopupMenu;
    using UI_Popup::GetTextControl;
    using UI_Popup::DeleteValueFromSet;
    using UI_Popup::IncrementValue;
};

typedef intrusive_ptr<TestPopup> TestPopupP;

UTF16String W(const wchar_t* s) { return UTF16String(s); }

std::vector<UTF16String> Items(std::initializer_list<const wchar_t*> texts)
{
    std::vector<UTF16String> out;
    for (const wchar_t* t : texts)
        out.push_back(W(t));
    return out;
}

// A popup at (50, 50, 120, 22) in a 400 x 400 root; the value-changed and
// interactive messages go into one log.
class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() : root(new TimerRoot), popup(new TestPopup)
    {
        popup->UI_SetLocalRectF(RectT<float>(50, 50, 120, 22));
        popup->UI_Show(true);
        root->ChildPushBack(popup);
        popup->NotifyWhenChanged(ChangedLogger(&log));
        popup->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }

    // Arrow keys come as extended keys.
    bool Key(short vk) { return zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(popup.get(), KeyDown(short(-vk))); }
    bool Wheel(int delta)
    {
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 100, 60, 0, 0));
        return root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(100, 60), 0,
                                                      zarnui::ui::OS_Event(), delta, 1),
                                           false);
    }

    TestNodeManager manager;
    Log log;
    TimerRootP root;
    TestPopupP popup;
};

const Log kOneStep = {"changed", "begin", "continue 0", "finish"};

} // namespace

// Items 0 A, 1 B, 2 separator, 3 C, 4 D (disabled), 5 E (excluded), 6 F:
// the eligible ones are 0, 1, 3 and 6.
TEST_F(PopupFixture, StepsMoveOverEligibleItemsOnlyAndStopAtTheEnds)
{
    struct Case {
        const char* name;
        int start; // -1: never set, the value unknown
        bool firstDisabled;
        bool alwaysNotify;
        short key; // 0: the wheel by wheelDelta
        int wheelDelta;
        int expected;
        bool notified;
    };
    const Case cases[] = {
        {"down from no value takes the first item", -1, false, false, VK_DOWN, 0, 0, true},
        {"up from no value takes item 0 too", -1, false, false, VK_UP, 0, 0, true},
        {"up from no value with item 0 disabled changes nothing", -1, true, false, VK_UP, 0, -1, false},
        {"down from no value with item 0 disabled takes the next", -1, true, false, VK_DOWN, 0, 1, true},
        {"down over the separator", 1, false, false, VK_DOWN, 0, 3, true},
        {"down over a disabled and an excluded item", 3, false, false, VK_DOWN, 0, 6, true},
        {"down at the last eligible item stays, silent", 6, false, false, VK_DOWN, 0, 6, false},
        {"down at the end with always notify still notifies", 6, false, true, VK_DOWN, 0, 6, true},
        {"up at the first item stays, silent", 0, false, false, VK_UP, 0, 0, false},
        {"up over the excluded and disabled items", 6, false, false, VK_UP, 0, 3, true},
        {"wheel 3 away from the user moves three eligible items up", 6, false, false, 0, 3, 0, true},
        {"wheel 2 towards the user", 0, false, false, 0, -2, 3, true},
        {"a wheel delta beyond the eligible items ends on the last", 0, false, false, 0, -40, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup->EnableAllItems();
        popup->AllowIncrementingAllItems();
        popup->SetItems(Items({L"A", L"B", L"", L"C", L"D", L"E", L"F"}));
        popup->DisableItem(4, true);
        popup->SetItemIncrementable(5, false);
        popup->DisableItem(0, c.firstDisabled);
        popup->SetAlwaysNotify(c.alwaysNotify);
        popup->SetValue(c.start);
        if (c.start < 0)
            popup->SetValueUnknown();
        log.clear();
        EXPECT_TRUE(c.key ? Key(c.key) : Wheel(c.wheelDelta));
        EXPECT_EQ(c.expected, popup->GetValue());
        EXPECT_EQ(c.notified ? kOneStep : Log(), log);
        if (c.notified) {
            EXPECT_TRUE(popup->IsValueKnown());
        }
    }
}

TEST_F(PopupFixture, ADisabledPopupTakesNoStepsAndAnEmptyOneIgnoresClicksAndSpace)
{
    popup->SetItems(Items({L"A", L"B"}));
    popup->SetValue(0);
    popup->SetDisabled(true);
    log.clear();
    EXPECT_FALSE(Key(VK_DOWN));
    EXPECT_FALSE(Wheel(-1));
    EXPECT_EQ(0, popup->GetValue());

    // Without items the menu never opens: no down state, nothing sent.
    popup->SetDisabled(false);
    popup->DeleteAllItems();
    EXPECT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 160, 60), false));
    EXPECT_FALSE(popup->GetDownState());
    EXPECT_TRUE(zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(popup.get(), KeyUp(VK_SPACE)));
    EXPECT_FALSE(popup->GetDownState());
    EXPECT_EQ(Log(), log);
}

TEST(PopupTypeAhead, FindsTheLongestCaseFoldedPrefixAmongEligibleItems)
{
    TestNodeManager manager;
    TestPopupP popup(new TestPopup(zarnui::controls::kPopupTypeTypeAhead));
    // 0 Apple, 1 Apricot, 2 banana, 3 separator, 4 Blueberry (disabled),
    // 5 Cherry (excluded), 6 date
    popup->SetItems(Items({L"Apple", L"Apricot", L"banana", L"", L"Blueberry", L"Cherry", L"date"}));
    popup->DisableItem(4, true);
    popup->SetItemIncrementable(5, false);
    struct Case {
        const wchar_t* typed;
        int expected;
        long matched;
    };
    const Case cases[] = {
        {L"apr", 1, 3},        // the third letter decides between the two "ap" items
        {L"apx", 0, 2},        // a letter no item continues: the earlier of equals
        {L"APPLE", 0, 5},      // folded
        {L"applesauce", 0, 5}, // longer than the item
        {L"b", 2, 1},
        {L"blu", 2, 1},        // the disabled item is not offered
        {L"che", -1, 0},       // nor the excluded one
        {L"x", -1, 0},
        {L"", -1, 0},
        {L"D", 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + wcslen(c.typed)));
        long matched = -7;
        EXPECT_EQ(c.expected, popup->FindStringCaseInsensitive(W(c.typed), matched));
        EXPECT_EQ(c.matched, matched);
    }
}

TEST_F(PopupFixture, TheValueStringFollowsTheIndexUnlessFreeTextOverridesIt)
{
    popup->SetItems(Items({L"Red", L"Green", L"Blue"}));
    popup->DisableItem(2, true);
    EXPECT_TRUE(popup->IsValueUnknown());
    EXPECT_EQ(-1, popup->GetValue());

    struct Case {
        const char* name;
        std::function<void()> act;
        int value;
        const wchar_t* shown;
        bool known;
    };
    const Case cases[] = {
        {"an index", [&] { popup->SetValue(1); }, 1, L"Green", true},
        {"the exact text of an enabled item", [&] { popup->SetValueString(W(L"Red"), true); }, 0, L"Red", true},
        {"a text in another case is free text", [&] { popup->SetValueString(W(L"red"), true); }, -1, L"red", true},
        {"the text of a disabled item is free text", [&] { popup->SetValueString(W(L"Blue"), true); }, -1, L"Blue",
         true},
        {"an empty text makes the value unknown", [&] { popup->SetValueString(W(L""), true); }, -1, L"", false},
        {"free text without lookup keeps the index",
         [&] {
             popup->SetValue(1);
             popup->SetValueString(W(L"Mixed"), false);
         },
         1, L"Mixed", true},
        {"an index clears the free text", [&] { popup->SetValue(1); }, 1, L"Green", true},
        {"an index outside the list shows nothing", [&] { popup->SetValue(7); }, 7, L"", true},
        {"removing all items keeps the index but shows nothing",
         [&] {
             popup->SetValue(1);
             popup->DeleteAllItems();
         },
         1, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(c.value, popup->GetValue());
        EXPECT_EQ(W(c.shown), popup->GetValueString());
        EXPECT_EQ(W(c.shown), popup->GetLabelText());
        EXPECT_EQ(c.known, popup->IsValueKnown());
    }
    // None of it is a user's change.
    EXPECT_EQ(Log(), log);
}

TEST_F(PopupFixture, SettingTheSameValueAgainRepaintsOnlyWhenItWasUnknown)
{
    popup->SetItems(Items({L"A", L"B"}));
    int before = popup->invalidations;
    popup->SetValue(-1); // unknown before: becomes known
    EXPECT_LT(before, popup->invalidations);
    EXPECT_TRUE(popup->IsValueKnown());
    before = popup->invalidations;
    popup->SetValue(-1);
    EXPECT_EQ(before, popup->invalidations);
    popup->SetValue(1);
    EXPECT_LT(before, popup->invalidations);
    // The item setters redraw nothing; replacing the list with itself neither.
    before = popup->invalidations;
    popup->DisableItem(0, true);
    popup->CheckItem(0, true);
    popup->SetItemString(0, W(L"Z"));
    popup->SetItems(popup->GetItems());
    popup->SetPopupType(zarnui::controls::kPopupTypeEditable);
    EXPECT_EQ(before, popup->invalidations);
}

TEST_F(PopupFixture, RemovingAnItemMovesTheMarksOfLaterItemsAndDropsAValueAtOrAfterIt)
{
    struct Case {
        const char* name;
        int removed;
        bool removes;
        int value;
        std::set<int> disabled, checked, excluded;
    };
    // Items A B C D E, the value 2 (C); D disabled, E checked, B excluded.
    const Case cases[] = {
        {"an item before the value", 0, true, -1, {2}, {3}, {0}},
        {"the value itself", 2, true, -1, {2}, {3}, {1}},
        {"an item after the value", 4, true, 2, {3}, {}, {1}},
        {"the excluded item before the value", 1, true, -1, {2}, {3}, {}},
        {"an index past the end", 5, false, 2, {3}, {4}, {1}},
        {"a negative index", -1, false, 2, {3}, {4}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup->SetItems(Items({L"A", L"B", L"C", L"D", L"E"}));
        popup->EnableAllItems();
        popup->UncheckAllItems();
        popup->AllowIncrementingAllItems();
        popup->DisableItem(3, true);
        popup->CheckItem(4, true);
        popup->SetItemIncrementable(1, false);
        popup->SetValue(2);
        popup->SetValueString(W(L"typed"), false);
        EXPECT_EQ(c.removes, popup->RemoveItem(c.removed));
        EXPECT_EQ(c.removes ? 4 : 5, popup->Size());
        EXPECT_EQ(c.value, popup->GetValue());
        EXPECT_EQ(W(c.removes && c.value == -1 ? L"" : L"typed"), popup->GetValueString());
        std::set<int> disabled, checked, excluded;
        for (int i = 0; i < popup->Size(); ++i) {
            if (popup->IsItemDisabled(i))
                disabled.insert(i);
            if (popup->IsItemChecked(i))
                checked.insert(i);
            if (!popup->IsItemIncrementable(i))
                excluded.insert(i);
        }
        EXPECT_EQ(c.disabled, disabled);
        EXPECT_EQ(c.checked, checked);
        EXPECT_EQ(c.excluded, excluded);
    }
    EXPECT_EQ(std::set<int>({0, 4, 5}), TestPopup::DeleteValueFromSet({0, 3, 5, 6}, 3));
}

TEST_F(PopupFixture, IndicesOutsideTheListAreAnsweredWithoutError)
{
    popup->SetItems(Items({L"A", L""}));
    EXPECT_EQ(UTF16String(), popup->GetItemString(-1));
    EXPECT_EQ(UTF16String(), popup->GetItemString(2));
    EXPECT_FALSE(popup->SetItemString(2, W(L"X")));
    EXPECT_FALSE(popup->SetItemString(-3, W(L"X")));
    EXPECT_TRUE(popup->IsItemDisabled(-1));
    EXPECT_TRUE(popup->IsItemDisabled(2));
    EXPECT_TRUE(popup->IsItemDisabled(1)); // the separator
    EXPECT_FALSE(popup->IsItemDisabled(0));
    popup->CheckItem(99, true);
    EXPECT_TRUE(popup->IsItemChecked(99));
    EXPECT_EQ(-1, popup->FindStringExact(W(L"B")));
    EXPECT_EQ(1, popup->FindStringExact(UTF16String()));
    EXPECT_EQ(Items({L"A", L""}), popup->GetItems());
}

// Item i gets command id i + 1 over separators too; separators and
// disabled items are disabled; the value carries a mark of the check style
// whatever the checked set says.
TEST_F(PopupFixture, TheMenuIsBuiltWithIdsOverSeparatorsAndMarksOfTheCheckStyle)
{
    popup->SetItems(Items({L"One", L"Two", L"", L"Four", L"Five"}));
    popup->DisableItem(1, true);
    popup->CheckItem(4, true);
    popup->SetValue(3);
    for (bool radio : {false, true}) {
        SCOPED_TRACE(radio ? "radio marks" : "check marks");
        popup->SetItemCheckStyle(radio);
        const intrusive_ptr<OS_Menu> menu = popup->BuildPopupMenu();
        HMENU h = static_cast<OS_Menu_WIN*>(menu.get())->GetHMenu();
        ASSERT_EQ(5, menu->Size());
        ASSERT_EQ(5, GetMenuItemCount(h));
        const bool enabled[] = {true, false, false, true, true};
        const bool checked[] = {false, false, false, true, true};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
            ASSERT_TRUE(GetMenuItemInfoW(h, UINT(i), TRUE, &info));
            EXPECT_EQ(UINT(i + 1), info.wID);
            EXPECT_EQ(i == 2, (info.fType & MFT_SEPARATOR) != 0);
            EXPECT_EQ(enabled[i], (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0);
            EXPECT_EQ(checked[i], (info.fState & MFS_CHECKED) != 0);
            if (checked[i]) {
                EXPECT_EQ(radio, (info.fType & MFT_RADIOCHECK) != 0);
            }
        }
        wchar_t text[16] = {};
        GetMenuStringW(h, 3, text, 16, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(L"Four"), text);
    }
}

class PopupMisuseTest : public GdiDrawingTest {
protected:
    PopupMisuseTest() : canvas(Supplier(), 60, 30), context(Supplier(), canvas.Surface())
    {
        popup->SetItems(Items({L"A", L"B"}));
        popup->SetValue(1);
        popup->invalidations = 0;
    }
    std::string Shape() const
    {
        return std::to_string(popup->GetFontSize()) + " " + std::to_string(int(popup->GetTextAlignment())) + " " +
               std::to_string(int(popup->GetTextTruncation())) + " " + std::to_string(int(popup->GetPopupType())) +
               " " + std::to_string(popup->GetValue()) + " " + std::to_string(popup->Size()) + " " +
               std::to_string(popup->invalidations);
    }

    TestNodeManager manager;
    TestPopupP popup{new TestPopup};
    Canvas canvas;
    Pinxel context;
};

TEST_F(PopupMisuseTest, ValuesOutsideTheContractAreRefusedAndChangeNothing)
{
    const RectT<float> r(0, 0, 60, 22);
    const UTF16String text(W(L"A"));
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a font size of NaN", [&] { popup->SetFontSize(kNaN); }},
        {"a negative font size", [&] { popup->SetFontSize(-1); }},
        {"an infinite font size", [&] { popup->SetFontSize(kInf); }},
        {"an alignment outside the list", [&] { popup->SetTextAlignment(zarnui::pinxel::TextAlignment(3)); }},
        {"a truncation outside the list", [&] { popup->SetTextTruncation(zarnui::pinxel::TextTruncation(9)); }},
        {"a popup type outside the list", [&] { popup->SetPopupType(PopupType(3)); }},
        {"a new popup of no type", [] { intrusive_ptr<UI_Popup> p(new UI_Popup(PopupType(-1))); }},
        {"a value below -1", [&] { popup->SetValue(-2); }},
        {"rectangle parts of NaN", [&] { UI_Popup::GetPopupRectPair(RectT<float>(0, kNaN, 10, 10)); }},
        {"rectangle parts of an infinite width", [&] { UI_Popup::GetPopupRectPair(RectT<float>(0, 0, kInf, 10)); }},
        {"a face without a context",
         [&] {
             UI_Popup::Draw(0, false, false, false, true, 1, 3, text, 11, r, PointT<float>(0, 0), nullptr, nullptr);
         }},
        {"a face in a rectangle of NaN",
         [&] {
             UI_Popup::Draw(0, false, false, false, true, 1, 3, text, 11, RectT<float>(kNaN, 0, 1, 1),
                            PointT<float>(0, 0), &context, nullptr);
         }},
        {"a draw without a context", [&] { popup->UI_Draw(nullptr); }},
        {"a recommended size without a context",
         [&] { popup->UI_GetRecommendedSize(static_cast<Pinxel*>(nullptr)); }},
        {"a recommended size without a supplier",
         [&] { UI_Popup::UI_GetRecommendedSize(nullptr, popup->GetItems(), 11, 0, 0, PointT<float>(), false); }},
        {"a recommended size at a font size of NaN",
         [&] { UI_Popup::UI_GetRecommendedSize(Supplier(), popup->GetItems(), kNaN, 0, 0, PointT<float>(), false); }},
        {"a recommended size of an infinite minimum width",
         [&] { UI_Popup::UI_GetRecommendedSize(Supplier(), popup->GetItems(), 11, kInf, 0, PointT<float>(), true); }},
    };
    const std::string before = Shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, Shape());
    }
}

TEST_F(PopupMisuseTest, TheRecommendedSizeFitsTheWidestItemAndNeverShrinksTheHeight)
{
    const float widest = UI_Popup::UI_GetRecommendedSize(Supplier(), Items({L"Wide item"}), 11, 0, 0,
                                                         PointT<float>(), false).x - 33;
    EXPECT_GT(widest, 20);
    popup->SetItems(Items({L"A", L"Wide item", L""}));
    popup->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ(PointT<float>(33 + widest, 20), popup->UI_GetRecommendedSize(&context));
    popup->SetPopupType(zarnui::controls::kPopupTypeEditable);
    popup->UI_SetLocalRectF(RectT<float>(0, 0, 10, 26));
    EXPECT_EQ(PointT<float>(30 + widest, 26), popup->UI_GetRecommendedSize(&context));
    popup->SetItems({});
    popup->SetFontSize(12.5f);
    popup->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ(PointT<float>(30, 22), popup->UI_GetRecommendedSize(&context)); // 21.5 rounds up
    // The static form: the minimum width counts before the editable 3.
    EXPECT_EQ(PointT<float>(97, 20.5f),
              UI_Popup::UI_GetRecommendedSize(Supplier(), {}, 11.5f, 100, 0, PointT<float>(), true));
}

TEST(PopupRectPair, TheArrowPartIsTheRightmostTwentyUnits)
{
    struct Case {
        RectT<float> in, text, arrow;
    };
    const Case cases[] = {
        {RectT<float>(0, 0, 100, 22), RectT<float>(0, 0, 80, 22), RectT<float>(80, 0, 20, 22)},
        {RectT<float>(5, 3, 30, 10), RectT<float>(5, 3, 10, 10), RectT<float>(15, 3, 20, 10)},
        {RectT<float>(0, 0, 12, 22), RectT<float>(0, 0, 0, 22), RectT<float>(0, 0, 12, 22)},
    };
    for (const Case& c : cases) {
        const std::pair<RectT<float>, RectT<float>> parts = UI_Popup::GetPopupRectPair(c.in);
        EXPECT_EQ(c.text, parts.first);
        EXPECT_EQ(c.arrow, parts.second);
    }
}

namespace {

class PopupFaceTest : public GdiDrawingTest {
protected:
    // A face of (0, 0, 100, 22): the arrow part from x 80, the divider's
    // lines on columns 79, 80 and 81, the arrow (93, 9), (86, 9), (89.5, 14)
    // with its shadow 2 lower.
    Canvas& Paint(unsigned long state, bool editable, bool border, bool unknown = false,
                  const wchar_t* text = L"")
    {
        canvas.reset(new Canvas(Supplier(), 100, 22));
        Pinxel context(Supplier(), canvas->Surface());
        UI_Popup::Draw(state, unknown, false, editable, border, true, 1, 3, UTF16String(text), 11,
                       zarnui::pinxel::kTextAlignLeft, zarnui::pinxel::kTruncateEndEllipsis,
                       RectT<float>(0, 0, 100, 22), PointT<float>(0, 0), &context, nullptr);
        return *canvas;
    }
    static Argb C(unsigned id) { return ToArgb(TestColour(id)); }

    std::unique_ptr<Canvas> canvas;
};

} // namespace

TEST_F(PopupFaceTest, TheDividerAndArrowShadowTakeTheColoursOfTheState)
{
    struct Case {
        const char* name;
        unsigned long state;
        unsigned outer, middle, shadow;
    };
    const Case cases[] = {
        {"normal", 0, 61, 57, 73},
        {"mouse over", 2, 62, 58, 74},
        {"down", 1, 63, 59, 75},
        {"down and over: down wins", 3, 63, 59, 75},
        {"disabled wins over all", 7, 64, 60, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& px = Paint(c.state, false, true);
        EXPECT_EQ(ArgbText(C(c.outer)), ArgbText(px.Pixel(79, 11)));
        EXPECT_EQ(ArgbText(C(c.middle)), ArgbText(px.Pixel(80, 11)));
        EXPECT_EQ(ArgbText(C(c.outer)), ArgbText(px.Pixel(81, 11)));
        // Below the arrow, inside its shadow.
        EXPECT_EQ(ArgbText(C(c.shadow)), ArgbText(px.Pixel(89, 15)));
    }
}

TEST_F(PopupFaceTest, EditableFacesShowTheWellAndALongerDividerThatSinksWhenDown)
{
    Canvas& normal = Paint(0, true, true);
    EXPECT_EQ(ArgbText(C(278)), ArgbText(normal.Pixel(10, 11)));
    EXPECT_EQ(ArgbText(C(57)), ArgbText(normal.Pixel(80, 3))); // from the top + 2
    EXPECT_EQ(ArgbText(C(61)), ArgbText(normal.Pixel(81, 11)));
    Canvas& down = Paint(1, true, true);
    EXPECT_NE(ArgbText(C(63)), ArgbText(down.Pixel(81, 11)));
    EXPECT_EQ(ArgbText(C(59)), ArgbText(down.Pixel(80, 11)));
    EXPECT_EQ(ArgbText(C(279)), ArgbText(Paint(4, true, true).Pixel(10, 11)));
    // A plain face's divider starts 4 below the top.
    EXPECT_NE(ArgbText(C(57)), ArgbText(Paint(0, false, true).Pixel(80, 3)));
    // Without the border neither the well nor the divider shows.
    Canvas& bare = Paint(0, true, false);
    EXPECT_NE(ArgbText(C(278)), ArgbText(bare.Pixel(10, 11)));
    EXPECT_NE(ArgbText(C(57)), ArgbText(bare.Pixel(80, 11)));
    EXPECT_EQ(ArgbText(C(73)), ArgbText(bare.Pixel(89, 15)));
}

TEST_F(PopupFaceTest, AnUnknownValueDrawsNoText)
{
    auto textPixels = [this](bool unknown, const wchar_t* text) {
        Canvas& px = Paint(0, false, true, unknown, text);
        std::vector<Argb> out;
        for (int y = 4; y < 17; ++y)
            for (int x = 8; x < 70; ++x)
                out.push_back(px.Pixel(x, y));
        return out;
    };
    const std::vector<Argb> empty = textPixels(false, L"");
    EXPECT_NE(empty, textPixels(false, L"WWWW"));
    EXPECT_EQ(empty, textPixels(true, L"WWWW"));
}

// The I-beam over the text part of an enabled editable popup only; the
// wheel shows the library's wheel cursor while it steps.
TEST(PopupCursors, TheIBeamShowsOverTheTextPartOfEditablePopupsAndTheWheelShowsItsOwn)
{
    CursorLoggingNodeManager manager;
    TimerRootP root(new TimerRoot);
    TestPopupP popup(new TestPopup(zarnui::controls::kPopupTypeEditable));
    popup->UI_SetLocalRectF(RectT<float>(50, 50, 120, 22));
    popup->UI_Show(true);
    root->ChildPushBack(popup);
    struct Case {
        const char* name;
        PopupType type;
        bool disabled;
        float x;
        bool shown;
    };
    const Case cases[] = {
        {"editable, text part", zarnui::controls::kPopupTypeEditable, false, 10, true},
        {"type-ahead, text part", zarnui::controls::kPopupTypeTypeAhead, false, 99, true},
        {"editable, arrow part", zarnui::controls::kPopupTypeEditable, false, 100, false},
        {"plain", zarnui::controls::kPopupTypePlain, false, 10, false},
        {"disabled", zarnui::controls::kPopupTypeEditable, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.cursors.clear();
        popup->SetPopupType(c.type);
        popup->SetDisabled(c.disabled);
        EXPECT_EQ(c.shown, popup->UI_DoCursor(popup.get(), PointT<float>(c.x, 10), 0));
        EXPECT_EQ(c.shown ? std::vector<int>{1} : std::vector<int>(), manager.cursors);
    }
    popup->SetDisabled(false);
    popup->SetItems(Items({L"A", L"B"}));
    manager.cursors.clear();
    root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 100, 60, 0, 0));
    EXPECT_TRUE(root->UI_DispatchMouseEvent(
        MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(100, 60), 0, zarnui::ui::OS_Event(), -1, 1), false));
    EXPECT_EQ(std::vector<int>{16}, manager.cursors);
    EXPECT_EQ(0, popup->GetValue());
}

// The editor is the popup's only child; anything else there is refused as
// an editor rather than taken for one.
TEST(PopupEditor, AChildThatIsNoTextEditIsRefusedAsTheEditor)
{
    TestNodeManager manager;
    TestPopupP popup(new TestPopup(zarnui::controls::kPopupTypeEditable));
    EXPECT_EQ(nullptr, popup->GetTextControl());
    EXPECT_FALSE(popup->IsEditingInPlace());
    EventNodeP other = MakeEventNode("other");
    popup->ChildPushBack(other);
    EXPECT_TRUE(RaisesError([&] { popup->GetTextControl(); }, 105, 21));
    EXPECT_TRUE(popup->IsEditingInPlace());
    // Stepping with such a child changes the value and leaves the child be.
    popup->SetItems(Items({L"A", L"B"}));
    popup->SetValue(0);
    popup->IncrementValue(1);
    EXPECT_EQ(1, popup->GetValue());
    EXPECT_EQ(1u, popup->ChildSize());
}
