// UI_PathBar: a breadcrumb bar. One path atom (a text button) per element
// of a path, in a row separated by small arrows, on a placard inside a view
// that scrolls sideways. One atom is held down as the current location, and
// the atoms on the downstream side of it are dimmed. An atom may carry a
// popup part, a 13-pixel strip at its right end that asks the host for a
// popup. When the row does not fit, "..." buttons at the ends open the whole
// path wrapped into rows in a popup. Everything the user does with an atom
// reaches the host through one action function.
//
// A host fills the bar as a whole:
//     { UI_ScUpdatePathBar update(bar); bar->AddPathAtom(...); ... }
#pragma once

#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"
#include "UI_ControlView.h"
#include "UI_CoreTypes.h"
#include "UI_PopupWindow.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace zarnui {

namespace controls {

class UI_PathBar;
class UI_PlacardView;
class UI_ScrollView;

enum PathBarAction : std::int32_t {
    kPathBarAtomClicked = 0,    // the atom's text part; no popup rectangle
    kPathBarAtomPopupClicked = 1 // the atom's popup part, with its screen rectangle
};

// What the bar tells its host about one click on an atom.
class ZARNUI_API UI_PathBarAction {
public:
    // The popup rectangle is borrowed: valid only during the call it is
    // handed to.
    UI_PathBarAction(PathBarAction action, const UI_PathBar* container, unsigned long pathAtomIndex, void* data,
                     const RectT<float>* popupRect);
    UI_PathBarAction(const UI_PathBarAction& other);
    UI_PathBarAction& operator=(const UI_PathBarAction& other);
    virtual ~UI_PathBarAction();

    PathBarAction GetAction() const { return mAction; }
    const UI_PathBar* GetContainer() const { return mContainer; }
    // The atom's index among the bar's atoms and arrows when it was added.
    unsigned long GetPathAtomIndex() const { return mPathAtomIndex; }
    void* GetData() const { return mData; }
    // The popup part in screen coordinates, or null.
    const RectT<float>* GetPopupRect() const { return mPopupRect; }

private:
    PathBarAction mAction;
    const UI_PathBar* mContainer;
    unsigned long mPathAtomIndex;
    void* mData;
    const RectT<float>* mPopupRect;
};

// The host's action function: true when it handled the action (for action
// 1, when it opened a popup for the atom).
typedef boost::shared_ptr<boost::function<bool(const UI_PathBarAction&)>> PathBarActionFunction;

// One element of the path. The copies in the whole-path popup act on the
// atom they were copied from.
class ZARNUI_API UI_PathAtomButton : public UI_TextButton {
public:
    // The width of the popup part at the atom's right end.
    static const int kPopupPartWidth = 13;

    // The bar is required (105/25).
    UI_PathAtomButton(const PathBarActionFunction& action, UI_PathBar* bar, unsigned long index,
                      const UTF16String& name, void* data, bool hasPopupPart, bool downstreamOnLeft);
    // A copy of the atom for the whole-path popup: every field, the text and
    // the down state; clicks act on the source. The source is required
    // (105/25).
    explicit UI_PathAtomButton(UI_PathAtomButton* source);
    ~UI_PathAtomButton() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The path cursor (resource 17) everywhere on the atom.
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& localPoint, Flags<unsigned char> modifiers) override;
    // A key-down that is no repeat closes the bar's popup.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // The bar's GetAtomToolTip for this atom and where the pointer was.
    UTF16String UI_GetToolTip() override;
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;

    UI_PathBar* GetPathBar() const { return mBar; }
    unsigned long GetIndex() const { return mIndex; }
    void* GetData() const { return mData; }
    bool HasPopupPart() const { return mHasPopupPart; }
    bool IsDimmed() const { return mDimmed; }
    // Invalidates on a change.
    void SetDimmed(bool dimmed);
    bool IsLast() const { return mLast; }
    void SetLast(bool last) { mLast = last; }
    bool IsOverPopupPart() const { return mOverPopupPart; }
    // The atom a copy was made from; null for the bar's own atoms.
    UI_PathAtomButton* GetSourceAtom() const { return mSourceAtom.get(); }
    // The popup part in the atom's coordinates.
    RectT<float> GetPopupPartRect() const;

private:
    friend class UI_PathBar;

    // The text-button face for the state, clipped to clip when given.
    void DrawFace(pinxel::Pinxel* context, const RectT<float>& rect, const RectT<float>* clip,
                  Flags<unsigned long> state, bool drawFrame, const std::map<unsigned, unsigned>& colours) const;

    UI_PathBar* mBar; // not owned; cleared when the bar goes
    PathBarActionFunction mAction;
    bool mDimmed;
    bool mHasPopupPart;
    bool mLast;
    bool mOverPopupPart;
    bool mDownstreamOnLeft;
    void* mData;
    unsigned long mIndex;
    intrusive_ptr<UI_PathAtomButton> mSourceAtom;
};

// The small arrow between two atoms, pointing to the downstream side.
class ZARNUI_API UI_PathAtomArrow : public UI_ControlView {
public:
    explicit UI_PathAtomArrow(bool pointsLeft);
    // A copy of the arrow with its direction and disabled state; the source
    // is required (105/25).
    explicit UI_PathAtomArrow(const UI_PathAtomArrow* source);
    ~UI_PathAtomArrow() override;

    bool PointsLeft() const { return mPointsLeft; }
    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    bool mPointsLeft;
};

