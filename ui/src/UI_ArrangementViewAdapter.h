// The layout adapter of the arrangement view: the group's arrangement type,
// separators, spacings and alignments. The margins belong to the group but
// are not part of a definition. A view made by the adapter arranges nothing
// until Finalize, so a definition's children are not arranged one by one
// while the tree is read.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

class ZARNUI_API UI_ArrangementViewAdapter : public UI_NodeAdapterBase {
public:
    UI_ArrangementViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    // The enumerations' "items" are written only when forArchive is false.
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    // An arrangement type or alignment outside its enumeration, and a
    // spacing that is negative or not a finite number, keep the view's
    // current setting.
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    // Nothing when either node is missing; no contract check.
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    // Switches the arrangement of a view the adapter made back on.
    void Finalize(intrusive_ptr<UI_Node> node) const override;
    // Arranges the parent again when it is an arrangement view.
    void ChildPlacementChanged(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;

protected:
    // Made with its arrangement switched off.
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_ArrangementViewAdapter* GetUI_ArrangementViewAdapter();

} // namespace ui
} // namespace zarnui
