// Controls containers on plain node trees: the saved control layout as it
// is written (through a real file and back), restores of good, partial,
// foreign and broken layouts into containers with fewer and more controls,
// the container hidden while rectangles change and shown again on every way
// out, thousands of mutated layout texts that restore or raise a layout or
// property-list error and never hang, the container control view whose
// container follows the control's size, and what a host can get wrong.
#include "ControlTestSupport.h"
#include "MutatedInputs.h"
#include "ThreadCpuTime.h"

#include "PropList.h"
#include "UI_Checkbox.h"
#include "UI_ContainerControlView.h"
#include "UI_ControlsContainer.h"
#include "UI_NodeManager.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarncore::Flags;
using zarncore::PropList;
using zarncore::UTF8String;
using zarnui::controls::MoveNodeCapture;
using zarnui::controls::RestoreControlsLayout;
using zarnui::controls::SaveControlsLayout;
using zarnui::controls::UI_ContainerControlView;
using zarnui::controls::UI_ControlsContainer;
using zarnui::ui::UI_SubView;
namespace plu = zarncore::proplist::utils;

typedef intrusive_ptr<UI_ControlsContainer> ContainerP;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const RectT<float> kSavedRects[3] = {RectT<float>(10, 10, 80, 20), RectT<float>(10, 40, 120, 24),
                                     RectT<float>(200, 5.5f, 60, 60)};
const RectT<float> kStartRects[4] = {RectT<float>(0, 0, 5, 5), RectT<float>(0, 10, 5, 5),
                                     RectT<float>(0, 20, 5, 5), RectT<float>(0, 30, 5, 5)};

std::string Text(const RectT<float>& r)
{
    return Fmt(r.left) + "," + Fmt(r.top) + " " + Fmt(r.width) + "x" + Fmt(r.height);
}
std::string Text(const PointT<float>& p) { return "(" + Fmt(p.x) + ", " + Fmt(p.y) + ")"; }

RectT<float> ChildRect(UI_ControlsContainer& c, unsigned i)
{
    return c.GetContentView()->ChildGet(i)->UI_GetLocalRectF(true);
}

// A container of 300 x 200 at (0, 0), scale (1.5, 2), holding a check box,
// a text button and a static text at kSavedRects.
ContainerP SavedContainer()
{
    ContainerP c(new UI_ControlsContainer(Flags<unsigned long>(1)));
    c->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
    intrusive_ptr<zarnui::ui::UI_SubView> controls[3] = {new zarnui::controls::UI_Checkbox,
                                                         new zarnui::controls::UI_TextButton,
                                                         new zarnui::controls::UI_StaticText};
    for (int i = 0; i < 3; ++i) {
        controls[i]->UI_SetLocalRectF(kSavedRects[i]);
        controls[i]->UI_Show(true);
        c->GetContentView()->ChildPushBack(controls[i]);
    }
    c->SetScale(PointT<float>(1.5f, 2));
    return c;
}

PropList SavedLayout()
{
    PropList list;
    SaveControlsLayout(*SavedContainer(), list);
    return list;
}

// A shown container of plain sub-views at kStartRects, scale 1.
ContainerP TargetContainer(int children)
{
    ContainerP c(new UI_ControlsContainer(Flags<unsigned long>(1)));
    c->UI_SetLocalRectF(RectT<float>(0, 0, 400, 300));
    c->UI_Show(true);
    for (int i = 0; i < children; ++i) {
        intrusive_ptr<UI_SubView> v(new UI_SubView);
        v->UI_SetLocalRectF(kStartRects[i]);
        c->GetContentView()->ChildPushBack(v);
    }
    return c;
}

PropList* Data(PropList& l) { return l.GetSubList("ZARN_ControlsLayout Data"); }
PropList* Controls(PropList& l) { return Data(l)->GetSubList("ControlList"); }
PropList* Entry(PropList& l, int i) { return Controls(l)->GetSubList("Control-" + std::to_string(i)); }

