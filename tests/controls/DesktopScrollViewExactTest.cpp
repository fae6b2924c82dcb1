// A scroll view over many push buttons, scrolled by injected wheel notches
// and by its owner: what the window shows after each step is, pixel for
// pixel, what a repaint of the whole window shows, at unit scale (where the
// step moves the window's pixels and draws only the strip it uncovers) and at
// scale 1.5 (where the viewport is repainted). The pointer rests on the
// buttons, so every step also moves the hover from one button to another.
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "PinxelDrawingCache.h"
#include "PixelDifference.h"
#include "UI_ScrollBar.h"
#include "UI_ScrollView.h"
#include "UI_TextButton.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_ScrollView;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_SubView;

namespace {

int gButtonDraws = 0;

class CountedButton : public UI_TextButton {
public:
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        ++gButtonDraws;
        UI_TextButton::UI_Draw(context);
    }
};

const int kButtons = 600;
const int kPerRow = 5;
const RectT<float> kViewRect(10, 10, 253, 240);

class DesktopScrollViewExact : public DesktopHostFixture {
protected:
    ~DesktopScrollViewExact() override { CloseHost(); }

    void Make(float scale)
    {
        if (!host) {
            CreateHost(L"exact scroll view");
            ShowHost();
        }
        if (view)
            host->ChildRemove(view);
        intrusive_ptr<UI_SubView> content(new UI_SubView);
        for (int i = 0; i < kButtons; ++i) {
            intrusive_ptr<CountedButton> button(new CountedButton);
            button->SetText(zarnui::UTF16String(std::to_wstring(i + 1)));
            button->UI_SetLocalRectF(RectT<float>(float(i % kPerRow) * 80, float(i / kPerRow) * 28, 76, 24));
            button->UI_Show(true);
            content->ChildPushBack(button);
        }
        view.reset(new UI_ScrollView(0, content));
        AddToHost(view, kViewRect);
        view->SetScale(PointT<float>(scale, scale));
        view->SetContentRectF(RectT<float>(0, 0, kPerRow * 80, float(kButtons / kPerRow) * 28));
        view->Update();
        // The pointer on a button inside the viewport, coming from the host.
        MovePointerTo(*view, -5, -5);
        PumpFor(50);
        MovePointerOnto(*view, 117, 90);
        Capture();
    }
    float Position() const { return view->GetScrollBarY()->GetValue().first; }

    // Paints what the step left, captures it, then repaints the whole
    // window and compares.
    void CompareWithRepaint(int* stepDraws, int* wholeDraws)
    {
        gButtonDraws = 0;
        UpdateWindow(hwnd);
        PumpFor(20);
        const WindowPixels stepped(hwnd);
        *stepDraws += gButtonDraws;
        // Drawn call by call, with no kept drawing put back.
        gButtonDraws = 0;
        zarnui::pinxel::SetDrawingCacheEnabled(false);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        zarnui::pinxel::SetDrawingCacheEnabled(true);
        *wholeDraws = gButtonDraws;
        EXPECT_EQ("", FirstPixelDifference(stepped, WindowPixels(hwnd)));
    }

    intrusive_ptr<UI_ScrollView> view;
};

