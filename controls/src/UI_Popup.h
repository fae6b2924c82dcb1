// UI_Popup: the pop-up menu button. Its face shows the text of the chosen
// item with a small arrow at the right end; a click opens a native menu of
// the items and the choice becomes the value. The editable kinds let the
// user type into the face through an in-place UI_TextEdit (the popup's only
// child while it exists), and with type-ahead the typed text is completed
// from the items. The arrow keys and the mouse wheel step the value. The
// picture popup, the popup list box and the tab title derive from it.
#pragma once

#include "DrawButtonFace.h"
#include "UI_Button.h"
#include "UI_PopupToggler.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zarnui {

namespace utility {
class OS_Menu;
}

namespace controls {

class UI_TextEdit;

enum PopupType : std::int32_t {
    kPopupTypePlain = 0,    // the face shows the value; a click opens the menu
    kPopupTypeEditable = 1, // typed text equal to an enabled item selects it, else stays free text
    kPopupTypeTypeAhead = 2 // typed text is completed from the items while the user types
};

// Paints the content of a popup face: the value text (or, for the editable
// kinds, the text field's well) in the text part and the divider and arrow
// in the rightmost 20 units. The text is borrowed.
class ZARNUI_API DrawPopup : public DrawButtonFace {
public:
    DrawPopup(bool valueUnknown, bool editable, bool drawBorder, bool drawDivider, const UTF16String& text,
              float fontSize, pinxel::TextTruncation truncation, pinxel::TextAlignment alignment);
    ~DrawPopup() override;

    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    bool mValueUnknown;
    bool mEditable;
    bool mDrawBorder;
    bool mDrawDivider;
    const UTF16String& mText;
    float mFontSize;
    pinxel::TextTruncation mTruncation;
    pinxel::TextAlignment mAlignment;
};

class ZARNUI_API UI_Popup : public UI_Button, public UI_TextControlBase {
public:
    // Width of the arrow part at the right end of every popup face.
    static const int kArrowPartWidth = 20;

    // A type other than the three is a contract violation (105/25).
    explicit UI_Popup(PopupType type);
    ~UI_Popup() override;

    // --- node ------------------------------------------------------------------------------
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_GainKeyboardFocusFromAdvance() override;
    bool UI_DoTimerNotify(long id) override;
    // The widest item in theme font slot 7 plus 33 (30 for the editable
    // kinds), and the font size plus 9 rounded, never less than the present
    // height. A null context is a contract violation (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    // The same width measured with the supplier, at least the minimum width
    // before the editable kinds' 3 come off; the height is the font size
    // plus 9. The fifth and sixth arguments do not enter the result. A null
    // supplier or a size that is not finite is a contract violation.
    static PointT<float> UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier,
                                               const std::vector<UTF16String>& items, float fontSize,
                                               float minimumWidth, float, PointT<float>, bool editable);

    // --- items -----------------------------------------------------------------------------
    // An empty item is a separator line of the menu and counts as disabled.
    int AddItem(const UTF16String& text);
    // False for an index outside the list. The disabled, checked and
    // excluded marks of later items move down with them; removing the value
    // or an item before it leaves no value (-1) and no free text.
    bool RemoveItem(int index);
    bool DeleteItem(const int& index) { return RemoveItem(index); }
    // The value and the free text stay.
    void DeleteAllItems();
    void SetItems(const std::vector<UTF16String>& items);
    const std::vector<UTF16String>& GetItems() const { return mItems; }
    int Size() const { return int(mItems.size()); }
    bool Empty() const { return mItems.empty(); }
    // Empty outside the list.
    UTF16String GetItemString(int index) const;
    // False outside the list.
    bool SetItemString(int index, const UTF16String& text);
    // The first item equal unit by unit; -1 when none.
    int FindStringExact(const UTF16String& text) const;
    // The enabled, incrementable item sharing the longest prefix with the
    // text, ASCII letters folded (the earlier of equals); -1 when none
    // shares even the first unit. matched receives the prefix length.
    int FindStringCaseInsensitive(const UTF16String& text, long& matched) const;

    // Marks take any index; none of them redraws the popup.
    void DisableItem(int index, bool disable);
    // Also true outside the list and for separators.
    bool IsItemDisabled(int index) const;
    void EnableAllItems() { mDisabledItems.clear(); }
    void CheckItem(int index, bool check);
    bool IsItemChecked(int index) const { return mCheckedItems.count(index) != 0; }
    void UncheckAllItems() { mCheckedItems.clear(); }
    // Items left out by the arrow keys, the wheel and type-ahead; the menu
    // still offers them.
    void SetItemIncrementable(int index, bool incrementable);
    virtual bool IsItemIncrementable(int index) const;
    void AllowIncrementingAllItems() { mNotIncrementable.clear(); }

    // --- value -----------------------------------------------------------------------------
    int GetValue() const { return mValue; }
    // Clears the free text and stores the index (-1 for none; below -1 is a
    // contract violation, 105/25). Sends no notification.
    void SetValue(int value);
    // The free text when there is one, else the text of the chosen item.
    UTF16String GetValueString() const;
    // With lookUp, an enabled item of exactly that text becomes the value
    // and any other text free text with no value; without, only the free
    // text is replaced.
    void SetValueString(const UTF16String& text, bool lookUp);

