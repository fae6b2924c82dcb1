/*
 * Draws the parts of a welcome dialog: picture strips, a row of command buttons and clickable
 * lines of text. Pictures come through one shared image cache, which the functions at the top
 * create on demand, replace or delete. A PNGDrawingBackground loads its picture when it is built,
 * a CmdButton at its first draw. MRUHotTextBtn measures its text while drawing, and its mouse and
 * cursor handling rely on that width, so it reacts to nothing until it has been drawn.
 */
#include "WelcomeDialogViews_Private.h"

#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "PinxelHandles.h"
#include "PinxelImageResourceCache.h"
#include "ControlCursor_Private.h"
#include "UI_HotText.h"
#include "UI_MouseEvent.h"
#include "UI_Theme.h"
#include "UTFStrings.h"

#include <memory>

namespace zarnui {
namespace sharedui {

namespace {

// The slot itself is made on the first call and may be empty. All cache functions go through it,
// so they agree on whether a cache exists.
std::unique_ptr<utility::PinxelImageResourceCache>& CacheSlot()
{
    static std::unique_ptr<utility::PinxelImageResourceCache> cache;
    return cache;
}

// The caller gets its own reference, so a picture already in use outlives a reset or deletion of
// the cache.
intrusive_ptr<pinxel::ImageInterface> LoadWelcomePng(const utility::ResourceManager* resources,
                                                     const pinxel::SupplierInterface* supplier,
                                                     const UTF16String& name)
{
    return GetWelcomeImageCache().GetImage(resources, supplier, zarncore::utility::UTF16to8(name),
                                           pinxel::kImageFilePNG);
}

// The code is compared together with the facility, because a number alone does not identify an
// error across facilities.
bool IsMissingResource(const zarncore::config::ZarnError& e)
{
    return e.GetFacility() == zarncore::config::kFacilityUtility && e.GetCode() == utility::kUnableToAccessResource;
}

} // namespace

// Creates the cache if there is none, also after DeleteWelcomeImageCache. The reference is valid
// only until the next reset or delete, so it should not be stored.
utility::PinxelImageResourceCache& GetWelcomeImageCache()
{
    std::unique_ptr<utility::PinxelImageResourceCache>& cache = CacheSlot();
    if (!cache)
        cache.reset(new utility::PinxelImageResourceCache);
    return *cache;
}

// Puts an empty cache in place at once, even if there was none before, whereas
// DeleteWelcomeImageCache leaves the slot empty until the next request.
void ResetWelcomeImageCache() { CacheSlot().reset(new utility::PinxelImageResourceCache); }

void DeleteWelcomeImageCache() { CacheSlot().reset(); }

// Only looks at the slot, so asking does not create a cache.
bool HasWelcomeImageCache() { return bool(CacheSlot()); }

// One supplier is made on the first call and kept for the rest of the run. Callers get a plain
// pointer and must not release it.
const pinxel::SupplierInterface* GetWelcomeDrawSupplier()
{
    static const intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    return supplier.get();
}

// --- WelcomeBaseView --------------------------------------------------------------------------

WelcomeBaseView::WelcomeBaseView() { UI_SetNodeID("WelcomeBaseView"); }

WelcomeBaseView::~WelcomeBaseView() {}

const pinxel::SupplierInterface* WelcomeBaseView::UI_GetDrawSupplier() const { return GetWelcomeDrawSupplier(); }

// --- PNGDrawingBackground ---------------------------------------------------------------------

PNGDrawingBackground::PNGDrawingBackground(const UTF16String& imageName, const utility::ResourceManager* resources)
{
    ZARN_REQUIRE(resources != nullptr);
    UI_SetNodeID("PNGDrawingBackground");
    try {
        // If the resource is missing, mImage stays empty; GetImageSize then reports 0 by 0 and
        // UI_Draw leaves the picture out.
        mImage = LoadWelcomePng(resources, UI_GetDrawSupplier(), imageName);
    } catch (const zarncore::config::ZarnError& e) {
        // A host may leave a strip without a picture; a picture that is there
        // but broken is the host's mistake and is told.
        if (!IsMissingResource(e))
            throw;
    }
}

PNGDrawingBackground::~PNGDrawingBackground() {}

PointT<long> PNGDrawingBackground::GetImageSize() const
{
    if (!mImage)
        return PointT<long>(0, 0);
    return PointT<long>(mImage->GetWidth(), mImage->GetHeight());
}

void PNGDrawingBackground::UI_Draw(pinxel::Pinxel* context) const
{
    // The picture goes first, so that whatever the base class draws lies on top of it.
    if (mImage)
        context->GetSurface()->DrawImageAt(*mImage, PointT<float>(0, 0), 1.0f);
    ui::UI_Node::UI_Draw(context);
}

// --- ButtonArea -------------------------------------------------------------------------------

ButtonArea::ButtonArea() : mNextLeft(kFirstButtonLeft) { UI_SetNodeID("ButtonArea"); }

ButtonArea::~ButtonArea() {}

void ButtonArea::UI_Draw(pinxel::Pinxel* context) const
{
    context->GetSurface()->FillRect(pinxel::ColorRGBA(1, 1, 1, 1), UI_GetLocalRectF(false));
    ui::UI_Node::UI_Draw(context);
}

intrusive_ptr<CmdButton> ButtonArea::AddButton(const UTF16String& caption, const UTF16String& imageName,
                                               long actionId, const utility::ResourceManager* resources)
{
    // The position moves on only after the button has been built, so a refused button leaves no
    // gap in the row. The first one sits at kFirstButtonLeft, the third at kFirstButtonLeft + 2 *
    // kButtonStep.
    const intrusive_ptr<CmdButton> button(new CmdButton(caption, imageName, actionId, resources));
    button->UI_Show(true);
    button->UI_SetLocalRectF(RectT<float>(mNextLeft, 5, 145, 115));
    mNextLeft += kButtonStep;
    ChildPushBack(button);
    return button;
}

// --- CmdButton --------------------------------------------------------------------------------

CmdButton::CmdButton(const UTF16String& caption, const UTF16String& imageName, long actionId,
                     const utility::ResourceManager* resources)
    : mCaption(caption), mImageName(imageName), mActionId(actionId), mResources(resources)
{
    // The resource manager is not used until the first draw, so it must still exist then. Checking
    // for null here reports the mistake where the button is made.
    ZARN_REQUIRE(resources != nullptr);
    UI_SetNodeID("CmdButton");
}

CmdButton::~CmdButton() {}

void CmdButton::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    // Loaded once and then kept. If the load throws, mImage stays empty and the next draw tries
    // again.
    if (!mImage)
        mImage = LoadWelcomePng(mResources, UI_GetDrawSupplier() ? UI_GetDrawSupplier() : supplier, mImageName);

