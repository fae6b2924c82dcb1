// Tooltips: UI_ToolTip is the one tip on screen for one node; the
// UI_ToolTipManager (owned by the node manager) decides whether a tip may
// show, how long to wait and how long to leave it up; UI_SuspendToolTips
// keeps tips away while a native menu is open or an input capture runs.
#pragma once

#include "UI_CoreTypes.h"
#include "UTFStrings.h"
#include "ZarnUIAPI.h"

#include "OS_Time.h"

#include <boost/noncopyable.hpp>

namespace zarnui {
namespace ui {

class UI_Node;
class UI_NodeManager;

class ZARNUI_API UI_ToolTip : public RefCountedObject {
public:
    UI_ToolTip(const UTF16String& text, const UI_Node* owner);
    UI_ToolTip(const UI_ToolTip& other);
    ~UI_ToolTip() override;

    virtual void UpdateTooltipText(const UTF16String& text);

    bool IsOwner(const UI_Node* node) const { return node == mOwner; }
    const UI_Node* GetOwner() const { return mOwner; }
    const UTF16String& GetText() const { return mText; }

protected:
    // Raises "Unknown tool tip error." (103/6).
    [[noreturn]] static void ThrowGenericToolTipError();

    UTF16String mText;
    RectT<long> mToolRect;
    const UI_Node* mOwner; // not owned
};

// Makes the platform's tip for a text and its owner node.
ZARNUI_API intrusive_ptr<UI_ToolTip> CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner);

class ZARNUI_API UI_ToolTipManager : private boost::noncopyable {
public:
    ~UI_ToolTipManager();

    // Enabled and not suspended.
    bool GetTipsEnabled() const { return mTipsEnabled && mSuspendCount == 0; }
    void SetTipsEnabled(bool enabled) { mTipsEnabled = enabled; }
    void DisplayTip(const UTF16String& text, const UI_Node* owner);
    void DisposeTip();
    bool OwnerOfDisplayedTip(const UI_Node* node) const { return mDisplayedTip && mDisplayedTip->IsOwner(node); }
    const UI_ToolTip* GetDisplayedTip() const { return mDisplayedTip.get(); }

    // A tip that follows another within the re-display delay shows at once.
    double GetDisplayDelay() const;
    static double GetInitialDisplayDelay() { return 0.75; }
    static double GetReDisplayDelay() { return 0.375; }
    static double GetDisplayTime() { return 5.0; }
    // Longer texts stay up longer: 5 s, above 50 units 10 s, above 100 units 20 s.
    static double GetDisplayTime(const UTF16String& text);

private:
    friend class UI_NodeManager;
    friend class UI_SuspendToolTips;

    UI_ToolTipManager();
    void SuspendIncrement() { ++mSuspendCount; }
    void SuspendDecrement() { --mSuspendCount; }

    bool mTipsEnabled;
    int mSuspendCount;
    intrusive_ptr<UI_ToolTip> mDisplayedTip;
    utility::OS_Time mLastTipTime;
};

// Suspends tips for its lifetime (nests). It may outlive the node manager
// whose tips it suspended: then it ends leaving every manager alone.
class ZARNUI_API UI_SuspendToolTips : private boost::noncopyable {
public:
    UI_SuspendToolTips();
    ~UI_SuspendToolTips();

private:
    UI_NodeManager* mNodeManager;
    unsigned long mSerial; // of the node manager
};

} // namespace ui
} // namespace zarnui
