// Sections on a plain node tree under a root that draws as a window does:
// where the content view and the label go for a size, only once the section
// is in a window and then also for a size it was given before; the size
// for a content size; opening and closing, by the host and by the
// triangle's press and its cancel, with the content view constructed
// closed still shown; and what a host may not hand it.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "UI_ControlMessages.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_NodeCasts.h"
#include "UI_SectionView.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;
using zarnui::controls::UI_DisclosureTriangleButton;
using zarnui::controls::UI_InteractiveControlView;
using zarnui::controls::UI_SectionView;
using zarnui::controls::UI_StaticText;
using zarnui::ui::GetChildAs;
using zarnui::ui::UI_SubView;

namespace {

// A section that logs each change of state it makes.
class LoggingSection : public UI_SectionView {
public:
    // A virtual call made while the base constructor runs reaches the base's own DoSetOpened, not
    // this override, so whatever construction does with the state leaves changes empty.
    LoggingSection(const wchar_t* label, bool opened) : UI_SectionView(UTF16String(label), opened) {}
    // One entry per DoSetOpened call in order, true for opening and false for closing. The list
    // grows for the section's whole life, so the tests compare the full history.
    std::vector<bool> changes;

protected:
    // Notes the new state, then hands over to the base. Without the base call the log would still
    // fill, but the content view and the triangle would not follow.
    void DoSetOpened(bool opened) override
    {
        changes.push_back(opened);
        UI_SectionView::DoSetOpened(opened);
    }
};
typedef intrusive_ptr<LoggingSection> LoggingSectionP;

// A root that draws with the supplier it is given, as a window does.
class WindowRoot : public TestNode {
public:
    // The supplier is kept as a plain pointer, so whoever creates the root must keep the supplier
    // alive for as long as the root draws or measures text.
    explicit WindowRoot(const SupplierInterface* s) : TestNode("root", RectT<float>(0, 0, 400, 400)), supplier(s) {}
    // This override is what makes the root count as a window here: a section placed under it can
    // measure its label, which the layout of label and content waits for.
    const SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
    const SupplierInterface* supplier;
};

class SectionViewTest : public GdiDrawingTest {
protected:
    // The base fixture is complete before this initialiser runs, so Supplier() can already be
    // called. Members go in reverse order, so the root is released before the node manager.
    SectionViewTest() : root(new WindowRoot(Supplier())) {}

    // This helper and the next rely on the section's child order, with the triangle at index 1 and
    // the label at index 2. A change of that order in the section has to be followed here.
    static UI_StaticText& Label(UI_SectionView& s) { return *GetChildAs<UI_StaticText>(&s, 2); }
    static UI_DisclosureTriangleButton& Triangle(UI_SectionView& s)
    {
        return *GetChildAs<UI_DisclosureTriangleButton>(&s, 1);
    }
    // The rectangle is relative to the section: one placed at (30, 40) still reports its content
    // at (1, 19).
    static RectT<float> Content(const UI_SectionView& s) { return s.GetContentView()->UI_GetLocalRectF(true); }

    TestNodeManager manager;
    intrusive_ptr<WindowRoot> root;
};

} // namespace

