// The colour picker's views in a real window: their pictures and markers
// read back from the screen, and drags, arrow keys, cancels and chip presses
// given as a user gives them.
#include "ColorPickerTestSupport.h"

#include "../controls/DesktopControlsSupport.h"

#include "ColorPickerViews.h"
#include "ProcessMemorySupport.h"
#include "TextUtils.h"
#include "UI_OSSubViewAdapter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

using namespace zarntest;
using zarnui::sharedui::ColorPickerChipView;
using zarnui::sharedui::ColorPickerSliderView;
using zarnui::sharedui::ColorPickerSquareView;
using zarnui::sharedui::PinxelPixel8;

namespace {

unsigned RGB8(int r, int g, int b) { return unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b); }
int Red(unsigned p) { return int(p >> 16 & 0xFF); }
int Green(unsigned p) { return int(p >> 8 & 0xFF); }
int Blue(unsigned p) { return int(p & 0xFF); }

class DesktopColorPickerViews : public DesktopHostFixture {
protected:
    ~DesktopColorPickerViews() override { CloseHost(); }

    void Open(const ColorRGBA& colour, int mode)
    {
        CreateHost(L"colour picker");
        picker = PickerP(new UI_ColorPickerControlsContainer(colour, KavroColorPickerMode(mode), 255.0, false));
        picker->InstallColorChangedFunction(counter.function);
        AddToHost(picker, RectT<float>(0, 0, 400, 285));
        square = PickerChild<ColorPickerSquareView>(picker, "SquareView");
        slider = PickerChild<ColorPickerSliderView>(picker, "SliderView");
        chip = PickerChild<ColorPickerChipView>(picker, "ChipView");
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 450, 290);
        PumpFor(30);
    }

    // A point of a view in the window's pixels.
    PointT<int> Pixel(const zarnui::ui::UI_Node& node, float x, float y) const
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        const PointT<float> origin = host->UI_LocalToGlobalF(PointT<float>(0, 0));
        return PointT<int>(int(p.x - origin.x), int(p.y - origin.y));
    }
    // The picture pixel of the square (0..255 each way) as the window shows
    // it.
    unsigned SquarePixel(int column, int row) const
    {
        const PointT<int> p = Pixel(*square, float(column) + square->GetInset(), float(row) + square->GetInset());
        return pixels->At(p.x, p.y);
    }

    // A drag on the view from one of its points to another, the button held
    // at the end.
    void PressAndDrag(const zarnui::ui::UI_Node& view, PointT<float> from, PointT<float> to)
    {
        MovePointerOnto(view, from.x, from.y);
        PressUntilCaptured(manager);
        MovePointerTo(view, to.x, to.y);
        PumpFor(60);
    }

    std::string Colour() const { return ModelColour(picker->GetConstModel()); }

    PickerP picker;
    ColorPickerSquareView* square = nullptr;
    ColorPickerSliderView* slider = nullptr;
    ColorPickerChipView* chip = nullptr;
    ColourChangeCounter counter;
};

} // namespace