TEST_F(DesktopScrollViewExact, WheelAndOwnerStepsLeaveWhatAWholeRepaintShows)
{
    struct Case {
        const char* name;
        float scale;
        bool movesPixels; // a step draws only the buttons of its strip
    };
    const Case cases[] = {{"unit scale", 1, true}, {"scale 1.5", 1.5f, false}};
    // Positive notches go up; an owner's offset moves the content by delta.
    struct Step {
        const char* name;
        int notches;
        float offsetY;
    };
    const Step steps[] = {{"a notch down", -1, 0},
                          {"another notch down", -1, 0},
                          {"two notches up", 2, 0},
                          {"three notches down", -3, 0},
                          {"the owner shows 30 more at the bottom", 0, -30},
                          {"the owner goes 7 back", 0, 7},
                          {"the owner goes past the end", 0, -50000},
                          {"a notch up from the end", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.scale);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            const float before = Position();
            gButtonDraws = 0;
            if (s.notches != 0) {
                INPUT in = {};
                in.type = INPUT_MOUSE;
                in.mi.dwFlags = MOUSEEVENTF_WHEEL;
                in.mi.mouseData = DWORD(s.notches * WHEEL_DELTA);
                SendInput(1, &in, sizeof(in));
                ASSERT_TRUE(PumpUntil([&] { return Position() != before; }, 2000));
            } else {
                view->OffsetScroll(PointT<float>(0, s.offsetY), nullptr, nullptr, true);
                ASSERT_NE(before, Position());
            }
            int stepDraws = gButtonDraws;
            int wholeDraws = 0;
            CompareWithRepaint(&stepDraws, &wholeDraws);
            const float moved = std::fabs(Position() - before) * c.scale;
            if (c.movesPixels && moved < view->GetViewableRectF().height) {
                EXPECT_LT(stepDraws, wholeDraws) << "only the buttons of the uncovered strip are drawn";
            } else {
                EXPECT_GE(stepDraws, wholeDraws) << "the viewport is repainted";
            }
        }
    }
}

// A repaint of the viewport alone leaves the bottom row half hidden at its
// edge, over the window's background and beside the horizontal bar; the next
// notch down uncovers the rest of that row. The half-hidden buttons were
// kept as they look whole and go back as they are; only the button newly
// under the pointer is drawn and kept.
TEST_F(DesktopScrollViewExact, ButtonsHalfHiddenAtTheEdgeAreKeptWholeAndPutBackWhenTheyScrollIntoView)
{
    Make(1);
    const RectT<float> viewport = view->GetViewableRectF();
    // The viewport is 227 high: row 8 (224 to 248) shows 3 pixels.
    ASSERT_EQ(227, viewport.height);
    const RECT area = {LONG(kViewRect.left + viewport.left), LONG(kViewRect.top + viewport.top),
                       LONG(kViewRect.left + viewport.Right()), LONG(kViewRect.top + viewport.Bottom())};
    InvalidateRect(hwnd, &area, FALSE);
    UpdateWindow(hwnd);
    const zarnui::pinxel::DrawingCacheCounts before = zarnui::pinxel::GetDrawingCacheCounts();
    const float position = Position();
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(-WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    ASSERT_TRUE(PumpUntil([&] { return Position() != position; }, 2000));
    UpdateWindow(hwnd);
    // Row 8 shows whole, row 9 (from 252 on) not yet.
    ASSERT_GE(Position(), 248 - viewport.height);
    ASSERT_LE(Position(), 252 - viewport.height);
    EXPECT_EQ(1, long(zarnui::pinxel::GetDrawingCacheCounts().kept - before.kept))
        << "only the button now under the pointer has a look not kept before";
    int stepDraws = 0, wholeDraws = 0;
    CompareWithRepaint(&stepDraws, &wholeDraws);
}

// The view lies 10 pixels below the window's top: scrolled by 40, row 1 (28
// to 52) starts 2 pixels above the window. Buttons that start above or left
// of the window are kept as the others are, none drawn straight on.
TEST_F(DesktopScrollViewExact, ButtonsThatStartAboveTheWindowAreKeptToo)
{
    Make(1);
    view->OffsetScroll(PointT<float>(0, -40), nullptr, nullptr, true);
    ASSERT_EQ(40, Position());
    const zarnui::pinxel::DrawingCacheCounts before = zarnui::pinxel::GetDrawingCacheCounts();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    const zarnui::pinxel::DrawingCacheCounts after = zarnui::pinxel::GetDrawingCacheCounts();
    EXPECT_EQ(0, long(after.drawn - before.drawn));
    EXPECT_LT(0, long(after.kept + after.reused - before.kept - before.reused));
    int stepDraws = 0, wholeDraws = 0;
    CompareWithRepaint(&stepDraws, &wholeDraws);
}

} // namespace
