// UI_PagedDialog: a modal settings dialog of several pages. A list of page
// names on the left, the active page's content on the right, OK and Cancel
// at the bottom; choosing a name shows its page. When a run ends every page
// is told in turn whether the user confirmed or cancelled, so that each page
// applies or drops its own changes. The content is the library's definition
// "UI_PagedDialog"; the pages are the host's UI_PageBase objects, held by the
// dialog (and their roots by its page view) until it goes.
#pragma once

#include "UI_ArchivedDialog.h"
#include "ZarnUIAPI.h"

#include <vector>

namespace zarnui {

namespace controls {
class UI_ListBox;
class UI_TextButton;
} // namespace controls

namespace dialogs {

class ZARNUI_API UI_PagedDialog : public UI_ArchivedDialog {
public:
    // Built from the node manager's resources, centred over the parent, not
    // resizable. Without the definition "Unable to access resource."
    // (105/20); a definition lacking one of the dialog's controls "Invalid
    // type conversion." (105/21).
    UI_PagedDialog(const pinxel::SupplierInterface* supplier, const UTF16String& title, ui::UI_Node* parent);
    ~UI_PagedDialog() override;

    // Appends the page and an entry with its name; the page's root joins the
    // page view hidden. A name wider than the list widens the list, moves
    // the page view right and widens the window by as much. A null page, a
    // page without a root or one whose root already has a parent (a page
    // added twice) breaks the contract (105/25) and changes nothing.
    void AddPage(intrusive_ptr<UI_PageBase> page);
    // Hides the active page's root and shows this page's; the list's
    // selection stays. A null page changes nothing; a page without a root
    // is refused (105/25).
    void SetActivePage(intrusive_ptr<UI_PageBase> page);
    // The first page added with that id, its list entry selected as well;
    // nothing when no page has the id.
    void SetActivePage(unsigned long pageID);
    // Resizes the window so that the page view gets that size, to the
    // nearest pixel. The size must be finite and not negative (105/25).
    void SetPageSize(PointT<float> size);
    // Runs the dialog modally, then tells every page, in the order added,
    // ProcessOK when it was answered OK and ProcessCancel otherwise. May be
    // called again: each call is a run of its own, answered anew.
    void RunModalAndProcessResponse();

    // Empty until a page is activated.
    intrusive_ptr<UI_PageBase> GetActivePage() const;

private:
    // The list's selection changed: show the page of the first selected
    // entry.
    void PageSelected();

    intrusive_ptr<controls::UI_TextButton> mOkButton;
    intrusive_ptr<controls::UI_TextButton> mCancelButton;
    intrusive_ptr<controls::UI_ListBox> mPageList;
    intrusive_ptr<ui::UI_SubView> mPageView;
    // Entry i of the page list names page i.
    std::vector<intrusive_ptr<UI_PageBase>> mPages;
    intrusive_ptr<UI_PageBase> mActivePage;
};

} // namespace dialogs
} // namespace zarnui
