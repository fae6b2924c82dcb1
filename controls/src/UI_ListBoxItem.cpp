/*
 * Turns mouse input on one row into requests to the list that holds it, and paints the row from
 * flags that are set from outside. A press or a move goes out through an installed callable; the
 * answer comes back through SetSelected or SetHighlighted, which repaint the row and report its
 * new look to the list. A change of size runs through UpdateSize, which fits the label and the
 * check box first and tells the size callback afterwards. Every callable may be absent, and one
 * that runs may replace itself or take the item out of its list.
 */
#include "UI_ListBoxItem.h"

#include "ListBoxDrawing.h"
#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"
#include "UI_ListBox.h"
#include "UI_MessageHandler.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_StaticText.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

namespace {

const unsigned kDefaultSelectionColour = 234;
const unsigned kDefaultHighlightColour = 235;
// The check box's right edge: an item narrower than this cannot show it.
const float kCheckboxRightEdge = 18.0f;

} // namespace

UI_ListBoxItem::UI_ListBoxItem(bool hasCheckbox)
    : mSelectionColour(kDefaultSelectionColour),
      mHighlightColour(kDefaultHighlightColour),
      mSelected(false),
      mHighlighted(false),
      mHasCheckbox(hasCheckbox),
      mSelectable(true),
      mCheckboxHandlers(true),
      mList(nullptr),
      mListIndex(0)
{
    UI_SetNodeID("UI_ListBoxItem");
}

UI_ListBoxItem::~UI_ListBoxItem() {}

void UI_ListBoxItem::Init(const UTF16String& text)
{
    // A second run would add another label as a child, while the first stayed in the item with
    // nothing left pointing to it.
    ZARN_REQUIRE(!mLabel);
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    mLabel = label;
    // The width of 200 is provisional: the UpdateSize call at the end of Init replaces it with the
    // item's own width less 4, or less 24 with a check box.
    label->UI_SetLocalRectF(RectT<float>(GetLabelLeft(), 0, GetInitialLabelWidth(), UI_GetLocalRectF(false).height));
    label->SetValue(text);
    label->UI_Show(true);
    ChildPushBack(label);
    if (mHasCheckbox) {
        intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
        mCheckbox = box;
        box->UI_SetLocalRectF(GetCheckboxRect());
        box->UI_Show(true);
        const UI_MessageFunctionP changed = ui::MakeMessageHandler(&UI_ListBoxItem::CheckboxChanged, this);
        mCheckboxHandlers.Add(changed);
        box->NotifyWhenChanged(changed);
        ChildPushBack(box);
    }
    // The item may have had its size before its children existed, so they are fitted here instead
    // of waiting for the next change of size.
    UpdateSize(UI_GetLocalRectF(false));
}

void UI_ListBoxItem::UI_SizeChanged(const RectT<float>& rect)
{
    ui::UI_SubView::UI_SizeChanged(rect);
    UpdateSize(rect);
}

// An item 30 wide with a check box leaves 30 - 24 = 6 for the label, under the minimum of 10, so
// the label hides and keeps a width of 10. At 34 wide exactly 10 remain and it shows.
void UI_ListBoxItem::UpdateSize(const RectT<float>& rect)
{
    if (mLabel) {
        float width = rect.width - GetLabelLeft();
        const bool fits = width >= GetMinimumLabelWidth();
        if (!fits)
            width = GetMinimumLabelWidth();
        // The shown flag itself, not UI_IsShown: a label of no height must
        // still come back once the item grows.
        mLabel->UI_Show(fits);
        mLabel->UI_SetLocalRectF(RectT<float>(GetLabelLeft(), 0, width, rect.height));
    }
    if (mCheckbox) {
        // The box starts at 4 and is 14 wide, hence the limit of 18.
        mCheckbox->UI_Show(rect.left + rect.width >= kCheckboxRightEdge);
        mCheckbox->UI_SetLocalRectF(GetCheckboxRect());
    }
    // Told last, so that the listener finds the label and the check box already fitted. The
    // temporary pointer holds the item during the call.
    if (mSizeChanged)
        (*mSizeChanged)(intrusive_ptr<UI_ListBoxItem>(this), rect);
}

void UI_ListBoxItem::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    DrawItem(context);
    ui::UI_SubView::UI_Draw(context);
}

void UI_ListBoxItem::DrawItem(pinxel::Pinxel* context) const
{
    // Looked up at each paint, so an item outside any list simply draws without a divider.
    const UI_ListBox* list = ui::FindAncestorOfType<const UI_ListBox>(this, true);
    const bool divider = list && list->GetDisplaysDivider();
    DrawListBoxItem(context, UI_GetLocalRectF(false), mLabel.get(), mHighlighted, mSelected,
                    ui::GetColor(mHighlightColour), ui::GetColor(mSelectionColour), divider);
}

