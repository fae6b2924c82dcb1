// What the drawing tests of the controls share: GDI+ running for the whole
// program, a GDI+ surface over pixels the test reads back, and a theme whose
// colours tell at a glance which id painted a pixel.
#pragma once

#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_Theme.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zarntest {

using namespace zarnui;
using namespace zarnui::pinxel;

typedef std::uint32_t Argb; // 0xAARRGGBB, straight alpha

// Each component times 255, halves upward: the bytes GDI+ is given.
Argb ToArgb(const ColorRGBA& c);
int RedOf(Argb c);
std::string ArgbText(Argb c);

// A GDI+ surface drawing into pixels of its own, transparent at the start.
class Canvas {
public:
    Canvas(const SupplierInterface* supplier, int width, int height);

    SurfaceInterface* Surface() const { return mSurface.get(); }
    // Completes the drawing first.
    Argb Pixel(int x, int y);
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    int mWidth;
    int mHeight;
    std::vector<Argb> mPixels;
    SurfaceP mSurface;
};

// The colours of the test theme, all opaque. The two colours of each button
// layer share green and blue (which name the pair) and differ in red: 0x20
// for the first, 0xE0 for the second, so red tells where in the gradient a
// pixel lies. Every other id has red 0x80 and a green and blue of its own.
ColorRGBA TestColour(unsigned id);
bool IsSecondOfLayerPair(unsigned id);

// Installs a theme with the test colours at the brightness for the life of
// the object; afterwards a default theme is made again when asked for.
class ScTestTheme {
public:
    explicit ScTestTheme(float brightness = 0.5f);
    ~ScTestTheme();
    ui::Theme& Get() { return *mTheme; }

    ScTestTheme(const ScTestTheme&) = delete;
    ScTestTheme& operator=(const ScTestTheme&) = delete;

private:
    ui::Theme* mTheme;
};

// A fixture with the GDI+ supplier and the test theme.
class GdiDrawingTest : public ::testing::Test {
protected:
    GdiDrawingTest() : mSupplier(NewOSSupplier()) {}

    SupplierInterface* Supplier() const { return mSupplier.get(); }

    intrusive_ptr<SupplierInterface> mSupplier;
    ScTestTheme mTheme;
};

} // namespace zarntest
