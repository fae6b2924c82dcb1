// Controls containers in a real window with injected input: a press on an
// empty spot takes the focus and a press on a control goes to the control,
// Tab and Shift+Tab move among the controls, a move capture begun as an
// arranging mode would begin it follows injected moves and keys (Shift,
// Ctrl, Caps Lock, Escape), the file dialogs save and restore a layout
// through real files, filled in or cancelled from inside their modal loop,
// refused layouts leave the container shown and untouched, the container
// control view paints its container's controls where its size lets them
// show, and rounds of containers with controls give back what they took.
#include "DesktopControlsSupport.h"
#include "FileDialogDriver.h"
#include "ThemeColoursSupport.h"

#include "PropList.h"
#include "UI_Checkbox.h"
#include "UI_ContainerControlView.h"
#include "UI_ControlsContainer.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::MoveNodeCapture;
using zarnui::controls::SaveControlsLayout;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_ContainerControlView;
using zarnui::controls::UI_ControlsContainer;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::ui::MouseEvent;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
namespace pinxel = zarnui::pinxel;
namespace plu = zarncore::proplist::utils;

namespace {

int gLiveNodes = 0;

std::string Text(const RectT<float>& r)
{
    return Fmt(r.left) + "," + Fmt(r.top) + " " + Fmt(r.width) + "x" + Fmt(r.height);
}

// A view that covers itself with one colour.
class Filler : public UI_SubView {
public:
    explicit Filler(unsigned rgb) : mColour(OpaqueRgb(rgb)) { UI_SetNodeID("filler"); }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(mColour, UI_GetLocalRectF(false));
    }

private:
    pinxel::ColorRGBA mColour;
};

// A container of 400 x 240 at (20, 20) of the window that wants the focus,
// with two check boxes and a text button that want it too, in that order,
// and a static text that does not.
class DesktopControlsContainer : public DesktopHostFixture {
protected:
    DesktopControlsContainer()
    {
        CreateHost(L"controls container");
        container = intrusive_ptr<UI_ControlsContainer>(new UI_ControlsContainer);
        container->SetWantsKeyboardFocus(true);
        AddToHost(container, RectT<float>(20, 20, 400, 240));
        first = intrusive_ptr<UI_Checkbox>(new UI_Checkbox);
        first->SetText(UTF16String(L"First"));
        button = intrusive_ptr<UI_TextButton>(new UI_TextButton);
        button->SetText(UTF16String(L"Second"));
        last = intrusive_ptr<UI_Checkbox>(new UI_Checkbox);
        last->SetText(UTF16String(L"Third"));
        label = intrusive_ptr<UI_StaticText>(new UI_StaticText);
        label->SetValue(UTF16String(L"A label"));
        const RectT<float> rects[4] = {RectT<float>(20, 20, 100, 16), RectT<float>(20, 60, 100, 24),
                                       RectT<float>(20, 100, 100, 16), RectT<float>(200, 20, 100, 16)};
        UI_ControlView* controls[4] = {first.get(), button.get(), last.get(), label.get()};
        for (int i = 0; i < 4; ++i) {
            controls[i]->SetWantsKeyboardFocus(i < 3);
            controls[i]->UI_SetLocalRectF(rects[i]);
            controls[i]->UI_Show(true);
            container->GetContentView()->ChildPushBack(intrusive_ptr<UI_Node>(controls[i]));
        }
        mCapsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
        ShowHost();
        SetFocus(hwnd);
    }
    ~DesktopControlsContainer() override
    {
        for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetAsyncKeyState(vk) < 0)
                InjectKey(vk, true);
        PumpFor(20);
        if (((GetKeyState(VK_CAPITAL) & 1) != 0) != mCapsWasOn)
            TapKey(VK_CAPITAL);
        PumpFor(20);
        CloseHost();
    }

    // A click at a point of the node, in its own coordinates; returns once
    // the focus leaf is the expected node.
    void ClickAndExpectFocus(const UI_Node& node, float x, float y, const UI_Node* expected)
    {
        MovePointerOnto(node, x, y);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(PumpUntil([&] { return UI_Node::UI_GetKeyboardFocusLeafNode() == expected; }))
            << "focus is on " << FocusName();
        PumpFor(30);
    }
    void TabAndExpectFocus(bool backward, const UI_Node* expected)
    {
        if (backward)
            InjectKey(VK_SHIFT, false);
        TapKey(VK_TAB);
        if (backward)
            InjectKey(VK_SHIFT, true);
        EXPECT_TRUE(PumpUntil([&] { return UI_Node::UI_GetKeyboardFocusLeafNode() == expected; }))
            << "focus is on " << FocusName();
    }
    static std::string FocusName()
    {
        const UI_Node* leaf = UI_Node::UI_GetKeyboardFocusLeafNode();
        return leaf ? leaf->UI_GetNodeID() + " " + typeid(*leaf).name() : std::string("nothing");
    }

    // The pointer at a point of the window, once the window knows it.
    void PointerAt(float x, float y)
    {
        MovePointerTo(*host, x, y);
        ASSERT_TRUE(PumpUntil([&] {
            POINT p;
            GetCursorPos(&p);
            const PointT<float> at = host->UI_LocalToGlobalF(PointT<float>(x, y));
            return p.x == long(at.x) && p.y == long(at.y);
        }));
        PumpFor(30);
    }
    // Begins a move capture of the node on the window, as from a press at
    // the window's point (x, y) with the modifier keys.
    void BeginMove(const intrusive_ptr<UI_Node>& node, float x, float y, unsigned char mods = 0)
    {
        PointerAt(x, y);
        manager.BeginInputCapture(new MoveNodeCapture(node, host, Mouse(MouseEvent::kActionDown, x, y, 1, 1, mods)));
        ASSERT_TRUE(IsCapturing(manager));
    }
    // Waits until the node has the rectangle, then checks it.
    void ExpectRect(const UI_Node& node, const char* expected)
    {
        PumpUntil([&] { return Text(node.UI_GetLocalRectF(true)) == expected; }, 1500);
        EXPECT_EQ(expected, Text(node.UI_GetLocalRectF(true)));
    }
    void Key(WORD vk, WORD modifier = 0)
    {
        if (modifier)
            InjectKey(modifier, false);
        TapKey(vk, true);
        if (modifier)
            InjectKey(modifier, true);
    }

    intrusive_ptr<UI_ControlsContainer> container;
    intrusive_ptr<UI_Checkbox> first;
    intrusive_ptr<UI_TextButton> button;
    intrusive_ptr<UI_Checkbox> last;
    intrusive_ptr<UI_StaticText> label;

