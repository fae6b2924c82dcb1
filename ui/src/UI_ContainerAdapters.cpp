/*
 * Carries scroll views, splitters, tabs, popups, lists, trees and path bars between live nodes and
 * the keyed sections of a UI definition. An adapter passes its section name and its parent level
 * to the base class when it is built, makes nodes in CreateNode, and then copies properties to or
 * from a PropList. Nodes arrive as plain UI_Node pointers, so a method that needs the control
 * class casts first and does nothing when the cast fails. The text and picture popup levels run
 * the same helpers and differ by a flag passed to them. Adapters are shared through the accessors
 * at the end and keep no state of their own here.
 */
#include "UI_ContainerAdapters.h"

#include "UI_AdapterSupport_Private.h"
#include "UI_ButtonAdapters.h"
#include "UI_ContainerAdapters_Private.h"
#include "UI_StructuralAdapters.h"

#include "UI_ListBox.h"
#include "UI_MultiColumnTree.h"
#include "UI_PathBar.h"
#include "UI_PicturePopup.h"
#include "UI_Popup.h"
#include "UI_ScrollView.h"
#include "UI_SplitterView.h"
#include "UI_TabContainer.h"
#include "UI_TabStopRuler.h"
#include "UI_TabWell.h"

#include <cmath>
#include <initializer_list>

