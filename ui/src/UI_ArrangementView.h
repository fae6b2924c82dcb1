// UI_ArrangementView: a view that leaves the placing of its children to the
// core library's arrangement engine. The view is one arrangement group: its
// children are the group's items (a plain node through a small bridge, a
// nested arrangement view as a group of its own), the group's settings are
// its arrangement type, spacings, margins and alignments, and the engine can
// ask it for thin divider nodes between the items. Only the outermost view
// of a nesting (the root arrangement) starts the engine, whenever its size,
// position, visibility or parent changes; nested views are moved and sized
// by the engine as items of the outer one.
//
// The engine works in root coordinates (those of UI_LocalToGlobalF); the
// view converts each rectangle it receives into the parent's coordinates,
// with the edges brought to whole units.
//
// A child whose size or visibility changed since the last pass is not placed
// in the next one: its item is invalidated instead, so that the pass after
// it uses the node's new size as its natural size. A host that hides, shows
// or resizes a child tells the view with Invalidate (or lays it out again).
#pragma once

#include "UI_SubView.h"

#include "Arrange.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace zarnui {
namespace ui {

class ZARNUI_API UI_ArrangementView : public zarncore::arrange::DefaultGroup<zarncore::arrange::DynamicGroup>,
                                      public UI_SubView {
public:
    typedef zarncore::arrange::IArrangeable IArrangeable;

    // Arrangement type AutoLayout, all margins, spacings and alignments 0,
    // node id "UI_ArrangementView", following its parent's width and height
    // (binding 12) and laying its children out when its size changes.
    UI_ArrangementView();
    ~UI_ArrangementView() override;

    // Whether the engine gets divider nodes between the items. A change on a
    // view that lays out its children and has a parent asks the engine for
    // the separators again and arranges once more.
    void EnableSeparators(bool enabled);
    bool HasSeparators() const { return mSeparatorsEnabled; }

    // The group operations the engine calls back.
    bool VisitChildren(const zarncore::arrange::ConstItemVisitor& visitor) const override;
    bool VisitChildren(const zarncore::arrange::ItemVisitor& visitor) override;
    zarncore::arrange::ISeparator* BuildSeparator() override;
    void ClearSeparators() override;
    // Ignored for the root arrangement: a root is placed by its own parent.
    void Position(PointT<float> topLeft) override;
    void SetDimensions(PointT<float> size) override;

    void UI_SetParent(UI_Container* container) override;
    void UI_NodeChanged(NodeChange change) override;
    // For the root arrangement that has a parent and is shown: arranges the
    // children in the view's own rectangle. The sizes are not read.
    void UI_LayoutChildren(PointT<float> oldSize, PointT<float> newSize) override;

    void ChildAdded(intrusive_ptr<UI_Node> child) override;
    void ChildRemoved(intrusive_ptr<UI_Node> child) override;
    void ChildOrderChanged() override;

private:
    typedef std::map<intrusive_ptr<UI_Node>, boost::shared_ptr<IArrangeable>> ItemMap;

    bool IsRootArrangement() const;
    // Marks the arrangement out of date while the view lays out its children
    // and has a parent.
    void InvalidateIfPlaced();

    ItemMap mItems;
    bool mSeparatorsEnabled;
};

} // namespace ui
} // namespace zarnui
