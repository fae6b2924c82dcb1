#include "ZARNWelcomeDlog.h"

#include "ErrorSupport.h"
#include "OS_Dialog.h"
#include "OS_Window.h"
#include "UI_ControlMessages.h"
#include "UI_Dialog.h"
#include "UI_NodeCasts.h"
#include "UI_NodeManager.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"
#include "WelcomeDialogViews_Private.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace zarnui {
namespace sharedui {

// The dialog behind the facade. Its content container holds, by index, the
// top strip, the button band, the bottom strip, the exit button and the
// heading; the facade finds them again by those indices.
class ZARNWelcomeDlogImpl : public ui::UI_Dialog {
public:
    typedef boost::shared_ptr<boost::function<bool(const ui::KeyboardEvent&)>> KeyHandlerP;

    enum Child : unsigned { kTopStrip = 0, kButtonBand = 1, kBottomStrip = 2, kExitButton = 3, kHeading = 4 };

    ZARNWelcomeDlogImpl(const pinxel::SupplierInterface* supplier, const UTF16String& title, ui::UI_Node* parent)
        : ui::UI_Dialog(supplier, title, PointT<float>(0, 0), PointT<float>(10, 10), false, parent, true, false, true,
                        true, 0)
    {
        UI_SetNodeID("ZARNWelcomeDlogImpl");
        ResetWelcomeImageCache();
    }
    ~ZARNWelcomeDlogImpl() override { DeleteWelcomeImageCache(); }

    // Every key event of the dialog's tree reaches here first (the dialog
    // base filters them for its tree); Return and Escape mean nothing here.
    bool UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event) override
    {
        bool handled = false;
        // A copy: a handler may end the dialog and with it the list.
        std::vector<KeyHandlerP> handlers = mKeyboardHandlers;
        for (const KeyHandlerP& h : handlers)
            if (h && !h->empty() && (*h)(event))
                handled = true;
        return handled;
    }
    bool UI_WantsKeyboardFocus() const override { return true; }

    void InstallKeyboardHandler(const KeyHandlerP& handler)
    {
        mKeyboardHandlers.erase(std::remove_if(mKeyboardHandlers.begin(), mKeyboardHandlers.end(),
                                               [](const KeyHandlerP& h) { return !h || h->empty(); }),
                                mKeyboardHandlers.end());
        mKeyboardHandlers.push_back(handler);
    }

    template <class T>
    T* Child(unsigned index) const
    {
        return ui::GetChildAs<T>(GetDialogViewContainer().get(), index);
    }

protected:
    void OnEscapeKey() override {}

private:
    std::vector<KeyHandlerP> mKeyboardHandlers;
};

