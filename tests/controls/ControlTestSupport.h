// Buttons on plain node trees: a concrete button that counts its
// invalidations and opens its protected parts to the tests, any control
// made to count its invalidations, listeners that log the messages they
// receive, and a fixture with a root that owns a timer manager as a window
// does.
#pragma once

#include "../ui/EventTestSupport.h"
#include "TestSupport.h"

#include "UI_Button.h"
#include "UI_ControlMessages.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace zarntest {

using zarnui::controls::ButtonValue;
using zarnui::controls::UI_Button;
using zarnui::controls::UI_ButtonChangedMessage;
using zarnui::controls::UI_ControlChangedMessage;
using zarnui::controls::UI_ControlView;
using zarnui::controls::UI_InteractiveControlChangedMessage;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;
using zarnui::ui::UI_MessageFunctionP;

typedef std::vector<std::string> Log;

// A control of class Base that counts its invalidations, so that a test
// sees whether a change repaints.
template <class Base>
class InvalidationCounting : public Base {
public:
    int invalidations = 0;
    void UI_Invalidate(const RectT<long>* rect) override
    {
        ++invalidations;
        Base::UI_Invalidate(rect);
    }
};

class TestButton : public UI_Button {
public:
    int invalidations = 0;
    int knownStateChanges = 0;

    void UI_Draw(zarnui::pinxel::Pinxel*) const override {}
    void UI_Invalidate(const RectT<long>* rect) override
    {
        ++invalidations;
        UI_Button::UI_Invalidate(rect);
    }
    void KnownValueStateChanged() override { ++knownStateChanges; }

    using UI_Button::GetColorChangeMap;
    using UI_Button::InteractiveCallbackSize;
    using UI_Button::SetValueKnown;

    // Runs an interactive change scope; raise leaves it by an error.
    void RunChangeScope(int finishCalls, bool raise)
    {
        ScBeginAndEndInteractiveChange change(this);
        if (raise)
            throw std::runtime_error("listener failed");
        for (int i = 0; i < finishCalls; ++i)
            change.Finish();
    }
    const zarnui::ui::NodeTimerList& InstalledTimers() const { return mTimers; }
};

typedef intrusive_ptr<TestButton> TestButtonP;

// "changed <value> <modifiers>" for button messages, "changed" for other
// value changes.
inline UI_MessageFunctionP ChangedLogger(Log* log)
{
    return boost::make_shared<UI_MessageFunction>([log](UI_Message* m) {
        if (UI_ButtonChangedMessage* b = dynamic_cast<UI_ButtonChangedMessage*>(m)) {
            UI_Button* button = dynamic_cast<UI_Button*>(b->GetControl());
            log->push_back("changed " + std::to_string(int(button->GetValue())) + " " +
                           std::to_string(int(b->GetModKeys().Get())));
        } else if (dynamic_cast<UI_ControlChangedMessage*>(m)) {
            log->push_back("changed");
        } else {
            log->push_back("unexpected message");
        }
    });
}

// "begin", "continue <modifiers>", "finish", "cancel".
inline UI_MessageFunctionP InteractiveLogger(Log* log)
{
    return boost::make_shared<UI_MessageFunction>([log](UI_Message* m) {
        UI_InteractiveControlChangedMessage* i = dynamic_cast<UI_InteractiveControlChangedMessage*>(m);
        if (!i) {
            log->push_back("unexpected message");
            return;
        }
        static const char* const kNames[] = {"begin", "continue", "finish", "cancel"};
        std::string entry = kNames[i->GetChangeMessage()];
        if (i->GetChangeMessage() == UI_InteractiveControlChangedMessage::kContinueChange ||
            i->GetModKeys().Get() != 0)
            entry += " " + std::to_string(int(i->GetModKeys().Get()));
        log->push_back(entry);
    });
}

// An interactive log with each run of equal continues (one gesture's moves)
// taken as one entry, for gestures whose number of moves depends on timing.
inline Log SqueezedContinues(const Log& in)
{
    Log out;
    for (const std::string& e : in)
        if (out.empty() || e != out.back() || e.compare(0, 8, "continue") != 0)
            out.push_back(e);
    return out;
}

inline KeyboardEvent KeyUp(short osCode, unsigned char mods = 0)
{
    return KeyboardEvent(KeyboardEvent::kActionKeyUp, 0, osCode, mods, false, zarnui::ui::OS_Event());
}

inline KeyboardEvent KeyRepeat(short osCode, unsigned char mods = 0)
{
    return KeyboardEvent(KeyboardEvent::kActionKeyDown, 0, osCode, mods, true, zarnui::ui::OS_Event());
}

// A button at (50, 50, 100, 30) in a 400 x 400 root; both log into one list.
class ButtonFixture : public ::testing::Test {
protected:
    ButtonFixture()
    {
        root = TimerRootP(new TimerRoot);
        button = TestButtonP(new TestButton);
        button->UI_SetLocalRectF(RectT<float>(50, 50, 100, 30));
        button->UI_Show(true);
        root->ChildPushBack(button);
        root->AttachLog(&rootLog);
        button->NotifyWhenChanged(ChangedLogger(&log));
    }
    ~ButtonFixture() override { manager.EndInputCapture(true); }

    void ListenInteractively() { button->NotifyWhenChangedInteractively(InteractiveLogger(&log)); }

    // The window's order: the mouse-over state follows the pointer, then the
    // event is dispatched at the root.
    void Move(float x, float y, unsigned char mods = 0)
    {
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, y, 0, 0, mods));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, 0, 0, mods), false);
    }
    bool Press(float x, float y, int mouseButton = 1, unsigned char mods = 0)
    {
        Move(x, y, mods);
        return root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y, mouseButton, 1, mods), false);
    }
    bool Release(float x, float y, int mouseButton = 1, unsigned char mods = 0)
    {
        return root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y, mouseButton, 1, mods), false);
    }
    void Click(float x = 100, float y = 60, unsigned char mods = 0)
    {
        Press(x, y, 1, mods);
        Release(x, y, 1, mods);
    }
    bool Key(const KeyboardEvent& event) { return zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(button.get(), event); }
    void SpaceClick(unsigned char mods = 0)
    {
        Key(KeyDown(VK_SPACE, mods));
        Key(KeyUp(VK_SPACE, mods));
    }
    // The root's entries that contain the text.
    Log RootLog(const std::string& containing) const
    {
        Log out;
        for (const std::string& entry : rootLog)
            if (entry.find(containing) != std::string::npos)
                out.push_back(entry);
        return out;
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }
    // The button's live timers.
    std::vector<zarnui::ui::UI_NodeTimerData*> Timers()
    {
        std::vector<zarnui::ui::UI_NodeTimerData*> live;
        for (zarnui::ui::UI_NodeTimerData* record : button->InstalledTimers())
            if (root->Timers().GetTimerData(record))
                live.push_back(record);
        return live;
    }
    // Fires every live timer of the button once, as the native timers would.
    void Tick()
    {
        for (zarnui::ui::UI_NodeTimerData* record : Timers())
            root->UI_DispatchPossibleTimer(record);
    }

    TestNodeManager manager;
    Log log;
    Log rootLog;
    TimerRootP root;
    TestButtonP button;
};

} // namespace zarntest
