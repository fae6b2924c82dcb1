// UI_PicturePopup: a popup whose face shows a picture instead of the value
// text, an icon button that opens the popup's item menu (the search box's
// options menu, for one). The picture comes from a picture-supply function
// the host installs, asked anew at every draw for the state of the moment;
// the face can add the popup's divider and arrow at its right end. Menu,
// value, keys, wheel and notifications are the popup's. Held through
// intrusive pointers like every node.
#pragma once

#include "DrawButtonFace.h"
#include "UI_MessageHandler.h"
#include "UI_Popup.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

using ui::UI_ConstMessageFunctionP;

// Paints a picture popup's content: the picture centred in the picture area
// (all but the arrow part, or the whole face with neither divider nor
// arrow), scaled, faded to the alpha of theme colour 306 while disabled, and
// the divider and the arrow in the arrow part. The image is borrowed.
class ZARNUI_API DrawPicturePopup : public DrawButtonFace {
public:
    DrawPicturePopup(bool drawDivider, bool drawArrow, const PointT<float>& scale,
                     const pinxel::ImageInterface* image);
    ~DrawPicturePopup() override;

    // The colour map is not used: the ids are the theme's as they are. A
    // scale under 0.01 in size leaves the picture out.
    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    bool mDrawDivider;
    bool mDrawArrow;
    PointT<float> mScale;
    const pinxel::ImageInterface* mImage;
};

class ZARNUI_API UI_PicturePopup : public UI_Popup {
public:
    // A plain popup with neither divider nor arrow.
    UI_PicturePopup();
    ~UI_PicturePopup() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    // Always (0, 0): the host sizes a picture popup itself.
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    // Sets the arrow to the same value as the divider; SetDrawPopupArrow
    // afterwards changes the arrow alone.
    void SetDrawDivider(bool draw) override;

    // A picture popup is never edited in place, whatever its type says.
    virtual bool IsEditable() const { return false; }

    // The handler answers each UI_PictureSupplyMessage with SetImage; the
    // image must stay alive until the popup has drawn it (the image cache's
    // images do). Null removes the function: no picture.
    void SetImageSupplyFunction(UI_ConstMessageFunctionP function);
    // The supply function's answer for the present state, asked now; null
    // without a function or an answer. The popup keeps no reference to it.
    const pinxel::ImageInterface* GetImage() const;
    // (0, 0, width, height) of that image; all zero without one.
    RectT<long> GetImageRect() const;

    // Finite factors (105/25); a factor under 0.01 in size hides the
    // picture, a negative one mirrors it.
    void SetScale(const PointT<float>& scale);
    PointT<float> GetScale() const { return mScale; }
    void SetDrawPopupArrow(bool draw);
    bool ShouldDrawPopupArrow() const { return mPopupArrow; }
    // The frame in every state, also at rest.
    void SetDisplayBorderAlways(bool always);
    bool ShouldDisplayBorderAlways() const { return mDisplayBorderAlways; }

    // The frame (with drawBorder) and the picture face through the shared
    // button drawing; the second argument has no effect. A null context, a
    // rectangle, offset or scale that is not finite, or a stroke or radius
    // that is negative or not finite is a contract violation (105/25).
    static void Draw(Flags<unsigned long> state, bool unused, bool defaultAppearance, bool drawBorder,
                     bool drawDivider, bool drawArrow, float strokeSize, float cornerRadius,
                     const PointT<float>& scale, const RectT<float>& rect, const PointT<float>& contentOffset,
                     const pinxel::ImageInterface* image, pinxel::Pinxel* context);
    // The same with one flag for both the divider and the arrow.
    static void Draw(Flags<unsigned long> state, bool unused, bool defaultAppearance, bool drawBorder,
                     bool dividerAndArrow, float strokeSize, float cornerRadius, const PointT<float>& scale,
                     const RectT<float>& rect, const PointT<float>& contentOffset,
                     const pinxel::ImageInterface* image, pinxel::Pinxel* context);

protected:
    virtual bool IsEditingInPlace() const { return false; }
    virtual bool HasTextControl() const { return false; }

private:
    bool mDisplayBorderAlways;
    bool mPopupArrow;
    PointT<float> mScale;
    UI_ConstMessageFunctionP mSupplyFunction;
};

} // namespace controls
} // namespace zarnui
