#include "UI_StructuralAdapters.h"

#include "UI_AdapterSupport_Private.h"
#include "UI_ArchiveValues.h"
#include "UI_ControlView.h"
#include "UI_LayoutView.h"

#include "CoreTemplates.h"
#include "ErrorSupport.h"

#include <cmath>
#include <cstdint>

namespace zarnui {
namespace ui {

namespace {

using controls::UI_ControlView;
using controls::UI_InteractiveControlView;
using zarncore::utility::AsciiToUTF16;
using namespace adapter_support;

void RequireNode(const intrusive_ptr<UI_Node>& node, long line)
{
    if (!node)
        zarncore::debug::ContractViolation("inNode != 0", kAdapterSource, line);
}

// Layout-binding bits in the order of the older flat keys.
const char* const kOlderBindingKeys[] = {"BindLeftEdgeToParentRight",    "BindTopEdgeToParentBottom",
                                         "BindRightEdgeToParentRight",   "BindBottomEdgeToParentBottom",
                                         "CenterHorizontal",             "CenterVertical"};

struct AutoLayoutKey {
    const char* key;
    unsigned char bit;
};

// In the order the subview section writes and reads them.
const AutoLayoutKey kAutoLayoutKeys[] = {{"AutoLayout", kAutoLayoutEnabled},
                                         {"AutoLayout_Horizontal", kAutoLayoutHorizontal},
                                         {"AutoLayout_ScaleChildren", kAutoLayoutScaleChildren},
                                         {"AutoLayout_MaintainMargins", kAutoLayoutMaintainMargins}};

} // namespace

// ---- node

UI_NodeAdapter::UI_NodeAdapter() : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_Node"), nullptr, false, false) {}

void UI_NodeAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {"id", "bounds", "visible", "tooltip"});
}

void UI_NodeAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const
{
    RequireNode(node, 101);
    zarncore::proplist::utils::WriteRectF32("bounds", node->UI_GetLocalRectF(true), list);
    list.SetBool("visible", node->UI_IsShown());
    list.SetString("id", node->UI_GetNodeID());
    list.SetUString("tooltip", node->UI_GetToolTip());
}

void UI_NodeAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    RequireNode(node, 110);
    // Older definitions keep the four members in the section itself.
    const PropList* bounds = list.GetSubList("bounds");
    const PropList& from = bounds ? *bounds : list;
    RectT<float> rect(0, 0, 0, 0);
    from.Get("left", rect.left);
    from.Get("top", rect.top);
    from.Get("width", rect.width);
    from.Get("height", rect.height);
    // Subviews refuse such a rectangle; checked here so that nothing of the
    // section is applied before the refusal.
    if (!(std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.width) &&
          std::isfinite(rect.height)))
        zarncore::debug::ContractViolation("bounds are finite", kAdapterSource, 124);
    bool visible = false;
    list.Get("visible", visible);
    UTF8String id;
    list.Get("id", id);
    UTF16String tooltip;
    list.Get("tooltip", tooltip);

    node->UI_SetToolTip(tooltip);
    node->UI_SetLocalRectF(rect);
    node->UI_Show(visible);
    node->UI_SetNodeID(id);
}

void UI_NodeAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    RequireNode(node, 140);
    UTF16String tooltip = node->UI_GetToolTip();
    if (LocalizeStringInPlace(tooltip))
        node->UI_SetToolTip(tooltip);
}

// ---- subview

UI_SubViewAdapter::UI_SubViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_SubView"), GetUI_NodeAdapter(), true, true)
{
}

void UI_SubViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {"LayoutChildren", "Constraints", "AutoLayout", "AutoLayout_Horizontal",
                     "AutoLayout_ScaleChildren", "AutoLayout_MaintainMargins"});
}

