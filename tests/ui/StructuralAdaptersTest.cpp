// The adapters of the class levels every view shares: the node (id,
// rectangle, visibility, tooltip), the subview (layout binding, auto-layout
// flags), the control view (enabled, down and focus states) and the layout
// view, with their registry data, defaults for absent keys, the older key
// forms, nodes of the wrong class and the errors of a bad section.
#include "AdapterTestSupport.h"
#include "TestSupport.h"
#include "../pinxel/FakeDrawing.h"
#include "NodeTestSupport.h"

#include "UI_ArchiveValues.h"
#include "UI_ControlView.h"
#include "UI_LayoutView.h"
#include "UI_StructuralAdapters.h"

#include "Localizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarnui::controls::UI_ControlView;
using zarnui::controls::UI_InteractiveControlView;
using zarntest::Written;

namespace {

// RaisesError is given both the facility and the code, so a call that fails for a different reason
// does not pass. The contract code is expected for refused bounds, a null node, a "Constraints"
// key that is no sub-list and a null drawing context; the conversion code for a constraints number
// too large for a byte.
const long kFacility = 105;
const long kContractCode = 25;
const long kConversionCode = 21;

// Keeps the order in which the adapter appended the names, so comparing the result with a vector
// checks the writing order as well as the set of keys.
std::vector<std::string> Names(const UI_NodeAdapterBase* adapter, const intrusive_ptr<UI_Node>& node)
{
    std::vector<UTF16String> names;
    adapter->GetPropertyNames(node, names);
    std::vector<std::string> out;
    for (const UTF16String& name : names)
        out.push_back(zarncore::utility::UTF16to8(name));
    return out;
}

// Compares exactly, without a tolerance. That holds because the tests use values such as 1.5 and
// 30.25, which a float stores without rounding. Checking member by member makes a failure name the
// edge that is off.
void ExpectRect(const RectT<float>& expected, const RectT<float>& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

// The default rectangle has four different non-zero members, so a view that kept its rectangle
// cannot be confused with one reset to zeros or with two members swapped.
intrusive_ptr<UI_SubView> MakeSubView(RectT<float> rect = RectT<float>(1, 2, 30, 40))
{
    intrusive_ptr<UI_SubView> view(new UI_SubView);
    view->UI_SetLocalRectF(rect);
    return view;
}

// Makes the structural adapters before anything looks them up by name.
class StructuralAdapters : public ::testing::Test {
protected:
    // The getters are called for their side effect and the results dropped: lookups by name or by
    // node find an adapter only once it has been made. Doing this before each test lets any test
    // run alone or in any order.
    void SetUp() override
    {
        GetUI_NodeAdapter();
        GetUI_SubViewAdapter();
        GetUI_ControlViewAdapter();
        GetUI_InteractiveControlViewAdapter();
        GetUI_TransformSubViewAdapter();
        GetUI_LayoutViewAdapter();
    }
};

} // namespace

TEST_F(StructuralAdapters, RegistryDataChainsAndMadeNodes)
{
    // "creates" and "made" are separate facts. The transform adapter answers false to
    // CanCreateObject, yet its CreateObject still yields a UI_SubView, so neither column can be
    // derived from the other.
    struct Case {
        const UI_NodeAdapterBase* adapter;
        const char* name;
        const UI_NodeAdapterBase* base;
        bool creates;
        bool children;
        const std::type_info* made; // null: makes no node
        PointT<float> defaultSize;
    };
    const Case cases[] = {
        {GetUI_NodeAdapter(), "zarnui::ui::UI_Node", nullptr, false, false, nullptr, PointT<float>(80, 19)},
        {GetUI_SubViewAdapter(), "zarnui::ui::UI_SubView", GetUI_NodeAdapter(), true, true, &typeid(UI_SubView),
         PointT<float>(80, 19)},
        {GetUI_ControlViewAdapter(), "zarnui::controls::UI_ControlView", GetUI_SubViewAdapter(), true, false,
         &typeid(UI_ControlView), PointT<float>(80, 19)},
        {GetUI_InteractiveControlViewAdapter(), "zarnui::controls::UI_InteractiveControlView",
         GetUI_ControlViewAdapter(), true, false, &typeid(UI_InteractiveControlView), PointT<float>(80, 19)},
        {GetUI_TransformSubViewAdapter(), "zarnui::ui::UI_TransformSubView", GetUI_SubViewAdapter(), false, true,
         &typeid(UI_SubView), PointT<float>(100, 100)},
        {GetUI_LayoutViewAdapter(), "zarnui::ui::UI_LayoutView", GetUI_SubViewAdapter(), true, true,
         &typeid(UI_LayoutView), PointT<float>(240, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsciiToUTF16(c.name), c.adapter->GetName());
        // Compares pointers, not names: the lookup must return the very adapter the getter
        // returns, as the base and container checks also rely on one instance per adapter.
        EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16(c.name)));
        EXPECT_EQ(c.base, c.adapter->GetBaseAdapter());
        EXPECT_EQ(c.creates, c.adapter->CanCreateObject());
        EXPECT_EQ(c.children, c.adapter->CanHaveChildren());
        EXPECT_EQ(c.defaultSize.x, c.adapter->GetDefaultSize().x);
        EXPECT_EQ(c.defaultSize.y, c.adapter->GetDefaultSize().y);
        // A tag comes back even from an adapter that makes no node; its node is then null. The
        // loop must leave such a row before the typeid check, which dereferences the node.
        intrusive_ptr<UI_NodeTag> tag = c.adapter->CreateObject();
        if (!c.made) {
            EXPECT_FALSE(tag->GetNode());
            continue;
        }
        ASSERT_TRUE(tag->GetNode());
        // typeid of the dereferenced pointer gives the dynamic class, so a node of a derived class
        // would fail here where a dynamic_cast would let it through.
        EXPECT_TRUE(typeid(*tag->GetNode()) == *c.made);
        // The class of the node cannot settle this lookup alone: the subview and transform rows
        // both make a UI_SubView, yet each must lead back to its own adapter.
        EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForNode(tag->GetNode().get()));
    }
    // An adapter that can have children is its own container. The interactive control adapter and
    // its base, the control-view adapter, cannot, so the answer is the next one up, the subview
    // adapter. The node adapter has no children and no base, which leaves null.
    EXPECT_EQ(GetUI_LayoutViewAdapter(), GetUI_LayoutViewAdapter()->GetContainerAdapter());
    EXPECT_EQ(GetUI_SubViewAdapter(), GetUI_InteractiveControlViewAdapter()->GetContainerAdapter());
    EXPECT_EQ(nullptr, GetUI_NodeAdapter()->GetContainerAdapter());
}

