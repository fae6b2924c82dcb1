// Sections and placards in a native window. A section sized before it was
// shown in the window is laid out when it enters it; the injected press on
// its triangle opens or closes it at once, before the release; a release
// away from the triangle keeps the new state and turns the triangle to
// match, one on it lets the triangle twirl there; two clicks within one
// twirl leave the section as the triangle settles; Space on a triangle
// that has the focus toggles it too. What the window shows is
// read back: the header strip, the open body and its frame inside the
// section and nothing below it, the closed section's header alone; the
// placard's fill and gaps, none without a colour, its children on top, and
// the placard container's fill. Windows of sections and placards made and
// destroyed many times give back every node and native object they took.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "UI_DisclosureTriangleButton.h"
#include "UI_NodeCasts.h"
#include "UI_PlacardView.h"
#include "UI_SectionView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;
using zarnui::controls::UI_DisclosureTriangleButton;
using zarnui::controls::UI_PlacardContainer;
using zarnui::controls::UI_PlacardView;
using zarnui::controls::UI_SectionView;
using zarnui::ui::GetChildAs;

namespace {

int gLiveNodes = 0;
typedef LiveCounted<UI_SectionView, &gLiveNodes> CountedSection;
typedef LiveCounted<UI_PlacardView, &gLiveNodes> CountedPlacard;
typedef LiveCounted<UI_PlacardContainer, &gLiveNodes> CountedContainer;

const std::uint32_t kWhite = 0xFFFFFF;
const std::uint32_t kHeader = 0x3050A0;   // 301
const std::uint32_t kBody = 0xE0C040;     // 234
const std::uint32_t kPlacard = 0x40A060;  // 277
const std::uint32_t kChild = 0xC03070;    // 300, the placards' children

// The colours the section and the placards paint with, told apart.
class ScContainerColours : public ScThemeColours {
public:
    ScContainerColours()
    {
        SetRgb(301, kHeader);
        SetRgb(234, kBody);
        SetRgb(277, kPlacard);
        SetRgb(300, kChild);
    }
};

struct Probe {
    const char* name;
    int x, y; // in the coordinates of the view probed
    std::uint32_t rgb;
};

class DesktopSectionAndPlacard : public DesktopHostFixture {
protected:
    static const RectT<float> kSectionRect;

    DesktopSectionAndPlacard() { CreateHost(L"sections"); }
    ~DesktopSectionAndPlacard() override { CloseHost(); }

    // An open section at kSectionRect, sized before the window is shown.
    void ShowSection(bool opened)
    {
        section = intrusive_ptr<UI_SectionView>(new UI_SectionView(zarnui::UTF16String(L"Options"), opened));
        AddToHost(section, kSectionRect);
        ShowHost();
        MovePointerOff(*section, 100, 160);
    }
    UI_DisclosureTriangleButton& Triangle() { return *GetChildAs<UI_DisclosureTriangleButton>(section.get(), 1); }

    // Each probe's pixel, in the view's coordinates, against the expected.
    void ExpectPixels(const zarnui::ui::UI_Node& view, const std::vector<Probe>& probes)
    {
        Capture();
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            const PointT<float> at = view.UI_LocalToGlobalF(PointT<float>(float(p.x), float(p.y)));
            const PointT<float> origin = host->UI_LocalToGlobalF(PointT<float>(0, 0));
            EXPECT_EQ(RgbText(pixels->At(int(at.x - origin.x), int(at.y - origin.y))), RgbText(p.rgb));
        }
    }

    ScContainerColours colours;
    intrusive_ptr<UI_SectionView> section;
};

const RectT<float> DesktopSectionAndPlacard::kSectionRect(20, 20, 200, 100);

// An open section's pixels, section coordinates: the header strip starts a
// row down; the body and its frame end on the section's last row.
const std::vector<Probe> kOpenSection = {
    {"above the header", 150, 0, kWhite},
    {"header, first row", 150, 1, kHeader},
    {"header, last row", 150, 18, kHeader},
    {"header, right end", 199, 10, kHeader},
    {"body", 100, 60, kBody},
    {"body, first row", 100, 19, kBody},
    {"frame, left", 0, 60, kHeader},
    {"frame, right", 199, 60, kHeader},
    {"frame, bottom", 100, 99, kHeader},
    {"right of the section", 200, 60, kWhite},
    {"below the section", 100, 100, kWhite},
    {"two rows below the section", 100, 101, kWhite},
};

