// The GDI+ font of the drawing layer and the text measuring shared by fonts,
// surfaces and the text drawing. A width is GDI+'s typographic width plus the
// columns of ink the last glyph puts beyond it (italics and some faces lean
// past their advance), found by drawing the text into a small bitmap.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

#include <memory>

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSFontInterface : public FontInterface {
public:
    // style: "Bold", "Italic" or "Bold Italic" (exactly); anything else, or
    // null, is regular. The size is in pixels. A font whose family GDI+ does
    // not name exactly as asked (case included) raises "Unable to create
    // font." (101/34): GDI+ would silently substitute another face.
    OSFontInterface(const unsigned short* family, const unsigned short* style, float size);
    ~OSFontInterface() override;

    float GetAscent() const override;
    float GetDescent() const override;
    // Measured on the process-wide measuring context, never cached.
    float MeasureString(const unsigned short* text, long length) const override;
    float MeasureStringWithParameter(const unsigned short* text, float layoutWidth, long length) const override;

    Gdiplus::GpFont* GetGdiplusFont() const { return mCore->font.get(); }
    const UTF16String& GetFamilyName() const { return mCore->familyName; }
    // The em size in pixels.
    float GetSize() const { return mSize; }
    // GDI+ style bits (1 bold, 2 italic).
    int GetStyle() const { return mStyle; }

    // What fonts of one family, style and size share: the GDI+ font and the
    // design units of the family and style, read once (a font never
    // changes). Finding the family and making the font costs GDI+ as much as
    // drawing a button, so while any font of the three holds it (a kept
    // drawing does) a new font of them shares it.
    struct Core {
        GdiPlusPtr<Gdiplus::GpFont> font;
        UTF16String familyName;
        float emHeight = 0;
        float cellAscent = 0;
        float cellDescent = 0;
    };

private:
    std::shared_ptr<const Core> mCore;
    float mSize;
    int mStyle;
};

// Whether a text gets the ink measurement and the padded drawing: texts of
// more than three units that are not a short number and whose only CR (if
// any) ends them. When it does and padded is not null, padded receives the
// text followed by max(length, 5) spaces and a ".". A negative length counts
// up to the terminating 0.
ZARNUI_API bool PadTextForLayout(const unsigned short* text, long length, UTF16String* padded);

// Whether a text of several lines holds a CR: then out receives it with each
// CR LF and each lone CR as one LF. Windows' GDI+ breaks lines at all three;
// Wine's draws the CR of a CR LF as a glyph of its own. A negative length
// counts up to the terminating 0; a null text holds none, and a null out
// only asks.
ZARNUI_API bool LineBreaksAsLineFeeds(const unsigned short* text, long length, UTF16String* out);

// ClearType is used only for text drawn without rotation, scaling or shear,
// with anti-aliasing on, when the system smooths fonts with ClearType.
ZARNUI_API bool UseClearType(const MatrixT<float>& transform, bool antiAlias);

// Measures on the graphics. Layout width 0: the typographic bounding box of
// one line from the origin, widened by the ink overhang for texts that
// PadTextForLayout accepts. Otherwise the bounding box of the text wrapped to
// the width with GDI+'s default format. A null text counts as empty.
ZARNUI_API Gdiplus::GpStatus MeasureTextBounds(Gdiplus::GpGraphics* graphics, const OSFontInterface& font,
                                               const unsigned short* text, long length, float layoutWidth,
                                               Gdiplus::RectF* bounds);

// The generic typographic format GDI+ keeps for the process (never deleted).
ZARNUI_API Gdiplus::GpStringFormat* GenericTypographicFormat();

// The number of units a length argument stands for (-1: up to the 0).
ZARNUI_API long TextLength(const unsigned short* text, long length);

// Forgets the widths fonts measured themselves (kept for the process, as the
// surfaces' string widths are).
ZARNUI_API void DisposeFontWidths();

} // namespace pinxel
} // namespace zarnui
