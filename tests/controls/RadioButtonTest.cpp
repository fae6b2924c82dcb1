// Radio buttons and their groups on a plain node tree: a click or Space turns
// a radio button on and tells its own listeners once, the group switches the
// others off before the host hears, the selection is a child index, and a
// radio button that left its group, or outlived it, calls nobody. The round
// button's look in every state is read back from GDI+ pixels sampled inside
// each circle; its geometry, gradient and label come from a recording back
// end; hit areas and recommended sizes follow the label.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "DrawingUtils.h"
#include "RadioButtonDrawing.h"
#include "UI_RadioButton.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zarntest {
namespace {

using controls::kRadioValueOff;
using controls::kRadioValueOn;
using controls::RadioValue;
using controls::UI_RadioButton;
using controls::UI_RadioGroup;

// These counted pointers let a test keep a radio button alive after its group has dropped it,
// which the tests about leaving and outliving a group depend on.
typedef intrusive_ptr<UI_RadioButton> RadioP;
typedef intrusive_ptr<UI_RadioGroup> GroupP;

// Bits of the state word that the drawing functions take. They are combined with |, so a focused
// and pressed button is kFocus | kDown, which is 9.
const unsigned long kDown = 1, kOver = 2, kDisabled = 4, kFocus = 8;
// Zero-terminated, as the functions that take a bare pointer get no length. The label length
// expected below is 5, without the terminator.
const UTF16Char kHello[] = {'H', 'e', 'l', 'l', 'o', 0};

// A radio button that can send its listeners messages it would never send.
class ForgingRadio : public UI_RadioButton {
public:
    // Sends through this radio button's own changed listeners, among them the one its group put
    // there, a message whose subject is some other control. An error raised by a listener comes
    // back to the caller, where RaisesError can see it.
    void ForgeChangeOf(UI_ControlView& subject)
    {
        UI_ControlChangedMessage message(subject);
        SendControlMessages(GetChangedListeners(), &message);
    }
    // Here the subject is right, since it is the sender itself, but the message is of the
    // interactive kind and not the plain report of a changed button.
    void ForgeInteractiveChange()
    {
        UI_InteractiveControlChangedMessage message(UI_InteractiveControlChangedMessage::kBeginChange, 0, *this);
        SendControlMessages(GetChangedListeners(), &message);
    }
};

// A root whose children measure with the GDI+ supplier, as in a window.
class SupplierRoot : public TimerRoot {
public:
    // The root borrows the supplier and does not own it, so the supplier must outlive the root. A
    // root local to a test of the GDI+ fixture meets this, because locals go before the fixture
    // does.
    explicit SupplierRoot(const SupplierInterface* supplier) : mSupplier(supplier) {}
    const SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const SupplierInterface* mSupplier;
};

// Three radio buttons "r0" to "r2" in a group at (10, 10) in a 400 x 400
// root; each logs "<id> sees <group index>" to one list when it reports a
// change, with the values of all three at that moment. The loggers are added
// after the radio buttons joined the group, as a host does.
class RadioGroupTest : public ::testing::Test {
protected:
    RadioGroupTest() : root(new TimerRoot), group(new UI_RadioGroup)
    {
        group->UI_SetLocalRectF(RectT<float>(10, 10, 200, 100));
        group->UI_Show(true);
        root->ChildPushBack(group);
        for (int i = 0; i < 3; ++i) {
            RadioP radio(MakeRadio(i));
            // The expected logs show the other radio buttons already off, so the group's listener,
            // wired up when the radio button joins, has to run before the logger added next.
            // Swapping these two lines would change what the logger sees.
            group->AddRadio(radio);
            radio->NotifyWhenChanged(Logger(radio.get()));
            radios.push_back(radio);
        }
    }
    // The destructor body runs before the members are destroyed, so a capture left over from a
    // gesture ends while the radio buttons still exist.
    ~RadioGroupTest() override { manager.EndInputCapture(true); }

    RadioP MakeRadio(int i)
    {
        RadioP radio(new UI_RadioButton);
        radio->UI_SetNodeID("r" + std::to_string(i));
        // The rows start at y 5, 25, 45 and, for the extra button made with index 3, at 65. Each
        // is 14 high, which leaves 6 units between neighbours, so a click can hit one row alone.
        radio->UI_SetLocalRectF(RectT<float>(5, 5 + 20.0f * float(i), 100, 14));
        radio->UI_Show(true);
        return radio;
    }
    // The closure holds a bare pointer, so a logger adds no reference to its radio button and does
    // not keep it alive. It also writes into the fixture's log, which therefore has to outlast the
    // radio buttons.
    UI_MessageFunctionP Logger(UI_RadioButton* radio)
    {
        return boost::make_shared<UI_MessageFunction>([this, radio](UI_Message* m) {
            // Both the type and the subject are checked. A wrong message leaves a line that no
            // expected log contains, so the comparison in the test fails instead of the message
            // passing unnoticed.
            if (!dynamic_cast<UI_ButtonChangedMessage*>(m) || m->GetSubject() != radio) {
                log.push_back("unexpected message");
                return;
            }
            // The parent is looked up when the message arrives, not when the logger is made. A
            // radio button moved to the root or left without a parent then logs "no group", and
            // one moved to another group logs that group's index.
            const UI_RadioGroup* g = dynamic_cast<UI_RadioGroup*>(radio->UI_GetParentNode());
            log.push_back(radio->UI_GetNodeID() + " sees " + (g ? std::to_string(g->GetIndex()) : "no group") +
                          ", values " + Values());
        });
    }
    // One digit for each of the fixture's three radio buttons in the order they were made, 1 for
    // on. It follows the radios list and not the group's children, so a button that left the group
    // is still shown and an added fourth one is not.
    std::string Values() const
    {
        std::string out;
        for (const RadioP& r : radios)
            out += std::to_string(int(r->GetValue()));
        return out;
    }
    // A click in the middle of the radio button's rectangle, through the root.
    void Click(const UI_RadioButton& radio)
    {
        // With the default button size of 14 the point (7, 7) is the middle of the round button.
        // It is hit whether or not there is a label to its right.
        const PointT<float> p = radio.UI_LocalToGlobalF(PointT<float>(7, 7));
        // The events go to the root, not to the radio button, so finding the target through the
        // group is part of what is tested. The pointer arrives before it presses, and the press is
        // completed by a release over the same point.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, p.x, p.y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, p.x, p.y, 0, 0), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, p.x, p.y), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, p.x, p.y), false);
    }
    void Space(UI_RadioButton& radio)
    {
        // The keys are dispatched with the radio button as the target, so no focus has to be set
        // up first. Down and up together make one gesture, and the expected logs allow one report
        // for the pair.
        zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(&radio, KeyDown(VK_SPACE));
        zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(&radio, KeyUp(VK_SPACE));
    }

