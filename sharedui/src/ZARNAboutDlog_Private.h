// Not part of the API: the two platform steps of the About box that a test
// cannot make fail from outside, the drawing supplier that decodes the
// picture and the conversion of the decoded picture into a GDI bitmap, made
// replaceable so that the box's failure paths can be driven.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace sharedui {

// Makes the supplier that decodes the picture (count 0).
typedef pinxel::SupplierInterface* (*AboutPictureSupplierMaker)();
// GdipCreateHBITMAPFromBitmap's signature.
typedef Gdiplus::GpStatus(WINGDIPAPI* AboutBitmapMaker)(Gdiplus::GpBitmap* bitmap, HBITMAP* out,
                                                        Gdiplus::ARGB background);

// Each replaces its step for the About boxes made from then on and answers
// the one it replaced; null puts the platform's own back.
ZARNUI_API AboutPictureSupplierMaker SetAboutPictureSupplierMaker(AboutPictureSupplierMaker maker);
ZARNUI_API AboutBitmapMaker SetAboutBitmapMaker(AboutBitmapMaker maker);

} // namespace sharedui
} // namespace zarnui
