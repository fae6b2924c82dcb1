// Counting the library's windows. A window may go in many ways (destroyed by
// its node, with its parent or owner, or by the host), so it is marked when
// the library has made it and counted released where the mark comes off:
// in the window's last message, or just before the library destroys a
// window whose messages no longer reach its procedure. Each window is then
// counted released once, however it goes, and a window the library only
// took over is never counted.
#pragma once

struct HWND__;

namespace zarnui {
namespace utility {

// Marks a window the library has just made and counts it created.
void CountWindowCreated(HWND__* hwnd);
// Counts a marked window released and takes the mark off; nothing for a
// window without it, so calling it twice counts once.
void CountWindowReleased(HWND__* hwnd);

} // namespace utility
} // namespace zarnui
