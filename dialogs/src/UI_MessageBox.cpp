#include "UI_MessageBox.h"

#include "CenteringLayouts.h"
#include "ErrorSupport.h"
#include "LayoutJoiners.h"
#include "LayoutSpacers.h"
#include "Localizer.h"
#include "NodeLayouts.h"
#include "SmartLayout.h"
#include "TextUtils.h"
#include "UI_ControlMessages.h"
#include "UI_KeyboardEvent.h"
#include "UI_NodeManager.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"
#include "UTFStrings.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace zarnui {
namespace dialogs {

using controls::UI_ControlChangedMessage;
using controls::UI_ControlView;
using controls::UI_StaticImage;
using controls::UI_StaticText;
using controls::UI_TextButton;
using namespace layout;

const float UI_MessageBox::kTopAndBottomMargins = 15.0f;
const float UI_MessageBox::kRowSpacingAboveAndBelow = 15.0f;
const float UI_MessageBox::kLeftAndRightMargins = 15.0f;

struct UI_MessageBox::ButtonRecord {
    intrusive_ptr<UI_TextButton> button;
    Button value;
    intrusive_ptr<LayoutDecorator> decorator;
};

namespace {

const char* const kYesMnemonicKey = "$$$/zarnui/dialogs/YesMnemonic=Y";
const char* const kNoMnemonicKey = "$$$/zarnui/dialogs/NoMnemonic=N";
const char* const kYesLabelKey = "$$$/zarnui/dialogs/Yes=Yes";
const char* const kNoLabelKey = "$$$/zarnui/dialogs/No=No";

// An icon that draws the library's picture of its kind, taken from the image
// cache at each draw so that it is decoded once per process.
class UI_MBIconStaticImage : public UI_StaticImage {
public:
    UI_MBIconStaticImage(UI_MessageBox::Icon icon, const pinxel::SupplierInterface* supplier)
        : mIcon(icon), mSupplier(supplier)
    {
        SetImageSupplyFunction(ui::MakeMessageHandler(&UI_MBIconStaticImage::GetMessageboxIconImage, this));
    }

    void GetMessageboxIconImage(controls::UI_PictureSupplyMessage* message)
    {
        const char* name = nullptr;
        switch (mIcon) {
        case UI_MessageBox::kIconStop:
            name = "MessageBoxStopIcon";
            break;
        case UI_MessageBox::kIconCaution:
            name = "MessageBoxCautionIcon";
            break;
        case UI_MessageBox::kIconNote:
            name = "MessageBoxInfoIcon";
            break;
        default:
            return;
        }
        const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
        if (!manager || !mSupplier)
            return;
        // Asked while drawing and measuring: a host without the library's
        // resources gets a box without a picture rather than an error out of
        // a paint.
        try {
            message->SetImage(manager->GetImage(mSupplier, UTF8String(name), pinxel::kImageFilePNG));
        } catch (const std::exception&) {
        }
    }

private:
    UI_MessageBox::Icon mIcon;
    const pinxel::SupplierInterface* mSupplier; // borrowed, like the dialog's
};

} // namespace

// --- construction ---------------------------------------------------------------------------

UI_MessageBox::UI_MessageBox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, int buttons, Button defaultButton, Icon icon,
                             intrusive_ptr<ui::UI_Node> parent, unsigned long style, float minimumWidth,
                             float minimumHeight)
    : ui::UI_Dialog(supplier, title, PointT<float>(100, 100), PointT<float>(400, 100), false, parent.get(), false,
                    false, true, true, style),
      mMessage(message), mDefaultButton(defaultButton), mResponse(kButtonCancel), mFocusIndex(-1),
      mMinimumWidth(minimumWidth), mMinimumHeight(minimumHeight), mListeners(true)
{
    ZARN_REQUIRE(std::isfinite(minimumWidth) && std::isfinite(minimumHeight) && minimumWidth >= 0 &&
                 minimumHeight >= 0);
    UI_SetNodeID("UI_MessageBox");
    InitIcon(icon);
    InitTextMessage();
    InitButtons(buttons);
    PopulateControls();
}

UI_MessageBox::~UI_MessageBox() {}

void UI_MessageBox::InitIcon(Icon icon)
{
    const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer();
    mIconImage = messagebox::CreateMessageboxIcon(icon, UI_GetDrawSupplier());
    if (!mIconImage || !container)
        return;
    container->ChildPushBack(mIconImage);
    mIconImage->UI_Show(true);
}

