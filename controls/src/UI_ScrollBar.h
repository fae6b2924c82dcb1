// UI_ScrollBar is the library's scroll bar: a float slider whose value range
// is the visible part of a scrolled content and whose extent is the whole
// content. It adds an arrow button at each end (UI_ScrollButton), a thumb of
// its own look (UI_ScrollThumb), the geometry that places them, and the
// painting of track, buttons and thumb in theme colours. Value, paging,
// dragging, wheel and keys are the slider's. The bar owns its thumb and its
// buttons as children; the buttons tell the bar of their presses without
// holding it.
#pragma once

#include "PinxelDrawingCache.h"
#include "UI_Button.h"
#include "UI_SliderT.h"
#include "ZarnUIAPI.h"

#include <utility>

namespace zarnui {
namespace controls {

class UI_ScrollThumb;

class ZARNUI_API UI_ScrollBar : public UI_SliderT<float> {
public:
    // Bits of the constructor's flags; others have no effect here.
    enum {
        kScrollBarHorizontal = 0x2, // slides along x
        kScrollBarVertical = 0x4,   // the thumb and arrows are drawn upright
        kScrollBarNoButtons = 0x8   // only the thumb: the track is the whole bar
    };

    explicit UI_ScrollBar(Flags<unsigned long> flags);
    ~UI_ScrollBar() override;

    // The thickness scroll views and layouts give a bar.
    static float GetDefaultSize();

    // The visible start and end; set unchanged, also outside the extent.
    std::pair<float, float> GetValue() const;
    void SetValue(std::pair<float, float> value);
    bool IsScrollable() const;
    Flags<unsigned long> GetFlags() const;
    RectT<float> GetScrollThumbRect() const;

    // Both buttons are required (105/25) and must be distinct and held by no
    // other container; they become children 1 and 2 in place of the ones
    // before, are shown, and scroll the bar while held.
    void InstallScrollButtons(UI_Button* upLeft, UI_Button* downRight);

    // Paints the track. The button rectangles are not used by the track.
    static void Draw(Flags<unsigned long> controlState, Flags<unsigned long> barFlags, bool valueUnknown,
                     const RectT<float>& upLeftButtonRect, const RectT<float>& downRightButtonRect,
                     const RectT<float>& barRect, pinxel::Pinxel* context);

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    // A value change that leaves the thumb where it was (a step through a
    // long content moves it by less than a pixel) repaints nothing.
    void UI_Invalidate(const RectT<long>* rect) override;

protected:
    void UI_SizeChanged(const RectT<float>& rect) override;
    RectT<float> GetSlideableRect() const override;
    void UpdateThumb() override;
    bool RepaintsOnlyThumbOnValueChange() const override;
    float GetThumbPaintMargin() const override;

    // Child 1 (true) or 2; "Invalid type conversion." (105/21) when missing
    // or no button.
    UI_Button* GetScrollButton(bool upLeft);
    const UI_Button* GetScrollButton(bool upLeft) const;
    UI_ScrollThumb* GetScrollThumb();
    const UI_ScrollThumb* GetScrollThumb() const;

    // The arrow buttons' interactive listener: a press scrolls one line at
    // once, each repeat one more.
    void ScrollButtonChanged(UI_InteractiveControlChangedMessage* message);

private:
    // The track; cull leaves out the lines the clip hides, for a drawing
    // that is never kept to be put back under another clip; otherwise it
    // clips to the bar, so that its lines can be kept.
    static void DrawTrack(Flags<unsigned long> controlState, Flags<unsigned long> barFlags, bool valueUnknown,
                          const RectT<float>& barRect, pinxel::Pinxel* context, bool cull);
    // The shadow the thumb casts past its far edge, in the bar's
    // coordinates.
    void DrawThumbShadow(pinxel::Pinxel* context) const;
    void PlaceButtons(const RectT<float>& rect);
    bool HasButtons() const;

    Flags<unsigned long> mFlags;
    // The track's looks: a repaint around the moved thumb puts the track
    // back instead of stroking its lines again.
    mutable pinxel::DrawingCacheP mTrackLooks;
    // The thumb's shadow, the same wherever the thumb is.
    mutable pinxel::DrawingCacheP mShadowLooks;
    // Set when the thumb was last placed where it already was: the slider's
    // repaint of its old and new places, which follows, changes no pixel.
    bool mThumbStayed = false;
    // What the buttons' listener calls: this bar, or null once the bar goes
    // or installs other buttons. The buttons belong to the bar, so a
    // listener holding the bar would keep it alive for ever; and a button
    // may outlive the bar in a host's hands.
    boost::shared_ptr<UI_ScrollBar*> mListenerTarget;
};

// An arrow button at one end of a scroll bar; pressing and repeating are the
// push button's.
class ZARNUI_API UI_ScrollButton : public UI_Button {
public:
    // upLeft: the button at the start of the bar.
    UI_ScrollButton(bool upLeft, bool vertical);
    ~UI_ScrollButton() override;

    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    bool mUpLeft;
    bool mVertical;
};

// The thumb of a scroll bar. It takes no mouse event, so that a press on it
// reaches the bar, which drags it.
class ZARNUI_API UI_ScrollThumb : public UI_Button {
public:
    explicit UI_ScrollThumb(bool vertical);
    ~UI_ScrollThumb() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    bool mVertical;
};

// The arrow glyph of a scroll button's face.
class ZARNUI_API DrawScrollButton : public DrawButtonFace {
public:
    DrawScrollButton(bool upLeft, bool vertical);
    ~DrawScrollButton() override;

    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    bool mUpLeft;
    bool mVertical;
};

// A thumb's face has no glyph: it draws nothing.
class ZARNUI_API DrawScrollThumbButton : public DrawButtonFace {
public:
    DrawScrollThumbButton();
    ~DrawScrollThumbButton() override;

    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;
};

} // namespace controls
} // namespace zarnui
