#include "StartupShutdownGdiPlus.h"

#include "GdiPlusSupport.h"

namespace zarnui {
namespace utility {

// What GdiplusStartup is given and hands back, kept until the shutdown.
struct StartupShutdownGdiPlus::Record {
    Gdiplus::GdiplusStartupOutput output;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token;

    Record() : token(0) {}
};

StartupShutdownGdiPlus::StartupShutdownGdiPlus(unsigned int gdiplusVersion) : mRecord(new Record)
{
    // No debug callback; GDI+ runs its own background thread and loads its
    // external codecs.
    mRecord->input.GdiplusVersion = gdiplusVersion;
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&mRecord->token, &mRecord->input, &mRecord->output);
    if (status != Gdiplus::Ok) {
        delete mRecord;
        mRecord = nullptr;
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, pinxel::errors::kInitializationKey,
                                     zarncore::config::kFacilityDrawing, pinxel::errors::kInitialization);
    }
}

StartupShutdownGdiPlus::~StartupShutdownGdiPlus()
{
    Gdiplus::GdiplusShutdown(mRecord->token);
    delete mRecord;
}

} // namespace utility
} // namespace zarnui
