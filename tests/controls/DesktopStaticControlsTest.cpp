// Static texts, static images, dividers and list rows in a native window:
// what the window's pixels show of each (the divider's two rows, the image,
// the row's colour and the colour it hands its label, the disabled label
// after nothing but SetDisabled), a click with the real pointer hits a
// centred label only where its text lies, and windows of these controls
// made and destroyed many times give back every object they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "DesktopFrame.h"
#include "ListBoxDrawing.h"
#include "OSSupplier.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_ControlMessages.h"
#include "UI_Divider.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_Theme.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_Divider;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::controls::UI_StaticImage;
using zarnui::controls::UI_StaticText;
namespace pinxel = zarnui::pinxel;

namespace {

// Opaque colours of their own for the ids these controls paint with, so a
// pixel names the id that painted it; the theme is restored afterwards.
const std::map<unsigned, unsigned> kTestColours = {
    {183, 0x203040}, {184, 0xD0E0F0}, {233, 0xF0F0C0}, {236, 0x806000}, {240, 0x00A060},
    {241, 0x0000A0}, {242, 0xA00000}, {243, 0x006000}, {282, 0x202080}, {283, 0x808020},
    {307, 0xE0C0C0}, {308, 0xC0E0C0}, {277, 0xFFFFFF},
};

class ScStaticTestTheme : public ScThemeColours {
public:
    ScStaticTestTheme()
    {
        for (const auto& entry : kTestColours)
            SetRgb(entry.first, entry.second);
    }
};

const unsigned kHighlight = 0xFF8000;
const unsigned kSelection = 0x0080FF;

int gLiveControls = 0;

template <class Base>
using Counted = LiveCounted<Base, &gLiveControls>;

// A list row as list boxes make one: it paints its row and hands its label,
// a static text child that paints after it, the colour for the row's state.
class ListRow : public Counted<zarnui::controls::UI_ControlView> {
public:
    ListRow() : label(new Counted<UI_StaticText>)
    {
        label->SetValue(UTF16String(L"HH"));
        label->SetFontSize(20);
        label->UI_SetLocalRectF(RectT<float>(4, 2, 100, 26));
        label->UI_Show(true);
        ChildPushBack(label);
    }
    void SetState(bool isHighlighted, bool isSelected)
    {
        highlighted = isHighlighted;
        selected = isSelected;
        UI_Invalidate(nullptr);
    }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        zarnui::controls::DrawListBoxItem(context, UI_GetLocalRectF(false), label.get(), highlighted, selected,
                                          OpaqueRgb(kHighlight), OpaqueRgb(kSelection), true);
        UI_Node::UI_Draw(context);
    }

    intrusive_ptr<UI_StaticText> label;
    bool highlighted = false;
    bool selected = false;
};

// The image cache's picture for every request.
zarnui::ui::UI_ConstMessageFunctionP PictureSupply(const pinxel::SupplierInterface* supplier)
{
    return boost::make_shared<zarnui::ui::UI_ConstMessageFunction>([supplier](zarnui::ui::UI_ConstMessage* m) {
        if (UI_PictureSupplyMessage* s = dynamic_cast<UI_PictureSupplyMessage*>(m))
            s->SetImage(zarnui::ui::UI_NodeManager::Get()->GetImage(supplier, "JX5_PictureTest_N",
                                                                     pinxel::kImageFilePNG));
    });
}

class DesktopStaticControls : public DesktopHostFixture {
protected:
    ~DesktopStaticControls() override { CloseHost(); }

    // A shown library window in the frame, holding the nodes.
    void Show(const std::vector<std::pair<intrusive_ptr<zarnui::ui::UI_Node>, RectT<float>>>& nodes)
    {
        CreateHost(L"static controls");
        for (const auto& entry : nodes)
            AddToHost(entry.first, entry.second);
        ShowHost();
    }

    ScStaticTestTheme theme;
};

} // namespace

