// UI_SectionView: a collapsible section. An 18-unit header strip carries a
// disclosure triangle and a label; below it lies the content view, where the
// owner puts its controls, shown while the section is open and hidden while
// it is closed. The section never changes its own size: an owner that wants
// to make room resizes it (to GetCollapsedHeight, or to GetSizeForContentSize
// of its content) from an override of DoSetOpened or when it sets the state.
#pragma once

#include "UI_CoreTypes.h"
#include "UI_MessageHandler.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class UI_DisclosureTriangleButton;
class UI_InteractiveControlChangedMessage;
class UI_StaticText;

class ZARNUI_API UI_SectionView : public ui::UI_SubView {
public:
    // A section constructed closed still shows its content view until it is
    // first opened or closed.
    explicit UI_SectionView(const UTF16String& label = UTF16String(), bool opened = true);
    ~UI_SectionView() override;

    // The height of a closed section: the header strip.
    static float GetCollapsedHeight();
    // The section size whose content view has the given size; the size must
    // be finite (105/25).
    static PointT<float> GetSizeForContentSize(PointT<float> contentSize);

    intrusive_ptr<ui::UI_SubView> GetContentView() const;

    // The label's width follows the text (plus 4) once the section is in a
    // window; its position and height stay.
    void SetLabel(const UTF16String& label);
    void GetLabel(UTF16String& label) const;

    bool GetOpened() const { return mOpened; }
    // Also turns the triangle; nothing when the state is already the one asked.
    void SetOpened(bool opened);

    // The header strip, the open body and its frame, then the children.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // Places the label and the content view for the new size once the
    // section is in a window.
    void UI_SizeChanged(const RectT<float>& rect) override;
    // A section sized before it was in a window is placed when it enters one.
    void UI_NodeChanged(NodeChange change) override;

protected:
    // Leaves the triangle alone: the click that asked for the change turns it.
    void SetOpenedFromUserChange(bool opened);
    // Stores the state, shows or hides the content view and repaints the
    // section.
    virtual void DoSetOpened(bool opened);
    // The triangle's listener: the section toggles when the press begins, and
    // a press that is cancelled sets the triangle back to the section's state.
    void DisclosureButtonChanged(UI_InteractiveControlChangedMessage* message);
    void UpdateLabelWidth();
    // Nothing outside a window, where the label's text has no width yet.
    void UpdateSize(const RectT<float>& rect);

private:
    // The triangle's value once its twirl is over. Clicks within one twirl
    // all find the value from before them, so the section follows the value
    // the triangle settles on where the presses left it elsewhere.
    void DisclosureButtonValueChanged(ui::UI_Message* message);

    intrusive_ptr<ui::UI_SubView> mContentView;
    intrusive_ptr<UI_DisclosureTriangleButton> mDisclosureButton;
    bool mOpened;
    intrusive_ptr<UI_StaticText> mLabel;
    // Emptied when the section goes, so a triangle that a host still holds
    // calls nothing.
    ui::UI_MessageFunctionP mTriangleListener;
    ui::UI_MessageFunctionP mTriangleValueListener;
};

} // namespace controls
} // namespace zarnui