private:
    bool mCapsWasOn = false;
};

} // namespace

TEST_F(DesktopControlsContainer, PressOnAnEmptySpotTakesTheFocusAndOnAControlGoesToIt)
{
    const UI_Node& content = *container->GetContentView();
    ClickAndExpectFocus(content, 300, 200, container.get());
    EXPECT_TRUE(container->UI_HasKeyboardFocus(true));
    ClickAndExpectFocus(*first, 7, 7, first.get());
    EXPECT_EQ(zarnui::controls::kCheckboxValueOn, first->GetValue());
    // A control that does not want the focus is no empty spot: the press
    // goes on to the window and the focus stays.
    host->presses.clear();
    ClickAndExpectFocus(*label, 10, 8, first.get());
    ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
    EXPECT_EQ("UI_StaticText", host->presses.back());
    EXPECT_EQ(first.get(), UI_Node::UI_GetKeyboardFocusLeafNode());
    ClickAndExpectFocus(content, 390, 5, container.get());
    ClickAndExpectFocus(*button, 50, 12, button.get());
}

// Without wanting the focus the container asks its parents, as every node
// does: the focus stays where it was.
TEST_F(DesktopControlsContainer, ContainerThatWantsNoFocusLeavesItWhereItWas)
{
    container->SetWantsKeyboardFocus(false);
    ClickAndExpectFocus(*button, 50, 12, button.get());
    ClickAndExpectFocus(*container->GetContentView(), 300, 200, button.get());
}