bool UI_ListBoxItem::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    // A callback may take the item out of its list.
    const intrusive_ptr<UI_ListBoxItem> self(this);
    const UI_ListBox* list = ui::FindAncestorOfType<UI_ListBox>(this, true);
    const bool selectOnUp = list && list->GetSelectableOnMouseUp();
    const bool left = (event.GetButton() & ui::MouseEvent::kLeftButton) != 0;
    const ui::MouseEvent::Action action = event.GetAction();
    if ((left && action == ui::MouseEvent::kActionDown) || (selectOnUp && action == ui::MouseEvent::kActionUp)) {
        if (ui::UI_Node* parent = UI_GetParentNode())
            parent->UI_GainKeyboardFocus();
        if (mRequestSelectionChange) {
            const Flags<unsigned char> modifiers = event.GetModKey();
            // Only Ctrl on a selected item asks with false. A plain click on a selected item still
            // asks with true, which leaves the list to decide about the other items.
            const bool deselect = modifiers.IsSet(UI_ListBox::kModifierControl) && mSelected;
            // A copy: the callback may replace the stored one.
            const RequestSelectionChangeFunctionP f = mRequestSelectionChange;
            (*f)(self, modifiers, !deselect);
        }
    } else if (action == ui::MouseEvent::kActionUp && left && event.GetClickCount() == 2) {
        // A list that selects on release never gets here, since the first branch takes every
        // release. The answer of false also skips the handled callback below.
        if (ui::UI_Node* parent = UI_GetParentNode())
            parent->UI_GainKeyboardFocus();
        return false;
    } else if (action == ui::MouseEvent::kActionMove || action == ui::MouseEvent::kActionMouseOver) {
        if (mRequestHighlightChange) {
            const RequestHighlightChangeFunctionP f = mRequestHighlightChange;
            (*f)(self, action == ui::MouseEvent::kActionMove);
        }
    } else {
        return false;
    }
    // Read only now, because the request may have replaced or removed it; self keeps the item
    // alive for this access.
    if (mHandledMouseEvent) {
        const HandledMouseEventFunctionP f = mHandledMouseEvent;
        (*f)(event);
    }
    return true;
}

// An item that is not selectable refuses both directions: a row selected before
// SetSelectable(false) stays selected until it is selectable again.
void UI_ListBoxItem::SetSelected(bool selected)
{
    if (selected == mSelected || !mSelectable)
        return;
    mSelected = selected;
    UI_Invalidate(nullptr);
    TellListOfState();
}

void UI_ListBoxItem::SetHighlighted(bool highlighted)
{
    if (highlighted == mHighlighted || !mSelectable)
        return;
    mHighlighted = highlighted;
    UI_Invalidate(nullptr);
    TellListOfState();
}

// The list keeps sets of the items that show as selected or highlighted. Code that writes either
// flag must report here, or those sets no longer match the rows.
void UI_ListBoxItem::TellListOfState()
{
    if (mList)
        mList->ItemStateChanged(this);
}

CheckboxValue UI_ListBoxItem::GetCheckboxState() const
{
    return mCheckbox ? mCheckbox->GetValue() : kCheckboxValueOn;
}

void UI_ListBoxItem::SetCheckboxState(const CheckboxValue& value)
{
    if (!mCheckbox)
        return;
    mCheckbox->SetValue(value);
    UI_Invalidate(nullptr);
}

void UI_ListBoxItem::SetSelectionColor(unsigned colourId)
{
    // An unknown id would only fail at the next paint, inside the window's
    // procedure.
    ZARN_REQUIRE(ui::Theme::Get().HasColor(colourId));
    mSelectionColour = colourId;
}

void UI_ListBoxItem::SetHighlightColor(unsigned colourId)
{
    ZARN_REQUIRE(ui::Theme::Get().HasColor(colourId));
    mHighlightColour = colourId;
}

void UI_ListBoxItem::CheckboxChanged(UI_ButtonChangedMessage*)
{
    if (mRequestCheckboxChange && mCheckbox) {
        const RequestCheckboxChangeFunctionP f = mRequestCheckboxChange;
        (*f)(mCheckbox->GetValue());
    }
}

intrusive_ptr<UI_StaticText> UI_ListBoxItem::GetItemLabel() const { return mLabel; }

intrusive_ptr<UI_Checkbox> UI_ListBoxItem::GetCheckbox() const { return mCheckbox; }

void UI_ListBoxItem::SetRequestSelectionChangeNotify(const RequestSelectionChangeFunctionP& f)
{
    mRequestSelectionChange = f;
}

void UI_ListBoxItem::SetRequestHighlightChangeNotify(const RequestHighlightChangeFunctionP& f)
{
    mRequestHighlightChange = f;
}

void UI_ListBoxItem::SetRequestCheckboxNotify(const RequestCheckboxChangeFunctionP& f) { mRequestCheckboxChange = f; }

void UI_ListBoxItem::SetSizeChangeNotify(const SizeChangedFunctionP& f) { mSizeChanged = f; }

void UI_ListBoxItem::SetHandledMouseEventNotify(const HandledMouseEventFunctionP& f) { mHandledMouseEvent = f; }

} // namespace controls
} // namespace zarnui
