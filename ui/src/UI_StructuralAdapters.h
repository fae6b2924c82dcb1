// Adapters of the class levels every control and view shares: the node (id,
// rectangle, visibility, tooltip), the subview (layout binding and
// auto-layout flags), the transform subview (no keys of its own), the control
// view (enabled, down and focus states), the interactive control view (no
// keys) and the layout view. The subview and layout-view adapters also lay a
// freshly built tree out.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

class ZARNUI_API UI_NodeAdapter : public UI_NodeAdapterBase {
public:
    UI_NodeAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
};

class ZARNUI_API UI_SubViewAdapter : public UI_NodeAdapterBase {
public:
    UI_SubViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    bool AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node> other) const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// Makes plain subviews; its sections carry no keys.
class ZARNUI_API UI_TransformSubViewAdapter : public UI_NodeAdapterBase {
public:
    UI_TransformSubViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_ControlViewAdapter : public UI_NodeAdapterBase {
public:
    UI_ControlViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// No keys of its own.
class ZARNUI_API UI_InteractiveControlViewAdapter : public UI_NodeAdapterBase {
public:
    UI_InteractiveControlViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// Reads a layout view's settings; writes nothing, because the subview
// section carries the same bits.
class ZARNUI_API UI_LayoutViewAdapter : public UI_NodeAdapterBase {
public:
    UI_LayoutViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    bool AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node> other) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_NodeAdapter* GetUI_NodeAdapter();
ZARNUI_API const UI_SubViewAdapter* GetUI_SubViewAdapter();
ZARNUI_API const UI_TransformSubViewAdapter* GetUI_TransformSubViewAdapter();
ZARNUI_API const UI_ControlViewAdapter* GetUI_ControlViewAdapter();
ZARNUI_API const UI_InteractiveControlViewAdapter* GetUI_InteractiveControlViewAdapter();
ZARNUI_API const UI_LayoutViewAdapter* GetUI_LayoutViewAdapter();

} // namespace ui
} // namespace zarnui