TEST_F(DesktopControlsContainer, TabAndShiftTabMoveAmongTheControls)
{
    ClickAndExpectFocus(*first, 7, 7, first.get());
    struct Case {
        bool backward;
        const UI_Node* focus;
    } steps[] = {{false, button.get()}, {false, last.get()}, {true, button.get()}, {true, first.get()}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.focus->UI_GetNodeID() + (c.backward ? " backward" : " forward"));
        TabAndExpectFocus(c.backward, c.focus);
    }
}

// The steps of one move capture of the text button, each with the
// rectangle it leaves the button at. The button starts at (20, 60), 100 x
// 24, in a container of scale 1.
TEST_F(DesktopControlsContainer, MoveCaptureFollowsMovesAndKeysAndEscapeRestores)
{
    BeginMove(button, 100, 100);
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* rect;
    };
    const Step steps[] = {
        {"a move", [this] { PointerAt(130, 112); }, "50,72 100x24"},
        {"a Shift move mostly to the right keeps to x",
         [this] {
             InjectKey(VK_SHIFT, false);
             PumpFor(30);
             const PointT<float> p = host->UI_LocalToGlobalF(PointT<float>(170, 117));
             SetCursorPos(int(p.x), int(p.y));
             PumpFor(60);
             InjectKey(VK_SHIFT, true);
         },
         "90,60 100x24"},
        {"right", [this] { Key(VK_RIGHT); }, "91,60 100x24"},
        {"Shift+right", [this] { Key(VK_RIGHT, VK_SHIFT); }, "101,60 100x24"},
        {"Ctrl+right", [this] { Key(VK_RIGHT, VK_CONTROL); }, "101.1,60 100x24"},
        {"up", [this] { Key(VK_UP); }, "101.1,59 100x24"},
        {"Caps Lock on, right grows", [this] { TapKey(VK_CAPITAL); Key(VK_RIGHT); }, "101.1,59 101x24"},
        {"Caps Lock on, Shift+down grows by 10", [this] { Key(VK_DOWN, VK_SHIFT); }, "101.1,59 101x34"},
        {"Caps Lock on, left shrinks", [this] { Key(VK_LEFT); TapKey(VK_CAPITAL); }, "101.1,59 100x34"},
        {"Escape puts it back", [this] { TapKey(VK_ESCAPE); }, "20,60 100x24"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        ExpectRect(*button, s.rect);
    }
    EXPECT_TRUE(PumpUntil([this] { return !IsCapturing(manager); }));
    EXPECT_EQ(0, GetKeyState(VK_CAPITAL) & 1);
}

// The moved node keeps its place when the capture ends normally; a press
// with Alt held leaves the moves alone but not the keys; in a container of
// scale 2 a window pixel is half a unit.
TEST_F(DesktopControlsContainer, MoveCaptureEndsWhereItIsAndKnowsAltAndScale)
{
    BeginMove(first, 100, 100);
    PointerAt(110, 95);
    ExpectRect(*first, "30,15 100x16");
    manager.EndInputCapture(false);
    ExpectRect(*first, "30,15 100x16");

    BeginMove(first, 100, 100, 0x10);
    PointerAt(140, 140);
    PumpFor(60);
    ExpectRect(*first, "30,15 100x16");
    Key(VK_DOWN);
    ExpectRect(*first, "30,16 100x16");
    manager.EndInputCapture(false);

    container->SetScale(PointT<float>(2, 2));
    BeginMove(last, 100, 100);
    Key(VK_RIGHT);
    ExpectRect(*last, "20.5,100 100x16");
    PointerAt(110, 104);
    ExpectRect(*last, "25.5,102 100x16");
    TapKey(VK_ESCAPE);
    ExpectRect(*last, "20,100 100x16");
}

