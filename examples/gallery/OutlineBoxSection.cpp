// Placeholder: the "Outline boxes and dividers" row is filled when its controls land.
#include "Gallery.h"

namespace gallery {

void FillOutlineBoxesAndDividers(SectionGrid&)
{
}

} // namespace gallery
