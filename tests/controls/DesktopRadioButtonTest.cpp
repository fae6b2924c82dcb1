// Radio buttons in a dialog on the desktop, used with injected input: clicks
// switch the group and tell only the clicked button, a click on the button
// that is on still tells it, a button that left its group or outlived it
// switches nobody off, Tab visits the radio buttons but never the group,
// and Space turns the focused one on. The window's pixels show each state of
// the round button (halo, shadow, pressed ring and body, dot, the faded
// disabled look), the group's outline, and an outline box's cut-out.
#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "ProcessMemorySupport.h"

#include "OSSupplier.h"
#include "UI_OutlineBox.h"
#include "UI_RadioButton.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::kRadioValueOff;
using zarnui::controls::kRadioValueOn;
using zarnui::controls::UI_OutlineBox;
using zarnui::controls::UI_RadioButton;
using zarnui::controls::UI_RadioGroup;

namespace {

typedef intrusive_ptr<UI_RadioButton> RadioP;
typedef intrusive_ptr<UI_RadioGroup> GroupP;

// Gives the ids of the round button, its label, the frame and the dialog's
// background their test colours (the background white); both colours of
// each body gradient are those of its first id, so a body is flat and names
// its state. Restores the theme when it goes.
class ScRadioTestTheme : public ScThemeColours {
public:
    ScRadioTestTheme()
    {
        for (unsigned id = 0; id <= 13; ++id)
            SetRgb(id, TestColourOf(id));
        for (unsigned h : {2u, 4u, 6u})
            SetRgb(h + 1, TestColourOf(h));
        SetRgb(208, TestColourOf(208));
        SetRgb(209, TestColourOf(209));
        SetRgb(zarnui::ui::kUIColorDialogBackground, kBackground);
    }
};

// The test colour of the id at 0.55 of its alpha over the white background.
std::uint32_t Faded(unsigned id)
{
    const std::uint32_t c = TestColourOf(id);
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const float v = float((c >> shift) & 0xFF) * 0.55f + 255.0f * 0.45f;
        out |= std::uint32_t(std::lround(v)) << shift;
    }
    return out;
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

// Controls that count how many of them live.
int gLiveControls = 0;

template <class Base>
class Counted : public Base {
public:
    template <class... A>
    explicit Counted(A... args) : Base(args...)
    {
        ++gLiveControls;
    }
    ~Counted() override { --gLiveControls; }
};

// One dialog for every test of the program: top-level windows are slow to
// come and go under Xvfb. Each test fills its content view and empties it.
struct SharedDesktop {
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    ScRadioTestTheme theme;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier{zarnui::pinxel::NewOSSupplier()};
    TestDialogP dialog;
};

class DesktopRadioButton : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureWindowClass();
        gShared = new SharedDesktop;
        gShared->dialog = TestDialogP(new TestDialog(gShared->supplier.get(), nullptr, false, false, true, 0,
                                                     PointT<float>(360, 260)));
        gShared->dialog->UI_Show(true);
        // A new top-level window takes a while to show under Xvfb: wait
        // until it paints what it holds.
        ActivateAndSettle(gShared->dialog->Handle());
        intrusive_ptr<UI_OutlineBox> probe(new UI_OutlineBox);
        probe->UI_SetLocalRectF(RectT<float>(0, 0, 40, 20));
        gShared->dialog->GetDialogViewContainer()->ChildPushBack(probe);
        probe->UI_Show(true);
        const HWND content = gShared->dialog->ContainerHandle();
        PumpUntil(
            [content] {
                UpdateWindow(content);
                return WindowPixels(content).At(0, 10) != kBackground;
            },
            8000);
        probe->UI_Show(false);
        gShared->dialog->GetDialogViewContainer()->ChildRemove(probe);
    }
    static void TearDownTestSuite()
    {
        gShared->dialog->DeleteChildren();
        gShared->dialog.reset();
        delete gShared;
        gShared = nullptr;
    }

    DesktopRadioButton() : dialog(*gShared->dialog), manager(gShared->manager)
    {
        ActivateAndSettle(dialog.Handle());
        SetFocus(dialog.ContainerHandle());
        group = GroupP(new UI_RadioGroup);
        group->UI_SetNodeID("group");
        group->UI_SetLocalRectF(RectT<float>(20, 20, 150, 110));
        static const wchar_t* const kLabels[] = {L"One", L"Two", L"Three"};
        for (int i = 0; i < 3; ++i) {
            RadioP radio(new UI_RadioButton);
            radio->UI_SetNodeID("r" + std::to_string(i));
            radio->SetText(UTF16String(kLabels[i]));
            radio->SetButtonSize(28);
            radio->UI_SetLocalRectF(RectT<float>(6, 6 + 34.0f * float(i), 120, 28));
            radio->UI_Show(true);
            group->AddRadio(radio);
            radio->NotifyWhenChanged(Logger(radio.get()));
            radios.push_back(radio);
        }
        Place(group);
        MoveAway();
        PumpFor(50);
    }
    ~DesktopRadioButton() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
        if (zarnui::ui::UI_Node* focus = zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode())
            focus->UI_LoseKeyboardFocus();
        // Taking children out repaints nothing by itself.
        Content()->UI_Invalidate(nullptr);
        Content()->DeleteChildren();
        PumpFor(20);
    }

    // Adds the node to the content view and shows it: a node added while
    // shown would not be painted until something repaints its place.
    void Place(const intrusive_ptr<zarnui::ui::UI_SubView>& node)
    {
        node->UI_Show(false);
        Content()->ChildPushBack(node);
        node->UI_Show(true);
    }

    intrusive_ptr<zarnui::ui::UI_Node> Content() const { return dialog.GetDialogViewContainer(); }

    UI_MessageFunctionP Logger(UI_RadioButton* radio)
    {
        return boost::make_shared<UI_MessageFunction>(
            [this, radio](UI_Message* m) { log.push_back(m->GetSubject() == radio ? radio->UI_GetNodeID() : "?"); });
    }
    std::string Values() const
    {
        std::string out;
        for (const RadioP& r : radios)
            out += std::to_string(int(r->GetValue()));
        return out;
    }

    void MoveAway()
    {
        MovePointerTo(*Content(), 340, 240);
        PumpUntil([this] { return zarnui::ui::UI_Node::UI_GetMouseOverLeafNode() != radios[0].get(); }, 500);
    }
    void MoveOnto(const UI_RadioButton& radio)
    {
        MovePointerTo(radio, 14, 14);
        ASSERT_TRUE(PumpUntil([&] { return radio.UI_IsMouseOver(false); }));
    }
    bool Captured() const { return IsCapturing(manager); }
    void Press() { PressUntilCaptured(manager); }
    void Release() { ReleaseUntilUncaptured(manager); }
    void Click(const UI_RadioButton& radio)
    {
        MoveOnto(radio);
        Press();
        Release();
    }

    // The content view's pixels as painted now (0x00RRGGBB).
    void Capture()
    {
        UpdateWindow(dialog.ContainerHandle());
        PumpFor(20);
        shot.reset(new WindowPixels(dialog.ContainerHandle()));
    }
    // A pixel of the node, at a point of its own coordinates.
    std::uint32_t PixelOf(const zarnui::ui::UI_Node& node, int x, int y) const
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(float(x), float(y)));
        const PointT<float> origin = Content()->UI_LocalToGlobalF(PointT<float>(0, 0));
        return shot->At(int(std::lround(p.x - origin.x)), int(std::lround(p.y - origin.y)));
    }
    // Whether a pixel of the radio button's label shows the colour.
    bool LabelHas(const UI_RadioButton& radio, std::uint32_t rgb) const
    {
        for (int y = 0; y < 28; ++y)
            for (int x = 31; x < 120; ++x)
                if (PixelOf(radio, x, y) == rgb)
                    return true;
        return false;
    }

    static SharedDesktop* gShared;

    TestDialog& dialog;
    DialogNodeManager& manager;
    GroupP group;
    std::vector<RadioP> radios;
    Log log;
    std::unique_ptr<WindowPixels> shot;
};

