// The colour picker's update protocol without a window: what its fields,
// views and listeners show after colours set from code, numbers and hex text
// typed, points reported by the views and proposed models a host hands in,
// and what a host must not hand it.
#include "ColorPickerTestSupport.h"

#include "../controls/ControlTestSupport.h"
#include "../controls/TextEntryTestSupport.h"
#include "../ui/WindowTestSupport.h"

#include "ColorPickerModel.h"
#include "ColorPickerViews.h"
#include "PinxelHandles.h"
#include "TextUtils.h"
#include "UI_OSSubViewAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::UTF16String;
using zarnui::controls::OS_EditText;
using zarnui::controls::UI_HotTextNumber;
using zarnui::sharedui::ColorPickerChipView;
using zarnui::sharedui::ColorPickerSliderView;
using zarnui::sharedui::ColorPickerSquareView;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kInfF = std::numeric_limits<float>::infinity();

class ColorPickerModelTest : public ::testing::Test {
protected:
    ColorPickerModelTest() { EnsureWindowClass(); }

    PickerP Make(const ColorRGBA& colour = ColorRGBA(0, 0, 0, 1), int mode = 0, double scale = 255.0,
                 bool hdr = false)
    {
        PickerP picker(new UI_ColorPickerControlsContainer(colour, KavroColorPickerMode(mode), scale, hdr));
        picker->InstallColorChangedFunction(counter.function);
        return picker;
    }

    // A proposed model: the current one with one change.
    static void Propose(const PickerP& picker, const std::function<void(ColorPickerModel&)>& change)
    {
        std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(picker->GetConstModel()));
        change(*proposed);
        picker->ModelUpdate(proposed.get());
    }

    // Text typed into the hex field: the native edit reports a change.
    static void TypeHex(const PickerP& picker, const wchar_t* text)
    {
        zarnui::controls::UI_TextEdit* hex = PickerHex(picker);
        hex->SetValue(UTF16String(text));
        const int end = int(hex->GetValue().size());
        hex->SetSelection(std::make_pair(end, end));
        auto* adapter = dynamic_cast<zarnui::ui::UI_OSSubViewAdapter*>(hex->ChildGet(0).get());
        dynamic_cast<OS_EditText*>(adapter->GetOSView())->SendChangeNotification();
    }

    static ColorPickerSquareView* Square(const PickerP& p) { return PickerChild<ColorPickerSquareView>(p, "SquareView"); }
    static ColorPickerSliderView* Slider(const PickerP& p) { return PickerChild<ColorPickerSliderView>(p, "SliderView"); }
    static ColorPickerChipView* Chip(const PickerP& p) { return PickerChild<ColorPickerChipView>(p, "ChipView"); }

    TestNodeManager manager;
    ColourChangeCounter counter;
};

} // namespace