namespace zarnui {
namespace ui {

using controls::UI_Popup;
using controls::UI_ScrollView;
using controls::UI_SplitterView;
using zarncore::utility::AsciiToUTF16;
using namespace adapter_support;

namespace {

// Handed to ContractViolation next to kAdapterSource when ReadPopupKeys refuses a font size. It is
// a fixed number, so moving the check within this file does not change what is reported.
const long kFontSizeContractLine = 1547;

// The same constants serve the name lists, the writers and the readers. Changing a string cuts the
// link to definitions already written: their old key is no longer looked up and the property falls
// to its default.
const char kAlwaysNotifyKey[] = "alwaysNotify";
const char kDrawDividerKey[] = "drawDivider";
const char kFontSizeKey[] = "fontSize";
const char kPopupItemsKey[] = "popupItems";
const char kSplitHorizontalKey[] = "splitHorizontal";
const char kWantsFocusKey[] = "wantsFocus";
const char kNameKey[] = "name";

// A section without "fontSize" gives this size, whatever the popup had.
const float kDefaultPopupFontSize = 11.0f;

// Levels that hold children without a container of their own answer one
// empty range, so the writer lists nothing for them.
UI_NodeAdapterBase::ChildIterator NoChildren()
{
    return UI_NodeAdapterBase::ChildIterator();
}

// ---- the keys both popup levels share

void AddPopupNames(std::vector<UTF16String>& names)
{
    // This list has to stay in step with WritePopupKeys and ReadPopupKeys; a key added to one of
    // them belongs in all three.
    AppendNames(names, {kAlwaysNotifyKey, kDrawDividerKey, kFontSizeKey, kPopupItemsKey});
}

// Every key is written, even when it holds its default, so reading the section back does not
// depend on the defaults in ReadPopupKeys. A null node or one that is no popup writes nothing.
void WritePopupKeys(const intrusive_ptr<UI_Node>& node, PropList& list)
{
    const UI_Popup* popup = dynamic_cast<const UI_Popup*>(node.get());
    if (!popup)
        return;
    list.SetBool(kAlwaysNotifyKey, popup->GetAlwaysNotify());
    list.SetBool(kDrawDividerKey, popup->GetDrawDivider());
    // The cast makes the lookup of GetFontSize start in UI_TextControlBase, the class through
    // which ReadPopupKeys calls SetFontSize, so the value written and the value read belong to the
    // same pair.
    list.SetFloat(kFontSizeKey, static_cast<const controls::UI_TextControlBase*>(popup)->GetFontSize());
    list.SetUStringArray(kPopupItemsKey, popup->GetItems());
}

// Reads everything first: the font size's setter refuses what a definition
// may hold, and a refusal half way would leave the popup half read.
void ReadPopupKeys(const intrusive_ptr<UI_Node>& node, const PropList& list, bool emptyItemsClear)
{
    UI_Popup* popup = dynamic_cast<UI_Popup*>(node.get());
    if (!popup)
        return;
    // These locals carry the defaults: a key missing from the section leaves its local as it is
    // here, and the setters below then apply it. A section with only "drawDivider" therefore also
    // turns alwaysNotify off and sets the font size to 11.
    bool alwaysNotify = false;
    bool drawDivider = false;
    float fontSize = kDefaultPopupFontSize;
    std::vector<UTF16String> items;
    list.Get(kAlwaysNotifyKey, alwaysNotify);
    list.Get(kDrawDividerKey, drawDivider);
    list.Get(kFontSizeKey, fontSize);
    list.Get(kPopupItemsKey, items);
    // The finite test is needed beside the comparison because positive infinity also passes >= 0;
    // NaN fails both. So 0 and 11 go through, while -1, NaN and infinity are refused, with no
    // setter called yet.
    if (!(std::isfinite(fontSize) && fontSize >= 0))
        zarncore::debug::ContractViolation("fontSize >= 0", kAdapterSource, kFontSizeContractLine);

    // An absent list and an empty one look the same here, since both leave items empty. With the
    // flag false, a popup holding three items keeps them; with it true, SetItems gets the empty
    // list and they go. A list with entries replaces the old items in both cases.
    if (emptyItemsClear || !items.empty())
        popup->SetItems(items);
    popup->SetAlwaysNotify(alwaysNotify);
    popup->SetDrawDivider(drawDivider);
    static_cast<controls::UI_TextControlBase*>(popup)->SetFontSize(fontSize);
}

// Localises the items; with the value string, sets it back through the item
// lookup, so a chosen item stays chosen under its localised text.
void LocalizePopup(const intrusive_ptr<UI_Node>& node, bool withValueString)
{
    UI_Popup* popup = dynamic_cast<UI_Popup*>(node.get());
    if (!popup)
        return;
    // Works on a copy and hands the whole list back in one call, so order and count stay as they
    // were and only the texts change.
    std::vector<UTF16String> items = popup->GetItems();
    for (UTF16String& item : items)
        LocalizeStringInPlace(item);
    popup->SetItems(items);
    if (!withValueString)
        return;
    // Has to follow SetItems: the value is translated the same way as the items and then looked up
    // among them. If the items were still untranslated, the translated value would find no match.
    UTF16String value = popup->GetValueString();
    LocalizeStringInPlace(value);
    popup->SetValueString(value, true);
}

} // namespace

// ---- scroll view

UI_ScrollViewAdapter::UI_ScrollViewAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_ScrollView"), GetUI_SubViewAdapter(), true, true)
{
}

// A scroll view adds no keys, so the three property methods are empty and a scroll position is not
// kept by this section.
void UI_ScrollViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_ScrollViewAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_ScrollViewAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

void UI_ScrollViewAdapter::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    // Casting a null parent gives null, so one test covers both a missing parent and one of
    // another class.
    UI_ScrollView* view = dynamic_cast<UI_ScrollView*>(parent.get());
    if (view && child)
        view->GetContentView()->ChildPushBack(child);
}

// Children were put into the content view, so they have to be taken out there; they are not direct
// children of the scroll view.
void UI_ScrollViewAdapter::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    UI_ScrollView* view = dynamic_cast<UI_ScrollView*>(parent.get());
    if (view && child)
        view->GetContentView()->ChildRemove(child);
}

// ChildBegin and ChildEnd must pick their source by the same test. If one answered from the
// content view and the other with the empty range, a loop between them would compare iterators
// that do not belong together.
UI_NodeAdapterBase::ChildIterator UI_ScrollViewAdapter::ChildBegin(intrusive_ptr<UI_Node> node) const
{
    UI_ScrollView* view = dynamic_cast<UI_ScrollView*>(node.get());
    return view ? view->GetContentView()->ChildBegin() : NoChildren();
}

UI_NodeAdapterBase::ChildIterator UI_ScrollViewAdapter::ChildEnd(intrusive_ptr<UI_Node> node) const
{
    UI_ScrollView* view = dynamic_cast<UI_ScrollView*>(node.get());
    return view ? view->GetContentView()->ChildEnd() : NoChildren();
}

intrusive_ptr<UI_Node> UI_ScrollViewAdapter::CreateNode() const
{
    // No content view is passed in. The child methods above ask the finished node for it through
    // GetContentView and use the answer unchecked, so a scroll view must have one before children
    // are added or listed.
    return new UI_ScrollView(Flags<unsigned long>(0), intrusive_ptr<UI_SubView>());
}

// ---- splitter view