    // Members are destroyed in reverse order. Declared first, the manager outlives all nodes, and
    // the log outlives the radio buttons whose loggers write to it.
    TestNodeManager manager;
    Log log;
    TimerRootP root;
    GroupP group;
    std::vector<RadioP> radios;
};

} // namespace

// --- Groups -----------------------------------------------------------------------------------

TEST_F(RadioGroupTest, ClickOrSpaceTurnsOneOnAndTheGroupTurnsTheOthersOffBeforeTheHostHears)
{
    struct Case {
        const char* name;
        // An index of 3 is one past the last of the three children and so leaves none on. The
        // cases that press the button already on show that a second press does not turn it off,
        // yet still reports once.
        int on;      // SetIndex before the gesture
        int pressed; // the radio button clicked
        bool space;
        const char* values;
        Log log;
    } const cases[] = {
        {"a click on the third, the second on", 1, 2, false, "001", {"r2 sees 2, values 001"}},
        {"a click on the one that is on", 1, 1, false, "010", {"r1 sees 1, values 010"}},
        {"a click with none on", 3, 0, false, "100", {"r0 sees 0, values 100"}},
        {"Space on the first, the third on", 2, 0, true, "100", {"r0 sees 0, values 100"}},
        {"Space on the one that is on", 0, 0, true, "100", {"r0 sees 0, values 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetIndex(c.on);
        // Drops the line that the previous case logged, so that the comparison below covers this
        // gesture alone.
        log.clear();
        if (c.space)
            Space(*radios[std::size_t(c.pressed)]);
        else
            Click(*radios[std::size_t(c.pressed)]);
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(group->GetIndex(), c.pressed);
        // Spring loaded: up after the click, the value is the on state.
        EXPECT_FALSE(radios[std::size_t(c.pressed)]->GetDownState());
    }
}

TEST_F(RadioGroupTest, TheSelectionIsTheChildIndexOfTheFirstRadioButtonThatIsOn)
{
    // "No selection" is the child count and not -1. A host has to compare the index with the
    // number of children before using it.
    EXPECT_EQ(group->GetIndex(), 3) << "none on: the number of children";
    group->SetIndex(1);
    EXPECT_EQ(Values(), "010");
    // An index outside the children is not clamped to the last one. It switches all radio buttons
    // off, and the selection reads 3 again.
    group->SetIndex(5);
    EXPECT_EQ(Values(), "000");
    EXPECT_EQ(group->GetIndex(), 3);
    group->SetIndex(-1);
    EXPECT_EQ(Values(), "000");

    // Set from code, a radio button switches no other off: the first on wins.
    radios[2]->SetValue(kRadioValueOn);
    // The third was turned on first and the second after it, and both stay on. GetIndex gives 1
    // because it goes by child order, not by which was set last.
    radios[1]->SetValue(kRadioValueOn);
    EXPECT_EQ(group->GetIndex(), 1);
    EXPECT_TRUE(log.empty()) << "neither SetIndex nor SetValue sends a message";

    // An unknown value becomes known, and the button repaints.
    radios[0]->SetValueUnknown();
    // The second and third are still on from the step above, so this call has to turn both off as
    // well as settle the first one's unknown value.
    group->SetIndex(0);
    EXPECT_TRUE(radios[0]->IsValueKnown());
    EXPECT_EQ(Values(), "100");

    // Other children count among the indices and are left alone.
    GroupP mixed(new UI_RadioGroup(false));
    // In an empty group the child count is 0, so index 0 means that nothing is selected.
    EXPECT_EQ(mixed->GetIndex(), 0);
    mixed->ChildPushBack(intrusive_ptr<ui::UI_SubView>(new ui::UI_SubView));
    RadioP a(new UI_RadioButton), b(new UI_RadioButton);
    // The plain view takes index 0, so a becomes child 1 and b child 2. That is why the selection
    // reads 2 while b is on and 1 after a has been activated.
    mixed->AddRadio(a);
    mixed->ChildPushBack(b); // any insertion wires the child
    b->SetValue(kRadioValueOn);
    EXPECT_EQ(mixed->GetIndex(), 2);
    // Unlike SetValue, PerformAction reports the change, and that report is what makes the group
    // switch b off. It works although b came in through ChildPushBack and not AddRadio.
    a->PerformAction(true, 0);
    EXPECT_EQ(b->GetValue(), kRadioValueOff);
    EXPECT_EQ(mixed->GetIndex(), 1);
}

TEST_F(RadioGroupTest, ARadioButtonThatLeftItsGroupSwitchesNobodyOff)
{
    group->SetIndex(1);
    RadioP third = radios[2];
    group->ChildRemove(third);
    // The group covers 10 to 210 across and 10 to 110 down, so at (250, 250) the click reaches
    // this radio button and nothing of the group.
    third->UI_SetLocalRectF(RectT<float>(250, 250, 100, 14));
    root->ChildPushBack(third);
    Click(*third);
    // The second was on before and stays on, because the group no longer listens to the third. The
    // third's own logger still runs and finds the root as its parent.
    EXPECT_EQ(Values(), "011");
    EXPECT_EQ(log, (Log{"r2 sees no group, values 011"}));

    // In another group it works for that group alone, once.
    GroupP other(new UI_RadioGroup);
    other->UI_SetLocalRectF(RectT<float>(250, 200, 120, 100));
    other->UI_Show(true);
    // The radio button is taken from the root before it joins the second group, since a node has
    // one parent at a time. Its new row runs from y 50 to 64 and the neighbour's from 65 to 79, so
    // the two do not overlap.
    root->ChildRemove(third);
    third->UI_SetLocalRectF(RectT<float>(0, 50, 100, 14));
    root->ChildPushBack(other);
    RadioP neighbour(MakeRadio(3));
    neighbour->SetValue(kRadioValueOn);
    other->AddRadio(neighbour);
    other->AddRadio(third);
    log.clear();
    Click(*third);
    EXPECT_EQ(neighbour->GetValue(), kRadioValueOff);
    EXPECT_EQ(Values(), "011") << "the first group is untouched";
    // The neighbour has no logger, so the one line comes from the clicked button. A second line
    // would mean that joining another group had doubled its notifications.
    EXPECT_EQ(log.size(), 1u) << "its own listener once";

    // Back in the first group, after leaving through DeleteChildren.
    other->DeleteChildren();
    group->AddRadio(third);
    third->SetValue(kRadioValueOff);
    neighbour->SetValue(kRadioValueOn);
    Click(*radios[0]);
    EXPECT_EQ(Values(), "100");
    // The click switches off what is on in the first group. The neighbour belongs to no group by
    // now, so it keeps the value set from code.
    EXPECT_EQ(neighbour->GetValue(), kRadioValueOn);
}

TEST_F(RadioGroupTest, ARadioButtonThatOutlivesItsGroupStillClicksAndNotifies)
{
    group->SetIndex(0);
    root->ChildRemove(group);
    group.reset(); // the group goes; the radio buttons live on in our hands
    // A parent pointer left behind would lead to a destroyed group, and the logger follows that
    // pointer at each report.
    for (const RadioP& r : radios)
        EXPECT_EQ(r->UI_GetParentNode(), nullptr);

    RadioP second = radios[1];
    second->UI_SetLocalRectF(RectT<float>(50, 50, 100, 14));
    root->ChildPushBack(second);
    Click(*second);
    second->PerformAction(true, 0);
    // The first stays on from SetIndex, since no group is left to switch it off. The click and
    // PerformAction each report once, which gives the two equal lines in the log.
    EXPECT_EQ(Values(), "110");
    EXPECT_EQ(log, (Log{"r1 sees no group, values 110", "r1 sees no group, values 110"}));
}

TEST_F(RadioGroupTest, AChangeReportedForAnotherSenderIsRefused)
{
    // The same object is held twice: as ForgingRadio to reach the forging methods, and as RadioP
    // because AddRadio takes that type. It becomes the fourth child, index 3.
    intrusive_ptr<ForgingRadio> forger(new ForgingRadio);
    RadioP added(forger);
    group->AddRadio(added);
    group->SetIndex(0);
    TestButtonP stranger(new TestButton);
    // Both forgeries must fail with the same pair of codes: one names a foreign control, the other
    // names its sender but is of the wrong kind. The first radio button staying on shows that the
    // group checks before it switches anything.
    EXPECT_TRUE(RaisesError([&] { forger->ForgeChangeOf(*stranger); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { forger->ForgeInteractiveChange(); }, 105, 21));
    EXPECT_EQ(Values(), "100") << "nothing switched off";
    // A change of its own still works.
    forger->PerformAction(true, 0);
    // Three zeros do not mean that nothing is selected. The forger is on, but it is not in the
    // fixture's list and so has no digit.
    EXPECT_EQ(Values(), "000");
}

// --- The radio button -------------------------------------------------------------------------

TEST(RadioButton, TheTwoConstructorsStartAsTheirDocumentationSays)
{
    TestNodeManager manager;
    const RadioP plain(new UI_RadioButton);
    const RadioP labelled(new UI_RadioButton(kHello, kRadioValueOn));
    // A null text is accepted and gives an empty label. The flags and the second stroke follow the
    // constructor used, not whether there is text.
    const RadioP unlabelled(new UI_RadioButton(nullptr, kRadioValueOff));
    struct Case {
        const char* name;
        RadioP radio;
        unsigned flags;
        float secondStroke;
        RadioValue value;
        std::size_t labelLength;
    } const cases[] = {
        {"default", plain, 0x03, 1.0f, kRadioValueOff, 0},
        {"with text and value", labelled, 0x00, 2.0f, kRadioValueOn, 5},
        {"with no text", unlabelled, 0x00, 2.0f, kRadioValueOff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.radio->GetTextControlFlags().Get(), c.flags);
        EXPECT_EQ(c.radio->GetStrokeSizes(), std::make_pair(1.0f, c.secondStroke));
        EXPECT_EQ(c.radio->GetCornerRadius(), 4.5f);
        EXPECT_EQ(c.radio->GetValue(), c.value);
        EXPECT_TRUE(c.radio->IsValueKnown());
        EXPECT_EQ(c.radio->GetText().size(), c.labelLength);
        EXPECT_EQ(c.radio->UI_GetNodeID(), "UI_RadioButton");
        EXPECT_EQ(c.radio->GetButtonSize(), 14.0f);
        EXPECT_EQ(c.radio->GetFontSize(), 11.0f);
    }
    EXPECT_EQ(GroupP(new UI_RadioGroup)->UI_GetNodeID(), "UI_ControlView");
}

// The button is a square at the top left, and the text keeps the rectangle's full height. For size
// 10 in (5, 6, 50, 20) the text starts at 5 + 10 + 3 = 18 and is 50 - 10 - 3 = 37 wide. With no
// room left the width is -3, so a caller has to expect a negative width.
TEST(RadioButton, TheTextRectangleStartsThreeUnitsRightOfTheButton)
{
    struct Case {
        const char* name;
        float size;
        RectT<float> rect;
        RectT<float> button;
        RectT<float> text;
    } const cases[] = {
        {"default size", 14, RectT<float>(0, 0, 100, 14), RectT<float>(0, 0, 14, 14), RectT<float>(17, 0, 83, 14)},
        {"moved", 10, RectT<float>(5, 6, 50, 20), RectT<float>(5, 6, 10, 10), RectT<float>(18, 6, 37, 20)},
        {"button as wide as the rectangle", 14, RectT<float>(0, 0, 14, 14), RectT<float>(0, 0, 14, 14),
         RectT<float>(17, 0, -3, 14)},
        {"button wider than the rectangle", 20, RectT<float>(2, 0, 10, 14), RectT<float>(2, 0, 20, 20),
         RectT<float>(5, 0, -3, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<RectT<float>, RectT<float>> rects = UI_RadioButton::GetButtonTextRects(c.size, c.rect);
        EXPECT_EQ(rects.first, c.button);
        EXPECT_EQ(rects.second, c.text);
    }
}

class RadioButtonGdiTest : public GdiDrawingTest {
protected:
    RadioButtonGdiTest() : canvas(Supplier(), 80, 30), context(Supplier(), canvas.Surface()) {}

    static void ExpectNear(const PointT<float>& seen, const PointT<float>& expected)
    {
        EXPECT_NEAR(seen.x, expected.x, 0.01) << "width";
        EXPECT_NEAR(seen.y, expected.y, 0.01) << "height";
    }
    // Measures with the theme's font for the slot, so expected widths come from the fonts of the
    // machine running the test and no font metrics are written into it.
    float Width(ui::UI_Text slot, const UTF16Char* text, float size)
    {
        const FontP font(Supplier(), ui::GetFontName(slot).c_str(), nullptr, size);
        return font->MeasureString(text, -1);
    }

    TestNodeManager manager;
    // The context draws on the canvas's surface, so the canvas must be declared before it and is
    // destroyed after it.
    Canvas canvas;
    Pinxel context;
};

TEST_F(RadioButtonGdiTest, TheHitAreaEndsWhereTheLabelEnds)
{
    // The hit area is measured with text slot 0, whereas the recommended size further down uses
    // slot 6. Taking the wrong slot here would move the expected edge.
    const float label = Width(ui::kUIText0, kHello, 11);
    // Without a label of some width, the cases with a label could not be told from those that end
    // at 17, so the test stops here.
    ASSERT_GT(label, 10.0f);
    intrusive_ptr<SupplierRoot> root(new SupplierRoot(Supplier()));
    RadioP radio(new UI_RadioButton(kHello, kRadioValueOff));
    radio->UI_SetLocalRectF(RectT<float>(0, 0, 100, 14));
    radio->UI_Show(true);
    root->ChildPushBack(radio);
    // The cases run in order on one radio button and build on each other: the third puts back the
    // text that the second removed, and the last restores the font size. The larger button moves
    // the end to 20 + 3 = 23 plus the label.
    struct Case {
        const char* name;
        std::function<void()> set;
        float end; // where hits stop
    } const cases[] = {
        {"a label", [] {}, 17 + label},
        {"an empty label", [&] { radio->SetText(nullptr); }, 17},
        {"font size 0", [&] {
             radio->SetText(kHello);
             radio->SetFontSize(0);
         },
         17},
        {"a larger button", [&] {
             radio->SetFontSize(11);
             radio->SetButtonSize(20);
         },
         23 + label},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_TRUE(radio->UI_HitTest(PointT<float>(0, 0)));
        EXPECT_TRUE(radio->UI_HitTest(PointT<float>(c.end - 0.25f, 13.5f)));
        EXPECT_FALSE(radio->UI_HitTest(PointT<float>(c.end + 0.25f, 7)));
        // The bottom edge is exclusive: y 13.5 hits and y 14 does not. This also holds for the
        // button of size 20, so the control's rectangle limits the hit area even where the button
        // is taller.
        EXPECT_FALSE(radio->UI_HitTest(PointT<float>(5, 14)));
    }
    // Without a drawing supplier the whole control hits.
    root->ChildRemove(radio);
    // Once it is out of the tree there is no root to ask for a supplier, so the label cannot be
    // measured and the full width of 100 counts.
    EXPECT_TRUE(radio->UI_HitTest(PointT<float>(99, 7)));
}

TEST_F(RadioButtonGdiTest, TheRecommendedSizeFitsTheButtonAndTheLabel)
{
    const float label = Width(ui::kUIText6, kHello, 11);
    const float large = Width(ui::kUIText6, kHello, 16);
    // Without a label to measure, this overload still allows for the button and the gap, 14 + 3 =
    // 17. The member overload tested below answers (0, 0) for an empty label or font size 0, so
    // the two cannot be exchanged.
    EXPECT_EQ(UI_RadioButton::UI_GetRecommendedSize(Supplier(), UTF16String(), 11), PointT<float>(17, 14));
    EXPECT_EQ(UI_RadioButton::UI_GetRecommendedSize(Supplier(), UTF16String(kHello), 0), PointT<float>(17, 14));
    EXPECT_EQ(UI_RadioButton::UI_GetRecommendedSize(nullptr, UTF16String(kHello), 11), PointT<float>(17, 14));
    ExpectNear(UI_RadioButton::UI_GetRecommendedSize(Supplier(), UTF16String(kHello), 16),
               PointT<float>(17 + large, 14));

    RadioP radio(new UI_RadioButton);
    radio->UI_SetLocalRectF(RectT<float>(0, 0, 100, 10));
    EXPECT_EQ(radio->UI_GetRecommendedSize(&context), PointT<float>(0, 0)) << "no label";
    radio->SetText(kHello);
    ExpectNear(radio->UI_GetRecommendedSize(&context), PointT<float>(17 + label, 14)); // at least 14 high
    radio->UI_SetLocalRectF(RectT<float>(0, 0, 100, 20));
    radio->SetButtonSize(18);
    // The width is 18 + 3 = 21 plus the label. The height is the rectangle's 20, as that exceeds
    // the button's 18.
    ExpectNear(radio->UI_GetRecommendedSize(&context), PointT<float>(21 + label, 20));
    radio->SetFontSize(0);
    EXPECT_EQ(radio->UI_GetRecommendedSize(&context), PointT<float>(0, 0)) << "font size 0";
}

// --- The look, from pixels --------------------------------------------------------------------

// What a sampled pixel should show.
struct Look {
    // kNothing demands a pixel of value 0, fully transparent. kBody stands for the mix of two
    // neighbouring theme colours, id and id + 1.
    enum Kind { kNothing, kColour, kBody, kAny } kind;
    unsigned id; // the colour, or the body's first colour h
};
Look Nothing() { return Look{Look::kNothing, 0}; }
Look Colour(unsigned id) { return Look{Look::kColour, id}; }
Look Body(unsigned h) { return Look{Look::kBody, h}; }
Look Any() { return Look{Look::kAny, 0}; }

// A radio button drawn at button size 28 (twice the design size) at the
// canvas origin, so that every sample lies well inside its circle.
class RadioLookTest : public RadioButtonGdiTest {
protected:
    Canvas& Draw(unsigned long state, RadioValue value, const UTF16Char* label = nullptr, float buttonSize = 28,
                 RectT<float> rect = RectT<float>(0, 0, 80, 28), float fontSize = 11)
    {
        // Each call replaces the canvas, so a reference returned by an earlier Draw is dead after
        // the next one. Read its pixels before drawing again.
        mCanvas.reset(new Canvas(Supplier(), 80, 30));
        Pinxel on(Supplier(), mCanvas->Surface());
        controls::DrawRadioButton(state, value, label, buttonSize, fontSize, rect, &on);
        return *mCanvas;
    }
    // Whether some pixel of the label's area shows the colour of the id.
    bool LabelHas(Canvas& c, int id, int fromX = 31)
    {
        const Argb want = ToArgb(TestColour(unsigned(id)));
        for (int y = 0; y < 28; ++y)
            for (int x = fromX; x < 80; ++x)
                if (c.Pixel(x, y) == want)
                    return true;
        return false;
    }
    // Tests alpha alone, from x0 up to but not including x1, so any trace of paint counts whatever
    // its colour.
    bool AnythingIn(Canvas& c, int x0, int x1)
    {
        for (int y = 0; y < 30; ++y)
            for (int x = x0; x < x1; ++x)
                if ((c.Pixel(x, y) >> 24) != 0)
                    return true;
        return false;
    }

    std::unique_ptr<Canvas> mCanvas;
};

TEST_F(RadioLookTest, EachStatePaintsItsCirclesInTheThemesColours)
{
    // A quarter instead of a half makes the blend lopsided, so mixing the body's two colours in
    // the wrong order would give a different pixel.
    const float brightness = 0.25f;
    ScTestTheme theme(brightness);
    mSupplier->SetShadersEnabled(false); // the body one solid colour

    // Samples in design units (pixels at twice these): above the outline
    // inside the halo; below it in the shadow; on the outline; the top of
    // the body, where the pressed ring shows when the body moves down; the
    // body's middle; the dot; and the dot's shadow.
    struct Point {
        const char* name;
        // Passed to Pixel unchanged, so these are pixels of the 28-pixel button. The outline's top
        // is at 7 - 5.5 = 1.5 design units, pixel 3. The body's top is at 2 units, pixel 4, and
        // moves to pixel 6 when pressed, which uncovers the ring at pixel 5.
        int x, y;
    } const points[] = {{"halo", 14, 1}, {"shadow", 14, 27}, {"outline", 14, 3}, {"ring", 14, 5},
                        {"body", 14, 8}, {"dot", 14, 13},    {"dot shadow", 14, 19}};
    struct Case {
        const char* name;
        unsigned long state;
        RadioValue value;
        // In the order of the points above, since the loop pairs the two by index. Focus changes
        // the first two entries: the halo appears at the top and its colour takes the place of the
        // shadow at the bottom.
        Look looks[7];
    } const cases[] = {
        {"off", 0, kRadioValueOff,
         {Nothing(), Colour(0), Colour(1), Body(2), Body(2), Body(2), Body(2)}},
        {"on", 0, kRadioValueOn,
         {Nothing(), Colour(0), Colour(1), Body(2), Body(2), Colour(9), Colour(10)}},
        {"mouse over", kOver, kRadioValueOn,
         {Nothing(), Colour(0), Colour(1), Body(4), Body(4), Colour(9), Colour(10)}},
        {"pressed", kDown | kOver, kRadioValueOff,
         {Nothing(), Colour(0), Colour(1), Colour(11), Body(6), Body(6), Body(6)}},
        {"down, pointer away", kDown, kRadioValueOn,
         {Nothing(), Colour(0), Colour(1), Colour(11), Body(6), Colour(9), Colour(10)}},
        {"focused", kFocus, kRadioValueOff,
         {Colour(8), Colour(8), Colour(1), Body(2), Body(2), Body(2), Body(2)}},
        {"focused, pressed", kFocus | kDown, kRadioValueOn,
         {Colour(8), Colour(8), Colour(1), Colour(11), Body(6), Colour(9), Colour(10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = Draw(c.state, c.value);
        for (std::size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(points[i].name);
            const Look& look = c.looks[i];
            const Argb seen = canvas.Pixel(points[i].x, points[i].y);
            Argb expected = 0;
            if (look.kind == Look::kColour)
                expected = ToArgb(TestColour(look.id));
            else if (look.kind == Look::kBody)
                expected = ToArgb(controls::BlendColors(TestColour(look.id + 1), TestColour(look.id), brightness));
            if (look.kind != Look::kAny) {
                EXPECT_EQ(ArgbText(seen), ArgbText(expected));
            }
        }
    }
}

TEST_F(RadioLookTest, ADisabledButtonKeepsFiftyFivePerCentOfItsAlphaAndTheDisabledLabelColour)
{
    ScTestTheme theme;
    for (unsigned long state : {kDisabled, kDisabled | kFocus}) {
        SCOPED_TRACE(state);
        Canvas& canvas = Draw(state, kRadioValueOn, kHello);
        // Where one shape alone lies: the outline (over the halo when
        // focused, so then the halo's top) and the shadow or the halo.
        struct Lone {
            int x, y;
            unsigned id;
        };
        const bool focused = (state & kFocus) != 0;
        const Lone lone[] = {focused ? Lone{14, 1, 8} : Lone{14, 3, 1}, Lone{14, 27, focused ? 8u : 0u}};
        for (const Lone& p : lone) {
            const Argb seen = canvas.Pixel(p.x, p.y);
            const Argb full = ToArgb(TestColour(p.id));
            // 0.55 x 255 is 140.25, hence 140 with one step for rounding. It holds only where one
            // shape lies alone: two such layers would give 1 - 0.45 x 0.45 = 0.7975, about 203.
            EXPECT_NEAR(int(seen >> 24), 140, 1) << ArgbText(seen);
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int(seen >> shift & 0xFF), int(full >> shift & 0xFF), 1) << ArgbText(seen);
        }
        // An exact match with colour 13 shows that the label is not faded like the shapes. It
        // changes to another theme colour instead.
        EXPECT_TRUE(LabelHas(canvas, 13));
        EXPECT_FALSE(LabelHas(canvas, 12));
    }
    Canvas& enabled = Draw(0, kRadioValueOn, kHello);
    EXPECT_EQ(enabled.Pixel(14, 3) >> 24, 0xFFu);
    EXPECT_TRUE(LabelHas(enabled, 12));
}

TEST_F(RadioLookTest, TheLabelSitsRightOfTheButtonOnlyWhenThereIsOne)
{
    ScTestTheme theme;
    EXPECT_TRUE(LabelHas(Draw(0, kRadioValueOff, kHello), 12));
    // The gap stays at 3 pixels although the button is drawn at twice its design size, so columns
    // 28 to 30 must be empty.
    EXPECT_FALSE(AnythingIn(Draw(0, kRadioValueOff, kHello), 28, 31)) << "3 units clear of the button";
    EXPECT_FALSE(AnythingIn(Draw(0, kRadioValueOff, nullptr), 28, 80)) << "no label";
    EXPECT_FALSE(AnythingIn(Draw(0, kRadioValueOff, kHello, 28, RectT<float>(0, 0, 80, 28), 0), 28, 80))
        << "font size 0";
    // Clipped to the rectangle: nothing below or right of it.
    Canvas& clipped = Draw(0, kRadioValueOn, kHello, 28, RectT<float>(0, 0, 36, 20));
    EXPECT_FALSE(AnythingIn(clipped, 36, 80));
    for (int x = 0; x < 36; ++x)
        EXPECT_EQ(clipped.Pixel(x, 20) >> 24, 0u) << x;
}

TEST_F(RadioLookTest, TheGradientRunsFromTheFirstColourAtTheTopToTheSecondAtTheBottom)
{
    ScTestTheme theme;
    // Pure red and pure blue replace the body's two colours, so comparing two channels tells which
    // end is nearer. The button is off, so no dot covers the body.
    theme.Get().SetColor(2, ColorRGBA(1, 0, 0, 1));
    theme.Get().SetColor(3, ColorRGBA(0, 0, 1, 1));
    Canvas& canvas = Draw(0, kRadioValueOff);
    const Argb top = canvas.Pixel(14, 5);
    const Argb bottom = canvas.Pixel(14, 22);
    EXPECT_GT(RedOf(top), int(top & 0xFF)) << ArgbText(top);
    EXPECT_GT(int(bottom & 0xFF), RedOf(bottom)) << ArgbText(bottom);
}

// --- Geometry, from a recording -----------------------------------------------------------------

// The transform in force for the circle's first fill: scale and origin.
struct Placement {
    float scale;
    float left, top;
};

PointT<float> Mapped(const MatrixT<float>& m, float x, float y)
{
    PointT<float> p(x, y);
    m.TransformPoint(&p);
    return p;
}

// Maps the points (0, 0) and (1, 0) through the first fill's matrix: the first gives the origin,
// their distance in x the scale. With no fill at all it returns scale 0, which matches no expected
// case.
Placement CirclePlacement(const Recording& rec)
{
    const std::vector<const SurfaceCall*> fills = rec.surface.Of(SurfaceCall::kFill);
    if (fills.empty())
        return Placement{0, 0, 0};
    const PointT<float> origin = Mapped(fills[0]->matrix, 0, 0);
    return Placement{Mapped(fills[0]->matrix, 1, 0).x - origin.x, origin.x, origin.y};
}

TEST(RadioButtonDrawingCalls, TheButtonIsScaledFromItsDesignSizeOnlyWhenItDiffersByAHundredthOrMore)
{
    ScTestTheme theme;
    struct Case {
        const char* name;
        float size;
        RectT<float> rect;
        float scale;
        bool transformedTwice; // a scale and a translation
    } const cases[] = {
        {"the design size", 14, RectT<float>(3, 4, 80, 20), 1, false},
        {"within the tolerance", 14.005f, RectT<float>(3, 4, 80, 20), 1, false},
        {"twice the design size", 28, RectT<float>(3, 4, 80, 30), 2, true},
        {"larger than the rectangle is high", 28, RectT<float>(3, 4, 80, 21), 1.5f, true},
        {"smaller", 7, RectT<float>(3, 4, 80, 20), 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        controls::DrawRadioButton(0, kRadioValueOn, kHello, c.size, 11, c.rect, &rec.context);
        const Placement p = CirclePlacement(rec);
        EXPECT_NEAR(p.scale, c.scale, 1e-6);
        EXPECT_EQ(p.left, 3);
        EXPECT_EQ(p.top, 4);
        const std::vector<const SurfaceCall*> transforms = rec.surface.Of(SurfaceCall::kTransform);
        ASSERT_EQ(transforms.size(), 1u);
        // There is one transform call in every case, so the count cannot tell them apart. Whether
        // the matrix stretches a unit in x does: 28 in a rectangle 21 high gives 21 / 14 = 1.5,
        // while 14.005 is left at exactly 1.
        const bool scaled = Mapped(transforms[0]->matrix, 1, 0).x - Mapped(transforms[0]->matrix, 0, 0).x != 1.0f;
        EXPECT_EQ(scaled, c.transformedTwice);
        EXPECT_EQ(rec.surface.Depth(), 0);
        // The label: 3 units right of the button, as high as the button.
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(texts.size(), 1u);
        const float button = std::fmin(c.size, c.rect.height);
        // The label follows the size really drawn, not the one asked for. For 28 in a height of 21
        // it starts at 3 + 21 + 3 = 27 and is 80 - 21 - 3 = 56 wide.
        EXPECT_EQ(texts[0]->point.x, 3 + button + 3);
        EXPECT_EQ(texts[0]->width, 80 - button - 3);
        EXPECT_EQ(texts[0]->truncation, kTruncateEndEllipsis);
        EXPECT_EQ(ToArgb(texts[0]->colour), ToArgb(TestColour(12)));
    }
    // A button of no size draws only what the label needs.
    Recording none;
    controls::DrawRadioButton(0, kRadioValueOn, kHello, 0, 11, RectT<float>(0, 0, 80, 20), &none.context);
    // A size of 0 would mean a scale of 0, so the circle and its transform are left out
    // altogether.
    EXPECT_TRUE(none.surface.Of(SurfaceCall::kFill).empty());
    EXPECT_TRUE(none.surface.Of(SurfaceCall::kTransform).empty());
}

TEST(RadioButtonDrawingCalls, TheBodyGradientTakesTheColoursOfTheStateAroundTheBodysCentre)
{
    ScTestTheme theme;
    struct Case {
        const char* name;
        unsigned long state;
        unsigned h;
        float centreY;
    } const cases[] = {
        {"normal", 0, 2, 7},
        {"disabled", kDisabled, 2, 7},
        {"mouse over", kOver, 4, 7},
        {"down", kDown, 6, 8},
        {"down, mouse over", kDown | kOver, 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        controls::DrawRadioCircle(&rec.context, RectT<float>(0, 0, 14, 14), c.state);
        const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
        ASSERT_EQ(shades.size(), 1u);
        const GradientData& g = shades[0]->shader;
        // The gradient spans the body's radius of 5 on both sides of its centre: from y 2 to 12
        // normally and from 3 to 13 when down, where body and gradient move together by one unit.
        EXPECT_EQ(g.start, PointT<float>(7, c.centreY - 5));
        EXPECT_EQ(g.end, PointT<float>(7, c.centreY + 5));
        EXPECT_EQ(g.positions, (std::vector<float>{0, 0.2967f, 1}));
        ColorRGBA first = TestColour(c.h), second = TestColour(c.h + 1);
        // Fading comes before the midpoint is taken, so the middle stop is faded as well. That
        // stop has the halfway colour but sits at 0.2967, so the change is faster in the upper
        // part.
        if (c.state & kDisabled) {
            first.alpha *= 0.55f;
            second.alpha *= 0.55f;
        }
        ASSERT_EQ(g.colours.size(), 3u);
        EXPECT_EQ(ToArgb(g.colours[0]), ToArgb(first));
        EXPECT_EQ(ToArgb(g.colours[1]), ToArgb(controls::MidpointColor(first, second)));
        EXPECT_EQ(ToArgb(g.colours[2]), ToArgb(second));
        EXPECT_EQ(shades[0]->path, (std::vector<PathOp>{Arc(7, c.centreY, 5, 0, 360)}));
        // The outline never moves.
        const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0]->path, (std::vector<PathOp>{Arc(7, 7, 5.5f, 0, 360)}));
        EXPECT_EQ(strokes[0]->width, 1.0f);
    }
}

TEST(RadioButtonDrawingCalls, AFailingDrawingRestoresTheSurfaceAndReleasesItsObjects)
{
    ScTestTheme theme;
    // Focus, the on value, a label and a size other than 14 bring every one of these call kinds
    // into the drawing. A kind that was not reached would not throw and would fail the test.
    for (SurfaceCall::Kind kind : {SurfaceCall::kFill, SurfaceCall::kShade, SurfaceCall::kStroke,
                                   SurfaceCall::kText, SurfaceCall::kTransform}) {
        SCOPED_TRACE(int(kind));
        Recording rec;
        rec.surface.failing = true;
        rec.surface.failKind = kind;
        EXPECT_THROW(controls::DrawRadioButton(kFocus, kRadioValueOn, kHello, 20, 11, RectT<float>(0, 0, 80, 20),
                                               &rec.context),
                     std::runtime_error);
        EXPECT_EQ(rec.surface.Depth(), 0);
        // The count is shared by all recordings, so an object leaked in one round would also show
        // in the later ones.
        EXPECT_EQ(LiveObject::Count(), 0);
    }
}

// --- What a host can get wrong --------------------------------------------------------------------

TEST_F(RadioButtonGdiTest, SizesThatAreNoNumbersAndMissingObjectsAreRefusedAndChangeNothing)
{
    // NaN compares false with everything, so a plain test for a negative size would let it
    // through. It needs a case of its own beside the negative and infinite ones.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RadioP radio(new UI_RadioButton);
    GroupP group(new UI_RadioGroup);
    RadioP none;
    const RectT<float> r(0, 0, 80, 20);
    struct Case {
        const char* name;
        // The calls capture the objects by reference and share them, so the checks after the loop
        // cover the effect of all refused calls together.
        std::function<void()> call;
    } const cases[] = {
        {"a font size of NaN", [&] { radio->SetFontSize(nan); }},
        {"a negative font size", [&] { radio->SetFontSize(-1); }},
        {"an infinite button size", [&] { radio->SetButtonSize(inf); }},
        {"a negative button size", [&] { radio->SetButtonSize(-2); }},
        {"a radio button drawn without a context", [&] { radio->UI_Draw(nullptr); }},
        {"a group drawn without a context", [&] { group->UI_Draw(nullptr); }},
        {"a recommended size without a context", [&] { radio->UI_GetRecommendedSize(static_cast<Pinxel*>(nullptr)); }},
        {"no radio button to add", [&] { group->AddRadio(none); }},
        {"a painter without a context",
         [&] { UI_RadioButton::Draw(0, false, kRadioValueOn, false, 1, 1, kHello, 14, 11, r, PointT<float>(), nullptr); }},
        {"a button size of NaN", [&] { controls::DrawRadioButton(0, kRadioValueOn, kHello, nan, 11, r, &context); }},
        {"a negative font size to draw",
         [&] { controls::DrawRadioButton(0, kRadioValueOn, kHello, 14, -1, r, &context); }},
        {"an infinite rectangle",
         [&] { controls::DrawRadioButton(0, kRadioValueOn, kHello, 14, 11, RectT<float>(0, 0, inf, 20), &context); }},
        {"a circle without a context", [&] { controls::DrawRadioCircle(nullptr, r, 0); }},
        {"a dot without a context", [&] { controls::DrawRadioDot(nullptr, r, 0); }},
        {"a label without a context", [&] { controls::DrawRadioLabel(nullptr, r, 0, kHello, 11); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All these mistakes carry the same pair of codes, whose second number differs from the
        // one for a forged change message.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    EXPECT_EQ(radio->GetFontSize(), 11.0f);
    EXPECT_EQ(radio->GetButtonSize(), 14.0f);
    EXPECT_EQ(group->ChildSize(), 0u);
}

} // namespace zarntest
