// What the desktop tests of the text-entry controls share besides
// TextEntryTestSupport.h: keys typed as a user types them, the real pointer
// clicking into an edit until it has the focus, the clipboard of this
// process, and the rounds of leak tests that make, use and destroy windows
// of edits.
#pragma once

#include "DesktopControlsSupport.h"
#include "TextEntryTestSupport.h"

#include "UI_Node.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace zarntest {

// Letters and digits as a user types them (Caps Lock off: lower case).
inline void TypeKeys(const char* keys)
{
    for (const char* k = keys; *k; ++k)
        TapKey(WORD(*k >= 'a' && *k <= 'z' ? *k - 'a' + 'A' : *k));
}

// The keys typed, then time for the edit to hear them all.
inline void TypeAndSettle(const char* keys)
{
    TypeKeys(keys);
    PumpFor(60);
}

inline void WithModifier(WORD modifier, WORD vk, bool extended = false)
{
    InjectKey(modifier, false);
    TapKey(vk, extended);
    InjectKey(modifier, true);
}

inline void SelectAllKeys() { WithModifier(VK_CONTROL, 'A'); }

// A click of the real pointer at a point of the edit, in its own
// coordinates: its session has begun once the edit has the keyboard focus.
inline void ClickIntoEdit(const zarnui::ui::UI_Node& edit, float x = 30, float y = 10)
{
    MovePointerTo(edit, x, y);
    PumpFor(30);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return edit.UI_HasKeyboardFocus(false); }));
    PumpFor(30);
}

inline void PutTextOnClipboard(const wchar_t* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

inline std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"<clipboard busy>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

inline void EmptyTheClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Six rounds of a window of perWindow edits, each made by make(round, i)
// and put in a column, shown, handed to use(edits) and destroyed with the
// window: every round after the first gives back what it took, and live,
// the count of the edits alive, is back to none.
template <class Edit, class Make, class Use>
void RunEditRounds(const zarnui::pinxel::SupplierInterface* supplier, int perWindow, const int& live, Make make,
                   Use use)
{
    const int kRounds = 6;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier);
        std::vector<intrusive_ptr<Edit>> edits;
        for (int i = 0; i < perWindow; ++i) {
            intrusive_ptr<Edit> edit = make(round, i);
            edit->UI_SetLocalRectF(RectT<float>(4, float(4 + i * 28), 200, 24));
            edit->UI_Show(true);
            window->ChildPushBack(edit);
            edits.push_back(edit);
        }
        window->UI_Show(true);
        use(edits);
        edits.clear();
        ASSERT_TRUE(EndRound(window, 150, live, rounds));
    }
}

} // namespace zarntest
