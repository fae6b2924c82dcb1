// One mouse click, end to end: input injected with SendInput reaches a push
// button in a native window, whose press capture follows the pointer, acts
// on the release and tells the host; the repeating button ticks on its
// native timer; Space works on the focused button; and the button's face,
// read back from the window's pixels, shows every state in the theme's
// colours.
#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "PaintingWindow.h"
#include "StartupShutdownGdiPlus.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;
using zarnui::ui::OS_Window;
namespace pinxel = zarnui::pinxel;

namespace {

using zarntest::PumpUntil;

void Pump(DWORD milliseconds)
{
    zarntest::PumpFor(milliseconds);
}

void SendMouse(DWORD flags, LONG x = 0, LONG y = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = x;
    input.mi.dy = y;
    SendInput(1, &input, sizeof(input));
}

void SendKey(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

typedef zarntest::PaintingWindow HostWindow;

class HostNodeManager : public zarnui::ui::OS_NodeManager {
public:
    HostNodeManager() {}
};

struct ScRegisterWindowClass {
    ScRegisterWindowClass() { OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance()); }
};

// Where the pixels of the look are, as offsets into a button of width w and
// height h drawn at unit scale: the top edge's middle holds the focus or
// default ring, then from the left edge inwards at mid height the outer
// layer (or the ring), the inner border, the highlight layer and the face.
struct Look {
    int ring;      // top edge, middle; -1 for the background
    int outer;     // left edge
    int border;    // one in
    int highlight; // two in
    int face;      // a quarter in, clear of the label
    int text;      // the label's colour, found among the label's pixels
};

class DesktopPushButton : public ::testing::Test {
protected:
    DesktopPushButton() : supplier(new pinxel::OSSupplier)
    {
        host = intrusive_ptr<HostWindow>(new HostWindow(supplier.get()));
        host->UI_CreateWindow(UTF16String(L"push buttons"), nullptr, RectT<long>(100, 100, 420, 260),
                              WS_OVERLAPPEDWINDOW, 0);
        hwnd = host->GetPlatformWindow();
        button = intrusive_ptr<LabelButton>(new LabelButton(UTF16String(L"OK")));
        button->UI_SetLocalRectF(RectT<float>(kLeft, kTop, kWidth, kHeight));
        button->UI_Show(true);
        host->ChildPushBack(button);
        button->NotifyWhenChanged(ChangedLogger(&log));
        host->UI_Show(true);
        zarntest::ActivateAndSettle(hwnd);
        SetFocus(hwnd);
        Pump(100);
        MoveAway();
    }
    ~DesktopPushButton() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(20);
        manager.EndInputCapture(true);
        host->DeleteChildren();
        host.reset();
    }

