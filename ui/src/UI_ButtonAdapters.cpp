/*
 * Translates between button, label and indicator controls and the property lists of a view
 * definition, with one stateless adapter for each control type. An adapter casts the node it is
 * handed to its own control type and does nothing when the cast fails; otherwise it copies
 * settings out to the list, or reads the list and calls the control's setters. Small shared
 * helpers check numbers, pairs and enumeration indices before a setter sees them. Adapters form a
 * chain through the parent pointer given to the base constructor, and the accessors at the end own
 * one instance of each. State lives in the nodes, so adapter methods are const and can serve many
 * nodes.
 */
#include "UI_ButtonAdapters.h"
#include "UI_ButtonAdapters_Private.h"

#include "UI_AdapterSupport_Private.h"
#include "UI_ArchiveValues.h"
#include "UI_StructuralAdapters.h"

#include "UI_Button.h"
#include "UI_Checkbox.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_Divider.h"
#include "UI_LevelMeter.h"
#include "UI_LinkAndLockButtons.h"
#include "UI_OutlineBox.h"
#include "UI_PickWhip.h"
#include "UI_PictureButton.h"
#include "UI_ProgressBar.h"
#include "UI_RadioButton.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zarnui {
namespace ui {

using namespace zarnui::controls;
using namespace adapter_support;

namespace {

// The controls refuse (105/25) sizes and radii that are negative or not
// finite, and offsets and thresholds that are not finite; a definition's
// value they would refuse counts as absent.
bool IsLength(float v)
{
    // The finite test rejects NaN and both infinities. Zero passes, so a corner radius or font
    // size of 0 is taken as a real value and not replaced by a default.
    return std::isfinite(v) && v >= 0;
}

// The three enumerations of this family map item i to value i.
const long kIdentityValues[] = {0, 1, 2, 3};
// The position of an item is its stored value, so the order must match the control's enumeration:
// "RightBottom" is index 2 and is cast straight to the alignment with value 2. Reordering a table
// would change the meaning of existing definitions.
const char* const kControlAlignmentItems[] = {"LeftTop", "Center", "RightBottom"};
// Has four entries, which is all that kIdentityValues covers. A longer table needs more identity
// values as well, because WriteEnum passes both arrays with the same count.
const char* const kTextTruncationItems[] = {"none", "end", "end ellipsis", "path ellipsis"};
const char* const kTextAlignmentItems[] = {"Left", "Center", "Right"};

// N is deduced from the item table, so the count handed on cannot drift from the table. A pointer
// to the items would not compile here, since only a real array carries its length.
template <std::size_t N>
void WriteEnum(PropList& list, const char* key, long current, const char* const (&items)[N], bool forArchive)
{
    // For an archive the item names are left out by passing null, while the current value and the
    // count are still passed. Reading back needs only the index, and ReadEnum takes its count from
    // the table in the code.
    WriteEnumProperty(list, current, N, key, kIdentityValues, forArchive ? nullptr : items);
}

// The selected index when the section names a valid one, else -1 (the
// control keeps its value).
template <std::size_t N> std::int32_t ReadEnum(const PropList& list, const char* key, const char* const (&)[N])
{
    // The upper bound depends on the table passed: index 3 is accepted for the four truncation
    // items but gives -1 for the three alignments. Callers must test for a result of 0 or more
    // before casting, as -1 is not an enumeration value.
    const std::int32_t selected = ReadEnumSelection(list, key);
    return selected >= 0 && selected < std::int32_t(N) ? selected : -1;
}

// Localises the label a control shows; the setter runs only when the text
// changed or is a single unit (LocalizeStringInPlace answers true).
template <typename Control, typename Getter, typename Setter>
void LocalizeLabel(const intrusive_ptr<UI_Node>& node, Getter get, Setter set)
{
    // Control appears in no argument that could deduce it, so callers name it explicitly. A node
    // of another type ends here without touching any text.
    Control* control = As<Control>(node);
    if (!control)
        return;
    // The text is changed in a local string first, so the control's own label stays as it was
    // until the setter is called.
    UTF16String text = (control->*get)();
    if (LocalizeStringInPlace(text))
        set(*control, text);
}

// ---- key tables

const char* const kButtonKeys[] = {"springLoaded",   "defaultAppearance", "strokeSize1",    "strokeSize2",
                                   "changeFocusOnClick", "cornerRadius",  "downOffsetX",    "downOffsetY",
                                   "contentOffsetX", "contentOffsetY",    "notificationOnMouseDown"};
// Each table lists the names that GetPropertyNames reports, while the getters and setters spell
// the same keys as literals. A new property has to be added in all three places, with identical
// spelling, or it will be listed without being stored or stored without being listed.
const char* const kTextButtonKeys[] = {"text", "textIndent", "textAlignment"};
const char* const kPictureButtonKeys[] = {"displayBorderAlways", "displayBorderNever", "imageName"};
const char* const kCheckboxKeys[] = {"checked", "checkSize", "text", "fontSize"};
const char* const kRadioButtonKeys[] = {"text", "fontSize"};
const char* const kStaticTextKeys[] = {"text", "fontSize", "multiLine", "alignment", "textTruncation"};
const char* const kStaticImageKeys[] = {"imageName"};
const char* const kProgressBarKeys[] = {"amount", "total"};
const char* const kLevelMeterKeys[] = {"isVertical",       "showClipIndicator", "clipIndicatorSize",
                                       "defaultLevel",     "cautionThreshold",  "warningThreshold"};
const char* const kOutlineBoxKeys[] = {"cornerRadius"};

// This and the next three constants are the fallbacks for a definition that leaves a key out or
// holds a value the acceptance test refuses.
const float kDefaultFontSize = 11;
const float kDefaultCheckSize = 14;
// 0.625 and 0.9375 are 5/8 and 15/16, which a binary float holds exactly, so these fallbacks carry
// no rounding error.
const float kDefaultCautionThreshold = 0.625f;
const float kDefaultWarningThreshold = 0.9375f;

bool IsFiniteFloat(float v)
{
    // Wraps std::isfinite because that name is overloaded and could not be deduced as the Accept
    // argument of a template. Negative values pass, which offsets and indents need.
    return std::isfinite(v);
}

// A pair of keys counts only whole: the second is read only when the first
// is present, and a value the button would refuse voids the pair.
template <typename Accept>
bool ReadPair(const PropList& list, const char* first, const char* second, float& a, float& b, Accept accept)
{
    // The outputs may already be written when the answer is false. With a first value of 2 and a
    // second of -1 under IsLength, the pair is refused although a was read, so callers must use a
    // and b only after a true result.
    return list.Get(first, a) && list.Get(second, b) && accept(a) && accept(b);
}

} // namespace

// ---- button

UI_ButtonAdapter::UI_ButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_Button"), GetUI_InteractiveControlViewAdapter(), false, false)
{
}

// The node is not looked at, so the same names come back for every node, even a null one. New
// names are added to what the vector already holds.
void UI_ButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kButtonKeys);
}

