// List boxes in a native window under injected clicks, moves and keys: the
// selection a run of plain, Shift and Ctrl clicks leaves in multiple and
// single selection, a click on empty space, the arrows, type-to-select, the
// pointer highlight, the frame in the focus colour while the list holds the
// focus, and windows of filled lists made and destroyed many times that
// give back every node and native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "ListBoxTestSupport.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_ScrollView.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_ListBoxItem;

namespace {

const float kLeft = 20, kTop = 16;
int gLiveNodes = 0;

std::uint32_t RgbOf(const zarnui::pinxel::ColorRGBA& c)
{
    auto byte = [](float v) { return std::uint32_t(int(v * 255.0f + 0.5f)) & 0xFF; };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

class CountedList : public UI_ListBox {
public:
    CountedList(bool horizontal, bool boxes, bool highlight) : UI_ListBox(horizontal, boxes, highlight)
    {
        ++gLiveNodes;
    }
    ~CountedList() override { --gLiveNodes; }
};

class CountedItem : public UI_ListBoxItem {
public:
    CountedItem() { ++gLiveNodes; }
    ~CountedItem() override { --gLiveNodes; }
};

class DesktopListBox : public DesktopHostFixture {
protected:
    DesktopListBox()
    {
        CreateHost(L"list boxes");
        ShowHost();
        SetFocus(hwnd);
        // A pointer already where a test moves it would tell the list
        // nothing: it starts off the host.
        InjectMouse(MOUSEEVENTF_MOVE, GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        PumpFor(50);
    }
    ~DesktopListBox() override
    {
        for (WORD vk : {VK_SHIFT, VK_CONTROL})
            if (GetAsyncKeyState(vk) < 0)
                InjectKey(vk, true);
        PumpFor(20);
        CloseHost();
        list.reset();
    }

    // A list of 180 x 200 at (kLeft, kTop) of the host with the labels.
    void Make(const std::vector<std::string>& labels, bool multiple, bool trackHighlight = false)
    {
        if (list)
            host->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(list));
        list = new UI_ListBox(false, false, trackHighlight);
        AddToHost(list, RectT<float>(kLeft, kTop, 180, 200));
        list->Init();
        list->SetSupportMultipleSelections(multiple);
        for (const std::string& label : labels)
            list->AppendItem(U(label));
        log.clear();
        list->SetItemSelectedCallback(boost::make_shared<boost::function<void()>>([this] { log.push_back("selected"); }));
        list->SetItemHighlightedCallback(
            boost::make_shared<boost::function<void()>>([this] { log.push_back("highlighted"); }));
        UpdateWindow(hwnd);
    }
    void MakeNumbered(int count, bool multiple)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < count; ++i)
            labels.push_back("item " + std::to_string(i));
        Make(labels, multiple);
    }

    // A click in the middle of the item with the modifier key held, once
    // the list has taken it in.
    void ClickItem(unsigned long index, WORD modifier = 0)
    {
        const UI_ListBoxItem& item = *list->GetItem(index);
        MovePointerOnto(item, 60, item.UI_GetLocalRectF(false).height / 2);
        // A pointer move gives the modifiers the X server holds: the key goes
        // down after it.
        if (modifier)
            InjectKey(modifier, false);
        const std::size_t before = log.size();
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpUntil([&] { return log.size() > before; }, 500);
        PumpFor(20);
        if (modifier)
            InjectKey(modifier, true);
        PumpFor(20);
    }
    void Key(WORD vk, bool extended = false)
    {
        TapKey(vk, extended);
        PumpFor(40);
    }
    std::string Selection() const { return Text(list->GetSelectedItems()); }
    std::string Shown() const
    {
        std::string out;
        for (unsigned long i = 0; i < list->CountItems(); ++i)
            out += list->GetItem(i)->IsSelected() ? "x" : ".";
        return out;
    }

    intrusive_ptr<UI_ListBox> list;
    Log log;
};

} // namespace