    // The screen point of a point of the button.
    POINT ScreenOf(float x, float y) const
    {
        const PointT<float> p = button->UI_LocalToGlobalF(PointT<float>(x, y));
        POINT s = {LONG(p.x), LONG(p.y)};
        return s;
    }
    void MoveToScreen(POINT s)
    {
        const int w = GetSystemMetrics(SM_CXSCREEN);
        const int h = GetSystemMetrics(SM_CYSCREEN);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (s.x * 65535 + w / 2) / (w - 1),
                  (s.y * 65535 + h / 2) / (h - 1));
    }
    // Moves onto or off the button and waits until the tree has followed.
    void MoveOnto(float x = kWidth * 0.75f, float y = kHeight / 2)
    {
        MoveToScreen(ScreenOf(x, y));
        ASSERT_TRUE(PumpUntil([this] { return button->UI_IsMouseOver(false); }));
    }
    void MoveAway()
    {
        MoveToScreen(ScreenOf(kWidth + 100, kHeight + 80));
        ASSERT_TRUE(PumpUntil([this] { return !button->UI_IsMouseOver(false); }));
    }
    void Press()
    {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([this] { return Captured(); }));
    }
    void Release()
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([this] { return !Captured(); }));
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }
    Log Without(const char* entry) const
    {
        Log out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [entry](const std::string& e) { return e != entry; });
        return out;
    }
    int Count(const char* entry) const { return int(std::count(log.begin(), log.end(), std::string(entry))); }

    // The window's client pixels as painted now (0x00RRGGBB).
    void Capture()
    {
        UpdateWindow(hwnd);
        Pump(20);
        const WindowPixels pixels(hwnd);
        shotWidth = pixels.Width();
        shotHeight = pixels.Height();
        shot.assign(pixels.All().begin(), pixels.All().end());
    }
    // The theme id whose colour a pixel of the button has (-1: the
    // background or a blend).
    int IdAt(int x, int y) const
    {
        const std::uint32_t rgb = shot[std::size_t((kTop + y) * shotWidth + kLeft + x)] & 0xFFFFFF;
        return rgb == kBackground ? -1 : TestColourID(rgb);
    }
    // Whether some pixel of the label's area has the colour of the id.
    bool LabelHas(int id) const
    {
        for (int y = 8; y < kHeight - 8; ++y)
            for (int x = kWidth / 2 - 15; x < kWidth / 2 + 15; ++x)
                if (IdAt(x, y) == id)
                    return true;
        return false;
    }
    void ExpectLook(const Look& look)
    {
        Capture();
        const int mid = kHeight / 2;
        EXPECT_EQ(IdAt(kWidth / 2, 0), look.ring);
        EXPECT_EQ(IdAt(0, mid), look.outer);
        EXPECT_EQ(IdAt(1, mid), look.border);
        EXPECT_EQ(IdAt(2, mid), look.highlight);
        EXPECT_EQ(IdAt(kWidth / 4, mid), look.face);
        EXPECT_TRUE(LabelHas(look.text)) << "label colour " << look.text;
        // Nothing beyond the button.
        EXPECT_EQ(IdAt(-1, mid), -1);
        EXPECT_EQ(IdAt(kWidth, mid), -1);
    }

    static const int kLeft = 40;
    static const int kTop = 40;
    static const int kWidth = 120;
    static const int kHeight = 30;

    ScRegisterWindowClass windowClass;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    ScButtonTestTheme theme;
    HostNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    intrusive_ptr<HostWindow> host;
    HWND hwnd = nullptr;
    intrusive_ptr<LabelButton> button;
    Log log;
    std::vector<std::uint32_t> shot;
    int shotWidth = 0;
    int shotHeight = 0;
};

} // namespace

TEST_F(DesktopPushButton, AClickReachesTheHostAndAReleaseOutsideDoesNot)
{
    ASSERT_TRUE(hwnd);
    ASSERT_EQ(hwnd, GetForegroundWindow());
    button->NotifyWhenChangedInteractively(InteractiveLogger(&log));

    // Pressed inside, dragged out and back, released inside.
    MoveOnto();
    Press();
    EXPECT_TRUE(button->IsButtonCaptured());
    EXPECT_TRUE(button->GetDownState());
    MoveAway();
    EXPECT_FALSE(button->GetDownState());
    EXPECT_TRUE(Captured());
    MoveOnto();
    EXPECT_TRUE(button->GetDownState());
    Release();
    EXPECT_FALSE(button->GetDownState());
    EXPECT_EQ(Without("continue 0"), (Log{"begin", "changed 0 0", "finish"}));

    // Released outside: cancelled, the host hears nothing.
    log.clear();
    MoveOnto();
    Press();
    MoveAway();
    Release();
    EXPECT_EQ(Without("continue 0"), (Log{"begin", "cancel"}));
    EXPECT_FALSE(button->GetDownState());
    EXPECT_EQ(button->GetValue(), kButtonValueUp);
}

TEST_F(DesktopPushButton, AHeldButtonRepeatsOnItsNativeTimer)
{
    button->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    MoveOnto();
    Press();
    ASSERT_TRUE(PumpUntil([this] { return Count("continue 0") >= 3; }, 5000));
    EXPECT_EQ(log.front(), "begin");

    // Outside the button the ticks pause.
    MoveAway();
    Pump(50); // a tick already queued may still arrive
    const int paused = Count("continue 0");
    Pump(300);
    EXPECT_EQ(Count("continue 0"), paused);
    MoveOnto();
    ASSERT_TRUE(PumpUntil([&] { return Count("continue 0") > paused; }));

    Release();
    const Log ending(log.end() - 2, log.end());
    EXPECT_EQ(ending, (Log{"changed 0 0", "finish"}));
    // The timer left behind is removed by its next tick; nothing follows.
    EXPECT_TRUE(PumpUntil([this] { return host->UI_GetTimerManager(false)->GetTimerCount() == 0; }));
    const std::size_t settled = log.size();
    Pump(200);
    EXPECT_EQ(log.size(), settled);
}

