// The gallery row of lists and popups: a list box of a few rows, one of
// them chosen, a popup list box whose rows drop down in a window of their
// own, a popup of sizes, an editable popup that completes what is typed
// from its items, a picture popup with its arrow, a search box with a ghost
// text and an options menu, one with text and its stop button, and a path
// bar of three atoms. The status line reports each choice, search and click
// on the path.
//
// Nothing here takes the focus when the window shows: the search box's
// native edit would blink its caret into the screenshot.
#include "Gallery.h"

#include "OSSupplier.h"
#include "UI_ControlMessages.h"
#include "UI_ListBox.h"
#include "UI_MessageHandler.h"
#include "UI_NodeManager.h"
#include "UI_PathBar.h"
#include "UI_PicturePopup.h"
#include "UI_PopupListBox.h"
#include "UI_Popup.h"
#include "UI_SearchBox.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <initializer_list>
#include <string>

namespace gallery {

using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_PathBar;
using zarnui::controls::UI_PathBarAction;
using zarnui::controls::UI_PicturePopup;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::controls::UI_Popup;
using zarnui::controls::UI_PopupListBox;
using zarnui::controls::UI_SearchBox;
namespace controls = zarnui::controls;

namespace {

const PointT<float> kListBoxSize(120, 72);
const PointT<float> kPopupSize(120, 22);
const PointT<float> kPicturePopupSize(44, 24);
const PointT<float> kSearchBoxSize(160, 22);
const PointT<float> kPathBarSize(300, 22);

zarnui::ui::UI_MessageFunctionP Listener(const boost::function<void(zarnui::ui::UI_Message*)>& f)
{
    return boost::make_shared<zarnui::ui::UI_MessageFunction>(f);
}

// A popup filled with the items, the value chosen, that reports each choice.
intrusive_ptr<UI_Popup> AddPopup(SectionGrid& grid, intrusive_ptr<UI_Popup> popup,
                                 std::initializer_list<const wchar_t*> items, int value, const wchar_t* caption)
{
    for (const wchar_t* item : items)
        popup->AddItem(UTF16String(item));
    popup->SetValue(value);
    UI_Popup* raw = popup.get();
    SectionGrid* status = &grid;
    const std::wstring name(caption);
    popup->NotifyWhenChanged(Listener([status, raw, name](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(name + L": \u201c" + raw->GetValueString().ToWString() + L"\u201d"));
    }));
    popup->UI_Show(true);
    grid.Add(popup, dynamic_cast<UI_PicturePopup*>(raw) ? kPicturePopupSize : kPopupSize, caption);
    return popup;
}

// The pick whip's picture, its mouse-over one under the pointer, from the
// dark set on a dark theme.
void SupplyPicture(zarnui::ui::UI_ConstMessage* message)
{
    UI_PictureSupplyMessage* request = dynamic_cast<UI_PictureSupplyMessage*>(message);
    zarnui::ui::UI_NodeManager* manager = zarnui::ui::UI_NodeManager::Get();
    if (!request || !manager)
        return;
    const zarnui::pinxel::SupplierInterface* supplier = request->GetControl()->UI_GetDrawSupplier();
    if (!supplier)
        return;
    std::string name = request->GetStateFlags().IsSet(controls::UI_ControlView::kStateMouseOver) ? "JX5_Pickwhip_R"
                                                                                                  : "JX5_Pickwhip_N";
    if (zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark)
        name += "_D";
    request->SetImage(manager->GetImage(supplier, name.c_str(), zarnui::pinxel::kImageFilePNG));
}

} // namespace