UI_SplitterViewAdapter::UI_SplitterViewAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_SplitterView"), GetUI_SubViewAdapter(), true, true)
{
}

void UI_SplitterViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {kSplitHorizontalKey});
}

void UI_SplitterViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    // Any direction other than kSplitHorizontal is written as false, which SetProperties reads as
    // kSplitVertical.
    if (const UI_SplitterView* splitter = dynamic_cast<const UI_SplitterView*>(node.get()))
        list.SetBool(kSplitHorizontalKey, splitter->GetSplitDirection() == UI_SplitterView::kSplitHorizontal);
}

void UI_SplitterViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    UI_SplitterView* splitter = dynamic_cast<UI_SplitterView*>(node.get());
    if (!splitter)
        return;
    // Absent means vertical, although CreateNode makes a horizontal splitter: applying an empty
    // section to a new node turns it.
    bool horizontal = false;
    list.Get(kSplitHorizontalKey, horizontal);
    splitter->SetSplitDirection(horizontal ? UI_SplitterView::kSplitHorizontal : UI_SplitterView::kSplitVertical);
    // The direction is only stored; setting the same fraction again lays the
    // panes out for it and tells the split listeners.
    splitter->SetSplitPercentage(splitter->GetSplitPercentage());
}

// The pane setters take a superseded pane out of the splitter's children, so
// a third child leaves the second in no tree at all.
void UI_SplitterViewAdapter::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    UI_SplitterView* splitter = dynamic_cast<UI_SplitterView*>(parent.get());
    if (!splitter || !child)
        return;
    // The choice depends on the top-left slot alone. Adding A, B and C gives A top-left, then B
    // bottom-right, then C in B's place. If A is removed afterwards, the next child becomes the
    // top-left pane while C stays where it is.
    if (!splitter->GetTopLeftView())
        splitter->SetTopLeftView(child);
    else
        splitter->SetBottomRightView(child);
}

void UI_SplitterViewAdapter::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    UI_SplitterView* splitter = dynamic_cast<UI_SplitterView*>(parent.get());
    if (!splitter || !child)
        return;
    // Panes leave through their setters so that the slot is emptied as well; ChildPushBack tests
    // the top-left slot to place the next child. A child that is neither pane takes the ordinary
    // removal.
    if (splitter->GetTopLeftView() == child)
        splitter->SetTopLeftView(intrusive_ptr<UI_Node>());
    else if (splitter->GetBottomRightView() == child)
        splitter->SetBottomRightView(intrusive_ptr<UI_Node>());
    else
        splitter->ChildRemove(child);
}

UI_NodeAdapterBase::ChildIterator UI_SplitterViewAdapter::ChildBegin(intrusive_ptr<UI_Node> node) const
{
    // No cast is needed, because the panes are the node's own children. Their order matters to a
    // reader: ChildPushBack makes the first one it receives the top-left pane.
    return node ? node->ChildBegin() : NoChildren();
}

UI_NodeAdapterBase::ChildIterator UI_SplitterViewAdapter::ChildEnd(intrusive_ptr<UI_Node> node) const
{
    return node ? node->ChildEnd() : NoChildren();
}

intrusive_ptr<UI_Node> UI_SplitterViewAdapter::CreateNode() const
{
    // The fraction and the bar thickness set here are what a splitter read from a definition ends
    // up with, as neither has a key: one moved to 0.3 before writing comes back at 0.5. The
    // direction lasts only until SetProperties runs.
    intrusive_ptr<UI_SplitterView> splitter(new UI_SplitterView(UI_SplitterView::kSplitHorizontal, 0.5f, 6.0f));
    splitter->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    return splitter;
}

// ---- tab-stop ruler, tab well, tab container, tab page

UI_TabStopAdapter::UI_TabStopAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TabStop"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_TabStopAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TabStopAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_TabStopAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_TabStopAdapter::CreateNode() const
{
    // Starts with an empty client pointer, as the section has no key that could supply a client.
    return new controls::UI_TabStop(intrusive_ptr<controls::TabStopClientInterface>());
}

UI_TabWellAdapter::UI_TabWellAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TabWell"), GetUI_SubViewAdapter(), true, false)
{
}

void UI_TabWellAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TabWellAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_TabWellAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_TabWellAdapter::CreateNode() const
{
    // The action function is left empty for the same reason: no key of this section can name one.
    return new controls::UI_TabWell(controls::TabItemActionFunctionP(), true);
}

