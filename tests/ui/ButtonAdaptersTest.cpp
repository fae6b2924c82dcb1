// The layout adapters of the buttons and basic controls: what each registers
// and makes, sections written and read back, absent keys giving their
// defaults (the button level changing nothing, and its pairs only whole),
// the enumerations, nodes of other classes left alone, labels localised,
// the radio group's children, and values from a definition that a control
// would refuse never reaching its setter.
#include "AdapterTestSupport.h"
#include "NodeTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "UI_ArchiveValues.h"
#include "UI_Button.h"
#include "UI_ButtonAdapters.h"
#include "UI_Checkbox.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_Divider.h"
#include "UI_LevelMeter.h"
#include "UI_LinkAndLockButtons.h"
#include "UI_NodeArchive.h"
#include "UI_OutlineBox.h"
#include "UI_PickWhip.h"
#include "UI_PictureButton.h"
#include "UI_ProgressBar.h"
#include "UI_RadioButton.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"

#include "Localizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using namespace zarnui::controls;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarntest::EnsureWindowClass;
using zarntest::Named;
using zarntest::NamesOf;
using zarntest::U;
using zarntest::Written;
using zarntest::RaisesError;
using zarntest::TestNodeManager;

namespace {

// The two values a numeric setter would refuse. NaN is unequal even to itself, so the checks
// compare a control with its expected default or kept value and never with kNaN.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The case tables hold makers rather than nodes, so each case works on a node of its own and
// nothing set in one case reaches another.
typedef std::function<intrusive_ptr<UI_Node>()> NodeMaker;

// Gives the keys in the order the list itself reports them. The caller that compares them sorts
// its expected names first, because an adapter names its keys in a different order, as with
// "springLoaded" before "defaultAppearance".
std::vector<std::string> KeysOf(const PropList& list)
{
    std::vector<std::string> out;
    for (const UTF8String& key : list.GetKeys())
        out.push_back(key);
    return out;
}

// The adapters of this family that write keys.
std::vector<const UI_NodeAdapterBase*> KeyedAdapters()
{
    // AllSections sees a node only through the adapters listed here. An adapter of this family
    // that gains keys has to be added, or changes made under those keys would go unnoticed by the
    // tests that expect a node to be left alone.
    return {GetUI_ButtonAdapter(),     GetUI_TextButtonAdapter(),  GetUI_PictureButtonAdapter(),
            GetUI_CheckboxAdapter(),   GetUI_RadioButtonAdapter(), GetUI_StaticTextAdapter(),
            GetUI_StaticImageAdapter(), GetUI_ProgressBarAdapter(), GetUI_LevelMeterAdapter(),
            GetUI_OutlineBoxAdapter()};
}

// Everything this family's adapters write of a node, one sub-list per
// adapter: equal before and after a call means the call left the node alone.
PropList AllSections(const intrusive_ptr<UI_Node>& node)
{
    // The sub-lists keep the adapters' keys apart: "text", "fontSize", "imageName" and
    // "cornerRadius" each belong to more than one adapter and would overwrite one another in a
    // flat list. An adapter that does not handle the node's class adds an empty sub-list.
    PropList all;
    for (const UI_NodeAdapterBase* adapter : KeyedAdapters())
        all.SetSubList(zarncore::utility::UTF16to8(adapter->GetName()), Written(*adapter, node));
    return all;
}

// Controls with a value other than a new one's in every key their adapter
// writes.
intrusive_ptr<UI_Node> ConfiguredButton()
{
    // The button adapter makes no node of its own, so a text button carries the values of the
    // button level.
    intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    // The flags are flipped rather than set, so they differ from a new button's whatever its
    // defaults are.
    button->SetSpringLoaded(!button->IsSpringLoaded());
    button->SetDefaultAppearance(!button->GetDefaultAppearance());
    // These strokes, offsets and the radius are the starting values that ButtonPairsApplyOnlyWhole
    // repeats as its expected results. Change them in both places together.
    button->SetStrokeSizes(std::make_pair(2.5f, 3.5f));
    button->SetChangeFocusOnClick(!button->GetChangeFocusOnClick());
    button->SetCornerRadius(6);
    button->SetDownOffset(PointT<float>(1, 2));
    button->SetContentOffset(PointT<float>(-3, 4));
    button->SetNotificationOnMouseDown(!button->GetNotificationOnMouseDown());
    return button;
}

// The indent of 7.5 and the right alignment reappear as expected values in the tests of absent and
// refused keys, where the adapter must leave both as they are. Right is position 2 of the
// alignment names, which the enumeration test reads back.
intrusive_ptr<UI_Node> ConfiguredTextButton()
{
    intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    button->SetText(U("Apply"));
    button->SetTextIndent(7.5f);
    button->SetTextAlignment(pinxel::kTextAlignRight);
    return button;
}

intrusive_ptr<UI_Node> ConfiguredPictureButton()
{
    // The two border flags exclude each other, and "always" wins when a section sets both, so only
    // one of them can be set here.
    intrusive_ptr<UI_PictureButton> button(new UI_PictureButton);
    button->SetDisplayBorderNever(true);
    button->SetImageBaseName("zarn_tool_brush");
    return button;
}

intrusive_ptr<UI_Node> ConfiguredCheckbox()
{
    // Both sizes differ from the ones an empty section gives, 14 for the box and 11 for the font,
    // so a reset to the defaults shows.
    intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
    box->SetValue(kCheckboxValueOn);
    box->SetCheckSize(18);
    box->SetText(U("Snap"));
    box->SetFontSize(13);
    return box;
}

intrusive_ptr<UI_Node> ConfiguredRadioButton()
{
    intrusive_ptr<UI_RadioButton> radio(new UI_RadioButton);
    radio->SetText(U("Large"));
    radio->SetFontSize(9);
    return radio;
}

intrusive_ptr<UI_Node> ConfiguredStaticText()
{
    // The alignment and the truncation are the last items of their enumerations, positions 2 and
    // 3. An empty section keeps both, while the text, the font size and the multi-line flag go
    // back to their defaults.
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->SetValue(U("Opacity:"));
    label->SetFontSize(15);
    label->SetIsMultiline(true);
    label->SetAlignment(kControlAlignRightBottom);
    label->SetTextTruncation(pinxel::kTruncatePathEllipsis);
    return label;
}

intrusive_ptr<UI_Node> ConfiguredStaticImage()
{
    intrusive_ptr<UI_StaticImage> image(new UI_StaticImage);
    image->SetImageName("zarn_logo");
    return image;
}

intrusive_ptr<UI_Node> ConfiguredProgressBar()
{
    // The total of 4000000000 lies above 2147483647, the largest signed 32-bit value, and below
    // the unsigned limit, so the round trip covers the upper half of the unsigned range.
    intrusive_ptr<UI_ProgressBar> bar(new UI_ProgressBar);
    bar->SetProgress(3, 4000000000ul);
    return bar;
}

intrusive_ptr<UI_Node> ConfiguredLevelMeter()
{
    // The size 7 and the thresholds 0.5 and 0.75 differ from the defaults 4, 0.625 and 0.9375. All
    // these fractions are exact in binary, so the tests can compare them for equality.
    intrusive_ptr<UI_LevelMeter> meter(new UI_LevelMeter);
    meter->SetOrientation(false);
    meter->SetShowClipIndicator(false);
    meter->SetClipIndicatorSize(7);
    meter->SetCautionThreshold(0.5f);
    meter->SetWarningThreshold(0.75f);
    return meter;
}

intrusive_ptr<UI_Node> ConfiguredOutlineBox()
{
    intrusive_ptr<UI_OutlineBox> box(new UI_OutlineBox);
    box->SetCornerRadius(4);
    return box;
}

// What a check-box section without keys makes of any check box.
void ExpectDefaultCheckbox(const intrusive_ptr<UI_Node>& node)
{
    // The cast to a reference throws std::bad_cast for a node of another class, so a wrong node
    // cannot pass unnoticed. The same check serves an empty section and one whose values are all
    // of the wrong kind, which holds the adapter to treating the two alike.
    const UI_Checkbox& box = dynamic_cast<const UI_Checkbox&>(*node);
    EXPECT_EQ(kCheckboxValueOff, box.GetValue());
    EXPECT_EQ(14, box.GetCheckSize());
    EXPECT_EQ(UTF16String(), box.GetText());
    EXPECT_EQ(11, box.GetFontSize());
}

// T must be default-constructible. The radio group is made with an argument, so its case supplies
// a lambda of its own instead of using this template.
template <typename T> NodeMaker Make()
{
    return [] { return intrusive_ptr<UI_Node>(new T); };
}

// Google Test builds a new fixture for each test, so the constructor's calls are repeated every
// time and must bear repetition.
class ButtonAdapters : public ::testing::Test {
protected:
    ButtonAdapters()
    {
        // The window class comes first, before any test makes a control. The results of the
        // getters below are dropped: they are called so that the adapters exist before a test
        // looks one up by its name or by a node's type.
        EnsureWindowClass();
        MakeLibraryAdapters();
        KeyedAdapters();
        GetUI_DisclosureTriangleButtonAdapter();
        GetUI_LockButtonAdapter();
        GetUI_LinkButtonAdapter();
        GetUI_PickWhipButtonAdapter();
        GetUI_RadioGroupAdapter();
        GetUI_DividerAdapter();
    }

