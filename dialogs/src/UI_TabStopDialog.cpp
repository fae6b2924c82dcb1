#include "UI_TabStopDialog.h"

#include "DrawButtonFace.h"
#include "ErrorSupport.h"
#include "LibraryResources_Private.h"
#include "ResourceManager.h"
#include "UI_Button.h"
#include "UI_ControlMessages.h"
#include "UI_MessageHandler.h"
#include "UI_NodeManager.h"
#include "UI_TabStopRuler.h"
#include "UI_TextButton.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace zarnui {
namespace dialogs {

namespace {

using controls::TabStopInfo;
using controls::UI_Button;
using controls::UI_OwnerDrawButton;

const char* const kJustifyButtonIDs[] = {"LeftAlign", "CenterAlign", "RightAlign"};

// The content can only be widened: the ruler follows the right edge, and the
// definition has nothing that could use more height.
const PointT<float> kMinimumContentSize(215, 149);
const PointT<float> kMaximumContentSize(16000, 149);

// The ruler's marker of one justification, in black, 5 right of and 3 below
// the face's top-left corner: where it sits on the ruler's own popup cells.
class JustifyButtonFace : public controls::DrawButtonFace {
public:
    explicit JustifyButtonFace(TabStopInfo::JustificationType type) : mType(type) {}

    void operator()(Flags<unsigned long>, const RectT<float>& rect, const PointT<float>&, pinxel::Pinxel* context,
                    const std::map<unsigned, unsigned>*) const override
    {
        controls::DrawTabStopMarker(context, mType, rect.left + 5, 1.0f, rect.top + 3, false, false);
    }

private:
    TabStopInfo::JustificationType mType;
};

typedef std::vector<intrusive_ptr<UI_Button>> Buttons;

Buttons::const_iterator FindButton(const Buttons& buttons, const ui::UI_Node* button)
{
    return std::find_if(buttons.begin(), buttons.end(),
                        [button](const intrusive_ptr<UI_Button>& b) { return b.get() == button; });
}

} // namespace

UI_TabStopDialog::UI_TabStopDialog(intrusive_ptr<controls::TabStopClientInterface> client,
                                   const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                   PointT<float> position, int, ui::UI_Node* parent)
    : UI_ArchivedDialog(supplier, LibraryResources(), "UI_TabStopDialog", title, parent, true, true, position,
                        ui::UI_NodeFactory(), false),
      mCurrentJustification(0), mPopupWindow(nullptr)
{
    // Every lookup comes before anything is connected: a definition that
    // lacks a control leaves no handler behind that names this dialog.
    mOKButton = GetNodeForIDAs<controls::UI_TextButton>("OKButton");
    mCancelButton = GetNodeForIDAs<controls::UI_TextButton>("CancelButton");
    mRuler = GetNodeForIDAs<controls::UI_TabStop>("TabStop");
    for (const char* id : kJustifyButtonIDs)
        mJustifyButtons.push_back(GetNodeForIDAs<UI_OwnerDrawButton>(id));

    SetButtons(mOKButton, mCancelButton);
    mRuler->SetClientInterface(client);
    // The popup counts as part of the modal dialog only through its owner:
    // without it the modal run would shut the popup out of the input.
    // Without a drawing supplier the ruler makes no popup.
    mPopupWindow = mRuler->GetJustificationPopupWindow();
    if (mPopupWindow)
        mPopupWindow->SetOwner(this);

    mChangedHandler = ui::MakeMessageHandler(&UI_TabStopDialog::JustifyButtonChanged, this);
    UI_OwnerDrawButton::OwnerDrawFunction draw =
        boost::make_shared<UI_OwnerDrawButton::OwnerDrawFunction::element_type>(
            [this](intrusive_ptr<UI_OwnerDrawButton> button, pinxel::Pinxel* context) {
                DrawJustifyButton(button, context);
            });
    for (const intrusive_ptr<UI_Button>& button : mJustifyButtons) {
        button->NotifyWhenChanged(mChangedHandler);
        static_cast<UI_OwnerDrawButton*>(button.get())->SetOwnerDrawFunction(draw);
    }
    mJustifyButtons[0]->SetValue(controls::kButtonValueDown);

    SetMinimumSize(kMinimumContentSize);
    SetMaximumSize(kMaximumContentSize);
}

UI_TabStopDialog::~UI_TabStopDialog()
{
    if (mChangedHandler)
        mChangedHandler->clear();
    mChangedHandler.reset();
    UI_OwnerDrawButton::OwnerDrawFunction none;
    for (const intrusive_ptr<UI_Button>& button : mJustifyButtons)
        static_cast<UI_OwnerDrawButton*>(button.get())->SetOwnerDrawFunction(none);
    if (mPopupWindow)
        mPopupWindow->SetOwner(nullptr);
    mJustifyButtons.clear();
    mRuler.reset();
    mOKButton.reset();
    mCancelButton.reset();
}

void UI_TabStopDialog::EndModal()
{
    if (ui::UI_Node* popup = dynamic_cast<ui::UI_Node*>(mPopupWindow))
        popup->UI_Show(false);
    UI_ArchivedDialog::EndModal();
}

void UI_TabStopDialog::JustifyButtonChanged(controls::UI_ControlChangedMessage* message)
{
    UI_OwnerDrawButton* button = CheckedCast<UI_OwnerDrawButton>(message ? message->GetSubject() : nullptr,
                                                                  kInvalidTypeConversionKey,
                                                                  zarncore::config::kFacilityUtility, 21);
    // Another owner-drawn button would leave none of the three down.
    const auto pressed = FindButton(mJustifyButtons, button);
    if (pressed == mJustifyButtons.end())
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidTypeConversionKey,
                                     zarncore::config::kFacilityUtility, 21, true);
    if (button->GetValue() != controls::kButtonValueDown) {
        // The click released the button that was down: it stays down.
        mJustifyButtons[mCurrentJustification]->SetValue(controls::kButtonValueDown);
    } else {
        mCurrentJustification = unsigned(pressed - mJustifyButtons.begin());
        for (const intrusive_ptr<UI_Button>& other : mJustifyButtons)
            if (other.get() != button)
                other->SetValue(controls::kButtonValueUp);
    }
    mRuler->SetJustificationTool(TabStopInfo::JustificationType(mCurrentJustification));
}

void UI_TabStopDialog::DrawJustifyButton(intrusive_ptr<UI_OwnerDrawButton> button, pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(button && context);
    const auto found = FindButton(mJustifyButtons, button.get());
    const std::size_t index = found == mJustifyButtons.end() ? 0 : std::size_t(found - mJustifyButtons.begin());
    const Flags<unsigned long> state = button->GetControlState(true);
    const bool defaultLook = button->GetDefaultAppearance();
    const float stroke = defaultLook ? button->GetStrokeSizes().second : button->GetStrokeSizes().first;
    const JustifyButtonFace face{TabStopInfo::JustificationType(index)};
    UI_Button::Draw(state, true, defaultLook, false, stroke, button->GetCornerRadius(), button->UI_GetLocalRectF(false),
                    button->GetContentOffset(), face, nullptr, context, false);
}

} // namespace dialogs
} // namespace zarnui