TEST_F(StructuralAdapters, KeyNamesInWritingOrderAndSectionsWithoutKeys)
{
    // One interactive control has the node, subview and control-view levels, so it serves all
    // three lists. Each adapter names just the keys of its own level; those of its base adapter
    // are not repeated.
    intrusive_ptr<UI_Node> control(new UI_InteractiveControlView);
    EXPECT_EQ((std::vector<std::string>{"id", "bounds", "visible", "tooltip"}), Names(GetUI_NodeAdapter(), control));
    EXPECT_EQ((std::vector<std::string>{"LayoutChildren", "Constraints", "AutoLayout", "AutoLayout_Horizontal",
                                        "AutoLayout_ScaleChildren", "AutoLayout_MaintainMargins"}),
              Names(GetUI_SubViewAdapter(), control));
    EXPECT_EQ((std::vector<std::string>{"enabled", "downState", "wantsFocus", "suppressFocusDrawing"}),
              Names(GetUI_ControlViewAdapter(), control));
    intrusive_ptr<UI_Node> layoutView(new UI_LayoutView);
    // The layout-view adapter belongs here although it reads keys such as "layoutMode": it neither
    // lists nor writes any. A layout view's settings are kept as subview layout flags, and the
    // subview section writes those as its AutoLayout keys.
    const UI_NodeAdapterBase* keyless[] = {GetUI_InteractiveControlViewAdapter(), GetUI_TransformSubViewAdapter(),
                                           GetUI_LayoutViewAdapter()};
    for (const UI_NodeAdapterBase* adapter : keyless) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(adapter->GetName()));
        EXPECT_TRUE(Names(adapter, layoutView).empty());
        EXPECT_TRUE(Written(*adapter, layoutView).empty());
        // For the layout-view adapter the control is also a node of the wrong class, which must
        // give an empty section too, not an error.
        EXPECT_TRUE(Written(*adapter, control).empty());
    }
}