    // As a member it is constructed before the constructor's body runs and destroyed after the
    // test's body has ended, so it outlives the nodes and tags that a test holds in local
    // variables.
    TestNodeManager manager;
};

} // namespace

// Checks the adapter table as a whole: the name leads to the same adapter object as the getter,
// the base pointer gives the next level up, and the made node has exactly the listed class.
TEST_F(ButtonAdapters, EachIsRegisteredWithItsBaseFlagsSizeAndTheNodeItMakes)
{
    const UI_NodeAdapterBase* control = GetUI_ControlViewAdapter();
    const UI_NodeAdapterBase* button = GetUI_ButtonAdapter();
    const UI_NodeAdapterBase* picture = GetUI_PictureButtonAdapter();
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        const UI_NodeAdapterBase* base;
        bool holdsChildren;
        float width, height;
        // Also decides what CanCreateObject must answer, so a case cannot claim a node and deny
        // that one can be made.
        const std::type_info* made; // null: no node
    } cases[] = {
        {"zarnui::controls::UI_Button", button, GetUI_InteractiveControlViewAdapter(), false, 80, 19, nullptr},
        {"zarnui::controls::UI_TextButton", GetUI_TextButtonAdapter(), button, false, 80, 19, &typeid(UI_TextButton)},
        {"zarnui::controls::UI_PictureButton", picture, button, false, 80, 19, &typeid(UI_PictureButton)},
        {"zarnui::controls::UI_DisclosureTriangleButton", GetUI_DisclosureTriangleButtonAdapter(), picture, false, 80,
         19, &typeid(UI_DisclosureTriangleButton)},
        {"zarnui::controls::UI_LockButton", GetUI_LockButtonAdapter(), picture, false, 16, 16, &typeid(UI_LockButton)},
        {"zarnui::controls::UI_LinkButton", GetUI_LinkButtonAdapter(), picture, false, 16, 16, &typeid(UI_LinkButton)},
        {"zarnui::controls::UI_PickWhipButton", GetUI_PickWhipButtonAdapter(), picture, false, 16, 16,
         &typeid(UI_PickWhipButton)},
        {"zarnui::controls::UI_Checkbox", GetUI_CheckboxAdapter(), button, false, 80, 14, &typeid(UI_Checkbox)},
        {"zarnui::controls::UI_RadioButton", GetUI_RadioButtonAdapter(), button, false, 100, 14,
         &typeid(UI_RadioButton)},
        {"zarnui::controls::UI_RadioGroup", GetUI_RadioGroupAdapter(), control, true, 150, 150,
         &typeid(UI_RadioGroup)},
        {"zarnui::controls::UI_Divider", GetUI_DividerAdapter(), control, false, 120, 2, &typeid(UI_Divider)},
        {"zarnui::controls::UI_StaticText", GetUI_StaticTextAdapter(), control, false, 80, 19,
         &typeid(UI_StaticText)},
        {"zarnui::controls::UI_StaticImage", GetUI_StaticImageAdapter(), control, false, 80, 19,
         &typeid(UI_StaticImage)},
        {"zarnui::controls::UI_ProgressBar", GetUI_ProgressBarAdapter(), control, false, 80, 19,
         &typeid(UI_ProgressBar)},
        {"zarnui::controls::UI_LevelMeter", GetUI_LevelMeterAdapter(), control, false, 10, 150,
         &typeid(UI_LevelMeter)},
        {"zarnui::controls::UI_OutlineBox", GetUI_OutlineBoxAdapter(), control, true, 200, 200,
         &typeid(UI_OutlineBox)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses: the lookup by name has to give the very object the getter returns,
        // not another one with the same name.
        EXPECT_EQ(c.adapter, Named(c.name));
        EXPECT_EQ(U(c.name), c.adapter->GetName());
        EXPECT_EQ(c.base, c.adapter->GetBaseAdapter());
        EXPECT_EQ(c.made != nullptr, c.adapter->CanCreateObject());
        EXPECT_EQ(c.holdsChildren, c.adapter->CanHaveChildren());
        EXPECT_EQ(c.width, c.adapter->GetDefaultSize().x);
        EXPECT_EQ(c.height, c.adapter->GetDefaultSize().y);

        // CreateObject gives a tag even for an adapter that makes no node; only the node inside it
        // is null. The tag has to stay in scope, since the raw pointer taken from it below holds
        // no reference.
        intrusive_ptr<UI_NodeTag> tag = c.adapter->CreateObject();
        const UI_Node* made = tag->GetNode().get();
        // Leaves the iteration before typeid is applied to the node, because typeid of a
        // dereferenced null pointer to a polymorphic class throws std::bad_typeid.
        if (!c.made) {
            EXPECT_EQ(nullptr, made);
            continue;
        }
        ASSERT_NE(nullptr, made);
        // typeid looks at the dynamic class and accepts no other, whereas a dynamic_cast would
        // also let a derived class through. A lock button adapter that made a plain picture button
        // would fail here.
        EXPECT_EQ(*c.made, typeid(*made));
        // A creating adapter is the one found for its own class.
        EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForNodeType(made));
    }
}

TEST_F(ButtonAdapters, TheOwnerDrawButtonIsRegisteredWithoutKeys)
{
    // This adapter is reached by its name alone, not through a getter as the others are, so a null
    // result has to stop the test before the pointer is used.
    const UI_NodeAdapterBase* adapter = Named("zarnui::controls::UI_OwnerDrawButton");
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(GetUI_ButtonAdapter(), adapter->GetBaseAdapter());
    EXPECT_TRUE(adapter->CanCreateObject());
    EXPECT_FALSE(adapter->CanHaveChildren());
    intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
    ASSERT_NE(nullptr, tag->GetNode().get());
    EXPECT_EQ(typeid(UI_OwnerDrawButton), typeid(*tag->GetNode()));
    // Having no keys is checked from both sides: the adapter names none, and it writes none for a
    // node it made itself.
    EXPECT_TRUE(NamesOf(*adapter).empty());
    EXPECT_TRUE(Written(*adapter, tag->GetNode()).empty());
}

