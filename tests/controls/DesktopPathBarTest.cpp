// A path bar in a native window, driven by injected input. A click on an
// atom's text holds the atom down before the host hears of it; a click on
// its popup part tells the host that part's place on the screen. The "..."
// button opens the whole path in a popup window over the bar, which a press
// or a wheel turn elsewhere, a key or the activation of another window
// closes, handing the keyboard focus back; a click on a copied atom acts on
// the bar's own atom. Bars whose popups open and close many times give back
// every node and native object they took.
//
// Every test works in a child window of the program's one frame; the
// popups are the library's top-level popup windows.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "UI_PathBar.h"
#include "UI_PlacardView.h"
#include "UI_PopupWindow.h"
#include "UI_ScrollView.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::PathBarActionFunction;
using zarnui::controls::UI_PathAtomButton;
using zarnui::controls::UI_PathBar;
using zarnui::controls::UI_PathBarAction;
using zarnui::controls::UI_PopupWindow;
using zarnui::controls::UI_ScUpdatePathBar;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_Node;

namespace {

std::string Str(const RectT<float>& r)
{
    return std::to_string(int(r.left)) + "," + std::to_string(int(r.top)) + "," + std::to_string(int(r.width)) + "," +
           std::to_string(int(r.height));
}

void Fill(UI_PathBar& bar, const zarnui::pinxel::SupplierInterface* supplier, const std::vector<const char*>& names,
          const std::vector<bool>& popups, int depressed)
{
    UI_ScUpdatePathBar update(&bar);
    for (std::size_t i = 0; i < names.size(); ++i)
        bar.AddPathAtom(supplier, UTF16String(names[i], names[i] + strlen(names[i])), nullptr, nullptr,
                        i < popups.size() && popups[i], int(i) == depressed);
}

std::vector<UI_PathAtomButton*> Atoms(const UI_PathBar& bar)
{
    std::vector<UI_PathAtomButton*> out;
    for (const intrusive_ptr<UI_ControlView>& e : bar.GetElements())
        if (UI_PathAtomButton* a = dynamic_cast<UI_PathAtomButton*>(e.get()))
            out.push_back(a);
    return out;
}

// A bar at (20, 20) in the host and, below it, a button that takes the
// keyboard focus: the focus the popups hand back.
class DesktopPathBarTest : public DesktopHostFixture {
protected:
    DesktopPathBarTest()
    {
        CreateHost(L"path bar");
        bar = intrusive_ptr<UI_PathBar>(new UI_PathBar);
        AddToHost(bar, RectT<float>(20, 20, 300, 24));
        focusTarget = intrusive_ptr<UI_TextButton>(new UI_TextButton);
        focusTarget->SetText(UTF16String(L"Focus"));
        focusTarget->SetWantsKeyboardFocus(true);
        AddToHost(focusTarget, RectT<float>(20, 150, 80, 24));
        bar->SetActionFunc(boost::make_shared<boost::function<bool(const UI_PathBarAction&)>>(
            [this](const UI_PathBarAction& a) {
                const UI_PathAtomButton* held = dynamic_cast<const UI_PathAtomButton*>(bar->GetDepressed());
                std::string s = std::to_string(int(a.GetAction())) + " " + std::to_string(a.GetPathAtomIndex()) + " " +
                                (a.GetPopupRect() ? Str(*a.GetPopupRect()) : std::string("none"));
                if (held)
                    s += " held " + std::to_string(held->GetIndex()) + " value " + std::to_string(int(held->GetValue()));
                actions.push_back(s);
                return true;
            }));
        ShowHost();
    }
    ~DesktopPathBarTest() override
    {
        if (bar)
            bar->ClosePopup();
        CloseHost();
    }

