#include "UI_ControlsContainer.h"

#include "ControlGeometry_Private.h"
#include "FileUtils.h"
#include "OS_Menu.h"
#include "PropList.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace zarnui {
namespace controls {

namespace {

using zarncore::PropList;
namespace plu = zarncore::proplist::utils;

const char kRootKey[] = "ZARN_ControlsLayout";
const char kDataKey[] = "ZARN_ControlsLayout Data";
const char kVersion[] = "1.2";
const char kScaleKey[] = "Scale";
const char kLayoutSizeKey[] = "LayoutSize";
const char kControlListKey[] = "ControlList";
const char kControlMaxKey[] = "ControlMax";
const char kClassNameKey[] = "ControlClassName";
const char kRectKey[] = "ControlRect";

enum { kSaveCommand = 1, kRestoreCommand = 2 };

UTF8String ControlKey(std::uint32_t index)
{
    return UTF8String("Control-" + std::to_string(index));
}

// "class " and the namespace-qualified name of the node's dynamic type, as
// the run-time type information of the system's first compiler spells it,
// so that files read the same whichever compiler wrote them.
UTF8String ClassNameOf(const ui::UI_Node& node)
{
    const char* raw = typeid(node).name();
#if defined(__GNUC__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? std::string(demangled) : std::string(raw);
    std::free(demangled);
    return UTF8String("class " + name);
#else
    // Already "class " and the qualified name.
    return UTF8String(raw);
#endif
}

bool IsUsableScale(float s)
{
    return std::isfinite(s) && s > 0;
}

// Hides a shown container while it lives.
class ScHideWhileRestoring {
public:
    explicit ScHideWhileRestoring(ui::UI_SubView& view) : mView(view), mWasShown(view.UI_IsShown())
    {
        if (mWasShown)
            mView.UI_Show(false);
    }
    ~ScHideWhileRestoring()
    {
        if (mWasShown)
            mView.UI_Show(true);
    }
    ScHideWhileRestoring(const ScHideWhileRestoring&) = delete;
    ScHideWhileRestoring& operator=(const ScHideWhileRestoring&) = delete;

private:
    ui::UI_SubView& mView;
    bool mWasShown;
};

// One window pixel in the node's units, per axis: the scales of the inverse
// of its self-to-root matrix (107/0 when a scale is 0).
PointT<float> PixelInNodeUnits(const ui::UI_Node& node)
{
    ScaleMatrixT<float> m = ui::UI_Node::UI_GetSelfToRootMatrix(node);
    m.Invert(true);
    return PointT<float>(m.xScale, m.yScale);
}

intrusive_ptr<ui::UI_Node> Required(const intrusive_ptr<ui::UI_Node>& node)
{
    ZARN_REQUIRE(node);
    return node;
}

} // namespace

// --- container -------------------------------------------------------------------------

UI_ControlsContainer::UI_ControlsContainer(Flags<unsigned long> flags)
    : UI_ScrollView(flags, intrusive_ptr<ui::UI_SubView>())
{
    UI_SetNodeID(UTF8String("UI_ControlsContainer"));
}

UI_ControlsContainer::~UI_ControlsContainer() {}

bool UI_ControlsContainer::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (event.IsAction(ui::MouseEvent::kActionDown) && event.IsButton(ui::MouseEvent::kLeftButton) && target &&
        (target == this || target == GetTransformView() || target == GetContentView())) {
        UI_GainKeyboardFocus();
        return true;
    }
    return UI_ScrollView::UI_DoMouseEvent(target, event);
}

bool UI_ControlsContainer::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    return UI_DoAdvanceKeyboardFocus(target, event);
}

void UI_ControlsContainer::SaveLayoutToFileDialog()
{
    const UTF16String path = utility::FileUtils::DoSimpleFileDialog(UTF8String("xml"), false, this);
    if (path.empty())
        return;
    PropList list;
    SaveControlsLayout(*this, list);
    plu::SavePropList(path, list);
}

PointT<float> UI_ControlsContainer::RestoreLayoutFromFileDialog()
{
    const UTF16String path = utility::FileUtils::DoSimpleFileDialog(UTF8String("xml"), true, this);
    if (path.empty())
        return PointT<float>(0, 0);
    PropList list;
    plu::LoadPropList(path, list);
    return RestoreControlsLayout(list, *this);
}