SharedDesktop* DesktopRadioButton::gShared = nullptr;

} // namespace

TEST_F(DesktopRadioButton, AClickSwitchesTheGroupAndTellsOnlyTheClickedButton)
{
    ASSERT_EQ(GetForegroundWindow(), dialog.Handle());
    group->SetIndex(1);
    Click(*radios[2]);
    EXPECT_EQ(Values(), "001");
    EXPECT_EQ(log, (Log{"r2"}));
    EXPECT_EQ(group->GetIndex(), 2);

    // The one that is on stays on and is heard again.
    Click(*radios[2]);
    EXPECT_EQ(Values(), "001");
    EXPECT_EQ(log, (Log{"r2", "r2"}));

    // Pressed, dragged off and released there: nothing changes.
    MoveOnto(*radios[0]);
    Press();
    MoveAway();
    Release();
    EXPECT_EQ(Values(), "001");
    EXPECT_EQ(log.size(), 2u);

    // Taken out of the group and clicked: the group's buttons stay as they are.
    group->SetIndex(1);
    RadioP outside = radios[0];
    group->ChildRemove(outside);
    outside->UI_SetLocalRectF(RectT<float>(200, 20, 120, 28));
    Place(outside);
    log.clear();
    Click(*outside);
    EXPECT_EQ(Values(), "110");
    EXPECT_EQ(log, (Log{"r0"}));

    // The group goes while the second button lives on in the window.
    Content()->ChildRemove(group);
    RadioP survivor = radios[1];
    group.reset();
    ASSERT_EQ(survivor->UI_GetParentNode(), nullptr);
    survivor->UI_SetLocalRectF(RectT<float>(200, 60, 120, 28));
    Place(survivor);
    radios[2]->PerformAction(true, 0); // its group is gone: it notifies alone
    Click(*survivor);
    EXPECT_EQ(Values(), "111");
    EXPECT_EQ(log, (Log{"r0", "r2", "r1"}));
}

