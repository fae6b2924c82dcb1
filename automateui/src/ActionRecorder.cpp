#include "ActionRecorder.h"

#include "UI_Node.h"

namespace zarnui {
namespace automateui {

ActionRecorder::ActionRecorder() : mRecording(false) {}

ActionRecorder::~ActionRecorder() {}

ActionRecorder& ActionRecorder::GetInstance()
{
    static ActionRecorder instance;
    return instance;
}

void ActionRecorder::RecordMouseEvent(intrusive_ptr<ui::UI_Node> node, const ui::MouseEvent&)
{
    if (!mRecording || !node)
        return;
}

void ActionRecorder::RecordKeyboardEvent(intrusive_ptr<ui::UI_Node> node, const ui::KeyboardEvent&)
{
    if (!mRecording || !node)
        return;
}

void ActionRecorder::RecordMenuItemEvent(intrusive_ptr<ui::OS_Window> window, const unsigned long&)
{
    if (!mRecording || !window)
        return;
}

void ActionRecorder::RecordContextMenuItemEvent(const ui::UI_Node&, const utility::OS_Menu&, const unsigned long&)
{
    if (!mRecording)
        return;
}

} // namespace automateui
} // namespace zarnui