TEST_F(DesktopStaticControls, TheWindowShowsWhatEachControlDrawsAndFollowsTheirChanges)
{
    intrusive_ptr<UI_Divider> across(new UI_Divider), along(new UI_Divider);
    intrusive_ptr<UI_StaticImage> image(new UI_StaticImage);
    image->SetImageSupplyFunction(PictureSupply(supplier.get()));
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->SetValue(UTF16String(L"HH"));
    label->SetFontSize(20);
    label->SetTextHasShadow(true);
    intrusive_ptr<ListRow> row(new ListRow);
    Show({{across, RectT<float>(20, 60, 100, 2)},
          {along, RectT<float>(140, 50, 2, 40)},
          {image, RectT<float>(250, 60, 40, 30)},
          {label, RectT<float>(300, 10, 100, 30)},
          {row, RectT<float>(20, 100, 200, 30)}});
    Capture();

    EXPECT_EQ(RgbText(0x203040), RgbText(pixels->At(70, 60)));
    EXPECT_EQ(RgbText(0xD0E0F0), RgbText(pixels->At(70, 61)));
    EXPECT_EQ(RgbText(0xFFFFFF), RgbText(pixels->At(70, 62)));
    EXPECT_EQ(RgbText(0x203040), RgbText(pixels->At(140, 70)));
    EXPECT_EQ(RgbText(0xD0E0F0), RgbText(pixels->At(141, 70)));
    EXPECT_EQ(RgbText(0xC80000), RgbText(pixels->At(258, 68))); // the picture's middle, at the top-left
    EXPECT_EQ(RgbText(0xFFFFFF), RgbText(pixels->At(266, 68)));
    const RectT<long> labelArea(300, 10, 100, 30);
    EXPECT_TRUE(Has(labelArea, 0x202080));
    EXPECT_TRUE(Has(labelArea, 0xE0C0C0)); // the shadow
    // A plain row: its background, separators and the plain label colour.
    EXPECT_EQ(RgbText(0xF0F0C0), RgbText(pixels->At(180, 115)));
    EXPECT_EQ(RgbText(0x00A060), RgbText(pixels->At(180, 100)));
    EXPECT_EQ(RgbText(0x806000), RgbText(pixels->At(180, 129)));
    const RectT<long> rowLabel(24, 102, 100, 26);
    EXPECT_TRUE(Has(rowLabel, 0x0000A0));

    // Each change repaints through what the controls and their bases
    // invalidate, nothing else: the row's colour reaches its label in the
    // same paint; the disabled label takes the disabled colours.
    struct Case {
        const char* name;
        std::function<void()> change;
        unsigned rowColour, rowLabelColour;
        bool disabled;
    } const cases[] = {
        {"selected", [&] { row->SetState(false, true); }, kSelection, 0xA00000, false},
        {"highlighted and selected", [&] { row->SetState(true, true); }, kHighlight, 0x006000, false},
        {"label disabled", [&] { label->SetDisabled(true); }, kHighlight, 0x006000, true},
        {"label enabled, row plain", [&] {
             label->SetDisabled(false);
             row->SetState(false, false);
         },
         0xF0F0C0, 0x0000A0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Capture();
        EXPECT_EQ(RgbText(c.rowColour), RgbText(pixels->At(180, 115)));
        EXPECT_TRUE(Has(rowLabel, c.rowLabelColour));
        EXPECT_EQ(c.disabled, Has(labelArea, 0x808020));
        EXPECT_EQ(c.disabled, Has(labelArea, 0xC0E0C0));
        EXPECT_EQ(!c.disabled, Has(labelArea, 0x202080));
    }
}

TEST_F(DesktopStaticControls, ACentredLabelTakesAClickOnlyWhereItsTextLies)
{
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->SetValue(UTF16String(L"Click here"));
    label->SetAlignment(zarnui::controls::kControlAlignCenter);
    Show({{label, RectT<float>(20, 20, 200, 20)}});
    const float textWidth = label->GetTextWidth();
    ASSERT_GT(textWidth, 30.0f);
    ASSERT_LT(textWidth, 150.0f);

    struct Case {
        const char* name;
        float x;
        const char* target;
    } const cases[] = {
        {"the text's middle", 100, "UI_StaticText"},
        {"just inside its left end", 100 - textWidth / 2 + 2, "UI_StaticText"},
        {"left of the text", 100 - textWidth / 2 - 4, nullptr},
        {"right of the text", 100 + textWidth / 2 + 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->presses.clear();
        MovePointerTo(*label, c.x, 10);
        PumpFor(50);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
        EXPECT_EQ(c.target ? std::string(c.target) : host->UI_GetNodeID(), host->presses.front());
    }
}

TEST_F(DesktopStaticControls, WindowsOfStaticControlsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 40;
    const int kEach = 10;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int i = 0; i < kEach; ++i) {
            const float y = float(4 + i * 28);
            intrusive_ptr<UI_StaticText> text(new Counted<UI_StaticText>);
            text->SetValue(UTF16String(L"Label " + std::to_wstring(round * kEach + i) + L"\nsecond line"));
            text->SetIsMultiline(i % 2 == 1);
            text->SetTextHasShadow(i % 3 == 0);
            text->UI_SetLocalRectF(RectT<float>(4, y, 100, 26));
            intrusive_ptr<UI_StaticImage> image(new Counted<UI_StaticImage>);
            image->SetImageSupplyFunction(PictureSupply(supplier.get()));
            image->SetAlpha(i % 2 ? 0.5f : 1.0f);
            image->UI_SetLocalRectF(RectT<float>(110, y, 20, 20));
            intrusive_ptr<UI_Divider> divider(new Counted<UI_Divider>);
            divider->UI_SetLocalRectF(RectT<float>(140, y, 100, float(i % 2 ? 2 : 8)));
            intrusive_ptr<ListRow> row(new ListRow);
            row->SetState(i % 3 == 1, i % 2 == 1);
            row->UI_SetLocalRectF(RectT<float>(250, y, 200, 26));
            for (intrusive_ptr<zarnui::ui::UI_Node> node :
                 std::vector<intrusive_ptr<zarnui::ui::UI_Node>>{text, image, divider, row}) {
                node->UI_Show(true);
                window->ChildPushBack(node);
            }
        }
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveControls, rounds)) << "round " << round;
    }
    // The rounds did paint: fonts and paths were made and released.
    const NativeObjectSnapshot atEnd;
    for (zarnui::utility::NativeObjectKind kind : {zarnui::utility::kGdiPlusPath, zarnui::utility::kGdiPlusFont}) {
        SCOPED_TRACE(zarnui::utility::GetNativeObjectKindName(kind));
        EXPECT_GE(atEnd.Created(kind) - rounds.First().Created(kind), unsigned(kRounds - 1));
    }
}
