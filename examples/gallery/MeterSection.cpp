// Placeholder: the "Level meters and progress bars" row is filled when its controls land.
#include "Gallery.h"

namespace gallery {

void FillMetersAndProgressBars(SectionGrid&)
{
}

} // namespace gallery
