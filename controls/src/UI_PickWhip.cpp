#include "UI_PickWhip.h"

#include "DataTransfer.h"
#include "NativeObjectCounts.h"
#include "OS_ModifierKeys.h"
#include "OS_Window.h"
#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_PickWhip_Private.h"
#include "UI_Theme.h"
#include "WinGeometry.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_NodeManager;

namespace {

const float kFollowInterval = 0.03f; // seconds between two looks at the pointer
const long kAllowedEffects = datatransfer::kDropEffectCopy | datatransfer::kDropEffectMove |
                             datatransfer::kDropEffectLink;

// The desktop window's device context with the whip's pen selected in the
// mix mode that makes every second drawing of a line remove it. Everything
// selected is put back and released when the object goes.
class ScDesktopWhipPen {
public:
    ScDesktopWhipPen()
        : mWindow(GetDesktopWindow()), mDC(GetWindowDC(mWindow)), mPen(nullptr), mOldPen(nullptr), mOldMix(0)
    {
        if (!mDC)
            return;
        utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
        mPen = CreatePen(PS_GEOMETRIC | PS_SOLID, 3, GetSysColor(COLOR_HOTLIGHT));
        if (!mPen)
            return;
        mOldPen = HPEN(SelectObject(mDC, mPen));
        mOldMix = GetROP2(mDC);
        SetROP2(mDC, R2_NOTXORPEN);
    }
    ~ScDesktopWhipPen()
    {
        if (!mDC)
            return;
        if (mPen) {
            SetROP2(mDC, mOldMix);
            SelectObject(mDC, mOldPen);
            DeleteObject(mPen);
        }
        ReleaseDC(mWindow, mDC);
        utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
    }
    ScDesktopWhipPen(const ScDesktopWhipPen&) = delete;
    ScDesktopWhipPen& operator=(const ScDesktopWhipPen&) = delete;

    // Ready to draw.
    explicit operator bool() const { return mPen != nullptr; }
    HDC DC() const { return mDC; }

    // A screen point in the desktop window's client coordinates.
    POINT ToClient(POINT p) const
    {
        ScreenToClient(mWindow, &p);
        return p;
    }
    POINT ToClient(const PointT<float>& p) const
    {
        POINT q = {long(p.x), long(p.y)};
        return ToClient(q);
    }

private:
    HWND mWindow;
    HDC mDC;
    HPEN mPen;
    HPEN mOldPen;
    int mOldMix;
};

PointT<float> ToFloat(const PointT<long>& p) { return PointT<float>(float(p.x), float(p.y)); }

void WaitTicks(DWORD delay)
{
    const DWORD start = GetTickCount();
    while (!IsWhipBackWaitOver(start, GetTickCount(), delay))
        Sleep(0);
}

} // namespace

// --- UI_PickWhipBase -----------------------------------------------------------------------------

UI_PickWhipBase* UI_PickWhipBase::sActivePickWhip = nullptr;

UI_PickWhipBase::UI_PickWhipBase() : mFeedbackOn(false), mLineStart(0, 0), mLineEnd(0, 0), mCursorHidden(false) {}

UI_PickWhipBase::UI_PickWhipBase(const UI_PickWhipBase& other)
    : mFeedbackOn(other.mFeedbackOn), mLineStart(other.mLineStart), mLineEnd(other.mLineEnd), mCursorHidden(false)
{
}

UI_PickWhipBase& UI_PickWhipBase::operator=(const UI_PickWhipBase& other)
{
    mFeedbackOn = other.mFeedbackOn;
    mLineStart = other.mLineStart;
    mLineEnd = other.mLineEnd;
    return *this;
}

UI_PickWhipBase::~UI_PickWhipBase()
{
    // A drop target must not reach a pick whip that is gone.
    if (sActivePickWhip == this)
        sActivePickWhip = nullptr;
}

UI_PickWhipBase* UI_PickWhipBase::GetActive() { return sActivePickWhip; }