TEST_F(DesktopRadioButton, TabVisitsTheRadioButtonsButNeverTheGroupAndSpaceTurnsOneOn)
{
    intrusive_ptr<TestButton> before(new TestButton), after(new TestButton);
    before->UI_SetNodeID("before");
    after->UI_SetNodeID("after");
    before->UI_SetLocalRectF(RectT<float>(200, 150, 60, 24));
    after->UI_SetLocalRectF(RectT<float>(200, 190, 60, 24));
    for (const intrusive_ptr<TestButton>& b : {before, after})
        b->SetWantsKeyboardFocus(true);
    Content()->ChildRemove(group);
    Place(before);
    Place(group);
    Place(after);
    group->SetWantsKeyboardFocus(true); // it wants the focus, yet Tab passes it by
    for (const RadioP& r : radios)
        r->SetWantsKeyboardFocus(true);

    before->UI_GainKeyboardFocus();
    ASSERT_TRUE(PumpUntil([] { return GetFocus() != nullptr; }));
    Log visited;
    for (int i = 0; i < 5; ++i) {
        const zarnui::ui::UI_Node* was = zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode();
        TapKey(VK_TAB);
        ASSERT_TRUE(PumpUntil([was] { return zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode() != was; }))
            << "after " << i << " tabs";
        visited.push_back(zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode()->UI_GetNodeID());
    }
    EXPECT_EQ(visited, (Log{"r0", "r1", "r2", "after", "before"}));

    // Back on the third; Space turns it on and the first off.
    group->SetIndex(0);
    radios[2]->UI_GainKeyboardFocus();
    PumpFor(20);
    TapKey(VK_SPACE);
    ASSERT_TRUE(PumpUntil([this] { return !log.empty(); }));
    EXPECT_EQ(Values(), "001");
    EXPECT_EQ(log, (Log{"r2"}));
}