void UI_ButtonAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_Button* button = As<UI_Button>(node);
    if (!button)
        return;
    // Strokes and offsets are single values in the button but two keys each in the list. Both
    // halves are written together, because SetProperties ignores a pair with one half missing.
    const std::pair<float, float> strokes = button->GetStrokeSizes();
    const PointT<float> down = button->GetDownOffset();
    const PointT<float> content = button->GetContentOffset();
    list.SetBool("springLoaded", button->IsSpringLoaded());
    list.SetBool("defaultAppearance", button->GetDefaultAppearance());
    list.SetFloat("strokeSize1", strokes.first);
    list.SetFloat("strokeSize2", strokes.second);
    list.SetBool("changeFocusOnClick", button->GetChangeFocusOnClick());
    list.SetFloat("cornerRadius", button->GetCornerRadius());
    list.SetFloat("downOffsetX", down.x);
    list.SetFloat("downOffsetY", down.y);
    list.SetFloat("contentOffsetX", content.x);
    list.SetFloat("contentOffsetY", content.y);
    list.SetBool("notificationOnMouseDown", button->GetNotificationOnMouseDown());
}

// Works as a partial update: a key that is missing or refused leaves the button's current setting
// alone. The adapters for the concrete controls below mostly fall back to defaults instead.
void UI_ButtonAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_Button* button = As<UI_Button>(node);
    if (!button)
        return;
    // These starting values are placeholders and never reach the button, since each setter is
    // guarded by the matching flag read below.
    bool springLoaded = false, defaultAppearance = false, changeFocus = false, notifyOnDown = false;
    float cornerRadius = 0, stroke1 = 0, stroke2 = 0;
    PointT<float> down, content;
    const bool hasSpringLoaded = list.Get("springLoaded", springLoaded);
    const bool hasDefaultAppearance = list.Get("defaultAppearance", defaultAppearance);
    // With strokeSize1 = 1 and strokeSize2 = -2 neither size is applied, so the button never gets
    // one new stroke next to one old one.
    const bool hasStrokes = ReadPair(list, "strokeSize1", "strokeSize2", stroke1, stroke2, IsLength);
    const bool hasChangeFocus = list.Get("changeFocusOnClick", changeFocus);
    // Get must come first: the length test looks at cornerRadius, which holds a value from the
    // list only after Get succeeds.
    const bool hasCornerRadius = list.Get("cornerRadius", cornerRadius) && IsLength(cornerRadius);
    // Offsets may point either way, so only finiteness is checked: (-1, 1) is accepted, while an
    // infinite y drops the x as well.
    const bool hasDown = ReadPair(list, "downOffsetX", "downOffsetY", down.x, down.y, IsFiniteFloat);
    const bool hasContent = ReadPair(list, "contentOffsetX", "contentOffsetY", content.x, content.y, IsFiniteFloat);
    const bool hasNotifyOnDown = list.Get("notificationOnMouseDown", notifyOnDown);

    // The list has been read completely by now, so nothing a setter does to the button can
    // influence which values were accepted.
    if (hasSpringLoaded)
        button->SetSpringLoaded(springLoaded);
    if (hasDefaultAppearance)
        button->SetDefaultAppearance(defaultAppearance);
    if (hasStrokes)
        button->SetStrokeSizes(std::make_pair(stroke1, stroke2));
    if (hasChangeFocus)
        button->SetChangeFocusOnClick(changeFocus);
    if (hasCornerRadius)
        button->SetCornerRadius(cornerRadius);
    if (hasDown)
        button->SetDownOffset(down);
    if (hasContent)
        button->SetContentOffset(content);
    if (hasNotifyOnDown)
        button->SetNotificationOnMouseDown(notifyOnDown);
}

