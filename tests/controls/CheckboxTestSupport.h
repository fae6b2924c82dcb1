// What tests of the check box share: a listener that logs the value each
// message reports, a theme whose check-box colours are flat and unique per
// id, so that each pixel names the colour id that painted it, where in a
// box of the default size each layer of the box and each part of a mark can
// be sampled, and the boxes a leak test's round fills its window with.
#pragma once

#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"

#include "UI_Checkbox.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>

namespace zarntest {

// "changed <check box value> <modifiers>" for each button-changed message.
inline UI_MessageFunctionP CheckboxLogger(Log* log)
{
    return boost::make_shared<UI_MessageFunction>([log](UI_Message* m) {
        UI_ButtonChangedMessage* b = dynamic_cast<UI_ButtonChangedMessage*>(m);
        zarnui::controls::UI_Checkbox* box =
            b ? dynamic_cast<zarnui::controls::UI_Checkbox*>(b->GetControl()) : nullptr;
        if (!box) {
            log->push_back("unexpected message");
            return;
        }
        log->push_back("changed " + std::to_string(int(box->GetValue())) + " " +
                       std::to_string(int(b->GetModKeys().Get())));
    });
}

// Gives the label colours (49 to 53), the box and mark colours (77 to 124)
// and the focus ring (161) their test colours. Both ends of every gradient,
// an odd id and the even one after it, take the colour of the odd one, so
// every layer is flat. Restores the theme as it was when it goes.
class ScCheckboxTestTheme : public ScThemeColours {
public:
    ScCheckboxTestTheme()
    {
        for (unsigned id = 49; id <= 53; ++id)
            SetRgb(id, TestColourOf(id));
        for (unsigned id = 77; id <= 124; ++id)
            SetRgb(id, TestColourOf(id <= 116 && id % 2 == 0 ? id - 1 : id));
        SetRgb(161, TestColourOf(161));
    }
};

// Pixels of a 14-unit box at the control's top-left corner, clear of both
// marks: the outer ring (c7), the ring inside it (c5), the strip above the
// centre (c3) and the centre (c1).
struct BoxPixel {
    int x, y;
};
const BoxPixel kBoxOuter = {0, 7};
const BoxPixel kBoxSecond = {1, 7};
const BoxPixel kBoxThird = {7, 2};
const BoxPixel kBoxCentre = {3, 9};
// Inside the filled figure of either mark in that box: the centre colour
// without a mark, else the mark's top colour (109 or 111 mixed, 113 or 115
// checked).
const BoxPixel kBoxMark = {7, 7};

// Pixels of a mark drawn into a box of 70 units square at (0, 0): well inside
// the filled inner figure and well inside the outline left around it.
const BoxPixel kMixedInside = {35, 35};
const BoxPixel kMixedOutline = {35, 17};
const BoxPixel kCheckInside = {36, 41};
const BoxPixel kCheckOutline = {36, 52};
// A pixel the check mark covers and the mixed mark does not, and the other
// way round.
const BoxPixel kOnlyCheck = {60, 12};
const BoxPixel kOnlyMixed = {30, 22};

// A leak test's round: count shown boxes of class Box (a check box class)
// labelled "Box <n>", four to a row, every third one on, one clicked per
// round; dress gives box i what the test adds before its value is set.
template <class Box>
void AddRoundOfBoxes(zarnui::ui::UI_Node& window, int round, int count, const std::function<void(Box&, int)>& dress)
{
    for (int i = 0; i < count; ++i) {
        intrusive_ptr<Box> b(new Box);
        b->SetText(zarnui::UTF16String(L"Box " + std::to_wstring(round * count + i)));
        b->UI_SetLocalRectF(RectT<float>(float(4 + (i % 4) * 110), float(4 + (i / 4) * 24), 100, 16));
        b->UI_Show(true);
        dress(*b, i);
        if (i % 3 == 1)
            b->SetValue(zarnui::controls::CheckboxValue(1));
        window.ChildPushBack(b);
        if (i == round % count)
            b->PerformAction(true, 0);
    }
}

} // namespace zarntest