// ---- node section

TEST_F(StructuralAdapters, NodeSectionRoundTripsOnEveryNodeClass)
{
    const UI_NodeAdapterBase* adapter = GetUI_NodeAdapter();
    // The same fractional and negative rectangle goes through a real subview and a plain test
    // node, so rounding, or a lost sign, would show in either class.
    intrusive_ptr<UI_Node> nodes[] = {MakeSubView(RectT<float>(1.5f, -2, 30.25f, 40)),
                                      intrusive_ptr<UI_Node>(zarntest::MakeNode("plain", RectT<float>(1.5f, -2, 30.25f, 40)))};
    for (const intrusive_ptr<UI_Node>& node : nodes) {
        SCOPED_TRACE(typeid(*node).name());
        node->UI_SetNodeID("okButton");
        node->UI_SetToolTip(AsciiToUTF16("Press it"));
        node->UI_Show(true);
        const PropList section = Written(*adapter, node);
        const PropList* bounds = section.GetSubList("bounds");
        ASSERT_TRUE(bounds);
        // The sub-list carries a type marker next to the rectangle's members. The constraints
        // sub-list has the same marker with a different kind.
        std::int32_t kind = 0;
        EXPECT_TRUE(bounds->Get(".aptype", kind));
        EXPECT_EQ(kArchiveRectangle, kind);

        // Read into a node whose every property differs.
        intrusive_ptr<UI_Node> copy = dynamic_cast<UI_SubView*>(node.get())
                                          ? intrusive_ptr<UI_Node>(MakeSubView(RectT<float>(9, 9, 9, 9)))
                                          : intrusive_ptr<UI_Node>(zarntest::MakeNode("other"));
        copy->UI_Show(false);
        adapter->SetProperties(copy, section);
        ExpectRect(RectT<float>(1.5f, -2, 30.25f, 40), copy->UI_GetLocalRectF(true));
        EXPECT_TRUE(copy->UI_IsShown());
        EXPECT_EQ("okButton", copy->UI_GetNodeID());
        EXPECT_EQ(AsciiToUTF16("Press it"), copy->UI_GetToolTip());
        // Writing the copy again and comparing whole sections also covers keys that have no check
        // of their own above.
        EXPECT_EQ(section, Written(*adapter, copy));
    }
}

