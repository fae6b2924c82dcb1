// Shared pieces of the automation tests: plain nodes with an id and a place,
// hidden top-level library windows for the lookup of paths by window id, and
// an injector that keeps the input records an action sends (and can refuse
// chosen ones) instead of putting them into the desktop's input stream.
#pragma once

#include "InputInjection.h"
#include "OS_LibraryInstance.h"
#include "OS_Window.h"
#include "UI_SubView.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zarntest {

using zarnui::intrusive_ptr;
using zarnui::RectT;
using zarnui::UTF8String;

inline intrusive_ptr<zarnui::ui::UI_SubView> MakeNode(const char* id, RectT<float> rect,
                                                      zarnui::ui::UI_Container* parent = nullptr)
{
    intrusive_ptr<zarnui::ui::UI_SubView> node(new zarnui::ui::UI_SubView);
    node->UI_SetNodeID(id);
    node->UI_SetLocalRectF(rect);
    node->UI_Show(true);
    if (parent)
        parent->ChildPushBack(node);
    return node;
}

inline void EnsureLibraryWindowClass()
{
    static bool done = false;
    if (!done) {
        zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
        done = true;
    }
}

// A top-level library window of this thread that is never shown (a shown
// one takes seconds to go under Xvfb).
inline intrusive_ptr<zarnui::ui::OS_Window> MakeHiddenWindow(const char* id)
{
    EnsureLibraryWindowClass();
    intrusive_ptr<zarnui::ui::OS_Window> window(new zarnui::ui::OS_Window);
    window->UI_SetNodeID(id);
    window->UI_CreateWindow(zarnui::UTF16String(L"automation test window"), nullptr,
                            RectT<long>(0, 0, 300, 200), WS_POPUP, 0);
    return window;
}

// One input record as the tests compare them.
struct SentInput {
    enum Kind { kKey, kMouse } kind;
    unsigned key;     // virtual key (keyboard)
    bool up;          // key up (keyboard)
    bool extended;    // extended-key flag (keyboard)
    unsigned flags;   // mouse flags
    int data;         // mouse data (wheel units)

    std::string Describe() const
    {
        if (kind == kKey)
            return std::string(up ? "up " : "down ") + std::to_string(key) + (extended ? " ext" : "");
        return "mouse " + std::to_string(flags) + " " + std::to_string(data);
    }
};

inline SentInput KeyDown(unsigned key, bool extended = false) { return {SentInput::kKey, key, false, extended, 0, 0}; }
inline SentInput KeyUp(unsigned key, bool extended = false) { return {SentInput::kKey, key, true, extended, 0, 0}; }
inline SentInput MouseInput(unsigned flags, int data = 0) { return {SentInput::kMouse, 0, false, false, flags, data}; }

inline std::vector<std::string> Describe(const std::vector<SentInput>& inputs)
{
    std::vector<std::string> out;
    for (const SentInput& i : inputs)
        out.push_back(i.Describe());
    return out;
}

// Puts itself in as the injector for as long as it lives: every record is
// kept (in the order sent) and accepted unless `refuse` says otherwise for
// its position (0 for the first record sent).
class InjectorSpy {
public:
    InjectorSpy() : mPrevious(zarnui::automateui::SetInputInjector(&Inject)) { Current() = this; }
    ~InjectorSpy()
    {
        zarnui::automateui::SetInputInjector(mPrevious);
        Current() = nullptr;
    }
    InjectorSpy(const InjectorSpy&) = delete;
    InjectorSpy& operator=(const InjectorSpy&) = delete;

    std::vector<SentInput> sent;
    std::function<bool(std::size_t)> refuse;
    std::size_t calls = 0;

private:
    static InjectorSpy*& Current()
    {
        static InjectorSpy* current = nullptr;
        return current;
    }
    static unsigned __stdcall Inject(unsigned count, tagINPUT* inputs, int size)
    {
        InjectorSpy* spy = Current();
        if (!spy || size != int(sizeof(INPUT)))
            return 0;
        unsigned accepted = 0;
        for (unsigned i = 0; i < count; ++i) {
            const INPUT& in = inputs[i];
            SentInput s = {};
            if (in.type == INPUT_KEYBOARD) {
                s.kind = SentInput::kKey;
                s.key = in.ki.wVk;
                s.up = (in.ki.dwFlags & KEYEVENTF_KEYUP) != 0;
                s.extended = (in.ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
            } else {
                s.kind = SentInput::kMouse;
                s.flags = in.mi.dwFlags;
                s.data = int(in.mi.mouseData);
            }
            const std::size_t position = spy->calls++;
            spy->sent.push_back(s);
            if (!(spy->refuse && spy->refuse(position)))
                ++accepted;
        }
        return accepted;
    }

    zarnui::automateui::InputInjector mPrevious;
};

} // namespace zarntest
