// Keeps GDI+ running for as long as the object lives. The host makes one
// before it uses the library and destroys it last.
#pragma once

#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {

class ZARNUI_API StartupShutdownGdiPlus {
public:
    // Starts GDI+ with the given interface version (the library's drawing
    // needs version 1); a refusal raises "Unable to initialize GDI+."
    // (101/20) and leaves GDI+ stopped.
    explicit StartupShutdownGdiPlus(unsigned int gdiplusVersion = 1);
    ~StartupShutdownGdiPlus();

    StartupShutdownGdiPlus(const StartupShutdownGdiPlus&) = delete;
    StartupShutdownGdiPlus& operator=(const StartupShutdownGdiPlus&) = delete;

private:
    struct Record;
    Record* mRecord;
};

} // namespace utility
} // namespace zarnui
