// The colour picker's three drawn views and the captures that drag their
// markers:
// - ColorPickerSquareView, a 256 x 256 picture spanning two colour
//   components (which two, the mode says) with a ring at the current
//   colour;
// - ColorPickerSliderView, an 18 x 256 strip of the third component between
//   two triangle markers;
// - ColorPickerChipView, a swatch: the new colour above, the colour the
//   picker was opened with below.
// The square and the slider fill pixel buffers of their own and draw them
// as images; the square refills its picture only when the values that
// define it change, so dragging its marker costs one image draw. Each view
// reports the user's points to the nearest UI_ColorPickerControlsContainer
// above it as a proposed model; the container turns points into colours and
// tells the views the result. A host may install colour-manage functions
// that adjust the pictures' pixels and the chip's colours before they are
// drawn. The views own their buffers and share the functions.
#pragma once

#include "ColorPickerModel.h"
#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace zarnui {
namespace sharedui {

class UI_ColorPickerControlsContainer;

// One picture pixel, in the memory order of the drawing layer's 32-bit ARGB
// pixels (format 6): blue, green, red, alpha.
struct ZARNUI_API PinxelPixel8 {
    PinxelPixel8(unsigned char b, unsigned char g, unsigned char r, unsigned char a)
        : blue(b), green(g), red(r), alpha(a)
    {
    }
    PinxelPixel8(const PinxelPixel8&) = default;
    PinxelPixel8& operator=(const PinxelPixel8&) = default;

    unsigned char blue;
    unsigned char green;
    unsigned char red;
    unsigned char alpha;
};

// Called once on each newly filled picture with (pixels, width, height,
// row bytes); it may change the pixels in place.
typedef boost::function<void(PinxelPixel8*, long, long, long)> ColorPickerPixelsFunction;
typedef boost::shared_ptr<ColorPickerPixelsFunction> ColorPickerPixelsFunctionP;
// Called on the chip's new colour, then on its initial colour, at each draw.
typedef boost::function<void(pinxel::ColorRGBA&)> ColorPickerChipColorFunction;
typedef boost::shared_ptr<ColorPickerChipColorFunction> ColorPickerChipColorFunctionP;

class ColorPickerSquareCapture;
class ColorPickerSliderCapture;

// The colour the square or the slider shows, in both forms, and the
// components a mode puts on their axes. The RGB form is kept clamped to
// 0..1; the HSB form is kept as the picker gave it, so that a grey keeps
// the hue the user chose.
class ZARNUI_API ColorPickerViewColor {
public:
    ColorPickerViewColor();

    // The HSB form computed from the colour (a grey has hue 0); the alpha
    // is not used. Components must be finite (105/25).
    void SetColor(const pinxel::ColorRGBA& colour);
    // The RGB form made from the values (hue 0 when the saturation is 0).
    // Values must be finite (105/25).
    void SetColorHSB(double hue, double saturation, double brightness);
    // Red, green, blue as clamped, alpha 1.
    pinxel::ColorRGBA GetColor() const;
    void GetColorHSB(double& hue, double& saturation, double& brightness) const;

    // The square's horizontal and vertical components of the mode and the
    // slider's, each 0..1 (a hue counts as hue / 360).
    void GetSquareAxes(KavroColorPickerMode mode, double& across, double& up) const;
    double GetSliderValue(KavroColorPickerMode mode) const;

    double red;
    double green;
    double blue;
    double hue;
    double saturation;
    double brightness;
};

namespace detail {

// What the square and the slider hold and do alike: the mode and colour
// they show, the marker that follows them, the picture buffer and the
// host's colour-manage function. Each view keeps one as a member; it is no
// part of their interface. The views add what differs (how a picture is
// filled, the square's stamps, the markers' shapes) and repaint after each
// change.
struct ColorPickerPicture {
    // Which way the marker follows the colour: across and up the square by
    // the mode's two components, or down the slider by its one.
    enum MarkerAxes { kSquareAxes, kSliderAxis };

    // Mode hue, black, the marker at the bottom-left corner; the buffer of
    // width x height opaque black pixels is allocated here.
    ColorPickerPicture(MarkerAxes axes, long width, long height, float inset);