void UI_MessageBox::InitTextMessage()
{
    const intrusive_ptr<UI_StaticText> text(new UI_StaticText);
    text->SetIsMultiline(true);
    text->SetValue(mMessage);
    text->UI_SetNodeID("Message");
    mMessageText = text;
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer()) {
        container->ChildPushBack(text);
        text->UI_Show(true);
    }
}

void UI_MessageBox::InitButtons(int buttons)
{
    typedef void (UI_MessageBox::*Changed)(UI_ControlChangedMessage*);
    struct Row {
        Button value;
        const char* key;
        Changed changed;
    };
    static const Row rows[] = {
        {kButtonOK, "$$$/zarnui/dialogs/OK=OK", &UI_MessageBox::OkButtonChanged},
        {kButtonYes, kYesLabelKey, &UI_MessageBox::YesButtonChanged},
        {kButtonYesToAll, "$$$/zarnui/dialogs/YesToAll=Yes To All", &UI_MessageBox::YesToAllButtonChanged},
        {kButtonNo, kNoLabelKey, &UI_MessageBox::NoButtonChanged},
        {kButtonNoToAll, "$$$/zarnui/dialogs/NoToAll=No To All", &UI_MessageBox::NoToAllButtonChanged},
        {kButtonAbort, "$$$/zarnui/dialogs/Abort=Abort", &UI_MessageBox::AbortButtonChanged},
        {kButtonRetry, "$$$/zarnui/dialogs/Retry=Retry", &UI_MessageBox::RetryButtonChanged},
        {kButtonIgnore, "$$$/zarnui/dialogs/Ignore=Ignore", &UI_MessageBox::IgnoreButtonChanged},
        {kButtonCancel, "$$$/zarnui/dialogs/Cancel=Cancel", &UI_MessageBox::CancelButtonChanged},
    };
    const zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    for (const Row& row : rows) {
        // A pointer to a virtual member: a subclass's override is called.
        const ButtonHandler handler = ui::MakeMessageHandler(row.changed, this);
        InitSpecificButton(buttons, row.value, localizer.Localize(row.key), handler);
    }
    if (mFocusIndex < 0 && !mFocusList.empty())
        mFocusIndex = 0;
}

void UI_MessageBox::InitSpecificButton(int buttons, Button button, const UTF16String& label, ButtonHandler handler)
{
    if ((buttons & button) == 0)
        return;
    const bool isDefault = button == mDefaultButton;
    const intrusive_ptr<UI_TextButton> b(new UI_TextButton);
    b->SetText(label);
    b->UI_SetNodeID(zarncore::utility::UTF16to8(label));
    mButtons.push_back(ButtonRecord{b, button, intrusive_ptr<LayoutDecorator>()});
    RegisterForKeyboardFocus(b, -1, isDefault);
    if (handler) {
        mListeners.Add(handler);
        b->NotifyWhenChanged(handler);
    }
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer()) {
        container->ChildPushBack(b);
        b->UI_Show(true);
    }
    if (isDefault)
        b->SetDefaultAppearance(true);
}

void UI_MessageBox::RegisterForKeyboardFocus(intrusive_ptr<UI_ControlView> control, long index, bool makeFocusTarget)
{
    if (!control)
        return;
    control->SetWantsKeyboardFocus(true);
    const long size = long(mFocusList.size());
    if (index < 0) {
        mFocusList.push_back(control);
        if (makeFocusTarget)
            mFocusIndex = size;
    } else if (index <= size) {
        mFocusList.insert(mFocusList.begin() + index, control);
        if (makeFocusTarget)
            mFocusIndex = index;
        else if (mFocusIndex >= index)
            ++mFocusIndex;
    }
}

