// The gallery row of the pick whips.
#include "Gallery.h"

namespace gallery {

void FillPickWhips(SectionGrid&)
{
}

} // namespace gallery
