#include "UI_Button.h"

#include "PinxelInterfaces.h"
#include "PushButtonDrawing.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include <cmath>

namespace zarnui {
namespace controls {

using ui::KeyboardCode;
using ui::KeyboardEvent;
using ui::MouseEvent;
using ui::UI_NodeManager;

namespace {

// What the frame and face drawing can take: a radius or a stroke is a
// finite length of 0 or more, an offset a finite point.
bool IsLength(float v) { return std::isfinite(v) && v >= 0; }
bool IsOffset(const PointT<float>& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

// --- UI_Button ------------------------------------------------------------------------------

UI_Button::UI_Button()
    : mValue(kButtonValueUp), mSpringLoaded(true), mNotificationOnMouseDown(false), mDefaultAppearance(false),
      mChangeFocusOnClick(true), mCornerRadius(GetDefaultCornerRadius()), mStrokeSizes(1.0f, 2.0f),
      mDownOffset(0, 0), mContentOffset(0, 0), mSpacePressed(false)
{
    UI_SetNodeID("UI_Button");
    SetValue(kButtonValueUp);
}

UI_Button::~UI_Button() {}

void UI_Button::SetValue(ButtonValue value)
{
    const bool down = value == kButtonValueDown;
    if (SetValueAndInvalidate(*this, value, mValue) || GetDownState() != down)
        SetDownState(down);
}

void UI_Button::SetSpringLoaded(bool springLoaded)
{
    SetAndInvalidate(*this, springLoaded, mSpringLoaded);
}

void UI_Button::SetDefaultAppearance(bool defaultAppearance)
{
    SetAndInvalidate(*this, defaultAppearance, mDefaultAppearance);
}

void UI_Button::SetCornerRadius(float radius)
{
    ZARN_REQUIRE(IsLength(radius));
    SetAndInvalidate(*this, radius, mCornerRadius);
}

void UI_Button::SetStrokeSizes(std::pair<float, float> sizes)
{
    ZARN_REQUIRE(IsLength(sizes.first) && IsLength(sizes.second));
    SetAndInvalidate(*this, sizes, mStrokeSizes);
}

void UI_Button::SetDownOffset(const PointT<float>& offset)
{
    ZARN_REQUIRE(IsOffset(offset));
    SetAndInvalidate(*this, offset, mDownOffset);
}

void UI_Button::SetContentOffset(const PointT<float>& offset)
{
    ZARN_REQUIRE(IsOffset(offset));
    SetAndInvalidate(*this, offset, mContentOffset);
}

bool UI_Button::UI_InvalidateOnMouseOverChange(bool) const
{
    return !IsDisabled();
}

bool UI_Button::UI_InvalidateOnKeyboardFocusChange(bool) const
{
    return true;
}

void UI_Button::PerformAction(bool down, Flags<unsigned char> modifiers)
{
    // Whatever clicked the button, a Space key-up still to come no longer
    // completes a press.
    mSpacePressed = false;
    if (IsDisabled())
        return;
    SetValueKnown();
    SetDownState(mSpringLoaded ? false : down);
    SendButtonChangedMessage(modifiers);
}

void UI_Button::SendButtonChangedMessage(Flags<unsigned char> modifiers)
{
    const ButtonValue d = GetDownState() ? kButtonValueDown : kButtonValueUp;
    if (SetValueAndInvalidate(*this, d, mValue) || GetDownState() != (d == kButtonValueDown))
        SetDownState(d == kButtonValueDown);
    UI_ButtonChangedMessage message(modifiers, *this);
    SendControlMessages(GetChangedListeners(), &message);
}

bool UI_Button::IsButtonCaptured() const
{
    const UI_NodeManager* m = UI_NodeManager::GetConst();
    if (!m)
        return false;
    return dynamic_cast<ButtonInputCapture*>(m->GetActiveInputCapture(this).get()) != nullptr;
}

bool UI_Button::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    if (event.GetAction() != MouseEvent::kActionDown || !event.IsButton(MouseEvent::kLeftButton))
        return false;
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return false;
    intrusive_ptr<UI_Button> self(this);
    if (mChangeFocusOnClick)
        UI_GainKeyboardFocus();
    if (mSpringLoaded)
        SetDownState(false);
    if (mNotificationOnMouseDown) {
        const bool down = !GetDownState();
        SetDownState(down);
        PerformAction(down, event.GetModKey());
        return true;
    }
    const float interval = InteractiveCallbackSize() > 0 ? GetDefaultButtonRepeatInterval() : 0.0f;
    m->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new ButtonInputCapture(self, event, interval)));
    return true;
}

bool UI_Button::UI_DoKeyboardEvent(ui::UI_Node*, const KeyboardEvent& event)
{
    if (IsDisabled())
        return false;
    const bool keyDown = event.IsActionKeyDown();
    const bool keyUp = event.IsActionKeyUp();
    if ((keyDown || keyUp) && event.CompareShortcut(KeyboardCode(ui::kKeyEscape), 0)) {
        UI_LoseKeyboardFocus();
        return false;
    }
    if (keyDown && event.CompareShortcut(KeyboardCode(ui::kKeySpace), 0)) {
        if (event.IsRepeat())
            return false;
        if (mSpringLoaded)
            SetDownState(true);
        else
            ToggleDownState();
        mSpacePressed = true;
        return true;
    }
    if (keyUp && event.CompareCode(KeyboardCode(ui::kKeySpace))) {
        // A toggle button that was down is up after its key-down: the key-up
        // must still complete the press, so that the value follows the look.
        const bool togglePressed = mSpacePressed && !mSpringLoaded;
        mSpacePressed = false;
        if (!GetDownState() && !togglePressed)
            return false;
        intrusive_ptr<UI_Button> self(this);
        const Flags<unsigned char> modifiers = event.GetModKey();
        PerformAction(mSpringLoaded ? true : GetDownState(), modifiers);
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange(modifiers);
        change.Finish();
        return true;
    }
    return false;
}

void UI_Button::Draw(Flags<unsigned long> state, bool drawFrame, bool defaultAppearance, bool, float strokeSize,
                     float, const RectT<float>& rect, const PointT<float>& contentOffset, const DrawButtonFace& face,
                     const std::map<unsigned, unsigned>* colourMap, pinxel::Pinxel* context, bool squareLeftCorners)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
    UI_ClipToRect(rect, context);
    const float stroke = float(strokeSize * 0.5f) * 2.0f;
    if (rect.width - stroke <= 0 || rect.height - stroke <= 0)
        return;
    DrawPushButton(state, drawFrame, defaultAppearance, rect, contentOffset, context, squareLeftCorners, face,
                   colourMap);
}