void UI_MessageBox::PopulateControls()
{
    SetContentSize(PointT<float>(15, 15));
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();

    // The message is measured against a width of 410.
    mStaticTextDecorator.reset(new TextLayout(PointT<float>(410, 0), EmptyLayout::GetSharedPtr(),
                                              LayoutPlacement_BelowDO::GetSharedPtr(),
                                              ExtraSpace_Keep::GetSharedPtr(), mMessageText,
                                              NodeSizePlacement_Stretch::GetSharedPtr(), supplier));
    intrusive_ptr<LayoutDecorator> root = mStaticTextDecorator;

    if (mIconImage) {
        root.reset(new StaticSpacer(PointT<float>(20, 20), root, LayoutPlacement_LeftOfDO::GetSharedPtr()));
        const RectT<long> image = mIconImage->GetImageRect();
        mIconDecorator.reset(new NodeLayoutDecorator(
            PointT<float>(float(image.width), float(image.height)), root, LayoutPlacement_LeftOfDO::GetSharedPtr(),
            ExtraSpace_Pass::GetSharedPtr(), mIconImage, NodeSizePlacement_Center::GetSharedPtr()));
        root = mIconDecorator;
    }

    mPreButtonDecorator.reset(new StaticSpacer(PointT<float>(15, 15), root, LayoutPlacement_BelowDO::GetSharedPtr()));
    root = mPreButtonDecorator;

    // The buttons separated by 25 units, none after the last; a mask that
    // named none leaves the row out altogether.
    intrusive_ptr<SmartLayout> previous;
    intrusive_ptr<SmartLayout> row;
    for (ButtonRecord& record : mButtons) {
        record.decorator.reset(new TextButtonLayout(PointT<float>(80, 19), previous,
                                                    LayoutPlacement_RightOfDO::GetSharedPtr(),
                                                    ExtraSpace_Pass::GetSharedPtr(), record.button,
                                                    NodeSizePlacement_Center::GetSharedPtr(), supplier));
        row = record.decorator;
        previous.reset(new StaticSpacer(PointT<float>(25, 0), record.decorator,
                                        LayoutPlacement_RightOfDO::GetSharedPtr()));
    }
    if (row) {
        const intrusive_ptr<SmartLayout> centred(new CenteringLayout(row));
        root.reset(new LayoutJoiner(centred, root, LayoutPlacement_BelowDO::GetSharedPtr(),
                                    ExtraSpace_Pass::GetSharedPtr()));
    }
    mSmartLayout.reset(new StaticSpacerOnAllSides(kTopAndBottomMargins, root));
}

// --- layout and showing ---------------------------------------------------------------------

void UI_MessageBox::UpdateSmartLayout()
{
    if (!mSmartLayout)
        return;
    const PointT<float> size = mSmartLayout->GetInitialSize();
    SetContentSize(PointT<float>(std::max(size.x, mMinimumWidth), std::max(size.y, mMinimumHeight)));
    // The container fills the client area; its own native window may not
    // exist yet while the box was never shown, the dialog's does.
    mSmartLayout->SetLocation(UI_GetLocalRectF(false));
}

void UI_MessageBox::UI_Show(bool show)
{
    if (show) {
        UpdateSmartLayout();
        Center();
        UpdateTabOrder();
    }
    ui::UI_Dialog::UI_Show(show);
    if (show && mFocusIndex >= 0 && mFocusIndex < long(mFocusList.size())) {
        const intrusive_ptr<UI_ControlView> target = mFocusList[mFocusIndex];
        if (target->UI_WantsKeyboardFocus())
            target->UI_GainKeyboardFocus();
    }
}

void UI_MessageBox::UI_SizeChanged(const RectT<float>& rect)
{
    ui::UI_Dialog::UI_SizeChanged(rect);
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer())
        container->UI_SetLocalRectF(rect);
    if (mSmartLayout)
        mSmartLayout->SetLocation(rect);
}

void UI_MessageBox::UpdateTabOrder()
{
    const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer();
    if (!container)
        return;
    for (unsigned i = 0; i < mFocusList.size(); ++i) {
        const auto found = container->ChildFind(mFocusList[i]);
        if (found == container->ChildEnd())
            continue;
        const unsigned j = unsigned(found - container->ChildBegin());
        if (j != i && i < container->ChildSize())
            container->ChildSwapOrder(i, j);
    }
}

// --- answers --------------------------------------------------------------------------------

void UI_MessageBox::Answer(Button button)
{
    mResponse = button;
    PostClose();
}

void UI_MessageBox::OkButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonOK); }
void UI_MessageBox::YesButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonYes); }
void UI_MessageBox::YesToAllButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonYesToAll); }
void UI_MessageBox::NoButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonNo); }
void UI_MessageBox::NoToAllButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonNoToAll); }
void UI_MessageBox::AbortButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonAbort); }
void UI_MessageBox::RetryButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonRetry); }
void UI_MessageBox::IgnoreButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonIgnore); }
void UI_MessageBox::CancelButtonChanged(UI_ControlChangedMessage*) { Answer(kButtonCancel); }

void UI_MessageBox::DefaultCloseOk() { Answer(mDefaultButton); }

void UI_MessageBox::DefaultCloseCancel() { CancelButtonChanged(nullptr); }

