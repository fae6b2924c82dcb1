// Tab and panel containers in a native window, driven with the real
// pointer: a click on a tab shows its page and moves the focus into it (not
// when the focus is inside already), the border's colour with and without
// the focus, pages moved between two containers and reordered with the
// containers' and wells' own calls, each step read back from the pixels, and
// windows of containers made and destroyed repeatedly.
//
// Every test works in a child window of the program's one frame.
#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "DrawingUtils.h"
#include "UI_PanelContainer.h"
#include "UI_TabContainer.h"
#include "UI_TabItem.h"
#include "UI_TabWell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_PanelContainer;
using zarnui::controls::UI_TabContainer;
using zarnui::controls::UI_TabView;
using zarnui::controls::UI_TabWell;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

// Each test changes the tab containers through their own calls or injected mouse input, pumps
// messages, and then compares tab titles, focus and window pixels with what it expects. One letter
// gives a page both its name and its fill colour, so a single pixel tells which page is in front.
// The pixel helpers read what the last Capture took, so a change has to be pumped and captured
// before they are asked. The round test works without the two-container fixture and follows its
// containers through a shared live count.
UTF16String U(const std::string& s) { return UTF16String(s.begin(), s.end()); }
// Converts unit by unit like its counterpart above, which is enough for ASCII names such as these
// titles.
std::string Narrow(const UTF16String& s) { return std::string(s.begin(), s.end()); }

// A page filled with a colour of its own, named by its colour's letter.
class ColourPage : public UI_TabView {
public:
    ColourPage(const std::string& name, std::uint32_t rgb) : rgb(rgb) { SetName(U(name)); }
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        // The fill comes first, because it covers the whole page and would hide whatever the base
        // class draws.
        zarnui::controls::FillRectColor(context, UI_GetLocalRectF(false), OpaqueRgb(rgb));
        UI_TabView::UI_Draw(context);
    }
    // ShowsItsFrontPage casts a front page to ColourPage without a check to read this, so the
    // fixture's containers must hold no other kind of page.
    const std::uint32_t rgb;
};

std::uint32_t ColourOf(char letter)
{
    static const std::uint32_t kColours[] = {0xC00000, 0x00A000, 0x0000C0, 0xA0A000, 0x00A0A0, 0xA000A0};
    // 'E' gives index 4, 0x00A0A0, and 'G' would wrap round to the colour of 'A'. A letter below
    // 'A' would give a negative index.
    return kColours[(letter - 'A') % 6];
}

class FocusChild : public UI_SubView {
public:
    // Lets a test put the focus on a node inside a page, so that the focus leaf is not the page
    // itself.
    bool UI_WantsKeyboardFocus() const override { return true; }
};

// Both counted classes share this count: up in the constructor, down in the destructor, and handed
// to EndRound after each round.
int gLiveContainers = 0;

class CountedTabs : public UI_TabContainer {
public:
    CountedTabs() { ++gLiveContainers; }
    ~CountedTabs() override { --gLiveContainers; }
};

class CountedPanel : public UI_PanelContainer {
public:
    CountedPanel() { ++gLiveContainers; }
    ~CountedPanel() override { --gLiveContainers; }
};

class ScBorderTheme : public ScThemeColours {
public:
    ScBorderTheme()
    {
        // Both ids get test colours, which IdAt later turns back into an id through TestColourID.
        for (unsigned id : {284u, 290u})
            SetRgb(id, TestColourOf(id));
    }
};

// Two tab containers side by side, each kWidth x kHeight: left at (10, 10)
// with pages A, B and C, right at (240, 10) with D and E.
class DesktopTabContainers : public DesktopHostFixture {
protected:
    static const int kWidth = 220;
    static const int kHeight = 150;

    DesktopTabContainers()
    {
        CreateHost(L"tab containers");
        left = intrusive_ptr<UI_TabContainer>(new UI_TabContainer);
        right = intrusive_ptr<UI_TabContainer>(new UI_TabContainer);
        AddToHost(left, RectT<float>(10, 10, kWidth, kHeight));
        AddToHost(right, RectT<float>(240, 10, kWidth, kHeight));
        // Each added page comes to the front and takes the focus, so the order of filling matters:
        // C ends up in front on the left, and E, added last of all, in front on the right with the
        // focus.
        for (char c : std::string("ABC"))
            left->AddTab(Page(c));
        for (char c : std::string("DE"))
            right->AddTab(Page(c));
        ShowHost();
        SetFocus(hwnd);
        // The point lies left of and below the 220 x 150 container, so the pointer starts over
        // neither of the two.
        MovePointerOff(*left, -5, 200);
    }

