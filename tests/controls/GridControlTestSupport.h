// What the grid control tests share: host items that are the addresses of
// numbered tags, and the order in which a grid holds them.
#pragma once

#include "UI_GridControl.h"

#include <string>

namespace zarntest {

const int kGridTags = 64;
inline int gGridTags[kGridTags];

// Item n (from 1) is the address of tag n; past the last tag they repeat.
inline void* GridItem(int n) { return &gGridTags[(n - 1) % kGridTags]; }
inline int GridTagOf(void* item) { return int(static_cast<int*>(item) - gGridTags) + 1; }

// The tags of the grid's items by index, "1 2 3".
inline std::string GridOrder(const zarnui::controls::UI_GridControl& grid)
{
    std::string s;
    for (int i = 1; i <= grid.GetNumItems(); ++i)
        s += (s.empty() ? "" : " ") + std::to_string(GridTagOf(grid.GetCellData(i)));
    return s;
}

} // namespace zarntest