// --- mnemonics ------------------------------------------------------------------------------

bool UI_MessageBox::PressMnemonic(Button value, const UTF16String& label, const ui::KeyboardEvent& event)
{
    const ButtonRecord* record = FindRecord(value);
    if (!record || record->button->GetText() != label || record->button->IsDisabled())
        return false;
    const intrusive_ptr<UI_TextButton> button = record->button;
    button->PerformAction(true, event.GetModKey());
    return true;
}

bool UI_MessageBox::UI_DoKeyboardEvent(ui::UI_Node* node, const ui::KeyboardEvent& event)
{
    struct Texts {
        UTF16String yesMnemonic, noMnemonic, yesLabel, noLabel;
        Texts()
        {
            const zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
            // Matched against an upper-cased character, so upper-cased too: a
            // translation in lower case still works.
            yesMnemonic = zarncore::utility::UpperCase(localizer.Localize(kYesMnemonicKey));
            noMnemonic = zarncore::utility::UpperCase(localizer.Localize(kNoMnemonicKey));
            yesLabel = localizer.Localize(kYesLabelKey);
            noLabel = localizer.Localize(kNoLabelKey);
        }
    };
    static const Texts texts;

    if (event.IsActionKeyDown() && event.GetNumCharacters() > 0 && event.GetCharacter(0) != 0) {
        const ui::UI_Node* focus = ui::UI_Node::UI_GetKeyboardFocusLeafNode();
        const bool buttonFocused = focus && std::any_of(mButtons.begin(), mButtons.end(), [focus](const ButtonRecord& r) {
                                       return r.button.get() == focus;
                                   });
        if (buttonFocused) {
            const UTF16String typed = zarncore::utility::UpperCase(UTF16String(1, event.GetCharacter(0)));
            if (typed == texts.yesMnemonic) {
                if (PressMnemonic(kButtonYes, texts.yesLabel, event))
                    return true;
            } else if (typed == texts.noMnemonic) {
                if (PressMnemonic(kButtonNo, texts.noLabel, event))
                    return true;
            }
        }
    }
    return ui::UI_Dialog::UI_DoKeyboardEvent(node, event);
}

// --- accessors ------------------------------------------------------------------------------

const UI_MessageBox::ButtonRecord* UI_MessageBox::FindRecord(Button button) const
{
    for (const ButtonRecord& record : mButtons)
        if (record.value == button)
            return &record;
    return nullptr;
}

intrusive_ptr<UI_TextButton> UI_MessageBox::GetSpecificButton(Button button) const
{
    const ButtonRecord* record = FindRecord(button);
    return record ? record->button : intrusive_ptr<UI_TextButton>();
}

intrusive_ptr<LayoutDecorator> UI_MessageBox::GetSpecificButtonButtonLayoutDecorator(Button button) const
{
    const ButtonRecord* record = FindRecord(button);
    return record ? record->decorator : intrusive_ptr<LayoutDecorator>();
}

intrusive_ptr<UI_StaticImage> UI_MessageBox::GetIconImage() const { return mIconImage; }
intrusive_ptr<UI_StaticText> UI_MessageBox::GetMessageStaticText() const { return mMessageText; }
intrusive_ptr<SmartLayout> UI_MessageBox::GetSmartLayout() const { return mSmartLayout; }
intrusive_ptr<LayoutDecorator> UI_MessageBox::GetIconLayoutDecorator() const { return mIconDecorator; }
intrusive_ptr<LayoutDecorator> UI_MessageBox::GetStaticTextLayoutDecorator() const { return mStaticTextDecorator; }
intrusive_ptr<LayoutDecorator> UI_MessageBox::GetPreButtonLayoutDecorator() const { return mPreButtonDecorator; }

// --- icons ----------------------------------------------------------------------------------

namespace messagebox {

intrusive_ptr<UI_StaticImage> CreateMessageboxIcon(UI_MessageBox::Icon icon, const pinxel::SupplierInterface* supplier)
{
    if (icon == UI_MessageBox::kIconNone)
        return intrusive_ptr<UI_StaticImage>();
    return intrusive_ptr<UI_StaticImage>(new UI_MBIconStaticImage(icon, supplier));
}

intrusive_ptr<UI_StaticImage> CreateMessageboxIcon_NoBrand(UI_MessageBox::Icon icon,
                                                           const pinxel::SupplierInterface* supplier)
{
    return CreateMessageboxIcon(icon, supplier);
}

} // namespace messagebox

} // namespace dialogs
} // namespace zarnui
