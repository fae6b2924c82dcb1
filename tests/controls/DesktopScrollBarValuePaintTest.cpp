// Scroll bars whose value moves, in a native window: a move that keeps the
// bar scrollable repaints only around the thumb's old and new places, and
// every move, small or large, to the ends, to a range that leaves nothing to
// scroll and back, leaves the window's pixels those of a repaint of the whole
// window, lying across and upright, with buttons and without.
#include "DesktopControlsSupport.h"

#include "PixelDifference.h"
#include "UI_ScrollBar.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>

using namespace zarntest;
using zarnui::controls::UI_ScrollBar;
typedef std::pair<float, float> Range;

namespace {

const unsigned long kHorizontal = 2, kVertical = 4, kNoButtons = 8;

class DesktopScrollBarValuePaint : public DesktopHostFixture {
protected:
    DesktopScrollBarValuePaint()
    {
        CreateHost(L"scroll bar values");
        ShowHost();
    }
    ~DesktopScrollBarValuePaint() override { CloseHost(); }

    void Make(unsigned long flags)
    {
        const bool across = (flags & kHorizontal) != 0;
        bar = intrusive_ptr<UI_ScrollBar>(new UI_ScrollBar(flags));
        AddToHost(bar, across ? RectT<float>(20, 30, 240, UI_ScrollBar::GetDefaultSize())
                              : RectT<float>(300, 20, UI_ScrollBar::GetDefaultSize(), 240));
        bar->SetExtent(Range(0, 100));
        bar->SetValue(Range(0, 10));
        Repainted();
    }

    // The window once whatever is invalid has painted.
    std::vector<unsigned> Painted()
    {
        UpdateWindow(hwnd);
        GdiFlush();
        return WindowPixels(hwnd).All();
    }
    WindowPixels Repainted()
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        GdiFlush();
        return WindowPixels(hwnd);
    }

    intrusive_ptr<UI_ScrollBar> bar;
};

} // namespace

TEST_F(DesktopScrollBarValuePaint, AValueMoveLeavesThePixelsOfAWholeRepaint)
{
    struct Case {
        const char* name;
        unsigned long flags;
    };
    const Case cases[] = {
        {"across", kHorizontal},
        {"upright", kVertical},
        {"across, no buttons", kHorizontal | kNoButtons},
        {"upright, no buttons", kVertical | kNoButtons},
    };
    // Small and large steps both ways, the ends, the whole extent (nothing
    // to scroll: the thumb goes, the buttons dim) and back.
    const Range values[] = {Range(1, 11),   Range(2, 12),  Range(40, 50), Range(90, 100), Range(89, 99),
                            Range(0, 10),   Range(0, 100), Range(30, 40), Range(30, 70),  Range(31, 71),
                            Range(60, 100), Range(0, 10)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.flags);
        for (const Range& v : values) {
            SCOPED_TRACE(std::to_string(v.first) + ".." + std::to_string(v.second));
            bar->SetValue(v);
            ASSERT_EQ(v, bar->GetValue());
            UpdateWindow(hwnd);
            GdiFlush();
            const WindowPixels after(hwnd);
            EXPECT_EQ("", FirstPixelDifference(after, Repainted()));
        }
        host->ChildRemove(bar);
    }
}

TEST_F(DesktopScrollBarValuePaint, AMoveThatKeepsTheBarScrollableRepaintsOnlyAroundTheThumb)
{
    Make(kVertical);
    const RectT<float> before = bar->GetScrollThumbRect();
    bar->SetValue(Range(3, 13));
    const RectT<float> after = bar->GetScrollThumbRect();
    ASSERT_NE(before.top, after.top);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // The bar's own coordinates are its window's, offset by where it lies.
    const RectT<float> place = bar->UI_GetLocalRectF(true);
    const float top = place.top + before.top - 1, bottom = place.top + after.top + after.height + 1;
    EXPECT_GE(update.top, LONG(top) - 1);
    EXPECT_LE(update.bottom, LONG(bottom) + 1);
    EXPECT_LT(update.bottom - update.top, LONG(place.height) / 2);
    Painted();
    // Nothing to scroll: the buttons dim, so the whole bar repaints.
    bar->SetValue(Range(0, 100));
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_LE(update.top, LONG(place.top));
    EXPECT_GE(update.bottom, LONG(place.top + place.height));
    Painted();
}

TEST_F(DesktopScrollBarValuePaint, AMoveThatLeavesTheThumbInPlaceRepaintsNothingAndTheNextMoveRepaintsWhereItWas)
{
    Make(kVertical);
    const RectT<float> before = bar->GetScrollThumbRect();
    // A tenth of a unit moves the thumb by less than half a pixel.
    bar->SetValue(Range(0.1f, 10.1f));
    ASSERT_EQ(before, bar->GetScrollThumbRect());
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    bar->SetValue(Range(3, 13));
    ASSERT_NE(before.top, bar->GetScrollThumbRect().top);
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    const RectT<float> place = bar->UI_GetLocalRectF(true);
    EXPECT_LE(update.top, LONG(place.top + before.top));
    UpdateWindow(hwnd);
    GdiFlush();
    const WindowPixels after(hwnd);
    EXPECT_EQ("", FirstPixelDifference(after, Repainted()));
}