// A sub-view that notes, at each size change, whether the container was
// shown, and raises there when told.
class ShownProbe : public UI_SubView {
public:
    const UI_SubView* container = nullptr;
    std::vector<bool> shown;
    bool raise = false;
    std::function<void()> onSize;
    void UI_SizeChanged(const RectT<float>& r) override
    {
        shown.push_back(container && container->UI_IsShown());
        if (onSize)
            onSize();
        if (raise)
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/test/Probe=Probe.", 105, 99);
        UI_SubView::UI_SizeChanged(r);
    }
};

} // namespace

// The saved layout's keys, kinds and values, written to a real file and read
// back unchanged.
TEST(ControlsLayout, SavedTableGoesThroughAFileUnchanged)
{
    const PropList saved = SavedLayout();
    TempDir temp;
    const std::wstring path = temp.File(L"layout.xml");
    plu::SavePropList(zarnui::UTF16String(path), saved);
    PropList list;
    plu::LoadPropList(zarnui::UTF16String(path), list);
    EXPECT_TRUE(list == saved);
    EXPECT_NE(std::string::npos, ReadFileBytes(path).find("ZARN_ControlsLayout"));

    UTF8String version;
    ASSERT_TRUE(list.Get("ZARN_ControlsLayout", version));
    EXPECT_EQ("1.2", version);
    PropList* data = Data(list);
    ASSERT_TRUE(data);
    const PropList* scale = data->GetSubList("Scale");
    ASSERT_TRUE(scale);
    float x = 0, y = 0;
    EXPECT_TRUE(scale->Get("X", x) && scale->Get("Y", y));
    EXPECT_EQ(1.5f, x);
    EXPECT_EQ(2.0f, y);
    PointT<float> size;
    ASSERT_TRUE(plu::ReadPointF32("LayoutSize", size, *data));
    EXPECT_EQ("(300, 200)", Text(size));

    PropList* controls = Controls(list);
    ASSERT_TRUE(controls);
    EXPECT_EQ(PropList::kUInt32Value, controls->GetKind("ControlMax"));
    unsigned max = 0;
    EXPECT_TRUE(controls->Get("ControlMax", max));
    EXPECT_EQ(3u, max);
    EXPECT_EQ(4u, controls->size());
    const char* const classes[3] = {"class zarnui::controls::UI_Checkbox", "class zarnui::controls::UI_TextButton",
                                    "class zarnui::controls::UI_StaticText"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PropList* entry = Entry(list, i);
        ASSERT_TRUE(entry);
        UTF8String name;
        EXPECT_TRUE(entry->Get("ControlClassName", name));
        EXPECT_EQ(classes[i], name);
        RectT<float> r;
        ASSERT_TRUE(plu::ReadRectF32("ControlRect", r, *entry));
        EXPECT_EQ(Text(kSavedRects[i]), Text(r));
    }
}

// "LayoutSize" is the container's width and height wherever the container
// sits in its parent.
TEST(ControlsLayout, LayoutSizeIsTheContainersSize)
{
    ContainerP c(new UI_ControlsContainer);
    c->UI_SetLocalRectF(RectT<float>(40, 30, 120.5f, 90));
    PropList list;
    SaveControlsLayout(*c, list);
    PointT<float> size;
    ASSERT_TRUE(plu::ReadPointF32("LayoutSize", size, *Data(list)));
    EXPECT_EQ("(120.5, 90)", Text(size));
    unsigned max = 7;
    EXPECT_TRUE(Controls(list)->Get("ControlMax", max));
    EXPECT_EQ(0u, max);
}

