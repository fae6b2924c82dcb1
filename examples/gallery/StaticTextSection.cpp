// Placeholder: the "Static text and images" row is filled when its controls land.
#include "Gallery.h"

namespace gallery {

void FillStaticTexts(SectionGrid&)
{
}

} // namespace gallery