// Samples, in the button's own units at button size 28 (twice the design
// size): the halo above the outline, the shadow below it, the outline, the
// top of the body (the pressed ring when the body moves down), the body's
// middle and the dot.
TEST_F(DesktopRadioButton, TheWindowShowsEachStateOfTheRoundButton)
{
    const int kBg = -1, kSkip = -2;
    struct Point {
        const char* name;
        int x, y;
    } const points[] = {{"halo", 14, 1}, {"shadow", 14, 27}, {"outline", 14, 3},
                        {"ring", 14, 5}, {"body", 14, 8},    {"dot", 14, 13}};
    UI_RadioButton& r = *radios[0];
    struct Case {
        const char* name;
        std::function<void()> enter;
        bool faded;
        int ids[6];
        unsigned label;
    };
    const Case cases[] = {
        {"off", [] {}, false, {kBg, 0, 1, 2, 2, 2}, 12},
        {"on", [&] { r.SetValue(kRadioValueOn); }, false, {kBg, 0, 1, 2, 2, 9}, 12},
        {"mouse over", [&] { MoveOnto(r); }, false, {kBg, 0, 1, 4, 4, 4}, 12},
        {"pressed",
         [&] {
             MoveOnto(r);
             Press();
         },
         false,
         {kBg, 0, 1, 11, 6, 6},
         12},
        {"focused",
         [&] {
             r.SetWantsKeyboardFocus(true);
             r.UI_GainKeyboardFocus();
         },
         false,
         {8, 8, 1, 2, 2, 2},
         12},
        {"disabled, on",
         [&] {
             r.SetValue(kRadioValueOn);
             r.SetDisabled(true);
         },
         true,
         {kBg, 0, 1, kSkip, kSkip, kSkip},
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        Capture();
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(points[i].name);
            const int id = c.ids[i];
            if (id == kSkip)
                continue;
            const std::uint32_t seen = PixelOf(r, points[i].x, points[i].y);
            const std::uint32_t want = id == kBg ? kBackground : c.faded ? Faded(unsigned(id)) : TestColourOf(unsigned(id));
            EXPECT_TRUE(Near(seen, want)) << RgbText(seen) << " for " << RgbText(want);
        }
        EXPECT_TRUE(LabelHas(r, TestColourOf(c.label))) << "label colour " << c.label;
        // Back to a plain button that is off, the pointer away.
        if (Captured()) {
            MoveAway();
            Release();
        }
        MoveAway();
        r.SetDisabled(false);
        r.SetValue(kRadioValueOff);
        r.UI_LoseKeyboardFocus();
        r.SetWantsKeyboardFocus(false);
    }

    // Disabled, the look does not follow the pointer, also when repainted.
    r.SetDisabled(true);
    Capture();
    const std::uint32_t away = PixelOf(r, 14, 8);
    MovePointerTo(r, 14, 14);
    PumpFor(200);
    r.UI_Invalidate(nullptr);
    Capture();
    EXPECT_EQ(RgbText(PixelOf(r, 14, 8)), RgbText(away));
}

TEST_F(DesktopRadioButton, GroupsDrawTheirOutlineUnlessToldNotToAndAnOutlineBoxLeavesItsCutOut)
{
    GroupP bare(new UI_RadioGroup(false));
    bare->UI_SetLocalRectF(RectT<float>(190, 20, 150, 60));
    Place(bare);
    intrusive_ptr<UI_OutlineBox> box(new UI_OutlineBox);
    box->UI_SetLocalRectF(RectT<float>(190, 150, 150, 80));
    Place(box);
    box->SetClipRect(RectT<float>(210, 140, 60, 20)); // a label's place over the top edge
    Capture();

    // From outside inwards the left edge meets 209, then 208; the top edge
    // 208, then 209.
    auto walk = [this](const zarnui::ui::UI_Node& node, int x, int y, int dx, int dy) {
        std::vector<int> ids;
        for (int i = 0; i < 6; ++i, x += dx, y += dy) {
            const std::uint32_t rgb = PixelOf(node, x, y);
            const int id = rgb == kBackground ? -1 : TestColourID(rgb);
            if (id != -1 && (ids.empty() || ids.back() != id))
                ids.push_back(id);
        }
        return ids;
    };
    EXPECT_EQ(walk(*group, -2, 100, 1, 0), (std::vector<int>{209, 208}));
    EXPECT_EQ(walk(*group, 140, -2, 0, 1), (std::vector<int>{208, 209}));
    EXPECT_TRUE(walk(*bare, -2, 30, 1, 0).empty());
    EXPECT_TRUE(walk(*bare, 75, -2, 0, 1).empty());
    EXPECT_EQ(walk(*box, -2, 40, 1, 0), (std::vector<int>{209, 208}));
    EXPECT_TRUE(walk(*box, 50, -2, 0, 1).empty()) << "the cut-out";
    EXPECT_EQ(walk(*box, 100, -2, 0, 1), (std::vector<int>{208, 209}));

    // Moving the cut-out repaints the box.
    box->SetLocalClipRect(RectT<float>(80, -10, 60, 20));
    Capture();
    EXPECT_EQ(walk(*box, 50, -2, 0, 1), (std::vector<int>{208, 209}));
    EXPECT_TRUE(walk(*box, 100, -2, 0, 1).empty());
}

