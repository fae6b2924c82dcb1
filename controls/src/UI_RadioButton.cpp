/*
 * Implements a labelled round button that can be clicked on but not off, and a container that
 * keeps one such button on at a time. A completed click sets the value first and then runs the
 * base button's notification, which reaches the group's listener and makes it switch the sibling
 * buttons off. Values set from code skip that path, so exclusivity then rests on the caller or on
 * the group's index setter. Group and button share each listener object, and the group empties it
 * when either side goes.
 */
#include "UI_RadioButton.h"

#include "ControlGeometry_Private.h"
#include "PinxelHandles.h"
#include "RadioButtonDrawing.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

namespace {

const unsigned char kRadioTextFlags = UI_TextControlBase::kTextControlLabelText |
                                      UI_TextControlBase::kTextControlFontSize;
const float kRadioCornerRadius = 4.5f;
// Between the round button and its label.
const float kLabelGap = 3.0f;

// The label's font in a theme slot, regular style: the recommended size
// measures in slot 6, which the label is drawn in, the hit area in slot 0.
pinxel::FontP LabelFont(const pinxel::SupplierInterface* supplier, ui::UI_Text slot, float fontSize)
{
    const UTF16String& name = ui::GetFontName(slot);
    return pinxel::FontP(supplier, name.c_str(), nullptr, fontSize);
}

} // namespace

// --- UI_RadioButton ---------------------------------------------------------------------------

UI_RadioButton::UI_RadioButton()
    : UI_TextControlBase(kRadioTextFlags), mButtonSize(GetDefaultButtonSize()), mFontSize(11.0f),
      mValue(kRadioValueOff)
{
    UI_SetNodeID("UI_RadioButton");
    SetCornerRadius(kRadioCornerRadius);
    SetStrokeSizes(std::make_pair(1.0f, 1.0f));
}

UI_RadioButton::UI_RadioButton(const unsigned short* text, RadioValue value)
    : UI_TextControlBase(0), mLabel(text ? UTF16String(text) : UTF16String()), mButtonSize(GetDefaultButtonSize()),
      mFontSize(11.0f), mValue(value)
{
    UI_SetNodeID("UI_RadioButton");
    // The default constructor leaves this call out, so there the value-known state stays as the
    // base class set it up.
    SetValueKnown();
    SetCornerRadius(kRadioCornerRadius);
}

UI_RadioButton::~UI_RadioButton() {}

void UI_RadioButton::SetText(const unsigned short* text)
{
    SetText(text ? UTF16String(text) : UTF16String());
}

void UI_RadioButton::SetText(const UTF16String& text) { SetAndInvalidate(*this, text, mLabel); }

RectT<float> UI_RadioButton::GetLabelTextRect() const { return UI_GetLocalRectF(false); }

void UI_RadioButton::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_RadioButton::SetButtonSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mButtonSize);
}

void UI_RadioButton::SetValue(RadioValue value) { SetValueAndInvalidate(*this, value, mValue); }

void UI_RadioButton::SendButtonChangedMessage(Flags<unsigned char> modifiers)
{
    // The value must be on before the base call, because listeners run inside it and may read the
    // value. A button already on skips the assignment but still notifies.
    if (mValue == kRadioValueOff)
        SetValueAndInvalidate(*this, kRadioValueOn, mValue);
    UI_Button::SendButtonChangedMessage(modifiers);
}

std::pair<RectT<float>, RectT<float>> UI_RadioButton::GetButtonTextRects(float buttonSize, const RectT<float>& rect)
{
    return MarkAndLabelRects(buttonSize, kLabelGap, rect);
}

bool UI_RadioButton::UI_HitTest(const PointT<float>& p) const
{
    if (!UI_Node::UI_HitTest(p))
        return false;
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        return true;
    // An empty label measures 0: the area then ends where the label would
    // begin. Nothing is drawn at font size 0, so nothing is measured.
    float labelWidth = 0;
    if (!mLabel.empty() && mFontSize != 0)
        labelWidth = LabelFont(supplier, ui::kUIText0, mFontSize)->MeasureString(mLabel.c_str(), -1);
    RectT<float> area = UI_GetLocalRectF(false);
    // The label's left edge serves as a width, which holds while the local rectangle starts at x =
    // 0. With a button of 14 and a label measuring 40, the label begins at 17 and the area is 57
    // wide: x = 56.9 hits and x = 57 misses.
    area.width = GetButtonTextRects(mButtonSize, area).second.left + labelWidth;
    return area.left <= p.x && p.x < area.left + area.width && area.top <= p.y && p.y < area.top + area.height;
}

PointT<float> UI_RadioButton::UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier,
                                                    const UTF16String& text, float fontSize)
{
    float textWidth = 0;
    // A text measuring 40 gives 14 + 3 + 40 = 57 by 14. Without a supplier, or with nothing to
    // measure, the result is 17 by 14, unlike the member overload, which returns (0, 0) for an
    // empty label.
    if (supplier && !text.empty() && fontSize != 0)
        textWidth = LabelFont(supplier, ui::kUIText6, fontSize)->MeasureString(text.c_str(), -1);
    return PointT<float>(GetDefaultButtonSize() + kLabelGap + textWidth, GetDefaultButtonSize());
}