TEST_F(ColorPickerModelTest, TheCoreWritesAndKeepsHexDigitsInLowerCase)
{
    EXPECT_EQ(Narrow(zarncore::utility::NumberToHexString(0)), "0");
    EXPECT_EQ(Narrow(zarncore::utility::NumberToHexString(0xff8000)), "ff8000");
    EXPECT_EQ(Narrow(zarncore::utility::NumberToHexString(0xFFFFFFFFUL)), "ffffffff");
    struct Case {
        const wchar_t* typed;
        const char* kept;
    } cases[] = {{L"", ""}, {L"#F0 0x", "f00"}, {L"0A1b2C", "0a1b2c"}, {L"ghij", ""}, {L"\u00e4ff\u0661", "ff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(UTF16String(c.typed)));
        UTF16String text(c.typed);
        zarncore::utility::ValidateForHex(text);
        EXPECT_EQ(Narrow(text), c.kept);
    }
    EXPECT_EQ(Narrow(zarncore::utility::ToLowerCase(UTF16String(L"Report.CSV"))), "report.csv");
}

// The initial colour shows in every field, rounded as each field rounds, and
// both chip colours take it.
TEST_F(ColorPickerModelTest, AnInitialColourShowsInEveryFieldAndBothChipHalves)
{
    struct Case {
        const char* name;
        ColorRGBA colour;
        bool hdr;
        const char* fields;
    } cases[] = {
        {"orange: 127.5 rounds up", ColorRGBA(1, 0.5f, 0, 1), false, "30 100 100 | 255 128 0 | ff8000"},
        {"black", ColorRGBA(0, 0, 0, 1), false, "0 0 0 | 0 0 0 | 000000"},
        {"a quarter grey has hue 0", ColorRGBA(0.25f, 0.25f, 0.25f, 1), false, "0 0 25 | 64 64 64 | 404040"},
        {"blue", ColorRGBA(0, 0, 1, 0.5f), false, "240 100 100 | 0 0 255 | 0000ff"},
        {"HDR red beyond 1 is clamped in the hex text only", ColorRGBA(1.5f, 0.5f, 0, 1), true,
         "20 100 100 | 383 128 0 | ff8000"},
        {"without HDR the field stops at its scale", ColorRGBA(1.5f, 0.5f, 0, 1), false,
         "20 100 100 | 255 128 0 | ff8000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PickerP picker = Make(c.colour, 0, 255.0, c.hdr);
        EXPECT_EQ(Fields(picker), c.fields);
        EXPECT_EQ(Narrow(picker->GetConstModel().GetHexString()), std::string(c.fields).substr(std::string(c.fields).size() - 6));
        const ColorRGBA rgb = picker->GetConstModel().GetColorRGB();
        EXPECT_EQ(rgb.alpha, 1.0f);
        EXPECT_EQ(picker->GetConstModel().GetInitColor().red, c.colour.red);
        EXPECT_EQ(Chip(picker)->GetInitColor().green, c.colour.green);
        EXPECT_EQ(Chip(picker)->GetNewColor().red, c.colour.red);
        EXPECT_EQ(counter.calls, 0);
    }
}

// Hex text as it is typed: a number is read from the first six digits, the
// field keeps what was typed (less what is no hex digit), and text without
// a number changes nothing.
TEST_F(ColorPickerModelTest, HexTextTypedSetsTheColourFromItsFirstSixDigits)
{
    struct Case {
        const char* name;
        const wchar_t* typed;
        const char* fields;
        int notified;
    } cases[] = {
        {"two digits are pure blue", L"ff", "240 100 100 | 0 0 255 | ff", 1},
        {"a seventh digit is not read", L"1234567", "210 79 34 | 18 52 86 | 1234567", 1},
        {"a stray character is dropped", L"#00ff00", "120 100 100 | 0 255 0 | 00ff00", 1},
        {"capitals are lowered", L"FF0000", "0 100 100 | 255 0 0 | ff0000", 1},
        {"no digit, no change", L"xyz", "30 100 100 | 255 128 0 | ", 0},
        {"the same colour notifies nobody", L"FF8000", "30 100 100 | 255 128 0 | ff8000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter.calls = 0;
        const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
        TypeHex(picker, c.typed);
        EXPECT_EQ(Fields(picker), c.fields);
        EXPECT_EQ(counter.calls, c.notified);
    }
    // A character taken out moves the caret back with the text.
    const PickerP picker = Make();
    TypeHex(picker, L"ab#");
    EXPECT_EQ(PickerHex(picker)->GetSelection(), std::make_pair(2, 2));
}

// Edits a host or a field proposes, one at a time.
TEST_F(ColorPickerModelTest, AProposedEditChangesTheOtherFamilyAndTheViews)
{
    struct Case {
        const char* name;
        std::function<void(ColorPickerModel&)> edit;
        const char* model;
        const char* fields;
        int notified;
    } cases[] = {
        {"saturation 0 with hue 200 is the grey of the brightness",
         [](ColorPickerModel& m) { m.SetColorHSB(200, 0, 0.6); }, "0.6 0.6 0.6 / 200 0 0.6",
         "200 0 60 | 153 153 153 | 999999", 1},
        {"hue 360 is hue 0", [](ColorPickerModel& m) { m.SetColorHSB(360, 1, 1); }, "1 0 0 / 360 1 1",
         "360 100 100 | 255 0 0 | ff0000", 1},
        {"a grey through the RGB fields has hue 0",
         [](ColorPickerModel& m) { m.SetColorRGB(ColorRGBA(0.5f, 0.5f, 0.5f, 1)); }, "0.5 0.5 0.5 / 0 0 0.5",
         "0 0 50 | 128 128 128 | 808080", 1},
        {"mode and colour both differ: only the mode",
         [](ColorPickerModel& m) {
             m.SetMode(zarnui::sharedui::kColorPickerModeRed);
             m.SetColorRGB(ColorRGBA(0, 0, 1, 1));
         },
         "1 0.5 0 / 30 1 1", "30 100 100 | 255 128 0 | ff8000", 0},
        {"the initial and new colours are never taken",
         [](ColorPickerModel& m) {
             m.SetInitColor(ColorRGBA(0, 1, 0, 1));
             m.SetNewColor(ColorRGBA(0, 1, 0, 1));
         },
         "1 0.5 0 / 30 1 1", "30 100 100 | 255 128 0 | ff8000", 0},
        {"nothing different", [](ColorPickerModel&) {}, "1 0.5 0 / 30 1 1", "30 100 100 | 255 128 0 | ff8000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter.calls = 0;
        const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
        Propose(picker, c.edit);
        EXPECT_EQ(ModelColour(picker->GetConstModel()), c.model);
        EXPECT_EQ(Fields(picker), c.fields);
        EXPECT_EQ(counter.calls, c.notified);
        EXPECT_EQ(picker->GetConstModel().GetInitColor().green, 0.5f);
    }
    // The square keeps the hue it was told, so its marker stays put on a
    // grey; the slider shows hue 200 too.
    const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
    Propose(picker, [](ColorPickerModel& m) { m.SetColorHSB(200, 0, 0.6); });
    double h = 0, s = 0, b = 0;
    Square(picker)->GetColorHSB(h, s, b);
    EXPECT_EQ(h, 200);
    EXPECT_FLOAT_EQ(Slider(picker)->GetMarkerPosition(), 255 - 200 / 360.0f * 255);
    EXPECT_EQ(Chip(picker)->GetNewColor().red, 0.6f);
}

// A point of the square or the slider sets the components the mode puts on
// its axes, and the marker lands where the point was.
TEST_F(ColorPickerModelTest, EachModePutsItsOwnComponentsOnTheSquaresAxesAndTheSlider)
{
    // Square (51, 102) is 0.2 across and 0.6 up; slider row 51 is 0.8.
    struct Case {
        int mode;
        const char* afterSquare;
        const char* afterSlider;
    } cases[] = {
        {0, "0.6 0.48 0.48 / 0 0.2 0.6", "0.576 0.48 0.6 / 288 0.2 0.6"},
        {1, "0.6 0.6 0.6 / 72 0 0.6", "0.504 0.6 0.12 / 72 0.8 0.6"},
        {2, "0.352 0.4 0.16 / 72 0.6 0.4", "0.704 0.8 0.32 / 72 0.6 0.8"},
        {3, "0.4 0.6 0.2 / 90 0.6667 0.6", "0.8 0.6 0.2 / 40 0.75 0.8"},
        {4, "0.6 0.4 0.2 / 30 0.6667 0.6", "0.6 0.8 0.2 / 80 0.75 0.8"},
        {5, "0.2 0.6 0.4 / 150 0.6667 0.6", "0.2 0.6 0.8 / 200 0.75 0.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const PickerP picker = Make(ColorRGBA(0.4f, 0.4f, 0.4f, 1), c.mode);
        EXPECT_EQ(Square(picker)->GetMode(), c.mode);
        EXPECT_EQ(Slider(picker)->GetMode(), c.mode);
        auto* group = PickerChild<zarnui::ui::UI_Node>(picker, "radio_group");
        EXPECT_EQ(dynamic_cast<zarnui::controls::UI_RadioGroup*>(group)->GetIndex(), c.mode);

        Propose(picker, [](ColorPickerModel& m) { m.SetSquareViewCoords(PointT<float>(51, 102)); });
        EXPECT_EQ(ModelColour(picker->GetConstModel()), c.afterSquare);
        EXPECT_NEAR(Square(picker)->GetMarkerPosition().x, 51, 1e-3);
        EXPECT_NEAR(Square(picker)->GetMarkerPosition().y, 102, 1e-3);
        Propose(picker, [](ColorPickerModel& m) { m.SetSliderViewCoords(PointT<float>(0, 51)); });
        EXPECT_EQ(ModelColour(picker->GetConstModel()), c.afterSlider);
        EXPECT_NEAR(Slider(picker)->GetMarkerPosition(), 51, 1e-3);
        // The same point again changes nothing.
        const int calls = counter.calls;
        Propose(picker, [](ColorPickerModel& m) { m.SetSliderViewCoords(PointT<float>(0, 51)); });
        EXPECT_EQ(counter.calls, calls);
        EXPECT_EQ(ModelColour(picker->GetConstModel()), c.afterSlider);
    }
}

// The red, green and blue fields follow the pixel scale: their range, their
// decimals and their step; with HDR the range stays the field's own.
TEST_F(ColorPickerModelTest, ThePixelScaleSetsTheRangeDecimalsAndStepOfTheRGBFields)
{
    const UI_HotTextNumber unlimited;
    struct Case {
        double scale;
        bool hdr;
        double min, max;
        int places;
        double increment;
        double redShown;
    } cases[] = {
        {255, false, 0, 255, 0, 1, 128},
        {1.0, false, 0, 1, 4, 0.01, 0.5},
        {65535, false, 0, 65535, 0, 100, 32768},
        {1.0, true, unlimited.GetMinValue(), unlimited.GetMaxValue(), 4, 0.01, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.hdr ? " HDR" : ""));
        const PickerP picker = Make(ColorRGBA(0.5f, 0.25f, 0, 1), 0, c.scale, c.hdr);
        for (const char* id : {"HotText_Red", "HotText_Green", "HotText_Blue"}) {
            SCOPED_TRACE(id);
            const UI_HotTextNumber* n = PickerNumber(picker, id);
            EXPECT_EQ(n->GetMinValue(), c.min);
            EXPECT_EQ(n->GetMaxValue(), c.max);
            EXPECT_EQ(n->GetDecimalPlaces(), c.places);
            EXPECT_EQ(n->GetIncrement(), c.increment);
        }
        EXPECT_DOUBLE_EQ(PickerNumber(picker, "HotText_Red")->GetValue(), c.redShown);
        // The HSB fields keep their own ranges whatever the scale.
        EXPECT_EQ(PickerNumber(picker, "HotText_Hue")->GetMaxValue(), 360);

        // An up arrow on the red field steps it by the increment and the
        // model follows in fractions of the scale.
        UI_HotTextNumber* red = PickerNumber(picker, "HotText_Red");
        const double before = red->GetValue();
        EXPECT_TRUE(red->UI_DoKeyboardEvent(red, KeyDown(-VK_UP)));
        EXPECT_GT(red->GetValue(), before);
        EXPECT_NEAR(picker->GetConstModel().GetRedValue(), red->GetValue() / c.scale, 1e-6);
        EXPECT_EQ(counter.calls, 1);
        counter.calls = 0;
    }
    // A scale proposed later sets the fields again.
    const PickerP picker = Make(ColorRGBA(0.5f, 0.25f, 0, 1));
    Propose(picker, [](ColorPickerModel& m) { m.SetPixScale(1.0); });
    EXPECT_EQ(PickerNumber(picker, "HotText_Green")->GetMaxValue(), 1);
    EXPECT_DOUBLE_EQ(PickerNumber(picker, "HotText_Green")->GetValue(), 0.25);
}

// The chip's lower half shows the initial colour: a press there brings it
// back and tells the listeners once; the upper half does nothing.
TEST_F(ColorPickerModelTest, ThePressOnTheChipsLowerHalfRestoresTheInitialColourAndNotifiesOnce)
{
    const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
    Propose(picker, [](ColorPickerModel& m) { m.SetColorHSB(200, 0.5, 0.5); });
    ASSERT_EQ(counter.calls, 1);
    const std::string changed = Fields(picker);

    struct Case {
        const char* name;
        float y;
        const char* fields;
        int notified;
    } cases[] = {
        {"the upper half", 34, changed.c_str(), 0},
        {"the lower half", 35, "30 100 100 | 255 128 0 | ff8000", 1},
        {"the lower half again: the colour is already back", 60, "30 100 100 | 255 128 0 | ff8000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter.calls = 0;
        ColorPickerChipView* chip = Chip(picker);
        // The chip reports a press less its inset.
        EXPECT_TRUE(chip->UI_DoMouseEvent(chip, Mouse(zarnui::ui::MouseEvent::kActionDown, 10, c.y + 2, 4)));
        EXPECT_EQ(Fields(picker), c.fields);
        EXPECT_EQ(counter.calls, c.notified);
    }
    // SetColor changes the colour but not what the chip brings back.
    picker->SetColor(ColorRGBA(0, 1, 0, 1));
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(Chip(picker)->GetInitColor().red, 1.0f);
    EXPECT_EQ(Chip(picker)->GetNewColor().green, 1.0f);
}

// Listeners: called in the order installed, emptied ones skipped; one that
// raises stops the others and its error reaches the caller, with the model
// already changed.
TEST_F(ColorPickerModelTest, ListenersHearEachColourChangeInOrderAndAnErrorPassesOut)
{
    const PickerP picker = Make();
    std::string order;
    const auto add = [&](char name) {
        auto f = boost::make_shared<boost::function<void()>>([&order, name] { order += name; });
        picker->InstallColorChangedFunction(f);
        return f;
    };
    add('a');
    auto emptied = add('b');
    add('c');
    emptied->clear();
    picker->InstallColorChangedFunction(zarnui::sharedui::ColorChangedFunctionP());
    Propose(picker, [](ColorPickerModel& m) { m.SetColorRGB(ColorRGBA(1, 1, 1, 1)); });
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(counter.calls, 1);

    picker->InstallColorChangedFunction(
        boost::make_shared<boost::function<void()>>([] { throw std::runtime_error("listener"); }));
    add('d');
    order.clear();
    EXPECT_THROW(Propose(picker, [](ColorPickerModel& m) { m.SetColorRGB(ColorRGBA(0, 0, 1, 1)); }),
                 std::runtime_error);
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(Fields(picker), "240 100 100 | 0 0 255 | 0000ff");
}

// What a host must not hand the picker is refused with the input contract
// error and changes nothing.
TEST_F(ColorPickerModelTest, CallsOutsideTheContractAreRefusedAndChangeNothing)
{
    const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1), 3);
    const ColorRGBA nan(float(kNaN), 0, 0, 1);
    const auto propose = [&](std::function<void(ColorPickerModel&)> change) {
        return [&picker, change] { Propose(picker, change); };
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a mode past the six", [&] { (void)Make(ColorRGBA(0, 0, 0, 1), 6); }},
        {"a negative mode", [&] { (void)Make(ColorRGBA(0, 0, 0, 1), -1); }},
        {"a pixel scale of 0", [&] { (void)Make(ColorRGBA(0, 0, 0, 1), 0, 0.0); }},
        {"a pixel scale of NaN", [&] { (void)Make(ColorRGBA(0, 0, 0, 1), 0, kNaN); }},
        {"an initial colour of NaN", [&] { (void)Make(nan); }},
        {"no proposed model", [&] { picker->ModelUpdate(nullptr); }},
        {"a proposed mode past the six", propose([](ColorPickerModel& m) { m.SetMode(KavroColorPickerMode(9)); })},
        {"a proposed hue of NaN", propose([](ColorPickerModel& m) { m.SetHueValue(kNaN); })},
        {"a proposed infinite blue", propose([](ColorPickerModel& m) { m.SetBlueValue(kInfF); })},
        {"a proposed square point of NaN",
         propose([](ColorPickerModel& m) { m.SetSquareViewCoords(PointT<float>(float(kNaN), 0)); })},
        {"a proposed negative pixel scale", propose([](ColorPickerModel& m) { m.SetPixScale(-1); })},
        {"a colour of NaN", [&] { picker->SetColor(nan); }},
        {"an infinite initial colour", [&] { picker->SetInitColor(ColorRGBA(0, kInfF, 0, 1)); }},
        {"a square mode past the six", [&] { Square(picker)->SetMode(KavroColorPickerMode(6)); }},
        {"a slider hue of NaN", [&] { Slider(picker)->SetColorHSB(kNaN, 1, 1); }},
        {"a chip colour of NaN", [&] { Chip(picker)->SetNewColor(nan); }},
    };
    const std::string before = Fields(picker) + ModelColour(picker->GetConstModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(Fields(picker) + ModelColour(picker->GetConstModel()), before);
        EXPECT_EQ(Square(picker)->GetMode(), 3);
        EXPECT_EQ(Chip(picker)->GetNewColor().green, 0.5f);
    }
    EXPECT_EQ(counter.calls, 0);

    // A view outside any picker has nobody to report to.
    intrusive_ptr<ColorPickerChipView> orphan(new ColorPickerChipView);
    EXPECT_TRUE(RaisesError(
        [&] { orphan->UI_DoMouseEvent(orphan.get(), Mouse(zarnui::ui::MouseEvent::kActionDown, 10, 50)); }, 105, 21));
}

// The mode buttons switch what the square and the slider show; the colour
// stays and nobody is told.
TEST_F(ColorPickerModelTest, TheModeButtonsSwitchTheSquareAndTheSlider)
{
    const PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
    auto* group = dynamic_cast<zarnui::controls::UI_RadioGroup*>(PickerChild<zarnui::ui::UI_Node>(picker, "radio_group"));
    ASSERT_NE(group, nullptr);
    const char* ids[] = {"Hue", "Saturation", "Brightness", "Red", "Green", "Blue"};
    ASSERT_EQ(group->ChildSize(), 6u);
    for (int mode : {4, 1, 5, 0, 3, 2}) {
        SCOPED_TRACE(ids[mode]);
        auto* radio = dynamic_cast<zarnui::controls::UI_RadioButton*>(group->ChildGet(std::size_t(mode)).get());
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->UI_GetNodeID(), ids[mode]);
        radio->PerformAction(true, zarnui::Flags<unsigned char>(0));
        EXPECT_EQ(picker->GetConstModel().GetMode(), mode);
        EXPECT_EQ(Square(picker)->GetMode(), mode);
        EXPECT_EQ(Slider(picker)->GetMode(), mode);
        EXPECT_EQ(group->GetIndex(), mode);
        EXPECT_EQ(Fields(picker), "30 100 100 | 255 128 0 | ff8000");
    }
    EXPECT_EQ(counter.calls, 0);
    // Blue across, red up in green mode: the marker follows.
    dynamic_cast<zarnui::controls::UI_RadioButton*>(group->ChildGet(4).get())
        ->PerformAction(true, zarnui::Flags<unsigned char>(0));
    EXPECT_EQ(Square(picker)->GetMarkerPosition(), PointT<float>(0, 0));
    EXPECT_FLOAT_EQ(Slider(picker)->GetMarkerPosition(), 255 - 0.5f * 255);
}

// Fields and views a host still holds after the picker went never call
// into it: a field's edit does nothing, a view's report has no picker.
TEST_F(ColorPickerModelTest, ChildrenOutlivingThePickerNeverCallIntoIt)
{
    PickerP picker = Make(ColorRGBA(1, 0.5f, 0, 1));
    const intrusive_ptr<UI_HotTextNumber> red(PickerNumber(picker, "HotText_Red"));
    const intrusive_ptr<zarnui::controls::UI_TextEdit> hex(PickerHex(picker));
    const intrusive_ptr<ColorPickerChipView> chip(Chip(picker));
    picker.reset();
    EXPECT_TRUE(red->UI_DoKeyboardEvent(red.get(), KeyDown(-VK_UP)));
    EXPECT_EQ(red->GetValue(), 255);
    hex->SetValue(UTF16String(L"00ff00"));
    auto* adapter = dynamic_cast<zarnui::ui::UI_OSSubViewAdapter*>(hex->ChildGet(0).get());
    dynamic_cast<OS_EditText*>(adapter->GetOSView())->SendChangeNotification();
    EXPECT_TRUE(RaisesError(
        [&] { chip->UI_DoMouseEvent(chip.get(), Mouse(zarnui::ui::MouseEvent::kActionDown, 10, 50)); }, 105, 21));
    EXPECT_EQ(counter.calls, 0);
}

// A colour-manage function installed or removed after the square was drawn
// acts on its next draw: the kept picture is not the one made under the old
// function. The square's top-right pixel in hue mode at hue 0 is pure red.
TEST_F(ColorPickerModelTest, AColourManageFunctionChangedAfterADrawActsOnTheNextDraw)
{
    GdiPlusRunning gdiplus;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    const int size = 260;
    std::vector<unsigned> pixels(std::size_t(size * size), 0);
    zarnui::pinxel::SurfaceP surface;
    surface.SetImpl(supplier->NewImageSurface(size, size, size * 4, zarnui::pinxel::kPixelFormatARGB32,
                                              pixels.data()));
    const intrusive_ptr<ColorPickerSquareView> square(new ColorPickerSquareView);
    square->UI_SetLocalRectF(zarnui::RectT<float>(0, 0, float(size), float(size)));
    int fills = 0;
    const auto drawnTopRight = [&] {
        zarnui::pinxel::Pinxel context(supplier.get(), surface.get());
        square->UI_Draw(&context);
        surface->Flush();
        const float inset = square->GetInset();
        return pixels[std::size_t(int(inset) * size + 255 + int(inset))] & 0xFFFFFFu;
    };
    const auto greenAdded = boost::make_shared<zarnui::sharedui::ColorPickerPixelsFunction>(
        [&fills](zarnui::sharedui::PinxelPixel8* p, long width, long height, long) {
            ++fills;
            for (long i = 0; i < width * height; ++i)
                p[i].green = 255;
        });

    EXPECT_EQ(drawnTopRight(), 0xFF0000u);
    square->InstallColorManageFunction(greenAdded);
    EXPECT_EQ(drawnTopRight(), 0xFFFF00u);
    EXPECT_EQ(fills, 1);
    // Drawn again unchanged, the picture is kept.
    EXPECT_EQ(drawnTopRight(), 0xFFFF00u);
    EXPECT_EQ(fills, 1);
    square->InstallColorManageFunction(nullptr);
    EXPECT_EQ(drawnTopRight(), 0xFF0000u);
    EXPECT_EQ(fills, 1);
}
