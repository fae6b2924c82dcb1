// The tree's ready-made cell painter: the text as the tree cells show text,
// 5 units in, and nothing outside the cell however long the text.
#include "DrawingTestSupport.h"
#include "TestSupport.h"

#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_MultiColumnTree.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zarnui;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::pinxel::Pinxel;
using zarntest::Canvas;

namespace {

class TreeCellString : public zarntest::GdiDrawingTest {};

} // namespace

TEST_F(TreeCellString, DrawsTheTextFiveUnitsInAndNothingOutsideTheCell)
{
    const RectT<float> cell(10, 4, 60, 16);
    const UTF16String text(L"A file name far too long for its cell");

    Canvas drawn(Supplier(), 100, 24);
    {
        Pinxel context(Supplier(), drawn.Surface());
        UI_MultiColumnTree::DrawCellString(&context, cell, text);
        // The painter leaves no clip behind: this square shows.
        drawn.Surface()->FillRect(pinxel::ColorRGBA(1, 0, 0, 1), RectT<float>(90, 0, 4, 4));
    }

    Canvas expected(Supplier(), 100, 24);
    {
        Pinxel context(Supplier(), expected.Surface());
        pinxel::ScSaveSurfaceState saved(context.GetSurface());
        intrusive_ptr<pinxel::PathInterface> clip(context.GetSupplier()->NewPath());
        clip->AddRect(cell);
        context.GetSurface()->ClipToPath(*clip, pinxel::kFillWinding);
        utils::DrawTextW(&context, ui::GetFontName(ui::kUIText7).c_str(), ui::GetColor(241), text.c_str(),
                         RectT<float>(15, 4, 55, 16), 11.0f, pinxel::kTextAlignLeft, pinxel::kTruncateEndEllipsis);
    }

    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 90; ++x) {
            const zarntest::Argb pixel = drawn.Pixel(x, y);
            ASSERT_EQ(expected.Pixel(x, y), pixel) << "at " << x << ", " << y;
            const bool inside = x >= 10 && x < 70 && y >= 4 && y < 20;
            if (!inside)
                EXPECT_EQ(0u, pixel >> 24) << "outside the cell at " << x << ", " << y;
            else if (pixel >> 24)
                ++ink;
            if (x < 15 && (pixel >> 24))
                ADD_FAILURE() << "text before its 5-unit indent at " << x << ", " << y;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(0xFFu, drawn.Pixel(91, 1) >> 24);
}

TEST_F(TreeCellString, RefusesAMissingContextOrACellThatIsNoRectangle)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(zarntest::RaisesError(
        [] { UI_MultiColumnTree::DrawCellString(nullptr, RectT<float>(0, 0, 10, 10), UTF16String(L"x")); }, 105,
        25));
    Canvas canvas(Supplier(), 8, 8);
    Pinxel context(Supplier(), canvas.Surface());
    EXPECT_TRUE(zarntest::RaisesError(
        [&] { UI_MultiColumnTree::DrawCellString(&context, RectT<float>(0, 0, nan, 10), UTF16String(L"x")); }, 105,
        25));
}