TEST_F(DesktopListBox, ShiftAndCtrlClicksSelectRangesAndSingleItems)
{
    MakeNumbered(10, true);
    struct Step {
        unsigned long index;
        WORD modifier;
        const char* selection;
        long anchor;
    };
    const Step steps[] = {{2, 0, "{2}", 2},
                          {5, VK_SHIFT, "{2,3,4,5}", 2},
                          {8, VK_CONTROL, "{2,3,4,5,8}", 8},
                          {6, VK_SHIFT, "{2,3,4,5,6,7,8}", 8},
                          {4, VK_CONTROL, "{2,3,5,6,7,8}", 8},
                          {1, 0, "{1}", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.index) + " with " + std::to_string(s.modifier));
        ClickItem(s.index, s.modifier);
        EXPECT_EQ(s.selection, Selection());
        EXPECT_EQ(s.anchor, list->GetAnchor());
    }
    EXPECT_EQ(".x........", Shown());
    EXPECT_EQ(6u, log.size());
    EXPECT_EQ(list.get(), zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode());
}

TEST_F(DesktopListBox, SingleSelectionTakesOneItemAndCtrlOnTheLastSelectedFallsBackToTheFirst)
{
    MakeNumbered(6, false);
    ClickItem(3);
    ClickItem(5, VK_CONTROL);
    EXPECT_EQ("{5}", Selection());
    EXPECT_EQ(".....x", Shown());
    ClickItem(2, VK_SHIFT);
    EXPECT_EQ("{2}", Selection());
    ClickItem(2, VK_CONTROL);
    EXPECT_EQ("{0}", Selection()) << "none selected is not supported";
    EXPECT_EQ(0, list->GetAnchor());
    EXPECT_EQ("x.....", Shown());

    // Multiple selection: the last selected item Ctrl-clicked away.
    MakeNumbered(6, true);
    ClickItem(4, VK_CONTROL);
    ClickItem(4, VK_CONTROL);
    EXPECT_EQ("{0}", Selection());
    list->SetSupportNoneSelected(true);
    ClickItem(0, VK_CONTROL);
    EXPECT_EQ("{}", Selection());
    EXPECT_EQ(-1, list->GetAnchor());
}

TEST_F(DesktopListBox, AClickOnEmptySpaceClearsTheSelectionWithoutACallback)
{
    MakeNumbered(4, true);
    ClickItem(1);
    ClickItem(3, VK_CONTROL);
    const float below = list->GetItem(3)->UI_GetLocalRectF(true).Bottom() + 40;
    // Apart, so that the second click is no double click.
    float x = 60;
    auto clickBelow = [&] {
        x += 40;
        MovePointerOnto(*list, x, below);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(80);
    };
    log.clear();
    clickBelow();
    EXPECT_EQ("{1,3}", Selection()) << "the flags are off";
    list->SetSupportNoneSelected(true);
    list->SetSupportDeselectAllOnEmptyListClick(true);
    clickBelow();
    EXPECT_EQ("{}", Selection());
    EXPECT_EQ("....", Shown());
    EXPECT_EQ(-1, list->GetAnchor());
    EXPECT_TRUE(log.empty());
}

TEST_F(DesktopListBox, ArrowsAndTypedLettersMoveTheSelection)
{
    Make({"apple", "Banana", "cherry", "berry", "date"}, false);
    ClickItem(0);
    Key(VK_DOWN, true);
    EXPECT_EQ("{1}", Selection());
    Key(VK_DOWN, true);
    Key(VK_RIGHT, true);
    EXPECT_EQ("{3}", Selection());
    Key(VK_UP, true);
    EXPECT_EQ("{2}", Selection());
    Key(VK_LEFT, true);
    EXPECT_EQ("{1}", Selection());

    ClickItem(0);
    struct Step {
        WORD vk;
        const char* selection;
    };
    // b, b again, then wrapping; B with Shift the same; d, then d again with
    // no other item beginning so.
    const Step steps[] = {{'B', "{1}"}, {'B', "{3}"}, {'B', "{1}"}, {'D', "{4}"}, {'D', "{4}"}, {'A', "{0}"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, char(s.vk)));
        Key(s.vk);
        EXPECT_EQ(s.selection, Selection());
    }
    InjectKey(VK_SHIFT, false);
    Key('B');
    InjectKey(VK_SHIFT, true);
    EXPECT_EQ("{1}", Selection()) << "an upper-case letter";
}