    static intrusive_ptr<ColourPage> Page(char letter)
    {
        return intrusive_ptr<ColourPage>(new ColourPage(std::string(1, letter), ColourOf(letter)));
    }
    // A page leaves its container: first the page, then its tab.
    static intrusive_ptr<UI_TabView> TakeOut(UI_TabContainer& c, unsigned index)
    {
        // This reference keeps the page alive once its container lets go of it. It must be taken
        // before the removal, while the index still finds the page.
        const intrusive_ptr<UI_TabView> page(c.GetTabView(index));
        c.GetTabViewContainer()->ChildRemove(page);
        // Between the two removals pages and tabs are out of step by one; the same index in both
        // brings them back in line.
        c.GetTabWell()->RemoveTab(index);
        return page;
    }
    static std::string Titles(const UI_TabContainer& c)
    {
        std::string out;
        const UI_TabWell* well = c.GetTabWell();
        for (int i = 0; i < well->GetTabCount(); ++i) {
            const std::string t = Narrow(well->GetTabItem(i)->GetText());
            // The front tab stands in brackets: three tabs with the last in front read "A B [C]",
            // and a well without tabs gives an empty string.
            out += (out.empty() ? "" : " ") + (i == well->GetFrontmost() ? "[" + t + "]" : t);
        }
        return out;
    }
    // The container's pages and tabs match, only the front page is shown,
    // and the window shows it (the host's white without pages).
    ::testing::AssertionResult ShowsItsFrontPage(const UI_TabContainer& c) const
    {
        int shown = 0;
        for (unsigned long i = 0; i < c.GetTabCount(); ++i) {
            const UI_TabView* page = c.GetTabView(i);
            // Pages and tabs are two separate lists, so a move made in only one of them shows up
            // here as a name that differs at the same index.
            if (page->GetName() != c.GetTabWell()->GetTabItem(int(i))->GetText())
                return ::testing::AssertionFailure() << "page " << i << " is " << Narrow(page->GetName());
            shown += page->UI_IsShown() ? 1 : 0;
        }
        // Without tabs this has to come back null, which selects the host's background as the
        // expected colour below.
        const UI_TabView* front = c.GetTabView(c.GetFrontTabIndex());
        if (c.GetTabCount() > 0 && (shown != 1 || !front || !front->UI_IsShown()))
            return ::testing::AssertionFailure() << shown << " pages shown";
        if (c.GetTabCount() == 0 && shown != 0)
            return ::testing::AssertionFailure() << shown << " pages shown without tabs";
        const RectT<float> r = c.UI_GetLocalRectF(true);
        const std::uint32_t expected = front ? static_cast<const ColourPage*>(front)->rgb : kBackground;
        // Takes one pixel at half the width and 80 down, for the left container (120, 90) of the
        // host. The mask drops the top byte, which the page colours leave at zero.
        const std::uint32_t seen = pixels->At(int(r.left + r.width / 2), int(r.top + 80)) & 0xFFFFFF;
        if (seen != expected)
            return ::testing::AssertionFailure() << std::hex << "the page area shows " << seen << ", not " << expected;
        return ::testing::AssertionSuccess();
    }
    void ClickTab(const UI_TabContainer& c, int index)
    {
        // The injected buttons act where the pointer is, so it has to be on the tab before the
        // press.
        MovePointerOnto(*c.GetTabWell()->GetTabItem(index), 12, 10);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        // Gives the window time to handle press and release before the caller looks at focus or
        // titles.
        PumpFor(150);
    }
    int IdAt(const UI_Node& c, float x, float y) const
    {
        // x and y count from the container's corner and the pixels from the host's: (0, 60) of the
        // right container is read at (240, 70).
        const RectT<float> r = c.UI_GetLocalRectF(true);
        return TestColourID(pixels->At(int(r.left + x), int(r.top + y)));
    }