// ---- text button

UI_TextButtonAdapter::UI_TextButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TextButton"), GetUI_ButtonAdapter(), true, false)
{
}

void UI_TextButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kTextButtonKeys);
}

// Covers only what a text button adds; the settings shared by buttons are written by
// UI_ButtonAdapter, the parent adapter named in the constructor.
void UI_TextButtonAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const
{
    const UI_TextButton* button = As<UI_TextButton>(node);
    if (!button)
        return;
    list.SetUString("text", button->GetText());
    list.SetFloat("textIndent", button->GetTextIndent());
    WriteEnum(list, "textAlignment", button->GetTextAlignment(), kTextAlignmentItems, forArchive);
}

void UI_TextButtonAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_TextButton* button = As<UI_TextButton>(node);
    if (!button)
        return;
    // A missing text yields an empty string, which is then set, so leaving the key out clears the
    // label. Indent and alignment differ: without their keys they stay as they are.
    const UTF16String text = ReadOr(list, "text", UTF16String());
    // Without the key (or with one the button would refuse) the button keeps
    // its indent: the writer always stores it, so only hand-made definitions
    // leave it out.
    const float indent = ReadOr(list, "textIndent", button->GetTextIndent(), IsFiniteFloat);
    // Gives -1 for a missing or out-of-range selection, and the test further down then skips the
    // setter.
    const std::int32_t alignment = ReadEnum(list, "textAlignment", kTextAlignmentItems);

    button->SetText(text.c_str());
    // Runs even without a key in the list; in that case it hands the button the indent just read
    // from it.
    button->SetTextIndent(indent);
    if (alignment >= 0)
        button->SetTextAlignment(pinxel::TextAlignment(alignment));
}

