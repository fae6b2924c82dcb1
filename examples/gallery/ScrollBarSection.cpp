// The gallery row of scroll bars: one lying across and one upright, each
// showing part of a larger content, one that cannot scroll (its whole content
// is in view, so its arrows are disabled) and one without arrow buttons. The
// status line reports where each scroll leaves the visible part.
#include "Gallery.h"

#include "UI_MessageHandler.h"
#include "UI_ScrollBar.h"

#include <boost/make_shared.hpp>

#include <string>

namespace gallery {

using zarnui::controls::UI_ScrollBar;

namespace {

const float kLength = 120;

intrusive_ptr<UI_ScrollBar> AddScrollBar(SectionGrid& grid, unsigned long flags, std::pair<float, float> value,
                                         std::pair<float, float> extent, const wchar_t* caption)
{
    intrusive_ptr<UI_ScrollBar> bar(new UI_ScrollBar(flags));
    const bool upright = (flags & UI_ScrollBar::kScrollBarVertical) != 0;
    const float thickness = UI_ScrollBar::GetDefaultSize();
    const PointT<float> size = upright ? PointT<float>(thickness, kLength * 0.5f) : PointT<float>(kLength, thickness);
    bar->UI_SetLocalRectF(RectT<float>(0, 0, size.x, size.y));
    bar->SetExtent(extent);
    bar->SetValue(value);
    bar->SetLineSize(5);
    SectionGrid* status = &grid;
    const std::wstring name = caption;
    UI_ScrollBar* reported = bar.get();
    bar->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>([status, name, reported](
                                                                                  zarnui::ui::UI_Message*) {
        const std::pair<float, float> v = reported->GetValue();
        status->Report(UTF16String(name + L" shows " + std::to_wstring(int(v.first)) + L" to " +
                                   std::to_wstring(int(v.second)) + L" of 200"));
    }));
    bar->UI_Show(true);
    grid.Add(bar, size, caption);
    return bar;
}

} // namespace

void FillScrollBars(SectionGrid& grid)
{
    const unsigned long across = UI_ScrollBar::kScrollBarHorizontal;
    const unsigned long upright = UI_ScrollBar::kScrollBarVertical;
    AddScrollBar(grid, across, {40, 90}, {0, 200}, L"Horizontal");
    AddScrollBar(grid, upright, {100, 150}, {0, 200}, L"Vertical");
    AddScrollBar(grid, across, {0, 200}, {0, 200}, L"Not scrollable");
    AddScrollBar(grid, across | UI_ScrollBar::kScrollBarNoButtons, {120, 160}, {0, 200}, L"Without buttons");
}

} // namespace gallery
