#include "OS_ModifierKeys.h"

#include <windows.h>

namespace zarnui {
namespace utility {

namespace {

Flags<unsigned char> ModKeys(bool async)
{
    Flags<unsigned char> keys;
    if (!async) {
        // The queue's state of every key in one call, as GetKeyState reads
        // each: four calls cost four round trips to the window server under
        // Wine (some 60 us each, on every mouse message).
        BYTE state[256];
        if (GetKeyboardState(state)) {
            keys.Set(kModKeyShift, (state[VK_SHIFT] & 0x80) != 0);
            keys.Set(kModKeyControl, (state[VK_CONTROL] & 0x80) != 0);
            keys.Set(kModKeyAlt, (state[VK_MENU] & 0x80) != 0);
            keys.Set(kModKeyCapsLock, (state[VK_CAPITAL] & 1) != 0);
            return keys;
        }
    }
    keys.Set(kModKeyShift, IsVirtualKeyDown(VK_SHIFT, async));
    keys.Set(kModKeyControl, IsVirtualKeyDown(VK_CONTROL, async));
    keys.Set(kModKeyAlt, IsVirtualKeyDown(VK_MENU, async));
    // The physical state has no toggle bit; the queue state is the only one.
    keys.Set(kModKeyCapsLock, IsVirtualKeyToggled(VK_CAPITAL));
    return keys;
}

} // namespace

Flags<unsigned char> GetCurrentModKeys()
{
    return ModKeys(true);
}

Flags<unsigned char> GetRecentEventModKeys()
{
    return ModKeys(false);
}

bool AreModKeysDown(Flags<unsigned char> keys)
{
    return keys.Get() == GetCurrentModKeys().Get();
}

bool IsVirtualKeyDown(int vk, bool async)
{
    const SHORT state = async ? GetAsyncKeyState(vk) : GetKeyState(vk);
    return (state & 0x8000) != 0;
}

bool IsVirtualKeyToggled(int vk)
{
    return (GetKeyState(vk) & 1) != 0;
}

} // namespace utility
} // namespace zarnui