// The lambda adapts the setter, which takes a character pointer, to the string that LocalizeLabel
// holds. That string outlives the call, so the pointer stays valid while SetText runs.
void UI_TextButtonAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizeLabel<UI_TextButton>(node, &UI_TextButton::GetText,
                                 [](UI_TextButton& button, const UTF16String& text) { button.SetText(text.c_str()); });
}

intrusive_ptr<UI_Node> UI_TextButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_TextButton());
}

// ---- picture button

UI_PictureButtonAdapter::UI_PictureButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_PictureButton"), GetUI_ButtonAdapter(), true, false)
{
}

void UI_PictureButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kPictureButtonKeys);
}

void UI_PictureButtonAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_PictureButton* button = As<UI_PictureButton>(node);
    if (!button)
        return;
    list.SetBool("displayBorderAlways", button->ShouldDisplayBorderAlways());
    list.SetBool("displayBorderNever", button->ShouldDisplayBorderNever());
    list.SetString("imageName", button->GetImageBaseName());
}

// Unlike the general button settings, each key here has a fallback: a list with none of them turns
// both border flags off and sets an empty image name.
void UI_PictureButtonAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_PictureButton* button = As<UI_PictureButton>(node);
    if (!button)
        return;
    const bool always = ReadOr(list, "displayBorderAlways", false);
    // Both flags on cannot be drawn: the border is then always shown.
    const bool never = ReadOr(list, "displayBorderNever", false) && !always;
    const UTF8String imageName = ReadOr(list, "imageName", UTF8String());
    // The two values passed here are never both true: a definition with both keys on arrives as
    // always = true, never = false.
    button->SetDisplayBorderAlways(always);
    button->SetDisplayBorderNever(never);
    button->SetImageBaseName(imageName);
}

intrusive_ptr<UI_Node> UI_PictureButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_PictureButton());
}

// ---- owner-draw button

UI_OwnerDrawButtonAdapter::UI_OwnerDrawButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_OwnerDrawButton"), GetUI_ButtonAdapter(), true, false)
{
}

// The three property methods are empty: this control adds no settings to the ones its parent
// adapter handles, so the class contributes only the creation of the node.
void UI_OwnerDrawButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_OwnerDrawButtonAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_OwnerDrawButtonAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_OwnerDrawButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_OwnerDrawButton());
}

// ---- disclosure triangle, lock, link and pick-whip buttons

UI_DisclosureTriangleButtonAdapter::UI_DisclosureTriangleButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_DisclosureTriangleButton"), GetUI_PictureButtonAdapter(), true,
                         false)
{
}

// Nothing is listed, written or read here; image name and border flags belong to the picture
// button adapter, the parent given in the constructor.
void UI_DisclosureTriangleButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_DisclosureTriangleButtonAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_DisclosureTriangleButtonAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_DisclosureTriangleButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_DisclosureTriangleButton());
}

UI_LockButtonAdapter::UI_LockButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_LockButton"), GetUI_PictureButtonAdapter(), true, false)
{
}

// The lock, link and pick-whip adapters each return the same 16 by 16 square from their own
// override, so changing one does not affect the others.
PointT<float> UI_LockButtonAdapter::GetDefaultSize() const
{
    return PointT<float>(16, 16);
}

intrusive_ptr<UI_Node> UI_LockButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_LockButton());
}

UI_LinkButtonAdapter::UI_LinkButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_LinkButton"), GetUI_PictureButtonAdapter(), true, false)
{
}