// Each case takes one section through the whole circle: written from a configured control, read
// into a new one and written again. It is then offered to controls the adapter must not touch.
TEST_F(ButtonAdapters, SectionsWriteTheirKeysInOrderAndReadBackIntoANewControl)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        std::vector<std::string> keys; // in the order of the adapter's names
        NodeMaker configured;
        // Need not be the class that was configured. The button section is written from a text
        // button and read into a check box, and the picture section is read into a lock button,
        // which shows that an adapter serves classes derived from its own as well.
        NodeMaker fresh;
        // The check box and the radio button serve as each other's foreign class although both
        // have "text" and "fontSize". Equal key names must not be enough for an adapter to accept
        // a node.
        NodeMaker other; // of a class the adapter does not handle
    } cases[] = {
        {"button",
         GetUI_ButtonAdapter(),
         {"springLoaded", "defaultAppearance", "strokeSize1", "strokeSize2", "changeFocusOnClick", "cornerRadius",
          "downOffsetX", "downOffsetY", "contentOffsetX", "contentOffsetY", "notificationOnMouseDown"},
         ConfiguredButton,
         Make<UI_Checkbox>(),
         ConfiguredStaticText},
        {"text button", GetUI_TextButtonAdapter(), {"text", "textIndent", "textAlignment"}, ConfiguredTextButton,
         Make<UI_TextButton>(), ConfiguredCheckbox},
        {"picture button",
         GetUI_PictureButtonAdapter(),
         {"displayBorderAlways", "displayBorderNever", "imageName"},
         ConfiguredPictureButton,
         Make<UI_LockButton>(),
         ConfiguredTextButton},
        {"check box", GetUI_CheckboxAdapter(), {"checked", "checkSize", "text", "fontSize"}, ConfiguredCheckbox,
         Make<UI_Checkbox>(), ConfiguredRadioButton},
        {"radio button", GetUI_RadioButtonAdapter(), {"text", "fontSize"}, ConfiguredRadioButton,
         Make<UI_RadioButton>(), ConfiguredCheckbox},
        {"static text",
         GetUI_StaticTextAdapter(),
         {"text", "fontSize", "multiLine", "alignment", "textTruncation"},
         ConfiguredStaticText,
         Make<UI_StaticText>(),
         ConfiguredTextButton},
        {"static image", GetUI_StaticImageAdapter(), {"imageName"}, ConfiguredStaticImage, Make<UI_StaticImage>(),
         ConfiguredPictureButton},
        {"progress bar", GetUI_ProgressBarAdapter(), {"amount", "total"}, ConfiguredProgressBar,
         Make<UI_ProgressBar>(), ConfiguredLevelMeter},
        {"level meter",
         GetUI_LevelMeterAdapter(),
         {"isVertical", "showClipIndicator", "clipIndicatorSize", "defaultLevel", "cautionThreshold",
          "warningThreshold"},
         ConfiguredLevelMeter,
         Make<UI_LevelMeter>(),
         ConfiguredProgressBar},
        {"outline box", GetUI_OutlineBoxAdapter(), {"cornerRadius"}, ConfiguredOutlineBox, Make<UI_OutlineBox>(),
         ConfiguredButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.keys, NamesOf(*c.adapter));
        // Names are appended, never replacing what the caller has.
        std::vector<UTF16String> names(1, U("mine"));
        // A null node is enough here, because the names belong to the adapter and not to a
        // particular control. With one name already in the vector, a section of three keys has to
        // leave four entries, the caller's first.
        c.adapter->GetPropertyNames(intrusive_ptr<UI_Node>(), names);
        EXPECT_EQ(c.keys.size() + 1, names.size());
        EXPECT_EQ(U("mine"), names.front());

        const PropList written = Written(*c.adapter, c.configured());
        // The list reports its keys sorted, while c.keys follows the adapter's own order, so a
        // sorted copy is needed for the comparison.
        std::vector<std::string> sortedKeys = c.keys;
        std::sort(sortedKeys.begin(), sortedKeys.end());
        EXPECT_EQ(sortedKeys, KeysOf(written));

        intrusive_ptr<UI_Node> back = c.fresh();
        // Taken before the section is applied, for the last comparison of this block. If the
        // configured control wrote the same as a new one, the round trip would succeed even with a
        // SetProperties that did nothing.
        const PropList before = Written(*c.adapter, back);
        c.adapter->SetProperties(back, written);
        EXPECT_EQ(written, Written(*c.adapter, back));
        EXPECT_NE(before, written) << "the configured control differs from a new one";

        intrusive_ptr<UI_Node> other = c.other();
        // The snapshot covers the sections of all keyed adapters, not just the one under test, so
        // a value that slipped into another level of the foreign control would show too.
        const PropList untouched = AllSections(other);
        c.adapter->SetProperties(other, written);
        c.adapter->Localize(other);
        EXPECT_EQ(untouched, AllSections(other));
        EXPECT_TRUE(Written(*c.adapter, other).empty());
        // A plain subview is not a control at all, so the adapter has to turn down nodes from
        // outside the family as well as its siblings.
        intrusive_ptr<UI_Node> plain(new UI_SubView);
        c.adapter->SetProperties(plain, written);
        EXPECT_TRUE(Written(*c.adapter, plain).empty());
    }
}

// Builds sections by hand, so the key names and value kinds are fixed by the test itself. A round
// trip alone would not notice a key changed in writing and reading at once.
TEST_F(ButtonAdapters, HandWrittenSectionsSetTheControls)
{
    {
        PropList section;
        section.SetBool("checked", true);
        section.SetFloat("checkSize", 20);
        section.SetUString("text", U("Go"));
        section.SetFloat("fontSize", 13);
        intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
        GetUI_CheckboxAdapter()->SetProperties(box, section);
        EXPECT_EQ(kCheckboxValueOn, box->GetValue());
        EXPECT_EQ(20, box->GetCheckSize());
        EXPECT_EQ(U("Go"), box->GetText());
        EXPECT_EQ(13, box->GetFontSize());
    }
    {
        PropList section;
        // Only the amount is given. The bar starts at 1 of 9 and ends at 5 of 0: the absent total
        // takes its default of 0 and does not keep the 9.
        section.SetUInt32("amount", 5);
        intrusive_ptr<UI_ProgressBar> bar(new UI_ProgressBar);
        bar->SetProgress(1, 9);
        GetUI_ProgressBarAdapter()->SetProperties(bar, section);
        EXPECT_EQ(5u, bar->GetAmount());
        EXPECT_EQ(0u, bar->GetTotal());
    }
    {
        // Both border flags cannot hold: the border is always shown.
        PropList section;
        section.SetBool("displayBorderAlways", true);
        section.SetBool("displayBorderNever", true);
        intrusive_ptr<UI_PictureButton> button(new UI_PictureButton);
        // The section has no "imageName", so this earlier name must be cleared. An absent image
        // name counts as an empty one.
        button->SetImageBaseName("zarn_old");
        GetUI_PictureButtonAdapter()->SetProperties(button, section);
        EXPECT_TRUE(button->ShouldDisplayBorderAlways());
        EXPECT_FALSE(button->ShouldDisplayBorderNever());
        EXPECT_EQ(UTF8String(), button->GetImageBaseName());
    }
    {
        // Only a value of exactly 1 is written as checked.
        intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
        // A third state does not survive a round trip: 2 is written as not checked, and reading
        // that back gives kCheckboxValueOff.
        box->SetValue(CheckboxValue(2));
        const PropList written = Written(*GetUI_CheckboxAdapter(), box);
        // Starts as true, the opposite of the expected value, so a Get that left it alone could
        // not pass for a stored false.
        bool checked = true;
        EXPECT_TRUE(written.Get("checked", checked));
        EXPECT_FALSE(checked);
        GetUI_CheckboxAdapter()->SetProperties(box, written);
        EXPECT_EQ(kCheckboxValueOff, box->GetValue());
    }
    {
        // Labels are taken up to their first zero unit, as the controls'
        // character setters take them.
        UTF16String cut = U("ab");
        // The text is put together in parts to get a zero unit in its middle: five units, a, b,
        // zero, c, d, of which the button keeps the first two.
        cut.push_back(0);
        cut += U("cd");
        PropList section;
        section.SetUString("text", cut);
        intrusive_ptr<UI_TextButton> button(new UI_TextButton);
        GetUI_TextButtonAdapter()->SetProperties(button, section);
        EXPECT_EQ(U("ab"), button->GetText());
    }
}

