// Window paints keep what each button draws and put it back while the
// button would draw the same: what reaches the screen must be exactly what
// drawing call by call gives. A window of push buttons and text buttons in
// every state is painted call by call, then twice through kept drawings
// (drawn and kept, then put back), whole and in parts whose edges cut
// through buttons, and compared pixel for pixel; no tolerance is needed,
// since a kept look is only used over the very pixels it was drawn over.
// Theme colours, sizes, disabling and the pointer still repaint every button
// they change.
//
// The window is a child of the program's one frame, away from the windows of
// the programs that run beside, and every test starts with the pointer off it
// and no button under it.
#include "../ui/DialogTestSupport.h"
#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"
#include "DesktopFrame.h"
#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "PaintingWindow.h"
#include "PinxelDrawingCache.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::kButtonValueDown;
using zarnui::ui::OS_Window;
namespace pinxel = zarnui::pinxel;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {
public:
    HostNodeManager() {}
};

struct ScRegisterWindowClass {
    ScRegisterWindowClass() { OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance()); }
};

// Restores the process's drawing-cache switch.
struct ScDrawingCache {
    explicit ScDrawingCache(bool on) : was(pinxel::GetDrawingCacheEnabled()) { pinxel::SetDrawingCacheEnabled(on); }
    ~ScDrawingCache() { pinxel::SetDrawingCacheEnabled(was); }
    bool was;
};

const int kColumns = 6;
const int kRows = 4;
const int kWidth = 60;
const int kHeight = 24;

// A window of kColumns x kRows buttons: the even columns label buttons, the
// odd ones the library's text buttons, each column in a state of its own.
class DesktopKeptDrawing : public ::testing::Test {
protected:
    DesktopKeptDrawing() : supplier(new pinxel::OSSupplier)
    {
        host = intrusive_ptr<PaintingWindow>(new PaintingWindow(supplier.get()));
        host->UI_CreateWindow(UTF16String(L"kept drawings"), DesktopFrame(),
                              RectT<long>(8, 8, kColumns * 70 + 20, kRows * 34 + 20), WS_CHILD, 0);
        hwnd = host->GetPlatformWindow();
        for (int i = 0; i < kColumns * kRows; ++i) {
            const UTF16String label(std::to_wstring(i + 1));
            intrusive_ptr<zarnui::controls::UI_Button> button;
            if ((i % kColumns) % 2 == 0) {
                button = intrusive_ptr<zarnui::controls::UI_Button>(new LabelButton(label));
            } else {
                intrusive_ptr<zarnui::controls::UI_TextButton> text(new zarnui::controls::UI_TextButton);
                text->SetText(label);
                button = text;
            }
            button->UI_SetLocalRectF(RectT<float>(float(Left(i)), float(Top(i)), kWidth, kHeight));
            button->UI_Show(true);
            host->ChildPushBack(button);
            buttons.push_back(button);
        }
        host->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        SetFocus(hwnd);
    }
    // The pointer may still be where an earlier test or program left it, over
    // where the window came up: a button under it shows its pointer-over face
    // until the window learns that the pointer has left, which Wine reports
    // only on its own polling, later still under load.
    void SetUp() override
    {
        InjectMouse(MOUSEEVENTF_MOVE, GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        ASSERT_TRUE(PumpUntil([this] {
            for (const intrusive_ptr<zarnui::controls::UI_Button>& b : buttons)
                if (b->UI_IsMouseOver(false))
                    return false;
            return true;
        }));
    }
    ~DesktopKeptDrawing() override
    {
        host->DeleteChildren();
        host.reset();
        PumpFor(20);
    }

    static int Left(int i) { return 8 + (i % kColumns) * 70; }
    static int Top(int i) { return 8 + (i / kColumns) * 34; }

    // Column by column: normal, pressed down, default, disabled, focused,
    // and the last with the pointer over its first button.
    void EnterStates()
    {
        for (int i = 0; i < kColumns * kRows; ++i) {
            zarnui::controls::UI_Button& b = *buttons[std::size_t(i)];
            switch (i % kColumns) {
            case 1:
                b.SetSpringLoaded(false);
                b.SetValue(kButtonValueDown);
                break;
            case 2:
                b.SetDefaultAppearance(true);
                break;
            case 3:
                b.SetDisabled(true);
                break;
            default:
                break;
            }
        }
        buttons[4]->SetWantsKeyboardFocus(true);
        buttons[4]->UI_GainKeyboardFocus();
        const PointT<float> over = buttons[5]->UI_LocalToGlobalF(PointT<float>(kWidth / 2, kHeight / 2));
        InjectMouse(MOUSEEVENTF_MOVE, int(over.x), int(over.y));
        ASSERT_TRUE(zarntest::PumpUntil([this] { return buttons[5]->UI_IsMouseOver(false); }));
    }

    // Repaints the area (null: the whole client) now and reads the client's
    // pixels back (0x00RRGGBB).
    std::vector<std::uint32_t> Paint(const RECT* area)
    {
        InvalidateRect(hwnd, area, FALSE);
        UpdateWindow(hwnd);
        const WindowPixels pixels(hwnd);
        width = pixels.Width();
        height = pixels.Height();
        return std::vector<std::uint32_t>(pixels.All().begin(), pixels.All().end());
    }

    // Paints the area call by call, then twice through kept drawings, and
    // expects the same pixels each time, the second time put back.
    void ExpectKeptPaintsAsCallByCall(const RECT* area)
    {
        std::vector<std::uint32_t> byCalls;
        {
            ScDrawingCache off(false);
            Paint(nullptr);
            byCalls = Paint(area);
        }
        const pinxel::DrawingCacheCounts before = pinxel::GetDrawingCacheCounts();
        const std::vector<std::uint32_t> kept = Paint(area);
        const std::vector<std::uint32_t> putBack = Paint(area);
        EXPECT_EQ("", FirstDifference(byCalls, kept));
        EXPECT_EQ("", FirstDifference(byCalls, putBack));
        EXPECT_GT(pinxel::GetDrawingCacheCounts().reused, before.reused);
    }

    // The first pixel where the shots differ, or "".
    std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) const
    {
        if (a.size() != b.size())
            return "sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): %06X against %06X", int(i % std::size_t(width)),
                              int(i / std::size_t(width)), unsigned(a[i]), unsigned(b[i]));
                return text;
            }
        return "";
    }

    std::uint32_t PixelOf(const std::vector<std::uint32_t>& shot, int button, int x, int y) const
    {
        return shot[std::size_t((Top(button) + y) * width + Left(button) + x)];
    }

    ScRegisterWindowClass windowClass;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    ScButtonTestTheme theme;
    HostNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    intrusive_ptr<PaintingWindow> host;
    HWND hwnd = nullptr;
    std::vector<intrusive_ptr<zarnui::controls::UI_Button>> buttons;
    int width = 0;
    int height = 0;
};

} // namespace