TEST(ControlsLayout, RestoreGivesStoredRectanglesByPosition)
{
    typedef std::function<void(PropList&)> Edit;
    struct Case {
        const char* name;
        Edit edit;
        int children;
        long errorCode; // 103/code, 0 for none
        const char* result;
        PointT<float> scale;
        bool restored[4]; // the saved rectangle, else the child's own
    };
    const PointT<float> saved(1.5f, 2), one(1, 1);
    const Case cases[] = {
        {"three entries into two controls", [](PropList&) {}, 2, 0, "(300, 200)", saved, {true, true}},
        {"three entries into four controls", [](PropList&) {}, 4, 0, "(300, 200)", saved,
         {true, true, true, false}},
        {"version 1.1", [](PropList& l) { l.SetString("ZARN_ControlsLayout", "1.1"); }, 3, 3, "", one, {}},
        {"no version", [](PropList& l) { l.Remove("ZARN_ControlsLayout"); }, 3, 2, "", one, {}},
        {"a version that is no text", [](PropList& l) { l.SetFloat("ZARN_ControlsLayout", 1.2f); }, 3, 2, "",
         one, {}},
        {"no data", [](PropList& l) { l.Remove("ZARN_ControlsLayout Data"); }, 3, 0, "(0, 0)", one, {}},
        {"no scale", [](PropList& l) { Data(l)->Remove("Scale"); }, 3, 0, "(300, 200)", one, {true, true, true}},
        {"only a scale x", [](PropList& l) { Data(l)->GetSubList("Scale")->Remove("Y"); }, 1, 0, "(300, 200)",
         PointT<float>(1.5f, 1), {true}},
        {"scales 0 and NaN are not applied",
         [](PropList& l) {
             Data(l)->GetSubList("Scale")->SetFloat("X", 0);
             Data(l)->GetSubList("Scale")->SetFloat("Y", kNaN);
         },
         1, 0, "(300, 200)", one, {true}},
        {"negative and infinite scales are not applied",
         [](PropList& l) {
             Data(l)->GetSubList("Scale")->SetFloat("X", -2);
             Data(l)->GetSubList("Scale")->SetFloat("Y", kInf);
         },
         1, 0, "(300, 200)", one, {true}},
        {"no layout size", [](PropList& l) { Data(l)->Remove("LayoutSize"); }, 1, 0, "(0, 0)", saved, {true}},
        {"an infinite layout size",
         [](PropList& l) { plu::WritePointF32("LayoutSize", PointT<float>(kInf, 2), *Data(l)); }, 1, 0,
         "(0, 0)", saved, {true}},
        {"an entry without its rectangle", [](PropList& l) { Entry(l, 1)->Remove("ControlRect"); }, 3, 0,
         "(300, 200)", saved, {true, false, true}},
        {"a rectangle without a width",
         [](PropList& l) { Entry(l, 0)->GetSubList("ControlRect")->Remove("width"); }, 3, 0, "(300, 200)", saved,
         {false, true, true}},
        {"a rectangle of NaN height",
         [](PropList& l) { plu::WriteRectF32("ControlRect", RectT<float>(1, 2, 3, kNaN), *Entry(l, 2)); }, 3, 0,
         "(300, 200)", saved, {true, true, false}},
        {"a rectangle that is a point",
         [](PropList& l) { plu::WritePointF32("ControlRect", PointT<float>(1, 2), *Entry(l, 0)); }, 3, 0,
         "(300, 200)", saved, {false, true, true}},
        {"a missing entry", [](PropList& l) { Controls(l)->Remove("Control-0"); }, 3, 0, "(300, 200)", saved,
         {false, true, true}},
        {"no count", [](PropList& l) { Controls(l)->Remove("ControlMax"); }, 3, 0, "(300, 200)", saved, {}},
        {"a count of another kind", [](PropList& l) { Controls(l)->SetInt32("ControlMax", 3); }, 3, 0,
         "(300, 200)", saved, {}},
        {"a count of 1", [](PropList& l) { Controls(l)->SetUInt32("ControlMax", 1); }, 3, 0, "(300, 200)", saved,
         {true}},
        {"a count of 4294967295", [](PropList& l) { Controls(l)->SetUInt32("ControlMax", 4294967295u); }, 4, 0,
         "(300, 200)", saved, {true, true, true, false}},
        {"no control list", [](PropList& l) { Data(l)->Remove("ControlList"); }, 3, 0, "(300, 200)", saved, {}},
    };
    const PropList base = SavedLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList list(base);
        c.edit(list);
        ContainerP target = TargetContainer(c.children);
        const ThreadCpuTimer cpu;
        PointT<float> result(-1, -1);
        if (c.errorCode) {
            EXPECT_TRUE(RaisesError([&] { result = RestoreControlsLayout(list, *target); }, 103, c.errorCode));
        } else {
            result = RestoreControlsLayout(list, *target);
            EXPECT_EQ(c.result, Text(result));
        }
        EXPECT_LT(cpu.Seconds(), 0.5);
        EXPECT_TRUE(target->UI_IsShown());
        EXPECT_EQ(Text(c.scale), Text(target->GetScale()));
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Text(c.restored[i] ? kSavedRects[i] : kStartRects[i]), Text(ChildRect(*target, i)));
        }
    }
}