// Applies an empty section to a configured control, so each check can tell a value that went back
// to its default from one that was kept.
TEST_F(ButtonAdapters, AbsentKeysGiveTheDefaultsExceptWhereAControlKeepsItsValue)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
        std::function<void(const intrusive_ptr<UI_Node>&)> check;
    } cases[] = {
        {"text button keeps its indent and alignment", GetUI_TextButtonAdapter(), ConfiguredTextButton,
         [](const intrusive_ptr<UI_Node>& node) {
             // The section owns the text outright, so its absence empties the label. The indent
             // and the alignment are changed only by a usable value and stay as
             // ConfiguredTextButton left them.
             const UI_TextButton& b = dynamic_cast<const UI_TextButton&>(*node);
             EXPECT_EQ(UTF16String(), b.GetText());
             EXPECT_EQ(7.5f, b.GetTextIndent());
             EXPECT_EQ(pinxel::kTextAlignRight, b.GetTextAlignment());
         }},
        {"picture button", GetUI_PictureButtonAdapter(), ConfiguredPictureButton,
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_PictureButton& b = dynamic_cast<const UI_PictureButton&>(*node);
             EXPECT_FALSE(b.ShouldDisplayBorderAlways());
             EXPECT_FALSE(b.ShouldDisplayBorderNever());
             EXPECT_EQ(UTF8String(), b.GetImageBaseName());
         }},
        {"check box", GetUI_CheckboxAdapter(), ConfiguredCheckbox,
         ExpectDefaultCheckbox},
        {"radio button", GetUI_RadioButtonAdapter(), ConfiguredRadioButton,
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_RadioButton& b = dynamic_cast<const UI_RadioButton&>(*node);
             EXPECT_EQ(UTF16String(), b.GetText());
             EXPECT_EQ(11, b.GetFontSize());
         }},
        {"static text keeps its enumerations", GetUI_StaticTextAdapter(), ConfiguredStaticText,
         [](const intrusive_ptr<UI_Node>& node) {
             // The plain values fall back to defaults, but an enumeration without a selection is
             // left alone, so the alignment and the truncation are still those set by
             // ConfiguredStaticText.
             const UI_StaticText& t = dynamic_cast<const UI_StaticText&>(*node);
             EXPECT_EQ(UTF16String(), t.GetValue());
             EXPECT_EQ(11, t.GetFontSize());
             EXPECT_FALSE(t.GetIsMultiline());
             EXPECT_EQ(kControlAlignRightBottom, t.GetAlignment());
             EXPECT_EQ(pinxel::kTruncatePathEllipsis, t.GetTextTruncation());
         }},
        {"static image", GetUI_StaticImageAdapter(), ConfiguredStaticImage,
         [](const intrusive_ptr<UI_Node>& node) {
             EXPECT_EQ(UTF8String(), dynamic_cast<const UI_StaticImage&>(*node).GetImageName());
         }},
        {"progress bar", GetUI_ProgressBarAdapter(), ConfiguredProgressBar,
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_ProgressBar& b = dynamic_cast<const UI_ProgressBar&>(*node);
             EXPECT_EQ(0u, b.GetAmount());
             EXPECT_EQ(0u, b.GetTotal());
         }},
        {"level meter", GetUI_LevelMeterAdapter(), ConfiguredLevelMeter,
         [](const intrusive_ptr<UI_Node>& node) {
             // Here every key has a default: the size goes from 7 to 4 and the thresholds go from
             // 0.5 and 0.75 to 0.625 and 0.9375. Both fractions are exact in binary, so plain
             // equality is enough.
             const UI_LevelMeter& m = dynamic_cast<const UI_LevelMeter&>(*node);
             EXPECT_TRUE(m.IsOrientationVertical());
             EXPECT_TRUE(m.GetShowClipIndicator());
             EXPECT_EQ(4u, m.GetClipIndicatorSize());
             EXPECT_EQ(0, m.GetLevel());
             EXPECT_EQ(0.625f, m.GetCautionThreshold());
             EXPECT_EQ(0.9375f, m.GetWarningThreshold());
         }},
        {"outline box", GetUI_OutlineBoxAdapter(), ConfiguredOutlineBox,
         [](const intrusive_ptr<UI_Node>& node) {
             EXPECT_EQ(0, dynamic_cast<const UI_OutlineBox&>(*node).GetCornerRadius());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.configured();
        c.adapter->SetProperties(node, PropList());
        c.check(node);
    }

    // The button level changes only what its section names.
    intrusive_ptr<UI_Node> button = ConfiguredButton();
    // Compares whole sections instead of single getters, so the check covers each key the button
    // level writes.
    const PropList before = Written(*GetUI_ButtonAdapter(), button);
    GetUI_ButtonAdapter()->SetProperties(button, PropList());
    EXPECT_EQ(before, Written(*GetUI_ButtonAdapter(), button));
}

// A pair is applied when both halves are present, are floats and hold values the button accepts.
// Otherwise the two old values stay together, so a button never ends up with one old and one new
// half.
TEST_F(ButtonAdapters, ButtonPairsApplyOnlyWhole)
{
    struct Key {
        const char* key;
        float value;
    };
    // The expected values are given in full for every case, the unchanged ones included, so a key
    // that reached the wrong property would be noticed.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::pair<float, float> strokes;
        PointT<float> down, content;
        float cornerRadius;
    };
    // The starting button: strokes (2.5, 3.5), down (1, 2), content (-3, 4),
    // radius 6.
    const std::pair<float, float> strokes(2.5f, 3.5f);
    const PointT<float> down(1, 2), content(-3, 4);
    // Zero is a valid stroke size and a negative one is not: strokes 0 and 0 give (0, 0), while -1
    // and 3 leave (2.5, 3.5). A rejected value does not end the reading, so the radius of 9 in
    // that same section still applies.
    const Case cases[] = {
        {"first of a pair alone", {{"strokeSize1", 2}, {"downOffsetX", 9}, {"contentOffsetX", 9}}, strokes, down,
         content, 6},
        {"second of a pair alone", {{"strokeSize2", 3}, {"downOffsetY", 9}, {"contentOffsetY", 9}}, strokes, down,
         content, 6},
        {"whole pairs",
         {{"strokeSize1", 2}, {"strokeSize2", 3}, {"downOffsetX", 5}, {"downOffsetY", 6}, {"contentOffsetX", 7},
          {"contentOffsetY", 8}},
         std::make_pair(2.0f, 3.0f),
         PointT<float>(5, 6),
         PointT<float>(7, 8),
         6},
        // Values the button would refuse void their pair or key; the rest of
        // the section still applies.
        {"a refused member voids its pair",
         {{"strokeSize1", -1}, {"strokeSize2", 3}, {"downOffsetX", kNaN}, {"downOffsetY", 6}, {"contentOffsetX", 7},
          {"contentOffsetY", kInf}, {"cornerRadius", 9}},
         strokes,
         down,
         content,
         9},
        {"a refused radius is ignored", {{"cornerRadius", -2}, {"strokeSize1", 0}, {"strokeSize2", 0}},
         std::make_pair(0.0f, 0.0f), down, content, 6},
        {"a radius not finite is ignored", {{"cornerRadius", kInf}}, strokes, down, content, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the configured button. Reusing one would carry the whole
        // pairs of an earlier case into the next one's expected values.
        intrusive_ptr<UI_Node> node = ConfiguredButton();
        PropList section;
        for (const Key& k : c.keys)
            section.SetFloat(k.key, k.value);
        GetUI_ButtonAdapter()->SetProperties(node, section);
        const UI_Button& button = dynamic_cast<const UI_Button&>(*node);
        EXPECT_EQ(c.strokes, button.GetStrokeSizes());
        EXPECT_EQ(c.down.x, button.GetDownOffset().x);
        EXPECT_EQ(c.down.y, button.GetDownOffset().y);
        EXPECT_EQ(c.content.x, button.GetContentOffset().x);
        EXPECT_EQ(c.content.y, button.GetContentOffset().y);
        EXPECT_EQ(c.cornerRadius, button.GetCornerRadius());
    }

    // A key of the wrong kind counts as absent: a double is not a float.
    intrusive_ptr<UI_Node> node = ConfiguredButton();
    // strokeSize1 is a proper float, but strokeSize2 is a double and counts as missing, so the
    // pair is incomplete and (2.5, 3.5) stays. The integer under "springLoaded" is likewise not
    // taken for a bool.
    PropList section;
    section.SetFloat("strokeSize1", 1);
    section.SetDouble("strokeSize2", 1);
    section.SetInt32("springLoaded", 0);
    // Read before the section is applied. ConfiguredButton flips the flag from its default, so its
    // value is not written out here.
    const bool springLoaded = dynamic_cast<const UI_Button&>(*node).IsSpringLoaded();
    GetUI_ButtonAdapter()->SetProperties(node, section);
    EXPECT_EQ(strokes, dynamic_cast<const UI_Button&>(*node).GetStrokeSizes());
    EXPECT_EQ(springLoaded, dynamic_cast<const UI_Button&>(*node).IsSpringLoaded());
}