namespace {

ZARNWelcomeDlog*& Running()
{
    static ZARNWelcomeDlog* running = nullptr;
    return running;
}

// Half of a whole size rounded down, as the window's own edges are.
long HalfDown(long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

} // namespace

ZARNWelcomeDlog::ZARNWelcomeDlog(const utility::ResourceManager* resources, ui::OS_Window* parent,
                                 const UTF16String& title, const UTF16String& topImage,
                                 const UTF16String& bottomImage, const UTF16String& exitLabel,
                                 const UTF16String& heading)
    : mExitActionId(0), mMRUActionId(0), mHasMRUActionId(false), mResultActionId(0), mResources(resources), mRan(false),
      mListeners(true), mKeyHandlers(true)
{
    ZARN_REQUIRE(resources != nullptr);
    ZARN_REQUIRE(parent != nullptr);
    mParent.reset(parent);
    mDialog.reset(new ZARNWelcomeDlogImpl(parent->UI_GetDrawSupplier(), title, parent));

    const KeyHandlerP keys =
        boost::make_shared<boost::function<bool(const ui::KeyboardEvent&)>>([this](const ui::KeyboardEvent& e) {
            return HandleKeyCommand(e);
        });
    mKeyHandlers.Add(keys);
    mDialog->InstallKeyboardHandler(keys);

    const intrusive_ptr<ui::OS_DialogViewContainer> container = mDialog->GetDialogViewContainer();
    if (!container)
        return; // no native window: a screen that answers 0 at once
    // Made before any is added, so that a broken picture leaves nothing half
    // built behind (the dialog goes with this object's members).
    const intrusive_ptr<PNGDrawingBackground> top(new PNGDrawingBackground(topImage, resources));
    const intrusive_ptr<PNGDrawingBackground> bottom(new PNGDrawingBackground(bottomImage, resources));
    const intrusive_ptr<ButtonArea> band(new ButtonArea);
    const intrusive_ptr<controls::UI_TextButton> exit(new controls::UI_TextButton);
    exit->SetText(exitLabel);
    const intrusive_ptr<controls::UI_StaticText> headingText(new controls::UI_StaticText);
    headingText->SetValue(heading);
    headingText->SetFontSize(11.0f);
    headingText->SetFontStyleName(zarncore::utility::UTF8to16("Bold"));

    const intrusive_ptr<ui::UI_Node> children[] = {top, band, bottom, exit, headingText};
    for (const intrusive_ptr<ui::UI_Node>& child : children) {
        container->ChildPushBack(child);
        child->UI_Show(child != exit);
    }
}

ZARNWelcomeDlog::~ZARNWelcomeDlog()
{
    if (Running() == this)
        Running() = nullptr;
}

void ZARNWelcomeDlog::Listen(const ui::UI_MessageFunctionP& listener) { mListeners.Add(listener); }

void ZARNWelcomeDlog::AddActionBtn(const UTF16String& text, const UTF16String& image, long actionId)
{
    if (!mDialog || !mDialog->GetDialogViewContainer())
        return;
    ButtonArea* band = mDialog->Child<ButtonArea>(ZARNWelcomeDlogImpl::kButtonBand);
    const intrusive_ptr<CmdButton> button = band->AddButton(text, image, actionId, mResources);
    const ui::UI_MessageFunctionP listener = ui::MakeMessageHandler(&ZARNWelcomeDlog::ActionButtonChanged, this);
    Listen(listener);
    button->NotifyWhenChanged(listener);
}

void ZARNWelcomeDlog::AddActionBtn(const UTF16String& text, const UTF16String& image,
                                   const ui::UI_MessageFunctionP& handler)
{
    if (!mDialog || !mDialog->GetDialogViewContainer())
        return;
    ButtonArea* band = mDialog->Child<ButtonArea>(ZARNWelcomeDlogImpl::kButtonBand);
    const intrusive_ptr<CmdButton> button = band->AddButton(text, image, 0, mResources);
    button->NotifyWhenChanged(handler);
}

void ZARNWelcomeDlog::AddKeyCommand(long actionId, ui::KeyboardCodeValue key, ui::KeyboardEvent::Action action,
                                    Flags<unsigned char> modifiers)
{
    if (mRan)
        return;
    mKeyCommands.push_back(KeyCommand{actionId, ui::KeyboardCode(key), action, modifiers});
}

void ZARNWelcomeDlog::AddRecentItem(const RecentItem& recent, float top, pinxel::TextTruncation truncation)
{
    PNGDrawingBackground* strip = mDialog->Child<PNGDrawingBackground>(ZARNWelcomeDlogImpl::kTopStrip);
    const intrusive_ptr<MRUHotTextBtn> item(new MRUHotTextBtn);
    item->UI_Show(true);
    item->UI_SetLocalRectF(RectT<float>(47, top, 400, 20));
    item->SetDisplayedText(recent.text);
    item->UI_SetToolTip(recent.tooltip);
    item->SetValue(recent.value);
    const ui::UI_MessageFunctionP listener = ui::MakeMessageHandler(&ZARNWelcomeDlog::MRUItemChanged, this);
    Listen(listener);
    item->NotifyWhenChanged(listener);
    item->SetTruncation(truncation);
    strip->ChildPushBack(item);
}

void ZARNWelcomeDlog::SetMRUList(const std::list<std::pair<UTF16String, UTF16String>>& items, long actionId,
                                 pinxel::TextTruncation truncation)
{
    std::vector<RecentItem> recent;
    for (const auto& item : items)
        recent.push_back(RecentItem{item.first, item.first, item.second});
    SetRecentItems(recent, actionId, truncation);
}

void ZARNWelcomeDlog::SetMRUList(
    const std::list<std::pair<UTF16String, std::pair<UTF16String, UTF16String>>>& items, long actionId,
    pinxel::TextTruncation truncation)
{
    std::vector<RecentItem> recent;
    for (const auto& item : items)
        recent.push_back(RecentItem{item.first, item.second.first, item.second.second});
    SetRecentItems(recent, actionId, truncation);
}

void ZARNWelcomeDlog::SetRecentItems(const std::vector<RecentItem>& items, long actionId,
                                     pinxel::TextTruncation truncation)
{
    ZARN_REQUIRE(truncation >= pinxel::kTruncateNone && truncation <= pinxel::kTruncatePathEllipsis);
    if (!mDialog || !mDialog->GetDialogViewContainer())
        return;
    mMRUActionId = actionId;
    mHasMRUActionId = true;
    float top = 125.0f;
    for (const RecentItem& item : items) {
        AddRecentItem(item, top, truncation);
        top += 22.0f;
    }
}

void ZARNWelcomeDlog::SetExitActionId(long actionId)
{
    if (!mRan)
        mExitActionId = actionId;
}

bool ZARNWelcomeDlog::HandleKeyCommand(const ui::KeyboardEvent& event)
{
    Flags<unsigned char> modifiers = event.GetModKey();
    modifiers.Clear(8); // Caps Lock
    for (const KeyCommand& command : mKeyCommands) {
        if (command.action == event.GetAction() && event.CompareCode(command.key) &&
            command.modifiers.Get() == modifiers.Get()) {
            if (mDialog)
                mDialog->PostClose();
            mResultActionId = command.actionId;
            return true;
        }
    }
    return false;
}

void ZARNWelcomeDlog::ActionButtonChanged(ui::UI_Message* message)
{
    if (mDialog)
        mDialog->PostClose();
    if (const CmdButton* button = dynamic_cast<const CmdButton*>(message->GetSubject()))
        mResultActionId = button->GetActionId();
}

void ZARNWelcomeDlog::MRUItemChanged(ui::UI_Message* message)
{
    if (mDialog)
        mDialog->PostClose();
    if (const MRUHotTextBtn* item = dynamic_cast<const MRUHotTextBtn*>(message->GetSubject())) {
        mResultActionId = mMRUActionId;
        mSelectedMRUItem = item->GetValue();
    }
}

void ZARNWelcomeDlog::ExitButtonChanged(ui::UI_Message*)
{
    if (mDialog)
        mDialog->PostClose();
    mResultActionId = mExitActionId;
}

long ZARNWelcomeDlog::ExecDlog()
{
    if (mRan || !mDialog)
        return 0;
    mRan = true;
    // The dialog goes when the run ends, however it ends.
    const intrusive_ptr<ZARNWelcomeDlogImpl> dialog = mDialog;
    struct Release {
        ZARNWelcomeDlog& screen;
        ZARNWelcomeDlog* previous;
        ~Release()
        {
            screen.mDialog.reset();
            Running() = previous;
        }
    } release{*this, Running()};
    Running() = this;

    const intrusive_ptr<ui::OS_DialogViewContainer> container = dialog->GetDialogViewContainer();
    if (!container)
        return mResultActionId;
    PNGDrawingBackground* top = dialog->Child<PNGDrawingBackground>(ZARNWelcomeDlogImpl::kTopStrip);
    PNGDrawingBackground* bottom = dialog->Child<PNGDrawingBackground>(ZARNWelcomeDlogImpl::kBottomStrip);
    ButtonArea* band = dialog->Child<ButtonArea>(ZARNWelcomeDlogImpl::kButtonBand);
    controls::UI_StaticText* heading = dialog->Child<controls::UI_StaticText>(ZARNWelcomeDlogImpl::kHeading);

    const PointT<long> topSize = top->GetImageSize();
    const PointT<long> bottomSize = bottom->GetImageSize();
    const long width = topSize.x < bottomSize.x ? bottomSize.x : topSize.x;
    const long height = topSize.y + bottomSize.y + 155;

    const RectT<long> owner = mParent->UI_GetGlobalStructureRect();
    long x = owner.left + HalfDown(owner.width) - width / 2;
    long y = owner.top + HalfDown(owner.height) - height / 2;
    if (y < 30)
        y = 30;
    if (x < 0)
        x = 0;
    dialog->UI_SetGlobalStructureRect(RectT<long>(x, y, width, height));

    const float h1 = float(topSize.y);
    top->UI_SetLocalRectF(RectT<float>(0, 0, float(topSize.x), h1));
    band->UI_SetLocalRectF(RectT<float>(0, h1, float(width), 125));
    bottom->UI_SetLocalRectF(RectT<float>(0, h1 + 125, float(bottomSize.x), float(bottomSize.y)));
    heading->UI_SetLocalRectF(RectT<float>(47, 106, 400, 20));

    if (mExitActionId != 0) {
        controls::UI_Button* exit = dialog->Child<controls::UI_Button>(ZARNWelcomeDlogImpl::kExitButton);
        exit->UI_Show(true);
        const ui::UI_MessageFunctionP listener = ui::MakeMessageHandler(&ZARNWelcomeDlog::ExitButtonChanged, this);
        Listen(listener);
        exit->NotifyWhenChanged(listener);
        exit->UI_SetLocalRectF(RectT<float>(float(width - 100), h1 + 125 + 15, 75, 17));
    }
    container->UI_SetLocalRectF(dialog->UI_GetLocalRectF(false));

    {
        const ui::UI_NodeManager::SetModalWindow modal(ui::UI_NodeManager::Get(), nullptr);
        dialog->UI_GainKeyboardFocus();
        dialog->RunModal();
    }
    return mResultActionId;
}

void ZARNWelcomeDlog::GetSelectedMRUItem(UTF16String& item) const
{
    if (mHasMRUActionId && mResultActionId == mMRUActionId)
        item = mSelectedMRUItem;
}

bool ZARNWelcomeDlog::WelcomeScreenIsRunning() { return Running() != nullptr; }

void ZARNWelcomeDlog::TerminateRunningWelcomeScreen(long actionId)
{
    ZARNWelcomeDlog* running = Running();
    if (!running || !running->mDialog)
        return;
    running->mResultActionId = actionId;
    const intrusive_ptr<ZARNWelcomeDlogImpl> dialog = running->mDialog;
    dialog->UI_Show(false);
    dialog->PostClose();
}

} // namespace sharedui
} // namespace zarnui
