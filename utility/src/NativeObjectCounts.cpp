#include "NativeObjectCounts.h"
#include "NativeObjectCounts_Private.h"

#include "ErrorSupport.h"

#include <windows.h>

#include <atomic>

namespace zarnui {
namespace utility {

namespace {

// Relaxed increments: nothing is ordered by them, and on x86 each is one
// locked add of some nanoseconds, next to native calls of microseconds.
std::atomic<unsigned long> gCreated[kNativeObjectKindCount];
std::atomic<unsigned long> gReleased[kNativeObjectKindCount];

const char* const kNames[] = {
    "GDI bitmap",  "GDI region",    "GDI memory DC",      "borrowed DC",
    "GDI font",    "GDI+ graphics", "GDI+ image",         "GDI+ pen",
    "GDI+ brush",  "GDI+ path",     "GDI+ font family",   "GDI+ font",
    "GDI+ string format",           "GDI+ matrix",        "GDI+ region",
    "GDI+ image attributes",        "menu",               "window",
};
static_assert(sizeof kNames / sizeof kNames[0] == kNativeObjectKindCount, "a name for every kind");

bool IsKind(NativeObjectKind kind) { return unsigned(kind) < unsigned(kNativeObjectKindCount); }

const wchar_t kCountedWindowProperty[] = L"zarnui::utility::NativeObjectCounts::counted";

} // namespace

void CountNativeObjectCreated(NativeObjectKind kind)
{
    if (IsKind(kind))
        gCreated[kind].fetch_add(1, std::memory_order_relaxed);
}

void CountNativeObjectReleased(NativeObjectKind kind)
{
    if (IsKind(kind))
        gReleased[kind].fetch_add(1, std::memory_order_relaxed);
}

unsigned long GetNativeObjectsCreated(NativeObjectKind kind)
{
    ZARN_REQUIRE(IsKind(kind));
    return gCreated[kind].load(std::memory_order_relaxed);
}

unsigned long GetNativeObjectsReleased(NativeObjectKind kind)
{
    ZARN_REQUIRE(IsKind(kind));
    return gReleased[kind].load(std::memory_order_relaxed);
}

long GetLiveNativeObjects(NativeObjectKind kind)
{
    ZARN_REQUIRE(IsKind(kind));
    // Modulo 2^32, so the difference stays right when the totals wrap.
    return long(gCreated[kind].load(std::memory_order_relaxed) - gReleased[kind].load(std::memory_order_relaxed));
}

const char* GetNativeObjectKindName(NativeObjectKind kind)
{
    ZARN_REQUIRE(IsKind(kind));
    return kNames[kind];
}

void CountWindowCreated(HWND__* hwnd)
{
    if (hwnd && SetPropW(hwnd, kCountedWindowProperty, reinterpret_cast<HANDLE>(1)))
        CountNativeObjectCreated(kUserWindow);
}

void CountWindowReleased(HWND__* hwnd)
{
    if (hwnd && RemovePropW(hwnd, kCountedWindowProperty))
        CountNativeObjectReleased(kUserWindow);
}

} // namespace utility
} // namespace zarnui
