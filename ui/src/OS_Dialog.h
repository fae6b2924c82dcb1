// OS_Dialog: the library's native dialog window. Its native window is made
// from an in-memory dialog template and then handled like every other
// library window; a content container fills its client area and holds the
// dialog's node tree. It can run modally, blocking the windows of its owner
// meanwhile, either in a loop of its own (RunModal) or, for a host that
// keeps its own loop going, between BeginModal and EndModal with the
// non-blocking pump ModalDuring in between.
#pragma once

#include "OS_ViewContainer.h"
#include "UI_CoreTypes.h"
#include "UI_NodeManager.h"
#include "ZarnUIAPI.h"

#include <utility>
#include <vector>

namespace zarnui {
namespace ui {

// The container that fills a dialog's client area. It paints the dialog
// background (theme colour 277) unless made without one, takes the keyboard
// focus and moves it on Tab and Shift+Tab.
class ZARNUI_API OS_DialogViewContainer : public OS_ViewContainer {
public:
    explicit OS_DialogViewContainer(bool noBackground = false, bool doubleBuffered = true);
    ~OS_DialogViewContainer() override;

    void UI_Draw(Pinxel* pinxel) const override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_DoKeyboardEvent(UI_Node* node, const KeyboardEvent& event) override;

    bool HasNoBackground() const { return mNoBackground; }

private:
    bool mNoBackground;
};

class ZARNUI_API OS_Dialog : public OS_Window {
public:
    // position: screen; size: the outer size. Both must be finite pixel
    // values, the size not negative (105/25). A style of 0 takes the
    // library's dialog styles (a popup without frame when borderless). The
    // owner is the native window of dialogParent when that is a library
    // window. A dialog whose native window could not be made has neither
    // window nor content container; nothing is raised.
    OS_Dialog(const UTF16String& title, PointT<float> position, const PointT<float>& size, bool resizable,
              UI_Node* dialogParent, bool center, bool borderless, bool drawBackground, bool doubleBuffered,
              unsigned long style);
    ~OS_Dialog() override;

    // WM_CLOSE only calls OnCloseButton; WM_GETMINMAXINFO answers the
    // dialog's own tracking sizes (also while a structure rectangle is
    // being applied).
    void UI_HandleOSEvent(OS_Event* event) override;

    // BeginModal, the modal loop, EndModal; at once without a native window.
    virtual void RunModal();
    // Puts the dialog on the node manager's modal stack, shows and activates
    // it and disables its owner, the owner's other owned windows and the
    // owner's ancestors. A second call does nothing.
    virtual void BeginModal();
    // Dispatches the pending messages of the thread until none is left or
    // the dialog has ended; never waits.
    virtual void ModalDuring();
    // Gives the blocked windows their old states back, activates the window
    // that was active before, hides the dialog and takes it off the modal
    // stack. Nothing when not modal.
    virtual void EndModal();
    virtual void OnReturnKey() {}
    virtual void OnEscapeKey() {}
    // The title bar's close box.
    virtual void OnCloseButton() {}
    // Ends the modal loop (or the pump). Not undone, unless a derived
    // dialog clears it (ClearEnded): running the same dialog modally again
    // returns at once.
    virtual void PostClose();

    UI_Node* GetDialogParent() const { return mDialogParent; }
    intrusive_ptr<OS_DialogViewContainer> GetDialogViewContainer() const { return mContainer; }
    bool IsModal() const { return mModal; }
    bool HasEnded() const { return mEnded; }

    // Resizes the window so that its client area gets the size; the content
    // container follows. Sizes here must be finite and not negative (105/25).
    void SetContentSize(PointT<float> size);
    // The smallest and largest client size the user can drag the frame to.
    void SetMinimumSize(PointT<float> size);
    void SetMaximumSize(PointT<float> size);
    PointT<long> GetMinimumTrackingSize() const { return mMinTrack; }
    PointT<long> GetMaximumTrackingSize() const { return mMaxTrack; }
    // Centres the dialog over its parent window, kept on a monitor; over the
    // primary monitor when there is no parent window, it is gone or it is
    // minimised.
    void Center();

protected:
    // Retrieves and dispatches messages until the dialog ends or the
    // application quits (the quit message is consumed).
    virtual void ModalLoop();
    // Forgets that the dialog ended, for a dialog that is meant to be run
    // again (a paged dialog); others keep returning at once. Nothing while
    // the dialog is modal: its loop must see the end it was given.
    void ClearEnded();

private:
    // The frame around a client area of the size, as tracking sizes.
    PointT<long> FrameSizeFor(PointT<float> size) const;

    UI_Node* mDialogParent; // not owned
    bool mEnded;
    intrusive_ptr<OS_DialogViewContainer> mContainer;
    std::vector<std::pair<HWND__*, bool>> mBlocked;
    HWND__* mPreviousActive;
    bool mModal;
    PointT<long> mMinTrack;
    PointT<long> mMaxTrack;
    ScopedPtr<UI_NodeManager::SetModalWindow> mModalScope;
    HWND__* mParentHandle; // the parent window's native window at construction
};

} // namespace ui
} // namespace zarnui