TEST_F(DesktopKeptDrawing, KeptDrawingsPutBackExactlyThePixelsDrawnCallByCall)
{
    EnterStates();
    // Whole, then areas whose edges cut through buttons: a band across the
    // middle of the first row, a rectangle over four buttons' corners, and a
    // single pixel inside a label.
    const RECT band = {0, Top(0) + 9, 2000, Top(0) + 15};
    const RECT corners = {Left(7) + 30, Top(7) + 12, Left(8) + 30, Top(13) + 12};
    const RECT pixel = {Left(8) + kWidth / 2, Top(8) + kHeight / 2, Left(8) + kWidth / 2 + 1,
                        Top(8) + kHeight / 2 + 1};
    const RECT* areas[] = {nullptr, &band, &corners, &pixel};
    for (const RECT* area : areas) {
        SCOPED_TRACE(area ? "part" : "whole");
        ExpectKeptPaintsAsCallByCall(area);
    }
    // Every button drew at least once through its kept drawing.
    const pinxel::DrawingCacheCounts counts = pinxel::GetDrawingCacheCounts();
    EXPECT_GE(counts.reused, unsigned(kColumns * kRows));
}

TEST_F(DesktopKeptDrawing, ThemeSizeStateAndPointerChangesRepaintEveryButtonTheyChange)
{
    // The label buttons' face colour id in the normal state (ScButtonTestTheme
    // makes every id's colour unique and its layers flat).
    const unsigned kFaceId = 29;
    const int faceX = 4;
    const int faceY = kHeight / 2;
    Paint(nullptr);
    Paint(nullptr); // kept and put back: what a change must replace
    std::vector<int> labelButtons;
    for (int i = 0; i < kColumns * kRows; ++i)
        if ((i % kColumns) % 2 == 0)
            labelButtons.push_back(i);

    // A new face colour reaches every label button through the theme alone.
    const std::uint32_t fresh = 0x3C7A19;
    zarnui::ui::Theme::Get().SetColor(kFaceId, pinxel::ColorRGBA(0x3C / 255.0f, 0x7A / 255.0f, 0x19 / 255.0f, 1));
    zarnui::ui::Theme::Get().SetColor(kFaceId + 1, pinxel::ColorRGBA(0x3C / 255.0f, 0x7A / 255.0f, 0x19 / 255.0f, 1));
    zarntest::PumpFor(20);
    std::vector<std::uint32_t> shot = Paint(nullptr);
    for (int i : labelButtons)
        EXPECT_EQ(fresh, PixelOf(shot, i, faceX, faceY)) << "button " << i;

    // Disabled buttons show the disabled face, the others keep theirs.
    buttons[0]->SetDisabled(true);
    zarntest::PumpFor(20);
    shot = Paint(nullptr);
    EXPECT_NE(fresh, PixelOf(shot, 0, faceX, faceY));
    EXPECT_EQ(fresh, PixelOf(shot, 2, faceX, faceY));

    // The pointer over a button changes only its face.
    const PointT<float> over = buttons[2]->UI_LocalToGlobalF(PointT<float>(kWidth / 2, kHeight / 2));
    InjectMouse(MOUSEEVENTF_MOVE, int(over.x), int(over.y));
    ASSERT_TRUE(zarntest::PumpUntil([this] { return buttons[2]->UI_IsMouseOver(false); }));
    shot = Paint(nullptr);
    EXPECT_NE(fresh, PixelOf(shot, 2, faceX, faceY));
    EXPECT_EQ(fresh, PixelOf(shot, 4, faceX, faceY));

    // A wider button draws its face out to its new edge, and what was kept
    // at the old size is not put back.
    buttons[6]->UI_SetLocalRectF(RectT<float>(float(Left(6)), float(Top(6)), kWidth + 6, kHeight));
    zarntest::PumpFor(20);
    shot = Paint(nullptr);
    EXPECT_EQ(fresh, PixelOf(shot, 6, kWidth + 1, faceY));
    {
        ScDrawingCache off(false);
        EXPECT_EQ("", FirstDifference(Paint(nullptr), shot));
    }
}

