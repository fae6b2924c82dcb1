// Sub-views and hosted windows on screen: nested sub-views paint where their
// rectangles and matrices put them and repaint only what was invalidated, a
// view container draws its own tree (directly or through a layer), and a
// click on a sub window reaches its proxy node.
#include "OS_ViewContainer.h"
#include "UI_SubView.h"
#include "UI_SubWindowView.h"
#include "WindowTestSupport.h"

using namespace zarntest;
using zarnui::pinxel::ColorRGBA;
using zarnui::ui::OS_ViewContainer;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
using zarnui::ui::UI_SubWindowView;

namespace {

const unsigned kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;

// A sub-view that fills its area with one colour, then draws its children.
class FillView : public UI_SubView {
public:
    FillView(RectT<float> r, ColorRGBA c) : fill(c)
    {
        UI_SetLocalRectF(r);
        UI_Show(true);
    }
    void UI_Draw(zarnui::pinxel::Pinxel* p) const override
    {
        p->GetSurface()->FillRect(fill, UI_GetLocalRectF(false));
        UI_Node::UI_Draw(p);
    }
    ColorRGBA fill;
};

typedef intrusive_ptr<FillView> FillViewP;

// A painting window at (50, 50), 300 x 200 on screen, in front.
class DesktopHostedWindows : public ::testing::Test {
protected:
    DesktopHostedWindows()
    {
        window->supplier = supplier.get();
        window->pinxel = true;
        window->Create(RectT<long>(50, 50, 300, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        SetForegroundWindow(window->Handle());
        PumpFor(100);
    }

    // Paints what is pending and answers the window's pixels.
    WindowPixels Painted(HWND hwnd)
    {
        UpdateWindow(hwnd);
        PumpFor(50);
        return WindowPixels(hwnd);
    }

    GdiPlusRunning gdiplus;
    TestNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier{zarnui::pinxel::NewOSSupplier()};
    TestWindowP window{new TestWindow};
};

} // namespace

TEST_F(DesktopHostedWindows, NestedSubViewsPaintWhereTheyAreAndRepaintWhatWasInvalidated)
{
    // P at (20, 30) with content matrix (10, 10, 2, 2); Q at (20, 20), 30 x 20
    // inside it covers (70, 80), 60 x 40 of the window.
    FillViewP p(new FillView(RectT<float>(20, 30, 200, 150), ColorRGBA(1, 0, 0, 1)));
    p->UI_SetMatrix(ScaleMatrixT<float>(10, 10, 2, 2));
    FillViewP q(new FillView(RectT<float>(20, 20, 30, 20), ColorRGBA(0, 1, 0, 1)));
    p->ChildPushBack(q);
    window->ChildPushBack(p);
    InvalidateRect(window->Handle(), nullptr, FALSE);

    struct Probe {
        int x, y;
        unsigned colour;
    };
    auto check = [](const WindowPixels& px, std::initializer_list<Probe> probes) {
        for (const Probe& k : probes)
            EXPECT_EQ(px.At(k.x, k.y), k.colour) << "at " << k.x << "," << k.y;
    };
    check(Painted(window->Handle()),
          {{5, 5, kBlue}, {25, 35, kRed}, {71, 81, kGreen}, {128, 118, kGreen}, {131, 85, kRed}, {75, 121, kRed},
           {219, 179, kRed}, {221, 181, kBlue}});

    // Invalidating Q marks exactly its area in the window.
    ValidateRect(window->Handle(), nullptr);
    q->UI_Invalidate(nullptr);
    RECT pending = {};
    ASSERT_TRUE(GetUpdateRect(window->Handle(), &pending, FALSE));
    EXPECT_EQ(RectT<long>(pending.left, pending.top, pending.right - pending.left, pending.bottom - pending.top),
              RectT<long>(70, 80, 60, 40));

    // Only that area is painted again: P's new colour does not show yet.
    p->fill = ColorRGBA(1, 1, 0, 1);
    q->fill = ColorRGBA(1, 1, 1, 1);
    check(Painted(window->Handle()), {{25, 35, kRed}, {71, 81, kWhite}, {128, 118, kWhite}, {131, 85, kRed}});
    p->UI_Invalidate(nullptr);
    check(Painted(window->Handle()), {{25, 35, kYellow}, {71, 81, kWhite}, {131, 85, kYellow}});

    // A hidden sub-view is not drawn.
    q->UI_Show(false);
    check(Painted(window->Handle()), {{71, 81, kYellow}});
}

TEST_F(DesktopHostedWindows, ViewContainerDrawsItsTreeDirectlyOrThroughALayer)
{
    for (bool doubleBuffered : {false, true}) {
        SCOPED_TRACE(doubleBuffered ? "double buffered" : "direct");
        intrusive_ptr<OS_ViewContainer> container(new OS_ViewContainer(doubleBuffered));
        window->ChildPushBack(container);
        container->UI_SetLocalRect(RectT<long>(150, 20, 100, 80));
        container->UI_Show(true);
        container->ChildPushBack(FillViewP(new FillView(RectT<float>(10, 5, 40, 30), ColorRGBA(0, 1, 0, 1))));
        container->ChildPushBack(FillViewP(new FillView(RectT<float>(30, 20, 40, 30), ColorRGBA(1, 0, 0, 1))));
        InvalidateRect(container->GetPlatformWindow(false), nullptr, FALSE);
        const WindowPixels px = Painted(container->GetPlatformWindow(false));
        EXPECT_EQ(px.At(12, 7), kGreen);
        EXPECT_EQ(px.At(35, 25), kRed); // the later child is drawn over the earlier one
        EXPECT_EQ(px.At(68, 48), kRed);
        window->ChildRemove(intrusive_ptr<UI_Node>(container));
    }
}

TEST_F(DesktopHostedWindows, AClickOnASubWindowReachesItsProxy)
{
    std::vector<InputRecord> records;
    InputNodeP proxy(new InputNode("proxy", RectT<float>(200, 100, 50, 50), &records));
    window->ChildPushBack(proxy);
    intrusive_ptr<UI_SubWindowView> view(new UI_SubWindowView);
    view->UI_SetLocalRectF(RectT<float>(30, 40, 100, 50));
    view->UI_Show(true);
    window->ChildPushBack(view);
    view->SetProxy(proxy.get());
    HWND sub = view->GetPlatformWindow(false);
    ASSERT_EQ(WindowFromPoint(POINT{85, 96}), sub);

    // The click at (85, 96) on screen is at (-165, -54) from the proxy's
    // origin at (250, 150).
    INPUT input[3] = {};
    for (INPUT& i : input) {
        i.type = INPUT_MOUSE;
        i.mi.dx = LONG(85 * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        i.mi.dy = LONG(96 * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, input, sizeof(INPUT));
    auto pressed = [&] {
        for (const InputRecord& r : records)
            if (r.action == MouseEvent::kActionUp)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil(pressed, 3000));

    std::vector<std::string> seen;
    for (const InputRecord& r : records)
        if (r.action != MouseEvent::kActionMove)
            seen.push_back(r.node + " " + r.target + " " + std::to_string(r.action) + " " +
                           std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " x" +
                           std::to_string(r.clicks));
    const std::string down = std::to_string(int(MouseEvent::kActionDown));
    const std::string up = std::to_string(int(MouseEvent::kActionUp));
    EXPECT_EQ(seen, (std::vector<std::string>{"proxy proxy " + down + " -165,-54 x1",
                                              "proxy proxy " + up + " -165,-54 x1"}));
}