UI_TabContainerAdapter::UI_TabContainerAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TabContainer"), GetUI_SubViewAdapter(), true, false)
{
}

PointT<float> UI_TabContainerAdapter::GetDefaultSize() const
{
    return PointT<float>(240, 160);
}

intrusive_ptr<UI_Node> UI_TabContainerAdapter::CreateNode() const
{
    return new controls::UI_TabContainer();
}

UI_TabViewAdapter::UI_TabViewAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TabView"), GetUI_SubViewAdapter(), true, true)
{
}

void UI_TabViewAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {kNameKey});
}

void UI_TabViewAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    if (const controls::UI_TabView* page = dynamic_cast<const controls::UI_TabView*>(node.get()))
        list.SetUString(kNameKey, page->GetName());
}

void UI_TabViewAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_TabView* page = dynamic_cast<controls::UI_TabView*>(node.get());
    if (!page)
        return;
    // Stays empty when the key is absent, so such a section clears the page's title instead of
    // keeping it.
    UTF16String name;
    list.Get(kNameKey, name);
    page->SetName(name);
}

PointT<float> UI_TabViewAdapter::GetDefaultSize() const
{
    return PointT<float>(100, 100);
}

intrusive_ptr<UI_Node> UI_TabViewAdapter::CreateNode() const
{
    return new controls::UI_TabView();
}

// ---- popups

UI_PopupAdapterBase::UI_PopupAdapterBase(const UTF16String& name)
    : UI_NodeAdapterBase(name, GetUI_ButtonAdapter(), true, false)
{
}

void UI_PopupAdapterBase::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AddPopupNames(names);
}

void UI_PopupAdapterBase::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    WritePopupKeys(node, list);
}

void UI_PopupAdapterBase::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    // The false keeps the popup's present items when the section brings none.
    ReadPopupKeys(node, list, false);
}

void UI_PopupAdapterBase::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizePopup(node, true);
}

UI_PicturePopupAdapterBase::UI_PicturePopupAdapterBase(const UTF16String& name)
    : UI_NodeAdapterBase(name, GetUI_ButtonAdapter(), true, false)
{
}

void UI_PicturePopupAdapterBase::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AddPopupNames(names);
}

void UI_PicturePopupAdapterBase::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    // The shared helpers cast to UI_Popup, so they reach a picture popup only as long as its class
    // derives from UI_Popup; otherwise these keys would be skipped without any report.
    WritePopupKeys(node, list);
}

void UI_PicturePopupAdapterBase::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    // The true lets an absent or empty item list clear the popup, the one difference from
    // UI_PopupAdapterBase when reading.
    ReadPopupKeys(node, list, true);
}

void UI_PicturePopupAdapterBase::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizePopup(node, false);
}

UI_PopupAdapter::UI_PopupAdapter() : UI_PopupAdapterBase(Name("zarnui::controls::UI_Popup")) {}

intrusive_ptr<UI_Node> UI_PopupAdapter::CreateNode() const
{
    return new UI_Popup(controls::kPopupTypePlain);
}

UI_PopupEditAdapter::UI_PopupEditAdapter() : UI_PopupAdapterBase(Name("zarnui::controls::UI_Popup_Combo")) {}

intrusive_ptr<UI_Node> UI_PopupEditAdapter::CreateNode() const
{
    // Both text popups are UI_Popup objects with the same keys, so the node's class does not tell
    // them apart; the kind passed here and the section name do.
    return new UI_Popup(controls::kPopupTypeTypeAhead);
}

UI_PicturePopupAdapter::UI_PicturePopupAdapter()
    : UI_PicturePopupAdapterBase(Name("zarnui::controls::UI_PicturePopup"))
{
}

intrusive_ptr<UI_Node> UI_PicturePopupAdapter::CreateNode() const
{
    return new controls::UI_PicturePopup();
}

// ---- list box, multi-column tree, path bar

UI_ListBoxAdapter::UI_ListBoxAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_ListBox"), GetUI_SubViewAdapter(), true, false)
{
}

PointT<float> UI_ListBoxAdapter::GetDefaultSize() const
{
    return PointT<float>(100, 200);
}

intrusive_ptr<UI_Node> UI_ListBoxAdapter::CreateNode() const
{
    // The smart pointer takes hold before Init runs. If Init throws, the list is released, and a
    // reference taken and dropped inside Init cannot bring the count to zero and destroy it.
    intrusive_ptr<controls::UI_ListBox> list(new controls::UI_ListBox(false, false, false));
    list->Init();
    return list;
}