TEST_F(DesktopListBox, ThePointerHighlightsTheRowUnderIt)
{
    std::vector<std::string> labels{"one", "two", "three", "four"};
    Make(labels, false, true);
    const UI_ListBoxItem& second = *list->GetItem(1);
    MovePointerOnto(second, 60, 5);
    MovePointerTo(second, 62, 6);
    ASSERT_TRUE(PumpUntil([&] { return second.IsHighlighted(); }));
    MovePointerOnto(*list->GetItem(2), 60, 5);
    MovePointerTo(*list->GetItem(2), 62, 6);
    ASSERT_TRUE(PumpUntil([&] { return list->GetItem(2)->IsHighlighted(); }));
    EXPECT_FALSE(second.IsHighlighted());
    // The highlighted row paints in the highlight colour.
    Capture();
    const RectT<float> r = list->GetItem(2)->UI_GetLocalRectF(false);
    const PointT<float> p = list->GetItem(2)->UI_LocalToGlobalF(PointT<float>(r.width - 30, r.height / 2));
    POINT q = {LONG(p.x), LONG(p.y)};
    ScreenToClient(hwnd, &q);
    EXPECT_EQ(RgbText(RgbOf(zarnui::ui::GetColor(235))), RgbText(pixels->At(q.x, q.y)));
}

TEST_F(DesktopListBox, TheFrameShowsTheFocusColourWhileTheListHoldsTheFocus)
{
    MakeNumbered(3, false);
    const std::uint32_t focused = RgbOf(zarnui::ui::GetColor(267));
    auto frameAt = [this](int y) {
        Capture();
        return RgbText(pixels->At(int(kLeft), int(kTop) + y));
    };
    // Without the focus the frame takes colour 232 over the background.
    const std::string unfocused = frameAt(100);
    ASSERT_NE(RgbText(focused), unfocused);
    ClickItem(1);
    EXPECT_EQ(RgbText(focused), frameAt(100));
    EXPECT_EQ(RgbText(focused), RgbText(pixels->At(int(kLeft + 179), int(kTop) + 150)));
    list->SetIndicateFocus(false);
    EXPECT_EQ(unfocused, frameAt(100));
    list->SetIndicateFocus(true);
    // The focus elsewhere.
    list->UI_LoseKeyboardFocus();
    PumpFor(40);
    EXPECT_EQ(unfocused, frameAt(100));
}

TEST_F(DesktopListBox, AFillLeftForThePaintShowsWhatAFillFinishedBeforeItShows)
{
    // A fill brings the view up to date on the first look at it: in the
    // window's paint itself, or earlier when the host reads the view. Both
    // show the same rows in the same pixels.
    auto fill = [this](bool readFirst) {
        Make({}, false);
        for (int i = 0; i < 200; ++i)
            list->AppendItem(U("row " + std::to_string(i)));
        if (readFirst)
            list->GetScrollView();
        UpdateWindow(hwnd);
        PumpFor(60);
        Capture();
        std::vector<std::uint32_t> out;
        for (int y = int(kTop); y < int(kTop) + 200; ++y)
            for (int x = int(kLeft); x < int(kLeft) + 180; ++x)
                out.push_back(pixels->At(x, y));
        const RectT<float> v = list->GetScrollView()->GetViewedContentRectF();
        EXPECT_EQ(list->GetItem(199)->UI_GetLocalRectF(true).Bottom(), v.Bottom()) << readFirst;
        return out;
    };
    const std::vector<std::uint32_t> inPaint = fill(false);
    const std::vector<std::uint32_t> before = fill(true);
    ASSERT_EQ(before.size(), inPaint.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        differing += before[i] != inPaint[i];
    EXPECT_EQ(0u, differing);
}

TEST_F(DesktopListBox, WindowsOfFilledListsGiveBackEveryNodeAndObject)
{
    const int kRounds = 5;
    const int kLists = 20; // 100 lists in all
    host->DeleteChildren();
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int i = 0; i < kLists; ++i) {
            intrusive_ptr<UI_ListBox> l(new CountedList(i % 4 == 3, i % 2 == 1, i % 3 == 0));
            l->UI_SetLocalRectF(RectT<float>(float(4 + (i % 5) * 90), float(4 + (i / 5) * 70), 84, 64));
            l->UI_Show(true);
            window->ChildPushBack(l);
            l->Init();
            l->SetSupportMultipleSelections(true);
            for (int k = 0; k < 30; ++k)
                l->AppendItem(U("row " + std::to_string(k)));
            l->AppendItem(intrusive_ptr<UI_ListBoxItem>(new CountedItem));
            l->SelectItem(static_cast<unsigned long>(i), true);
            l->RemoveItem(2);
            l->InsertItem(1, U("inserted"));
        }
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        window->DeleteChildren();
        ASSERT_TRUE(EndRound(window, 20, gLiveNodes, rounds)) << "round " << round;
    }
}
