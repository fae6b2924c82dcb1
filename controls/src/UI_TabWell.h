// UI_TabWell: the strip of tabs that tabbed panes and panels are built on. It
// owns a row of UI_TabItem tabs inside a UI_TabsContainer, a flyout at its
// right end (UI_TabWellFlyout, shown only when asked for; its width is kept
// free after the last tab either way) and a thin scroller (UI_TabSlider)
// along its top edge while the tabs are wider than the well. It keeps one
// tab frontmost, lays the tabs out from their titles and keeps the frontmost
// one in view.
//
// The well decides almost nothing itself: every gesture on a tab, its close
// box, its lock button, a multi-pane title, the flyout and every wheel turn
// is reported through one action callback, and the owner calls back
// (SetFrontmost, AddTab, RemoveTab, MoveTab, SetLocked). A report never acts
// by itself: a close click does not remove the tab.
//
// The well scales itself to its height, so every tab metric is in well units
// of a 21-unit-high tab (27 with the scroller).
#pragma once

#include "UI_ControlMessages.h"
#include "UI_ScrollBar.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace zarnui {
namespace pinxel {
class ImageInterface;
class SupplierInterface;
}
namespace controls {

class UI_TabItem;
class UI_TabSlider;
class UI_TabsContainer;
class UI_TabWellFlyout;

// What the action callback reports; the comment names the index and the
// rectangle that come with it. Points come as (x, y, 0, 0) and rectangles
// rounded to whole pixels, in global coordinates (UI_LocalToGlobal: screen
// coordinates under a top-level window).
enum TabItemAction : std::int32_t {
    kTabItemActionPress = 0,             // left press on a tab or a tabless dragger; its index, the point
    kTabItemActionFlyoutGripper = 1,     // left single click on the flyout outside its button; 0, the point
    kTabItemActionClose = 2,             // a close box was clicked; the tab's index, null
    kTabItemActionMultipaneMenu = 3,     // the front multi-pane tab's title; its index, the title's rectangle
    kTabItemActionFlyoutMenu = 4,        // the flyout button; the frontmost index, the button's rectangle
    kTabItemActionUnused = 5,            // never sent
    kTabItemActionBecameFrontmost = 6,   // the new frontmost index, null
    kTabItemActionLeftFrontmost = 7,     // the old frontmost's index at that moment, null
    kTabItemActionLock = 8,              // a viewer-lock button was clicked; the tab's index, null
    kTabItemActionContextMenu = 9,       // right single click on a tab; its index, the point
    kTabItemActionWheel = 10             // wheel over the well; frontmost + notches clamped to the tabs, the point
};

// One callable shared by the well, its tabs and its flyout. A sender calls it
// only when the pointer is set and the function is not empty; its errors pass
// through to the sender's caller.
typedef boost::function<void(TabItemAction, int, const RectT<long>*)> TabItemActionFunction;
typedef boost::shared_ptr<TabItemActionFunction> TabItemActionFunctionP;

// The height the tab well needs with its scroller shown: a tab and 6 units.
ZARNUI_API long GetTabWellMinHeight();

class ZARNUI_API UI_TabWell : public ui::UI_SubView {
public:
    // Children 0, 1 and 2 are the tabs container, the flyout and the slider;
    // the flyout is shown only with withFlyout. A null callback reports
    // nothing; the well works as usual otherwise.
    UI_TabWell(TabItemActionFunctionP callback, bool withFlyout);
    ~UI_TabWell() override;

    // --- metrics ------------------------------------------------------------------------
    // The flyout's width, kept free after the last tab whether shown or not.
    static float GetFlyoutWidth();
    static float GetDefaultMargin();
    // The border a tab container draws around its pages, unfocused and with
    // the focus inside.
    static float GetStrokeSize();
    static float GetFrontmostFocusedStrokeSize();
    // The height of a tab in well units.
    static short GetTabWellItemHeight();

    // --- structure ----------------------------------------------------------------------
    // The fixed children; a child of another class raises "Invalid type
    // conversion." (105/21).
    UI_TabsContainer* GetTabsContainer();
    const UI_TabsContainer* GetTabsContainer() const;
    UI_TabWellFlyout* GetFlyout();
    const UI_TabWellFlyout* GetFlyout() const;
    UI_TabSlider* GetTabSlider();
    const UI_TabSlider* GetTabSlider() const;
    int GetTabCount() const;
    // A valid index (105/25).
    UI_TabItem* GetTabItem(int index);
    const UI_TabItem* GetTabItem(int index) const;
    // The last tab's rectangle in the tabs container; all zero without tabs.
    RectT<float> GetLastTabRect() const;

