#include "GdiPlusText.h"

#include "DrawingCache_Private.h"
#include "GdiPlusObjectAccess.h"
#include "GdiPlusPath.h"

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Far larger than any line: the layout rectangle never wraps or cuts.
const REAL kUnbounded = 100000;

const WCHAR* AsWide(const unsigned short* text) { return reinterpret_cast<const WCHAR*>(text); }

StringAlignment ToStringAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case kTextAlignCenter:
        return StringAlignmentCenter;
    case kTextAlignRight:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

// Pops on the way out, also when an error passes; a failing pop then must
// not replace that error.
class SavedSurfaceState {
public:
    explicit SavedSurfaceState(SurfaceInterface& surface) : mSurface(surface), mPopped(false)
    {
        mSurface.PushState();
    }
    ~SavedSurfaceState()
    {
        if (mPopped)
            return;
        try {
            mSurface.PopState();
        } catch (...) {
        }
    }
    void Pop()
    {
        mPopped = true;
        mSurface.PopState();
    }

    SavedSurfaceState(const SavedSurfaceState&) = delete;
    SavedSurfaceState& operator=(const SavedSurfaceState&) = delete;

private:
    SurfaceInterface& mSurface;
    bool mPopped;
};

} // namespace

void ClipToTextBox(const PointT<float>& origin, OSSurfaceInterface& surface, const OSFontInterface& font,
                   float width)
{
    OSPathInterface box;
    box.AddRect(RectT<float>(origin.x, origin.y, font.GetSize() + width, 2 * font.GetSize()));
    const GpStatus status = GdipSetClipPath(surface.GetOutputGraphics(), box.GetGdiplusPath(), CombineModeIntersect);
    surface.NoteClipChangedDirectly();
    CheckGdiplusStatus(status);
}

