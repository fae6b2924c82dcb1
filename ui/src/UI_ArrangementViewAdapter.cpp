#include "UI_ArrangementViewAdapter.h"

#include "UI_ArchiveValues.h"
#include "UI_ArrangementView.h"
#include "UI_StructuralAdapters.h"

#include <cmath>
#include <cstdint>

namespace zarnui {
namespace ui {

using namespace zarncore::arrange;
using zarncore::utility::AsciiToUTF16;

namespace {

const char kArrangementTypeKey[] = "ArrangementType";
const char kHasSeparatorsKey[] = "HasSeparators";
const char kHorizontalSpacingKey[] = "HorizontalSpacing";
const char kVerticalSpacingKey[] = "VerticalSpacing";
const char kHorizontalAlignmentKey[] = "HorizontalAlignment";
const char kVerticalAlignmentKey[] = "VerticalAlignment";

const long kTypeValues[] = {0, 1, 2, 3, 4, 5};
const char* const kTypeNames[] = {"Row", "Column", "Flipping", "HorizontalWrapping", "VerticalWrapping",
                                  "AutoLayout"};
const long kAlignmentValues[] = {0, 1, 2};
const char* const kHorizontalNames[] = {"Left", "Center", "Right"};
const char* const kVerticalNames[] = {"Top", "Center", "Bottom"};

// The value a definition selects for an enumeration of `count` values
// starting at 0: -1 when the key is absent or its value lies outside, so the
// view keeps what it has. A sub-list without "selected" selects 0.
std::int32_t SelectedValue(const PropList& list, const char* key, std::int32_t count)
{
    const PropList* sub = list.GetSubList(key);
    if (!sub)
        return -1;
    std::int32_t selected = 0;
    sub->Get("selected", selected);
    return selected >= 0 && selected < count ? selected : -1;
}

// A spacing the definition gives, 0 when absent; false when it is one the
// group cannot take.
bool ReadSpacing(const PropList& list, const char* key, float& spacing)
{
    spacing = 0;
    list.Get(key, spacing);
    return std::isfinite(spacing) && spacing >= 0;
}

UI_ArrangementView* AsView(const intrusive_ptr<UI_Node>& node)
{
    return dynamic_cast<UI_ArrangementView*>(node.get());
}

void RelayOut(UI_ArrangementView& view)
{
    const RectT<float> r = view.UI_GetLocalRectF(false);
    const PointT<float> size(r.width, r.height);
    view.UI_LayoutChildren(size, size);
}

} // namespace

UI_ArrangementViewAdapter::UI_ArrangementViewAdapter()
    : UI_NodeAdapterBase(AsciiToUTF16("zarnui::ui::UI_ArrangementView"), GetUI_SubViewAdapter(), true, true)
{
}

void UI_ArrangementViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    for (const char* key : {kArrangementTypeKey, kHasSeparatorsKey, kHorizontalSpacingKey, kVerticalSpacingKey,
                            kHorizontalAlignmentKey, kVerticalAlignmentKey})
        names.push_back(AsciiToUTF16(key));
}

void UI_ArrangementViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const
{
    const UI_ArrangementView* view = AsView(node);
    if (!view)
        return;
    WriteEnumProperty(list, long(view->ArrangementType()), 6, kArrangementTypeKey, kTypeValues,
                      forArchive ? nullptr : kTypeNames);
    list.SetBool(kHasSeparatorsKey, view->HasSeparators());
    list.SetFloat(kHorizontalSpacingKey, view->HorizontalSpacing());
    list.SetFloat(kVerticalSpacingKey, view->VerticalSpacing());
    WriteEnumProperty(list, long(view->HorizontalAlignment()), 3, kHorizontalAlignmentKey, kAlignmentValues,
                      forArchive ? nullptr : kHorizontalNames);
    WriteEnumProperty(list, long(view->VerticalAlignment()), 3, kVerticalAlignmentKey, kAlignmentValues,
                      forArchive ? nullptr : kVerticalNames);
}

void UI_ArrangementViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_ArrangementView* view = AsView(node);
    if (!view)
        return;
    // Everything is read and checked before the first setter runs.
    const std::int32_t type = SelectedValue(list, kArrangementTypeKey, 6);
    bool separators = false;
    list.Get(kHasSeparatorsKey, separators);
    float horizontalSpacing = 0;
    float verticalSpacing = 0;
    const bool horizontalSpacingUsable = ReadSpacing(list, kHorizontalSpacingKey, horizontalSpacing);
    const bool verticalSpacingUsable = ReadSpacing(list, kVerticalSpacingKey, verticalSpacing);
    const std::int32_t horizontal = SelectedValue(list, kHorizontalAlignmentKey, 3);
    const std::int32_t vertical = SelectedValue(list, kVerticalAlignmentKey, 3);

    if (type >= 0)
        view->SetArrangementType(GroupArrangementType(type), nullptr);
    view->EnableSeparators(separators);
    if (horizontalSpacingUsable)
        view->SetHorizontalSpacing(horizontalSpacing);
    if (verticalSpacingUsable)
        view->SetVerticalSpacing(verticalSpacing);
    if (horizontal >= 0)
        view->SetHorizontalAlignment(AlignmentHorizontal(horizontal));
    if (vertical >= 0)
        view->SetVerticalAlignment(AlignmentVertical(vertical));
    RelayOut(*view);
}

void UI_ArrangementViewAdapter::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    if (parent && child)
        parent->ChildPushBack(child);
}

void UI_ArrangementViewAdapter::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    if (parent && child)
        parent->UI_Container::ChildRemove(child);
}

void UI_ArrangementViewAdapter::Finalize(intrusive_ptr<UI_Node> node) const
{
    if (UI_ArrangementView* view = AsView(node))
        view->EnableArrangement(true);
}

void UI_ArrangementViewAdapter::ChildPlacementChanged(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node>) const
{
    if (UI_ArrangementView* view = AsView(parent))
        RelayOut(*view);
}

intrusive_ptr<UI_Node> UI_ArrangementViewAdapter::CreateNode() const
{
    intrusive_ptr<UI_ArrangementView> view(new UI_ArrangementView);
    view->EnableArrangement(false);
    return view;
}

const UI_ArrangementViewAdapter* GetUI_ArrangementViewAdapter()
{
    static const UI_ArrangementViewAdapter adapter;
    return &adapter;
}

} // namespace ui
} // namespace zarnui