    // As a member it is built before the constructor's body runs, so the colours are set before
    // the host is created. Declared ahead of the containers, it also outlives these two
    // references.
    ScBorderTheme theme;
    intrusive_ptr<UI_TabContainer> left;
    intrusive_ptr<UI_TabContainer> right;
};

} // namespace

TEST_F(DesktopTabContainers, ATabClickShowsItsPageAndMovesTheFocusInUnlessItIsInside)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    Capture();
    EXPECT_EQ("A B [C]", Titles(*left));
    EXPECT_TRUE(ShowsItsFrontPage(*left));
    EXPECT_TRUE(ShowsItsFrontPage(*right));
    EXPECT_EQ(right->GetTabView(1), UI_Node::UI_GetKeyboardFocusLeafNode()) << "the page added last";

    ClickTab(*left, 0);
    EXPECT_EQ("[A] B C", Titles(*left));
    EXPECT_EQ(left->GetTabView(0), UI_Node::UI_GetKeyboardFocusLeafNode());
    Capture();
    EXPECT_TRUE(ShowsItsFrontPage(*left));

    intrusive_ptr<FocusChild> inner(new FocusChild);
    inner->UI_SetLocalRectF(RectT<float>(10, 10, 40, 20));
    inner->UI_Show(true);
    // The child goes into B while C's neighbour A is in front; the first click on B must still
    // focus the page itself, not this child.
    left->GetTabView(1)->ChildPushBack(inner);
    ClickTab(*left, 1);
    EXPECT_EQ(left->GetTabView(1), UI_Node::UI_GetKeyboardFocusLeafNode());
    inner->UI_GainKeyboardFocus();
    ClickTab(*left, 1);
    EXPECT_EQ(inner.get(), UI_Node::UI_GetKeyboardFocusLeafNode()) << "the focus inside the page stays";
    // The leaf is now the child, yet the container still names the page around it as the focused
    // one.
    EXPECT_EQ(left->GetTabView(1), left->GetFocusedTabView());
    ClickTab(*right, 0);
    EXPECT_EQ(right->GetTabView(0), UI_Node::UI_GetKeyboardFocusLeafNode());
    Capture();
    EXPECT_TRUE(ShowsItsFrontPage(*left));
    EXPECT_TRUE(ShowsItsFrontPage(*right));
}

TEST_F(DesktopTabContainers, TheBorderClosesThePageAreaInTheFocusColourWhileTheFocusIsInside)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        int leftId, rightId;
    } cases[] = {
        {"focus in the right one", [&] { right->GetTabView(0)->UI_GainKeyboardFocus(); }, 284, 290},
        {"focus in the left one", [&] { left->GetTabView(2)->UI_GainKeyboardFocus(); }, 290, 284},
        // Drawn as in a dialog: flat, without the focus colour.
        {"a flat well", [&] { left->GetTabWell()->SetShowTabsOnly(true); left->UI_Invalidate(nullptr); }, 284, 284},
    };
    // Id 290 is the border with the focus inside, 284 the one without. The cases build on each
    // other: the flat well is set while the focus is still in the left container from the case
    // before, so 284 there shows that flat drawing overrides the focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        PumpFor(30);
        Capture();
        const std::pair<const UI_TabContainer*, int> sides[] = {{left.get(), c.leftId}, {right.get(), c.rightId}};
        for (const auto& side : sides) {
            const UI_Node& n = *side.first;
            EXPECT_EQ(side.second, IdAt(n, 0, 60)) << "left";
            // The last column is 219 and the last row 149. With the check at x = 1 below, these
            // pin the side border to a width of one pixel.
            EXPECT_EQ(side.second, IdAt(n, kWidth - 1, 60)) << "right";
            EXPECT_EQ(side.second, IdAt(n, kWidth / 2, kHeight - 1)) << "bottom";
            EXPECT_EQ(side.second, IdAt(n, 0, kHeight - 1)) << "bottom-left corner";
            EXPECT_EQ(side.second, IdAt(n, 0, 20)) << "the side starts a stroke above the well's bottom";
            EXPECT_NE(side.second, IdAt(n, 1, 60)) << "the page inside";
        }
    }
    // A container without size draws no border; it draws again once sized.
    const RectT<float> place = right->UI_GetLocalRectF(true);
    right->UI_SetLocalRectF(RectT<float>(place.left, place.top, 0, 0));
    PumpFor(30);
    Capture();
    EXPECT_EQ(kBackground, pixels->At(int(place.left), int(place.top + 60)) & 0xFFFFFF);
    right->UI_SetLocalRectF(place);
    PumpFor(30);
    Capture();
    // Plain colour, as the focus is still in the left container.
    EXPECT_EQ(284, IdAt(*right, 0, 60));
}