void UI_SubViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const
{
    RequireNode(node, 310);
    const UI_SubView* view = dynamic_cast<const UI_SubView*>(node.get());
    if (!view)
        return;
    list.SetBool("LayoutChildren", view->UI_GetLayoutsChildren());
    PropList* constraints = list.NewSubList("Constraints");
    constraints->SetInt32(".aptype", kArchiveConstraints);
    constraints->SetUInt32("constraints", std::uint32_t(view->UI_GetLayoutBinding().Get()));
    const Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
    for (const AutoLayoutKey& entry : kAutoLayoutKeys)
        list.SetBool(entry.key, flags.IsSet(entry.bit));
}

void UI_SubViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    RequireNode(node, 330);
    UI_SubView* view = dynamic_cast<UI_SubView*>(node.get());
    if (!view)
        return;
    bool layoutsChildren = false;
    list.Get("LayoutChildren", layoutsChildren);

    unsigned char binding = 0;
    if (list.Has("Constraints")) {
        const PropList* subList = list.GetSubList("Constraints");
        if (!subList)
            zarncore::debug::ContractViolation("subList != 0", kAdapterSource, 342);
        std::uint32_t constraints = 0;
        subList->Get("constraints", constraints);
        // The binding holds eight bits; a wider value is refused, not cut.
        if (constraints > 0xFF)
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, zarncore::kInvalidTypeConversionKey,
                                         zarncore::config::kFacilityUtility, 21);
        binding = static_cast<unsigned char>(constraints);
    } else {
        for (unsigned bit = 0; bit < sizeof kOlderBindingKeys / sizeof kOlderBindingKeys[0]; ++bit) {
            bool on = false;
            list.Get(kOlderBindingKeys[bit], on);
            if (on)
                binding = static_cast<unsigned char>(binding | (1u << bit));
        }
    }

    Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
    for (const AutoLayoutKey& entry : kAutoLayoutKeys) {
        bool on = false;
        if (list.Get(entry.key, on))
            flags.Set(entry.bit, on);
    }

    view->UI_SetLayoutsChildren(layoutsChildren);
    view->UI_SetLayoutBinding(Flags<unsigned char>(binding));
    view->UI_SetSubViewLayoutFlags(flags);
}

// A factory may hand the reader a node of any class.
bool UI_SubViewAdapter::AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node>) const
{
    RequireNode(node, 380);
    intrusive_ptr<UI_SubView> view(dynamic_cast<UI_SubView*>(node.get()));
    if (!view)
        return false;
    AutoLayoutSubView(view, context);
    return true;
}

intrusive_ptr<UI_Node> UI_SubViewAdapter::CreateNode() const
{
    return new UI_SubView;
}

// ---- transform subview

UI_TransformSubViewAdapter::UI_TransformSubViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_TransformSubView"), GetUI_SubViewAdapter(), false, true)
{
}

void UI_TransformSubViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TransformSubViewAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&) const {}

void UI_TransformSubViewAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

PointT<float> UI_TransformSubViewAdapter::GetDefaultSize() const
{
    return PointT<float>(100, 100);
}

intrusive_ptr<UI_Node> UI_TransformSubViewAdapter::CreateNode() const
{
    return new UI_SubView;
}

// ---- control view

UI_ControlViewAdapter::UI_ControlViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::controls::UI_ControlView"), GetUI_SubViewAdapter(), true, false)
{
}

void UI_ControlViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {"enabled", "downState", "wantsFocus", "suppressFocusDrawing"});
}

void UI_ControlViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const
{
    RequireNode(node, 410);
    const UI_ControlView* control = dynamic_cast<const UI_ControlView*>(node.get());
    if (!control)
        return;
    list.SetBool("enabled", !control->IsDisabled());
    list.SetBool("downState", control->GetDownState());
    list.SetBool("wantsFocus", control->GetWantsKeyboardFocus());
    list.SetBool("suppressFocusDrawing", control->GetSuppressFocusDrawing());
}