    const RectT<float> r = UI_GetLocalRectF(false);
    // The frame is drawn with a pen 2 wide, which reaches 1 to each side of the path; pulling the
    // path in by 1 keeps the line inside the button. A button of 145 by 115 gets a frame of 143 by
    // 113.
    const RectT<float> frame(r.left + 1, r.top + 1, r.width - 2, r.height - 2);
    // Written as a negated comparison so that a NaN size is turned away too, along with buttons no
    // more than 2 wide or high.
    if (!(frame.width > 0) || !(frame.height > 0))
        return;
    pinxel::PathP path;
    GetRoundedRectPath(supplier, frame, 2.0f, &path);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    const Flags<unsigned long> state = GetControlState(true);
    // The order below is the stacking order: fill, picture, caption, then outline. While the
    // button is down, the picture also shifts by 2 each way.
    const bool down = state.IsSet(1);
    if (down && path) {
        const pinxel::BrushP fill(supplier, pinxel::ColorRGBA(0.88f, 0.88f, 0.85f, 1));
        surface->FillPath(*fill, *path, pinxel::kFillWinding);
    }
    if (mImage)
        surface->DrawImageAt(*mImage, down ? PointT<float>(2, 2) : PointT<float>(0, 0), 1.0f);

    const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr,
                             ui::GetFontSize(ui::kUIText0));
    if (font) {
        const pinxel::BrushP black(supplier, pinxel::ColorRGBA(0, 0, 0, 1));
        // Centred on half the width, 72.5 for a button 145 wide, and one text line up from the
        // height: with an ascent of 10 and a descent of 3, a height of 115 gives 102.
        const PointT<float> at(r.left + r.width * 0.5f, r.height - (font->GetAscent() + font->GetDescent()));
        surface->DrawString(*black, *font, mCaption.c_str(), at, pinxel::kTextAlignCenter, pinxel::kTruncateNone,
                            r.width);
    }
    if (state.IsSet(2) && path) {
        const pinxel::PenP pen(supplier, pinxel::ColorRGBA(0.84f, 0.82f, 0.77f, 1), 2.0f);
        surface->StrokePath(*pen, *path);
    }
}

