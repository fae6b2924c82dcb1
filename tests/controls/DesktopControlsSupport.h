// What the desktop tests of the controls share besides the program's frame
// (DesktopFrame.h) and the injected input (DialogTestSupport.h): the real
// pointer put on a point of a node and pressed or released until the node
// manager's capture follows, a library window that logs where each press
// went, and the measure of leak tests whose first round fills the caches.
#pragma once

#include "../ui/DialogTestSupport.h"
#include "NativeObjectCountsSupport.h"
#include "PaintingWindow.h"

#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace zarntest {

// The real pointer at a point of the node, in the node's own coordinates.
inline void MovePointerTo(const zarnui::ui::UI_Node& node, float x, float y)
{
    const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
    InjectMouse(MOUSEEVENTF_MOVE, int(p.x), int(p.y));
}

inline bool IsCapturing(const zarnui::ui::UI_NodeManager& manager)
{
    return manager.GetActiveInputCapture(nullptr).get() != nullptr;
}

// The left button down over a control: returns once the control's capture
// has begun.
inline void PressUntilCaptured(const zarnui::ui::UI_NodeManager& manager)
{
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return IsCapturing(manager); }));
}

// The left button up: returns once the capture has ended.
inline void ReleaseUntilUncaptured(const zarnui::ui::UI_NodeManager& manager)
{
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !IsCapturing(manager); }));
}

// The library window of a test: it logs the node id of each press's target
// ("null" for none).
class PressLoggingWindow : public PaintingWindow {
public:
    explicit PressLoggingWindow(const zarnui::pinxel::SupplierInterface* supplier) : PaintingWindow(supplier) {}
    std::vector<std::string> presses;
    bool UI_DoMouseEvent(zarnui::ui::UI_Node* target, const zarnui::ui::MouseEvent& event) override
    {
        if (event.GetAction() == zarnui::ui::MouseEvent::kActionDown)
            presses.push_back(target ? target->UI_GetNodeID() : std::string("null"));
        return PaintingWindow::UI_DoMouseEvent(target, event);
    }
};

// The library's native objects after each round of a leak test against
// those after the first round, which fills the caches.
class RoundsAfterTheFirst {
public:
    // Empty after the first round and after every later one that ends where
    // the first ended; else what changed (NativeObjectSnapshot::ChangesSince).
    std::string ChangesAfterRound()
    {
        if (!mFirst) {
            mFirst.reset(new NativeObjectSnapshot);
            return std::string();
        }
        return NativeObjectSnapshot().ChangesSince(*mFirst);
    }
    // Once a round is over.
    const NativeObjectSnapshot& First() const { return *mFirst; }

private:
    std::unique_ptr<NativeObjectSnapshot> mFirst;
};

} // namespace zarntest