PointT<float> UI_ControlsContainer::RestoreLayout(const UTF8String& xmlText)
{
    PropList list;
    plu::ReadPropList(xmlText, list);
    return RestoreControlsLayout(list, *this);
}

void UI_ControlsContainer::DoContextMenu(ui::UI_Node*, const ui::MouseEvent& event)
{
    const intrusive_ptr<utility::OS_Menu> menu = utility::CreateOSMenu();
    menu->AppendItemID(zarncore::utility::AsciiToUTF16("Save Control Layout..."), kSaveCommand);
    menu->AppendItemID(zarncore::utility::AsciiToUTF16("Restore Control Layout..."), kRestoreCommand);
    switch (ui::UI_DoContextMenu(*menu, *this, event.GetPosition())) {
    case kSaveCommand:
        SaveLayoutToFileDialog();
        break;
    case kRestoreCommand:
        RestoreLayoutFromFileDialog();
        break;
    default:
        break;
    }
}

// --- saved layouts ---------------------------------------------------------------------

void SaveControlsLayout(const UI_ControlsContainer& container, PropList& list)
{
    // Built aside, so that a failure leaves the list as it was.
    PropList out(list);
    out.SetString(UTF8String(kRootKey), UTF8String(kVersion));
    PropList* data = out.NewSubList(UTF8String(kDataKey));
    PropList* scale = data->NewSubList(UTF8String(kScaleKey));
    scale->SetFloat(UTF8String("X"), container.GetScale().x);
    scale->SetFloat(UTF8String("Y"), container.GetScale().y);
    const RectT<float> bounds = container.UI_GetLocalRectF(false);
    plu::WritePointF32(UTF8String(kLayoutSizeKey),
                       PointT<float>(bounds.left + bounds.width, bounds.top + bounds.height), *data);
    PropList* controls = data->NewSubList(UTF8String(kControlListKey));
    const ui::UI_SubView* content = container.GetContentView();
    std::uint32_t count = 0;
    for (unsigned i = 0; i < content->ChildSize(); ++i, ++count) {
        const intrusive_ptr<const ui::UI_Node> child = content->ChildGet(i);
        PropList* entry = controls->NewSubList(ControlKey(count));
        entry->SetString(UTF8String(kClassNameKey), ClassNameOf(*child));
        plu::WriteRectF32(UTF8String(kRectKey), child->UI_GetLocalRectF(true), *entry);
    }
    controls->SetUInt32(UTF8String(kControlMaxKey), count);
    list.swap(out);
}

PointT<float> RestoreControlsLayout(const PropList& list, UI_ControlsContainer& container)
{
    UTF8String version;
    if (!list.Get(UTF8String(kRootKey), version))
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidControlLayoutDefinitionKey,
                                     zarncore::config::kFacilityUI, kInvalidControlLayoutDefinitionCode);
    if (version != kVersion)
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kIncompatibleControlLayoutDefinitionKey,
                                     zarncore::config::kFacilityUI, kIncompatibleControlLayoutDefinitionCode);

    // Reached first, so that a container a host emptied raises before
    // anything changes.
    ui::UI_SubView* content = container.GetContentView();
    ScHideWhileRestoring hidden(container);
    const PropList* data = list.GetSubList(UTF8String(kDataKey));
    if (!data)
        return PointT<float>(0, 0);

    if (const PropList* scaleList = data->GetSubList(UTF8String(kScaleKey))) {
        PointT<float> scale = container.GetScale();
        float v = 0;
        if (scaleList->Get(UTF8String("X"), v) && IsUsableScale(v))
            scale.x = v;
        if (scaleList->Get(UTF8String("Y"), v) && IsUsableScale(v))
            scale.y = v;
        container.SetScale(scale);
    }

    PointT<float> size(0, 0);
    if (!plu::ReadPointF32(UTF8String(kLayoutSizeKey), size, *data) || !std::isfinite(size.x) ||
        !std::isfinite(size.y))
        size = PointT<float>(0, 0);

    if (const PropList* controls = data->GetSubList(UTF8String(kControlListKey))) {
        std::uint32_t stored = 0;
        controls->Get(UTF8String(kControlMaxKey), stored);
        // Bounded by the children too: a corrupt count would otherwise loop
        // four billion times over entries that cannot be used.
        const std::uint32_t n = std::min<std::uint32_t>(stored, content->ChildSize());
        // A child's size handling may take children away.
        for (std::uint32_t i = 0; i < n && i < content->ChildSize(); ++i) {
            const PropList* entry = controls->GetSubList(ControlKey(i));
            RectT<float> rect;
            if (!entry || !plu::ReadRectF32(UTF8String(kRectKey), rect, *entry) || !IsFiniteRect(rect))
                continue;
            content->ChildGet(i)->UI_SetLocalRectF(rect);
        }
    }
    return size;
}

