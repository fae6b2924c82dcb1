// Placeholder: the "Radio buttons" row is filled when its controls land.
#include "Gallery.h"

namespace gallery {

void FillRadioButtons(SectionGrid&)
{
}

} // namespace gallery