// The rectangles change while the container is hidden; it is shown again
// afterwards, also when a child's size handling raises, and a container
// that was hidden stays hidden.
TEST(ControlsLayout, RestoreHidesAShownContainerMeanwhile)
{
    const PropList list = SavedLayout();
    struct Case {
        const char* name;
        bool shown;
        bool raise;
    } cases[] = {
        {"shown", true, false},
        {"shown, a child raises", true, true},
        {"hidden", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerP target = TargetContainer(1);
        target->UI_Show(c.shown);
        intrusive_ptr<ShownProbe> probe(new ShownProbe);
        probe->container = target.get();
        probe->raise = c.raise;
        target->GetContentView()->ChildInsert(0, probe);
        if (c.raise)
            EXPECT_TRUE(RaisesError([&] { RestoreControlsLayout(list, *target); }, 105, 99));
        else
            RestoreControlsLayout(list, *target);
        EXPECT_EQ(std::vector<bool>{false}, probe->shown);
        EXPECT_EQ(c.shown, target->UI_IsShown());
        // A raise stops the restore where it happened.
        EXPECT_EQ(Text(c.raise ? kStartRects[0] : kSavedRects[1]), Text(ChildRect(*target, 1)));
    }
}

// A child whose size handling takes the last child away: the restore goes
// on with the children that are left.
TEST(ControlsLayout, RestoreGoesOnWhenAChildTakesOthersAway)
{
    ContainerP target = TargetContainer(2);
    intrusive_ptr<ShownProbe> probe(new ShownProbe);
    UI_SubView* content = target->GetContentView();
    probe->onSize = [content] { content->ChildRemove(content->ChildGet(content->ChildSize() - 1)); };
    content->ChildInsert(0, probe);
    EXPECT_EQ("(300, 200)", Text(RestoreControlsLayout(SavedLayout(), *target)));
    ASSERT_EQ(2u, content->ChildSize());
    EXPECT_EQ(Text(kSavedRects[0]), Text(ChildRect(*target, 0)));
    EXPECT_EQ(Text(kSavedRects[1]), Text(ChildRect(*target, 1)));
}

// A layout text that is no property list changes nothing; a good one goes
// through the same restore.
TEST(ControlsLayout, RestoreLayoutReadsTheText)
{
    ContainerP target = TargetContainer(2);
    EXPECT_TRUE(RaisesError([&] { target->RestoreLayout("<prop.map><bad"); }, 105, 40));
    EXPECT_EQ(Text(kStartRects[0]), Text(ChildRect(*target, 0)));
    EXPECT_EQ("(300, 200)", Text(target->RestoreLayout(SavedLayout().GetAsXML())));
    EXPECT_EQ(Text(kSavedRects[1]), Text(ChildRect(*target, 1)));
    EXPECT_EQ(Text(PointT<float>(1.5f, 2)), Text(target->GetScale()));
}

// Mutated copies of a saved layout either restore or raise a layout or
// property-list error: never another error, a crash or a hang, and the
// container ends shown with finite rectangles.
TEST(ControlsLayout, MutatedLayoutTextsRestoreOrRaise)
{
    MutatedInputs inputs(SavedLayout().GetAsXML(), 20261231u);
    HangGuard guard(std::chrono::seconds(10));
    ContainerP target = TargetContainer(3);
    int restored = 0, raised = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = inputs.Next();
        guard.Start(inputs.Description());
        try {
            target->RestoreLayout(text);
            ++restored;
        } catch (const zarncore::config::ZarnError& e) {
            const bool expected = (e.GetFacility() == 105 && e.GetCode() == 40) ||
                                  (e.GetFacility() == 103 && (e.GetCode() == 2 || e.GetCode() == 3));
            EXPECT_TRUE(expected) << inputs.Description() << " raised " << e.GetFacility() << "/" << e.GetCode();
            ++raised;
        }
        guard.Done();
        ASSERT_TRUE(target->UI_IsShown()) << inputs.Description();
        const PointT<float> scale = target->GetScale();
        ASSERT_TRUE(std::isfinite(scale.x) && scale.x > 0 && std::isfinite(scale.y) && scale.y > 0)
            << inputs.Description();
        for (unsigned i = 0; i < 3; ++i) {
            const RectT<float> r = ChildRect(*target, i);
            ASSERT_TRUE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) &&
                        std::isfinite(r.height))
                << inputs.Description();
        }
    }
    EXPECT_GT(restored, 100);
    EXPECT_GT(raised, 100);
}