void DrawTextOnSurface(OSSurfaceInterface& surface, const BrushInterface& brush, const FontInterface& font,
                       const unsigned short* text, const PointT<float>& anchor, TextAlignment alignment,
                       float layoutWidth)
{
    if (!text || text[0] == 0)
        return;
    GpBrush* gdiplusBrush = GetGdiplusBrush(brush);
    const OSFontInterface& os = ToGdiPlusObject<OSFontInterface>(font);

    SavedSurfaceState saved(surface);
    GpGraphics* graphics = surface.GetOutputGraphics();
    surface.ApplyReferenceTransform(true);
    surface.ApplyHalfPixelShift();

    // Only a wrapped text comes with a width of its own.
    const bool wrapped = layoutWidth != 0;
    REAL width = layoutWidth;
    UTF16String padded;
    const unsigned short* drawn = text;
    bool isPadded = false;
    if (!wrapped && PadTextForLayout(text, -1, &padded)) {
        width = surface.MeasureString(font, text, -1);
        drawn = padded.c_str();
        isPadded = true;
    } else if (wrapped && LineBreaksAsLineFeeds(text, -1, &padded)) {
        drawn = padded.c_str();
    }
    const INT drawnLength = INT(TextLength(drawn, -1));

    // The anchor's y is the baseline.
    PointF origin(anchor.x, anchor.y - os.GetAscent());
    if (isPadded && width != 0) {
        // Drawn without the typographic format, GDI+ puts its leading gap
        // before the first glyph; one pixel of it is taken back here.
        CheckGdiplusStatus(GdipTranslateWorldTransform(graphics, -1, origin.Y, MatrixOrderPrepend));
    }

    MatrixT<float> transform;
    surface.GetTransform(transform);
    const bool clearType = UseClearType(transform, surface.GetAntiAliasPolicy() != kAntiAliasNone);

    GdiPlusPtr<GpStringFormat> format;
    CheckGdiplusStatus(GdipCloneStringFormat(GenericTypographicFormat(), format.out()));
    TextAlignment lineAlignment = alignment;
    if (isPadded) {
        // A padded line is placed by its cached width, so that it ends where
        // it was measured to end.
        if (alignment == kTextAlignCenter)
            origin.X = anchor.x - width * 0.5f;
        else if (alignment == kTextAlignRight)
            origin.X = anchor.x - width;
        lineAlignment = kTextAlignLeft;
    } else if (alignment == kTextAlignCenter || alignment == kTextAlignRight) {
        CheckGdiplusStatus(GdipSetStringFormatAlign(format.get(), ToStringAlignment(alignment)));
    }

    // Wrapped lines use GDI+'s default format, as their measuring does,
    // aligned inside the width.
    GdiPlusPtr<GpStringFormat> wrapFormat;
    if (wrapped) {
        CheckGdiplusStatus(GdipCreateStringFormat(0, LANG_NEUTRAL, wrapFormat.out()));
        CheckGdiplusStatus(GdipSetStringFormatAlign(wrapFormat.get(), ToStringAlignment(alignment)));
    }
    // A padded line starts at y = 0 of the prepended translation; a wrapped
    // text's block starts at the anchor.
    const REAL top = isPadded ? 0 : anchor.y;

    if (!clearType) {
        UINT contrast = 0;
        CheckGdiplusStatus(GdipGetTextContrast(graphics, &contrast));
        CheckGdiplusStatus(GdipSetTextContrast(graphics, 0));
        CompositingQuality quality = CompositingQualityDefault;
        CheckGdiplusStatus(GdipGetCompositingQuality(graphics, &quality));
        CheckGdiplusStatus(GdipSetCompositingQuality(graphics, CompositingQualityGammaCorrected));

        GpStatus status;
        if (width == 0) {
            const RectF layout(origin.X, origin.Y, 0, 0);
            status = GdipDrawString(graphics, AsWide(drawn), drawnLength, os.GetGdiplusFont(), &layout, format.get(),
                                    gdiplusBrush);
        } else {
            const RectF layout(origin.X, top, isPadded ? kUnbounded : width, kUnbounded);
            if (isPadded)
                ClipToTextBox(PointT<float>(origin.X, 0), surface, os, width);
            status = GdipDrawString(graphics, AsWide(drawn), drawnLength, os.GetGdiplusFont(), &layout,
                                    wrapFormat.get(), gdiplusBrush);
        }
        CheckGdiplusStatus(status);
        CheckGdiplusStatus(GdipSetCompositingQuality(graphics, quality));
        CheckGdiplusStatus(GdipSetTextContrast(graphics, contrast));
    } else {
        CheckGdiplusStatus(GdipSetTextRenderingHint(graphics, TextRenderingHintClearTypeGridFit));
        RectF layout(origin.X, origin.Y, kUnbounded, kUnbounded);
        if (width == 0) {
            // The format aligns the line inside the rectangle, so the
            // rectangle is centred on or ends at the anchor.
            if (lineAlignment == kTextAlignCenter)
                layout.X = origin.X - kUnbounded / 2;
            else if (lineAlignment == kTextAlignRight)
                layout.X = origin.X - kUnbounded;
        }
        CompositingQuality quality = CompositingQualityDefault;
        CheckGdiplusStatus(GdipGetCompositingQuality(graphics, &quality));
        CheckGdiplusStatus(GdipSetCompositingQuality(graphics, CompositingQualityGammaCorrected));

        GpStatus status;
        if (width == 0) {
            status = GdipDrawString(graphics, AsWide(drawn), drawnLength, os.GetGdiplusFont(), &layout, format.get(),
                                    gdiplusBrush);
        } else {
            if (!isPadded)
                layout.Width = width;
            layout.Y = top;
            if (isPadded)
                ClipToTextBox(PointT<float>(origin.X, 0), surface, os, width);
            status = GdipDrawString(graphics, AsWide(drawn), drawnLength, os.GetGdiplusFont(), &layout,
                                    wrapFormat.get(), gdiplusBrush);
        }
        CheckGdiplusStatus(status);
        CheckGdiplusStatus(GdipSetCompositingQuality(graphics, quality));
        CheckGdiplusStatus(GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAlias));
    }

    surface.SetDirty();
    saved.Pop();
}

// --- The surface's text slots -----------------------------------------------------------------

void OSSurfaceInterface::DoDrawString(const BrushInterface& brush, const FontInterface& font,
                                      const unsigned short* text, const PointT<float>& point, TextAlignment alignment)
{
    if (mRecorder && text && text[0] != 0) {
        // The conversions raise as the drawing would.
        GetGdiplusBrush(brush);
        ToGdiPlusObject<OSFontInterface>(font);
        if (mRecorder->Text(brush, font, text, point, alignment)) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    DrawTextOnSurface(*this, brush, font, text, point, alignment, 0);
}

void OSSurfaceInterface::DoDrawMultiLineString(const BrushInterface& brush, const FontInterface& font,
                                               const unsigned short* text, const RectT<float>& rect,
                                               TextAlignment alignment)
{
    // A box without width has no room for a line; GDI+ would take width 0
    // as no limit and draw one unwrapped line instead.
    if (!(rect.width > 0))
        return;
    if (mRecorder && text && text[0] != 0) {
        GetGdiplusBrush(brush);
        ToGdiPlusObject<OSFontInterface>(font);
        if (mRecorder->MultiLineText(brush, font, text, rect, alignment)) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    DrawTextOnSurface(*this, brush, font, text, PointT<float>(rect.left, rect.top), alignment, rect.width);
}

} // namespace pinxel
} // namespace zarnui