const std::vector<Probe> kClosedSection = {
    {"header", 150, 10, kHeader},
    {"header, last row", 150, 18, kHeader},
    {"below the header", 150, 19, kWhite},
    {"body", 100, 60, kWhite},
    {"frame, left", 0, 60, kWhite},
    {"frame, right", 199, 60, kWhite},
    {"frame, bottom", 100, 99, kWhite},
};

} // namespace

TEST_F(DesktopSectionAndPlacard, ASectionSizedBeforeItWasInTheWindowIsLaidOutAndPainted)
{
    ShowSection(true);
    EXPECT_EQ(section->GetContentView()->UI_GetLocalRectF(true), RectT<float>(1, 19, 198, 80));
    const zarnui::ui::UI_Node& label = *section->ChildGet(2);
    EXPECT_GT(label.UI_GetLocalRectF(true).width, 20.0f);
    EXPECT_LT(label.UI_GetLocalRectF(true).width, 100.0f);
    ExpectPixels(*section, kOpenSection);
    // Closed by the host: the frame outside the content view goes too.
    section->SetOpened(false);
    ExpectPixels(*section, kClosedSection);
    section->SetOpened(true);
    ExpectPixels(*section, kOpenSection);
}

TEST_F(DesktopSectionAndPlacard, APressOnTheTriangleTogglesAtThePressAndTheReleaseDecidesTheTriangle)
{
    struct Case {
        const char* name;
        bool opened;
        bool releaseOnTriangle;
    } const cases[] = {
        {"open, released on the triangle", true, true},
        {"open, released away from it", true, false},
        {"closed, released on the triangle", false, true},
        {"closed, released away from it", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSection(c.opened);
        // Open or closed once, so that a closed one hides its content.
        section->SetOpened(!c.opened);
        section->SetOpened(c.opened);
        const int before = c.opened ? kButtonValueDown : kButtonValueUp;
        const int after = c.opened ? kButtonValueUp : kButtonValueDown;

        MovePointerOnto(Triangle(), 10, 10);
        PressUntilCaptured(manager);
        EXPECT_EQ(section->GetOpened(), !c.opened);
        EXPECT_EQ(section->GetContentView()->UI_IsShown(), !c.opened);
        EXPECT_EQ(int(Triangle().GetValue()), before);
        ExpectPixels(*section, c.opened ? kClosedSection : kOpenSection);

        if (c.releaseOnTriangle) {
            ReleaseUntilUncaptured(manager);
            // The triangle turns once its twirl is over.
            EXPECT_TRUE(PumpUntil([&] { return int(Triangle().GetValue()) == after; }));
        } else {
            MovePointerTo(*section, 150, 60);
            PumpFor(50);
            ReleaseUntilUncaptured(manager);
            EXPECT_EQ(int(Triangle().GetValue()), after);
        }
        EXPECT_EQ(section->GetOpened(), !c.opened);
        ExpectPixels(*section, c.opened ? kClosedSection : kOpenSection);
        PumpFor(150);
        EXPECT_EQ(int(Triangle().GetValue()), after);
        host->DeleteChildren();
        PumpFor(20);
    }
}

TEST_F(DesktopSectionAndPlacard, TwoClicksWithinOneTwirlLeaveTheSectionWhereTheTriangleSettles)
{
    ShowSection(true);
    // Long enough for both clicks to fall inside it.
    Triangle().SetTwirlDuration(0.5);
    std::vector<bool> states;
    for (int click = 0; click < 2; ++click) {
        MovePointerOnto(Triangle(), 10, 10);
        PressUntilCaptured(manager);
        states.push_back(section->GetOpened());
        ReleaseUntilUncaptured(manager);
    }
    // The second press still found the value from before the first.
    EXPECT_EQ(states, (std::vector<bool>{false, false}));
    PumpFor(800);
    // Two toggles: the triangle is open again, and so is the section.
    EXPECT_EQ(int(Triangle().GetValue()), kButtonValueDown);
    EXPECT_TRUE(section->GetOpened());
    ExpectPixels(*section, kOpenSection);
}

TEST_F(DesktopSectionAndPlacard, SpaceOnATriangleThatHasTheFocusTogglesTheSection)
{
    ShowSection(true);
    // Controls take no focus unless the host lets them.
    Triangle().SetWantsKeyboardFocus(true);
    ASSERT_TRUE(Triangle().UI_GainKeyboardFocus());
    for (bool expected : {false, true}) {
        SCOPED_TRACE(expected ? "opened again" : "closed");
        InjectKey(VK_SPACE, false);
        InjectKey(VK_SPACE, true);
        EXPECT_TRUE(PumpUntil([&] { return section->GetOpened() == expected; }));
        EXPECT_TRUE(PumpUntil([&] { return int(Triangle().GetValue()) == (expected ? kButtonValueDown : kButtonValueUp); }));
        PumpFor(150);
        EXPECT_EQ(section->GetOpened(), expected);
        EXPECT_EQ(section->GetContentView()->UI_IsShown(), expected);
    }
}

TEST_F(DesktopSectionAndPlacard, PlacardsPaintTheirColourInTheGapsAndTheirChildrenOnTop)
{
    // Children that paint: placards of another colour.
    auto child = [] {
        return intrusive_ptr<UI_PlacardView>(
            new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, zarnui::ui::UI_Color(300), 18));
    };
    struct Case {
        const char* name;
        zarnui::ui::UI_Color colour;
        std::uint32_t gaps;
    } const cases[] = {
        {"the default colour", zarnui::ui::kUIColorDialogBackground, kPlacard},
        {"no colour", zarnui::ui::kUIColorNone, kWhite},
    };
    std::vector<intrusive_ptr<UI_PlacardView>> placards;
    float top = 20;
    for (const Case& c : cases) {
        intrusive_ptr<UI_PlacardView> placard(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 4, c.colour, 18));
        placard->AddChildToPlacard(child(), 40);
        placard->AddChildToPlacard(child(), 12);
        EXPECT_EQ(placard->UI_GetLocalRectF(false), RectT<float>(0, 0, 64, 18));
        AddToHost(placard, RectT<float>(20, top, 64, 18));
        placards.push_back(placard);
        top += 30;
    }
    intrusive_ptr<UI_PlacardContainer> container(new UI_PlacardContainer);
    intrusive_ptr<UI_PlacardView> row(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 4,
                                                         zarnui::ui::kUIColorNone, 18));
    row->AddChildToPlacard(child(), 30);
    row->UI_Show(true);
    container->ChildPushBack(row);
    AddToHost(container, RectT<float>(120, 20, 60, 40));
    ShowHost();

    for (std::size_t i = 0; i < placards.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectPixels(*placards[i], {{"the first gap", 2, 9, cases[i].gaps},
                                    {"the first child", 20, 9, kChild},
                                    {"the gap between", 46, 9, cases[i].gaps},
                                    {"the second child", 50, 9, kChild},
                                    {"the last gap", 62, 9, cases[i].gaps},
                                    {"past the end", 66, 9, kWhite},
                                    {"below", 20, 18, kWhite}});
    }
    SCOPED_TRACE("the container");
    ExpectPixels(*container, {{"behind nothing", 45, 30, kPlacard},
                              {"behind the gap of a row without colour", 2, 5, kPlacard},
                              {"a row's child", 10, 5, kChild},
                              {"past the container", 61, 30, kWhite}});
}

TEST_F(DesktopSectionAndPlacard, WindowsOfSectionsAndPlacardsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 30;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int i = 0; i < 4; ++i) {
            intrusive_ptr<UI_SectionView> s(new CountedSection);
            s->SetLabel(zarnui::UTF16String(L"Section " + std::to_wstring(round * 4 + i)));
            s->UI_SetLocalRectF(RectT<float>(4 + 110 * float(i), 4, 100, 80));
            s->UI_Show(true);
            intrusive_ptr<UI_PlacardView> inside(new CountedPlacard);
            inside->AddChildToPlacard(intrusive_ptr<UI_PlacardView>(new CountedPlacard), 20);
            s->GetContentView()->ChildPushBack(inside);
            inside->UI_Show(true);
            window->ChildPushBack(s);
            s->SetOpened(i % 2 == 0);
        }
        window->ChildPushBack(intrusive_ptr<UI_PlacardContainer>(new CountedContainer));
        window->ChildGet(4)->UI_SetLocalRectF(RectT<float>(4, 100, 200, 40));
        window->ChildGet(4)->UI_Show(true);
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveNodes, rounds)) << "round " << round;
    }
}
