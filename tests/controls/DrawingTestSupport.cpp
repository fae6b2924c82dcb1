#include "DrawingTestSupport.h"

#include "StartupShutdownGdiPlus.h"

#include <cstdio>
#include <memory>

namespace zarntest {

namespace {

// GDI+ runs for every test of the program.
class DrawingGdiPlusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mGdiPlus.reset(new utility::StartupShutdownGdiPlus); }
    void TearDown() override { mGdiPlus.reset(); }

private:
    std::unique_ptr<utility::StartupShutdownGdiPlus> mGdiPlus;
};

::testing::Environment* const gGdiPlus = ::testing::AddGlobalTestEnvironment(new DrawingGdiPlusEnvironment);

Argb ToByte(float v)
{
    return Argb(int(v * 255.0f + 0.5f)) & 0xFF;
}

float FromByte(unsigned b)
{
    return float(b) / 255.0f;
}

const unsigned kLayerPairs[][2] = {{14, 15}, {16, 17}, {25, 26}, {27, 28}, {29, 30},
                                   {31, 32}, {33, 34}, {35, 36}, {37, 38}, {39, 40}};

} // namespace

Argb ToArgb(const ColorRGBA& c)
{
    return ToByte(c.alpha) << 24 | ToByte(c.red) << 16 | ToByte(c.green) << 8 | ToByte(c.blue);
}

int RedOf(Argb c)
{
    return int(c >> 16 & 0xFF);
}

std::string ArgbText(Argb c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(c));
    return text;
}

Canvas::Canvas(const SupplierInterface* supplier, int width, int height)
    : mWidth(width), mHeight(height), mPixels(std::size_t(width * height), 0)
{
    mSurface.SetImpl(supplier->NewImageSurface(width, height, width * 4, kPixelFormatARGB32, mPixels.data()));
}

Argb Canvas::Pixel(int x, int y)
{
    mSurface->Flush();
    return mPixels[std::size_t(y * mWidth + x)];
}

bool IsSecondOfLayerPair(unsigned id)
{
    for (const auto& pair : kLayerPairs)
        if (pair[1] == id)
            return true;
    return false;
}

ColorRGBA TestColour(unsigned id)
{
    unsigned group = id;
    unsigned red = 0x80;
    for (const auto& pair : kLayerPairs) {
        if (pair[0] == id) {
            red = 0x20;
        } else if (pair[1] == id) {
            group = pair[0];
            red = 0xE0;
        }
    }
    return ColorRGBA(FromByte(red), FromByte(group & 0xFF), FromByte(0x40 + (group >> 8) * 0x40), 1.0f);
}

ScTestTheme::ScTestTheme(float brightness) : mTheme(new ui::Theme)
{
    // Setting the brightness rewrites the colour table: colours come after.
    mTheme->SetBrightness(brightness);
    for (unsigned id = 0; id < unsigned(ui::kUIColorCount); ++id)
        mTheme->SetColor(id, TestColour(id));
    ui::Theme::Initialize(mTheme);
}

ScTestTheme::~ScTestTheme()
{
    ui::Theme::Initialize(nullptr);
}

} // namespace zarntest
