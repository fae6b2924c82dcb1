// Pick whips: a small button the user drags a line out of and drops on a
// target, to link the button's owner to whatever the target stands for. The
// press starts the platform's drag and drop with data the host's listeners
// put in; while the drag lasts a thick rubber-band line runs from the
// button's centre to the pointer, drawn straight on the desktop, and a drag
// that ends without a drop whips the line back into the button.
//
// UI_PickWhipBase is the line on its own, with the process-wide pointer to
// the pick whip whose drag runs: a drop target that repaints during a drag
// hides the line first (GetActive()->SuspendFeedback()) and shows it again
// afterwards (ResumeFeedback()).
#pragma once

#include "UI_PictureButton.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {

namespace datatransfer {
class OS_SendDataBase;
} // namespace datatransfer

namespace controls {

class UI_PictureSupplyMessage;

class ZARNUI_API UI_PickWhipBase {
public:
    UI_PickWhipBase();
    // A copy has not hidden the cursor, so it never shows it again.
    UI_PickWhipBase(const UI_PickWhipBase& other);
    UI_PickWhipBase& operator=(const UI_PickWhipBase& other);
    virtual ~UI_PickWhipBase();

    // Removes the line and stops following the pointer; shows the cursor
    // again when ResumeFeedback hid it.
    virtual void SuspendFeedback();
    // Draws the line to where the pointer is now (hiding the cursor) unless
    // it shows already, and follows the pointer again.
    virtual void ResumeFeedback();
    // The line's start in screen coordinates.
    virtual PointT<float> GetCurrentStart() const = 0;
    // No line is on the screen yet.
    virtual void BeginFeedback();
    // Moves the line's end to the pointer when it moved; nothing while the
    // feedback is suspended.
    virtual void ContinueFeedback();
    virtual void EndFeedback();

    // The pick whip whose drag runs, null between drags.
    static UI_PickWhipBase* GetActive();
    // Returns the one set before.
    static UI_PickWhipBase* SetActive(UI_PickWhipBase* pickWhip);

    // The line shrinking from the pointer into the start as a swaying curve:
    // 12 frames of 16 ms, or 120 of 160 ms when slow. Blocks the thread and
    // handles no messages meanwhile.
    void WhipBackAnimation(bool slow);

    // Draws the line between two screen points so that drawing it again
    // removes it.
    static void WhipOut(const PointT<float>& from, const PointT<float>& to);
    // Raises (true) or lowers (false) the system's cursor display count.
    static void EnableCursor(bool show);

    bool IsFeedbackOn() const { return mFeedbackOn; }
    // The line last drawn, in screen coordinates; on the screen while the
    // feedback is on and the two differ.
    PointT<float> GetLineStart() const { return mLineStart; }
    PointT<float> GetLineEnd() const { return mLineEnd; }

protected:
    void SetFeedbackOn(bool on) { mFeedbackOn = on; }

private:
    // Draws the line (end, start) again when one is on the screen.
    void RemoveLine();

    bool mFeedbackOn;
    PointT<float> mLineStart;
    PointT<float> mLineEnd;
    // ResumeFeedback lowered the cursor display count and nothing raised it
    // since.
    bool mCursorHidden;

    static UI_PickWhipBase* sActivePickWhip;
};

// The pick whip button: a picture button showing the library's pick whip
// images ("JX5_Pickwhip_N", "_R" while hovered, "_D" added for dark icons)
// whose left press runs the drag, allowing copy, move and link. The drag loop
// runs inside the press's mouse event; the button holds a reference to
// itself until it is over.
class ZARNUI_API UI_PickWhipButton : public UI_PictureButton, public UI_PickWhipBase {
public:
    // Called in order at each press, before the drag starts, to put the data
    // that names the source into the drag's data.
    typedef boost::shared_ptr<
        boost::function<void(intrusive_ptr<UI_PickWhipButton>, datatransfer::OS_SendDataBase*)>>
        PutSendDataFunction;

    UI_PickWhipButton();
    ~UI_PickWhipButton() override;

    // Empty entries are dropped; the list holds the callable, not its owner.
    void NotifyPutSendData(const PutSendDataFunction& function);

    // The button's centre in screen coordinates at the last press.
    PointT<float> GetCurrentStart() const override;
    // How the last drag ended: the receiver's choice (copy 1, move 4, link
    // 8), or 0 when nothing was dropped or no drag ran yet.
    long GetLastDropEffect() const { return mLastDropEffect; }

    // A left press on the button itself, enabled, runs the drag (true once it
    // is over); anything else is not handled.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

private:
    void SendPutSendData(datatransfer::OS_SendDataBase* data);
    // effect: 0 when nothing was dropped, else the receiver's choice.
    void FinishMouseEvent(long effect, const ui::MouseEvent& event);
    void GetPickWhipImage(UI_PictureSupplyMessage* message) const;

    SharedFunctions<PutSendDataFunction> mPutSendDataFunctions;
    PointT<float> mStart;
    long mTimerID;
    long mLastDropEffect;
};

} // namespace controls
} // namespace zarnui
