#include "UI_InputCapture.h"

#include "UI_Node.h"
#include "UI_ToolTip.h"

namespace zarnui {
namespace ui {

InputCapture::InputCapture(intrusive_ptr<UI_Node> node, const MouseEvent& initial)
    : mCancelled(false), mBegun(false), mEnded(false), mHoldsOSCapture(false), mInitialEvent(initial),
      mPreviousEvent(initial), mNode(node)
{
}

InputCapture::~InputCapture()
{
    if (mHoldsOSCapture) {
        mHoldsOSCapture = false;
        if (mNode)
            mNode->UI_ReleaseCapture();
    }
}

void InputCapture::InvokeBegin()
{
    mToolTipSuspension.reset(new UI_SuspendToolTips);
    mBegun = true;
    Begin();
    if (mNode) {
        mNode->UI_SetCapture();
        mHoldsOSCapture = true;
    }
}

void InputCapture::InvokeEnd(bool cancel)
{
    mToolTipSuspension.reset();
    if (mHoldsOSCapture) {
        mHoldsOSCapture = false;
        if (mNode)
            mNode->UI_ReleaseCapture();
    }
    if (cancel)
        mCancelled = true;
    if (mBegun) {
        mEnded = true;
        End();
    }
}

} // namespace ui
} // namespace zarnui