void UI_ControlViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    RequireNode(node, 425);
    UI_ControlView* control = dynamic_cast<UI_ControlView*>(node.get());
    if (!control)
        return;
    bool enabled = false;
    bool down = false;
    bool wantsFocus = false;
    bool suppressFocusDrawing = false;
    list.Get("enabled", enabled);
    list.Get("downState", down);
    list.Get("wantsFocus", wantsFocus);
    list.Get("suppressFocusDrawing", suppressFocusDrawing);
    control->SetDisabled(!enabled);
    control->SetDownState(down);
    control->SetWantsKeyboardFocus(wantsFocus);
    control->SetSuppressFocusDrawing(suppressFocusDrawing);
}

intrusive_ptr<UI_Node> UI_ControlViewAdapter::CreateNode() const
{
    return new UI_ControlView;
}

// ---- interactive control view

UI_InteractiveControlViewAdapter::UI_InteractiveControlViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::controls::UI_InteractiveControlView"), GetUI_ControlViewAdapter(),
                         true, false)
{
}

void UI_InteractiveControlViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_InteractiveControlViewAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&) const {}

void UI_InteractiveControlViewAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_InteractiveControlViewAdapter::CreateNode() const
{
    return new UI_InteractiveControlView;
}

// ---- layout view

UI_LayoutViewAdapter::UI_LayoutViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_LayoutView"), GetUI_SubViewAdapter(), true, true)
{
}

void UI_LayoutViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_LayoutViewAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&) const {}

void UI_LayoutViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    RequireNode(node, 480);
    UI_LayoutView* view = dynamic_cast<UI_LayoutView*>(node.get());
    if (!view)
        return;
    // Only the two modes of the table; anything else keeps the mode.
    bool setMode = false;
    std::int32_t mode = 0;
    if (const PropList* sub = list.GetSubList("layoutMode"))
        setMode = sub->Get("selected", mode) && std::uint32_t(mode) <= 1;
    bool scaleChildren = false;
    bool layoutEnabled = true;
    bool maintainMargins = true;
    list.Get("scaleChildren", scaleChildren);
    list.Get("layoutEnabled", layoutEnabled);
    list.Get("maintainMargins", maintainMargins);

    if (setMode)
        view->SetLayoutMode(static_cast<unsigned long>(mode));
    view->SetScaleChildren(scaleChildren);
    view->SetLayoutEnabled(layoutEnabled);
    view->SetMaintainMargins(maintainMargins);
}

// Answers true for a layout view only, so the reader then skips the subview
// level's layout.
bool UI_LayoutViewAdapter::AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node>) const
{
    RequireNode(node, 510);
    UI_LayoutView* view = dynamic_cast<UI_LayoutView*>(node.get());
    if (!view)
        return false;
    view->AutoLayout(context);
    return true;
}

PointT<float> UI_LayoutViewAdapter::GetDefaultSize() const
{
    return PointT<float>(240, 50);
}

intrusive_ptr<UI_Node> UI_LayoutViewAdapter::CreateNode() const
{
    return new UI_LayoutView;
}

// ---- accessors: base adapters are made first because each constructor asks
// for its base's accessor.

const UI_NodeAdapter* GetUI_NodeAdapter()
{
    static const UI_NodeAdapter adapter;
    return &adapter;
}

const UI_SubViewAdapter* GetUI_SubViewAdapter()
{
    static const UI_SubViewAdapter adapter;
    return &adapter;
}

const UI_TransformSubViewAdapter* GetUI_TransformSubViewAdapter()
{
    static const UI_TransformSubViewAdapter adapter;
    return &adapter;
}

const UI_ControlViewAdapter* GetUI_ControlViewAdapter()
{
    static const UI_ControlViewAdapter adapter;
    return &adapter;
}

const UI_InteractiveControlViewAdapter* GetUI_InteractiveControlViewAdapter()
{
    static const UI_InteractiveControlViewAdapter adapter;
    return &adapter;
}

const UI_LayoutViewAdapter* GetUI_LayoutViewAdapter()
{
    static const UI_LayoutViewAdapter adapter;
    return &adapter;
}

} // namespace ui
} // namespace zarnui
