// UI_ListBox shows a vertical (or horizontal) run of UI_ListBoxItem rows in
// a UI_ScrollView. It keeps the items in order and the selection as a set of
// item indices, moves the selection by mouse and keyboard (Shift and Ctrl
// for several items, the arrow keys, a typed first letter), tracks an
// optional pointer highlight, and tells its owner through three callbacks.
// Dialogs, the popup list box and panels build on it.
//
// The list is made for many rows: appending places only the new row,
// finding a row's index, selecting and highlighting cost no walk over the
// other rows, and painting visits only the rows in the paint.
#pragma once

#include "UI_Checkbox.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <unordered_set>
#include <vector>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace ui {
class KeyboardEvent;
class MouseEvent;
}

namespace controls {

class UI_ListBoxItem;
class UI_ScrollView;
class ListBoxContentView;

class ZARNUI_API UI_ListBox : public ui::UI_SubView {
public:
    typedef boost::shared_ptr<boost::function<void()>> ItemSelectedFunctionP;
    typedef boost::shared_ptr<boost::function<void()>> ItemHighlightedFunctionP;
    typedef boost::shared_ptr<boost::function<void(const ui::MouseEvent&)>> ItemHandledMouseEventFunctionP;
    typedef std::set<unsigned long> SelectionSet;

    // Modifier flags of the node layer that the selection rules read.
    enum {
        kModifierShift = 0x2,
        kModifierControl = 0x4,
        kModifierCapsLock = 0x8
    };

    UI_ListBox(bool horizontal = false, bool itemsHaveCheckboxes = false, bool itemsTrackHighlight = false);
    ~UI_ListBox() override;

    // --- UI_Node -----------------------------------------------------------------------------
    // Background, the scroll view clipped to the list, then the frame.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // Events no item handled: a click on empty space, a move off the rows.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The arrow keys and type-to-select.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return true; }
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_GainKeyboardFocusFromAdvance() override;
    // The base behaviour, then UpdateSize.
    void UI_SizeChanged(const RectT<float>& rect) override;
    // Brings the scroll view up to date first: a point meets the rows where
    // the paint will show them.
    bool UI_HitTest(const PointT<float>& localPoint) const override;

    // --- set-up ------------------------------------------------------------------------------
    // Makes the scroll view and measures the row height. Completes the list
    // once: a later call (a dialog completing a list its layout adapter
    // already completed) changes nothing. Until then every insertion is
    // ignored.
    virtual void Init();

    void SetSupportMultipleSelections(bool support) { mSupportMultipleSelections = support; }
    bool GetSupportMultipleSelections() const { return mSupportMultipleSelections; }
    void SetSupportNoneSelected(bool support) { mSupportNoneSelected = support; }
    bool GetSupportNoneSelected() const { return mSupportNoneSelected; }
    void SetSupportDeselectAllOnEmptyListClick(bool support) { mSupportDeselectAllOnEmptyListClick = support; }
    bool GetSupportDeselectAllOnEmptyListClick() const { return mSupportDeselectAllOnEmptyListClick; }
    void SetSelectWithKeyboard(bool select) { mSelectWithKeyboard = select; }
    bool GetSelectWithKeyboard() const { return mSelectWithKeyboard; }
    void SetSelectableOnMouseUp(bool select) { mSelectableOnMouseUp = select; }
    bool GetSelectableOnMouseUp() const { return mSelectableOnMouseUp; }
    void SetDisplaysDivider(bool displays) { mDisplaysDivider = displays; }
    // A horizontal list never draws dividers.
    bool GetDisplaysDivider() const { return IsVertical() && mDisplaysDivider; }
    // Invalidates the list when it holds items.
    void SetIndicateFocus(bool indicate);
    bool GetIndicateFocus() const { return mIndicateFocus; }
    bool IsVertical() const { return !mHorizontal; }
    bool GetItemsHaveCheckboxes() const { return mItemsHaveCheckboxes; }
    bool GetItemsTrackHighlight() const { return mItemsTrackHighlight; }
    // The height of a text row, from the theme font at Init.
    float GetRowHeight() const { return mRowHeight; }