PointT<float> UI_LinkButtonAdapter::GetDefaultSize() const
{
    return PointT<float>(16, 16);
}

intrusive_ptr<UI_Node> UI_LinkButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_LinkButton());
}

UI_PickWhipButtonAdapter::UI_PickWhipButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_PickWhipButton"), GetUI_PictureButtonAdapter(), true, false)
{
}

PointT<float> UI_PickWhipButtonAdapter::GetDefaultSize() const
{
    return PointT<float>(16, 16);
}

intrusive_ptr<UI_Node> UI_PickWhipButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_PickWhipButton());
}

// ---- check box

UI_CheckboxAdapter::UI_CheckboxAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_Checkbox"), GetUI_ButtonAdapter(), true, false)
{
}

void UI_CheckboxAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kCheckboxKeys);
}

void UI_CheckboxAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_Checkbox* box = As<UI_Checkbox>(node);
    if (!box)
        return;
    // Just two states survive a round trip: any value other than kCheckboxValueOn is written as
    // false and comes back as kCheckboxValueOff.
    list.SetBool("checked", box->GetValue() == kCheckboxValueOn);
    list.SetFloat("checkSize", box->GetCheckSize());
    list.SetUString("text", box->GetText());
    list.SetFloat("fontSize", box->GetFontSize());
}

// All four settings are assigned on each call, so a list without "checked" switches the box off
// and one without "text" empties its label. To change one setting, pass a list that holds the
// others too.
void UI_CheckboxAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_Checkbox* box = As<UI_Checkbox>(node);
    if (!box)
        return;
    const bool checked = ReadOr(list, "checked", false);
    // A size of -3 or NaN fails IsLength and becomes 14, the same as a missing key; a size of 0 is
    // kept.
    const float checkSize = ReadOr(list, "checkSize", kDefaultCheckSize, IsLength);
    const UTF16String text = ReadOr(list, "text", UTF16String());
    const float fontSize = ReadOr(list, "fontSize", kDefaultFontSize, IsLength);
    box->SetValue(checked ? kCheckboxValueOn : kCheckboxValueOff);
    box->SetCheckSize(checkSize);
    box->SetText(text.c_str());
    box->SetFontSize(fontSize);
}

// Only the label text goes through localisation; size and checked state are not touched.
void UI_CheckboxAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizeLabel<UI_Checkbox>(node, &UI_Checkbox::GetText,
                               [](UI_Checkbox& box, const UTF16String& text) { box.SetText(text.c_str()); });
}

// The height of 14 equals kDefaultCheckSize, but the two are separate numbers, so a change to one
// must be made in the other to keep them equal.
PointT<float> UI_CheckboxAdapter::GetDefaultSize() const
{
    return PointT<float>(80, 14);
}

intrusive_ptr<UI_Node> UI_CheckboxAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_Checkbox());
}

// ---- radio button and radio group

UI_RadioButtonAdapter::UI_RadioButtonAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_RadioButton"), GetUI_ButtonAdapter(), true, false)
{
}

void UI_RadioButtonAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kRadioButtonKeys);
}

// Whether the radio button is selected is not written, so a definition restores only its label and
// font size.
void UI_RadioButtonAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_RadioButton* radio = As<UI_RadioButton>(node);
    if (!radio)
        return;
    list.SetUString("text", radio->GetText());
    list.SetFloat("fontSize", radio->GetFontSize());
}

// Absent keys reset the control to an empty label and the default font size of 11 instead of
// leaving the present ones.
void UI_RadioButtonAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_RadioButton* radio = As<UI_RadioButton>(node);
    if (!radio)
        return;
    const UTF16String text = ReadOr(list, "text", UTF16String());
    const float fontSize = ReadOr(list, "fontSize", kDefaultFontSize, IsLength);
    radio->SetText(text.c_str());
    radio->SetFontSize(fontSize);
}