UI_PickWhipBase* UI_PickWhipBase::SetActive(UI_PickWhipBase* pickWhip)
{
    UI_PickWhipBase* previous = sActivePickWhip;
    sActivePickWhip = pickWhip;
    return previous;
}

void UI_PickWhipBase::RemoveLine()
{
    if (mLineEnd != mLineStart)
        WhipOut(mLineEnd, mLineStart);
}

void UI_PickWhipBase::SuspendFeedback()
{
    if (!mFeedbackOn)
        return;
    mFeedbackOn = false;
    RemoveLine();
    // The press does not hide the cursor: showing it here unasked would
    // raise the system's display count by one with every drag.
    if (mCursorHidden) {
        mCursorHidden = false;
        EnableCursor(true);
    }
}

void UI_PickWhipBase::ResumeFeedback()
{
    if (!mFeedbackOn) {
        const PointT<float> m = ToFloat(ui::GetGlobalMousePosition());
        const PointT<float> s = GetCurrentStart();
        // A line of no length would leave a dot that nothing removes.
        if (m != s)
            WhipOut(m, s);
        mLineEnd = m;
        mLineStart = s;
        if (!mCursorHidden) {
            mCursorHidden = true;
            EnableCursor(false);
        }
    }
    mFeedbackOn = true;
}

void UI_PickWhipBase::BeginFeedback()
{
    mLineStart = PointT<float>(0, 0);
    mLineEnd = PointT<float>(0, 0);
}

void UI_PickWhipBase::ContinueFeedback()
{
    if (!mFeedbackOn)
        return;
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;
    const PointT<float> m = ToFloat(zarncore::utility::WINtoZARN(cursor));
    const PointT<float> s = GetCurrentStart();
    if (m == mLineEnd)
        return;
    RemoveLine();
    WhipOut(m, s);
    mLineEnd = m;
    mLineStart = s;
}

void UI_PickWhipBase::EndFeedback() {}

void UI_PickWhipBase::WhipOut(const PointT<float>& from, const PointT<float>& to)
{
    const ScDesktopWhipPen pen;
    if (!pen)
        return;
    const POINT a = pen.ToClient(from);
    const POINT b = pen.ToClient(to);
    MoveToEx(pen.DC(), a.x, a.y, nullptr);
    LineTo(pen.DC(), b.x, b.y);
}

void UI_PickWhipBase::EnableCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

void UI_PickWhipBase::WhipBackAnimation(bool slow)
{
    const int steps = slow ? 120 : 12;
    const DWORD delay = slow ? 160 : 16;
    const ScDesktopWhipPen pen;
    if (!pen)
        return;
    const POINT s = pen.ToClient(GetCurrentStart());
    POINT k;
    if (!GetCursorPos(&k))
        k = s;
    k = pen.ToClient(k);

    // Each frame shows the curve of the step before: the first is the
    // straight line to the pointer, then the end runs ever faster into the
    // start while the middle sways out one way and back the other.
    POINT curve[4] = {s, k, k, k};
    for (int i = 0; i < steps; ++i) {
        const double t = (double(i) / steps) * (double(i) / steps);
        PolyBezier(pen.DC(), curve, 4);
        WaitTicks(delay);
        PolyBezier(pen.DC(), curve, 4);

        POINT& end = curve[3];
        end.x = long((1 - t) * k.x + t * s.x);
        end.y = long((1 - t) * k.y + t * s.y);
        const long hx = (end.x - s.x) / 2;
        const long hy = (end.y - s.y) / 2;
        const double w = std::sin(2 * 3.14159 * t);
        const long dx = long(w * -hy);
        const long dy = long(w * hx);
        const POINT mid = {(s.x + end.x) / 2, (s.y + end.y) / 2};
        curve[1].x = mid.x - dx;
        curve[1].y = mid.y - dy;
        curve[2].x = mid.x + dx;
        curve[2].y = mid.y + dy;
    }
}

// --- UI_PickWhipButton ------------------------------------------------------------------------