UI_MultiColumnTreeAdapter::UI_MultiColumnTreeAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_MultiColumnTree"), GetUI_SubViewAdapter(), true, false)
{
}

void UI_MultiColumnTreeAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, {kWantsFocusKey});
}

void UI_MultiColumnTreeAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    if (const controls::UI_MultiColumnTree* tree = dynamic_cast<const controls::UI_MultiColumnTree*>(node.get()))
        list.SetBool(kWantsFocusKey, tree->GetWantsKeyboardFocus());
}

void UI_MultiColumnTreeAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_MultiColumnTree* tree = dynamic_cast<controls::UI_MultiColumnTree*>(node.get());
    if (!tree)
        return;
    // Only a section that lacks the key ends up with false by default; GetProperties writes the
    // key for every tree, so a written tree gets its own setting back.
    bool wantsFocus = false;
    list.Get(kWantsFocusKey, wantsFocus);
    tree->SetWantsKeyboardFocus(wantsFocus);
}

PointT<float> UI_MultiColumnTreeAdapter::GetDefaultSize() const
{
    return PointT<float>(100, 200);
}

intrusive_ptr<UI_Node> UI_MultiColumnTreeAdapter::CreateNode() const
{
    // Held before Init for the same reason as the list box, and initialised before it is returned,
    // so SetProperties meets a finished tree.
    intrusive_ptr<controls::UI_MultiColumnTree> tree(new controls::UI_MultiColumnTree(1, 18.0f));
    tree->Init(Flags<unsigned long>(0));
    return tree;
}

UI_PathBarAdapter::UI_PathBarAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_PathBar"), GetUI_SubViewAdapter(), true, false)
{
}

intrusive_ptr<UI_Node> UI_PathBarAdapter::CreateNode() const
{
    return new controls::UI_PathBar();
}

// ---- accessors

const UI_PathBarAdapter* GetUI_PathBarAdapter()
{
    // Built on the first call and then shared by all callers, who must not delete it. Its
    // constructor calls GetUI_SubViewAdapter, so a static at file scope would run that call during
    // start-up, where the order between source files is not fixed. The language guards the first
    // call against concurrent threads. The accessors below follow the same pattern.
    static const UI_PathBarAdapter adapter;
    return &adapter;
}

const UI_PopupAdapter* GetUI_PopupAdapter()
{
    // The first call also reaches GetUI_ButtonAdapter, since the popup levels sit on the button
    // level and not directly on the subview level.
    static const UI_PopupAdapter adapter;
    return &adapter;
}

const UI_PicturePopupAdapter* GetUI_PicturePopupAdapter()
{
    static const UI_PicturePopupAdapter adapter;
    return &adapter;
}

const UI_PopupEditAdapter* GetUI_PopupEditAdapter()
{
    static const UI_PopupEditAdapter adapter;
    return &adapter;
}

const UI_ScrollViewAdapter* GetUI_ScrollViewAdapter()
{
    static const UI_ScrollViewAdapter adapter;
    return &adapter;
}

const UI_TabStopAdapter* GetUI_TabStopAdapter()
{
    static const UI_TabStopAdapter adapter;
    return &adapter;
}

const UI_TabWellAdapter* GetUI_TabWellAdapter()
{
    static const UI_TabWellAdapter adapter;
    return &adapter;
}

const UI_SplitterViewAdapter* GetUI_SplitterViewAdapter()
{
    static const UI_SplitterViewAdapter adapter;
    return &adapter;
}

const UI_ListBoxAdapter* GetUI_ListBoxAdapter()
{
    static const UI_ListBoxAdapter adapter;
    return &adapter;
}

const UI_TabContainerAdapter* GetUI_TabContainerAdapter()
{
    static const UI_TabContainerAdapter adapter;
    return &adapter;
}

const UI_TabViewAdapter* GetUI_TabViewAdapter()
{
    static const UI_TabViewAdapter adapter;
    return &adapter;
}

const UI_MultiColumnTreeAdapter* GetUI_MultiColumnTreeAdapter()
{
    // Shared between all trees, so a setting that belongs to one tree must live in the node and
    // not in the adapter.
    static const UI_MultiColumnTreeAdapter adapter;
    return &adapter;
}

} // namespace ui
} // namespace zarnui
