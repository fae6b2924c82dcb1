// How many native objects of each kind the library holds: every place that
// creates a GDI object, a GDI+ object, a menu or a window counts one created,
// every place that gives one back counts one released. Leak tests read the
// counts, which the platform's own (GetGuiResources) cannot give everywhere
// (Wine answers 0) and which, unlike those, tell the kinds apart and leave
// out what the host made. Counting is one increment; the counts are
// process-wide.
#pragma once

#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {

enum NativeObjectKind {
    // GDI
    kGdiBitmap = 0,       // DIB sections, bitmaps made from GDI+ bitmaps
    kGdiRegion,
    kGdiMemoryDC,         // made and deleted
    kGdiBorrowedDC,       // a window's or a graphics object's, lent and given back
    kGdiFont,
    // GDI+
    kGdiPlusGraphics,
    kGdiPlusImage,        // bitmaps
    kGdiPlusPen,
    kGdiPlusBrush,        // solid fills and gradients
    kGdiPlusPath,
    kGdiPlusFontFamily,
    kGdiPlusFont,
    kGdiPlusStringFormat,
    kGdiPlusMatrix,
    kGdiPlusRegion,
    kGdiPlusImageAttributes,
    // USER (the library makes no cursors: it only loads shared ones, which
    // belong to the system)
    kUserMenu,
    kUserWindow,

    kNativeObjectKindCount
};

// One object of the kind made, or given back. A kind outside the enumeration
// is ignored: these run in destructors, where nothing may raise.
ZARNUI_API void CountNativeObjectCreated(NativeObjectKind kind);
ZARNUI_API void CountNativeObjectReleased(NativeObjectKind kind);

// Totals since the library was loaded; they wrap around after 2^32.
ZARNUI_API unsigned long GetNativeObjectsCreated(NativeObjectKind kind);
ZARNUI_API unsigned long GetNativeObjectsReleased(NativeObjectKind kind);
// Created less released: what the library holds now. Negative after a
// double release.
ZARNUI_API long GetLiveNativeObjects(NativeObjectKind kind);
// "GDI region", "GDI+ pen", "window", ... for messages.
ZARNUI_API const char* GetNativeObjectKindName(NativeObjectKind kind);

} // namespace utility
} // namespace zarnui
