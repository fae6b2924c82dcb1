#include "UI_ToolTip.h"

#include "UI_NodeManager.h"

namespace zarnui {
namespace ui {

UI_ToolTip::UI_ToolTip(const UTF16String& text, const UI_Node* owner) : mText(text), mOwner(owner) {}

UI_ToolTip::UI_ToolTip(const UI_ToolTip& other)
    : RefCountedObject(), mText(other.mText), mToolRect(other.mToolRect), mOwner(other.mOwner)
{
}

UI_ToolTip::~UI_ToolTip() {}

void UI_ToolTip::UpdateTooltipText(const UTF16String& text)
{
    mText = text;
}

void UI_ToolTip::ThrowGenericToolTipError()
{
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError,
                                 "$$$/zarnui/ui/Error/UnknownToolTipError=Unknown tool tip error.",
                                 zarncore::config::kFacilityUI, 6);
}

UI_ToolTipManager::UI_ToolTipManager() : mTipsEnabled(true), mSuspendCount(0) {}

UI_ToolTipManager::~UI_ToolTipManager()
{
    DisposeTip();
}

void UI_ToolTipManager::DisplayTip(const UTF16String& text, const UI_Node* owner)
{
    DisposeTip();
    if (!GetTipsEnabled())
        return;
    mDisplayedTip = CreateUI_ToolTip(text, owner);
    mLastTipTime = utility::CurrentTime();
}

void UI_ToolTipManager::DisposeTip()
{
    if (mDisplayedTip)
        mLastTipTime = utility::CurrentTime();
    mDisplayedTip.reset();
}

double UI_ToolTipManager::GetDisplayDelay() const
{
    if (mLastTipTime.IsValid() && utility::CurrentTime() - mLastTipTime < GetReDisplayDelay())
        return 0;
    return GetInitialDisplayDelay();
}

double UI_ToolTipManager::GetDisplayTime(const UTF16String& text)
{
    if (text.size() > 100)
        return 20.0;
    if (text.size() > 50)
        return 10.0;
    return 5.0;
}

UI_SuspendToolTips::UI_SuspendToolTips()
    : mNodeManager(UI_NodeManager::Get()), mSerial(UI_NodeManager::SerialOf(mNodeManager))
{
    if (UI_ToolTipManager* tips = mNodeManager ? mNodeManager->GetToolTipManager() : nullptr) {
        tips->DisposeTip();
        tips->SuspendIncrement();
    }
}

UI_SuspendToolTips::~UI_SuspendToolTips()
{
    // The tooltip manager lives exactly as long as its node manager.
    UI_NodeManager* m = UI_NodeManager::FindLive(mNodeManager, mSerial);
    if (UI_ToolTipManager* tips = m ? m->GetToolTipManager() : nullptr)
        tips->SuspendDecrement();
}

} // namespace ui
} // namespace zarnui
