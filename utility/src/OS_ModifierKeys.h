// The state of the modifier keys as the library's input events carry it, and
// single-key queries for the keyboard translation.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {

// Bits of the modifier-key flags. Bit 1 is never used.
enum ModifierKey : unsigned char {
    kModKeyShift = 0x02,
    kModKeyControl = 0x04,
    kModKeyCapsLock = 0x08,   // Caps Lock toggled on, not held
    kModKeyAlt = 0x10
};

// The keys as they are physically now.
ZARNUI_API Flags<unsigned char> GetCurrentModKeys();
// The keys as of the message last retrieved from this thread's queue: what
// the event being handled saw.
ZARNUI_API Flags<unsigned char> GetRecentEventModKeys();
// Whether exactly these keys are down now (Caps Lock bit included).
ZARNUI_API bool AreModKeysDown(Flags<unsigned char> keys);

// vk is a platform virtual-key code. With async the physical state, else the
// state as of the message last retrieved.
ZARNUI_API bool IsVirtualKeyDown(int vk, bool async);
ZARNUI_API bool IsVirtualKeyToggled(int vk);

} // namespace utility
} // namespace zarnui