// The layout saved through the save dialog into a real file comes back
// through the open dialog; a cancelled save writes nothing and a cancelled
// open changes nothing.
TEST_F(DesktopControlsContainer, FileDialogsSaveAndRestoreTheLayout)
{
    TempDir temp;
    const std::wstring path = temp.File(L"layout.xml");
    {
        FileDialogDriver driver(IDOK, path);
        container->SaveLayoutToFileDialog();
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
    }
    // Written aside and moved into place: nothing else is left in the folder.
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((temp.Path() + L"\\*.*").c_str(), &found);
    std::vector<std::wstring> files;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                files.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(std::vector<std::wstring>{L"layout.xml"}, files);
    zarncore::PropList written, expected;
    plu::LoadPropList(UTF16String(path), written);
    SaveControlsLayout(*container, expected);
    EXPECT_TRUE(written == expected);

    {
        const std::wstring never = temp.File(L"never.xml");
        FileDialogDriver driver(IDCANCEL, never);
        container->SaveLayoutToFileDialog();
        ASSERT_TRUE(driver.opened);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(never.c_str()));
    }

    button->UI_SetLocalRectF(RectT<float>(5, 5, 50, 20));
    last->UI_SetLocalRectF(RectT<float>(300, 200, 20, 20));
    {
        FileDialogDriver driver(IDCANCEL, path);
        EXPECT_EQ(PointT<float>(0, 0), container->RestoreLayoutFromFileDialog());
        ASSERT_TRUE(driver.opened);
        EXPECT_EQ("5,5 50x20", Text(button->UI_GetLocalRectF(true)));
    }
    {
        FileDialogDriver driver(IDOK, path);
        EXPECT_EQ(PointT<float>(400, 240), container->RestoreLayoutFromFileDialog());
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
    }
    EXPECT_EQ("20,60 100x24", Text(button->UI_GetLocalRectF(true)));
    EXPECT_EQ("20,100 100x16", Text(last->UI_GetLocalRectF(true)));
    EXPECT_TRUE(container->UI_IsShown());
}

// Refused layouts leave the container shown and its controls where they
// were, on the screen too: the text button's face still paints at its
// place, and a layout without data changes nothing either.
TEST_F(DesktopControlsContainer, RefusedLayoutsLeaveTheContainerShownAndUntouched)
{
    TempDir temp;
    zarncore::PropList old;
    SaveControlsLayout(*container, old);
    old.SetString("ZARN_ControlsLayout", "1.1");
    const std::wstring oldPath = temp.File(L"old.xml");
    plu::SavePropList(UTF16String(oldPath), old);
    button->UI_SetLocalRectF(RectT<float>(150, 150, 100, 24));
    Capture();
    const unsigned face = pixels->At(20 + 150 + 50, 20 + 150 + 3);
    const unsigned empty = pixels->At(20 + 20 + 50, 20 + 60 + 3);
    ASSERT_NE(face, empty);

    struct Case {
        const char* name;
        std::function<PointT<float>()> restore;
        long facility, code;
    } cases[] = {
        {"version 1.1 through the open dialog",
         [&] {
             FileDialogDriver driver(IDOK, oldPath);
             const PointT<float> r = container->RestoreLayoutFromFileDialog();
             EXPECT_TRUE(driver.opened);
             return r;
         },
         103, 3},
        {"no root key",
         [&] {
             zarncore::PropList other;
             other.SetString("Other", "1.2");
             return container->RestoreLayout(other.GetAsXML());
         },
         103, 2},
        {"an empty list", [&] { return container->RestoreLayout(zarncore::PropList().GetAsXML()); }, 103, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.restore, c.facility, c.code));
        EXPECT_TRUE(container->UI_IsShown());
        EXPECT_EQ("150,150 100x24", Text(button->UI_GetLocalRectF(true)));
        Capture();
        EXPECT_EQ(face, pixels->At(20 + 150 + 50, 20 + 150 + 3));
        EXPECT_EQ(empty, pixels->At(20 + 20 + 50, 20 + 60 + 3));
    }
    zarncore::PropList bare;
    bare.SetString("ZARN_ControlsLayout", "1.2");
    EXPECT_EQ(PointT<float>(0, 0), container->RestoreLayout(bare.GetAsXML()));
    EXPECT_TRUE(container->UI_IsShown());
    EXPECT_EQ("150,150 100x24", Text(button->UI_GetLocalRectF(true)));
}

