// The gallery row of trees and grids: a grid control of forty colour
// swatches that the host draws, one hue to a cell around the colour wheel,
// which the user reorders by dragging a swatch to another cell. The status
// line reports the swatch pressed and each new order.
#include "Gallery.h"

#include "PinxelInterfaces.h"
#include "UI_GridControl.h"
#include "UI_Theme.h"

#include <cmath>
#include <string>

namespace gallery {

using zarnui::controls::UI_GridControl;
using zarnui::pinxel::ColorRGBA;

namespace {

const int kSwatchCount = 40;
const int kSwatchSize = 24;
// Ten columns of four rows: every swatch shows without a scroll bar.
const PointT<float> kGridSize(240, 96);
const unsigned kSwatchEdgeColour = 49; // the label text

// The host's items: one swatch per hue, at full saturation and a little
// below full value so that white text would still read on each.
struct Swatch {
    int number;
    ColorRGBA colour;
};

ColorRGBA Hue(float turn)
{
    const float h = turn * 6.0f;
    const int sector = int(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float v = 0.9f, q = v * (1.0f - f), t = v * f;
    switch (sector) {
    case 0:
        return ColorRGBA(v, t, 0);
    case 1:
        return ColorRGBA(q, v, 0);
    case 2:
        return ColorRGBA(0, v, t);
    case 3:
        return ColorRGBA(0, q, v);
    case 4:
        return ColorRGBA(t, 0, v);
    default:
        return ColorRGBA(v, 0, q);
    }
}

Swatch* Swatches()
{
    static Swatch swatches[kSwatchCount];
    for (int i = 0; i < kSwatchCount; ++i)
        swatches[i] = {i + 1, Hue(float(i) / kSwatchCount)};
    return swatches;
}

class SwatchGrid : public UI_GridControl {
public:
    explicit SwatchGrid(SectionGrid& grid) : UI_GridControl(kSwatchSize, kSwatchSize, true), mGrid(grid) {}

    void DrawCell(zarnui::pinxel::Pinxel* context, RectT<float> cellRect, int index) override
    {
        const Swatch* swatch = static_cast<const Swatch*>(GetCellData(index));
        if (!swatch)
            return;
        // A thin edge round each swatch keeps neighbours of close hues apart.
        const RectT<float> edge(cellRect.left + 1, cellRect.top + 1, cellRect.width - 2, cellRect.height - 2);
        context->GetSurface()->FillRect(zarnui::ui::Theme::Get().GetColor(kSwatchEdgeColour), edge);
        context->GetSurface()->FillRect(
            swatch->colour, RectT<float>(edge.left + 1, edge.top + 1, edge.width - 2, edge.height - 2));
    }

private:
    void OnLButtonDown(int index, const PointT<float>&) override
    {
        const Swatch* swatch = static_cast<const Swatch*>(GetCellData(index));
        if (swatch)
            mGrid.Report(UTF16String(L"Grid: swatch " + std::to_wstring(swatch->number) + L" pressed in cell " +
                                     std::to_wstring(index)));
    }

    void GridOrderChanged() override
    {
        std::wstring order = L"Grid: new order";
        for (int index = 1; index <= GetNumItems() && index <= 8; ++index)
            order += L" " + std::to_wstring(static_cast<const Swatch*>(GetCellData(index))->number);
        mGrid.Report(UTF16String(order + L" \u2026"));
    }

    SectionGrid& mGrid;
};

} // namespace

void FillTreesAndGrids(SectionGrid& grid)
{
    intrusive_ptr<SwatchGrid> swatches(new SwatchGrid(grid));
    swatches->UI_SetLocalRectF(RectT<float>(0, 0, kGridSize.x, kGridSize.y));
    Swatch* items = Swatches();
    for (int i = 0; i < kSwatchCount; ++i)
        swatches->AddItem(&items[i]);
    swatches->UI_Show(true);
    grid.Add(swatches, kGridSize, L"Grid of swatches");
}

} // namespace gallery
