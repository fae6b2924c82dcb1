// The control families of the gallery, in the order the window shows them.
#include "Gallery.h"

namespace gallery {

const GallerySection kGallerySections[] = {
    {L"Push buttons", &FillPushButtons},
};

const std::size_t kGallerySectionCount = sizeof(kGallerySections) / sizeof(kGallerySections[0]);

} // namespace gallery
