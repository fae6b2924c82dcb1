// UI_Button::Draw on an image surface: what it hands the face painter, the
// clip to the button rectangle and the rectangle too small to draw.
#include "ButtonLookSupport.h"
#include "TestSupport.h"

#include "OSSupplier.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::controls::UI_Button;
namespace pinxel = zarnui::pinxel;

namespace {

class ButtonDraw : public ::testing::Test {
protected:
    ButtonDraw() : supplier(new pinxel::OSSupplier), pixels(kWidth * kHeight, 0xFF000000u | kBackground)
    {
        surface.SetImpl(
            supplier->NewImageSurface(kWidth, kHeight, kWidth * 4, pinxel::kPixelFormatARGB32, pixels.data()));
        context.reset(new pinxel::Pinxel(supplier.get(), surface.get()));
    }
    std::uint32_t At(int x, int y)
    {
        surface->Flush();
        return pixels[std::size_t(y * kWidth + x)] & 0xFFFFFF;
    }

    static const int kWidth = 160;
    static const int kHeight = 60;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    ScButtonTestTheme theme;
    boost::intrusive_ptr<pinxel::SupplierInterface> supplier;
    std::vector<std::uint32_t> pixels;
    pinxel::SurfaceP surface;
    std::unique_ptr<pinxel::Pinxel> context;
};

} // namespace

// Records what it is handed and paints far beyond the face.
class FloodFace : public zarnui::controls::DrawButtonFace {
public:
    void operator()(zarnui::Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& offset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override
    {
        ++calls;
        seenState = state.Get();
        seenRect = rect;
        seenOffset = offset;
        seenMap = colourMap;
        context->GetSurface()->FillRect(pinxel::ColorRGBA(0, 0, 0, 1), RectT<float>(-1000, -1000, 3000, 3000));
    }
    mutable int calls = 0;
    mutable unsigned long seenState = 0;
    mutable RectT<float> seenRect;
    mutable PointT<float> seenOffset;
    mutable const std::map<unsigned, unsigned>* seenMap = nullptr;
};

TEST_F(ButtonDraw, TheFaceGetsTheButtonsStateAndPaintsOnlyInsideTheFrame)
{
    const std::map<unsigned, unsigned> map{{29, 30}};
    FloodFace face;
    UI_Button::Draw(0x3, true, false, false, 1.0f, 3.0f, RectT<float>(10, 10, 120, 30), PointT<float>(2, 1), face,
                    &map, context.get(), false);
    ASSERT_EQ(face.calls, 1);
    EXPECT_EQ(face.seenState, 0x3u);
    EXPECT_EQ(face.seenRect, RectT<float>(10, 10, 120, 30));
    EXPECT_EQ(face.seenOffset, PointT<float>(2, 1));
    EXPECT_EQ(face.seenMap, &map);
    // Inside the frame the face's paint shows; the frame itself is painted
    // over it, and nothing lands outside the button.
    EXPECT_EQ(At(70, 25), 0u);
    EXPECT_EQ(TestColourID(At(11, 25)), 23);
    EXPECT_EQ(At(9, 25), kBackground);
    EXPECT_EQ(At(70, 9), kBackground);
    EXPECT_EQ(At(131, 25), kBackground);
    EXPECT_EQ(At(70, 41), kBackground);
}

TEST_F(ButtonDraw, ARectangleNoLargerThanTheStrokeDrawsNothing)
{
    struct Case {
        const char* name;
        RectT<float> rect;
        float stroke;
        bool draws;
    };
    const Case cases[] = {
        {"narrower than the stroke", RectT<float>(10, 10, 1.5f, 30), 2.0f, false},
        {"as high as the stroke", RectT<float>(10, 10, 60, 2), 2.0f, false},
        {"as high as a thin stroke", RectT<float>(10, 10, 60, 1.0f), 1.0f, false},
        {"just wider", RectT<float>(10, 10, 2.5f, 30), 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u | kBackground);
        FloodFace face;
        UI_Button::Draw(0, false, false, false, c.stroke, 3.0f, c.rect, PointT<float>(0, 0), face, nullptr,
                        context.get(), false);
        EXPECT_EQ(face.calls, c.draws ? 1 : 0);
        EXPECT_EQ(At(10, 15), c.draws ? 0u : kBackground);
        EXPECT_EQ(At(20, 40), kBackground);
    }
}