    ColorPickerPicture(const ColorPickerPicture&) = delete;
    ColorPickerPicture& operator=(const ColorPickerPicture&) = delete;

    // Each moves the marker. A mode must be one of the six (105/25), the
    // colours as ColorPickerViewColor takes them.
    void SetMode(KavroColorPickerMode mode);
    void SetColor(const pinxel::ColorRGBA& colour);
    void SetColorHSB(double hue, double saturation, double brightness);

    // Passes the freshly filled buffer through the colour-manage function
    // and notes whether it left every pixel opaque.
    void Filled() const;
    // The buffer at (inset, inset).
    void Draw(pinxel::Pinxel* context, float opacity) const;

    const MarkerAxes axes;
    KavroColorPickerMode mode;
    ColorPickerViewColor color;
    // In picture pixels, each coordinate in 0..255; the slider's x stays 0.
    PointT<float> marker;
    mutable std::vector<PinxelPixel8> pixels;
    // Every pixel of the last fill opaque: then drawn as premultiplied
    // pixels, which are the same bytes and reach the device unblended.
    mutable bool opaque;
    const long width;
    const long height;
    const float inset;
    ColorPickerPixelsFunctionP colorManage;

private:
    void UpdateMarker();
};

} // namespace detail

class ZARNUI_API ColorPickerSquareView : public controls::UI_InteractiveControlView {
public:
    // Node id "ColorPickerSquareView"; mode hue, black, the marker at the
    // bottom-left corner. The 256 x 256 buffer is allocated here.
    ColorPickerSquareView();
    ~ColorPickerSquareView() override;

    ColorPickerSquareView(const ColorPickerSquareView&) = delete;
    ColorPickerSquareView& operator=(const ColorPickerSquareView&) = delete;

    KavroColorPickerMode GetMode() const { return mPicture.mode; }
    // One of the six modes (105/25).
    void SetMode(KavroColorPickerMode mode);
    // As ColorPickerViewColor takes them; the marker follows and the view
    // repaints.
    void SetColor(const pinxel::ColorRGBA& colour);
    void SetColorHSB(double hue, double saturation, double brightness);
    pinxel::ColorRGBA GetColor() const { return mPicture.color.GetColor(); }
    void GetColorHSB(double& hue, double& saturation, double& brightness) const
    {
        mPicture.color.GetColorHSB(hue, saturation, brightness);
    }

    // Repaints; the next draw refills the picture. Null removes it.
    void InstallColorManageFunction(const ColorPickerPixelsFunctionP& function);

    // The distance from the view's edge to the picture (2).
    float GetInset() const { return mPicture.inset; }
    long GetPictureWidth() const { return mPicture.width; }
    long GetPictureHeight() const { return mPicture.height; }
    // The ring's centre in picture pixels, each coordinate in 0..255.
    PointT<float> GetMarkerPosition() const { return mPicture.marker; }

    void UI_Draw(pinxel::Pinxel* context) const override;
    // A left-button press drags the marker (ColorPickerSquareCapture).
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The ring cursor (library cursor 21) over the picture of an enabled
    // view.
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    friend class ColorPickerSquareCapture;

    // Fills the buffer unless the stamp shows it already holds the picture.
    void FillPicture() const;
    void FillRGBPicture() const;
    void FillHSBPicture() const;
    // The view-local point less the inset, as the container's square view
    // coordinates.
    void ReportPoint(const PointT<float>& localPoint);

    // Start value, per-column and per-row step of each channel of the last
    // picture filled in each family; -1000 forces a fill.
    mutable long mRGBStamp[9];
    mutable double mHSBStamp[9];
    detail::ColorPickerPicture mPicture;
};

class ZARNUI_API ColorPickerSliderView : public controls::UI_InteractiveControlView {
public:
    // Node id "ColorPickerSliderView"; mode hue, black, the markers at the
    // bottom. The 18 x 256 buffer is allocated here.
    ColorPickerSliderView();
    ~ColorPickerSliderView() override;

    ColorPickerSliderView(const ColorPickerSliderView&) = delete;
    ColorPickerSliderView& operator=(const ColorPickerSliderView&) = delete;