// An enumeration is stored as a sub-list holding a type mark under ".aptype", the zero-based
// position under "selected" and, on request, the item names under "items". Reading needs the
// position alone.
TEST_F(ButtonAdapters, EnumerationsStoreTheirPositionAndReadOnlyAValidSelection)
{
    // Writing: the names go along only when the flag is false.
    intrusive_ptr<UI_Node> button = ConfiguredTextButton();
    for (bool forArchive : {true, false}) {
        SCOPED_TRACE(forArchive ? "for the archive" : "with item names");
        const PropList written = Written(*GetUI_TextButtonAdapter(), button, forArchive);
        const PropList* alignment = written.GetSubList("textAlignment");
        ASSERT_NE(nullptr, alignment);
        // Both start at values that differ from the expected ones, so a Get that found nothing
        // could not be mistaken for a stored value.
        std::int32_t type = 0, selected = -1;
        EXPECT_TRUE(alignment->Get(".aptype", type));
        EXPECT_EQ(kArchiveEnumeration, type);
        EXPECT_TRUE(alignment->Get("selected", selected));
        // Right comes third in Left, Center, Right, which gives position 2.
        EXPECT_EQ(2, selected);
        std::vector<UTF16String> items;
        EXPECT_EQ(!forArchive, alignment->Get("items", items));
        if (!forArchive) {
            const std::vector<UTF16String> expected = {U("Left"), U("Center"), U("Right")};
            EXPECT_EQ(expected, items);
        } else {
            // Exactly the type mark and the selection. Together with the failed Get of "items"
            // above, this shows that nothing else goes into the archive form.
            EXPECT_EQ(2u, alignment->size());
        }
    }
    {
        const PropList written = Written(*GetUI_StaticTextAdapter(), ConfiguredStaticText(), false);
        std::vector<UTF16String> alignments, truncations;
        ASSERT_NE(nullptr, written.GetSubList("alignment"));
        ASSERT_NE(nullptr, written.GetSubList("textTruncation"));
        // The results of these two calls need no check of their own: if the items were missing,
        // the vectors would stay empty and the comparisons below would fail.
        written.GetSubList("alignment")->Get("items", alignments);
        written.GetSubList("textTruncation")->Get("items", truncations);
        // The extra parentheses around the vector are needed because the preprocessor would
        // otherwise split the braced list at its commas into several macro arguments.
        EXPECT_EQ((std::vector<UTF16String>{U("LeftTop"), U("Center"), U("RightBottom")}), alignments);
        EXPECT_EQ((std::vector<UTF16String>{U("none"), U("end"), U("end ellipsis"), U("path ellipsis")}),
                  truncations);
    }

    // Reading: a label at Center alignment and end truncation, then a section
    // with one enumeration's selection.
    struct Case {
        const char* name;
        const char* key;
        bool hasSelected;
        std::int32_t selected;
        ControlAlignment alignment;
        pinxel::TextTruncation truncation;
    } cases[] = {
        {"alignment 2", "alignment", true, 2, kControlAlignRightBottom, pinxel::kTruncateEnd},
        {"alignment 0", "alignment", true, 0, kControlAlignLeftTop, pinxel::kTruncateEnd},
        {"alignment past the items", "alignment", true, 3, kControlAlignCenter, pinxel::kTruncateEnd},
        {"alignment -1", "alignment", true, -1, kControlAlignCenter, pinxel::kTruncateEnd},
        {"alignment without a selection", "alignment", false, 0, kControlAlignCenter, pinxel::kTruncateEnd},
        {"truncation 3", "textTruncation", true, 3, kControlAlignCenter, pinxel::kTruncatePathEllipsis},
        {"truncation past the items", "textTruncation", true, 4, kControlAlignCenter, pinxel::kTruncateEnd},
        {"truncation far past the items", "textTruncation", true, std::numeric_limits<std::int32_t>::max(),
         kControlAlignCenter, pinxel::kTruncateEnd},
    };
    // The label starts at position 1 of both enumerations, so every wrong treatment of a bad
    // selection shows. For alignment 3, limiting it to the last item would give RightBottom and
    // resetting it would give LeftTop; the expected result is the untouched Center.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_StaticText> label(new UI_StaticText);
        label->SetAlignment(kControlAlignCenter);
        label->SetTextTruncation(pinxel::kTruncateEnd);
        PropList section;
        // The sub-list stays part of the section, so filling it through this pointer fills the
        // section. When hasSelected is false, it carries the type mark only.
        PropList* sub = section.NewSubList(c.key);
        sub->SetInt32(".aptype", kArchiveEnumeration);
        if (c.hasSelected)
            sub->SetInt32("selected", c.selected);
        GetUI_StaticTextAdapter()->SetProperties(label, section);
        EXPECT_EQ(c.alignment, label->GetAlignment());
        EXPECT_EQ(c.truncation, label->GetTextTruncation());
    }

    // A selection under a key that holds no sub-list is no selection.
    intrusive_ptr<UI_TextButton> text(new UI_TextButton);
    // Center differs from what the number 2 below stands for in this enumeration, which is Right,
    // so taking the flat integer as a selection would be seen.
    text->SetTextAlignment(pinxel::kTextAlignCenter);
    PropList flat;
    flat.SetInt32("textAlignment", 2);
    GetUI_TextButtonAdapter()->SetProperties(text, flat);
    EXPECT_EQ(pinxel::kTextAlignCenter, text->GetTextAlignment());
}

// Checks two things in each case: SetProperties lets no exception out, and the good values beside
// a bad one are still applied. What replaces a bad value is what an absent key would give, a
// default or the control's own value.
TEST_F(ButtonAdapters, ValuesAControlWouldRefuseTakeTheDefaultAndNeverRaise)
{
    const std::uint32_t kHuge = 0xFFFFFFFFu;
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
        // Puts the case's values into an empty section; check then looks at the control after that
        // section has been applied.
        std::function<void(PropList&)> fill;
        std::function<void(const intrusive_ptr<UI_Node>&)> check;
    } cases[] = {
        {"check box sizes not finite or negative", GetUI_CheckboxAdapter(), ConfiguredCheckbox,
         [](PropList& s) {
             s.SetBool("checked", true);
             s.SetFloat("checkSize", kNaN);
             s.SetUString("text", U("Grid"));
             s.SetFloat("fontSize", -4);
         },
         [](const intrusive_ptr<UI_Node>& node) {
             // The bad sizes fall back to 14 and 11 one by one, while the checked state and the
             // text from the same section are taken over.
             const UI_Checkbox& b = dynamic_cast<const UI_Checkbox&>(*node);
             EXPECT_EQ(kCheckboxValueOn, b.GetValue());
             EXPECT_EQ(14, b.GetCheckSize());
             EXPECT_EQ(U("Grid"), b.GetText());
             EXPECT_EQ(11, b.GetFontSize());
         }},
        {"radio button font size infinite", GetUI_RadioButtonAdapter(), ConfiguredRadioButton,
         [](PropList& s) { s.SetFloat("fontSize", kInf); },
         [](const intrusive_ptr<UI_Node>& node) {
             EXPECT_EQ(11, dynamic_cast<const UI_RadioButton&>(*node).GetFontSize());
         }},
        {"static text font size negative", GetUI_StaticTextAdapter(), ConfiguredStaticText,
         [](PropList& s) {
             s.SetFloat("fontSize", -1);
             s.SetUString("text", U("Size"));
         },
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_StaticText& t = dynamic_cast<const UI_StaticText&>(*node);
             EXPECT_EQ(11, t.GetFontSize());
             EXPECT_EQ(U("Size"), t.GetValue());
         }},
        {"text button indent not finite", GetUI_TextButtonAdapter(), ConfiguredTextButton,
         [](PropList& s) { s.SetFloat("textIndent", kNaN); },
         [](const intrusive_ptr<UI_Node>& node) {
             // The indent has no default at this level, so a NaN leaves the 7.5 of the configured
             // button, just as a missing key does.
             EXPECT_EQ(7.5f, dynamic_cast<const UI_TextButton&>(*node).GetTextIndent());
         }},
        {"level meter clip size and thresholds", GetUI_LevelMeterAdapter(), ConfiguredLevelMeter,
         [kHuge](PropList& s) {
             // The largest unsigned 32-bit value. It gives the default size and not the 7 that the
             // meter had, unlike the size of 1 in the next case, which leaves the 7 in place.
             s.SetUInt32("clipIndicatorSize", kHuge);
             s.SetFloat("cautionThreshold", kNaN);
             s.SetFloat("warningThreshold", -kInf);
             s.SetFloat("defaultLevel", kInf);
             s.SetBool("isVertical", false);
         },
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_LevelMeter& m = dynamic_cast<const UI_LevelMeter&>(*node);
             EXPECT_EQ(kDefaultClipIndicatorSize, m.GetClipIndicatorSize());
             EXPECT_EQ(0.625f, m.GetCautionThreshold());
             EXPECT_EQ(0.9375f, m.GetWarningThreshold());
             // An infinite level is not treated as absent, which would give 0; the meter ends up
             // at 1.
             EXPECT_EQ(1, m.GetLevel());
             // An empty section would make the meter vertical, so false shows that the key was
             // read although four other values in the section were unusable.
             EXPECT_FALSE(m.IsOrientationVertical());
         }},
        {"level meter thresholds past the scale are the meter's to keep", GetUI_LevelMeterAdapter(),
         ConfiguredLevelMeter,
         [](PropList& s) {
             // Finite thresholds are passed on even outside the range from 0 to 1 and come back
             // unchanged. The adapter replaces only those that are not finite.
             s.SetFloat("cautionThreshold", -0.5f);
             s.SetFloat("warningThreshold", 3);
             s.SetUInt32("clipIndicatorSize", 1);
         },
         [](const intrusive_ptr<UI_Node>& node) {
             const UI_LevelMeter& m = dynamic_cast<const UI_LevelMeter&>(*node);
             EXPECT_EQ(-0.5f, m.GetCautionThreshold());
             EXPECT_EQ(3, m.GetWarningThreshold());
             // Below 2 the meter ignores the size and keeps its own.
             EXPECT_EQ(7u, m.GetClipIndicatorSize());
         }},
        {"outline box radius negative", GetUI_OutlineBoxAdapter(), ConfiguredOutlineBox,
         [](PropList& s) { s.SetFloat("cornerRadius", -3); },
         [](const intrusive_ptr<UI_Node>& node) {
             EXPECT_EQ(0, dynamic_cast<const UI_OutlineBox&>(*node).GetCornerRadius());
         }},
        {"values of the wrong kind are absent", GetUI_CheckboxAdapter(), ConfiguredCheckbox,
         [](PropList& s) {
             // Each key is present with a neighbouring kind: an integer for a bool, a double and
             // an unsigned integer for floats, narrow text for UTF-16 text. No conversion takes
             // place, so a box that was checked ends up unchecked with default sizes and no text.
             s.SetInt32("checked", 1);
             s.SetDouble("checkSize", 30);
             s.SetString("text", "narrow");
             s.SetUInt32("fontSize", 20);
         },
         ExpectDefaultCheckbox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.configured();
        PropList section;
        c.fill(section);
        // Being a non-fatal check, it lets the values be examined and the remaining cases run even
        // if this call throws.
        EXPECT_NO_THROW(c.adapter->SetProperties(node, section));
        c.check(node);
    }
}

