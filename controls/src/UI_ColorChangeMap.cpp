#include "UI_ColorChangeMap.h"

namespace zarnui {
namespace controls {

unsigned UI_GetColorFromChangeMap(unsigned id, const std::map<unsigned, unsigned>* map)
{
    if (!map)
        return id;
    const std::map<unsigned, unsigned>::const_iterator it = map->find(id);
    return it == map->end() ? id : it->second;
}

} // namespace controls
} // namespace zarnui