    // As on the square.
    KavroColorPickerMode GetMode() const { return mPicture.mode; }
    void SetMode(KavroColorPickerMode mode);
    void SetColor(const pinxel::ColorRGBA& colour);
    void SetColorHSB(double hue, double saturation, double brightness);
    pinxel::ColorRGBA GetColor() const { return mPicture.color.GetColor(); }
    void GetColorHSB(double& hue, double& saturation, double& brightness) const
    {
        mPicture.color.GetColorHSB(hue, saturation, brightness);
    }
    void InstallColorManageFunction(const ColorPickerPixelsFunctionP& function);

    // The distance from the view's edge to the strip (8): the markers sit
    // in it.
    float GetInset() const { return mPicture.inset; }
    long GetPictureWidth() const { return mPicture.width; }
    long GetPictureHeight() const { return mPicture.height; }
    // The markers' row in picture pixels, 0..255.
    float GetMarkerPosition() const { return mPicture.marker.y; }

    // The strip is filled on every draw: 256 colours of 18 pixels each.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // A left-button press drags the markers (ColorPickerSliderCapture).
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    friend class ColorPickerSliderCapture;

    void FillPicture() const;
    // The view-local point with the inset taken from y only.
    void ReportPoint(const PointT<float>& localPoint);

    detail::ColorPickerPicture mPicture;
};

class ZARNUI_API ColorPickerChipView : public ui::UI_SubView {
public:
    // Node id "ColorPickerChipView"; both colours opaque black, 60 x 68.
    ColorPickerChipView();
    ~ColorPickerChipView() override;

    // Shown in the lower half from the next draw (no repaint asked for).
    // Components must be finite (105/25).
    void SetInitColor(const pinxel::ColorRGBA& colour);
    // Shown in the upper half; repaints.
    void SetNewColor(const pinxel::ColorRGBA& colour);
    const pinxel::ColorRGBA& GetInitColor() const { return mInitColor; }
    const pinxel::ColorRGBA& GetNewColor() const { return mNewColor; }

    long GetChipWidth() const { return mChipWidth; }
    long GetChipHeight() const { return mChipHeight; }
    float GetInset() const { return mInset; }
    // Repaints, as the square's and the slider's do. Null removes it.
    void InstallColorManageFunction(const ColorPickerChipColorFunctionP& function);

    void UI_Draw(pinxel::Pinxel* context) const override;
    // A press of any button reports its point less the inset to the
    // container: one on the lower half brings the initial colour back.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    pinxel::ColorRGBA mInitColor;
    pinxel::ColorRGBA mNewColor;
    long mChipWidth;
    long mChipHeight;
    float mInset;
    ColorPickerChipColorFunctionP mColorManage;
};

// The nearest UI_ColorPickerControlsContainer above the node; "Invalid type
// conversion." (105/21) when there is none.
ZARNUI_API UI_ColorPickerControlsContainer* FindColorPickerContainer(const ui::UI_Node* node);

// Drags the square's marker: every move is clamped to the picture and
// reported as a continued interactive change; the arrow keys step the
// point by 1 picture pixel, 10 with Shift, 0.1 with Ctrl. A drag the node
// manager ends as cancelled reports the point it began at, so the colour
// returns.
class ZARNUI_API ColorPickerSquareCapture : public ui::InputCapture {
public:
    ColorPickerSquareCapture(intrusive_ptr<ColorPickerSquareView> view, const ui::MouseEvent& initial);
    ~ColorPickerSquareCapture() override;

    // "Invalid type conversion." (105/21) when the node is no square view.
    virtual intrusive_ptr<ColorPickerSquareView> GetView() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;
    // The ring cursor throughout the drag.
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    PointT<float> mStart;
    PointT<float> mCurrent;
    bool mTracked;
};

// Drags the slider's markers: as the square capture, in y only (up and
// down keys).
class ZARNUI_API ColorPickerSliderCapture : public ui::InputCapture {
public:
    ColorPickerSliderCapture(intrusive_ptr<ColorPickerSliderView> view, const ui::MouseEvent& initial);
    ~ColorPickerSliderCapture() override;

    // "Invalid type conversion." (105/21) when the node is no slider view.
    virtual intrusive_ptr<ColorPickerSliderView> GetView() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;

private:
    PointT<float> mStart;
    PointT<float> mCurrent;
    bool mTracked;
};

} // namespace sharedui
} // namespace zarnui
