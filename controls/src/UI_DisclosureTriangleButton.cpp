#include "UI_DisclosureTriangleButton.h"

#include "LibraryImages_Private.h"
#include "NumberText.h"
#include "UI_ControlMessages.h"
#include "UI_MessageHandler.h"
#include "UI_NodeManager.h"
#include "UTFStrings.h"

#include <cmath>

namespace zarnui {
namespace controls {

namespace {

const int kTwirlFrames = 5;

// The timer's period is a float of seconds: a duration whose fifth does not
// fit one could never be installed.
bool IsTwirlDuration(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0 && std::isfinite(float(seconds / kTwirlFrames));
}

} // namespace

UI_DisclosureTriangleButton::UI_DisclosureTriangleButton()
    : mPendingModifiers(0),
      mTimerID(ui::UI_NodeManager::Get() ? ui::UI_NodeManager::Get()->GetUniqueTimerID() : 0),
      mTwirlDuration(0.075f)
{
    UI_SetNodeID("UI_DisclosureTriangleButton");
    SetImageSupplyFunction(ui::MakeMessageHandler(&UI_DisclosureTriangleButton::GetPictureButtonImage, this));
    SetDownOffset(PointT<float>(0, 0));
    SetDisplayBorderNever(true);
    SetSpringLoaded(false);
}

UI_DisclosureTriangleButton::~UI_DisclosureTriangleButton() {}

void UI_DisclosureTriangleButton::SetTwirlDuration(double seconds)
{
    ZARN_REQUIRE(IsTwirlDuration(seconds));
    mTwirlDuration = seconds;
}

double UI_DisclosureTriangleButton::GetAnimationTime() const
{
    if (!mTwirlStart.IsValid())
        return -1;
    const double elapsed = utility::CurrentTime() - mTwirlStart;
    return elapsed < mTwirlDuration ? elapsed : -1;
}

void UI_DisclosureTriangleButton::SendButtonChangedMessage(Flags<unsigned char> modifiers)
{
    mPendingModifiers = modifiers;
    mTwirlStart = utility::CurrentTime();
    UI_InstallTimer(float(mTwirlDuration / kTwirlFrames), mTimerID);
    if (UI_GetTimerManager(false))
        return;
    // Outside any window no timer can end the twirl, and nothing would show
    // it: the toggle completes at once rather than never.
    mTwirlStart = utility::OS_Time();
    UI_Button::SendButtonChangedMessage(modifiers);
}

bool UI_DisclosureTriangleButton::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    if (GetAnimationTime() < 0) {
        // The timer goes first: a listener that toggles the button again
        // starts a twirl of its own, whose timer must stay. A listener may
        // also take the button out of its tree.
        const intrusive_ptr<UI_DisclosureTriangleButton> self(this);
        UI_RemoveTimer(mTimerID);
        UI_Button::SendButtonChangedMessage(mPendingModifiers);
    } else {
        UI_Invalidate(nullptr);
        UI_UpdateNow(Flags<unsigned long>(~0ul));
    }
    return true;
}

void UI_DisclosureTriangleButton::GetPictureButtonImage(UI_PictureSupplyMessage* message)
{
    UTF8String name;
    const double t = GetAnimationTime();
    const double frame = t >= 0 && mTwirlDuration > 0 ? std::floor(t / mTwirlDuration * kTwirlFrames) : -1;
    if (frame >= 0 && frame < kTwirlFrames) {
        // GetValue still holds the value from before the toggle: a triangle
        // that was open turns back.
        int f = int(frame);
        if (GetValue() == kButtonValueDown)
            f = kTwirlFrames - 1 - f;
        name = "JX5_DisclosureTriangle_0";
        name += zarncore::utility::UTF16to8(zarncore::utility::NumberToString(f));
    } else {
        name = "JX5_P_DisclosureTriangle";
        if (GetValue() == kButtonValueDown)
            name += "Selected";
        if (!message->GetStateFlags().IsSet(kStateMouseOver))
            name += "_Sm_N";
        else
            name += IsButtonCaptured() ? "_Sm_P" : "_Sm_R";
    }
    message->SetImage(GetLibraryImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

} // namespace controls
} // namespace zarnui
