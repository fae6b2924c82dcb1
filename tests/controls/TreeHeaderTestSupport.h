// What the header row's tests read of the column model: the display order
// of the column ids and the tree's widths by display index, as text.
#pragma once

#include "../ui/EventTestSupport.h"

#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeHeaderRow.h"

#include <string>

namespace zarntest {

// "1 2 3": the ids, leftmost first.
inline std::string ColumnOrder(const zarnui::controls::UI_MultiColumnTreeHeaderRow& header)
{
    std::string out;
    for (unsigned long i = 0; i < header.GetCountOfColumns(); ++i)
        out += (i ? " " : "") + std::to_string(header.GetColumnAt(i));
    return out;
}

// "100 50 60": the widths by display index.
inline std::string ColumnWidths(const zarnui::controls::UI_MultiColumnTree& tree)
{
    std::string out;
    for (unsigned long i = 0; i < tree.GetNumberOfColumns(); ++i)
        out += (i ? " " : "") + Fmt(tree.GetColumnWidth(i));
    return out;
}

} // namespace zarntest
