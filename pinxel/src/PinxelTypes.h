// Value types of the drawing layer: the colour and the enumerations that
// cross the drawing interfaces. Every enumeration keeps the integer values
// callers store and pass around, so new values go at the end.
#pragma once

#include "UI_CoreTypes.h"

namespace zarnui {
namespace pinxel {

// A colour with straight (not premultiplied) alpha, each component 0 to 1.
struct ColorRGBA {
    float red;
    float green;
    float blue;
    float alpha;

    ColorRGBA() : red(0), green(0), blue(0), alpha(0) {}
    ColorRGBA(float r, float g, float b, float a = 1.0f) : red(r), green(g), blue(b), alpha(a) {}

    // Brightens or darkens in place; results above 1 become exactly 1, alpha
    // is left alone.
    ColorRGBA& ScaleRGB(float factor)
    {
        red *= factor;
        green *= factor;
        blue *= factor;
        if (red > 1)
            red = 1;
        if (green > 1)
            green = 1;
        if (blue > 1)
            blue = 1;
        return *this;
    }

    bool operator==(const ColorRGBA& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const ColorRGBA& o) const { return !(*this == o); }
};

// Horizontal placement of a line at its anchor point.
enum TextAlignment {
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2
};

// How a line that is too wide is shortened.
enum TextTruncation {
    kTruncateNone = 0,
    kTruncateEnd = 1,
    kTruncateEndEllipsis = 2,
    kTruncatePathEllipsis = 3 // ellipsis in the middle
};

enum ImageFileType {
    kImageFileJPEG = 0,
    kImageFilePNG = 1
};

// Layouts of pixel buffers. The GDI+ back end rejects every other value.
enum PixelFormat {
    kPixelFormatRGB24 = 1,
    kPixelFormatRGB32 = 3,
    kPixelFormatARGB32 = 6,  // straight alpha, bytes B, G, R, A in memory
    kPixelFormatPARGB32 = 7  // premultiplied alpha
};

enum AntiAliasPolicy {
    kAntiAliasNone = 0,
    kAntiAlias = 1,
    kAntiAliasHighQuality = 2
};

enum InterpolationPolicy {
    kInterpolationNearestNeighbor = 0,
    kInterpolationLowQuality = 1,
    kInterpolationHighQuality = 2
};

enum FillType {
    kFillAlternate = 0, // even-odd
    kFillWinding = 1
};

// The same cap at the start and the end of a line.
enum LineCap {
    kLineCapFlat = 0,
    kLineCapRound = 1,
    kLineCapSquare = 2
};

enum LineJoin {
    kLineJoinMiter = 0,
    kLineJoinBevel = 1,
    kLineJoinRound = 2
};

} // namespace pinxel
} // namespace zarnui