// Red mode: red fixed at the current value, green up the rows, blue across
// the columns; the top two rows alike.
TEST_F(DesktopColorPickerViews, RedModesSquareSpansBlueAcrossAndGreenUpAtTheCurrentRed)
{
    Open(ColorRGBA(0.4f, 0.5f, 0.5f, 1), 3);
    Capture();
    struct Case {
        const char* name;
        int column, row;
        unsigned rgb;
    } cases[] = {
        {"top left", 0, 0, RGB8(102, 255, 0)},
        {"below it, alike", 0, 1, RGB8(102, 255, 0)},
        {"top right", 255, 0, RGB8(102, 255, 255)},
        {"bottom left", 0, 255, RGB8(102, 1, 0)},
        {"bottom right", 255, 255, RGB8(102, 1, 255)},
        {"middle row", 64, 100, RGB8(102, 156, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SquarePixel(c.column, c.row), c.rgb);
    }
    // The slider runs red from 255 at the top, green and blue as now.
    const PointT<int> top = Pixel(*slider, slider->GetInset() + 9, slider->GetInset());
    const PointT<int> bottom = Pixel(*slider, slider->GetInset() + 9, slider->GetInset() + 255);
    EXPECT_EQ(pixels->At(top.x, top.y), RGB8(255, 128, 128));
    EXPECT_EQ(pixels->At(bottom.x, bottom.y), RGB8(1, 128, 128));
    // The chip: the new colour above, the initial one below.
    const PointT<int> upper = Pixel(*chip, 30, 10), lower = Pixel(*chip, 30, 60);
    EXPECT_EQ(pixels->At(upper.x, upper.y), RGB8(102, 128, 128));
    EXPECT_EQ(pixels->At(lower.x, lower.y), RGB8(102, 128, 128));
}

// Hue mode: saturation across, brightness up; the left column is the grey
// of each row's brightness, whatever the hue.
TEST_F(DesktopColorPickerViews, HueModesSquareHasAGreyLeftColumnAndFullBrightnessAtTheTop)
{
    Open(ColorRGBA(0.25f, 0.5f, 0.25f, 1), 0); // hue 120, saturation 0.5, brightness 0.5
    Capture();
    for (int row : {0, 1, 64, 128, 200, 255}) {
        SCOPED_TRACE(row);
        const unsigned p = SquarePixel(0, row);
        EXPECT_EQ(Red(p), Green(p));
        EXPECT_EQ(Green(p), Blue(p));
        EXPECT_NEAR(Green(p), 255 - (row == 0 ? 0 : row - 1), 1);
    }
    EXPECT_EQ(SquarePixel(0, 0), RGB8(255, 255, 255));
    EXPECT_EQ(SquarePixel(0, 255), RGB8(1, 1, 1));
    // The top row is at full brightness: the hue's green at full saturation.
    EXPECT_EQ(SquarePixel(255, 0), RGB8(0, 255, 0));
    EXPECT_EQ(Green(SquarePixel(128, 0)), 255);
}

// The ring is black over bright colours and white over dark ones.
TEST_F(DesktopColorPickerViews, TheRingIsBlackOverBrightColoursAndWhiteOverDarkOnes)
{
    struct Case {
        const char* name;
        ColorRGBA colour;
        unsigned ring;
    } cases[] = {
        {"a bright yellow", ColorRGBA(0.9f, 0.9f, 0.2f, 1), RGB8(0, 0, 0)},
        {"a dark blue", ColorRGBA(0.1f, 0.1f, 0.5f, 1), RGB8(255, 255, 255)},
    };
    Open(ColorRGBA(0.5f, 0.5f, 0.5f, 1), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->SetColor(c.colour);
        Capture();
        const PointT<float> m = square->GetMarkerPosition();
        // Red is fixed well inside 0..255 in red mode: neither black nor
        // white is in the picture, only in the ring.
        int ring = 0;
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx) {
                const PointT<int> p = Pixel(*square, m.x + square->GetInset() + float(dx),
                                            m.y + square->GetInset() + float(dy));
                ring += pixels->At(p.x, p.y) == c.ring;
            }
        EXPECT_GT(ring, 12);
    }
}

// Disabled, the picture, the ring and the frames are drawn at a quarter of
// their opacity over what lies behind.
TEST_F(DesktopColorPickerViews, DisabledViewsDrawAtAQuarterOfTheirOpacity)
{
    Open(ColorRGBA(0.4f, 0.5f, 0.5f, 1), 3);
    const PointT<int> behind = Pixel(*square, 262, 100); // between the square and the slider
    const PointT<int> chipPoint = Pixel(*chip, 30, 10);
    Capture();
    const unsigned background = pixels->At(behind.x, behind.y);
    const unsigned picture[] = {SquarePixel(0, 0), SquarePixel(200, 100)};
    const unsigned chipColour = pixels->At(chipPoint.x, chipPoint.y);
    picker->UI_SetDisabled(true);
    Capture();
    const auto expectQuarter = [&](unsigned full, unsigned shown) {
        for (int shift : {16, 8, 0}) {
            const int f = int(full >> shift & 0xFF), b = int(background >> shift & 0xFF);
            EXPECT_NEAR(int(shown >> shift & 0xFF), b + (f - b) / 4.0, 2) << std::hex << full << " " << shown;
        }
    };
    expectQuarter(picture[0], SquarePixel(0, 0));
    expectQuarter(picture[1], SquarePixel(200, 100));
    expectQuarter(chipColour, pixels->At(chipPoint.x, chipPoint.y));
    // A disabled square shows no ring cursor.
    EXPECT_FALSE(square->UI_DoCursor(square, PointT<float>(100, 100), zarnui::Flags<unsigned char>(0)));
    picker->UI_SetDisabled(false);
    EXPECT_TRUE(square->UI_DoCursor(square, PointT<float>(100, 100), zarnui::Flags<unsigned char>(0)));
    EXPECT_FALSE(square->UI_DoCursor(square, PointT<float>(258, 100), zarnui::Flags<unsigned char>(0)));
}