void UI_RadioButtonAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizeLabel<UI_RadioButton>(node, &UI_RadioButton::GetText,
                                  [](UI_RadioButton& radio, const UTF16String& text) { radio.SetText(text.c_str()); });
}

PointT<float> UI_RadioButtonAdapter::GetDefaultSize() const
{
    return PointT<float>(100, 14);
}

intrusive_ptr<UI_Node> UI_RadioButtonAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_RadioButton());
}

UI_RadioGroupAdapter::UI_RadioGroupAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_RadioGroup"), GetUI_ControlViewAdapter(), true, true)
{
}

// The group has no keys of its own; what sets this adapter apart is how it adds and removes
// children.
void UI_RadioGroupAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_RadioGroupAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_RadioGroupAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

// Straight to the parent's own child handling, so a radio group ties each
// radio button to itself. A missing node is still the host's mistake.
void UI_RadioGroupAdapter::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    // Both pointers are tested before parent is dereferenced below; the quoted condition is the
    // text reported with the violation.
    if (!(parent && child))
        zarncore::debug::ContractViolation("parent != 0 && child != 0", kAdapterSource, 1419);
    // The call goes through the node and not through an adapter, so the type of the parent decides
    // what adding a child means.
    parent->ChildPushBack(child);
}

// Mirrors ChildPushBack with the same check and the same direct call, so a child leaves by the
// route it came in. Change the two together.
void UI_RadioGroupAdapter::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    if (!(parent && child))
        zarncore::debug::ContractViolation("parent != 0 && child != 0", kAdapterSource, 1425);
    parent->ChildRemove(child);
}

PointT<float> UI_RadioGroupAdapter::GetDefaultSize() const
{
    return PointT<float>(150, 150);
}

intrusive_ptr<UI_Node> UI_RadioGroupAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_RadioGroup(true));
}

// ---- divider

UI_DividerAdapter::UI_DividerAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_Divider"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_DividerAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_DividerAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_DividerAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

// Much wider than high, so a new divider starts out as a horizontal line.
PointT<float> UI_DividerAdapter::GetDefaultSize() const
{
    return PointT<float>(120, 2);
}

intrusive_ptr<UI_Node> UI_DividerAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_Divider());
}

// ---- static text and image

UI_StaticTextAdapter::UI_StaticTextAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_StaticText"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_StaticTextAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kStaticTextKeys);
}

// The text comes from GetValue, which is also what Localize reads, so a label localised earlier is
// written in its localised form.
void UI_StaticTextAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const
{
    const UI_StaticText* label = As<UI_StaticText>(node);
    if (!label)
        return;
    list.SetUString("text", label->GetValue());
    list.SetFloat("fontSize", label->GetFontSize());
    list.SetBool("multiLine", label->GetIsMultiline());
    // forArchive matters only for the two enumerations; the other settings are written the same
    // way in both modes.
    WriteEnum(list, "alignment", label->GetAlignment(), kControlAlignmentItems, forArchive);
    WriteEnum(list, "textTruncation", label->GetTextTruncation(), kTextTruncationItems, forArchive);
}

// Mixes two policies. Text, font size and the multi-line flag return to defaults when their keys
// are missing, while alignment and truncation keep the label's current setting, since their
// setters run only for a valid index.
void UI_StaticTextAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_StaticText* label = As<UI_StaticText>(node);
    if (!label)
        return;
    const UTF16String text = ReadOr(list, "text", UTF16String());
    const float fontSize = ReadOr(list, "fontSize", kDefaultFontSize, IsLength);
    const bool multiLine = ReadOr(list, "multiLine", false);
    const std::int32_t alignment = ReadEnum(list, "alignment", kControlAlignmentItems);
    const std::int32_t truncation = ReadEnum(list, "textTruncation", kTextTruncationItems);
    label->SetValue(text.c_str());
    label->SetFontSize(fontSize);
    label->SetIsMultiline(multiLine);
    // Index 0 is a real choice ("LeftTop"), so the test has to be for 0 or more; testing for
    // non-zero would lose it and let -1 through.
    if (alignment >= 0)
        label->SetAlignment(ControlAlignment(alignment));
    // The cast relies on the item order: "path ellipsis" is index 3 and becomes the truncation
    // with value 3.
    if (truncation >= 0)
        label->SetTextTruncation(pinxel::TextTruncation(truncation));
}