// The header takes 18 units and the frame one on each side. For 200 by 100 the content starts at
// 18 + 1 = 19, is 200 - 2 = 198 wide and 100 - 18 - 2 = 80 high. A height of 18 gives -2, which is
// not clamped, so that the way back from content size to section size stays exact.
TEST_F(SectionViewTest, TheContentViewFillsTheSectionBelowTheHeaderInsideAOneUnitFrame)
{
    struct Case {
        const char* name;
        RectT<float> section;
        RectT<float> content;
    } const cases[] = {
        {"200 by 100", RectT<float>(0, 0, 200, 100), RectT<float>(1, 19, 198, 80)},
        {"placed away from the origin", RectT<float>(30, 40, 200, 100), RectT<float>(1, 19, 198, 80)},
        {"fractional", RectT<float>(0, 0, 120.5f, 60.25f), RectT<float>(1, 19, 118.5f, 40.25f)},
        {"collapsed: no room below the header", RectT<float>(0, 0, 200, 18), RectT<float>(1, 19, 198, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_SectionView> section(new UI_SectionView(UTF16String(L"Options"), true));
        root->ChildPushBack(section);
        section->UI_SetLocalRectF(c.section);
        EXPECT_EQ(Content(*section), c.content);
        const PointT<float> size(c.section.width, c.section.height);
        // The reverse calculation adds 2 to the width and 20 to the height. For the collapsed case
        // -2 + 20 gives 18 again, which would fail if either direction cut negative heights to
        // zero.
        EXPECT_EQ(UI_SectionView::GetSizeForContentSize(PointT<float>(c.content.width, c.content.height)), size);
        root->ChildRemove(section);
    }
    EXPECT_EQ(UI_SectionView::GetSizeForContentSize(PointT<float>(198, 80)), PointT<float>(200, 100));
    EXPECT_EQ(UI_SectionView::GetCollapsedHeight(), 18.0f);
}

// The size is given first and the window comes later, so entering the window has to trigger the
// layout by itself; no second size call follows. The case with a parent shows that the section
// also notices when an ancestor is attached.
TEST_F(SectionViewTest, ASectionSizedOutsideAWindowIsPlacedWhenItEntersOne)
{
    struct Case {
        const char* name;
        bool throughAParent; // the section's parent enters the window, not the section
    } const cases[] = {{"added to the window itself", false}, {"its parent added to the window", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_SectionView> section(new UI_SectionView(UTF16String(L"Options"), true));
        intrusive_ptr<UI_SubView> parent(new UI_SubView);
        if (c.throughAParent)
            parent->ChildPushBack(section);
        section->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
        // Outside a window the text has no width: nothing is placed yet.
        EXPECT_EQ(Content(*section), RectT<float>(0, 0, 0, 0));
        // This is the label's rectangle from construction; its width of 100 is a fixed start value
        // that has nothing to do with the text.
        EXPECT_EQ(Label(*section).UI_GetLocalRectF(true), RectT<float>(24, 0, 100, 18));

        // Both arms are converted to the node pointer type so that the conditional expression has
        // one type that ChildPushBack accepts.
        root->ChildPushBack(c.throughAParent ? intrusive_ptr<zarnui::ui::UI_Node>(parent)
                                             : intrusive_ptr<zarnui::ui::UI_Node>(section));
        EXPECT_EQ(Content(*section), RectT<float>(1, 19, 198, 80));
        const float width = Label(*section).GetTextWidth();
        // Guards the next check: with an unmeasured text of width 0, a label 4 wide would satisfy
        // it as well.
        EXPECT_GT(width, 10.0f);
        EXPECT_EQ(Label(*section).UI_GetLocalRectF(true), RectT<float>(24, 0, width + 4, 18));
        root->DeleteChildren();
    }
}

TEST_F(SectionViewTest, TheLabelIsFourUnitsWiderThanItsTextAndKeepsItsPlace)
{
    intrusive_ptr<UI_SectionView> section(new UI_SectionView(UTF16String(L"A"), true));
    root->ChildPushBack(section);
    section->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
    // Taken before the text changes: the width of "A" plus 4, the base for the growth check below.
    const float narrow = Label(*section).UI_GetLocalRectF(true).width;
    // No size call follows, so SetLabel itself has to measure the new text and resize the label.
    section->SetLabel(UTF16String(L"A much longer label"));
    UTF16String label;
    section->GetLabel(label);
    EXPECT_EQ(label, UTF16String(L"A much longer label"));
    const RectT<float> r = Label(*section).UI_GetLocalRectF(true);
    EXPECT_EQ(r, RectT<float>(24, 0, Label(*section).GetTextWidth() + 4, 18));
    EXPECT_GT(r.width, narrow + 40);
    EXPECT_EQ(Label(*section).GetTextColor().blue, 0.9f);
}

TEST_F(SectionViewTest, OpeningAndClosingShowTheContentAndTurnTheTriangleOnlyOnAChange)
{
    struct Step {
        const char* name;
        std::function<void(LoggingSection&)> act;
        bool contentShown;
        int triangle;
        // Every change since the section was made, not just this step's. In the open case the last
        // step expects false from the step before and true from its own.
        std::vector<bool> changes;
    };
    struct Case {
        const char* name;
        // A section constructed closed has its triangle up while its content still shows. Closing
        // it again is no change, so DoSetOpened does not run and nothing hides the content; it
        // takes an opening and then a closing to do that.
        bool constructedOpen;
        std::vector<Step> steps;
    } const cases[] = {
        {"open",
         true,
         {{"as made", [](LoggingSection&) {}, true, kButtonValueDown, {}},
          {"opened again", [](LoggingSection& s) { s.SetOpened(true); }, true, kButtonValueDown, {}},
          {"closed", [](LoggingSection& s) { s.SetOpened(false); }, false, kButtonValueUp, {false}},
          {"opened", [](LoggingSection& s) { s.SetOpened(true); }, true, kButtonValueDown, {false, true}}}},
        {"constructed closed",
         false,
         {{"as made: the content still shows", [](LoggingSection&) {}, true, kButtonValueUp, {}},
          {"closed again: still shows", [](LoggingSection& s) { s.SetOpened(false); }, true, kButtonValueUp, {}},
          {"opened", [](LoggingSection& s) { s.SetOpened(true); }, true, kButtonValueDown, {true}},
          {"closed", [](LoggingSection& s) { s.SetOpened(false); }, false, kButtonValueUp, {true, false}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new section, because its steps build on one another and the log has to
        // start empty.
        LoggingSectionP section(new LoggingSection(L"Options", c.constructedOpen));
        root->ChildPushBack(section);
        section->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.name);
            step.act(*section);
            EXPECT_EQ(section->GetContentView()->UI_IsShown(), step.contentShown);
            EXPECT_EQ(int(Triangle(*section).GetValue()), step.triangle);
            EXPECT_EQ(section->changes, step.changes);
            // The section's own size never follows its state.
            EXPECT_EQ(section->UI_GetLocalRectF(true), RectT<float>(0, 0, 200, 100));
        }
        root->DeleteChildren();
    }
}

TEST_F(SectionViewTest, ThePressOnTheTriangleTogglesAndACancelSetsTheTriangleBack)
{
    LoggingSectionP section(new LoggingSection(L"Options", true));
    root->ChildPushBack(section);
    section->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
    {
        // The guard begins the interactive change in its constructor. If Finish has not been
        // called when it leaves the scope, its destructor cancels the change.
        UI_InteractiveControlView::ScBeginAndEndInteractiveChange press(&Triangle(*section));
        // The press closes the section; the triangle still shows the old state.
        EXPECT_FALSE(section->GetOpened());
        EXPECT_FALSE(section->GetContentView()->UI_IsShown());
        EXPECT_EQ(int(Triangle(*section).GetValue()), kButtonValueDown);
    }
    // The press was cancelled: the section stays closed and the triangle follows.
    EXPECT_FALSE(section->GetOpened());
    // The cancel does not reopen the section. It only brings the triangle's value in line with the
    // state the press left, from down to up.
    EXPECT_EQ(int(Triangle(*section).GetValue()), kButtonValueUp);
    // A single entry shows that the cancel made no second change of state.
    EXPECT_EQ(section->changes, std::vector<bool>{false});

    // A press that finishes toggles back at its begin; the finish changes nothing more.
    {
        UI_InteractiveControlView::ScBeginAndEndInteractiveChange press(&Triangle(*section));
        press.Finish();
    }
    EXPECT_TRUE(section->GetOpened());
    EXPECT_EQ(section->changes, (std::vector<bool>{false, true}));
}

// The triangle is held by a pointer of its own, while the section loses its last holder at the end
// of the inner block. A press after that must not reach the destroyed section.
TEST_F(SectionViewTest, ATriangleThatOutlivesItsSectionCallsNothing)
{
    intrusive_ptr<UI_DisclosureTriangleButton> triangle;
    {
        intrusive_ptr<UI_SectionView> section(new UI_SectionView(UTF16String(L"Options"), true));
        triangle = GetChildAs<UI_DisclosureTriangleButton>(section.get(), 1);
        section->DeleteChildren();
    }
    UI_InteractiveControlView::ScBeginAndEndInteractiveChange press(triangle.get());
    press.Finish();
    // Still down, the value it got from a section constructed open: with no section to answer, the
    // press turns nothing.
    EXPECT_EQ(int(triangle->GetValue()), kButtonValueDown);
}

TEST_F(SectionViewTest, ASizeThatIsNotAFiniteNumberIsRefused)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    // Each pair has one bad coordinate and one finite one, so width and height both have to be
    // checked, and a negative infinity counts as well as a positive one.
    for (const PointT<float>& size : {PointT<float>(kNaN, 10), PointT<float>(10, kInf), PointT<float>(-kInf, 0)}) {
        SCOPED_TRACE(std::to_string(size.x) + "," + std::to_string(size.y));
        EXPECT_TRUE(RaisesError([&] { UI_SectionView::GetSizeForContentSize(size); }, 105, 25));
    }
}
