// Record and replay end to end: a window built by the gallery's fill
// functions gets clicks, a drag, typing and a popup choice as a user gives
// them while the recorder runs, and a click that opens a message box which
// a key answers; the script is saved, and a fresh window of the same ids
// replays it. Its values and the pixels inside its controls then equal the
// first window's, and the message box was answered from inside its own
// modal loop by the next action of the script.
#include "../../examples/gallery/CheckBoxSection.cpp"
#include "../../examples/gallery/DialogsSection.cpp"
#include "../../examples/gallery/ListsSection.cpp"
#include "../../examples/gallery/RadioButtonSection.cpp"
#include "../../examples/gallery/SliderSection.cpp"
// The text entries come from DesktopRecordReplayTextEntries.cpp.

#include "../ui/DialogTestSupport.h"

#include "ActionPlayer.h"
#include "ActionRecorder.h"
#include "ActionSerializer.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "OSSupplier.h"
#include "OpenMenuWindow.h"
#include "UI_Slider.h"

#include "MessagePump.h"
#include "PaintingWindow.h"
#include "TestSupport.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::automateui::ActionList;
using zarnui::automateui::ActionPlayer;
using zarnui::automateui::ActionRecorder;

namespace {

typedef zarnui::ui::UI_Node UI_NodeT;

// Cells of 160 x 70, six to a row, in the order the fill functions add.
class CellGrid : public gallery::SectionGrid {
public:
    explicit CellGrid(UI_NodeT& parent) : mParent(parent) {}
    gallery::GalleryLabelP Add(intrusive_ptr<UI_NodeT> control, const PointT<float>& size,
                               const UTF16String& caption) override
    {
        const int cells = std::max(1, int(std::ceil(size.x / 160.0f)));
        if (mColumn + cells > 6) {
            mColumn = 0;
            ++mRow;
        }
        const float left = mColumn * 160.0f + 8.0f;
        const float top = mRow * 70.0f + 8.0f;
        control->UI_SetLocalRectF(RectT<float>(left, top, size.x, size.y));
        mParent.ChildPushBack(control);
        mColumn += cells;
        controls.push_back(control);
        const std::wstring name(caption.begin(), caption.end());
        if (!byCaption.count(name))
            byCaption[name] = control;
        return gallery::GalleryLabelP();
    }
    void Report(const UTF16String& text) override { reports.push_back(std::wstring(text.begin(), text.end())); }
    void FocusWhenShown(intrusive_ptr<UI_NodeT>) override {}

    std::vector<intrusive_ptr<UI_NodeT>> controls;
    std::map<std::wstring, intrusive_ptr<UI_NodeT>> byCaption;
    std::vector<std::wstring> reports;

private:
    UI_NodeT& mParent;
    int mColumn = 0;
    int mRow = 0;
};

template <class T>
T* FindIn(UI_NodeT& node, const std::function<bool(T&)>& wanted = nullptr)
{
    if (T* t = dynamic_cast<T*>(&node))
        if (!wanted || wanted(*t))
            return t;
    for (unsigned i = 0; i < node.ChildSize(); ++i)
        if (T* t = FindIn<T>(*node.ChildGet(i), wanted))
            return t;
    return nullptr;
}

// One gallery window; the same ids every time it is made.
struct GalleryWindow {
    explicit GalleryWindow(zarnui::pinxel::OSSupplier* supplier)
    {
        window = new PaintingWindow(supplier);
        window->UI_SetNodeID("RecordedGallery");
        window->UI_CreateWindow(UTF16String(L"record and replay"), nullptr, RectT<long>(20, 20, 980, 700),
                                WS_POPUP, 0);
        grid.reset(new CellGrid(*window));
        gallery::FillCheckBoxes(*grid);
        gallery::FillRadioButtons(*grid);
        gallery::FillSliders(*grid);
        gallery::FillTextEntries(*grid);
        gallery::FillListsAndPopups(*grid);
        gallery::FillDialogs(*grid);
        window->UI_Show(true);
        hwnd = window->GetPlatformWindow(false);
    }
    ~GalleryWindow()
    {
        window->DeleteChildren();
        window.reset();
    }

    zarnui::controls::UI_Checkbox& Checkbox() { return dynamic_cast<zarnui::controls::UI_Checkbox&>(*At(L"Unchecked")); }
    zarnui::controls::UI_RadioButton& Radio(const wchar_t* text)
    {
        return *FindIn<zarnui::controls::UI_RadioButton>(*At(L"Group, second on"),
                                                         [text](zarnui::controls::UI_RadioButton& r) {
                                                             return r.GetText() == UTF16String(text);
                                                         });
    }
    zarnui::controls::UI_Slider& Slider() { return dynamic_cast<zarnui::controls::UI_Slider&>(*At(L"Pointer up")); }
    zarnui::controls::UI_TextEdit& Edit() { return dynamic_cast<zarnui::controls::UI_TextEdit&>(*At(L"Text edit")); }
    zarnui::controls::UI_Popup& Popup() { return dynamic_cast<zarnui::controls::UI_Popup&>(*At(L"Popup")); }
    UI_NodeT& MessageBoxButton() { return *At(L"Yes, No and Cancel"); }

