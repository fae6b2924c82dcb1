// UI_Dialog: the base of the library's ready-made dialogs. On top of the
// native dialog it keeps an OK and a Cancel button whose presses answer the
// dialog, handles Return, keypad Enter and Escape for its whole tree (as a
// keyboard filter of the node manager), remembers how it was answered, lets
// a callback keep it open after an answer, draws through the supplier it was
// made with, repaints when the theme changes and keeps its position per node
// id in the dialog-position preferences.
#pragma once

#include "OS_Dialog.h"
#include "UI_CoreTypes.h"
#include "UI_MessageHandler.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace zarnui {

namespace controls {
class UI_Button;
}

namespace ui {

class ZARNUI_API UI_Dialog : public OS_Dialog {
public:
    enum Response : std::int32_t {
        kResponseCancel = 0,
        kResponseOK = 1
    };
    // Called with the answer once the dialog was answered; true keeps the
    // dialog open.
    typedef boost::function<bool(Response)> PostCloseFunction;
    typedef boost::shared_ptr<PostCloseFunction> PostCloseFunctionP;

    // The supplier is borrowed; the other arguments are those of OS_Dialog.
    UI_Dialog(const SupplierInterface* supplier, const UTF16String& title, PointT<float> position,
              const PointT<float>& size, bool resizable, UI_Node* dialogParent, bool center, bool borderless,
              bool drawBackground, bool doubleBuffered, unsigned long style);
    ~UI_Dialog() override;

    bool UI_SupportsPinxel() const override { return true; }
    const SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }
    // Offered every keyboard event of the application before its target:
    // Return, keypad Enter and Escape meant for this dialog's tree go to
    // UI_DoKeyboardEvent, except Return in a multi-line text field and the
    // two keys on a focused text or picture button, which handle them.
    bool UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;
    // Key-downs: Return and keypad Enter press the default button (see
    // FindDefaultButton), or answer OK without one; Escape answers Cancel.
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;

    // Its presses answer OK; it gets the default-button look. The button
    // replaced no longer answers the dialog.
    void SetOkButton(intrusive_ptr<controls::UI_Button> button);
    // Its presses answer Cancel.
    void SetCancelButton(intrusive_ptr<controls::UI_Button> button);
    void SetButtons(intrusive_ptr<controls::UI_Button> ok, intrusive_ptr<controls::UI_Button> cancel);
    // Defined in the source: copying the pointer needs the whole button class,
    // which this header only names.
    intrusive_ptr<controls::UI_Button> GetOkButton() const;
    intrusive_ptr<controls::UI_Button> GetCancelButton() const;

    // A set pointer holding an empty function raises boost::bad_function_call
    // when the dialog is answered.
    void SetPostCloseCallback(const PostCloseFunctionP& callback) { mPostClose = callback; }

    virtual void SetResponse(Response response) { mResponse = response; }
    Response GetResponse() const { return mResponse; }
    // Remember the position, take the answer, ask the post-close callback,
    // and close unless it keeps the dialog open.
    virtual void DefaultCloseOk();
    virtual void DefaultCloseCancel();

    // Places the dialog where it was last remembered under its node id (kept
    // on a monitor), else centres it. Call before showing it.
    void Position();
    // Remembers the dialog's top-left corner under its node id. Nothing for
    // a dialog that still has the default id or without preferences.
    void SavePosition();

    // The first enabled, visible button with the default-button look in the
    // container's tree: children are searched before their parent, in child
    // order; null when there is none.
    static controls::UI_Button* FindDefaultButton(UI_Container* container);

    // The node id every dialog starts with; such a dialog is never
    // remembered.
    const UTF8String& GetDefaultID() const { return mDefaultID; }

protected:
    // Return without a default button: answers OK unless the OK button is
    // disabled.
    void OnReturnKey() override;
    // Cancels a running input capture and nothing more; without one the
    // dialog answers Cancel.
    void OnEscapeKey() override;
    void OnCloseButton() override;

private:
    void Answer(Response response);
    bool HasOwnID() const { return UI_GetNodeID() != mDefaultID; }

    UTF8String mDefaultID;
    const SupplierInterface* mSupplier; // not owned
    intrusive_ptr<controls::UI_Button> mOkButton;
    intrusive_ptr<controls::UI_Button> mCancelButton;
    // The listeners subscribed to the two buttons; emptied when a button is
    // replaced or the dialog goes, so a button that outlives its place here
    // never calls the dialog again.
    UI_MessageFunctionP mOkListener;
    UI_MessageFunctionP mCancelListener;
    Response mResponse;
    // Owns the theme listener and empties it when the dialog goes.
    SharedFunctions<ThemeChangedFunctionP> mThemeListeners;
    PostCloseFunctionP mPostClose;
    ScopedPtr<UI_NodeManager::AddAndRemoveKeyboardEventFilterNode> mKeyboardFilter;
};

} // namespace ui
} // namespace zarnui