UI_PickWhipButton::UI_PickWhipButton()
    : mStart(0, 0), mTimerID(UI_NodeManager::Get() ? UI_NodeManager::Get()->GetUniqueTimerID() : 0),
      mLastDropEffect(datatransfer::kDropEffectNone)
{
    SetImageSupplyFunction(
        ui::MakeMessageHandler(&UI_PickWhipButton::GetPickWhipImage, static_cast<const UI_PickWhipButton*>(this)));
}

UI_PickWhipButton::~UI_PickWhipButton() {}

void UI_PickWhipButton::NotifyPutSendData(const PutSendDataFunction& function)
{
    mPutSendDataFunctions.Add(function);
}

PointT<float> UI_PickWhipButton::GetCurrentStart() const { return mStart; }

void UI_PickWhipButton::SendPutSendData(datatransfer::OS_SendDataBase* data)
{
    // A listener that takes the button out of its tree must not free it
    // while the others are still to be called.
    const intrusive_ptr<UI_PickWhipButton> self(this);
    mPutSendDataFunctions.Notify(self, data);
}

bool UI_PickWhipButton::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled() || event.GetAction() != MouseEvent::kActionDown ||
        !event.IsButton(MouseEvent::kLeftButton))
        return false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager)
        return false;
    // Listeners and drop targets run inside this call and may take the button
    // out of its tree: it must live until the drag is over.
    const intrusive_ptr<UI_PickWhipButton> self(this);
    if (mTimerID == 0)
        mTimerID = manager->GetUniqueTimerID(); // made before the host's node manager
    UI_Button::UI_DoMouseEvent(target, event);
    manager->GetResourceManager()->DisplayCursor(utility::kCursorArrow);

    const RectT<float> r = UI_GetLocalRectF(false);
    mStart = UI_LocalToGlobalF(PointT<float>(r.left + r.width * 0.5f, r.top + r.height * 0.5f));
    UI_InstallTimer(kFollowInterval, mTimerID);

    const std::unique_ptr<datatransfer::OS_SendDataBase> data(datatransfer::NewClipboardSendData());
    try {
        SendPutSendData(data.get());
    } catch (...) {
        // No drag began: nothing to whip back, only the press to undo.
        UI_RemoveTimer(mTimerID);
        if (manager == UI_NodeManager::Get() && manager->GetActiveInputCapture(this))
            manager->EndInputCapture(true);
        throw;
    }

    mLastDropEffect = datatransfer::kDropEffectNone;
    SetActive(this);
    BeginFeedback();
    SetFeedbackOn(true);
    long effect = datatransfer::kDropEffectNone;
    try {
        data->DoDragAndDrop(kAllowedEffects, &effect);
    } catch (...) {
        // The drag's own error is the one to pass on.
        try {
            FinishMouseEvent(effect, event);
        } catch (...) {
        }
        throw;
    }
    FinishMouseEvent(effect, event);
    return true;
}

void UI_PickWhipButton::FinishMouseEvent(long effect, const MouseEvent& event)
{
    mLastDropEffect = effect;
    UI_RemoveTimer(mTimerID);
    SuspendFeedback();
    if (effect == datatransfer::kDropEffectNone)
        WhipBackAnimation(event.GetModKey().IsSet(utility::kModKeyShift));
    SetActive(nullptr);
    EndFeedback();
    // The platform's drag loop took the release that would have ended the
    // press: the button would stay down and keep the input.
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager)
        return;
    if (manager->GetActiveInputCapture(this))
        manager->EndInputCapture(true);
    manager->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
}

bool UI_PickWhipButton::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    ContinueFeedback();
    return true;
}

void UI_PickWhipButton::GetPickWhipImage(UI_PictureSupplyMessage* message) const
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    // Outside a window there is nothing to decode the picture for.
    if (!manager || !supplier)
        return;
    UTF8String name("JX5_");
    name += message->GetStateFlags().IsSet(kStateMouseOver) ? "Pickwhip_R" : "Pickwhip_N";
    if (ui::GetIconType() == ui::kIconTypeDark)
        name += "_D";
    message->SetImage(manager->GetImage(supplier, name, pinxel::kImageFilePNG));
}

} // namespace controls
} // namespace zarnui