// During a drag the arrow keys step the point by a picture pixel, by ten
// with Shift and a tenth with Ctrl, and never past the picture.
TEST_F(DesktopColorPickerViews, ArrowKeysDuringADragStepThePointAndStayInThePicture)
{
    Open(ColorRGBA(0.4f, 0.5f, 0.5f, 1), 3);
    PressAndDrag(*square, PointT<float>(60, 60), PointT<float>(102, 152));
    ASSERT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSquareViewCoords().x == 100; }));
    ASSERT_EQ(picker->GetConstModel().GetSquareViewCoords().y, 150);
    struct Case {
        const char* name;
        WORD modifier;
        WORD key;
        float x, y;
    } cases[] = {
        {"right", 0, VK_RIGHT, 101, 150},
        {"down", 0, VK_DOWN, 101, 151},
        {"Shift left", VK_SHIFT, VK_LEFT, 91, 151},
        {"Shift up", VK_SHIFT, VK_UP, 91, 141},
        {"Ctrl right", VK_CONTROL, VK_RIGHT, 91.1f, 141},
        {"Ctrl down", VK_CONTROL, VK_DOWN, 91.1f, 141.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modifier)
            InjectKey(c.modifier, false);
        TapKey(c.key, true);
        if (c.modifier)
            InjectKey(c.modifier, true);
        EXPECT_TRUE(PumpUntil([&] {
            const PointT<float> p = picker->GetConstModel().GetSquareViewCoords();
            return std::abs(p.x - c.x) < 1e-3f && std::abs(p.y - c.y) < 1e-3f;
        }, 2000));
    }
    // The model follows: in red mode blue is across, green up.
    EXPECT_NEAR(picker->GetConstModel().GetBlueValue(), 91.1 / 255, 1e-5);
    EXPECT_NEAR(picker->GetConstModel().GetGreenValue(), (255 - 141.1) / 255, 1e-5);
    // Ten Shift steps right reach the picture's edge and stop there.
    InjectKey(VK_SHIFT, false);
    for (int i = 0; i < 20; ++i)
        TapKey(VK_RIGHT, true);
    InjectKey(VK_SHIFT, true);
    EXPECT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSquareViewCoords().x == 255; }));
    PumpFor(50);
    EXPECT_EQ(picker->GetConstModel().GetSquareViewCoords().x, 255);
    EXPECT_EQ(picker->GetConstModel().GetBlueValue(), 1.0);
    ReleaseUntilUncaptured(manager);

    // The slider steps up and down only.
    PressAndDrag(*slider, PointT<float>(17, 60), PointT<float>(17, 108));
    ASSERT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSliderViewCoords().y == 100; }));
    TapKey(VK_RIGHT, true);
    TapKey(VK_UP, true);
    EXPECT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSliderViewCoords().y == 99; }));
    InjectKey(VK_SHIFT, false);
    TapKey(VK_DOWN, true);
    InjectKey(VK_SHIFT, true);
    EXPECT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSliderViewCoords().y == 109; }));
    EXPECT_NEAR(picker->GetConstModel().GetRedValue(), (255 - 109) / 255.0, 1e-6);
    ReleaseUntilUncaptured(manager);
}