// The container control view paints its container's content; the container
// follows the control's size, so a control that grows shows what lay beyond
// its old size and one that shrinks hides it again.
TEST_F(DesktopControlsContainer, ContainerControlViewPaintsWhatItsSizeShows)
{
    intrusive_ptr<UI_ContainerControlView> view(new UI_ContainerControlView);
    AddToHost(view, RectT<float>(240, 20, 60, 40));
    UI_SubView* content = view->GetControlsContainer()->GetContentView();
    intrusive_ptr<Filler> inside(new Filler(0xCC2020)), beyond(new Filler(0x2040CC));
    inside->UI_SetLocalRectF(RectT<float>(10, 10, 30, 20));
    beyond->UI_SetLocalRectF(RectT<float>(80, 50, 30, 20));
    for (const intrusive_ptr<Filler>& f : {inside, beyond}) {
        f->UI_Show(true);
        content->ChildPushBack(f);
    }
    // Adding to a shown window asks for no paint by itself.
    view->UI_Invalidate(nullptr);
    struct Case {
        const char* name;
        RectT<float> rect;
        bool farShows;
    } cases[] = {
        {"small", RectT<float>(240, 20, 60, 40), false},
        {"grown", RectT<float>(240, 20, 150, 100), true},
        {"moved", RectT<float>(250, 30, 150, 100), true},
        {"shrunk again", RectT<float>(250, 30, 100, 60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->UI_SetLocalRectF(c.rect);
        Capture();
        const long x = long(c.rect.left), y = long(c.rect.top);
        EXPECT_EQ(0xCC2020u, pixels->At(int(x + 20), int(y + 20)));
        EXPECT_EQ(c.farShows, pixels->At(int(x + 95), int(y + 60)) == 0x2040CCu);
        EXPECT_FALSE(Has(RectT<long>(x - 8, y - 8, 4, 4), 0xCC2020u));
    }
}

// Rounds of windows with container control views and containers full of
// controls, shown, painted, restored and let go, give back every node,
// window and native object.
TEST_F(DesktopControlsContainer, RoundsOfContainersGiveBackWhatTheyTook)
{
    typedef LiveCounted<UI_Checkbox, &gLiveNodes> CountedCheckbox;
    typedef LiveCounted<UI_TextButton, &gLiveNodes> CountedButton;
    typedef LiveCounted<UI_ContainerControlView, &gLiveNodes> CountedView;
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    const std::string layout = [] {
        intrusive_ptr<UI_ControlsContainer> c(new UI_ControlsContainer);
        for (int i = 0; i < 6; ++i) {
            intrusive_ptr<UI_SubView> v(new UI_SubView);
            v->UI_SetLocalRectF(RectT<float>(float(4 + 30 * i), 4, 28, 18));
            c->GetContentView()->ChildPushBack(v);
        }
        zarncore::PropList list;
        SaveControlsLayout(*c, list);
        return list.GetAsXML();
    }();
    RoundsAfterTheFirst rounds;
    const DWORD start = GetTickCount();
    for (int round = 0; round < 40 && GetTickCount() - start < 8000; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int v = 0; v < 6; ++v) {
            intrusive_ptr<UI_ContainerControlView> view(new CountedView);
            view->UI_SetLocalRectF(RectT<float>(float(4 + (v % 2) * 230), float(4 + (v / 2) * 95), 220, 90));
            view->UI_Show(true);
            UI_SubView* content = view->GetControlsContainer()->GetContentView();
            for (int i = 0; i < 6; ++i) {
                intrusive_ptr<UI_ControlView> control;
                if (i % 2) {
                    intrusive_ptr<UI_TextButton> b(new CountedButton);
                    b->SetText(UTF16String(L"B" + std::to_wstring(i)));
                    control = b;
                } else {
                    control = intrusive_ptr<UI_ControlView>(new CountedCheckbox);
                }
                control->UI_SetLocalRectF(RectT<float>(float(i * 10), float(i * 12), 60, 18));
                control->UI_Show(true);
                content->ChildPushBack(control);
            }
            view->GetControlsContainer()->RestoreLayout(layout);
            window->ChildPushBack(view);
        }
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        // A move capture holds its node until it ends, kept or cancelled.
        manager.BeginInputCapture(new MoveNodeCapture(
            window->ChildGet(unsigned(round % 6))->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0), window,
            Mouse(MouseEvent::kActionDown, 10, 10)));
        manager.EndInputCapture(round % 2 == 0);
        ASSERT_TRUE(EndRound(window, 0, gLiveNodes, rounds)) << "round " << round;
    }
}
