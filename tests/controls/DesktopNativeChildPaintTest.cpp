// A window's tree painting beside a native child control (a text edit's
// native edit), read back from the window: the native child's pixels are
// marked with a colour nothing else draws, then the window alone repaints,
// whole or over an area far from the child. Nodes drawn under and over the
// child must leave every marked pixel alone, and what the tree draws next to
// the child must still be drawn. Painted straight, through an offscreen
// layer and in a window that clips its children itself.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

using namespace zarntest;
using zarnui::controls::UI_TextEdit;

namespace {

const unsigned kMarker = 0x00FF00;
const unsigned kUnder = 0xFF0000;
const unsigned kOver = 0x0000FF;

// Fills its rectangle with one colour.
class FillNode : public zarnui::ui::UI_SubView {
public:
    explicit FillNode(unsigned rgb) : mRGB(rgb) {}
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        const RectT<float> r = UI_GetLocalRectF(false);
        context->GetSurface()->FillRect(zarnui::pinxel::ColorRGBA(float((mRGB >> 16) & 0xFF) / 255,
                                                                  float((mRGB >> 8) & 0xFF) / 255,
                                                                  float(mRGB & 0xFF) / 255, 1),
                                        RectT<float>(0, 0, r.width, r.height));
    }

private:
    unsigned mRGB;
};

// The host, drawing its tree straight or through an offscreen layer.
class LayerChoosingWindow : public PressLoggingWindow {
public:
    LayerChoosingWindow(const zarnui::pinxel::SupplierInterface* supplier, bool offscreen)
        : PressLoggingWindow(supplier), mOffscreen(offscreen)
    {
    }
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        UI_DispatchDrawFromRoot(zarnui::pinxel::ColorRGBA(1, 1, 1, 1), context, mOffscreen);
    }

private:
    bool mOffscreen;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

class DesktopNativeChildPaintTest : public DesktopHostFixture {
protected:
    void CreateChoosingHost(const wchar_t* name, bool offscreen, unsigned long style)
    {
        host = intrusive_ptr<PressLoggingWindow>(new LayerChoosingWindow(supplier.get(), offscreen));
        host->UI_CreateWindow(zarnui::UTF16String(name), DesktopFrame(), HostWindowRect(), style, 0);
        hwnd = host->GetPlatformWindow();
    }

    // Every native window inside the host, and the rectangle in the host's
    // client coordinates that the outermost of them covers.
    RECT MarkNativeChildren()
    {
        std::vector<HWND> children;
        EnumChildWindows(hwnd, &CollectChild, reinterpret_cast<LPARAM>(&children));
        EXPECT_FALSE(children.empty());
        RECT outer = {0, 0, 0, 0};
        for (HWND child : children) {
            RECT r;
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
            UnionRect(&outer, &outer, &r);
            HDC dc = GetWindowDC(child);
            const RECT all = {0, 0, r.right - r.left, r.bottom - r.top};
            HBRUSH brush = CreateSolidBrush(RGB(0, 0xFF, 0));
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            ReleaseDC(child, dc);
        }
        GdiFlush();
        return outer;
    }

    // The window alone repaints the area (all of it when null); its native
    // children are not asked to paint.
    void RepaintHostAlone(const RECT* area)
    {
        RedrawWindow(hwnd, area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        PumpFor(20);
        pixels.reset(new WindowPixels(hwnd));
    }

    // How many pixels of the rectangle have lost the marker.
    int UnmarkedIn(const RECT& r) const
    {
        int lost = 0;
        for (long y = r.top; y < r.bottom; ++y)
            for (long x = r.left; x < r.right; ++x)
                lost += pixels->At(int(x), int(y)) != kMarker;
        return lost;
    }
};

} // namespace

TEST_F(DesktopNativeChildPaintTest, NodesUnderAndOverANativeChildNeverPaintOverIt)
{
    struct Case {
        const char* name;
        bool offscreen;
        unsigned long style;
    };
    const Case cases[] = {
        {"drawn straight", false, WS_CHILD},
        {"drawn through an offscreen layer", true, WS_CHILD},
        {"in a window clipping its children", false, WS_CHILD | WS_CLIPCHILDREN},
        {"offscreen in a window clipping its children", true, WS_CHILD | WS_CLIPCHILDREN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateChoosingHost(L"native child paint", c.offscreen, c.style);
        // Under the edit, around it, and over its right half.
        AddToHost(intrusive_ptr<zarnui::ui::UI_Node>(new FillNode(kUnder)), RectT<float>(20, 20, 260, 80));
        intrusive_ptr<UI_TextEdit> edit(new UI_TextEdit(0, zarnui::controls::kEditTextAlignLeft));
        AddToHost(edit, RectT<float>(60, 50, 160, 22));
        AddToHost(intrusive_ptr<zarnui::ui::UI_Node>(new FillNode(kOver)), RectT<float>(180, 40, 80, 50));
        ShowHost();
        Capture();
        const RECT child = MarkNativeChildren();
        ASSERT_GT(child.right - child.left, 100);

        RepaintHostAlone(nullptr);
        EXPECT_EQ(UnmarkedIn(child), 0);
        // Right beside the child the nodes are drawn again: the text edit's
        // frame on the left, the node over it on the right.
        EXPECT_NE(pixels->At(child.left - 1, (child.top + child.bottom) / 2), kMarker);
        EXPECT_EQ(pixels->At(child.right, (child.top + child.bottom) / 2), kOver);
        EXPECT_EQ(pixels->At(30, 30), kUnder);
        EXPECT_EQ(pixels->At(250, 45), kOver);

        // A far area, blackened beforehand, is painted again; the child stays.
        const RECT distant = {300, 150, 460, 280};
        HDC dc = GetDC(hwnd);
        FillRect(dc, &distant, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(hwnd, dc);
        RepaintHostAlone(&distant);
        EXPECT_EQ(UnmarkedIn(child), 0);
        EXPECT_EQ(pixels->At(310, 160), 0xFFFFFFu);
        EXPECT_EQ(pixels->At(459, 279), 0xFFFFFFu);

        host->DeleteChildren();
        host.reset();
        PumpFor(20);
    }
}