TEST(ContainerControlView, ContainerFollowsTheControlsSize)
{
    struct Case {
        const char* name;
        RectT<float> rect;
        const char* container;
    } cases[] = {
        {"at the origin", RectT<float>(0, 0, 200, 120), "0,0 200x120"},
        {"moved and resized", RectT<float>(30, 40, 150.5f, 60), "0,0 150.5x60"},
        {"moved only", RectT<float>(90, 10, 150.5f, 60), "0,0 150.5x60"},
        {"empty", RectT<float>(5, 5, 0, 0), "0,0 0x0"},
    };
    intrusive_ptr<UI_ContainerControlView> view(new UI_ContainerControlView);
    EXPECT_EQ("UI_ContainerControlView", view->UI_GetNodeID());
    ASSERT_EQ(1u, view->ChildSize());
    UI_ControlsContainer* container = view->GetControlsContainer();
    EXPECT_EQ("UI_ControlsContainer", container->UI_GetNodeID());
    EXPECT_EQ(1ul, container->GetFlags().Get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->UI_SetLocalRectF(c.rect);
        EXPECT_EQ(c.container, Text(container->UI_GetLocalRectF(true)));
        EXPECT_EQ(view->GetControlsContainer(), container);
        // Shown from the start: it shows whenever it has an area.
        EXPECT_EQ(c.rect.width > 0, container->UI_IsShown());
    }
}

// Presses on a container in a plain tree: a left press on an empty spot
// takes the focus, whatever the flags; a press on a control is the
// control's; the other presses are the scroll view's (a middle press pans a
// container that scrolls, and does nothing in a manual one).
TEST(ControlsContainerPresses, EmptySpotsTakeTheFocusAndTheRestIsTheScrollViews)
{
    struct Case {
        const char* name;
        unsigned long flags;
        int button;
        bool onControl;
        bool focus;
        bool pans;
    } cases[] = {
        {"left on an empty spot, manual", 1, 1, false, true, false},
        {"left on an empty spot, scrolling", 0, 1, false, true, false},
        {"left on a control", 1, 1, true, false, false},
        {"middle on an empty spot, manual", 1, 2, false, false, false},
        {"middle on an empty spot, scrolling", 0, 2, false, false, true},
        {"right on an empty spot", 0, 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestNodeManager manager;
        TimerRootP root(new TimerRoot("root", RectT<float>(0, 0, 400, 300)));
        ContainerP container(new UI_ControlsContainer(Flags<unsigned long>(c.flags)));
        container->SetWantsKeyboardFocus(true);
        container->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
        container->UI_Show(true);
        root->ChildPushBack(container);
        intrusive_ptr<UI_SubView> control(new UI_SubView);
        control->UI_SetLocalRectF(RectT<float>(10, 10, 50, 20));
        control->UI_Show(true);
        container->GetContentView()->ChildPushBack(control);
        container->SetContentRectF(RectT<float>(0, 0, 1000, 1000));
        container->Update();
        const PointT<float> at = c.onControl ? PointT<float>(20, 20) : PointT<float>(150, 100);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, at.x, at.y, c.button), false);
        EXPECT_EQ(c.focus, container->UI_HasKeyboardFocus(true));
        EXPECT_EQ(c.pans, manager.HasInputCapture());
        manager.EndInputCapture(true);
    }
}

