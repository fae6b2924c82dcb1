#include "UI_Dialog.h"

#include "OS_MonitorInfo.h"
#include "PrefManager.h"
#include "UI_Button.h"
#include "UI_KeyboardEvent.h"
#include "UI_NodeCasts.h"
#include "UI_PictureButton.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace zarnui {

namespace ui {

namespace {

// The key with no modifier keys (Caps Lock aside); keypad Enter carries the
// extended mark of the keypad.
bool IsKey(const KeyboardEvent& event, unsigned short code)
{
    return event.CompareShortcut(KeyboardCode(code), 0) ||
           event.CompareShortcut(KeyboardCode::CreateFromControlCode(code, true), 0);
}

bool IsReturnOrEnter(const KeyboardEvent& event) { return IsKey(event, kKeyReturn) || IsKey(event, kKeyEnter); }

// Empties a listener that a button may still hold.
void Disconnect(UI_MessageFunctionP& listener)
{
    if (listener)
        listener->clear();
    listener.reset();
}

} // namespace

UI_Dialog::UI_Dialog(const SupplierInterface* supplier, const UTF16String& title, PointT<float> position,
                     const PointT<float>& size, bool resizable, UI_Node* dialogParent, bool center,
                     bool borderless, bool drawBackground, bool doubleBuffered, unsigned long style)
    : OS_Dialog(title, position, size, resizable, dialogParent, center, borderless, drawBackground, doubleBuffered,
                style),
      mDefaultID("UI_Dialog"), mSupplier(supplier), mResponse(kResponseCancel), mThemeListeners(true)
{
    UI_SetNodeID(mDefaultID);
    mKeyboardFilter.reset(new UI_NodeManager::AddAndRemoveKeyboardEventFilterNode(UI_NodeManager::Get(), this));
    const ThemeChangedFunctionP listener = boost::make_shared<ThemeChangedFunction>([this]() {
        if (intrusive_ptr<OS_DialogViewContainer> container = GetDialogViewContainer())
            container->UI_Invalidate(nullptr);
    });
    mThemeListeners.Add(listener);
    InstallThemeChangedFunction(listener);
}

UI_Dialog::~UI_Dialog()
{
    mKeyboardFilter.reset();
    mPostClose.reset();
    Disconnect(mOkListener);
    Disconnect(mCancelListener);
    mOkButton.reset();
    mCancelButton.reset();
}

// --- buttons and answers ---------------------------------------------------------------------

void UI_Dialog::SetOkButton(intrusive_ptr<controls::UI_Button> button)
{
    Disconnect(mOkListener);
    mOkButton = button;
    if (!button)
        return;
    mOkListener = boost::make_shared<UI_MessageFunction>([this](UI_Message*) { DefaultCloseOk(); });
    button->NotifyWhenChanged(mOkListener);
    button->SetDefaultAppearance(true);
}

void UI_Dialog::SetCancelButton(intrusive_ptr<controls::UI_Button> button)
{
    Disconnect(mCancelListener);
    mCancelButton = button;
    if (!button)
        return;
    mCancelListener = boost::make_shared<UI_MessageFunction>([this](UI_Message*) { DefaultCloseCancel(); });
    button->NotifyWhenChanged(mCancelListener);
}

void UI_Dialog::SetButtons(intrusive_ptr<controls::UI_Button> ok, intrusive_ptr<controls::UI_Button> cancel)
{
    SetOkButton(ok);
    SetCancelButton(cancel);
}

intrusive_ptr<controls::UI_Button> UI_Dialog::GetOkButton() const
{
    return mOkButton;
}

intrusive_ptr<controls::UI_Button> UI_Dialog::GetCancelButton() const
{
    return mCancelButton;
}

void UI_Dialog::Answer(Response response)
{
    // A callback or listener may let go of the dialog's last other
    // reference; it goes once the answer is complete.
    intrusive_ptr<UI_Dialog> self;
    if (GetReferenceCount() > 0)
        self.reset(this);
    SavePosition();
    SetResponse(response);
    if (mPostClose) {
        // Held, so that a callback replacing itself finishes its call.
        const PostCloseFunctionP callback = mPostClose;
        if ((*callback)(response))
            return;
    }
    PostClose();
}

void UI_Dialog::DefaultCloseOk() { Answer(kResponseOK); }

void UI_Dialog::DefaultCloseCancel() { Answer(kResponseCancel); }

void UI_Dialog::OnReturnKey()
{
    if (mOkButton && mOkButton->IsDisabled())
        return;
    UI_GainKeyboardFocus();
    DefaultCloseOk();
}

void UI_Dialog::OnEscapeKey()
{
    // The first Escape belongs to the gesture in progress (a drag, a held
    // button): it ends that gesture and leaves the dialog open.
    if (UI_NodeManager* m = UI_NodeManager::Get()) {
        if (m->GetActiveInputCapture(nullptr)) {
            m->EndInputCapture(true);
            return;
        }
    }
    UI_GainKeyboardFocus();
    DefaultCloseCancel();
}

void UI_Dialog::OnCloseButton() { DefaultCloseCancel(); }

// --- keys ------------------------------------------------------------------------------------

bool UI_Dialog::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (!target || (target != this && !target->UI_IsChildOf(*this)))
        return false;
    const bool returnOrEnter = IsReturnOrEnter(event);
    // A multi-line text field keeps Return for a new line.
    if (const controls::UI_TextEdit* edit = FindAncestorOfType<controls::UI_TextEdit>(target, true))
        if (edit->IsMultiline() && IsKey(event, kKeyReturn))
            return false;
    if (returnOrEnter && (dynamic_cast<controls::UI_TextButton*>(target) ||
                          dynamic_cast<controls::UI_PictureButton*>(target)))
        return false;
    return UI_DoKeyboardEvent(target, event);
}