    // The host's client origin on the screen, independent of the node tree.
    POINT HostOrigin() const
    {
        POINT p = {0, 0};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // The press goes to the window under the pointer, whatever the nodes
    // there last heard of the pointer: a popup shown under a resting pointer
    // learns of it only once it moves.
    void ClickAt(const UI_Node& node, float x, float y)
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        InjectMouse(MOUSEEVENTF_MOVE, int(p.x), int(p.y));
        ASSERT_TRUE(PumpUntil([p] {
            POINT at;
            GetCursorPos(&at);
            return at.x == LONG(p.x) && at.y == LONG(p.y);
        }));
        PumpFor(50);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
    }
    // Opens the whole-path popup with a click on the right "...": the focus
    // on the button below first.
    void OpenByEllipses()
    {
        // A click soon after the last one would be its double click.
        PumpFor(GetDoubleClickTime() + 50);
        ASSERT_TRUE(focusTarget->UI_GainKeyboardFocus());
        ASSERT_TRUE(bar->GetRightEllipses()->UI_IsShown());
        ClickAt(*bar->GetRightEllipses(), 9, 7);
        ASSERT_TRUE(PumpUntil([this] { return bar->IsPoppedUp(); }));
        popupWindow = bar->GetPopup()->GetPlatformWindow();
        // Wine maps the window a little later: until then the pointer over it
        // is over the host.
        ASSERT_TRUE(PumpUntil([this] {
            const RectT<long> r = bar->GetPopup()->UI_GetGlobalStructureRect();
            const POINT middle = {r.left + r.width / 2, r.top + r.height / 2};
            const HWND under = WindowFromPoint(middle);
            return under == popupWindow || GetParent(under) == popupWindow;
        }));
        PumpFor(100);
    }
    // The popup went, its native window with it, and the focus is back.
    void ExpectClosedAndFocusBack()
    {
        EXPECT_TRUE(PumpUntil([this] { return !bar->IsPoppedUp(); }));
        EXPECT_TRUE(PumpUntil([this] { return !IsWindow(popupWindow); }));
        EXPECT_EQ(focusTarget.get(), UI_Node::UI_GetKeyboardFocusLeafNode());
        EXPECT_EQ(0u, manager.GetMouseEventFiltersSize());
    }

    intrusive_ptr<UI_PathBar> bar;
    intrusive_ptr<UI_TextButton> focusTarget;
    std::vector<std::string> actions;
    HWND popupWindow = nullptr;
};

const std::vector<const char*> kLongPath = {"Computer", "Disk", "Users", "Somebody", "Documents", "Letters"};

} // namespace

TEST_F(DesktopPathBarTest, AClickOnTheTextHoldsTheAtomDownBeforeTheHostHearsOfIt)
{
    Fill(*bar, supplier.get(), {"Disk", "Users", "Me"}, {false, true, false}, 0);
    UI_PathAtomButton* users = Atoms(*bar)[1];
    ClickAt(*users, 6, 9);
    ASSERT_TRUE(PumpUntil([this] { return !actions.empty(); }));
    EXPECT_EQ("0 1 none held 1 value 1", actions[0]);
    EXPECT_TRUE(bar->IsDepressed(users));
    EXPECT_TRUE(Atoms(*bar)[0]->IsDimmed());
    EXPECT_FALSE(Atoms(*bar)[2]->IsDimmed());
}

TEST_F(DesktopPathBarTest, APopupPartTellsTheHostItsPlaceOnTheScreen)
{
    Fill(*bar, supplier.get(), {"Disk", "Users", "Me"}, {false, true, false}, 0);
    UI_PathAtomButton* users = Atoms(*bar)[1];
    const RectT<float> atom = users->UI_GetLocalRectF(true);
    ClickAt(*users, atom.width - 5, 9);
    ASSERT_TRUE(PumpUntil([this] { return !actions.empty(); }));
    // The bar at (20, 20), its strip 18 right and 2 down in it, the part the
    // atom's last 13 pixels.
    const POINT o = HostOrigin();
    const RectT<float> part(float(o.x + 20 + 18) + atom.left + atom.width - 13, float(o.y + 20 + 2), 13, atom.height);
    EXPECT_EQ("1 1 " + Str(part) + " held 0 value 1", actions[0]);
    // Nothing else is held, and the host's yes pops the atom up.
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[0]));
    EXPECT_TRUE(bar->IsPopupUp(users));
}

TEST_F(DesktopPathBarTest, TheBarPaintsItsStripAndDividerAndDimsTheLabelsUpstream)
{
    ScThemeColours colours;
    colours.SetRgb(277, 0x40A060); // the strip
    colours.SetRgb(183, 0x102030); // the divider's dark line
    colours.SetRgb(184, 0xF0E0D0); // and its light one
    colours.SetRgb(49, 0x0000FF);  // a label
    colours.SetRgb(53, 0xFF0000);  // a dimmed label
    Fill(*bar, supplier.get(), {"Disk", "Users", "Me"}, {}, 1);
    InvalidateRect(hwnd, nullptr, TRUE);
    MovePointerTo(*bar, 400, 250);
    PumpFor(50);
    Capture();
    // In the host: the bar at (20, 20), its strip 18 right and 2 down in it.
    auto inHost = [](const UI_PathAtomButton* a) {
        const RectT<float> r = a->UI_GetLocalRectF(true);
        return RectT<long>(long(20 + 18 + r.left), long(22 + r.top), long(r.width), long(r.height));
    };
    const RectT<long> dimmed = inHost(Atoms(*bar)[0]);
    const RectT<long> downstream = inHost(Atoms(*bar)[2]);
    EXPECT_TRUE(Has(dimmed, 0xFF0000));
    EXPECT_FALSE(Has(dimmed, 0x0000FF));
    EXPECT_TRUE(Has(downstream, 0x0000FF));
    EXPECT_FALSE(Has(downstream, 0xFF0000));
    EXPECT_EQ(0x40A060u, pixels->At(25, 30));
    // The two lowest rows of the 24 high bar.
    EXPECT_EQ(0x102030u, pixels->At(200, 42));
    EXPECT_EQ(0xF0E0D0u, pixels->At(200, 43));
    EXPECT_EQ(0xFFFFFFu, pixels->At(200, 44));
}