// --- ButtonInputCapture ----------------------------------------------------------------------

ButtonInputCapture::ButtonInputCapture(intrusive_ptr<UI_Button> button, const MouseEvent& initial,
                                       float repeatInterval)
    : InputCapture(button, initial), mSavedDownState(false), mRepeatInterval(repeatInterval), mModifiers(0),
      mTimerID(UI_NodeManager::Get() ? UI_NodeManager::Get()->GetUniqueTimerID() : 0)
{
    // Without its button the capture could not begin or end, and the
    // interval becomes the period of a node timer.
    ZARN_REQUIRE(button && std::isfinite(repeatInterval) && repeatInterval >= 0);
}

ButtonInputCapture::~ButtonInputCapture() {}

UI_Button* ButtonInputCapture::GetButton() const
{
    return CheckedCast<UI_Button>(GetNode().get(), kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                  21);
}

void ButtonInputCapture::Begin()
{
    UI_Button* button = GetButton();
    if (mRepeatInterval != 0) {
        mStartTime = utility::CurrentTime();
        button->UI_InstallTimer(mRepeatInterval, mTimerID);
    }
    mSavedDownState = button->GetDownState();
    button->SetDownState(!mSavedDownState);
    button->BeginInteractiveChange();
    button->UI_Invalidate(nullptr);
}

bool ButtonInputCapture::DoMouseEvent(const MouseEvent& event)
{
    UI_Button* button = GetButton();
    if (event.GetAction() == MouseEvent::kActionMove) {
        button->SetDownState(button->UI_IsMouseOver(false) ? !mSavedDownState : mSavedDownState);
        return true;
    }
    if (event.IsEndDragEvent(GetInitialMouseEvent())) {
        mModifiers = event.GetModKey();
        if (UI_NodeManager* m = UI_NodeManager::Get())
            m->EndInputCapture(!button->UI_IsMouseOver(false));
    }
    return false;
}

void ButtonInputCapture::End()
{
    UI_Button* button = GetButton();
    // A button disabled while it was held takes no action: completing the
    // press would leave it showing the pressed state with the old value.
    if (HasBeenCancelled() || button->IsDisabled()) {
        button->SetDownState(mSavedDownState);
        button->CancelInteractiveChange();
    } else {
        button->PerformAction(!mSavedDownState, mModifiers);
        button->FinishInteractiveChange();
    }
    button->UI_Invalidate(nullptr);
}

bool ButtonInputCapture::DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    UI_Button* button = GetButton();
    if (button->GetDownState() != mSavedDownState &&
        utility::CurrentTime() - mStartTime > UI_Button::GetDefaultButtonRepeatDelay())
        button->ContinueInteractiveChange(0);
    return true;
}

// --- UI_OwnerDrawButton ----------------------------------------------------------------------

UI_OwnerDrawButton::UI_OwnerDrawButton()
{
    UI_SetNodeID("UI_OwnerDrawButton");
}

UI_OwnerDrawButton::~UI_OwnerDrawButton() {}

void UI_OwnerDrawButton::UI_Draw(pinxel::Pinxel* context) const
{
    if (!mOwnerDraw)
        return;
    (*mOwnerDraw)(intrusive_ptr<UI_OwnerDrawButton>(const_cast<UI_OwnerDrawButton*>(this)), context);
}

} // namespace controls
} // namespace zarnui
