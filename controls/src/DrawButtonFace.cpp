#include "DrawButtonFace.h"

namespace zarnui {
namespace controls {

DrawButtonFace::DrawButtonFace() {}

DrawButtonFace::~DrawButtonFace() {}

} // namespace controls
} // namespace zarnui