TEST_F(DesktopPathBarTest, TheWholePathPopupLiesOverTheBarAndClosesOnAnythingElse)
{
    Fill(*bar, supplier.get(), kLongPath, {}, 0);
    ASSERT_GT(bar->GetPlacard()->UI_GetLocalRectF(false).width, 264);

    OpenByEllipses();
    const RectT<long> place = bar->GetPopup()->UI_GetGlobalStructureRect();
    const POINT o = HostOrigin();
    EXPECT_EQ(o.x + 20, place.left);
    EXPECT_EQ(o.y + 20, place.top);
    EXPECT_EQ(300, place.width);
    EXPECT_EQ(36, place.height);
    EXPECT_EQ(bar->GetPopup(), UI_Node::UI_GetKeyboardFocusLeafNode());
    EXPECT_EQ(1u, manager.GetMouseEventFiltersSize());

    // A wheel turn inside leaves it open.
    MovePointerTo(*bar, 150, 20);
    InjectWheelTurn(-1);
    PumpFor(150);
    EXPECT_TRUE(bar->IsPoppedUp());

    struct Case {
        const char* name;
        std::function<void()> act;
    } const cases[] = {
        {"a press on the host beside it",
         [this] {
             ClickHostBeside(*bar, 150, 80);
             // The press still reached its target.
             EXPECT_FALSE(host->presses.empty());
         }},
        {"a wheel turn on the host",
         [this] {
             MovePointerTo(*bar, 150, 80);
             PumpFor(50);
             InjectWheelTurn(-1);
         }},
        {"a key", [] { TapKey('A'); }},
        {"another window activated", [] { ActivateAndSettle(DesktopFrame()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!bar->IsPoppedUp())
            OpenByEllipses();
        ASSERT_TRUE(bar->IsPoppedUp());
        c.act();
        ExpectClosedAndFocusBack();
    }
}

TEST_F(DesktopPathBarTest, APopupThatReplacesAnOpenOneHandsTheFocusBackToWhereItWasFirst)
{
    Fill(*bar, supplier.get(), kLongPath, {}, 0);
    OpenByEllipses();
    const HWND first = popupWindow;
    bar->OpenPopup(intrusive_ptr<UI_PopupWindow>(new zarnui::controls::UI_WholePathPopup(supplier.get(), bar.get())));
    popupWindow = bar->GetPopup()->GetPlatformWindow();
    EXPECT_TRUE(PumpUntil([first] { return !IsWindow(first); }));
    ASSERT_TRUE(PumpUntil([this] { return GetForegroundWindow() == popupWindow; }));
    TapKey('A');
    ExpectClosedAndFocusBack();
}

TEST_F(DesktopPathBarTest, TheFocusGoesBackOnlyToANodeStillInAWindow)
{
    static int live = 0;
    typedef LiveCounted<UI_TextButton, &live> CountedButton;
    Fill(*bar, supplier.get(), kLongPath, {}, 0);
    {
        intrusive_ptr<UI_TextButton> gone(new CountedButton);
        gone->SetWantsKeyboardFocus(true);
        AddToHost(gone, RectT<float>(120, 150, 80, 24));
        ASSERT_TRUE(gone->UI_GainKeyboardFocus());
    }
    UI_Node* gone = UI_Node::UI_GetKeyboardFocusLeafNode();
    bar->OpenWholePathPopup();
    ASSERT_TRUE(bar->IsPoppedUp());
    // The host lets go of the node that had the focus: the popup parent
    // keeps it until the popup closes, and then gives it nothing.
    host->ChildRemove(intrusive_ptr<UI_Node>(gone));
    EXPECT_EQ(1, live);
    bar->ClosePopup();
    EXPECT_EQ(0, live);
    EXPECT_NE(gone, UI_Node::UI_GetKeyboardFocusLeafNode());
}

TEST_F(DesktopPathBarTest, ACopiedAtomInThePopupActsOnTheBarsAtomAndClosesIt)
{
    Fill(*bar, supplier.get(), kLongPath, {}, 0);
    OpenByEllipses();
    // The popup's first row holds copies of the first atoms: the second atom
    // is its third element.
    UI_Node* row = bar->GetPopup()->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0).get();
    UI_PathAtomButton* copy = dynamic_cast<UI_PathAtomButton*>(row->ChildGet(2).get());
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(Atoms(*bar)[1], copy->GetSourceAtom());
    ClickAt(*copy, 6, 9);
    ASSERT_TRUE(PumpUntil([this] { return !actions.empty(); }));
    EXPECT_EQ("0 1 none held 1 value 1", actions[0]);
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[1]));
    ExpectClosedAndFocusBack();
}

