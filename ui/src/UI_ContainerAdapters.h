// Adapters of the container, tab, popup and list controls: the scroll view
// and the splitter view (both hold children in a way of their own), the tab
// well, tab container and tab page, the three popups, the list box, the
// multi-column tree and the path bar. Each reads and writes only the keys
// its control class adds; the button, control and node levels below belong
// to their own adapters.
//
// How each level holds the children a definition gives it:
//  - a scroll view puts them into its content view, and lists the content
//    view's children when written (the scroll bars never appear);
//  - a splitter view makes the first its top-left pane and every later one
//    its bottom-right pane, replacing the one before;
//  - a tab page keeps them as its own children.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

class ZARNUI_API UI_ScrollViewAdapter : public UI_NodeAdapterBase {
public:
    UI_ScrollViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    // A parent that is no scroll view is left alone; no contract check.
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    // The content view's children; one empty range for any other node.
    ChildIterator ChildBegin(intrusive_ptr<UI_Node> node) const override;
    ChildIterator ChildEnd(intrusive_ptr<UI_Node> node) const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// Key "splitHorizontal". The split fraction and the bar thickness are not
// part of a definition: a splitter read back has those of a new one.
class ZARNUI_API UI_SplitterViewAdapter : public UI_NodeAdapterBase {
public:
    UI_SplitterViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    // Nothing unless both are given and the parent is a splitter; no
    // contract check.
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    // The splitter's own children: its panes in the order they were last set.
    ChildIterator ChildBegin(intrusive_ptr<UI_Node> node) const override;
    ChildIterator ChildEnd(intrusive_ptr<UI_Node> node) const override;

protected:
    // Made 100 x 100, although the default size stays 80 x 19.
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_TabWellAdapter : public UI_NodeAdapterBase {
public:
    UI_TabWellAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_TabContainerAdapter : public UI_NodeAdapterBase {
public:
    UI_TabContainerAdapter();
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// Key "name": the page's title, not localised.
class ZARNUI_API UI_TabViewAdapter : public UI_NodeAdapterBase {
public:
    UI_TabViewAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// The keys of the text popups: "alwaysNotify", "drawDivider", "fontSize",
// "popupItems". Absent keys give no divider and font size 11, whatever the
// popup had; an absent or empty item list keeps the popup's items. Items and
// the value string are localised. Takes its name from the derived adapter
// and is never registered itself.
class ZARNUI_API UI_PopupAdapterBase : public UI_NodeAdapterBase {
public:
    explicit UI_PopupAdapterBase(const UTF16String& name);
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    // A font size that is negative or not finite is refused (105/25) before
    // anything is set.
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override = 0;
};

// The same four keys for picture popups, with two differences: an absent or
// empty item list clears the items, and only the items are localised (the
// value string is left alone). Accepts any popup.
class ZARNUI_API UI_PicturePopupAdapterBase : public UI_NodeAdapterBase {
public:
    explicit UI_PicturePopupAdapterBase(const UTF16String& name);
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override = 0;
};

// A plain popup (kind 0).
class ZARNUI_API UI_PopupAdapter : public UI_PopupAdapterBase {
public:
    UI_PopupAdapter();

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// An editable popup that completes typed text from its items (kind 2).
class ZARNUI_API UI_PopupEditAdapter : public UI_PopupAdapterBase {
public:
    UI_PopupEditAdapter();

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_PicturePopupAdapter : public UI_PicturePopupAdapterBase {
public:
    UI_PicturePopupAdapter();

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_ListBoxAdapter : public UI_NodeAdapterBase {
public:
    UI_ListBoxAdapter();
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// Key "wantsFocus"; absent, the tree refuses keyboard focus.
class ZARNUI_API UI_MultiColumnTreeAdapter : public UI_NodeAdapterBase {
public:
    UI_MultiColumnTreeAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_PathBarAdapter : public UI_NodeAdapterBase {
public:
    UI_PathBarAdapter();

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_PathBarAdapter* GetUI_PathBarAdapter();
ZARNUI_API const UI_PopupAdapter* GetUI_PopupAdapter();
ZARNUI_API const UI_PicturePopupAdapter* GetUI_PicturePopupAdapter();
ZARNUI_API const UI_PopupEditAdapter* GetUI_PopupEditAdapter();
ZARNUI_API const UI_ScrollViewAdapter* GetUI_ScrollViewAdapter();
ZARNUI_API const UI_TabWellAdapter* GetUI_TabWellAdapter();
ZARNUI_API const UI_SplitterViewAdapter* GetUI_SplitterViewAdapter();
ZARNUI_API const UI_ListBoxAdapter* GetUI_ListBoxAdapter();
ZARNUI_API const UI_TabContainerAdapter* GetUI_TabContainerAdapter();
ZARNUI_API const UI_TabViewAdapter* GetUI_TabViewAdapter();
ZARNUI_API const UI_MultiColumnTreeAdapter* GetUI_MultiColumnTreeAdapter();

} // namespace ui
} // namespace zarnui
