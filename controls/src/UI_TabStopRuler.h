// UI_TabStop: the horizontal ruler on which the user places, moves, removes
// and re-justifies the tab stops of a text. The stops belong to the host,
// which hands them over through a TabStopClientInterface; the ruler keeps
// only the gesture in progress. A press in the top band picks the stop
// within 8 pixels or adds one of the justification tool's kind; a drag moves
// it, out of the ruler removes it and back in restores it; a click on a stop
// or resting on it for the tooltip delay opens a small popup above it in
// which its justification is chosen. The scale is drawn in the host's units
// times its zoom, with numbered major ticks.
#pragma once

#include "OS_PopupWindow.h"
#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace controls {

struct TabStopInfo {
    enum JustificationType : std::int32_t {
        kJustifyLeft = 0,
        kJustifyCenter = 1,
        kJustifyRight = 2
    };

    JustificationType justification;
    // In the host's units: the ruler's pixels divided by the zoom.
    float position;
};

// The host's stops. An index must keep naming the same stop while the ruler
// works with it: a drag stores the same index at every move, and the ruler
// itself never reorders stops.
class ZARNUI_API TabStopClientInterface : public RefCountedObject {
public:
    ~TabStopClientInterface() override;

    // 0 <= index < count.
    virtual TabStopInfo GetTabStop(int index) = 0;
    // An index equal to the count appends a stop.
    virtual void SetTabStop(int index, TabStopInfo::JustificationType type, float position) = 0;
    virtual void RemoveTabStop(int index) = 0;
    virtual int GetTabStopCount() = 0;
    // Ruler pixels per host unit.
    virtual float GetZoom();
};

// One stop's glyph: a stem with a downward arrow head at position x zoom
// + 3 and, at its top, a foot to the right (left stops) or the left (right
// stops); white when highlighted, else black. The selected flag does not
// change the look. The context is required, the type one of the three and
// the numbers finite (105/25).
ZARNUI_API void DrawTabStopMarker(pinxel::Pinxel* pinxel, TabStopInfo::JustificationType type, float position,
                                  float zoom, float top, bool selected, bool highlighted);

class ZARNUI_API UI_TabStop : public UI_ControlView {
public:
    class UI_InnerJustifySelectionView;

    // The drag begun by a press on the ruler: it feeds the moves to the
    // ruler and ends with the release.
    class ZARNUI_API TabInputCapture : public ui::InputCapture {
    public:
        // The ruler is required (105/25).
        TabInputCapture(UI_TabStop* ruler, const ui::MouseEvent& initial);
        ~TabInputCapture() override;

    protected:
        bool DoMouseEvent(const ui::MouseEvent& event) override;

    private:
        UI_TabStop* mRuler; // the capture's node reference keeps it alive
    };

    // The popup of the three justifications, 56 x 16, above a stop.
    class ZARNUI_API UI_JustifySelectionPopup : public ui::OS_PopupWindow {
    public:
        // The supplier is required (105/25). Without a ruler a choice only
        // closes the popup.
        UI_JustifySelectionPopup(const pinxel::SupplierInterface* supplier, UI_TabStop* ruler);
        ~UI_JustifySelectionPopup() override;

        UI_InnerJustifySelectionView* GetInnerView() const { return mInner.get(); }

    private:
        intrusive_ptr<UI_InnerJustifySelectionView> mInner;
    };

    // The popup's content: a cell per justification, the one under the
    // pointer (at first the stop's own) lit. A press on a cell gives the
    // ruler's current stop that justification and closes the popup.
    class ZARNUI_API UI_InnerJustifySelectionView : public ui::UI_SubView {
    public:
        UI_InnerJustifySelectionView(UI_TabStop* ruler, UI_JustifySelectionPopup* popup);
        ~UI_InnerJustifySelectionView() override;

        void UI_Draw(pinxel::Pinxel* context) const override;
        bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

        TabStopInfo::JustificationType GetHotJustification() const { return mHot; }
        // One of the three justifications (105/25, nothing changed).
        void SetHotJustification(TabStopInfo::JustificationType type);

    private:
        friend class UI_TabStop;

        struct Choice {
            TabStopInfo::JustificationType justification;
            float x;
        };

        static TabStopInfo::JustificationType ChoiceAt(float x);

        UI_TabStop* mRuler;               // null once the ruler went
        UI_JustifySelectionPopup* mPopup; // not owned
        Choice mChoices[3];
        TabStopInfo::JustificationType mHot;
    };

    // The client may be null: the ruler then draws its scale at zoom 1 and
    // consumes the mouse without acting.
    explicit UI_TabStop(intrusive_ptr<TabStopClientInterface> client = intrusive_ptr<TabStopClientInterface>());
    ~UI_TabStop() override;

    // Indices and flags of a gesture are kept.
    void SetClientInterface(intrusive_ptr<TabStopClientInterface> client);
    // One of the three justifications (105/25, nothing changed).
    void SetJustificationTool(TabStopInfo::JustificationType type);

    // The popup's window, made at the first call, so that an owner can be
    // set on it. Null while the ruler is in no window: without a drawing
    // supplier there is no popup to make.
    ui::UI_Window* GetJustificationPopupWindow();

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

    // The top band is this high, and a stop is hit within this many pixels.
    static const int kTopBandHeight = 12;
    static const int kHitDistance = 8;
    static const long kPopupTimerID = 17;

private:
    void MouseButtonDown(const ui::MouseEvent& event);
    void MouseMove(const ui::MouseEvent& event);
    void MouseButtonUp(const ui::MouseEvent& event);
    void AddATabStop(float position, TabStopInfo::JustificationType type);
    int IndexNearestPosition(float position) const;
    RectT<float> GetRulerTopBounds() const;
    void StartJustificationPopupTimer();
    bool ShowJustificationPopup();
    void HideJustificationPopup();
    bool JustificationPopupIsShown() const;

    // The client's zoom, 1 without a client or for a zoom that is not a
    // finite number above 0.
    float Zoom() const;
    float ToPosition(float x) const;
    // The client's count, 0 without a client or for a negative count.
    int StopCount() const;
    // A stop of the client under the index, which must name one.
    bool ValidIndex(int index) const;
    bool WithinHitDistance(int index, float x) const;
    void ChooseJustification(TabStopInfo::JustificationType type);

    intrusive_ptr<TabStopClientInterface> mClient;
    bool mDraggedOut;
    TabStopInfo::JustificationType mDraggedOutJustification;
    bool mButtonDown;
    PointT<float> mDownPoint;
    bool mMoved;
    int mSelectedIndex;
    int mCurrentIndex;
    TabStopInfo::JustificationType mJustificationTool;
    intrusive_ptr<UI_JustifySelectionPopup> mPopup;
};

} // namespace controls
} // namespace zarnui