TEST_F(DesktopPathBarTest, ThePopupParentReleasesItsPopupAndNeverHearsFromItAfterItWent)
{
    using zarnui::controls::UI_WholePathPopup;
    Fill(*bar, supplier.get(), {"Disk", "Users"}, {}, 0);
    intrusive_ptr<UI_WholePathPopup> popup(new UI_WholePathPopup(supplier.get(), bar.get()));
    EXPECT_FALSE(bar->IsPoppedUp());
    bar->OpenPopup(popup);
    EXPECT_TRUE(bar->IsPoppedUp());
    EXPECT_EQ(popup.get(), bar->GetPopup());
    EXPECT_EQ(1u, manager.GetMouseEventFiltersSize());

    // A second popup replaces the first, which no longer closes the bar's.
    intrusive_ptr<UI_WholePathPopup> second(new UI_WholePathPopup(supplier.get(), bar.get()));
    bar->OpenPopup(second);
    EXPECT_EQ(second.get(), bar->GetPopup());
    EXPECT_EQ(nullptr, popup->GetPopupParent());
    EXPECT_FALSE(popup->UI_IsShown());
    EXPECT_TRUE(popup->UI_DoKeyboardEvent(popup.get(), KeyDown('A')));
    EXPECT_TRUE(bar->IsPoppedUp());
    // A key in the open one closes it; held here, it is hidden.
    EXPECT_TRUE(second->UI_DoKeyboardEvent(second.get(), KeyDown('A')));
    EXPECT_FALSE(bar->IsPoppedUp());
    EXPECT_FALSE(second->UI_IsShown());
    // Opened again, it closes through the bar again.
    bar->OpenPopup(second);
    EXPECT_EQ(bar.get(), second->GetPopupParent());
    EXPECT_TRUE(second->UI_DoKeyboardEvent(second.get(), KeyDown('A')));
    EXPECT_FALSE(bar->IsPoppedUp());
    EXPECT_FALSE(second->UI_IsShown());
    popup.reset();
    second.reset();
    EXPECT_EQ(0u, manager.GetMouseEventFiltersSize());

    // A bar that goes while a host still holds its popup: the popup lets go
    // of it and asks nobody.
    popup.reset(new UI_WholePathPopup(supplier.get(), bar.get()));
    bar->OpenPopup(popup);
    ASSERT_TRUE(bar->IsPoppedUp());
    host->ChildRemove(intrusive_ptr<UI_Node>(bar));
    bar.reset();
    EXPECT_EQ(nullptr, popup->GetPopupParent());
    EXPECT_FALSE(popup->UI_IsShown());
    EXPECT_TRUE(popup->UI_DoKeyboardEvent(popup.get(), KeyDown('A')));
    popup->UI_ActivationChanged(UI_Node::kDeactivated);
    EXPECT_TRUE(popup->UI_DoMouseEvent(popup.get(), Mouse(MouseEvent::kActionDown, 3, 3)));
}

TEST(DesktopPathBarLeakTest, PopupsOpenedAndClosedGiveBackWhatTheyTook)
{
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(new zarnui::pinxel::OSSupplier);
    EnsureWindowClass();
    static int live = 0;
    typedef LiveCounted<UI_PathBar, &live> CountedBar;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        intrusive_ptr<UI_PathBar> bar(new CountedBar);
        bar->UI_SetLocalRectF(RectT<float>(10, 10, 200, 24));
        bar->UI_Show(true);
        window->ChildPushBack(bar);
        window->UI_Show(true);
        Fill(*bar, supplier.get(), kLongPath, {false, true}, 2);
        for (int i = 0; i < 3; ++i) {
            bar->OpenWholePathPopup();
            ASSERT_TRUE(bar->IsPoppedUp());
            const HWND popup = bar->GetPopup()->GetPlatformWindow();
            PumpFor(30);
            bar->ClosePopup();
            ASSERT_FALSE(IsWindow(popup));
        }
        // One left open goes with the bar.
        bar->OpenWholePathPopup();
        window->DeleteChildren();
        bar.reset();
        EXPECT_EQ(0u, manager.GetMouseEventFiltersSize());
        EXPECT_TRUE(EndRound(window, 30, live, rounds));
    }
}
