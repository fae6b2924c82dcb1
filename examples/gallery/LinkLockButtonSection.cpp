// The gallery row of the link and lock buttons.
#include "Gallery.h"

namespace gallery {

void FillLinkAndLockButtons(SectionGrid&)
{
}

} // namespace gallery
