// Real library windows for the tests: the window class registered once, a
// window node that logs what the tree tells it and can paint through GDI+,
// nodes that record the input events they receive, a host message function
// that logs, message pumps with a timeout, and window pixel read-back.
#pragma once

#include "MessagePump.h"
#include "NodeTestSupport.h"
#include "OSSupplier.h"
#include "OS_Event.h"
#include "OS_Window.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"

#include "TestSupport.h"
#include "WindowPixels.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarntest {

using zarnui::ui::KeyboardEvent;
using zarnui::ui::MouseEvent;
using zarnui::ui::OS_Event;
using zarnui::ui::OS_Window;

// Registers the library's window class once per program, as a host does.
inline void EnsureWindowClass()
{
    static bool done = false;
    if (!done) {
        OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
        done = true;
    }
}


// Every message the host message function saw, in order; it then gives the
// message the platform's default handling unless told to swallow it.
struct HostLog {
    struct Entry {
        HWND hwnd;
        unsigned message;
        unsigned wParam;
        long lParam;
    };
    std::vector<Entry> entries;
    std::vector<unsigned> swallow;  // messages answered without the default procedure
    long swallowResult = 0;
    std::function<void(OS_Event*)> hook;

    bool Saw(unsigned message) const { return Count(message) > 0; }
    int Count(unsigned message) const
    {
        int n = 0;
        for (const Entry& e : entries)
            n += e.message == message;
        return n;
    }
    const Entry* Last(unsigned message) const
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->message == message)
                return &*it;
        return nullptr;
    }
};

inline HostLog*& CurrentHostLog()
{
    static HostLog* log = nullptr;
    return log;
}

inline void HostMessageFunction(OS_Event* e)
{
    HostLog* log = CurrentHostLog();
    if (log) {
        log->entries.push_back(HostLog::Entry{e->GetHWnd(), e->GetMsg(), e->GetWParam(), e->GetLParam()});
        if (log->hook)
            log->hook(e);
        for (unsigned m : log->swallow)
            if (m == e->GetMsg()) {
                e->SetResult(log->swallowResult);
                return;
            }
    }
    e->SetResult(DefWindowProcW(e->GetHWnd(), e->GetMsg(), e->GetWParam(), e->GetLParam()));
}

// One mouse or keyboard event as a node received it.
struct InputRecord {
    std::string node;
    std::string target;
    int action;
    int button;       // mouse
    int clicks;       // mouse
    float x, y;       // mouse, in the node's coordinates
    int delta;        // mouse wheel
    unsigned mods;
    unsigned ch;      // keyboard
    int code;         // keyboard OS code
    bool repeat;      // keyboard
};

// A node at the rectangle's position in its parent, with its own
// coordinates starting at 0, 0; it records every event offered to it, handles
// it, and can fill itself.
class InputNode : public TestNode {
public:
    InputNode(const char* name, RectT<float> rect, std::vector<InputRecord>* records)
        : TestNode(name, RectT<float>(0, 0, rect.width, rect.height), ScaleMatrixT<float>(rect.left, rect.top, 1, 1)),
          mRecords(records)
    {
    }

    bool handles = true;
    int mouseOverChanges = 0;
    std::function<void(const MouseEvent&)> onMouse;
    std::function<void(const KeyboardEvent&)> onKey;
    std::function<void(zarnui::pinxel::Pinxel*)> onDraw;
    zarnui::pinxel::ColorRGBA fill = zarnui::pinxel::ColorRGBA(0, 0, 0, 0);

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& e) override
    {
        if (e.GetAction() == MouseEvent::kActionMouseOver)
            return false;
        mRecords->push_back(InputRecord{UI_GetNodeID(), Name(target), int(e.GetAction()), e.GetButton(),
                                        e.GetClickCount(), e.GetPosition().x, e.GetPosition().y,
                                        e.GetMouseWheelDelta(), unsigned(e.GetModKey().Get()), 0, 0, false});
        if (onMouse)
            onMouse(e);
        return handles;
    }
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& e) override
    {
        mRecords->push_back(InputRecord{UI_GetNodeID(), Name(target), int(e.GetAction()), 0, 0, 0, 0, 0,
                                        unsigned(e.GetModKey().Get()),
                                        e.GetNumCharacters() ? unsigned(e.GetCharacter(0)) : 0u,
                                        int(e.GetOSCode()), e.IsRepeat()});
        if (onKey)
            onKey(e);
        return handles;
    }
    void UI_MouseOverChanged() override { ++mouseOverChanges; }
    bool UI_SupportsPinxel() const override { return true; }
    void UI_Draw(zarnui::pinxel::Pinxel* p) const override
    {
        if (fill.alpha > 0)
            p->GetSurface()->FillRect(fill, UI_GetLocalRectF(false));
        if (onDraw)
            onDraw(p);
        UI_Node::UI_Draw(p);
    }

    static std::string Name(const UI_Node* n) { return n ? n->UI_GetNodeID() : std::string("null"); }