void UI_StaticTextAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizeLabel<UI_StaticText>(node, &UI_StaticText::GetValue,
                                 [](UI_StaticText& label, const UTF16String& text) { label.SetValue(text.c_str()); });
}

intrusive_ptr<UI_Node> UI_StaticTextAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_StaticText());
}

UI_StaticImageAdapter::UI_StaticImageAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_StaticImage"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_StaticImageAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kStaticImageKeys);
}

void UI_StaticImageAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    if (const UI_StaticImage* image = As<UI_StaticImage>(node))
        list.SetString("imageName", image->GetImageName());
}

// A missing name is passed on as an empty string, so it replaces the present image name instead of
// keeping it.
void UI_StaticImageAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    if (UI_StaticImage* image = As<UI_StaticImage>(node))
        image->SetImageName(ReadOr(list, "imageName", UTF8String()));
}

intrusive_ptr<UI_Node> UI_StaticImageAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_StaticImage());
}

// ---- progress bar and level meter

UI_ProgressBarAdapter::UI_ProgressBarAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_ProgressBar"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_ProgressBarAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kProgressBarKeys);
}

void UI_ProgressBarAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_ProgressBar* bar = As<UI_ProgressBar>(node);
    if (!bar)
        return;
    // Both counts are stored as 32-bit unsigned numbers and read back into unsigned long.
    list.SetUInt32("amount", std::uint32_t(bar->GetAmount()));
    list.SetUInt32("total", std::uint32_t(bar->GetTotal()));
}

void UI_ProgressBarAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_ProgressBar* bar = As<UI_ProgressBar>(node);
    if (!bar)
        return;
    // The ul suffix gives the fallback the same type as the variable, so the value is read as an
    // unsigned long and not as an int.
    const unsigned long amount = ReadOr(list, "amount", 0ul);
    const unsigned long total = ReadOr(list, "total", 0ul);
    // Amount and total go in through one call, so the bar never sees a new amount against an old
    // total. With neither key present it receives 0 of 0.
    bar->SetProgress(amount, total);
}

intrusive_ptr<UI_Node> UI_ProgressBarAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_ProgressBar());
}

UI_LevelMeterAdapter::UI_LevelMeterAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_LevelMeter"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_LevelMeterAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kLevelMeterKeys);
}

void UI_LevelMeterAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_LevelMeter* meter = As<UI_LevelMeter>(node);
    if (!meter)
        return;
    list.SetBool("isVertical", meter->IsOrientationVertical());
    list.SetBool("showClipIndicator", meter->GetShowClipIndicator());
    list.SetUInt32("clipIndicatorSize", std::uint32_t(meter->GetClipIndicatorSize()));
    // Under the name "defaultLevel" the meter's level at the moment of writing is stored, so a
    // definition saved while the meter shows a signal starts at that level next time.
    list.SetFloat("defaultLevel", meter->GetLevel());
    list.SetFloat("cautionThreshold", meter->GetCautionThreshold());
    list.SetFloat("warningThreshold", meter->GetWarningThreshold());
}