    // Theme colour ids, handed to every item.
    void SetSelectionColor(unsigned colourId);
    void SetHighlightColor(unsigned colourId);
    unsigned GetSelectionColor() const { return mSelectionColour; }
    unsigned GetHighlightColor() const { return mHighlightColour; }

    void SetItemSelectedCallback(const ItemSelectedFunctionP& f) { mItemSelected = f; }
    void SetItemHighlightedCallback(const ItemHighlightedFunctionP& f) { mItemHighlighted = f; }
    void SetItemHandledMouseEventCallback(const ItemHandledMouseEventFunctionP& f) { mItemHandledMouseEvent = f; }

    // Null before Init.
    intrusive_ptr<UI_ScrollView> GetScrollView() const;

    // --- items -------------------------------------------------------------------------------
    // Before the item at the index; an index at or past the end appends. A
    // host's item is required, must be held by no container (another list,
    // another node) and must not be this list or one above it (105/25,
    // nothing changed). Selected indices and the anchor at or after the
    // index move along with their items.
    void InsertItem(unsigned long index, intrusive_ptr<UI_ListBoxItem> item);
    void AppendItem(intrusive_ptr<UI_ListBoxItem> item);
    // A new text row (with a check box when the list's items have them).
    void InsertItem(unsigned long index, const UTF16String& text);
    void AppendItem(const UTF16String& text);
    // Ignored out of range. The removed index leaves the selection (and the
    // anchor, which is then none); later indices move down. No notification.
    void RemoveItem(unsigned long index);
    // Empties the list, the selection and the anchor; no notification.
    virtual void ClearItems();

    unsigned long CountItems() const { return static_cast<unsigned long>(mItems.size()); }
    // Null out of range.
    intrusive_ptr<UI_ListBoxItem> GetItem(unsigned long index) const;
    // 1 out of range.
    CheckboxValue GetCheckboxState(unsigned long index) const;
    // Ignored out of range.
    void SetCheckboxState(unsigned long index, CheckboxValue value);
    // Along the list the sum of the items' extents, across it the largest.
    RectT<float> GetMaxSize() const;

    // --- selection and highlight -----------------------------------------------------------
    SelectionSet GetSelectedItems() const { return mSelection; }
    // The index last selected by a plain click, a Ctrl-click or a key; -1
    // for none.
    long GetAnchor() const { return mAnchor; }
    // Ignored out of range. As a plain click (true) or a Ctrl-click (false).
    void SelectItem(unsigned long index, bool plainClick);
    // Only when none selected is supported: asks each item in turn to be
    // deselected (one notification per item).
    void DeselectAllItems();
    // Ignored out of range.
    void HighlightItem(unsigned long index);

protected:
    // Fits the scroll view to the rectangle and the items across the view.
    virtual void UpdateSize(const RectT<float>& rect);
    virtual void DrawBackground(pinxel::Pinxel* context) const;
    virtual void DrawFrame(pinxel::Pinxel* context) const;
    // The selection rules of a click (or of SelectItem) on an item.
    virtual void ItemRequestsSelectionChange(intrusive_ptr<UI_ListBoxItem> item, Flags<unsigned char> modifiers,
                                             bool select);
    // Call the item selected and item highlighted callbacks.
    virtual void SelectionChanged();
    virtual void HighlightChanged();
    // Places every item after the one before it and sizes the content.
    virtual void LayoutItems();
    // Installs the list's callbacks and colours on a new item and places it.
    virtual void InitializeItem(intrusive_ptr<UI_ListBoxItem> item);

