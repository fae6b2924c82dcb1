// UI_ControlsContainer is a scroll view meant to hold a panel of controls:
// its content view's children are the controls, which the owner creates and
// lays out. A press on an empty spot of it takes the keyboard focus (when the
// container wants it, SetWantsKeyboardFocus), Tab and Shift+Tab move the
// focus among the controls, and its saved control layout (the scale, the
// container's size and every control's rectangle) goes to and comes back
// from a property-list file under the root key "ZARN_ControlsLayout",
// version "1.2". A restore gives the stored rectangles to the children by
// position, whatever their class, and never adds or removes a child.
//
// MoveNodeCapture is the gesture of an arranging mode: it moves a control
// with the pointer or the arrow keys, or resizes it with Caps Lock on. The
// container starts it nowhere; a host that offers such a mode begins one
// through the node manager.
#pragma once

#include "UI_InputCapture.h"
#include "UI_ScrollView.h"
#include "ZarnUIAPI.h"

namespace zarncore {
class PropList;
}

namespace zarnui {

namespace ui {
class KeyboardEvent;
class MouseEvent;
} // namespace ui

namespace controls {

// Errors of a restore (level 1, facility 103).
constexpr const char kInvalidControlLayoutDefinitionKey[] =
    "$$$/zarnui/ui/Error/InvalidControlLayoutDefinition=Not a valid control layout definition.";
constexpr const char kIncompatibleControlLayoutDefinitionKey[] =
    "$$$/zarnui/ui/Error/IncompatibleControlLayoutDefinition=Unable to load controls layout. Incompatible "
    "controls layout definition version.";
enum {
    kInvalidControlLayoutDefinitionCode = 2,
    kIncompatibleControlLayoutDefinitionCode = 3
};

class ZARNUI_API UI_ControlsContainer : public UI_ScrollView {
public:
    // Manual: no panning, no wheel, no bars. The container control view
    // makes its container with these.
    enum { kDefaultFlags = kScrollViewManual };

    explicit UI_ControlsContainer(Flags<unsigned long> flags = Flags<unsigned long>(kDefaultFlags));
    ~UI_ControlsContainer() override;

    // A left-button press on the container, its transform view or its
    // content view (an empty spot, not a control) asks for the keyboard
    // focus and is handled; the rest goes to the scroll view.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // Tab forward, Shift+Tab backward from the focused control.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

    // The save dialog for "xml" files, owned by this node's window; a chosen
    // path gets the layout. A cancelled dialog writes nothing. The file
    // errors of the core library pass through.
    void SaveLayoutToFileDialog();
    // The open dialog for "xml" files; RestoreControlsLayout's result for a
    // chosen file, (0, 0) when cancelled.
    PointT<float> RestoreLayoutFromFileDialog();
    // Parses prop.map XML text and restores it (RestoreControlsLayout); the
    // property list's errors pass through with nothing changed.
    PointT<float> RestoreLayout(const UTF8String& xmlText);

private:
    // "Save Control Layout..." and "Restore Control Layout..." at the
    // event's position; no handler of the container shows it.
    void DoContextMenu(ui::UI_Node* target, const ui::MouseEvent& event);
};

// Writes the container's layout into the list: the version, the scale, the
// size ("LayoutSize": width and height) and, per child of the content view
// in child order, "Control-<index>" with the child's class name ("class "
// and its namespace-qualified name) and its rectangle in the content view's
// coordinates, then "ControlMax", the number of entries.
ZARNUI_API void SaveControlsLayout(const UI_ControlsContainer& container, zarncore::PropList& list);

// Gives the stored scale and rectangles to the container and answers the
// stored "LayoutSize" ((0, 0) when absent, not finite or without data); the
// caller decides whether to resize anything with it. A list without the root
// key raises "Not a valid control layout definition." (103/2), another
// version than "1.2" the incompatible-version error (103/3), both before
// anything changes. Meanwhile a shown container is hidden and shown again on
// every way out. Rectangles go to children by position; an entry without a
// readable finite "ControlRect" leaves its child alone, and a stored scale
// that is not a finite number above 0 keeps the current one.
ZARNUI_API PointT<float> RestoreControlsLayout(const zarncore::PropList& list, UI_ControlsContainer& container);

// Moves a node by pointer moves (Shift keeps it to the axis it moved along
// most) and by the arrow keys (one window pixel a step, 10 with Shift, 0.1
// with Ctrl); with Caps Lock on the arrows resize it instead. Escape (a
// cancelled capture) puts the node back where it was. A press with Alt held
// starts a capture that leaves the pointer's moves alone.
class ZARNUI_API MoveNodeCapture : public ui::InputCapture {
public:
    // Both nodes are required (105/25). The capture node receives the
    // events; the node to move may be the same one or another.
    MoveNodeCapture(intrusive_ptr<ui::UI_Node> nodeToMove, intrusive_ptr<ui::UI_Node> captureNode,
                    const ui::MouseEvent& initial);
    ~MoveNodeCapture() override;

protected:
    void Begin() override;
    void End() override;
    // A step whose rectangle would not be finite breaks the contract
    // (105/25) and moves nothing.
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;

private:
    void MoveTo(const RectT<float>& rect);

    intrusive_ptr<ui::UI_Node> mNode;
    RectT<float> mStartRect;
    bool mAltStart;
};

} // namespace controls
} // namespace zarnui
