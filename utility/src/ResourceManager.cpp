#include "ResourceManager.h"

namespace zarnui {
namespace utility {

void ThrowUnableToAccessResource()
{
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kUnableToAccessResourceKey,
                                 zarncore::config::kFacilityUtility, kUnableToAccessResource);
}

ResourceManager::~ResourceManager() {}

} // namespace utility
} // namespace zarnui