TEST_F(StructuralAdapters, NodeSectionDefaultsOlderFlatRectangleAndRefusedBounds)
{
    const UI_NodeAdapterBase* adapter = GetUI_NodeAdapter();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        PropList section;
        RectT<float> rect;
    };
    // The older form keeps the members directly in the section. Those not given become 0 instead
    // of keeping the node's value: left 10 and width 50 turn (1, 2, 3, 4) into (10, 0, 50, 0).
    PropList flat;
    flat.SetFloat("left", 10);
    flat.SetFloat("width", 50);
    // The two forms are not merged. Once "bounds" exists, the flat left 10 and width 50 are
    // ignored, although the sub-list holds just top 7, and the result is (0, 7, 0, 0).
    PropList bothForms = flat;
    bothForms.NewSubList("bounds")->SetFloat("top", 7);
    PropList wrongKind;
    wrongKind.SetDouble("left", 10); // floats only: read as absent
    wrongKind.SetInt32("width", 50);
    Case cases[] = {
        // No "visible" hides, no "id" empties the id, no "tooltip" clears it.
        {"empty", PropList(), RectT<float>(0, 0, 0, 0)},
        {"flat", flat, RectT<float>(10, 0, 50, 0)},
        {"the sub-list wins", bothForms, RectT<float>(0, 7, 0, 0)},
        {"wrong kinds", wrongKind, RectT<float>(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each member differs from the one expected in every case, and the tooltip is not empty,
        // so a property the adapter failed to reset is noticed.
        intrusive_ptr<UI_Node> node(zarntest::MakeNode("constructed", RectT<float>(1, 2, 3, 4)));
        node->UI_SetToolTip(AsciiToUTF16("old"));
        adapter->SetProperties(node, c.section);
        ExpectRect(c.rect, node->UI_GetLocalRectF(true));
        EXPECT_FALSE(node->UI_IsShown());
        EXPECT_EQ("", node->UI_GetNodeID());
        EXPECT_TRUE(node->UI_GetToolTip().empty());
    }

    // A rectangle no view could take is refused before anything is applied.
    const float bad[] = {nan, inf, -inf};
    // Twelve sections, each with a single bad member; the other three are absent and would read as
    // 0. This shows that each member is checked by itself, width and height as well as the corner.
    for (float value : bad) {
        for (const char* member : {"left", "top", "width", "height"}) {
            SCOPED_TRACE(member);
            PropList section;
            // The id and the visibility are valid and differ from the view's. "id" even comes
            // before "bounds" in the writing order, so an adapter that applied keys while reading
            // them would have renamed the view before it met the bad number.
            section.SetString("id", "new");
            section.SetBool("visible", false);
            section.NewSubList("bounds")->SetFloat(member, value);
            intrusive_ptr<UI_SubView> view = MakeSubView();
            view->UI_Show(true);
            view->UI_SetNodeID("kept");
            EXPECT_TRUE(zarntest::RaisesError([&] { adapter->SetProperties(view, section); }, kFacility,
                                              kContractCode));
            ExpectRect(RectT<float>(1, 2, 30, 40), view->UI_GetLocalRectF(true));
            EXPECT_EQ("kept", view->UI_GetNodeID());
            EXPECT_TRUE(view->UI_IsShown());
        }
    }
    // A null node is an error even with an empty section, unlike a node of the wrong class, which
    // is passed over in silence.
    EXPECT_TRUE(zarntest::RaisesError([&] { adapter->SetProperties(intrusive_ptr<UI_Node>(), PropList()); },
                                      kFacility, kContractCode));
}

TEST_F(StructuralAdapters, NodeLocalizesItsTooltipOnlyWhenTheKeyResolves)
{
    // The key is the text between "$$$/" and "=". "$$$/zarnui/test/Structural/Tip=Default" finds
    // this translation, while the Unknown key has none and falls back to the text after the "=". A
    // tooltip without the "$$$/" prefix stays as it is.
    zarncore::config::Localizer::Get().SetTranslation("zarnui/test/Structural/Tip", AsciiToUTF16("Translated"));
    struct Case {
        const char* tooltip;
        const char* after;
    } cases[] = {
        {"$$$/zarnui/test/Structural/Tip=Default", "Translated"},
        {"$$$/zarnui/test/Structural/Unknown=Default", "Default"},
        {"Plain text", "Plain text"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip);
        intrusive_ptr<UI_Node> node(zarntest::MakeNode("n"));
        node->UI_SetToolTip(AsciiToUTF16(c.tooltip));
        GetUI_NodeAdapter()->Localize(node);
        EXPECT_EQ(AsciiToUTF16(c.after), node->UI_GetToolTip());
    }
    // The localizer is shared by the whole process, so the entry must go or later tests would see
    // it. The checks above are EXPECTs, which do not leave the function, so a failed one still
    // gets here.
    zarncore::config::Localizer::Get().RemoveTranslation("zarnui/test/Structural/Tip");
}

// ---- subview section

TEST_F(StructuralAdapters, SubViewSectionRoundTripsBindingFlagsAndChildLayout)
{
    const UI_NodeAdapterBase* adapter = GetUI_SubViewAdapter();
    intrusive_ptr<UI_SubView> view = MakeSubView();
    view->UI_SetLayoutsChildren(true);
    // 0xE5 is 0x80 + 0x40 + 0x20 + 0x04 + 0x01. The two top bits have no older binding key, so
    // this also shows that the section carries the whole byte and not just the six bits with
    // names.
    view->UI_SetLayoutBinding(Flags<unsigned char>(0xE5));
    view->UI_SetSubViewLayoutFlags(Flags<unsigned char>(kAutoLayoutEnabled | kAutoLayoutScaleChildren));
    const PropList section = Written(*adapter, view);
    const PropList* constraints = section.GetSubList("Constraints");
    ASSERT_TRUE(constraints);
    std::int32_t kind = 0;
    std::uint32_t bits = 0;
    EXPECT_TRUE(constraints->Get(".aptype", kind));
    EXPECT_EQ(kArchiveConstraints, kind);
    EXPECT_TRUE(constraints->Get("constraints", bits));
    EXPECT_EQ(0xE5u, bits);
    // A flag that is off must be written as false, not left out: the reader keeps a flag whose key
    // is absent, so a view that had it on would otherwise never lose it. The result of Get proves
    // the key is there; the value alone would not, as it starts false.
    bool on = false;
    EXPECT_TRUE(section.Get("AutoLayout_Horizontal", on));
    EXPECT_FALSE(on);

    intrusive_ptr<UI_SubView> copy = MakeSubView();
    // The copy starts with exactly the two flags the source lacks. To end with the source's flags
    // the adapter has to clear these two as well as set the others.
    copy->UI_SetSubViewLayoutFlags(Flags<unsigned char>(kAutoLayoutHorizontal | kAutoLayoutMaintainMargins));
    adapter->SetProperties(copy, section);
    EXPECT_TRUE(copy->UI_GetLayoutsChildren());
    EXPECT_EQ(0xE5, copy->UI_GetLayoutBinding().Get());
    EXPECT_EQ(kAutoLayoutEnabled | kAutoLayoutScaleChildren, copy->UI_GetSubViewLayoutFlags().Get());
    EXPECT_EQ(section, Written(*adapter, copy));
}

TEST_F(StructuralAdapters, SubViewSectionReadsTheOlderBindingKeysOnlyWithoutConstraints)
{
    // The position in this array is the bit number of the binding: entry 0 gives 0x01, entry 4
    // gives 0x10, entry 5 gives 0x20. The cases refer to keys by position, so the order must not
    // change.
    const char* const olderKeys[] = {"BindLeftEdgeToParentRight",  "BindTopEdgeToParentBottom",
                                     "BindRightEdgeToParentRight", "BindBottomEdgeToParentBottom",
                                     "CenterHorizontal",           "CenterVertical"};
    struct Case {
        const char* name;
        int olderKey; // -1: none
        long constraints; // -1: no "Constraints", -2: one without its member
        unsigned char binding;
    };
    // The presence of "Constraints" alone decides which form is read. With CenterVertical and
    // constraints 0x05 the result is 0x05, not 0x25, and with CenterHorizontal and an empty
    // "Constraints" it is 0x00, not 0x10.
    const Case cases[] = {
        {"none", -1, -1, 0x00},
        {"left edge", 0, -1, 0x01},
        {"top edge", 1, -1, 0x02},
        {"right edge", 2, -1, 0x04},
        {"bottom edge", 3, -1, 0x08},
        {"only CenterHorizontal", 4, -1, 0x10},
        {"centre vertically", 5, -1, 0x20},
        {"Constraints wins over CenterVertical", 5, 0x05, 0x05},
        {"Constraints 255", -1, 255, 0xFF},
        {"Constraints without its member", 4, -2, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList section;
        if (c.olderKey >= 0)
            section.SetBool(olderKeys[c.olderKey], true);
        if (c.constraints >= 0)
            section.NewSubList("Constraints")->SetUInt32("constraints", std::uint32_t(c.constraints));
        else if (c.constraints == -2)
            section.NewSubList("Constraints");
        intrusive_ptr<UI_SubView> view = MakeSubView();
        // Starts with the bits of all six older keys set, so an adapter that added bits to the old
        // binding instead of replacing it would fail.
        view->UI_SetLayoutBinding(Flags<unsigned char>(0x3F));
        // Absent keys do not all act alike in this section: a missing "LayoutChildren" turns the
        // setting off, whereas missing auto-layout keys leave their flags untouched.
        view->UI_SetLayoutsChildren(true);
        // No auto-layout key: the layout flags stay.
        view->UI_SetSubViewLayoutFlags(Flags<unsigned char>(0x0D));
        GetUI_SubViewAdapter()->SetProperties(view, section);
        EXPECT_EQ(c.binding, view->UI_GetLayoutBinding().Get());
        EXPECT_FALSE(view->UI_GetLayoutsChildren());
        EXPECT_EQ(0x0D, view->UI_GetSubViewLayoutFlags().Get());
    }
}

TEST_F(StructuralAdapters, SubViewSectionErrorsLeaveTheViewUnchanged)
{
    // 256 is the first number that does not fit the one-byte binding. Cut down to a byte, it would
    // become 0 and 4294967295 would become 255, both of them valid bindings, so the adapter has to
    // raise instead of truncating.
    PropList overflow;
    overflow.NewSubList("Constraints")->SetUInt32("constraints", 256);
    PropList farOverflow;
    farOverflow.NewSubList("Constraints")->SetUInt32("constraints", 4294967295u);
    PropList notAList;
    // The key is present but holds a number where a sub-list belongs. That is an error, while a
    // section without the key is accepted.
    notAList.SetUInt32("Constraints", 5);
    // Holds pointers, because the loop adds keys to the lists before using them. The lists are
    // declared earlier in the function and so outlive the table.
    struct Case {
        const char* name;
        PropList* section;
        long code;
    } cases[] = {
        {"256", &overflow, kConversionCode},
        {"4294967295", &farOverflow, kConversionCode},
        {"Constraints without a sub-list", &notAList, kContractCode},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two valid settings that differ from the view's state. They must not reach the view
        // either: the section is applied as a whole or not at all.
        c.section->SetBool("LayoutChildren", true);
        c.section->SetBool("AutoLayout", true);
        intrusive_ptr<UI_SubView> view = MakeSubView();
        view->UI_SetLayoutBinding(Flags<unsigned char>(0x21));
        view->UI_SetSubViewLayoutFlags(Flags<unsigned char>(kAutoLayoutHorizontal));
        EXPECT_TRUE(zarntest::RaisesError([&] { GetUI_SubViewAdapter()->SetProperties(view, *c.section); }, kFacility,
                                          c.code));
        EXPECT_FALSE(view->UI_GetLayoutsChildren());
        EXPECT_EQ(0x21, view->UI_GetLayoutBinding().Get());
        EXPECT_EQ(kAutoLayoutHorizontal, view->UI_GetSubViewLayoutFlags().Get());
    }
}

TEST_F(StructuralAdapters, SectionsLeaveNodesOfTheWrongClassAlone)
{
    // One section with keys for the subview, control-view and layout-view adapters, so that each
    // adapter finds something it could apply if it did not check the node's class.
    PropList full;
    full.SetBool("LayoutChildren", true);
    full.NewSubList("Constraints")->SetUInt32("constraints", 999); // would raise on a subview
    full.SetBool("enabled", true);
    full.NewSubList("layoutMode")->SetInt32("selected", 1);
    full.SetBool("layoutEnabled", false);

    intrusive_ptr<UI_Node> plain(zarntest::MakeNode("plain"));
    intrusive_ptr<UI_Node> subView = MakeSubView();
    struct Case {
        const UI_NodeAdapterBase* adapter;
        intrusive_ptr<UI_Node> node;
    } cases[] = {
        {GetUI_SubViewAdapter(), plain},
        {GetUI_ControlViewAdapter(), plain},
        {GetUI_ControlViewAdapter(), subView},
        {GetUI_LayoutViewAdapter(), plain},
        {GetUI_LayoutViewAdapter(), subView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(c.adapter->GetName()) + " on " + typeid(*c.node).name());
        EXPECT_TRUE(Written(*c.adapter, c.node).empty());
        // An exception here would fail the test. The plain node given to the subview adapter
        // therefore shows that the class is checked before the values, since 999 would not
        // convert.
        c.adapter->SetProperties(c.node, full);
    }
    const UI_SubView* view = static_cast<const UI_SubView*>(subView.get());
    EXPECT_FALSE(view->UI_GetLayoutsChildren());
    EXPECT_EQ(0, view->UI_GetSubViewLayoutFlags().Get());
    EXPECT_EQ("plain", plain->UI_GetNodeID());
}

// ---- control-view section

TEST_F(StructuralAdapters, ControlViewSectionRoundTripsAndAbsentKeysDisable)
{
    const UI_NodeAdapterBase* adapter = GetUI_ControlViewAdapter();
    // Between the two cases each property is written once as true and once as false, so neither a
    // fixed value nor an ignored key can pass both.
    struct Case {
        bool disabled, down, wantsFocus, suppress;
    } cases[] = {{false, true, true, false}, {true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disabled);
        intrusive_ptr<UI_InteractiveControlView> control(new UI_InteractiveControlView);
        control->SetDisabled(c.disabled);
        control->SetDownState(c.down);
        control->SetWantsKeyboardFocus(c.wantsFocus);
        control->SetSuppressFocusDrawing(c.suppress);
        const PropList section = Written(*adapter, control);
        // Starts with the wrong answer, since the key holds the opposite of the disabled state. A
        // Get that reported success without storing a value would be caught.
        bool enabled = c.disabled;
        EXPECT_TRUE(section.Get("enabled", enabled));
        EXPECT_EQ(!c.disabled, enabled);

        // The section comes from an interactive control and is read into a plain control view: it
        // depends on the shared control-view level, not on the class that wrote it.
        intrusive_ptr<UI_ControlView> copy(new UI_ControlView);
        copy->SetDisabled(!c.disabled);
        copy->SetDownState(!c.down);
        copy->SetWantsKeyboardFocus(!c.wantsFocus);
        copy->SetSuppressFocusDrawing(!c.suppress);
        adapter->SetProperties(copy, section);
        EXPECT_EQ(c.disabled, copy->IsDisabled());
        EXPECT_EQ(c.down, copy->GetDownState());
        EXPECT_EQ(c.wantsFocus, copy->GetWantsKeyboardFocus());
        EXPECT_EQ(c.suppress, copy->GetSuppressFocusDrawing());
    }

    // An empty section is not a no-op. Absent keys read as false, and for "enabled" false means
    // disabled, so the control ends up disabled with its other three states cleared.
    intrusive_ptr<UI_ControlView> control(new UI_ControlView);
    control->SetDownState(true);
    control->SetWantsKeyboardFocus(true);
    control->SetSuppressFocusDrawing(true);
    adapter->SetProperties(control, PropList());
    EXPECT_TRUE(control->IsDisabled());
    EXPECT_FALSE(control->GetDownState());
    EXPECT_FALSE(control->GetWantsKeyboardFocus());
    EXPECT_FALSE(control->GetSuppressFocusDrawing());
}

// ---- layout-view section and the layout started by the reader

TEST_F(StructuralAdapters, LayoutViewSectionSetsOnlyTheTwoModesAndDefaultsTheRest)
{
    // The name is also the expected rule: "keeps" marks numbers that are neither 0 nor 1, which
    // leave the mode alone without raising an error.
    struct Case {
        const char* name;
        bool hasList;
        bool hasSelected;
        std::int32_t selected;
        unsigned long modeAfter; // the view starts as a column
    };
    // A missing "selected" must not be taken for 0, as that would turn the column into a row; the
    // number in that row of the table is never written to the section.
    const Case cases[] = {
        {"row", true, true, 0, 0},       {"column", true, true, 1, 1}, {"2 keeps", true, true, 2, 1},
        {"-1 keeps", true, true, -1, 1}, {"no selected", true, false, 0, 1}, {"no list", false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList section;
        if (c.hasList) {
            PropList* mode = section.NewSubList("layoutMode");
            if (c.hasSelected)
                mode->SetInt32("selected", c.selected);
        }
        intrusive_ptr<UI_LayoutView> view(new UI_LayoutView);
        // Column mode makes an unwanted change to row visible. The three settings after it are the
        // opposite of what absent keys give, which is children not scaled, layout enabled and
        // margins maintained.
        view->SetLayoutMode(1);
        view->SetScaleChildren(true);
        view->SetLayoutEnabled(false);
        view->SetMaintainMargins(false);
        GetUI_LayoutViewAdapter()->SetProperties(view, section);
        EXPECT_EQ(c.modeAfter, view->GetLayoutMode());
        EXPECT_FALSE(view->GetScaleChildren());
        EXPECT_TRUE(view->GetLayoutEnabled());
        EXPECT_TRUE(view->GetMaintainMargins());
    }

    // The reverse of the defaults, on a new view. The flags are compared as a whole, so enabled
    // and maintain-margins must both be off. No "layoutMode" is given, so the horizontal flag is
    // the mode the view was constructed with.
    PropList section;
    section.SetBool("scaleChildren", true);
    section.SetBool("layoutEnabled", false);
    section.SetBool("maintainMargins", false);
    intrusive_ptr<UI_LayoutView> view(new UI_LayoutView);
    GetUI_LayoutViewAdapter()->SetProperties(view, section);
    EXPECT_EQ(kAutoLayoutHorizontal | kAutoLayoutScaleChildren, view->UI_GetSubViewLayoutFlags().Get());

    // Applied in reading order, the subview section's keys have the last
    // word; without them the layout-view section's settings stay.
    PropList subViewSection;
    // From horizontal and scale-children, "AutoLayout" adds enabled and the false value removes
    // scale-children. The horizontal key is absent, so that flag survives and the result is
    // enabled and horizontal.
    subViewSection.SetBool("AutoLayout", true);
    subViewSection.SetBool("AutoLayout_ScaleChildren", false);
    GetUI_SubViewAdapter()->SetProperties(view, subViewSection);
    EXPECT_EQ(kAutoLayoutEnabled | kAutoLayoutHorizontal, view->UI_GetSubViewLayoutFlags().Get());
}

TEST_F(StructuralAdapters, AutoLayoutRunsOnlyOnNodesOfTheAdaptersClass)
{
    // The supplier and surface are declared before the Pinxel that receives their addresses, so
    // they are destroyed after it.
    zarntest::FakeSupplier supplier;
    zarntest::FakeSurface surface;
    Pinxel pinxel(&supplier, &surface);
    // A node a factory handed in for either adapter: answered false, not laid out.
    intrusive_ptr<UI_Node> plain(zarntest::MakeNode("plain"));
    EXPECT_FALSE(GetUI_SubViewAdapter()->AutoLayout(&pinxel, plain, intrusive_ptr<UI_Node>()));
    EXPECT_FALSE(GetUI_LayoutViewAdapter()->AutoLayout(&pinxel, plain, intrusive_ptr<UI_Node>()));
    // Has auto-layout switched on and a child wider than itself, yet the layout-view adapter must
    // still refuse it: the node's class decides, not its flags.
    intrusive_ptr<UI_SubView> subView = MakeSubView(RectT<float>(0, 0, 10, 10));
    subView->UI_SetSubViewLayoutFlags(Flags<unsigned char>(kAutoLayoutEnabled | kAutoLayoutHorizontal));
    intrusive_ptr<UI_SubView> wide = MakeSubView(RectT<float>(0, 0, 20, 5));
    subView->ChildPushBack(wide);
    EXPECT_FALSE(GetUI_LayoutViewAdapter()->AutoLayout(&pinxel, subView, intrusive_ptr<UI_Node>()));
    EXPECT_EQ(10, subView->UI_GetLocalRectF(true).width);

    // The subview adapter lays a subview out (here shrink-wrapping nothing:
    // no growth, no change) and answers true; so does the layout-view
    // adapter for a layout view, which grows by its child's growth.
    EXPECT_TRUE(GetUI_SubViewAdapter()->AutoLayout(&pinxel, subView, intrusive_ptr<UI_Node>()));
    EXPECT_EQ(10, subView->UI_GetLocalRectF(true).width);
    // Used as constructed, with its layout on; the null-context check at the end relies on that as
    // well.
    intrusive_ptr<UI_LayoutView> layoutView(new UI_LayoutView);
    layoutView->UI_SetLocalRectF(RectT<float>(0, 0, 50, 20));
    // The fractional width shows that the layout ran: the child goes from 10.5 to 11, while the
    // layout view stays 50 wide.
    intrusive_ptr<zarntest::TestNode> child(zarntest::MakeNode("child", RectT<float>(0, 0, 10.5f, 10)));
    layoutView->ChildPushBack(child);
    EXPECT_TRUE(GetUI_LayoutViewAdapter()->AutoLayout(&pinxel, layoutView, intrusive_ptr<UI_Node>()));
    EXPECT_EQ(11, child->UI_GetLocalRectF(true).width);
    EXPECT_EQ(50, layoutView->UI_GetLocalRectF(true).width);

    // A layout view with its layout on needs a drawing context.
    EXPECT_TRUE(zarntest::RaisesError(
        [&] { GetUI_LayoutViewAdapter()->AutoLayout(nullptr, layoutView, intrusive_ptr<UI_Node>()); }, kFacility,
        kContractCode));
}
