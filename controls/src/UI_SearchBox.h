// UI_SearchBox: a single-line search field. A clear-button text edit with a
// magnifier picture popup at its left end, a stop button in place of the
// clear button and rounded corners. The host fills the popup's items
// through GetPopup; the magnifier shows an arrow while the popup has items.
// Tab and Shift+Tab make the field give up the keyboard focus. A ghost text
// shows dimmed in the field while it is empty and not focused. The box owns
// its popup, a child node.
#pragma once

#include "UI_ClearButtonTextEdit.h"
#include "UI_PicturePopup.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_SearchBox : public UI_ClearButtonTextEdit {
public:
    UI_SearchBox();
    ~UI_SearchBox() override;

    intrusive_ptr<UI_PicturePopup> GetPopup() const { return mPopup; }
    // Shown dimmed while the field is empty, known and not focused.
    virtual void SetGhostText(const UTF16String& text);
    const UTF16String& GetGhostText() const { return mGhostText; }

    // Lays the box out on every call, also when the rect is unchanged.
    void UI_SetLocalRectF(const RectT<float>& rect) override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    // Tab with no modifier or Shift alone leaves the field; the rest is the
    // text edit's.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // A press on the field outside the native edit (the ghost text's area
    // among it) begins typing.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_GainKeyboardFocus() override;
    void UI_FocusChanged() override;
    void UI_SizeChanged(const RectT<float>& rect) override;

    // The text edit's frame with no add-on width.
    static void Draw(Flags<unsigned long> state, bool border, float cornerRadius, const RectT<float>& rect,
                     pinxel::Pinxel* context);

protected:
    void GetClearButtonImage(UI_PictureSupplyMessage* message) override;
    // "Search_Magnify_WithMenu_" while the popup has items, else
    // "Search_Magnify_NoMenu_", for the state the message carries.
    void GetMagnifyingGlassImage(UI_PictureSupplyMessage* message);
    void SetValueOverride(const UTF16String& text) override;
    void KnownValueStateChanged() override;

private:
    // The base followed by "Down" under the pointer or "Normal", and "_D"
    // for dark icons, from the library's images.
    void GetSearchImage(const UTF8String& base, UI_PictureSupplyMessage* message);
    void ReleaseNativeFocus();
    bool ShowsGhostText() const;
    // The native edit would cover the ghost text: it hides while the ghost
    // shows, and a press or the focus brings it back.
    void UpdateGhostText();

    intrusive_ptr<UI_PicturePopup> mPopup;
    UTF16String mGhostText;
    bool mGhostShown;
    // The popup's picture handler calls this box: emptied with it, so a
    // popup a host still holds never calls a destroyed box.
    SharedFunctions<UI_ConstMessageFunctionP> mImageSupplyHolder;
};

} // namespace controls
} // namespace zarnui