    // --- settings --------------------------------------------------------------------------
    PopupType GetPopupType() const { return mPopupType; }
    void SetPopupType(PopupType type);
    bool IsEditable() const { return mPopupType == kPopupTypeEditable || mPopupType == kPopupTypeTypeAhead; }
    // Choosing the item that already is the value still notifies.
    bool GetAlwaysNotify() const { return mAlwaysNotify; }
    void SetAlwaysNotify(bool always) { mAlwaysNotify = always; }
    bool GetDrawDivider() const { return mDrawDivider; }
    virtual void SetDrawDivider(bool draw);
    // The frame only while hovered, pressed or editing.
    bool ShouldDisplayBorderNever() const { return mDisplayBorderNever; }
    void SetDisplayBorderNever(bool never);
    // False: checked items get check marks; true: radio marks.
    bool GetItemCheckStyle() const { return mItemCheckStyle; }
    void SetItemCheckStyle(bool radio) { mItemCheckStyle = radio; }

    // --- text control ------------------------------------------------------------------------
    UTF16String GetLabelText() const override { return GetValueString(); }
    RectT<float> GetLabelTextRect() const override;
    // Finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    // One of the four truncations and three alignments (105/25).
    void SetTextTruncation(pinxel::TextTruncation truncation) override;
    pinxel::TextTruncation GetTextTruncation() const override { return mTruncation; }
    void SetTextAlignment(pinxel::TextAlignment alignment) override;
    pinxel::TextAlignment GetTextAlignment() const override { return mAlignment; }

    // --- in-place editing --------------------------------------------------------------------
    // The editable kinds only.
    void BeginInPlaceEdit();
    // The editor exists and is shown.
    bool IsEditingInPlace() const;

    // --- drawing -----------------------------------------------------------------------------
    // The text part (all but the rightmost 20 units, empty when narrower)
    // and the arrow part. A rectangle that is not finite is a contract
    // violation (105/25).
    static std::pair<RectT<float>, RectT<float>> GetPopupRectPair(const RectT<float>& rect);
    // The frame (with drawBorder; the editable kinds square the left
    // corners) and the face through the shared button drawing.
    static void Draw(Flags<unsigned long> state, bool valueUnknown, bool defaultAppearance, bool editable,
                     bool drawBorder, bool drawDivider, float strokeSize, float cornerRadius,
                     const UTF16String& text, float fontSize, pinxel::TextAlignment alignment,
                     pinxel::TextTruncation truncation, const RectT<float>& rect,
                     const PointT<float>& contentOffset, pinxel::Pinxel* context,
                     const std::map<unsigned, unsigned>* colourMap);
    // Left aligned, end ellipsis, with the frame.
    static void Draw(Flags<unsigned long> state, bool valueUnknown, bool defaultAppearance, bool editable,
                     bool drawDivider, float strokeSize, float cornerRadius, const UTF16String& text,
                     float fontSize, const RectT<float>& rect, const PointT<float>& contentOffset,
                     pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap);

protected:
    // Opens the menu of the items for the modifier keys of the opening
    // event and takes the choice as the value.
    virtual void DoPopupMenu(Flags<unsigned char> modifiers);
    // A popup never sends the button-changed message.
    void SendButtonChangedMessage(Flags<unsigned char>) override {}

    // The menu DoPopupMenu shows: item i with command id i + 1 (separators
    // included), separators and disabled items disabled, the marks of the
    // check style, the value always marked.
    intrusive_ptr<utility::OS_Menu> BuildPopupMenu() const;

    // Indices below index stay, index goes, higher ones move down by one.
    static std::set<int> DeleteValueFromSet(const std::set<int>& values, int index);

    // An exact match of an enabled item becomes the value; any other text
    // the free text with no value (known unless the text is empty).
    void UpdateValueFromString(const UTF16String& text);

    // The first child as the editor; "Invalid type conversion." (105/21)
    // when it is something else. Null without children.
    UI_TextEdit* GetTextControl();
    const UI_TextEdit* GetTextControl() const;
    // Deletes an editor and its pending timer; with removeTimer also the
    // timer when no editor is left.
    void RemovePreviousInPlaceEdit(bool removeTimer);
    void UpdateEditFromValue();
    void UpdateValueFromEdit();
    void SearchFromEdit(const UTF16String& typed);
    void TextEditChanged(UI_InteractiveControlChangedMessage* message);
    // Steps over the enabled, incrementable items, stopping at the ends;
    // notifies as a finished user change.
    void IncrementValue(int delta);

private:
    // Stores the index, marking the value known; true when anything changed.
    bool SetValueDirect(int value);
    // The editor when the first child is one; the collapsed row of a popup
    // list box is a child too, and is no editor.
    UI_TextEdit* EditorChild() const;

    UTF16String mFreeValue;
    float mFontSize;
    pinxel::TextTruncation mTruncation;
    pinxel::TextAlignment mAlignment;
    std::int32_t mValue;
    std::vector<UTF16String> mItems;
    PopupType mPopupType;
    bool mDrawDivider;
    bool mDisplayBorderNever;
    bool mAlwaysNotify;
    std::set<int> mDisabledItems;
    std::set<int> mCheckedItems;
    std::set<int> mNotIncrementable;
    bool mItemCheckStyle;
    // Raised while the popup itself writes the field, so that the field's
    // change notifications it causes start no second search.
    std::int32_t mUpdateDepth;
    PopupToggler mPopupToggler;
    long mEditorTimerID;
    // Listeners handed to editors die with the popup.
    SharedFunctions<UI_MessageFunctionP> mEditorListenerHolder;
};

} // namespace controls
} // namespace zarnui