TEST_F(DesktopTabContainers, PagesMoveBetweenContainersAndReorderWithTheirOwnCalls)
{
    // Every step starts from what the one before left behind, so neither their order nor their
    // indices can change alone. In the first, index 1 of "A B [C]" is B; it arrives at index 0 in
    // front of D and E, and C stays in front on the left.
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* left;
        const char* right;
    } steps[] = {
        {"a background page across", [&] { right->AddTab(TakeOut(*left, 1), 0); }, "A [C]", "[B] D E"},
        {"the front page across to the end", [&] { right->AddTab(TakeOut(*left, 1)); }, "[A]", "B D E [C]"},
        {"reordered to the start", [&] {
             right->GetTabWell()->MoveTab(3, 0);
             // The well moves only the tab, so the page has to make the same move; otherwise names
             // and pages no longer match by index.
             right->GetTabViewContainer()->ChildMove(3, 0);
         }, "[A]", "[C] B D E"},
        {"a background page reordered past the front", [&] {
             right->GetTabWell()->MoveTab(1, 3);
             right->GetTabViewContainer()->ChildMove(1, 3);
         }, "[A]", "[C] D E B"},
        {"the only page across", [&] { right->AddTab(TakeOut(*left, 0), 2); }, "", "C D [A] E B"},
        {"back into the empty one", [&] { left->AddTab(TakeOut(*right, 4)); }, "[B]", "C D [A] E"},
        {"the front page back", [&] { left->AddTab(TakeOut(*right, 2), 0); }, "[A] B", "C D [E]"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        PumpFor(30);
        Capture();
        EXPECT_EQ(s.left, Titles(*left));
        EXPECT_EQ(s.right, Titles(*right));
        EXPECT_TRUE(ShowsItsFrontPage(*left));
        EXPECT_TRUE(ShowsItsFrontPage(*right));
    }
    // A click on a page that came across shows it in its new container.
    ClickTab(*right, 0);
    Capture();
    EXPECT_EQ("[C] D E", Titles(*right));
    EXPECT_TRUE(ShowsItsFrontPage(*right));
    EXPECT_EQ(right->GetTabView(0), UI_Node::UI_GetKeyboardFocusLeafNode());
}

TEST_F(DesktopHostFixture, WindowsOfTabAndPanelContainersMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        intrusive_ptr<UI_TabContainer> tabs(new CountedTabs);
        tabs->UI_SetLocalRectF(RectT<float>(4, 4, 200, 120));
        tabs->UI_Show(true);
        window->ChildPushBack(tabs);
        intrusive_ptr<UI_PanelContainer> panel(new CountedPanel);
        panel->UI_Show(true);
        window->ChildPushBack(panel);
        for (int p = 0; p < 4; ++p) {
            // Four neighbouring letters of six, so the pages of one round differ in colour: round
            // 5 uses F, A, B and C.
            const char letter = char('A' + (round + p) % 6);
            tabs->AddTab(intrusive_ptr<UI_TabView>(new ColourPage(std::string(1, letter), ColourOf(letter))));
            panel->AddTab(intrusive_ptr<UI_TabView>(new ColourPage(std::string(2, letter), ColourOf(letter))));
        }
        // The panel gets its size only after its pages, the tab container before them, so both
        // orders are run through.
        panel->UI_SetLocalRectF(RectT<float>(220, 4, 250, 120));
        // Over 20 rounds each of the four pages is brought to the front five times.
        tabs->BringTabToFront(unsigned(round % 4));
        panel->DisplayTab(unsigned(round % 4));
        // Drops the local references, which would otherwise keep the containers alive after the
        // window and hold the live count above zero at the end of the round.
        tabs.reset();
        panel.reset();
        window->UI_Show(true);
        // Has the pending paint done at once, so that the round really draws before it ends.
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveContainers, rounds)) << "round " << round;
    }
}