// The "..." button at either end of the bar: opens the whole-path popup.
class ZARNUI_API UI_PathEllipses : public UI_TextButton {
public:
    explicit UI_PathEllipses(UI_PathBar* bar);
    ~UI_PathEllipses() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    friend class UI_PathBar;
    UI_PathBar* mBar; // not owned; cleared when the bar goes
};

class ZARNUI_API UI_PathBar : public ui::UI_SubView, public UI_PopupParent {
public:
    UI_PathBar();
    ~UI_PathBar() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    // The size of an atom with the text "M", 4 higher. The context is
    // required (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

    // The host calls it when the popup it opened for action 1 closes.
    virtual void PopupWindowClosing();
    // The control is the atom whose host popup is open.
    virtual bool IsPopupUp(const UI_ControlView* control) const;
    // The atom's tooltip: the default text while atom tooltips are on, else
    // nothing. Hosts override it; the index is the one actions carry.
    virtual UTF16String GetAtomToolTip(unsigned long index, bool overPopupPart) const;

    // Atoms made later get the new function.
    void SetActionFunc(const PathBarActionFunction& action);
    const PathBarActionFunction& GetActionFunc() const { return mAction; }

    // Plain stores, taking effect at the next fill, draw or dimming reset.
    void SetAtomToolTips(bool on) { mAtomToolTips = on; }
    void SetHasBottomDivider(bool on) { mBottomDivider = on; }
    void SetDownstreamOnLeft(bool on) { mDownstreamOnLeft = on; }
    void SetDownstreamDimmed(bool on) { mDownstreamDimmed = on; }
    bool GetAtomToolTips() const { return mAtomToolTips; }
    bool HasBottomDivider() const { return mBottomDivider; }
    bool IsDownstreamOnLeft() const { return mDownstreamOnLeft; }
    bool IsDownstreamDimmed() const { return mDownstreamDimmed; }

    // Appends an atom (and, after an atom without a popup part, an arrow
    // before it); call it while a UI_ScUpdatePathBar lives. The supplier
    // measures the atom and is required (105/25, nothing changed). The image
    // is accepted and let go: atoms show text only.
    intrusive_ptr<UI_TextButton> AddPathAtom(const pinxel::SupplierInterface* supplier, const UTF16String& name,
                                             void* data, intrusive_ptr<pinxel::ImageInterface> image,
                                             bool hasPopup, bool depressed);

    // Any node; only buttons change their held state. Null holds none.
    void SetDepressed(intrusive_ptr<ui::UI_Node> node);
    bool IsDepressed(const UI_TextButton* atom) const;
    ui::UI_Node* GetDepressed() const { return mDepressed.get(); }
    void ScrollDepressedIntoView();

    void SetPoppedUpControl(intrusive_ptr<ui::UI_Node> node);
    ui::UI_Node* GetPoppedUpControl() const { return mPoppedUpControl.get(); }

    // The atoms and arrows in placard order.
    const std::vector<intrusive_ptr<UI_ControlView>>& GetElements() const { return mElements; }
    UI_PlacardView* GetPlacard() const { return mPlacard.get(); }
    UI_ScrollView* GetScrollView() const { return mScrollView.get(); }
    UI_PathEllipses* GetLeftEllipses() const { return mLeftEllipses.get(); }
    UI_PathEllipses* GetRightEllipses() const { return mRightEllipses.get(); }
    // Opens the path in rows in a popup over the bar, unless a popup is open.
    void OpenWholePathPopup();

protected:
    // Lays the children out in the bar's local rectangle; the bar's own
    // rectangle is left alone. A rectangle that is not finite breaks the
    // contract (105/25, nothing changed).
    void Layout(const RectT<float>& rect);
    void SyncEllipsesVisibility();
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);
    void ResetDownstreamDimming();

private:
    friend class UI_ScUpdatePathBar;

    void StartAdding();
    void FinishAdding();

    intrusive_ptr<UI_PathEllipses> mLeftEllipses;
    intrusive_ptr<UI_PathEllipses> mRightEllipses;
    int mAddingDepth;
    bool mAtomToolTips;
    bool mBottomDivider;
    bool mDownstreamOnLeft;
    bool mDownstreamDimmed;
    intrusive_ptr<UI_PlacardView> mPlacard;
    intrusive_ptr<UI_ScrollView> mScrollView;
    intrusive_ptr<ui::UI_Node> mDepressed;
    std::vector<intrusive_ptr<UI_ControlView>> mElements;
    intrusive_ptr<ui::UI_Node> mPoppedUpControl;
    PathBarActionFunction mAction;
    // What the scroll view's listener calls: this bar, or null once it goes
    // (a host may hold the scroll view longer than the bar).
    boost::shared_ptr<UI_PathBar*> mListenerTarget;
};

// Refills a path bar while it lives: its constructor empties the bar, its
// destructor marks the last atom, lays the bar out and dims downstream.
class ZARNUI_API UI_ScUpdatePathBar {
public:
    // The bar is required (105/25).
    explicit UI_ScUpdatePathBar(UI_PathBar* bar);
    UI_ScUpdatePathBar(const UI_ScUpdatePathBar& other);
    UI_ScUpdatePathBar& operator=(const UI_ScUpdatePathBar&) = delete;
    ~UI_ScUpdatePathBar();

private:
    UI_PathBar* mBar;
};

} // namespace controls
} // namespace zarnui
