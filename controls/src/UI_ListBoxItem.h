// UI_ListBoxItem is one row (or, in a horizontal list, one column) of a
// UI_ListBox: it paints its background and its label, may carry a check box,
// and turns clicks and pointer moves into requests to its list. The item
// never changes the list's selection itself: it calls the request callbacks
// the list installs, and the list decides. The list box makes items from
// texts, or a host makes them and hands them over; either way they live as
// children of the list's scroll content. Construction is two-phase: Init
// builds the children.
#pragma once

#include "UI_Checkbox.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace ui {
class MouseEvent;
}

namespace controls {

class UI_ButtonChangedMessage;
class UI_ListBox;
class UI_StaticText;

class ZARNUI_API UI_ListBoxItem : public ui::UI_SubView {
public:
    // The item, the modifier keys of the click and whether it asks to be
    // selected (false: a Ctrl-click on a selected item).
    typedef boost::shared_ptr<boost::function<void(intrusive_ptr<UI_ListBoxItem>, Flags<unsigned char>, bool)>>
        RequestSelectionChangeFunctionP;
    typedef boost::shared_ptr<boost::function<void(intrusive_ptr<UI_ListBoxItem>, bool)>>
        RequestHighlightChangeFunctionP;
    typedef boost::shared_ptr<boost::function<void(CheckboxValue)>> RequestCheckboxChangeFunctionP;
    typedef boost::shared_ptr<boost::function<void(intrusive_ptr<UI_ListBoxItem>, const RectT<float>&)>>
        SizeChangedFunctionP;
    typedef boost::shared_ptr<boost::function<void(const ui::MouseEvent&)>> HandledMouseEventFunctionP;

    explicit UI_ListBoxItem(bool hasCheckbox = false);
    ~UI_ListBoxItem() override;

    static float GetCheckboxSize() { return 14.0f; }
    static RectT<float> GetCheckboxRect() { return RectT<float>(4.0f, 1.0f, 14.0f, 14.0f); }
    // Narrower than this the label hides (its width stays at this).
    static float GetMinimumLabelWidth() { return 10.0f; }
    // Until the first size update.
    static float GetInitialLabelWidth() { return 200.0f; }
    // Right of the check box and a gap when there is one.
    float GetLabelLeft() const { return mHasCheckbox ? 24.0f : 4.0f; }

    // --- UI_Node ---------------------------------------------------------------------------
    // The row (DrawItem), then the children; the surface state comes back
    // even when drawing raises.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // A left press (or, in a list that selects on release, a release) asks
    // for the selection; a move asks for the highlight and a mouse-over
    // change to drop it. The release of a double click only passes the
    // focus on.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The base behaviour, then UpdateSize.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // --- the item ----------------------------------------------------------------------------
    // Makes the label (and the check box) once; a second call breaks the
    // contract (105/25).
    virtual void Init(const UTF16String& label);
    // Ignored unless the state changes and the item is selectable; a change
    // invalidates the item.
    virtual void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }
    // As SetSelected.
    virtual void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return mHighlighted; }
    // Only with a check box: sets its value and invalidates.
    virtual void SetCheckboxState(const CheckboxValue& value);
    // The check box's value; 1 (ticked) for an item without one.
    CheckboxValue GetCheckboxState() const;
    // Theme colour ids, stored only: the next paint takes them.
    virtual void SetSelectionColor(unsigned colourId);
    virtual void SetHighlightColor(unsigned colourId);
    unsigned GetSelectionColor() const { return mSelectionColour; }
    unsigned GetHighlightColor() const { return mHighlightColour; }

    // Clearing it keeps a selection or highlight already shown.
    void SetSelectable(bool selectable) { mSelectable = selectable; }
    bool IsSelectable() const { return mSelectable; }
    bool HasCheckbox() const { return mHasCheckbox; }

    // Null before Init (and the check box null for an item without one).
    intrusive_ptr<UI_StaticText> GetItemLabel() const;
    intrusive_ptr<UI_Checkbox> GetCheckbox() const;

    // Each replaces the stored callable; a null pointer removes it.
    void SetRequestSelectionChangeNotify(const RequestSelectionChangeFunctionP& f);
    void SetRequestHighlightChangeNotify(const RequestHighlightChangeFunctionP& f);
    void SetRequestCheckboxNotify(const RequestCheckboxChangeFunctionP& f);
    void SetSizeChangeNotify(const SizeChangedFunctionP& f);
    void SetHandledMouseEventNotify(const HandledMouseEventFunctionP& f);

protected:
    // The check box's change listener: passes its new value to the request
    // check box callback.
    virtual void CheckboxChanged(UI_ButtonChangedMessage* message);
    // Fits the label and the check box to the rectangle, then tells the
    // size changed callback.
    virtual void UpdateSize(const RectT<float>& rect);
    // The row in the highlight, selection or list colour, with the divider
    // when the list shows one.
    virtual void DrawItem(pinxel::Pinxel* context) const;

private:
    friend class UI_ListBox;

    // The list's private bookkeeping: which list holds the item and where.
    void TellListOfState();

    unsigned mSelectionColour;
    unsigned mHighlightColour;
    bool mSelected;
    bool mHighlighted;
    intrusive_ptr<UI_StaticText> mLabel;
    intrusive_ptr<UI_Checkbox> mCheckbox;
    bool mHasCheckbox;
    bool mSelectable;
    RequestSelectionChangeFunctionP mRequestSelectionChange;
    RequestHighlightChangeFunctionP mRequestHighlightChange;
    RequestCheckboxChangeFunctionP mRequestCheckboxChange;
    SizeChangedFunctionP mSizeChanged;
    HandledMouseEventFunctionP mHandledMouseEvent;
    // Emptied with the item, so a check box a host still holds never calls
    // a destroyed item.
    SharedFunctions<UI_MessageFunctionP> mCheckboxHandlers;
    // Set while a list holds the item: its index there, so that the list
    // finds an item without a search.
    UI_ListBox* mList;
    unsigned long mListIndex;
};

} // namespace controls
} // namespace zarnui