    // --- tabs ---------------------------------------------------------------------------
    // Inserts a new tab at index (the count appends; beyond it 105/25). A
    // null text gives an empty title. The first tab becomes frontmost; a
    // tab inserted at or before the frontmost one moves it along, reported
    // as 7 and then 6 with its new index.
    intrusive_ptr<UI_TabItem> AddTab(unsigned index, const unsigned short* text, bool showClose, bool showGripper);
    // A valid index (105/25). The removed tab is not to be added again: an
    // owner moving a tab to another well adds a new one with its title and
    // flags. Removing the frontmost tab brings the next one (or, for the
    // last, the one before) to the front with a 6; removing one before the
    // frontmost keeps that tab in front, its index one less, unreported.
    intrusive_ptr<UI_TabItem> RemoveTab(unsigned index);
    // Valid indices (105/25). The frontmost tab stays in front without a
    // report, at its new index.
    void MoveTab(unsigned from, unsigned to);
    // Valid index (105/25), non-null text (105/25).
    void UpdateTabName(unsigned index, const unsigned short* text);
    void SetMultitab(unsigned index, bool multitab);
    void SetLockable(unsigned index, bool lockable);
    // The lock button only reports (8); the owner sets the state.
    bool GetLocked(int index) const;
    void SetLocked(int index, bool locked);

    // --- frontmost tab ------------------------------------------------------------------
    int GetFrontmost() const { return mFrontmost; }
    bool FrontmostIsValid() const;
    // -1 or a valid index (105/25); reports 7 for the old and 6 for the new.
    void SetFrontmost(int index);
    // The well's parent has the keyboard focus (somewhere inside it).
    bool IsFrontmostFocused() const;

    // --- margins and look ---------------------------------------------------------------
    // The margin in the parent's units, stored in well units; finite (105/25).
    void SetTabMargin(float margin);
    float GetMargin() const { return mMargin; }
    void RestoreDefaultMargin();
    // Draws and behaves as inside a dialog: flat, without focus colours.
    void SetShowTabsOnly(bool showTabsOnly) { mShowTabsOnly = showTabsOnly; }
    bool GetShowTabsOnly() const { return mShowTabsOnly; }
    bool IsChildOfDialog() const;
    bool HasFlyout() const { return mWithFlyout; }
    // 6 when the tabs and the flyout's width do not fit in the width (the
    // well's own when 0), else 0. A negative width breaks the contract.
    short GetTabScrollbarHeight(long width) const;
    short GetTabWellHeight(long width) const;
    // Space is left between the last tab and the flyout, and the well has a
    // height.
    bool DoesFlyoutEdgeJoinsEmptySpace() const;
    // The library's PNG of that name (null without a supplier).
    const pinxel::ImageInterface* GetImage(const pinxel::SupplierInterface* supplier, const UTF8String& name) const;
    // The well's background and base line; flags 1 in a dialog, 2 focused.
    static void DrawBackground(const RectT<float>& rect, Flags<unsigned long> flags, pinxel::Pinxel* context);
    // The base line under the tabs along the rectangle's bottom edge.
    static void DrawTabWellLine(const RectT<float>& rect, bool focused, float width, pinxel::Pinxel* context);

    // --- node ---------------------------------------------------------------------------
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;
    // A well laid out before it joined a window measures its tabs again in
    // the window, where their pictures have sizes.
    void UI_NodeChanged(NodeChange change) override;

protected:
    // -1 or a valid index (105/25). Reports carry the index plus offset.
    void SetFrontmostAndBroadcast(int index, bool broadcast, int offset);
    // The margin in well units.
    void SetMargin(float margin);
    // Moves the strip by dx, kept inside the well.
    void ScrollTabWell(float dx);
    // The slider's listener: only continue changes move the strip.
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);
    void ScrollFrontmostToView();
    // Places tabs first to last (a negative last: to the end), then sizes
    // the strip.
    void UpdateTabPositions(int first, int last);
    void UpdateTabContainerSize();
    void UpdateTabFlyoutPosition();
    void PlaceTab(intrusive_ptr<UI_TabItem> tab);
    // The flyout button's listener: reports 4 while a tab is frontmost.
    void DoFlyoutMenu(UI_ControlChangedMessage* message);

private:
    // The well's own rectangle in its children's units.
    RectT<float> GetContentBounds() const;
    void DrawWellContent(pinxel::Pinxel* context, Flags<unsigned long> flags) const;
    void Report(TabItemAction action, int index, const RectT<long>* rect) const;
    void RequireTabIndex(long index) const;

    TabItemActionFunctionP mCallback;
    float mMargin;
    std::int32_t mFrontmost;
    bool mWithFlyout;
    bool mShowTabsOnly;
};

// The row of tabs: child i is tab i. Its parent must be a UI_TabWell.
class ZARNUI_API UI_TabsContainer : public ui::UI_SubView {
public:
    UI_TabsContainer();
    ~UI_TabsContainer() override;

    // The background tabs, the base line, then the frontmost tab over it.
    void UI_Draw(pinxel::Pinxel* context) const override;
};

// The well's overflow scroller: a horizontal scroll bar without arrows whose
// extent is the strip and whose value range the part shown.
class ZARNUI_API UI_TabSlider : public UI_ScrollBar {
public:
    UI_TabSlider();
    ~UI_TabSlider() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
};

} // namespace controls
} // namespace zarnui

// Hosts get tabs back from AddTab: the complete class comes along.
#include "UI_TabItem.h"
