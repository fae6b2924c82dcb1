// The gallery row of the image check boxes.
#include "Gallery.h"

namespace gallery {

void FillImageCheckBoxes(SectionGrid&)
{
}

} // namespace gallery