// A drag the node manager ends as cancelled puts the colour back to where
// the drag began: Escape on the square, another capture on the slider.
TEST_F(DesktopColorPickerViews, ACancelledDragPutsTheColourBack)
{
    Open(ColorRGBA(0.4f, 0.5f, 0.5f, 1), 3);
    Log log;
    square->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    const std::string before = Colour();
    PressAndDrag(*square, PointT<float>(30, 30), PointT<float>(200, 220));
    ASSERT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSquareViewCoords().x == 198; }));
    EXPECT_NE(Colour(), before);
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !IsCapturing(manager); }));
    EXPECT_EQ(Colour(), before);
    const Log squeezed = SqueezedContinues(log);
    ASSERT_GE(squeezed.size(), 3u);
    EXPECT_EQ(squeezed.front(), "begin");
    EXPECT_EQ(squeezed.back(), "cancel");
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(Colour(), before);

    PressAndDrag(*slider, PointT<float>(17, 100), PointT<float>(17, 30));
    ASSERT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSliderViewCoords().y == 22; }));
    EXPECT_NE(Colour(), before);
    manager.BeginInputCapture(new zarnui::ui::InputCapture(host, Mouse(zarnui::ui::MouseEvent::kActionDown, 1, 1)));
    EXPECT_EQ(Colour(), before);
    manager.EndInputCapture(true);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
}

// A drag that ends normally keeps its colour and finishes its change; a
// press on the chip's lower half then restores the initial colour and
// tells the listeners once.
TEST_F(DesktopColorPickerViews, AClickOnTheChipsLowerHalfRestoresTheInitialColourAndNotifiesOnce)
{
    Open(ColorRGBA(1, 0.5f, 0, 1), 0);
    const std::string initial = Colour();
    const std::string fields = Fields(picker);
    Log log;
    square->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    square->NotifyWhenChanged(ChangedLogger(&log));
    PressAndDrag(*square, PointT<float>(100, 100), PointT<float>(52, 104));
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(Colour(), "0.6 0.5412 0.4824 / 30 0.1961 0.6"); // saturation 50/255, brightness 153/255
    EXPECT_EQ(SqueezedContinues(log), (Log{"begin", "continue 0", "finish", "changed"}));
    const int calls = counter.calls;
    EXPECT_GT(calls, 0);

    counter.calls = 0;
    MovePointerOnto(*chip, 30, 20); // the upper half: nothing
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpUntil([&] { return Colour() != initial; }, 5000);
    EXPECT_NE(Colour(), initial);
    MovePointerOnto(*chip, 30, 50);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return Colour() == initial; }));
    PumpFor(50);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(Fields(picker), fields);
    Capture();
    const PointT<int> upper = Pixel(*chip, 30, 10);
    EXPECT_EQ(pixels->At(upper.x, upper.y), RGB8(255, 128, 0));
}

// Dragging the marker redraws the kept picture; a change of the fixed
// component refills it, and each fill passes through the host's
// colour-manage function once, drawn as the function leaves it.
TEST_F(DesktopColorPickerViews, OnlyAChangeOfTheFixedComponentRefillsTheSquaresPicture)
{
    Open(ColorRGBA(0.4f, 0.5f, 0.5f, 1), 3);
    int fills = 0;
    square->InstallColorManageFunction(boost::make_shared<zarnui::sharedui::ColorPickerPixelsFunction>(
        [&fills](PinxelPixel8* p, long width, long height, long rowBytes) {
            ++fills;
            EXPECT_EQ(width * 4, rowBytes);
            for (long i = 0; i < width * height; ++i)
                p[i].blue = 0;
        }));
    picker->SetColor(ColorRGBA(0.6f, 0.5f, 0.5f, 1));
    Capture();
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(SquarePixel(255, 0), RGB8(153, 255, 0));

    PressAndDrag(*square, PointT<float>(40, 40), PointT<float>(120, 90));
    ReleaseUntilUncaptured(manager);
    Capture();
    EXPECT_EQ(fills, 1);
    PressAndDrag(*slider, PointT<float>(17, 100), PointT<float>(17, 40));
    ReleaseUntilUncaptured(manager);
    Capture();
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(Red(SquarePixel(255, 0)), 255 - 32);
    EXPECT_EQ(Blue(SquarePixel(255, 0)), 0);

    // A function that makes pixels transparent has them drawn so: what lies
    // behind shows through.
    const PointT<int> behind = Pixel(*square, 262, 100);
    const unsigned background = pixels->At(behind.x, behind.y);
    square->InstallColorManageFunction(boost::make_shared<zarnui::sharedui::ColorPickerPixelsFunction>(
        [](PinxelPixel8* p, long width, long height, long) {
            for (long i = 0; i < width * height; ++i)
                p[i].alpha = 0;
        }));
    picker->SetColor(ColorRGBA(0.2f, 0.5f, 0.5f, 1));
    Capture();
    EXPECT_EQ(SquarePixel(255, 0), background);
    EXPECT_EQ(SquarePixel(10, 200), background);
}

