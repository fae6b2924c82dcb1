// The library's pictures of the disclosure triangle, the link and lock
// toggles, the image check box's well, the pick whip and the text edit's
// clear button, as a host gets them: from zarnui.dll through the node
// manager's image cache, drawn by GDI+ into pixels read back. The controls
// compose these names at run time, so a missing or misnamed resource shows
// only here or on a user's screen.
#include "../ui/NodeTestSupport.h"
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zarntest;

namespace {

const char* const kDark = "_D";

struct Artwork {
    const char* name; // without the dark set's suffix
    long width;
    long height;
    bool glyph; // a shape on a transparent ground (the well is a ground itself)
};

const Artwork kArtwork[] = {
    {"JX5_DisclosureTriangle_00", 16, 16, true},
    {"JX5_DisclosureTriangle_01", 16, 16, true},
    {"JX5_DisclosureTriangle_02", 16, 16, true},
    {"JX5_DisclosureTriangle_03", 16, 16, true},
    {"JX5_DisclosureTriangle_04", 16, 16, true},
    {"JX5_P_DisclosureTriangle_Sm_N", 16, 16, true},
    {"JX5_P_DisclosureTriangle_Sm_R", 16, 16, true},
    {"JX5_P_DisclosureTriangle_Sm_P", 16, 16, true},
    {"JX5_P_DisclosureTriangleSelected_Sm_N", 16, 16, true},
    {"JX5_P_DisclosureTriangleSelected_Sm_R", 16, 16, true},
    {"JX5_P_DisclosureTriangleSelected_Sm_P", 16, 16, true},
    {"JX5_ConstrainedProportions", 10, 20, true},
    {"JX5_UnconstrainedProportions", 10, 20, true},
    {"JX5_Locked_Sm_N", 16, 16, true},
    {"JX5_Locked_Sm_R", 16, 16, true},
    {"JX5_Unlocked_Sm_N", 16, 16, true},
    {"JX5_Unlocked_Sm_R", 16, 16, true},
    {"JX5_P_IconWell_N", 16, 16, false},
    {"JX5_Pickwhip_N", 16, 16, true},
    {"JX5_Pickwhip_R", 16, 16, true},
    {"JX5_ClearEditControlNormal", 12, 15, true},
    {"JX5_ClearEditControlDown", 12, 15, true},
};

int AlphaOf(Argb c)
{
    return int(c >> 24);
}

// Each pixel's brightness weighted by its coverage, summed.
long Ink(const std::vector<Argb>& pixels)
{
    long sum = 0;
    for (Argb c : pixels)
        sum += long(AlphaOf(c)) * long((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 255;
    return sum;
}

bool SameAlpha(const std::vector<Argb>& a, const std::vector<Argb>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AlphaOf(a[i]) != AlphaOf(b[i]))
            return false;
    return true;
}

class ControlArtworkTest : public GdiDrawingTest {
protected:
    const ImageInterface* Image(const std::string& name)
    {
        return manager.GetImage(Supplier(), name, kImageFilePNG);
    }

    // The picture drawn at scale 1 onto a transparent canvas of its size,
    // row by row.
    std::vector<Argb> Pixels(const std::string& name)
    {
        const ImageInterface* image = Image(name);
        Canvas canvas(Supplier(), int(image->GetWidth()), int(image->GetHeight()));
        canvas.Surface()->DrawImageAt(*image, PointT<float>(0, 0), 1.0f);
        std::vector<Argb> pixels;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    }

    TestNodeManager manager;
};

} // namespace

TEST_F(ControlArtworkTest, EveryNameTheControlsComposeLoadsAtItsSize)
{
    for (const Artwork& a : kArtwork)
        for (const std::string suffix : {"", kDark}) {
            const std::string name = a.name + suffix;
            SCOPED_TRACE(name);
            const ImageInterface* image = Image(name);
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(a.width, image->GetWidth());
            EXPECT_EQ(a.height, image->GetHeight());
            if (name.find("DisclosureTriangle") != std::string::npos) {
                EXPECT_LE(image->GetWidth(), 18) << "too wide for a tree row";
            }
            const std::vector<Argb> pixels = Pixels(name);
            int solid = 0;
            for (Argb c : pixels)
                solid += AlphaOf(c) >= 128;
            EXPECT_GT(solid, 8) << "nothing to see";
        }
}

TEST_F(ControlArtworkTest, TheTwirlStartsOnTheClosedStillAndEndsOnTheOpenOne)
{
    for (const std::string suffix : {"", kDark}) {
        SCOPED_TRACE("set '" + suffix + "'");
        std::vector<std::vector<Argb>> frames;
        for (int f = 0; f <= 4; ++f)
            frames.push_back(Pixels("JX5_DisclosureTriangle_0" + std::to_string(f) + suffix));
        const std::vector<Argb> closed = Pixels("JX5_P_DisclosureTriangle_Sm_N" + suffix);
        const std::vector<Argb> open = Pixels("JX5_P_DisclosureTriangleSelected_Sm_N" + suffix);

        EXPECT_TRUE(frames[0] == closed);
        EXPECT_TRUE(frames[4] == open);
        // Every frame moves on: no two alike, so no step of the twirl stalls.
        for (std::size_t i = 0; i < frames.size(); ++i)
            for (std::size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_FALSE(frames[i] == frames[j]) << "frames " << i << " and " << j;

        // Open is closed turned a quarter clockwise about the middle: pixel
        // (x, y) of the closed one lands on (15 - y, x).
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(ArgbText(closed[std::size_t(y * 16 + x)]), ArgbText(open[std::size_t(x * 16 + 15 - y)]))
                    << "closed pixel " << x << ", " << y;

        // Closed points right, open points down.
        EXPECT_EQ(0, AlphaOf(closed[8 * 16 + 2]));
        EXPECT_EQ(255, AlphaOf(closed[8 * 16 + 9]));
        EXPECT_EQ(0, AlphaOf(open[2 * 16 + 8]));
        EXPECT_EQ(255, AlphaOf(open[9 * 16 + 8]));
    }
}

TEST_F(ControlArtworkTest, StatesKeepTheShapeInAColourOfTheirOwn)
{
    const std::vector<std::vector<std::string>> groups = {
        {"JX5_P_DisclosureTriangle_Sm_N", "JX5_P_DisclosureTriangle_Sm_R", "JX5_P_DisclosureTriangle_Sm_P"},
        {"JX5_P_DisclosureTriangleSelected_Sm_N", "JX5_P_DisclosureTriangleSelected_Sm_R",
         "JX5_P_DisclosureTriangleSelected_Sm_P"},
        {"JX5_Locked_Sm_N", "JX5_Locked_Sm_R"},
        {"JX5_Unlocked_Sm_N", "JX5_Unlocked_Sm_R"},
        {"JX5_Pickwhip_N", "JX5_Pickwhip_R"},
        {"JX5_ClearEditControlNormal", "JX5_ClearEditControlDown"},
    };
    for (const auto& group : groups)
        for (const std::string suffix : {"", kDark}) {
            SCOPED_TRACE(group[0] + suffix);
            std::vector<std::vector<Argb>> states;
            for (const std::string& name : group)
                states.push_back(Pixels(name + suffix));
            for (std::size_t i = 1; i < states.size(); ++i) {
                EXPECT_TRUE(SameAlpha(states[0], states[i])) << group[i];
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(states[j] == states[i]) << group[j] << " and " << group[i] << " look alike";
            }
        }
    // Locked and unlocked tell apart by shape, not only by colour.
    EXPECT_FALSE(SameAlpha(Pixels("JX5_Locked_Sm_N"), Pixels("JX5_Unlocked_Sm_N")));
    EXPECT_FALSE(SameAlpha(Pixels("JX5_ConstrainedProportions"), Pixels("JX5_UnconstrainedProportions")));
}

TEST_F(ControlArtworkTest, TheDarkSetKeepsEachShapeInLighterInk)
{
    for (const Artwork& a : kArtwork) {
        SCOPED_TRACE(a.name);
        const std::vector<Argb> light = Pixels(a.name);
        const std::vector<Argb> dark = Pixels(a.name + std::string(kDark));
        EXPECT_TRUE(SameAlpha(light, dark));
        EXPECT_FALSE(light == dark);
        if (a.glyph) {
            EXPECT_GT(Ink(dark), Ink(light) * 3 / 2) << "a dark panel needs light glyphs";
        }
    }
}

TEST_F(ControlArtworkTest, TheWellIsSunkenWithRoundedCorners)
{
    for (const std::string suffix : {"", kDark}) {
        SCOPED_TRACE("set '" + suffix + "'");
        const std::vector<Argb> well = Pixels("JX5_P_IconWell_N" + suffix);
        auto at = [&](int x, int y) { return well[std::size_t(y * 16 + x)]; };
        auto brightness = [&](int x, int y) {
            const Argb c = at(x, y);
            return int((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF));
        };
        // Opaque but for the rounded corners, which all fade alike.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
                if (!corner) {
                    EXPECT_EQ(255, AlphaOf(at(x, y))) << x << ", " << y;
                }
            }
        EXPECT_LT(AlphaOf(at(0, 0)), 128);
        EXPECT_EQ(AlphaOf(at(0, 0)), AlphaOf(at(15, 0)));
        EXPECT_EQ(AlphaOf(at(0, 0)), AlphaOf(at(0, 15)));
        EXPECT_EQ(AlphaOf(at(0, 0)), AlphaOf(at(15, 15)));
        // Shadow on the top and left edges, light on the bottom and right,
        // the inside below its edges and a shade darker under the top-left.
        EXPECT_LT(brightness(0, 8), brightness(15, 8));
        EXPECT_LT(brightness(8, 0), brightness(8, 15));
        EXPECT_LT(brightness(8, 8), brightness(15, 8));
        EXPECT_LT(brightness(1, 8), brightness(8, 8));
        EXPECT_LT(brightness(8, 1), brightness(8, 8));
    }
}
