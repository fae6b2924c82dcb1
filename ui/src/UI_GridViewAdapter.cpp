#include "UI_GridViewAdapter.h"

#include "UI_GridView.h"
#include "UI_StructuralAdapters.h"

#include "PinxelInterfaces.h"
#include "UTFStrings.h"

#include <cstdint>

namespace zarnui {
namespace ui {

using zarncore::utility::AsciiToUTF16;

namespace {

const char kRowsKey[] = "NumberOfRows";
const char kColumnsKey[] = "NumberOfColumns";
const char kRowHeightsKey[] = "RowHeights";
const char kColumnWidthsKey[] = "ColumnWidths";

const PointT<float> kDefaultSize(278, 72);

// The count a definition asks for, or the grid's own when the key is absent
// or negative (a signed count would turn into billions of rows).
unsigned CountFrom(const PropList& list, const char* key, unsigned current)
{
    long count = -1;
    if (!list.Get(key, count) || count < 0)
        return current;
    return unsigned(count);
}

} // namespace

UI_GridViewAdapter::UI_GridViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_GridView"), GetUI_SubViewAdapter(), false, true)
{
}

void UI_GridViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    for (const char* key : {kRowsKey, kColumnsKey, kRowHeightsKey, kColumnWidthsKey})
        names.push_back(AsciiToUTF16(key));
}

void UI_GridViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const UI_GridView* view = dynamic_cast<const UI_GridView*>(node.get());
    if (!view)
        return;
    const UI_Grid& grid = view->GetGrid();
    list.SetInt32(kRowsKey, std::int32_t(grid.GetNumberOfRows()));
    list.SetInt32(kColumnsKey, std::int32_t(grid.GetNumberOfColumns()));
    list.SetUString(kRowHeightsKey, view->GetRowHeightsAsString());
    list.SetUString(kColumnWidthsKey, view->GetColumnWidthsAsString());
}

void UI_GridViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_GridView* view = dynamic_cast<UI_GridView*>(node.get());
    if (!view)
        return;
    UI_Grid& grid = view->GetGrid();
    const unsigned rows = CountFrom(list, kRowsKey, grid.GetNumberOfRows());
    const unsigned columns = CountFrom(list, kColumnsKey, grid.GetNumberOfColumns());
    UTF16String heights;
    UTF16String widths;
    list.Get(kRowHeightsKey, heights);
    list.Get(kColumnWidthsKey, widths);

    grid.SetGridSize(rows, columns);
    view->SetRowHeightsFromString(heights);
    view->SetColumnWidthsFromString(widths);
}

bool UI_GridViewAdapter::AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node>) const
{
    if (UI_GridView* view = dynamic_cast<UI_GridView*>(node.get()))
        view->UpdateGrid(context ? context->GetSupplier() : nullptr);
    return true;
}

void UI_GridViewAdapter::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    UI_GridView* view = dynamic_cast<UI_GridView*>(parent.get());
    if (!view || !child)
        return;
    view->UI_Container::ChildPushBack(child);
    if (view->GetAddNodeToSelectedCell())
        view->AddNodeToSelectedCell(child);
    view->UpdateGrid(view->UI_GetDrawSupplier());
}

void UI_GridViewAdapter::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    UI_GridView* view = dynamic_cast<UI_GridView*>(parent.get());
    if (!view || !child)
        return;
    view->UI_Container::ChildRemove(child);
    view->UpdateGrid(view->UI_GetDrawSupplier());
}

UI_NodeAdapterBase::ChildIterator UI_GridViewAdapter::ChildBegin(intrusive_ptr<UI_Node> node) const
{
    UI_GridView* view = dynamic_cast<UI_GridView*>(node.get());
    return view ? view->ChildBegin() : ChildIterator();
}

UI_NodeAdapterBase::ChildIterator UI_GridViewAdapter::ChildEnd(intrusive_ptr<UI_Node> node) const
{
    UI_GridView* view = dynamic_cast<UI_GridView*>(node.get());
    return view ? view->ChildEnd() : ChildIterator();
}

PointT<float> UI_GridViewAdapter::GetDefaultSize() const
{
    return kDefaultSize;
}

intrusive_ptr<UI_Node> UI_GridViewAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>(new UI_GridView(kDefaultSize));
}

const UI_GridViewAdapter* GetUI_GridViewAdapter()
{
    static const UI_GridViewAdapter adapter;
    return &adapter;
}

} // namespace ui
} // namespace zarnui