TEST_F(ButtonAdapters, LabelsWithALocalisationKeyAreLocalised)
{
    zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    // The localizer is one object shared by the whole program, so the translation is removed again
    // at the end of the test. The key is registered without the "$$$/" that introduces it in a
    // label.
    localizer.SetTranslation("zarnui/test/ButtonAdapters/Ok", U("Gut"));
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker make;
        // The set and get functions hide that the static text keeps its label as a value where the
        // other controls have a text, so one loop can serve all four.
        std::function<void(UI_Node&, const UTF16String&)> set;
        std::function<UTF16String(const UI_Node&)> get;
    } cases[] = {
        {"text button", GetUI_TextButtonAdapter(), Make<UI_TextButton>(),
         [](UI_Node& n, const UTF16String& t) { dynamic_cast<UI_TextButton&>(n).SetText(t); },
         [](const UI_Node& n) { return dynamic_cast<const UI_TextButton&>(n).GetText(); }},
        {"check box", GetUI_CheckboxAdapter(), Make<UI_Checkbox>(),
         [](UI_Node& n, const UTF16String& t) { dynamic_cast<UI_Checkbox&>(n).SetText(t); },
         [](const UI_Node& n) { return dynamic_cast<const UI_Checkbox&>(n).GetText(); }},
        {"radio button", GetUI_RadioButtonAdapter(), Make<UI_RadioButton>(),
         [](UI_Node& n, const UTF16String& t) { dynamic_cast<UI_RadioButton&>(n).SetText(t); },
         [](const UI_Node& n) { return dynamic_cast<const UI_RadioButton&>(n).GetText(); }},
        {"static text", GetUI_StaticTextAdapter(), Make<UI_StaticText>(),
         [](UI_Node& n, const UTF16String& t) { dynamic_cast<UI_StaticText&>(n).SetValue(t); },
         [](const UI_Node& n) { return dynamic_cast<const UI_StaticText&>(n).GetValue(); }},
    };
    // A label of the form "$$$/key=default" turns into the translation of its key, or into the
    // part after the equals sign when the key has none: OK becomes Gut, and the unknown key gives
    // Cancel. Other text, a single letter and an empty label included, passes through unchanged.
    struct Text {
        const char* before;
        const char* after;
    } texts[] = {
        {"$$$/zarnui/test/ButtonAdapters/Ok=OK", "Gut"},
        {"$$$/zarnui/test/ButtonAdapters/Unknown=Cancel", "Cancel"},
        {"x", "x"},
        {"", ""},
        {"Plain", "Plain"},
    };
    for (const Case& c : cases) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(c.name) + ": " + t.before);
            intrusive_ptr<UI_Node> node = c.make();
            // The label is set on the control directly, with its marker still in place, because
            // Localize works on the text a control already holds and not on a section.
            c.set(*node, U(t.before));
            c.adapter->Localize(node);
            EXPECT_EQ(U(t.after), c.get(*node));
        }
    }
    localizer.RemoveTranslation("zarnui/test/ButtonAdapters/Ok");
}

// Children are added and removed through the adapter, not through the node, because this is where
// the group has to learn which buttons it keeps exclusive.
TEST_F(ButtonAdapters, TheRadioGroupTiesTheRadioButtonsItIsGiven)
{
    const UI_NodeAdapterBase* adapter = GetUI_RadioGroupAdapter();
    intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
    intrusive_ptr<UI_Node> group = tag->GetNode();
    intrusive_ptr<UI_RadioButton> first(new UI_RadioButton), second(new UI_RadioButton);
    adapter->ChildPushBack(group, first);
    adapter->ChildPushBack(group, second);
    ASSERT_EQ(2u, group->ChildSize());
    EXPECT_EQ(first, group->ChildGet(0));
    // The adapter's iterators must cover the same two children that the node itself counts.
    EXPECT_EQ(2, std::distance(adapter->ChildBegin(group), adapter->ChildEnd(group)));

    UI_RadioGroup& radios = dynamic_cast<UI_RadioGroup&>(*group);
    // Switches the first button on through the group. Acting on the second one then has to turn
    // the first off and move the index from 0 to 1.
    radios.SetIndex(0);
    second->PerformAction(true, 0);
    EXPECT_EQ(kRadioValueOff, first->GetValue());
    EXPECT_EQ(1, radios.GetIndex());

    // A button taken out is no longer switched off by the group.
    adapter->ChildRemove(group, first);
    EXPECT_EQ(1u, group->ChildSize());
    // After the removal both buttons are on at once: the first no longer tells the group, so the
    // second is not switched off.
    first->PerformAction(true, 0);
    EXPECT_EQ(kRadioValueOn, first->GetValue());
    EXPECT_EQ(kRadioValueOn, second->GetValue());

    // A missing node is the host's mistake, and leaves the group as it was.
    const intrusive_ptr<UI_Node> none;
    // The expected pair is the one the layout tests call kContractFacility and kContractCode. Both
    // a missing child and a missing parent raise it.
    EXPECT_TRUE(RaisesError([&] { adapter->ChildPushBack(group, none); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { adapter->ChildPushBack(none, first); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { adapter->ChildRemove(group, none); }, 105, 25));
    // Only the second button may be left. A call that changed the list before checking its
    // arguments would show in this count or in the child below.
    EXPECT_EQ(1u, group->ChildSize());
    EXPECT_EQ(second, group->ChildGet(0));
}

// An adapter deals with its own level alone. Properties of a base class belong to the base
// adapter's section, so these adapters must not pass a section on to their base.
TEST_F(ButtonAdapters, AdaptersWithoutKeysWriteAndReadNothing)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker make;
    } cases[] = {
        {"disclosure triangle", GetUI_DisclosureTriangleButtonAdapter(), Make<UI_DisclosureTriangleButton>()},
        {"lock", GetUI_LockButtonAdapter(), Make<UI_LockButton>()},
        {"link", GetUI_LinkButtonAdapter(), Make<UI_LinkButton>()},
        {"pick whip", GetUI_PickWhipButtonAdapter(), Make<UI_PickWhipButton>()},
        {"radio group", GetUI_RadioGroupAdapter(), [] { return intrusive_ptr<UI_Node>(new UI_RadioGroup(true)); }},
        {"divider", GetUI_DividerAdapter(), Make<UI_Divider>()},
    };
    // A section full of the keys of the levels above, which these levels
    // must not take for their own.
    PropList busy = Written(*GetUI_PictureButtonAdapter(), ConfiguredPictureButton());
    busy.SetBool("checked", true);
    // With the picture button's keys this makes a section that would alter a lock button visibly,
    // through its image name or corner radius, if its adapter handed the values up the chain.
    busy.SetFloat("cornerRadius", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(NamesOf(*c.adapter).empty());
        intrusive_ptr<UI_Node> node = c.make();
        EXPECT_TRUE(Written(*c.adapter, node).empty());
        // Taken after the node is made and compared after both calls, so SetProperties and
        // Localize are checked together.
        const PropList before = AllSections(node);
        c.adapter->SetProperties(node, busy);
        c.adapter->Localize(node);
        EXPECT_EQ(before, AllSections(node));
    }
}