namespace {

// A view that paints rows of two colours behind its children: no solid fill
// lies beneath them, so kept drawings compare the pixels they read.
class StripedView : public zarnui::ui::UI_SubView {
public:
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        const RectT<float> r = UI_GetLocalRectF(false);
        for (float y = 0; y < r.height; y += 2)
            context->GetSurface()->FillRect(pinxel::ColorRGBA(0.75f, 0.8f, 0.85f, 1), RectT<float>(0, y, r.width, 1));
        UI_DispatchDrawToChildren(context);
    }
};

} // namespace

TEST_F(DesktopKeptDrawing, OverPixelsOfManyColoursTheKeptPixelsAreStillExact)
{
    intrusive_ptr<StripedView> view(new StripedView);
    view->UI_SetLocalRectF(RectT<float>(0, 0, float(kColumns * 70 + 20), float(kRows * 34 + 20)));
    view->UI_Show(true);
    for (const intrusive_ptr<zarnui::controls::UI_Button>& b : buttons) {
        ASSERT_TRUE(host->ChildRequestRemove(b));
        view->ChildPushBack(b);
    }
    host->ChildPushBack(view);
    EnterStates();
    const RECT corners = {Left(7) + 30, Top(7) + 12, Left(8) + 30, Top(13) + 12};
    const RECT* areas[] = {nullptr, &corners};
    for (const RECT* area : areas) {
        SCOPED_TRACE(area ? "part" : "whole");
        ExpectKeptPaintsAsCallByCall(area);
    }
    // The stripes themselves show between the buttons.
    const std::vector<std::uint32_t> shot = Paint(nullptr);
    EXPECT_NE(shot[std::size_t(2 * width + 2)], shot[std::size_t(3 * width + 2)]);
}
