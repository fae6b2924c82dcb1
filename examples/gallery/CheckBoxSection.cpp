// Placeholder: the "Check boxes" row is filled when its controls land.
#include "Gallery.h"

namespace gallery {

void FillCheckBoxes(SectionGrid&)
{
}

} // namespace gallery