// Reliability: groups of radio buttons and outline boxes, made, painted,
// clicked, focused and destroyed (a group also while its radio buttons live
// on) round after round, give back every node, every native object the
// library counts and, after a warm-up, the memory.
TEST_F(DesktopRadioButton, GroupsAndOutlineBoxesMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kWarmUp = 30;
    const int kMeasured = 150;
    const SIZE_T kBound = 512 * 1024;
    Content()->UI_Invalidate(nullptr);
    Content()->DeleteChildren();
    group.reset();
    radios.clear();
    Capture();
    const NativeObjectSnapshot atStart;
    SIZE_T afterWarmUp = 0;
    for (int round = 0; round < kWarmUp + kMeasured; ++round) {
        std::vector<RadioP> held; // outlive their group
        for (int g = 0; g < 6; ++g) {
            GroupP each(new Counted<UI_RadioGroup>(g % 2 == 0));
            each->UI_SetLocalRectF(RectT<float>(float(5 + (g % 3) * 118), float(5 + (g / 3) * 80), 110, 70));
            for (int i = 0; i < 3; ++i) {
                RadioP radio(new Counted<UI_RadioButton>());
                radio->SetText(UTF16String(std::to_wstring(round * 18 + g * 3 + i)));
                radio->SetWantsKeyboardFocus(true);
                radio->UI_SetLocalRectF(RectT<float>(6, 6 + 20.0f * float(i), 96, 14));
                radio->UI_Show(true);
                each->AddRadio(radio);
                if (g == round % 6)
                    held.push_back(radio);
            }
            each->SetIndex(round % 3);
            Place(each);
        }
        for (int b = 0; b < 2; ++b) {
            intrusive_ptr<UI_OutlineBox> box(new Counted<UI_OutlineBox>());
            box->UI_SetLocalRectF(RectT<float>(float(5 + b * 180), 170, 170, 80));
            box->SetLocalClipRect(RectT<float>(10, -5, 40 + float(round % 20), 10));
            Place(box);
        }
        held[1]->PerformAction(true, 0);
        held[2]->UI_GainKeyboardFocus();
        Capture();
        // The held buttons' group goes first; they click on alone.
        Content()->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(held[0]->UI_GetParentNode()));
        held[0]->PerformAction(true, 0);
        held[2]->UI_LoseKeyboardFocus();
        Content()->UI_Invalidate(nullptr);
        Content()->DeleteChildren();
        held.clear();
        PumpFor(0);
        ASSERT_EQ(gLiveControls, 0) << "round " << round;
        ASSERT_EQ("", NativeObjectSnapshot().ChangesSince(atStart)) << "round " << round;
        if (round == kWarmUp - 1)
            afterWarmUp = PrivateBytes();
    }
    const SIZE_T memoryAtEnd = PrivateBytes();

    // The rounds did paint: paths, pens and fonts were made and released.
    using namespace zarnui::utility;
    const NativeObjectSnapshot atEnd;
    for (NativeObjectKind kind : {kGdiPlusGraphics, kGdiPlusPath, kGdiPlusPen, kGdiPlusFont}) {
        SCOPED_TRACE(GetNativeObjectKindName(kind));
        EXPECT_GE(atEnd.Created(kind) - atStart.Created(kind), unsigned(kWarmUp + kMeasured));
    }
    ASSERT_GT(afterWarmUp, 0u) << "the private memory cannot be read";
    const double growth = double(memoryAtEnd) - double(afterWarmUp);
    std::printf("private memory %lu bytes after %d rounds, %+.0f bytes over the next %d\n",
                (unsigned long)afterWarmUp, kWarmUp, growth, kMeasured);
    EXPECT_LE(growth, double(kBound)) << "bytes kept over " << kMeasured << " rounds";
}