PointT<float> UI_RadioButton::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    if (mLabel.empty() || mFontSize == 0)
        return PointT<float>(0, 0);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    // Restores the surface state on return, so the anti-alias policy set for measuring does not
    // leak into the caller's drawing.
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    const pinxel::FontP font = LabelFont(context->GetSupplier(), ui::kUIText6, mFontSize);
    const float width = surface->MeasureString(*font, mLabel.c_str(), -1) + kLabelGap + mButtonSize;
    // A present height of 20 stays 20, while one of 10 is raised to 14. The minimum is the default
    // button size, even when mButtonSize is larger.
    return PointT<float>(width, std::max(UI_GetLocalRectF(false).height, GetDefaultButtonSize()));
}

void UI_RadioButton::Draw(Flags<unsigned long> state, bool, RadioValue value, bool, float, float,
                          const unsigned short* label, float buttonSize, float fontSize, const RectT<float>& rect,
                          const PointT<float>&, pinxel::Pinxel* context)
{
    DrawRadioButton(state, value, label, buttonSize, fontSize, rect, context);
}

void UI_RadioButton::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    Flags<unsigned long> state = GetControlState(true);
    // A disabled button is not repainted as the pointer comes and goes, so
    // its look must not depend on where the pointer is.
    if (state.IsSet(kStateDisabled))
        state.Clear(kStateMouseOver);
    DrawRadioButton(state, mValue, mLabel.empty() ? nullptr : mLabel.c_str(), mButtonSize, mFontSize,
                    UI_GetLocalRectF(false), context);
    // Children are drawn last, so they lie on top of the button and its label.
    ui::UI_Node::UI_Draw(context);
}

// --- UI_RadioGroup ----------------------------------------------------------------------------

UI_RadioGroup::UI_RadioGroup(bool drawOutline) : mDrawOutline(drawOutline) {}

UI_RadioGroup::~UI_RadioGroup()
{
    // The radio buttons may live on in the host's hands: their listener
    // must not call into a group that is gone.
    for (const auto& entry : mListeners)
        entry.second->clear();
}

void UI_RadioGroup::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    if (mDrawOutline) {
        const float noInset = 0;
        const float radius = 2.0f;
        DrawOutlineFrame(UI_GetLocalRectF(false), noInset, noInset, noInset, noInset, RectT<float>(0, 0, 0, 0),
                         radius, context);
    }
    ui::UI_Node::UI_Draw(context);
}

void UI_RadioGroup::AddRadio(intrusive_ptr<UI_RadioButton>& radio)
{
    ChildPushBack(radio);
}

void UI_RadioGroup::ChildAdded(intrusive_ptr<ui::UI_Node> child)
{
    UI_ControlView::ChildAdded(child);
    UI_RadioButton* radio = dynamic_cast<UI_RadioButton*>(child.get());
    if (!radio)
        return;
    // The handler holds a plain pointer to the group and does not keep it alive, which is why it
    // has to be emptied before the group is destroyed.
    const UI_MessageFunctionP listener = ui::MakeMessageHandler(&UI_RadioGroup::RadioChanged, this);
    // The node pointer is only a key for comparison in ChildRemoved and is not dereferenced. The
    // second member shares the callable that the radio button holds, so clearing it here silences
    // it there.
    mListeners.push_back(std::make_pair(child.get(), listener));
    radio->NotifyWhenChanged(listener);
}

void UI_RadioGroup::ChildRemoved(intrusive_ptr<ui::UI_Node> child)
{
    // Runs from the back so that erasing an entry does not shift those still to be visited. With
    // three entries i takes 2, 1, 0, and an empty list skips the loop.
    for (std::size_t i = mListeners.size(); i-- > 0;) {
        if (mListeners[i].first != child.get())
            continue;
        // Must come before the erase, which gives up the group's only handle on the callable.
        mListeners[i].second->clear();
        mListeners.erase(mListeners.begin() + std::ptrdiff_t(i));
    }
    UI_ControlView::ChildRemoved(child);
}

void UI_RadioGroup::RadioChanged(UI_ControlChangedMessage* message)
{
    const UI_RadioButton* sender = CheckedCast<UI_RadioButton>(message->GetSubject(), kInvalidTypeConversionKey,
                                                               zarncore::config::kFacilityUtility, 21);
    for (unsigned i = 0; i < ChildSize(); ++i) {
        const intrusive_ptr<ui::UI_Node> child = ChildGet(i);
        UI_RadioButton* radio = dynamic_cast<UI_RadioButton*>(child.get());
        // SetValue sends no message, so switching a sibling off does not re-enter this handler.
        if (radio && radio != sender && radio->GetValue() == kRadioValueOn)
            radio->SetValue(kRadioValueOff);
    }
}

int UI_RadioGroup::GetIndex() const
{
    // With a plain child at 0, an off button at 1 and an on button at 2, the result is 2; were
    // that last one off too, it would be 3.
    for (unsigned i = 0; i < ChildSize(); ++i) {
        const UI_RadioButton* radio = dynamic_cast<const UI_RadioButton*>(ChildGet(i).get());
        if (radio && radio->GetValue() == kRadioValueOn)
            return int(i);
    }
    return int(ChildSize());
}

void UI_RadioGroup::SetIndex(int index)
{
    // The loop does not stop at the match, since later buttons must be switched off too. An index
    // of -1 or ChildSize() matches no child, so passing back GetIndex() from a group with nothing
    // on leaves everything off.
    for (unsigned i = 0; i < ChildSize(); ++i) {
        const intrusive_ptr<ui::UI_Node> child = ChildGet(i);
        if (UI_RadioButton* radio = dynamic_cast<UI_RadioButton*>(child.get()))
            radio->SetValue(int(i) == index ? kRadioValueOn : kRadioValueOff);
    }
}

} // namespace controls
} // namespace zarnui