// --- move capture ----------------------------------------------------------------------

MoveNodeCapture::MoveNodeCapture(intrusive_ptr<ui::UI_Node> nodeToMove, intrusive_ptr<ui::UI_Node> captureNode,
                                 const ui::MouseEvent& initial)
    : InputCapture(Required(captureNode), initial), mNode(Required(nodeToMove)),
      mStartRect(mNode->UI_GetLocalRectF(true)), mAltStart(initial.GetModKey().IsSet(0x10))
{
}

MoveNodeCapture::~MoveNodeCapture() {}

void MoveNodeCapture::Begin() {}

void MoveNodeCapture::End()
{
    if (HasBeenCancelled() && mNode->UI_GetLocalRectF(true) != mStartRect)
        mNode->UI_SetLocalRectF(mStartRect);
}

void MoveNodeCapture::MoveTo(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    if (rect != mNode->UI_GetLocalRectF(true))
        mNode->UI_SetLocalRectF(rect);
}

bool MoveNodeCapture::DoMouseEvent(const ui::MouseEvent& event)
{
    if (mAltStart || !event.IsAction(ui::MouseEvent::kActionMove))
        return false;
    const PointT<float> unit = PixelInNodeUnits(*mNode);
    const PointT<float> previous = GetPreviousMouseEvent().GetPosition();
    const RectT<float> current = mNode->UI_GetLocalRectF(true);
    RectT<float> moved = current;
    moved.left += (event.GetPosition().x - previous.x) * unit.x;
    moved.top += (event.GetPosition().y - previous.y) * unit.y;
    Flags<unsigned char> mods = event.GetModKey();
    mods.Set(0x8, false);
    if (mods.Get() == 0x2) {
        // One axis only: the one the node has moved along most since the
        // press.
        float dx = moved.left - mStartRect.left;
        float dy = moved.top - mStartRect.top;
        if (std::fabs(dx) <= std::fabs(dy))
            dx = 0;
        else
            dy = 0;
        moved.left = mStartRect.left + dx;
        moved.top = mStartRect.top + dy;
    }
    MoveTo(moved);
    return true;
}

bool MoveNodeCapture::DoKeyboardEvent(const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    // The arrows of the keypad (Num Lock off) move too.
    const std::uint32_t code = event.GetCode().GetValue(false);
    float dx = 0, dy = 0;
    if (code == ui::kKeyLeft)
        dx = -1;
    else if (code == ui::kKeyRight)
        dx = 1;
    else if (code == ui::kKeyUp)
        dy = -1;
    else if (code == ui::kKeyDown)
        dy = 1;
    else
        return false;
    const Flags<unsigned char> mods = event.GetModKey();
    const float factor = mods.IsSet(0x2) ? 10.0f : mods.IsSet(0x4) ? 0.1f : 1.0f;
    const PointT<float> unit = PixelInNodeUnits(*mNode);
    dx *= unit.x * factor;
    dy *= unit.y * factor;
    RectT<float> r = mNode->UI_GetLocalRectF(true);
    if (mods.IsSet(0x8)) {
        r.width += dx;
        r.height += dy;
    } else {
        r.left += dx;
        r.top += dy;
    }
    MoveTo(r);
    return true;
}

} // namespace controls
} // namespace zarnui
