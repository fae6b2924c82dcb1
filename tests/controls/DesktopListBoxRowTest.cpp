// A list row painted in a window, where fills of whole opaque pixels go
// straight to the device: the row and its separators, translucent ones
// included, look as the row filled and stroked through GDI+ looks, within a
// level of each channel, in every state and on fractional places too.
#include "../ui/WindowTestSupport.h"
#include "DesktopFrame.h"
#include "DrawingUtils.h"
#include "ListBoxDrawing.h"
#include "PaintingWindow.h"
#include "UI_SubView.h"
#include "UI_Theme.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::Pinxel;

namespace {

struct Row {
    const char* name;
    RectT<float> rect; // on the left; the reference lies kOffset to the right
    bool highlighted, selected, separators;
    ColorRGBA highlight, selection;
};

const float kOffset = 200;

const Row kRows[] = {
    {"plain", RectT<float>(4, 4, 150, 15), false, false, true, ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 0, 1, 1)},
    {"selected", RectT<float>(4, 24, 150, 15), false, true, true, ColorRGBA(1, 0, 0, 1), ColorRGBA(0.2f, 0.4f, 0.9f, 1)},
    {"highlighted", RectT<float>(4, 44, 150, 15), true, false, true, ColorRGBA(0.9f, 0.8f, 0.1f, 1), ColorRGBA(0, 0, 1, 1)},
    {"no separators", RectT<float>(4, 64, 150, 15), false, false, false, ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 0, 1, 1)},
    {"two pixels high", RectT<float>(4, 84, 150, 2), false, true, true, ColorRGBA(1, 0, 0, 1), ColorRGBA(0.3f, 0.6f, 0.3f, 1)},
    {"translucent selection", RectT<float>(4, 90, 150, 15), false, true, true, ColorRGBA(1, 0, 0, 1), ColorRGBA(0.1f, 0.5f, 0.9f, 0.5f)},
    {"on half pixels", RectT<float>(4.5f, 110.5f, 150, 15), false, false, true, ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 0, 1, 1)},
};

// The row as it was always drawn: its ground filled and its separators
// stroked through paths.
void DrawReference(Pinxel* context, const Row& row, const RectT<float>& r)
{
    ColorRGBA ground = zarnui::ui::GetColor(233);
    if (row.highlighted)
        ground = row.highlight;
    else if (row.selected)
        ground = row.selection;
    zarnui::controls::FillRectColor(context, r, ground);
    if (!row.separators)
        return;
    zarnui::utils::DrawLineRect(context, RectT<float>(r.left + 0.5f, r.top, r.width - 1, 1),
                                          zarnui::ui::GetColor(240));
    zarnui::utils::DrawLineRect(context, RectT<float>(r.left, r.top + r.height - 1, r.width, 1),
                                          zarnui::ui::GetColor(236));
}

class RowsNode : public zarnui::ui::UI_SubView {
public:
    void UI_Draw(Pinxel* context) const override
    {
        for (const Row& row : kRows) {
            zarnui::controls::DrawListBoxItem(context, row.rect, nullptr, row.highlighted, row.selected,
                                              row.highlight, row.selection, row.separators);
            RectT<float> right = row.rect;
            right.left += kOffset;
            DrawReference(context, row, right);
        }
    }
};

std::string Channels(unsigned p)
{
    std::ostringstream out;
    out << std::hex << (p & 0xFFFFFF);
    return out.str();
}

TEST(DesktopListBoxRow, RowsFilledOnPixelsLookAsRowsFilledAndStrokedThroughPaths)
{
    GdiPlusRunning gdiPlus;
    TestNodeManager manager;
    EnsureWindowClass();
    // The theme as it ships: its top separator is translucent.
    zarnui::ui::Theme::Get();
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    intrusive_ptr<PaintingWindow> host(new PaintingWindow(supplier.get()));
    host->UI_CreateWindow(zarnui::UTF16String(L"list rows"), DesktopFrame(), RectT<long>(8, 8, 400, 140),
                          WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
    const HWND hwnd = host->GetPlatformWindow();
    intrusive_ptr<RowsNode> rows(new RowsNode);
    rows->UI_SetLocalRectF(RectT<float>(0, 0, 400, 140));
    rows->UI_Show(true);
    host->ChildPushBack(rows);
    host->UI_Show(true);
    SetWindowPos(DesktopFrame(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    GdiFlush();
    const WindowPixels pixels(hwnd);

    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        int differing = 0;
        const int x0 = int(row.rect.left) - 1, y0 = int(row.rect.top) - 1;
        for (int y = y0; y < int(row.rect.top + row.rect.height) + 2; ++y)
            for (int x = x0; x < int(row.rect.left + row.rect.width) + 2; ++x) {
                const unsigned a = pixels.At(x, y), b = pixels.At(x + int(kOffset), y);
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) {
                        if (++differing <= 3)
                            ADD_FAILURE() << "at " << x << "," << y << ": " << Channels(a) << " against "
                                          << Channels(b);
                        break;
                    }
            }
        EXPECT_EQ(0, differing);
    }
    host->DeleteChildren();
    host.reset();
    PumpFor(0);
}

} // namespace
