// A slider of the tests: the slider model over double with a plain thumb, a
// slideable area and a minimum thumb length the test chooses, and its
// protected steps opened to the tests. Listeners log what it sends.
#pragma once

#include "ControlTestSupport.h"

#include "UI_SliderT.h"

#include <string>
#include <utility>

namespace zarntest {

using zarnui::controls::UI_SliderT;

// A thumb that only counts how often it was asked to repaint.
class TestSliderThumb : public UI_ControlView {
public:
    TestSliderThumb() { UI_SetNodeID("thumb"); }
    int invalidations = 0;
    void UI_Invalidate(const RectT<long>* rect) override
    {
        ++invalidations;
        UI_ControlView::UI_Invalidate(rect);
    }
};

class TestSlider : public UI_SliderT<double> {
public:
    typedef std::pair<double, double> Range;

    explicit TestSlider(bool horizontal = true) : UI_SliderT<double>(horizontal)
    {
        UI_SetNodeID("slider");
        InstallSliderThumb(new TestSliderThumb);
    }

    // An empty rectangle: the base's area, the whole slider.
    RectT<float> slideable{0, 0, 0, 0};
    // Below 0: the base's minimum, the slideable thickness.
    float minimumThumb = -1;

    RectT<float> GetSlideableRect() const override
    {
        return slideable.width > 0 || slideable.height > 0 ? slideable : UI_SliderT<double>::GetSlideableRect();
    }
    float GetMinThumbSize() const override
    {
        return minimumThumb >= 0 ? minimumThumb : UI_SliderT<double>::GetMinThumbSize();
    }

    TestSliderThumb* Thumb() { return dynamic_cast<TestSliderThumb*>(GetSliderThumb()); }
    bool ThumbShown() { return GetSliderThumb()->UI_IsShown(); }

    using UI_SliderT<double>::GetSliderThumb;
    using UI_SliderT<double>::Scroll;
    using UI_SliderT<double>::SetHorizontal;
    using UI_SliderT<double>::UpdateThumb;
};

typedef intrusive_ptr<TestSlider> TestSliderP;

inline std::string RangeText(const std::pair<double, double>& r)
{
    return "(" + Fmt(float(r.first)) + ", " + Fmt(float(r.second)) + ")";
}

} // namespace zarntest