void FillListsAndPopups(SectionGrid& grid)
{
    SectionGrid* status = &grid;

    intrusive_ptr<UI_ListBox> list(new UI_ListBox);
    // Sized first: choosing a row scrolls it into the view the list has then.
    list->UI_SetLocalRectF(RectT<float>(0, 0, kListBoxSize.x, kListBoxSize.y));
    list->Init();
    const wchar_t* const rows[] = {L"Apples", L"Bananas", L"Cherries", L"Dates", L"Elderberries", L"Figs"};
    for (const wchar_t* row : rows)
        list->AppendItem(UTF16String(row));
    list->SelectItem(0, true);
    UI_ListBox* rawList = list.get();
    list->SetItemSelectedCallback(boost::make_shared<boost::function<void()>>([status, rawList]() {
        std::wstring text = L"List box:";
        for (unsigned long index : rawList->GetSelectedItems())
            text += L" " + std::to_wstring(index);
        status->Report(UTF16String(text));
    }));
    list->UI_Show(true);
    grid.Add(list, kListBoxSize, L"List box");

    intrusive_ptr<UI_PopupListBox> drop(new UI_PopupListBox(120, 100));
    const intrusive_ptr<UI_ListBox> dropList = drop->GetPopupList();
    const wchar_t* const alignments[] = {L"Align left", L"Centre", L"Align right", L"Justify"};
    for (const wchar_t* row : alignments)
        dropList->AppendItem(UTF16String(row));
    dropList->SelectItem(1, true);
    // The collapsed copy of the chosen row is laid out in the face's space.
    drop->UI_SetLocalRectF(RectT<float>(0, 0, kPopupSize.x, kPopupSize.y));
    drop->RefreshCollapsedItem();
    UI_ListBox* rawDropList = dropList.get();
    drop->NotifyWhenChanged(Listener([status, rawDropList](zarnui::ui::UI_Message*) {
        std::wstring text = L"Popup list box: row";
        for (unsigned long index : rawDropList->GetSelectedItems())
            text += L" " + std::to_wstring(index);
        status->Report(UTF16String(text));
    }));
    drop->UI_Show(true);
    grid.Add(drop, kPopupSize, L"Popup list box");

    AddPopup(grid, intrusive_ptr<UI_Popup>(new UI_Popup(controls::kPopupTypePlain)),
             {L"Small", L"Medium", L"Large", L"", L"Custom\u2026"}, 1, L"Popup");
    AddPopup(grid, intrusive_ptr<UI_Popup>(new UI_Popup(controls::kPopupTypeTypeAhead)),
             {L"Helvetica", L"Tahoma", L"Times", L"Verdana"}, 1, L"Type-ahead popup");

    intrusive_ptr<UI_PicturePopup> picture(new UI_PicturePopup);
    picture->SetImageSupplyFunction(boost::make_shared<zarnui::ui::UI_ConstMessageFunction>(&SupplyPicture));
    picture->SetDrawDivider(true);
    picture->SetDisplayBorderAlways(true);
    AddPopup(grid, picture, {L"Pick a layer", L"Pick a parent", L"Release"}, -1, L"Picture popup");

    intrusive_ptr<UI_SearchBox> search(new UI_SearchBox);
    search->SetGhostText(UTF16String(L"Search the gallery"));
    search->GetPopup()->AddItem(UTF16String(L"Match case"));
    search->GetPopup()->AddItem(UTF16String(L"Whole words"));
    UI_SearchBox* rawSearch = search.get();
    search->NotifyWhenChanged(Listener([status, rawSearch](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(L"Search box: \u201c" + rawSearch->GetValue().ToWString() + L"\u201d"));
    }));
    search->UI_Show(true);
    grid.Add(search, kSearchBoxSize, L"Search box");

    // With text, the stop button shows; the magnifier has no menu.
    intrusive_ptr<UI_SearchBox> searching(new UI_SearchBox);
    searching->SetValue(UTF16String(L"needle"));
    searching->UI_Show(true);
    grid.Add(searching, kSearchBoxSize, L"Search box, searching");

    intrusive_ptr<UI_PathBar> path(new UI_PathBar);
    path->SetActionFunc(boost::make_shared<boost::function<bool(const UI_PathBarAction&)>>(
        [status](const UI_PathBarAction& action) {
            status->Report(UTF16String(L"Path bar: atom " + std::to_wstring(action.GetPathAtomIndex()) +
                                       (action.GetAction() == controls::kPathBarAtomClicked ? L" clicked"
                                                                                             : L" popup part")));
            return false;
        }));
    // Sized before it is filled: the bar scrolls its held atom into the
    // view it has then.
    path->UI_SetLocalRectF(RectT<float>(0, 0, kPathBarSize.x, kPathBarSize.y));
    {
        // The atoms are measured as they go in, before the bar has a window.
        const intrusive_ptr<zarnui::pinxel::SupplierInterface> measure(new zarnui::pinxel::OSSupplier);
        controls::UI_ScUpdatePathBar update(path.get());
        const wchar_t* const atoms[] = {L"Library", L"Projects", L"Gallery"};
        for (int i = 0; i < 3; ++i)
            path->AddPathAtom(measure.get(), UTF16String(atoms[i]), nullptr, nullptr, false, i == 2);
    }
    path->UI_Show(true);
    grid.Add(path, kPathBarSize, L"Path bar");
}

} // namespace gallery