    UI_NodeT* At(const wchar_t* caption)
    {
        auto found = grid->byCaption.find(caption);
        EXPECT_TRUE(found != grid->byCaption.end()) << std::string(caption, caption + wcslen(caption));
        return found == grid->byCaption.end() ? nullptr : found->second.get();
    }

    // The screen point of a point of a node.
    POINT Screen(const UI_NodeT& node, float x, float y) const
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        return POINT{LONG(std::floor(p.x + 0.5f)), LONG(std::floor(p.y + 0.5f))};
    }
    // On the box or the round button at the left end.
    POINT LeftEnd(const UI_NodeT& node) const
    {
        const RectT<float> r = node.UI_GetLocalRectF(false);
        return Screen(node, r.left + 7, r.top + r.height / 2);
    }
    POINT Centre(const UI_NodeT& node) const
    {
        const RectT<float> r = node.UI_GetLocalRectF(false);
        return Screen(node, r.left + r.width / 2, r.top + r.height / 2);
    }

    intrusive_ptr<PaintingWindow> window;
    std::unique_ptr<CellGrid> grid;
    HWND hwnd = nullptr;
};

void MoveTo(POINT p)
{
    InjectMouse(MOUSEEVENTF_MOVE, p.x, p.y);
    PumpFor(30);
}

void Click(POINT p)
{
    MoveTo(p);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    PumpFor(20);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(120);
}

// Runs a step from a thread timer as soon as `ready` holds, inside whatever
// modal loop runs then; ends menus and dialogs still up after 20 s.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> step)
        : mReady(std::move(ready)), mStep(std::move(step))
    {
        Current() = this;
        mTick = SetTimer(nullptr, 0, 30, &Tick);
        mWatchdog = SetTimer(nullptr, 0, 20000, &Watchdog);
    }
    ~WhenReady()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        Current() = nullptr;
    }
    WhenReady(const WhenReady&) = delete;
    WhenReady& operator=(const WhenReady&) = delete;

    bool done = false;
    static bool watchdogFired;

private:
    static WhenReady*& Current()
    {
        static WhenReady* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        WhenReady* w = Current();
        if (!w || w->done || !w->mReady())
            return;
        w->done = true;
        w->mStep();
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        watchdogFired = true;
        EndMenu();
        if (zarnui::ui::UI_NodeManager* m = zarnui::ui::UI_NodeManager::Get())
            if (zarnui::ui::OS_Dialog* d = dynamic_cast<zarnui::ui::OS_Dialog*>(m->GetModalWindow()))
                d->PostClose();
    }

    std::function<bool()> mReady;
    std::function<void()> mStep;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

bool WhenReady::watchdogFired = false;

// The state a replay must reproduce.
struct Values {
    int checkbox;
    int small, medium, large;
    double slider;
    std::wstring text;
    int popup;
    std::size_t messageBoxAnswers;

    bool operator==(const Values& o) const
    {
        return checkbox == o.checkbox && small == o.small && medium == o.medium && large == o.large &&
               slider == o.slider && text == o.text && popup == o.popup &&
               messageBoxAnswers == o.messageBoxAnswers;
    }
};

std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << "check " << v.checkbox << ", radios " << v.small << v.medium << v.large << ", slider " << v.slider
               << ", text \"" << std::string(v.text.begin(), v.text.end()) << "\", popup " << v.popup
               << ", message box answers " << v.messageBoxAnswers;
}

Values Read(GalleryWindow& g)
{
    const UTF16String text = g.Edit().GetValue();
    std::size_t answers = 0;
    for (const std::wstring& r : g.grid->reports)
        answers += r == L"Message box: No";
    return Values{int(g.Checkbox().GetValue()), int(g.Radio(L"Small").GetValue()), int(g.Radio(L"Medium").GetValue()),
                  int(g.Radio(L"Large").GetValue()), g.Slider().GetValue(), std::wstring(text.begin(), text.end()),
                  g.Popup().GetValue(), answers};
}

// Points inside each control that was used, in client coordinates.
std::vector<POINT> SamplePoints(GalleryWindow& g)
{
    std::vector<POINT> points;
    for (UI_NodeT* node : std::vector<UI_NodeT*>{&g.Checkbox(), &g.Radio(L"Small"), &g.Radio(L"Large"), &g.Slider(),
                                                 &g.Edit(), &g.Popup()}) {
        const RectT<float> r = node->UI_GetLocalRectF(false);
        for (float fx : {0.15f, 0.5f, 0.85f})
            for (float fy : {0.3f, 0.5f, 0.7f}) {
                POINT p = g.Screen(*node, r.left + r.width * fx, r.top + r.height * fy);
                ScreenToClient(g.hwnd, &p);
                points.push_back(p);
            }
    }
    return points;
}