// Every key has a fallback, so an empty list gives a vertical meter with its clip indicator shown,
// level 0 and thresholds of 0.625 and 0.9375, whatever the meter held before.
void UI_LevelMeterAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_LevelMeter* meter = As<UI_LevelMeter>(node);
    if (!meter)
        return;
    const bool vertical = ReadOr(list, "isVertical", true);
    const bool showClip = ReadOr(list, "showClipIndicator", true);
    // The meter refuses sizes past LONG_MAX / 2 (a negative size come through
    // an unsigned conversion).
    const unsigned long clipSize =
        ReadOr(list, "clipIndicatorSize", kDefaultClipIndicatorSize,
               [](unsigned long v) { return v <= static_cast<unsigned long>(LONG_MAX / 2); });
    // Any level is taken: the meter pins it to its scale.
    const float level = ReadOr(list, "defaultLevel", 0.0f);
    // Each threshold is checked alone and only for being finite; caution and warning are not
    // compared with each other here.
    const float caution = ReadOr(list, "cautionThreshold", kDefaultCautionThreshold, IsFiniteFloat);
    const float warning = ReadOr(list, "warningThreshold", kDefaultWarningThreshold, IsFiniteFloat);
    meter->SetOrientation(vertical);
    meter->SetShowClipIndicator(showClip);
    // A -1 that arrives as ULONG_MAX lies above the limit, so the default size is set in its
    // place; a size exactly at LONG_MAX / 2 still passes.
    meter->SetClipIndicatorSize(clipSize);
    meter->SetLevel(level);
    meter->SetCautionThreshold(caution);
    meter->SetWarningThreshold(warning);
}

// Tall and narrow, which fits the vertical orientation that SetProperties assumes when the key is
// missing.
PointT<float> UI_LevelMeterAdapter::GetDefaultSize() const
{
    return PointT<float>(10, 150);
}

intrusive_ptr<UI_Node> UI_LevelMeterAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_LevelMeter());
}

// ---- outline box

UI_OutlineBoxAdapter::UI_OutlineBoxAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_OutlineBox"), GetUI_ControlViewAdapter(), true, true)
{
}

void UI_OutlineBoxAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kOutlineBoxKeys);
}

// The key has the same spelling as the button's "cornerRadius", but this adapter descends from the
// control view adapter, so the two are handled separately.
void UI_OutlineBoxAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    if (const UI_OutlineBox* box = As<UI_OutlineBox>(node))
        list.SetFloat("cornerRadius", box->GetCornerRadius());
}

void UI_OutlineBoxAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    // A radius the box would refuse (negative, not finite) takes the default.
    if (UI_OutlineBox* box = As<UI_OutlineBox>(node))
        box->SetCornerRadius(ReadOr(list, "cornerRadius", 0.0f, IsLength));
}

PointT<float> UI_OutlineBoxAdapter::GetDefaultSize() const
{
    return PointT<float>(200, 200);
}

intrusive_ptr<UI_Node> UI_OutlineBoxAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_OutlineBox());
}

// ---- accessors

#define ZARN_ADAPTER_ACCESSOR(Adapter)                                                                                 \
    const Adapter* Get##Adapter()                                                                                      \
    {                                                                                                                  \
        static const Adapter adapter;                                                                                  \
        return &adapter;                                                                                               \
    }

// Each accessor builds its adapter on the first call and returns the same non-null pointer from
// then on; callers must not delete it. A constructor calls its parent's accessor, so the parent is
// complete before the child and is destroyed after it at exit. Parent links must therefore never
// form a loop, because an accessor would then re-enter its own unfinished initialisation.
ZARN_ADAPTER_ACCESSOR(UI_ButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_TextButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_PictureButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_OwnerDrawButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_DisclosureTriangleButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_LockButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_LinkButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_PickWhipButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_CheckboxAdapter)
ZARN_ADAPTER_ACCESSOR(UI_RadioButtonAdapter)
ZARN_ADAPTER_ACCESSOR(UI_RadioGroupAdapter)
ZARN_ADAPTER_ACCESSOR(UI_DividerAdapter)
ZARN_ADAPTER_ACCESSOR(UI_StaticTextAdapter)
ZARN_ADAPTER_ACCESSOR(UI_StaticImageAdapter)
ZARN_ADAPTER_ACCESSOR(UI_ProgressBarAdapter)
ZARN_ADAPTER_ACCESSOR(UI_LevelMeterAdapter)
ZARN_ADAPTER_ACCESSOR(UI_OutlineBoxAdapter)

#undef ZARN_ADAPTER_ACCESSOR

} // namespace ui
} // namespace zarnui
