// The gallery row of the disclosure triangles.
#include "Gallery.h"

namespace gallery {

void FillDisclosureTriangles(SectionGrid&)
{
}

} // namespace gallery