// What a host can get wrong: each is refused and changes nothing.
TEST(ControlsContainerMisuse, RefusedCallsChangeNothing)
{
    TestNodeManager manager;
    TimerRootP root(new TimerRoot);
    // A parent that shrinks its content almost to nothing: one window pixel
    // is 1e38 units below it, and ten of them are not a finite number.
    TestNodeP tiny = MakeNode("tiny", RectT<float>(0, 0, 100, 100), ScaleMatrixT<float>(0, 0, 1e-38f, 1e-38f));
    TestNodeP flat = MakeNode("flat", RectT<float>(0, 0, 100, 100), ScaleMatrixT<float>(0, 0, 0, 1));
    TestNodeP plain = MakeNode("plain", RectT<float>(0, 0, 100, 100));
    root->ChildPushBack(tiny);
    root->ChildPushBack(flat);
    root->ChildPushBack(plain);
    intrusive_ptr<UI_SubView> small(new UI_SubView), squashed(new UI_SubView), control(new UI_SubView);
    small->UI_SetLocalRectF(RectT<float>(1, 2, 3, 4));
    squashed->UI_SetLocalRectF(RectT<float>(1, 2, 3, 4));
    control->UI_SetLocalRectF(RectT<float>(1, 2, 3, 4));
    tiny->ChildPushBack(small);
    flat->ChildPushBack(squashed);
    plain->ChildPushBack(control);

    // Runs the events through a move capture of the node, begun at (10, 10)
    // of the root, and ends it.
    auto capture = [&](intrusive_ptr<UI_SubView> node, std::vector<std::function<void()>> events) {
        return [&manager, node, events, &root] {
            manager.BeginInputCapture(
                new MoveNodeCapture(node, root, Mouse(MouseEvent::kActionDown, 10, 10)));
            struct End {
                TestNodeManager& m;
                ~End() { m.EndInputCapture(false); }
            } end{manager};
            for (const std::function<void()>& e : events)
                e();
        };
    };
    auto move = [&root](float x, float y) {
        return [&root, x, y] { root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, 0), false); };
    };
    auto key = [&root](short vk, unsigned char mods) {
        return [&root, vk, mods] { zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(root.get(), KeyDown(vk, mods)); };
    };
    intrusive_ptr<UI_ContainerControlView> emptied(new UI_ContainerControlView);
    emptied->DeleteChildren();
    // A container whose transform view lost the content view.
    ContainerP broken = TargetContainer(0);
    broken->ChildGet(0)->DeleteChildren();
    const PropList layout = SavedLayout();
    PropList untouched;
    untouched.SetString("kept", "yes");

    struct Case {
        const char* name;
        std::function<void()> call;
        long facility, code;
    } cases[] = {
        {"a capture of no node to move",
         [&] { MoveNodeCapture(nullptr, root, Mouse(MouseEvent::kActionDown, 1, 1)); }, 105, 25},
        {"a capture of no capture node",
         [&] { MoveNodeCapture(control, nullptr, Mouse(MouseEvent::kActionDown, 1, 1)); }, 105, 25},
        {"a move to NaN", capture(control, {move(kNaN, 12)}), 105, 25},
        {"a move to infinity after a good one", capture(control, {move(12, 12), move(12, kInf)}), 105, 25},
        {"ten pixels of an almost vanished parent", capture(small, {key(VK_RIGHT, 2)}), 105, 25},
        {"a move in a parent of scale 0", capture(squashed, {move(12, 12)}), 107, 0},
        {"a container control view without its container", [&] { emptied->GetControlsContainer(); }, 105, 21},
        {"a restore into a container without content", [&] { RestoreControlsLayout(layout, *broken); }, 105, 21},
        {"a save of a container without content", [&] { SaveControlsLayout(*broken, untouched); }, 105, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.EndInputCapture(true);
        EXPECT_TRUE(RaisesError(c.call, c.facility, c.code));
        EXPECT_FALSE(manager.HasInputCapture());
        for (const intrusive_ptr<UI_SubView>& v : {small, squashed})
            EXPECT_EQ("1,2 3x4", Text(v->UI_GetLocalRectF(true)));
    }
    EXPECT_EQ("(1, 1)", Text(broken->GetScale()));
    EXPECT_TRUE(broken->UI_IsShown());
    EXPECT_EQ(1u, untouched.size());
    // The good move of its case stayed; the capture ended normally.
    EXPECT_EQ("3,4 3x4", Text(control->UI_GetLocalRectF(true)));
    // The emptied view still takes sizes.
    emptied->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ("0,0 10x10", Text(emptied->UI_GetLocalRectF(true)));
}
