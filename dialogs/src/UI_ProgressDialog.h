// UI_ProgressDialog: shows how far a long operation of the host has got: a
// progress bar, the percentage done, an estimate of the time left (from the
// time elapsed since the dialog's modal run began), a line of text the host
// may change and a Cancel button that is live or disabled. The content is
// the library's definition "UI_ProgressDialog". A host usually runs it with
// BeginModal, reports each step with SetProgress and keeps it responsive
// with ModalDuring, then ends it with EndModal; a user's cancel (when
// allowed) ends it with the response 0.
#pragma once

#include "OS_Time.h"
#include "UI_ArchivedDialog.h"
#include "ZarnUIAPI.h"

namespace zarnui {

namespace controls {
class UI_Button;
class UI_ProgressBar;
class UI_StaticText;
} // namespace controls

namespace dialogs {

class ZARNUI_API UI_ProgressDialog : public UI_ArchivedDialog {
public:
    // Centred over the parent, not resizable. The definition comes from the
    // node manager's resources: without them, or without the definition,
    // 105/20; a definition lacking one of the dialog's controls raises
    // 105/21. Without cancellable, the Cancel button is shown disabled and
    // Escape and the close box do nothing.
    UI_ProgressDialog(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                      const UTF16String& extraText, ui::UI_Node* parent, bool frameless, bool cancellable);
    ~UI_ProgressDialog() override;

    // Both start the clock of the estimate.
    void RunModal() override;
    void BeginModal() override;

    // Shows done of total on the bar and as a percentage (truncated), and
    // the time left at the rate so far. The time line stays as it was while
    // nothing is done yet, before the modal run began, or with a total of 0
    // (which shows "0%"); it empties once the estimate is under half a
    // second or below zero (done beyond total). Keep done x 100 below 2^32:
    // the percentage is reckoned in 32 bits.
    void SetProgress(unsigned long done, unsigned long total);
    // Replaces the extra line. A definition without it raises 105/21.
    void SetExtraText(const UTF16String& text);

protected:
    // Return never ends the dialog; Escape and the close box cancel it only
    // when it is cancellable.
    void OnReturnKey() override;
    void OnEscapeKey() override;
    void OnCloseButton() override;

    // The time line for an estimate of that many whole seconds at that
    // percentage, each unit localised as it is appended; empty for 0. An
    // estimate of an hour or more leaves its seconds out below 5 percent,
    // where they would only flicker.
    static UTF16String EstimatedTimeText(unsigned long seconds, unsigned long percent);
    // Where the clock of the estimate starts; RunModal and BeginModal set it
    // to now.
    void SetStartTime(const utility::OS_Time& start) { mStartTime = start; }

private:
    intrusive_ptr<controls::UI_Button> mCancelButton;
    intrusive_ptr<controls::UI_ProgressBar> mProgressBar;
    intrusive_ptr<controls::UI_StaticText> mPercentageField;
    intrusive_ptr<controls::UI_StaticText> mEstimatedTimeField;
    utility::OS_Time mStartTime; // not valid until the modal run begins
    bool mCancellable;
};

} // namespace dialogs
} // namespace zarnui