TEST_F(DesktopPushButton, SpaceClicksTheFocusedButtonAndAToggleTurnedOffLooksOff)
{
    button->SetWantsKeyboardFocus(true);
    button->SetSpringLoaded(false);
    MoveOnto();
    Press();
    Release();
    ASSERT_TRUE(button->UI_HasKeyboardFocus(true));
    ASSERT_EQ(button->GetValue(), kButtonValueDown);
    MoveAway();
    log.clear();

    SendKey(VK_SPACE, false);
    ASSERT_TRUE(PumpUntil([this] { return !button->GetDownState(); }));
    SendKey(VK_SPACE, true);
    ASSERT_TRUE(PumpUntil([this] { return !log.empty(); }));
    EXPECT_EQ(log, (Log{"changed 0 0"}));
    EXPECT_EQ(button->GetValue(), kButtonValueUp);
    // The value and the look agree: the focused face is drawn up.
    ExpectLook({18, 18, 20, 25, 29, 49});

    SendKey(VK_SPACE, false);
    SendKey(VK_SPACE, true);
    ASSERT_TRUE(PumpUntil([this] { return log.size() == 2; }));
    EXPECT_EQ(log.back(), "changed 1 0");
    EXPECT_TRUE(button->GetDownState());

    // Escape gives the focus up.
    SendKey(VK_ESCAPE, false);
    SendKey(VK_ESCAPE, true);
    EXPECT_TRUE(PumpUntil([this] { return !button->UI_HasKeyboardFocus(false); }));
}

TEST_F(DesktopPushButton, TheFacePaintsEveryStateInTheThemesColours)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        Look look;
    };
    const Case cases[] = {
        {"normal", [] {}, {-1, 14, 20, 25, 29, 49}},
        {"mouse over", [this] { MoveOnto(); }, {-1, 14, 22, 27, 33, 51}},
        {"pressed",
         [this] {
             MoveOnto();
             Press();
         },
         {-1, 14, 23, 35, 35, 52}},
        {"down, pointer elsewhere",
         [this] {
             button->SetSpringLoaded(false);
             button->SetValue(kButtonValueDown);
         },
         {-1, 14, 21, 31, 31, 50}},
        {"disabled", [this] { button->SetDisabled(true); }, {-1, 16, 47, 48, 37, 53}},
        {"disabled, pointer over",
         [this] {
             button->SetDisabled(true);
             MoveOnto();
         },
         {-1, 16, 47, 48, 37, 53}},
        {"keyboard focus",
         [this] {
             button->SetWantsKeyboardFocus(true);
             button->UI_GainKeyboardFocus();
         },
         {18, 18, 20, 25, 29, 49}},
        {"focus not drawn",
         [this] {
             button->SetWantsKeyboardFocus(true);
             button->SetSuppressFocusDrawing(true);
             button->UI_GainKeyboardFocus();
         },
         {-1, 14, 20, 25, 29, 49}},
        {"default", [this] { button->SetDefaultAppearance(true); }, {19, 19, 20, 25, 29, 49}},
        {"default, disabled",
         [this] {
             button->SetDefaultAppearance(true);
             button->SetDisabled(true);
         },
         {309, 309, 47, 48, 37, 53}},
        {"recoloured face",
         [this] {
             button->ReplaceColor(zarnui::ui::UI_Color(29), zarnui::ui::UI_Color(33));
             button->ReplaceColor(zarnui::ui::UI_Color(30), zarnui::ui::UI_Color(34));
         },
         {-1, 14, 20, 25, 33, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        ExpectLook(c.look);
        // Back to a plain button, pointer away.
        if (Captured()) {
            MoveAway();
            Release();
        }
        MoveAway();
        button->SetDisabled(false);
        button->SetSpringLoaded(true);
        button->SetValue(kButtonValueUp);
        button->SetDefaultAppearance(false);
        button->SetSuppressFocusDrawing(false);
        button->SetWantsKeyboardFocus(false);
        button->UI_LoseKeyboardFocus();
        button->ResetColors();
        button->UI_Invalidate(nullptr);
    }
}