// Throws sections of random keys, kinds and values at the adapters. Whatever the section holds, no
// exception may come out, and no float written back afterwards may be NaN or infinite.
TEST_F(ButtonAdapters, SectionsOfRandomKindsAndValuesNeverRaiseAndLeaveOnlyFiniteNumbers)
{
    struct Target {
        const UI_NodeAdapterBase* adapter;
        NodeMaker make;
    } targets[] = {
        {GetUI_ButtonAdapter(), ConfiguredButton},          {GetUI_TextButtonAdapter(), ConfiguredTextButton},
        {GetUI_PictureButtonAdapter(), ConfiguredPictureButton}, {GetUI_CheckboxAdapter(), ConfiguredCheckbox},
        {GetUI_RadioButtonAdapter(), ConfiguredRadioButton},  {GetUI_StaticTextAdapter(), ConfiguredStaticText},
        {GetUI_StaticImageAdapter(), ConfiguredStaticImage},  {GetUI_ProgressBarAdapter(), ConfiguredProgressBar},
        {GetUI_LevelMeterAdapter(), ConfiguredLevelMeter},    {GetUI_OutlineBoxAdapter(), ConfiguredOutlineBox},
    };
    // The keys of all targets go into one pool, so an adapter also meets keys of other levels.
    // Names shared by several adapters, such as "text", are in it repeatedly and are therefore
    // drawn more often.
    std::vector<std::string> keys;
    for (const Target& t : targets)
        for (const std::string& name : NamesOf(*t.adapter))
            keys.push_back(name);
    // Covers zero, a negative value, very large finite values, the non-finite ones, an ordinary
    // fraction and the smallest positive float.
    const float floats[] = {0, -1, 1e30f, -1e30f, kNaN, kInf, -kInf, 2.5f, std::numeric_limits<float>::denorm_min()};
    // Small numbers that could be valid sizes or positions, then the values on both sides of the
    // signed 32-bit limit, and the largest unsigned one.
    const std::uint32_t units[] = {0, 1, 2, 3, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    // Positions 0 to 3 are valid for the truncation and 0 to 2 for the alignments; the others lie
    // just outside or far below.
    const std::int32_t selections[] = {-1, 0, 1, 2, 3, 4, std::numeric_limits<std::int32_t>::min()};

    // The seed is fixed, and the C++ standard defines the sequence of mt19937, so a failing round
    // comes up again under the same number.
    std::mt19937 random(20);
    // Gives an index from 0 to n - 1. n must not be zero, since the remainder would then be
    // undefined.
    auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        PropList section;
        // Between 0 and 7 entries, so empty sections are drawn as well.
        const std::size_t count = pick(8);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& key = keys[pick(keys.size())];
            switch (pick(8)) {
            case 0: section.SetBool(key, pick(2) != 0); break;
            case 1: section.SetFloat(key, floats[pick(sizeof floats / sizeof floats[0])]); break;
            case 2: section.SetDouble(key, double(floats[pick(sizeof floats / sizeof floats[0])])); break;
            case 3: section.SetUInt32(key, units[pick(sizeof units / sizeof units[0])]); break;
            case 4: section.SetInt32(key, selections[pick(sizeof selections / sizeof selections[0])]); break;
            case 5: {
                UTF16String text = U("$$$/zarnui/test/ButtonAdapters/Fuzz=");
                // Adds a single unit from 0xD800 to 0xDFFF, half of a surrogate pair and so not
                // valid UTF-16. A unit of 0, 1 or 2 follows, which in some rounds puts a zero
                // inside the text. The localisation marker in front makes Localize work on it too.
                text.push_back(UTF16Char(0xD800 + pick(0x800)));
                text.push_back(UTF16Char(pick(3)));
                section.SetUString(key, text);
                break;
            }
            // Narrow text, which counts as the wrong kind for the label keys.
            case 6: section.SetString(key, UTF8String("zarn_missing_image")); break;
            default: {
                // A sub-list where a plain value may be expected, and without the ".aptype" mark.
                // The selection is signed or unsigned at random, so the enumerations meet valid
                // positions, positions out of range and a different integer kind.
                PropList* sub = section.NewSubList(key);
                if (pick(2))
                    sub->SetInt32("selected", selections[pick(sizeof selections / sizeof selections[0])]);
                else
                    sub->SetUInt32("selected", units[pick(sizeof units / sizeof units[0])]);
                break;
            }
            }
        }
        const Target& target = targets[pick(sizeof targets / sizeof targets[0])];
        // Names the round and the adapter in any failure, which together with the fixed seed is
        // enough to find the section again.
        SCOPED_TRACE("round " + std::to_string(round) + ": " + zarncore::utility::UTF16to8(target.adapter->GetName()));
        intrusive_ptr<UI_Node> node = target.make();
        // The fatal form ends the test at the first exception, because the steps after it rely on
        // a node that was set completely.
        ASSERT_NO_THROW(target.adapter->SetProperties(node, section));
        ASSERT_NO_THROW(target.adapter->Localize(node));
        const PropList written = Written(*target.adapter, node);
        for (const UTF8String& key : written.GetKeys()) {
            float value = 0;
            // Get succeeds only for a value stored as a float, so flags, integers, texts and
            // sub-lists are passed over and just the float keys are tested.
            if (written.Get(key, value)) {
                ASSERT_TRUE(std::isfinite(value)) << key;
            }
        }
    }
}

namespace {

// Turns the names into narrow strings, which can be compared with plain literals. The order is
// kept, since it shows the chain from the control's own class up to the node.
std::vector<std::string> SectionNames(const PropList& node)
{
    std::vector<std::string> names;
    for (const UTF16String& name : zarntest::SectionNamesOf(node))
        names.push_back(zarncore::utility::UTF16to8(name));
    return names;
}

// Looks a section up by its stored name, since the keys "section-0", "section-1" and so on only
// number them. The result points into the given node, so changes made through it change the
// definition itself; it is null if the node has no sections, no count or no section of that name.
PropList* SectionNamed(PropList& node, const char* name)
{
    PropList* sections = node.GetSubList("sections");
    unsigned int count = 0;
    if (!sections || !sections->Get("count", count))
        return nullptr;
    for (unsigned int i = 0; i < count; ++i) {
        PropList* section = sections->GetSubList("section-" + std::to_string(i));
        UTF16String sectionName;
        // A missing or unnamed entry is skipped and does not end the search, so a later section
        // can still be found.
        if (section && section->Get("sectionName", sectionName) && sectionName == U(name))
            return section;
    }
    return nullptr;
}

} // namespace

