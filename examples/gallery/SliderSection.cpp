// The gallery row of value sliders: the six directions, framed and not, a
// disabled one and one whose thumb wears the focus ring. Each slider is as
// thick as its direction recommends; the status line reports the value a
// drag, a track press, the wheel or the arrow keys leave.
#include "Gallery.h"

#include "SliderDrawing.h"
#include "UI_MessageHandler.h"
#include "UI_Slider.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>

namespace gallery {

using zarnui::controls::SliderDirection;
using zarnui::controls::UI_Slider;
using zarnui::controls::UI_SliderThumb;

namespace {

const float kSliderLength = 112;
const float kVerticalLength = 80;

// A thumb that always wears the focus ring: the window has one focus, held
// by another row, so this one shows the look without it.
class FocusLookThumb : public UI_SliderThumb {
public:
    FocusLookThumb(SliderDirection direction, bool frame) : UI_SliderThumb(direction, frame), mFrame(frame) {}
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        zarnui::Flags<unsigned long> state = GetControlState(true);
        state.Set(kStateKeyboardFocus, true);
        zarnui::controls::DrawSliderThumb(state, GetDirection(), UI_GetLocalRectF(false), mFrame, context);
    }

private:
    bool mFrame;
};

intrusive_ptr<UI_Slider> AddSlider(SectionGrid& grid, SliderDirection direction, bool frame, double value,
                                   const wchar_t* caption, UI_SliderThumb* thumb = nullptr)
{
    intrusive_ptr<UI_Slider> slider(new UI_Slider(direction, frame));
    if (thumb)
        slider->InstallSliderThumb(thumb);
    const float thickness = UI_Slider::GetRecommendedSize(direction, frame);
    const bool horizontal = direction < zarnui::controls::kSliderYPointerLeft;
    slider->SetExtent(std::make_pair(0.0, 100.0));
    slider->SetValue(value);
    slider->SetLineSize(1);
    slider->SetPageSize(10);
    slider->SetWantsKeyboardFocus(true);
    SectionGrid* status = &grid;
    const std::wstring name(caption);
    UI_Slider* reported = slider.get();
    slider->NotifyWhenChanged(
        boost::make_shared<zarnui::ui::UI_MessageFunction>([status, name, reported](zarnui::ui::UI_Message*) {
            status->Report(UTF16String(L"Slider \"" + name + L"\" set to " +
                                       std::to_wstring(int(std::floor(reported->GetValue() + 0.5)))));
        }));
    slider->UI_Show(true);
    grid.Add(slider, horizontal ? PointT<float>(kSliderLength, thickness) : PointT<float>(thickness, kVerticalLength),
             caption);
    return slider;
}

} // namespace

void FillSliders(SectionGrid& grid)
{
    AddSlider(grid, zarnui::controls::kSliderXPointerUp, false, 30, L"Pointer up");
    AddSlider(grid, zarnui::controls::kSliderXPointerDown, true, 50, L"Pointer down, framed");
    AddSlider(grid, zarnui::controls::kSliderXPointerUpAndDown, false, 70, L"Up and down");
    AddSlider(grid, zarnui::controls::kSliderYPointerLeft, true, 25, L"Left, framed");
    AddSlider(grid, zarnui::controls::kSliderYPointerRight, false, 50, L"Pointer right");
    AddSlider(grid, zarnui::controls::kSliderYPointerLeftAndRight, true, 75, L"Left and right, framed");
    AddSlider(grid, zarnui::controls::kSliderXPointerUp, true, 40, L"Disabled")->SetDisabled(true);
    AddSlider(grid, zarnui::controls::kSliderXPointerUpAndDown, false, 60, L"Focus ring",
              new FocusLookThumb(zarnui::controls::kSliderXPointerUpAndDown, false));
}

} // namespace gallery