std::vector<unsigned> Sample(GalleryWindow& g)
{
    g.window->UI_Invalidate(nullptr);
    UpdateWindow(g.hwnd);
    PumpFor(100);
    const WindowPixels pixels(g.hwnd);
    std::vector<unsigned> out;
    for (const POINT& p : SamplePoints(g))
        out.push_back(pixels.At(p.x, p.y));
    return out;
}

bool ModalDialogInFront()
{
    zarnui::ui::UI_NodeManager* m = zarnui::ui::UI_NodeManager::Get();
    zarnui::ui::OS_Window* modal = m ? m->GetModalWindow() : nullptr;
    return modal && GetForegroundWindow() == modal->GetPlatformWindow(false);
}

} // namespace

TEST(DesktopRecordReplay, AFreshWindowReplayingTheScriptEndsAsTheRecordedOne)
{
    EnsureWindowClass();
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::OSSupplier> supplier(new zarnui::pinxel::OSSupplier);
    TempDir dir;
    const std::wstring path = dir.File(L"gallery script.xml");

    Values recorded{};
    std::vector<unsigned> recordedPixels;
    {
        GalleryWindow first(supplier.get());
        ASSERT_TRUE(ActivateAndSettle(first.hwnd));
        const Values before = Read(first);
        ActionRecorder::GetInstance().StartRecording(path);

        // Clicks: the check box and a radio button.
        Click(first.LeftEnd(first.Checkbox()));
        Click(first.LeftEnd(first.Radio(L"Large")));
        // A drag of the slider's thumb 40 pixels to the right.
        zarnui::controls::UI_SliderThumb* thumb = FindIn<zarnui::controls::UI_SliderThumb>(first.Slider());
        ASSERT_TRUE(thumb);
        POINT grab = first.Centre(*thumb);
        MoveTo(grab);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        PumpFor(30);
        for (int dx = 5; dx <= 40; dx += 5)
            MoveTo(POINT{grab.x + dx, grab.y});
        InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(100);
        // Typing at the end of the text edit's text, ended by Return.
        Click(first.Centre(first.Edit()));
        TapKey(VK_END, true);
        for (WORD vk : {'X', 'Y'})
            TapKey(vk);
        TapKey(VK_RETURN);
        PumpFor(150);
        // A popup choice: the click opens its menu, keys inside the menu
        // choose the item after the current one.
        {
            WhenReady choose([] { return FindOpenMenuWindow() != nullptr; }, [] {
                TapKey(VK_DOWN, true);
                TapKey(VK_RETURN);
            });
            Click(first.Centre(first.Popup()));
            PumpUntil([&] { return choose.done && !FindOpenMenuWindow(); }, 8000);
            PumpFor(150);
        }
        // A click that opens a message box, answered No by a key.
        {
            WhenReady answer(&ModalDialogInFront, [] { TapKey('N'); });
            Click(first.Centre(first.MessageBoxButton()));
            PumpUntil([&] { return answer.done && !ModalDialogInFront(); }, 10000);
            PumpFor(150);
        }
        ASSERT_TRUE(ActionRecorder::GetInstance().EndRecording(false));
        ASSERT_FALSE(WhenReady::watchdogFired);

        recorded = Read(first);
        // Every control was changed by the recording.
        EXPECT_NE(before.checkbox, recorded.checkbox);
        EXPECT_NE(before.large, recorded.large);
        EXPECT_NE(before.slider, recorded.slider);
        EXPECT_NE(before.text, recorded.text);
        EXPECT_NE(before.popup, recorded.popup);
        EXPECT_EQ(1u, recorded.messageBoxAnswers);
        recordedPixels = Sample(first);
    }

    // The script holds the menu choice of the popup among the actions.
    ActionList script;
    ASSERT_TRUE(zarnui::automateui::ActionSerializer().Deserialize(path, script));
    std::size_t menuChoices = 0;
    for (const intrusive_ptr<zarnui::automateui::Action>& a : script)
        menuChoices += dynamic_cast<const zarnui::automateui::ContextMenuItemAction*>(a.get()) != nullptr;
    EXPECT_EQ(1u, menuChoices);

    GalleryWindow second(supplier.get());
    ASSERT_TRUE(ActivateAndSettle(second.hwnd));
    SetCursorPos(5, 1000);
    ActionPlayer& player = ActionPlayer::GetInstance();
    ASSERT_TRUE(player.LoadActionsFromFile(path));
    player.StartPlaying();
    WhenReady watchdogOnly([] { return false; }, [] {});
    ASSERT_TRUE(PumpUntil([] { return ActionPlayer::GetExistingInstance() == nullptr; }, 60000));
    PumpFor(300);
    EXPECT_FALSE(WhenReady::watchdogFired);
    EXPECT_EQ(recorded, Read(second));
    EXPECT_EQ(recordedPixels, Sample(second));
}
