// What a careless or hostile host can hand the controls and the shared
// drawing routines: lengths, offsets, scales and font sizes that are not
// finite numbers or are negative, alignments outside their list, and null
// drawing contexts, controls and buttons. Each is refused with the input
// contract error (105/25) and leaves the control as it was.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "DrawingUtils.h"
#include "PushButtonDrawing.h"
#include "UI_PictureButton.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace zarntest;
using zarnui::controls::ButtonInputCapture;
using zarnui::controls::UI_InteractiveControlView;
using zarnui::controls::UI_PictureButton;
using zarnui::controls::UI_TextButton;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class ControlMisuseTest : public GdiDrawingTest {
protected:
    ControlMisuseTest() : canvas(Supplier(), 40, 30), context(Supplier(), canvas.Surface())
    {
        text->SetText(zarnui::UTF16String(L"Label"));
    }

    // Everything a refused call might have changed.
    std::string Shape() const
    {
        const std::pair<float, float> strokes = button->GetStrokeSizes();
        return std::to_string(button->GetCornerRadius()) + " " + std::to_string(strokes.first) + "," +
               std::to_string(strokes.second) + " " + std::to_string(button->GetDownOffset().x) + "," +
               std::to_string(button->GetContentOffset().y) + " " + std::to_string(button->invalidations) + " " +
               std::to_string(text->GetFontSize()) + " " + std::to_string(text->GetTextIndent()) + " " +
               std::to_string(int(text->GetTextAlignment())) + " " + std::to_string(picture->GetScale().x) + "," +
               std::to_string(picture->GetScale().y);
    }

    TestNodeManager manager;
    TestButtonP button{new TestButton};
    intrusive_ptr<UI_TextButton> text{new UI_TextButton};
    intrusive_ptr<UI_PictureButton> picture{new UI_PictureButton};
    Canvas canvas;
    Pinxel context;
};

} // namespace

TEST_F(ControlMisuseTest, ValuesAndObjectsOutsideTheContractAreRefusedAndChangeNothing)
{
    const zarnui::UTF16String tahoma(L"Tahoma");
    const RectT<float> r(0, 0, 20, 10);
    const ColorRGBA black(0, 0, 0, 1);
    const zarnui::controls::DrawButtonPicture face(PointT<float>(1, 1), nullptr);
    zarnui::pinxel::PathP path(Supplier());
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a corner radius of NaN", [&] { button->SetCornerRadius(kNaN); }},
        {"a negative corner radius", [&] { button->SetCornerRadius(-1); }},
        {"an infinite corner radius", [&] { button->SetCornerRadius(kInf); }},
        {"a stroke of NaN", [&] { button->SetStrokeSizes(std::make_pair(kNaN, 2.0f)); }},
        {"a negative default stroke", [&] { button->SetStrokeSizes(std::make_pair(1.0f, -2.0f)); }},
        {"a down offset of NaN", [&] { button->SetDownOffset(PointT<float>(kNaN, 0)); }},
        {"an infinite content offset", [&] { button->SetContentOffset(PointT<float>(0, kInf)); }},
        {"a font size of NaN", [&] { text->SetFontSize(kNaN); }},
        {"a negative font size", [&] { text->SetFontSize(-2); }},
        {"an infinite text indent", [&] { text->SetTextIndent(kInf); }},
        {"an alignment outside the list", [&] { text->SetTextAlignment(zarnui::pinxel::TextAlignment(3)); }},
        {"a picture scale of NaN", [&] { picture->SetScale(PointT<float>(kNaN, 1)); }},
        {"an infinite picture scale", [&] { picture->SetScale(PointT<float>(1, -kInf)); }},
        {"an interactive change of no control",
         [] { UI_InteractiveControlView::ScBeginAndEndInteractiveChange change(nullptr); }},
        {"a press of no button",
         [] { (void)ButtonInputCapture(intrusive_ptr<UI_Button>(), Mouse(MouseEvent::kActionDown, 1, 1), 0.1f); }},
        {"a press repeating every NaN seconds",
         [&] { (void)ButtonInputCapture(button, Mouse(MouseEvent::kActionDown, 1, 1), kNaN); }},
        {"a recommended size without a drawing context",
         [&] { text->UI_GetRecommendedSize(static_cast<Pinxel*>(nullptr)); }},
        {"a button frame without a context",
         [&] {
             UI_Button::Draw(0, true, false, false, 1, 3, r, PointT<float>(0, 0), face, nullptr, nullptr, false);
         }},
        {"a push-button frame without a context",
         [&] {
             zarnui::controls::DrawButtonFrame(nullptr, r, PointT<float>(0, 0), 0, true, false,
                                               zarnui::utils::AllEdges(), nullptr, nullptr);
         }},
        {"a label without a context",
         [&] {
             zarnui::controls::DrawButtonLabel(nullptr, 0, r, PointT<float>(0, 0), tahoma.c_str(), 11, 2,
                                               kTextAlignLeft, 1, nullptr);
         }},
        {"a fill without a context", [&] { zarnui::controls::FillRectColor(nullptr, r, black); }},
        {"an outline without a context",
         [&] { zarnui::utils::DrawOutline(nullptr, r, black, 2, zarnui::utils::AllEdges(), 1); }},
        {"text without a context",
         [&] {
             zarnui::utils::DrawTextW(nullptr, tahoma.c_str(), black, tahoma.c_str(), r, 11, kTextAlignLeft,
                                      kTruncateNone);
         }},
        {"a band without a context",
         [&] { zarnui::controls::DrawBand(nullptr, PointT<float>(0, 0), 2, 10, true, false, black); }},
        {"a gradient without a context",
         [&] {
             zarnui::controls::FillPathGradient(nullptr, path, PointT<float>(0, 0), PointT<float>(1, 0), black,
                                                black);
         }},
        {"a rounded path from no supplier", [&] { zarnui::GetRoundedRectPath(nullptr, r, 2, &path); }},
        {"a rounded path into no handle", [&] { zarnui::GetRoundedRectPath(Supplier(), r, 2, nullptr); }},
    };
    const std::string before = Shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(Shape(), before);
    }
    // The values the refused ones stand beside are taken.
    button->SetCornerRadius(0);
    text->SetFontSize(0);
    picture->SetScale(PointT<float>(-1, 1));
    EXPECT_EQ(button->GetCornerRadius(), 0);
    EXPECT_EQ(text->UI_GetRecommendedSize(&context), PointT<float>(0, 0));
}
