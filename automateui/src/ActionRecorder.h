// ActionRecorder: records the user's input on node trees into a script while
// a recording runs. The dispatch hands it every mouse and keyboard event and
// the window every menu command; while no recording runs it records nothing.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/noncopyable.hpp>

namespace zarnui {
namespace ui {
class UI_Node;
class OS_Window;
class MouseEvent;
class KeyboardEvent;
} // namespace ui

namespace utility {
class OS_Menu;
}

namespace automateui {

class ZARNUI_API ActionRecorder : private boost::noncopyable {
public:
    // The process-wide recorder, made on first use.
    static ActionRecorder& GetInstance();

    bool IsRecording() const { return mRecording; }

    void RecordMouseEvent(intrusive_ptr<ui::UI_Node> node, const ui::MouseEvent& event);
    void RecordKeyboardEvent(intrusive_ptr<ui::UI_Node> node, const ui::KeyboardEvent& event);
    void RecordMenuItemEvent(intrusive_ptr<ui::OS_Window> window, const unsigned long& commandId);
    void RecordContextMenuItemEvent(const ui::UI_Node& node, const utility::OS_Menu& menu,
                                    const unsigned long& commandId);

private:
    ActionRecorder();
    ~ActionRecorder();

    bool mRecording;
};

} // namespace automateui
} // namespace zarnui