private:
    std::vector<InputRecord>* mRecords;
};

typedef intrusive_ptr<InputNode> InputNodeP;

// A library window that logs its notifications and, when given a supplier,
// paints its tree over a background, directly or through one layer.
class TestWindow : public OS_Window {
public:
    explicit TestWindow(std::vector<std::string>* log = nullptr) : mLog(log) {}

    const zarnui::pinxel::SupplierInterface* supplier = nullptr;
    bool pinxel = false;
    bool offscreen = false;
    zarnui::pinxel::ColorRGBA background = zarnui::pinxel::ColorRGBA(0, 0, 1, 1);
    std::function<void()> onSizeChanged;
    std::vector<InputRecord>* keys = nullptr;  // key events that reach the window itself
    std::vector<InputRecord>* mouse = nullptr; // mouse events that reach the window itself

    void Create(RectT<long> rect, unsigned long style = WS_POPUP | WS_VISIBLE, unsigned long exStyle = 0,
                HWND parent = nullptr)
    {
        EnsureWindowClass();
        UI_CreateWindow(zarnui::UTF16String(L"zarnui test window"), parent, rect, style, exStyle);
    }
    HWND Handle() const { return GetPlatformWindow(false); }

    bool UI_SupportsPinxel() const override { return pinxel; }
    const zarnui::pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
    std::function<void(zarnui::pinxel::Pinxel*)> beforeDraw; // runs before anything is drawn

    void UI_Draw(zarnui::pinxel::Pinxel* p) const override
    {
        if (beforeDraw)
            beforeDraw(p);
        UI_DispatchDrawFromRoot(background, p, offscreen);
    }
    void UI_SizeChanged(const RectT<float>& r) override
    {
        Log("size " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)));
        if (onSizeChanged)
            onSizeChanged();
    }
    void UI_DuringClose() override { Log("duringClose"); }
    void UI_PostClose() override { Log("postClose"); }
    bool UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& e) override
    {
        if (keys)
            keys->push_back(InputRecord{UI_GetNodeID(), "", int(e.GetAction()), 0, 0, 0, 0, 0,
                                        unsigned(e.GetModKey().Get()),
                                        e.GetNumCharacters() ? unsigned(e.GetCharacter(0)) : 0u,
                                        int(e.GetOSCode()), e.IsRepeat()});
        return keys != nullptr;
    }

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& e) override
    {
        if (!mouse || e.GetAction() == MouseEvent::kActionMouseOver)
            return false;
        mouse->push_back(InputRecord{UI_GetNodeID(), target ? target->UI_GetNodeID() : std::string("null"),
                                     int(e.GetAction()), e.GetButton(), e.GetClickCount(), e.GetPosition().x,
                                     e.GetPosition().y, e.GetMouseWheelDelta(), unsigned(e.GetModKey().Get()), 0,
                                     0, false});
        return true;
    }

    using OS_Window::UI_GetWindowExStyleFlags;
    using OS_Window::UI_GetWindowStyleFlags;

    void Log(const std::string& s)
    {
        if (mLog)
            mLog->push_back(s);
    }

private:
    std::vector<std::string>* mLog;
};

typedef intrusive_ptr<TestWindow> TestWindowP;

// Starts GDI+ for the life of the object.
class GdiPlusRunning {
public:
    GdiPlusRunning() : mGdiPlus(new zarnui::utility::StartupShutdownGdiPlus(1)) {}

private:
    std::unique_ptr<zarnui::utility::StartupShutdownGdiPlus> mGdiPlus;
};

} // namespace zarntest
