#include "OS_LibraryInstance.h"

namespace {
HINSTANCE gLibraryInstance = nullptr;
}

namespace zarnui {
namespace utility {

HINSTANCE GetLibraryInstance()
{
    return gLibraryInstance;
}

} // namespace utility
} // namespace zarnui

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        gLibraryInstance = instance;
    else if (reason == DLL_PROCESS_DETACH)
        gLibraryInstance = nullptr;
    return TRUE;
}