// A radio group of two radio buttons and a few of the family's controls in
// an outline box, written as a definition and read back through the archive:
// each control comes back with its adapter and whole chain of sections, the
// group ties the buttons it was given, and a definition edited by hand gets
// the family's rules (labels localised, a lone pair member ignored, a text
// button without an indent keeping a new one's).
TEST_F(ButtonAdapters, ATreeOfTheFamilysControlsSurvivesTheArchive)
{
    intrusive_ptr<UI_NodeTag> root = GetUI_OutlineBoxAdapter()->CreateObject();
    root->GetNode()->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
    // Holds a reference to every tag until the test ends. A tag connects a node with its adapter,
    // and without this vector nothing in the test would keep the tags made in add.
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    auto add = [&](const intrusive_ptr<UI_Node>& parent, const UI_NodeAdapterBase* adapter,
                   const intrusive_ptr<UI_Node>& node) {
        node->UI_SetLocalRectF(RectT<float>(5, 5, 90, 20));
        node->UI_Show(true);
        tags.push_back(new UI_NodeTag(node, adapter, UTF16String()));
        parent->ChildPushBack(node);
    };
    intrusive_ptr<UI_Node> group(new UI_RadioGroup(true));
    // The order of these calls fixes the children's positions: the group is 0, the text button 1,
    // the check box 2, the lock button 3 and the meter 4. The lookups of "child-1" to "child-3"
    // and the ChildGet calls below depend on it.
    add(root->GetNode(), GetUI_RadioGroupAdapter(), group);
    add(group, GetUI_RadioButtonAdapter(), ConfiguredRadioButton());
    add(group, GetUI_RadioButtonAdapter(), ConfiguredRadioButton());
    add(root->GetNode(), GetUI_TextButtonAdapter(), ConfiguredTextButton());
    add(root->GetNode(), GetUI_CheckboxAdapter(), ConfiguredCheckbox());
    add(root->GetNode(), GetUI_LockButtonAdapter(), intrusive_ptr<UI_Node>(new UI_LockButton));
    add(root->GetNode(), GetUI_LevelMeterAdapter(), ConfiguredLevelMeter());

    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(nullptr, true));
    first->BuildFromRootNode(root, UI_NodeIDNames());
    const UTF8String written = first->GetAsXML();

    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap ids;
    second->BuildFromXML(written, ids, UI_NodeFactory());
    // The iterator is dereferenced on the next line, so a definition that gave no node must end
    // the test here.
    ASSERT_NE(second->NodeBegin(), second->NodeEnd());
    const intrusive_ptr<UI_Node> read = (*second->NodeBegin())->GetNode();
    ASSERT_TRUE(read);
    ASSERT_EQ(root->GetNode()->ChildSize(), read->ChildSize());
    // Compares the adapters of the children pairwise, which shows that each control came back
    // under the adapter it was written with and not merely as some node.
    for (std::size_t i = 0; i < read->ChildSize(); ++i)
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(root->GetNode()->ChildGet(i).get()),
                  UI_NodeAdapterBase::GetAdapterForNode(read->ChildGet(i).get()));
    // Writes the tree that was just read once more. Equal text means that no value, section or
    // child was lost or changed on the way through the archive.
    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(written, second->GetAsXML());

    // The group read back keeps its buttons exclusive.
    UI_RadioGroup* readGroup = dynamic_cast<UI_RadioGroup*>(read->ChildGet(0).get());
    ASSERT_NE(nullptr, readGroup);
    ASSERT_EQ(2u, readGroup->ChildSize());
    UI_RadioButton* a = dynamic_cast<UI_RadioButton*>(readGroup->ChildGet(0).get());
    UI_RadioButton* b = dynamic_cast<UI_RadioButton*>(readGroup->ChildGet(1).get());
    ASSERT_TRUE(a && b);
    // Both buttons are pressed in turn. If the group had been read back with mere children and no
    // tie between them, the first would stay on after the second.
    a->PerformAction(true, 0);
    b->PerformAction(true, 0);
    EXPECT_EQ(kRadioValueOff, a->GetValue());
    EXPECT_EQ(1, readGroup->GetIndex());

    PropList definition;
    zarncore::proplist::utils::ReadPropList(written, definition);
    // The children are stored in the section of the adapter that holds them, here the outline box,
    // and not beside the node's sections.
    PropList* children = SectionNamed(*definition.GetSubList("root"), "zarnui::controls::UI_OutlineBox")
                             ->GetSubList("children");
    ASSERT_NE(nullptr, children);
    // The sections run from the control's own class up through its bases to the node, and each
    // level writes its own.
    EXPECT_EQ((std::vector<std::string>{"zarnui::controls::UI_Checkbox", "zarnui::controls::UI_Button",
                                        "zarnui::controls::UI_InteractiveControlView",
                                        "zarnui::controls::UI_ControlView", "zarnui::ui::UI_SubView",
                                        "zarnui::ui::UI_Node"}),
              SectionNames(*children->GetSubList("child-2")));
    // The lock button has a section of its own although its adapter writes no keys, and one level
    // more than the check box, the picture button between it and the button.
    EXPECT_EQ((std::vector<std::string>{"zarnui::controls::UI_LockButton", "zarnui::controls::UI_PictureButton",
                                        "zarnui::controls::UI_Button", "zarnui::controls::UI_InteractiveControlView",
                                        "zarnui::controls::UI_ControlView", "zarnui::ui::UI_SubView",
                                        "zarnui::ui::UI_Node"}),
              SectionNames(*children->GetSubList("child-3")));

    // Edited by hand: the text button loses its indent and its pair of
    // stroke sizes but one, and shows a localisation key.
    zarncore::config::Localizer::Get().SetTranslation("zarnui/test/ButtonAdapters/Apply", U("Anwenden"));
    // Changes made through this pointer go into the definition that BuildFromPropList reads below;
    // the text written earlier is not affected.
    PropList* textButton = children->GetSubList("child-1");
    SectionNamed(*textButton, "zarnui::controls::UI_TextButton")->Remove("textIndent");
    SectionNamed(*textButton, "zarnui::controls::UI_TextButton")
        ->SetUString("text", U("$$$/zarnui/test/ButtonAdapters/Apply=Apply"));
    SectionNamed(*textButton, "zarnui::controls::UI_Button")->Remove("strokeSize2");
    // With its partner removed, the 9 is a lone half of a pair and must be ignored, so the button
    // read back has to show the strokes of a new one.
    SectionNamed(*textButton, "zarnui::controls::UI_Button")->SetFloat("strokeSize1", 9);
    intrusive_ptr<UI_NodeArchive> edited(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap editedIds;
    edited->BuildFromPropList(definition, editedIds, UI_NodeFactory());
    ASSERT_NE(edited->NodeBegin(), edited->NodeEnd());
    const intrusive_ptr<UI_Node> editedRoot = (*edited->NodeBegin())->GetNode();
    ASSERT_TRUE(editedRoot);
    const UI_TextButton* button = dynamic_cast<const UI_TextButton*>(editedRoot->ChildGet(1).get());
    ASSERT_NE(nullptr, button);
    // Gives the values to compare with. The node read back started as a new text button, so what
    // its section leaves out must equal a new button's values, and these need not be written out
    // as numbers.
    const intrusive_ptr<UI_TextButton> fresh(new UI_TextButton);
    EXPECT_EQ(U("Anwenden"), button->GetText());
    EXPECT_EQ(fresh->GetTextIndent(), button->GetTextIndent());
    EXPECT_EQ(fresh->GetStrokeSizes(), button->GetStrokeSizes());
    // The alignment was not edited, so it still has to be right. This shows that the rest of the
    // section was applied around the removed key.
    EXPECT_EQ(pinxel::kTextAlignRight, button->GetTextAlignment());
    // Taken out again because the localizer is shared with the tests that run afterwards.
    zarncore::config::Localizer::Get().RemoveTranslation("zarnui/test/ButtonAdapters/Apply");
}

// Nodes made, written, read and localised through the adapters go with their
// tags and give back every native object; no adapter keeps a node.
TEST_F(ButtonAdapters, NodesMadeAndReadRepeatedlyGiveBackWhatTheyTook)
{
    // Lists the adapters that make a node. The button's own adapter is left out because it makes
    // none, and the owner-draw button is fetched by its name.
    const UI_NodeAdapterBase* adapters[] = {
        GetUI_TextButtonAdapter(), GetUI_PictureButtonAdapter(), GetUI_DisclosureTriangleButtonAdapter(),
        GetUI_LockButtonAdapter(), GetUI_LinkButtonAdapter(),    GetUI_PickWhipButtonAdapter(),
        GetUI_CheckboxAdapter(),   GetUI_RadioButtonAdapter(),   GetUI_RadioGroupAdapter(),
        GetUI_DividerAdapter(),    GetUI_StaticTextAdapter(),    GetUI_StaticImageAdapter(),
        GetUI_ProgressBarAdapter(), GetUI_LevelMeterAdapter(),   GetUI_OutlineBoxAdapter(),
        Named("zarnui::controls::UI_OwnerDrawButton"),
    };
    // The last entry comes from a lookup by name, so the pointers are checked for null before they
    // are handed on for use.
    for (const UI_NodeAdapterBase* adapter : adapters)
        ASSERT_NE(nullptr, adapter);
    zarntest::ExpectCyclesGiveBackWhatTheyTook(
        std::vector<const UI_NodeAdapterBase*>(std::begin(adapters), std::end(adapters)));
}