// Pickers shown, dragged and dropped give back every node and native
// object.
TEST_F(DesktopColorPickerViews, PickersShownAndDraggedGiveBackEveryNodeAndObject)
{
    static int live = 0;
    struct CountedPicker : UI_ColorPickerControlsContainer {
        CountedPicker() : UI_ColorPickerControlsContainer(ColorRGBA(0.3f, 0.6f, 0.9f, 1), KavroColorPickerMode(2), 255, false) { ++live; }
        ~CountedPicker() override { --live; }
    };
    RoundsAfterTheFirst rounds;
    SIZE_T memoryAfterFirst = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        intrusive_ptr<CountedPicker> p(new CountedPicker);
        p->UI_SetLocalRectF(RectT<float>(0, 0, 400, 285));
        p->UI_Show(true);
        window->ChildPushBack(p);
        window->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        ColorPickerSquareView* view = PickerChild<ColorPickerSquareView>(p, "SquareView");
        MovePointerOnto(*view, 50, 50);
        PressUntilCaptured(manager);
        MovePointerTo(*view, 150, 90);
        PumpFor(40);
        ReleaseUntilUncaptured(manager);
        p.reset();
        EXPECT_TRUE(EndRound(window, 40, live, rounds));
        if (round == 0)
            memoryAfterFirst = PrivateBytes();
    }
    EXPECT_LT(PrivateBytes(), memoryAfterFirst + 256 * 1024);
}

// Hex digits typed by the user count as they are typed; when the edit ends
// the field is filled up to six digits with leading zeros or cut to six,
// the caret keeping its index.
TEST_F(DesktopColorPickerViews, HexDigitsTypedCountAtOnceAndEndAsSixDigits)
{
    Open(ColorRGBA(1, 0.5f, 0, 1), 0);
    zarnui::controls::UI_TextEdit* hex = PickerHex(picker);
    const auto typeOver = [&](const char* digits) {
        InjectKey(VK_CONTROL, false);
        TapKey('A');
        InjectKey(VK_CONTROL, true);
        for (const char* d = digits; *d; ++d)
            TapKey(WORD(*d));
    };
    auto* adapter = dynamic_cast<zarnui::ui::UI_OSSubViewAdapter*>(hex->ChildGet(0).get());
    const HWND native = adapter->GetOSView()->GetPlatformWindow();
    // A click into the field begins an edit session; apart in time, so that
    // the next one is no double click.
    const auto clickIn = [&] {
        PumpFor(600);
        MovePointerOnto(*hex, 25, 9);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == native || IsChild(native, GetFocus()); }));
        PumpFor(50);
    };
    clickIn();

    struct Case {
        const char* typed;
        const char* whileTyping;
        const char* atTheEnd;
        std::pair<int, int> caret;
    } cases[] = {
        {"FF", "0 0 1 / 240 1 1", "0000ff", std::make_pair(2, 2)},
        {"1234567", "0.0706 0.2039 0.3373 / 210 0.7907 0.3373", "123456", std::make_pair(6, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeOver(c.typed);
        EXPECT_TRUE(PumpUntil([&] { return Colour() == c.whileTyping; }, 2000)) << Colour();
        EXPECT_EQ(Narrow(hex->GetValue()), Narrow(zarncore::utility::ToLowerCase(zarncore::utility::AsciiToUTF16(c.typed))));
        TapKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return Narrow(hex->GetValue()) == c.atTheEnd; }, 2000)) << Narrow(hex->GetValue());
        EXPECT_EQ(hex->GetSelection(), c.caret);
        EXPECT_EQ(Colour(), c.whileTyping);
        EXPECT_EQ(Narrow(picker->GetConstModel().GetHexString()), c.atTheEnd);
        // Return ended the session; a click starts the next one.
        clickIn();
    }
}
