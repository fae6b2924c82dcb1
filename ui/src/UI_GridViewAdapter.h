// The layout adapter of the grid view: its section holds the row and column
// counts and sizes ("NumberOfRows", "NumberOfColumns", "RowHeights",
// "ColumnWidths"). Children join the view's own child list and the grid is
// laid out again after each one; a freshly built grid view lays itself out,
// so no further automatic layout runs for its chain.
//
// Reading keeps what a definition cannot sensibly ask for: an absent or
// negative count keeps the grid's count (and a larger one than the grid
// holds is clamped to its bound), and a first size text that is empty or no
// number leaves the first row or column as it is.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

class ZARNUI_API UI_GridViewAdapter : public UI_NodeAdapterBase {
public:
    UI_GridViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    // Lays a grid view out with the context's supplier; true for every node.
    bool AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node> other) const override;
    // A parent that is no grid view is left alone; no contract check.
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    // The grid view's own children; one empty range for any other node.
    ChildIterator ChildBegin(intrusive_ptr<UI_Node> node) const override;
    ChildIterator ChildEnd(intrusive_ptr<UI_Node> node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_GridViewAdapter* GetUI_GridViewAdapter();

} // namespace ui
} // namespace zarnui