// --- MRUHotTextBtn ----------------------------------------------------------------------------

MRUHotTextBtn::MRUHotTextBtn() : mHotWidth(0), mTruncation(pinxel::kTruncateEndEllipsis)
{
    UI_SetNodeID("MRUHotTextBtn");
}

MRUHotTextBtn::~MRUHotTextBtn() {}

// Setting the same text again costs no repaint. With a new text the hot area keeps its old width
// until the repaint has measured it.
void MRUHotTextBtn::SetDisplayedText(const UTF16String& text)
{
    if (text == mText)
        return;
    mText = text;
    UI_Invalidate(nullptr);
}

void MRUHotTextBtn::SetTruncation(pinxel::TextTruncation truncation)
{
    // The range test relies on the truncation values being consecutive from kTruncateNone to
    // kTruncatePathEllipsis.
    ZARN_REQUIRE(truncation >= pinxel::kTruncateNone && truncation <= pinxel::kTruncatePathEllipsis);
    if (truncation == mTruncation)
        return;
    mTruncation = truncation;
    UI_Invalidate(nullptr);
}

void MRUHotTextBtn::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    // With no text the width must be cleared, or the area of the previous text would go on taking
    // clicks.
    if (mText.empty()) {
        mHotWidth = 0;
        return;
    }
    const RectT<float> r = UI_GetLocalRectF(false);
    controls::UI_HotText::Draw(r, controls::ControlAlignment(0), GetControlState(true), mText.c_str(), nullptr,
                               kFontSize, context, false, nullptr, mTruncation, nullptr);
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr, kFontSize);
    if (!font) {
        mHotWidth = 0;
        return;
    }
    const UTF16String drawn = DrawnText(supplier, r.width);
    mHotWidth = font->MeasureString(drawn.c_str(), long(drawn.size()));
}

UTF16String MRUHotTextBtn::DrawnText(const pinxel::SupplierInterface* supplier, float width) const
{
    if (mTruncation == pinxel::kTruncateNone)
        return mText;
    // Shortened as the hot-text painter shortens it (its font, the whole
    // width with no label), so that the hot area ends at the ellipsis and
    // not where the whole text would have ended.
    const pinxel::FontP painting(supplier, ui::GetFontName(ui::kUIText6).c_str(), nullptr, kFontSize);
    return painting ? pinxel::TruncateString(*painting, mText.c_str(), mTruncation, width) : mText;
}

// The right and bottom edges are outside: with left 0 and a hot width of 80, x = 79 hits and x =
// 80 does not. A width of 0 therefore matches no point at all.
bool MRUHotTextBtn::InHotRect(const PointT<float>& p) const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    return p.x >= r.left && p.x < r.left + mHotWidth && p.y >= r.top && p.y < r.top + r.height;
}

// A press beside the text is reported as not handled, although it lies within the control's
// rectangle.
bool MRUHotTextBtn::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (!InHotRect(event.GetPosition()))
        return false;
    return controls::UI_Button::UI_DoMouseEvent(target, event);
}

bool MRUHotTextBtn::UI_DoCursor(ui::UI_Node*, const PointT<float>& localPoint, Flags<unsigned char>)
{
    // The same test as for the mouse, so the cursor changes exactly where a click would be passed
    // on.
    if (!InHotRect(localPoint))
        return false;
    controls::ShowControlCursor(kRecentItemCursor);
    return true;
}

} // namespace sharedui
} // namespace zarnui