bool UI_Dialog::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    if (IsReturnOrEnter(event)) {
        const intrusive_ptr<OS_DialogViewContainer> container = GetDialogViewContainer();
        if (controls::UI_Button* found = container ? FindDefaultButton(container.get()) : nullptr) {
            const intrusive_ptr<controls::UI_Button> button(found);
            UI_GainKeyboardFocus();
            button->PerformAction(true, event.GetModKey());
            return true;
        }
        OnReturnKey();
        return true;
    }
    if (IsKey(event, kKeyEscape)) {
        OnEscapeKey();
        return true;
    }
    return false;
}

controls::UI_Button* UI_Dialog::FindDefaultButton(UI_Container* container)
{
    if (!container)
        return nullptr;
    // Depth first with a list of open containers instead of the stack, so a
    // deep tree costs no stack: a child is tested once its own subtree was
    // searched.
    struct Open {
        UI_Container* container;
        unsigned next;
        intrusive_ptr<UI_Node> held; // null for the container searched
    };
    std::vector<Open> open;
    open.push_back(Open{container, 0, intrusive_ptr<UI_Node>()});
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next < top.container->ChildSize()) {
            const intrusive_ptr<UI_Node> child = top.container->ChildGet(top.next++);
            open.push_back(Open{child.get(), 0, child});
            continue;
        }
        const intrusive_ptr<UI_Node> searched = top.held;
        open.pop_back();
        controls::UI_Button* button = dynamic_cast<controls::UI_Button*>(searched.get());
        if (button && button->GetDefaultAppearance() && !button->UI_IsDisabled() &&
            button->UI_AreAllParentsVisible())
            return button;
    }
    return nullptr;
}

// --- position --------------------------------------------------------------------------------

void UI_Dialog::Position()
{
    RectT<long> rect = UI_GetGlobalStructureRect();
    PrefManager* prefs = HasOwnID() ? PrefManager::GetPrefManager(false) : nullptr;
    if (prefs && prefs->GetWindowPosition(zarncore::utility::UTF8to16(UI_GetNodeID()), rect)) {
        utility::OS_MonitorInfo monitors;
        monitors.EnsureRectIsVisible(&rect, false);
        UI_SetGlobalStructureRect(rect);
        return;
    }
    Center();
}

void UI_Dialog::SavePosition()
{
    if (!HasOwnID())
        return;
    if (PrefManager* prefs = PrefManager::GetPrefManager(false))
        prefs->SetWindowPosition(zarncore::utility::UTF8to16(UI_GetNodeID()), UI_GetGlobalStructureRect());
}

} // namespace ui
} // namespace zarnui