    void ItemRequestsHighlightChange(intrusive_ptr<UI_ListBoxItem> item, bool highlight);
    void HandledMouseEventChanged(const ui::MouseEvent& event);
    void ItemSizeChanged();

private:
    friend class UI_ListBoxItem;
    friend class ListBoxContentView;

    // The index of an item this list holds, or -1.
    long IndexOf(const UI_ListBoxItem* item) const;
    void InsertItemAt(unsigned long index, intrusive_ptr<UI_ListBoxItem> item);
    intrusive_ptr<UI_ListBoxItem> MakeTextItem(const UTF16String& text) const;
    void SelectIndex(unsigned long index, bool* changed);
    void DeselectAllShown(bool keepShown, const UI_ListBoxItem* keep);
    void UnhighlightAllBut(const UI_ListBoxItem* keep);
    // Puts the item at the position along the list (across, at the view's
    // extent); answers its extent along the list.
    float PlaceItem(UI_ListBoxItem* item, float position);
    // Places the items from the index on, each after the one before it.
    void LayoutFrom(unsigned long first);
    // The content rectangle for the items' end, UpdateSize and a repaint.
    void FinishLayout();
    // What appends left to do: FinishLayout and showing the last appended
    // item, once for a whole run of appends. Every entry that reads or
    // moves the scroll view calls it first.
    void FinishPendingAppends() const;
    // An item told of a change of its rectangle.
    void ItemRectChanged(UI_ListBoxItem* item);
    // An item told of a change of its selected or highlighted look.
    void ItemStateChanged(UI_ListBoxItem* item);
    void ForgetItem(UI_ListBoxItem* item);
    float AlongStart(const RectT<float>& r) const { return mHorizontal ? r.left : r.top; }
    float AlongExtent(const RectT<float>& r) const { return mHorizontal ? r.width : r.height; }
    float AcrossExtent(const RectT<float>& r) const { return mHorizontal ? r.height : r.width; }
    // The first item whose far edge passes the position (binary search).
    unsigned long FirstItemReaching(float position) const;

    intrusive_ptr<UI_ScrollView> mScrollView;
    ItemSelectedFunctionP mItemSelected;
    ItemHighlightedFunctionP mItemHighlighted;
    ItemHandledMouseEventFunctionP mItemHandledMouseEvent;
    SelectionSet mSelection;
    unsigned mSelectionColour;
    unsigned mHighlightColour;
    long mAnchor;
    bool mSupportMultipleSelections;
    bool mSupportNoneSelected;
    bool mSupportDeselectAllOnEmptyListClick;
    bool mHorizontal;
    bool mItemsHaveCheckboxes;
    bool mItemsTrackHighlight;
    float mRowHeight;
    bool mIndicateFocus;
    bool mSelectWithKeyboard;
    bool mDisplaysDivider;
    bool mSelectableOnMouseUp;
    std::vector<intrusive_ptr<UI_ListBoxItem>> mItems;

    // What the items' callbacks reach: this list, or null once it goes (a
    // host may keep an item longer than the list).
    boost::shared_ptr<UI_ListBox*> mCallbackTarget;
    ui::UI_SubView* mContentView;
    // The items that show as selected or highlighted, so that a click or a
    // move clears them without visiting the others.
    std::unordered_set<UI_ListBoxItem*> mShownSelected;
    std::unordered_set<UI_ListBoxItem*> mShownHighlighted;
    // Where the last item ends along the list.
    float mItemsEnd;
    // The extent across the view last given to every item; below 0 while
    // none was given.
    float mAcrossExtent;
    // Some item had a negative extent: positions may fall back, and the
    // paint and clip walks visit every item.
    bool mUnordered;
    // Set while the list itself moves or sizes items.
    int mLayingOut;
    // Appended items are placed at once; the scroll view's content, bars
    // and scroll to the new last item wait for FinishPendingAppends.
    bool mAppendsPending;
    intrusive_ptr<UI_ListBoxItem> mPendingShown;
};

} // namespace controls
} // namespace zarnui
