// UI_TabStopDialog: a small modal dialog in which the user edits a host's
// tab stops on a tab-stop ruler. Three toggle buttons above the ruler choose
// the justification (left, centre, right) that new stops get; exactly one of
// them is down at any time. The ruler works directly on the host's stops, so
// OK and Cancel only answer the dialog (1 or 0): what a cancel means for the
// stops is the host's business. The content is the library's definition
// "UI_TabStopDialog"; the window can only be widened.
#pragma once

#include "UI_ArchivedDialog.h"
#include "ZarnUIAPI.h"

#include <vector>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace controls {
class TabStopClientInterface;
class UI_Button;
class UI_ControlChangedMessage;
class UI_OwnerDrawButton;
class UI_TabStop;
class UI_TextButton;
} // namespace controls

namespace dialogs {

class ZARNUI_API UI_TabStopDialog : public UI_ArchivedDialog {
public:
    // The ruler works on the client; without one (an empty pointer) it
    // shows its bare scale and ignores the mouse until the host gives it one
    // (GetNodeForIDAs<controls::UI_TabStop>("TabStop")->SetClientInterface).
    // The definition comes from the node manager's resources: without them,
    // or without the definition, 105/20; a definition lacking one of the
    // dialog's controls raises 105/21. The int is not used.
    UI_TabStopDialog(intrusive_ptr<controls::TabStopClientInterface> client, const pinxel::SupplierInterface* supplier,
                     const UTF16String& title, PointT<float> position, int unused, ui::UI_Node* parent);
    ~UI_TabStopDialog() override;

    // The ruler's popup goes with the dialog: left open, it would stay on
    // the screen after the run, over whatever the host shows next.
    void EndModal() override;

private:
    // The changed handler of the justify buttons: a press makes the pressed
    // button the only one down, a release puts the button back down; either
    // way the ruler is told the justification. A subject that is not one of
    // the justify buttons raises "Invalid type conversion." (105/21).
    void JustifyButtonChanged(controls::UI_ControlChangedMessage* message);
    // Paints a justify button as a push button showing the ruler's marker of
    // the button's justification.
    void DrawJustifyButton(intrusive_ptr<controls::UI_OwnerDrawButton> button, pinxel::Pinxel* context) const;

    intrusive_ptr<controls::UI_TextButton> mOKButton;
    intrusive_ptr<controls::UI_TextButton> mCancelButton;
    intrusive_ptr<controls::UI_TabStop> mRuler;
    // Left, centre, right: a button's index is the justification it stands for.
    std::vector<intrusive_ptr<controls::UI_Button>> mJustifyButtons;
    unsigned mCurrentJustification;
    // The handler the buttons hold; emptied when the dialog goes, so that a
    // button kept alive elsewhere never reaches the dialog again.
    ui::UI_MessageFunctionP mChangedHandler;
    ui::UI_Window* mPopupWindow; // the ruler's popup, owned by the ruler; null without a supplier
};

} // namespace dialogs
} // namespace zarnui
