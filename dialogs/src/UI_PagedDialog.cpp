#include "UI_PagedDialog.h"

#include "ErrorSupport.h"
#include "LibraryResources_Private.h"
#include "PinxelHandles.h"
#include "ResourceManager.h"
#include "UI_ListBox.h"
#include "UI_NodeManager.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace zarnui {
namespace dialogs {

namespace {

// Page names are measured in the list's own font, with room for the
// entry's insets.
const float kNameFontSize = 11;
const float kNamePadding = 10;

bool IsPageSize(const PointT<float>& s)
{
    // Whole pixels of the platform's coordinates must hold the difference.
    const float kLargest = 1.0e9f;
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x >= 0 && s.y >= 0 && s.x <= kLargest && s.y <= kLargest;
}

} // namespace

UI_PagedDialog::UI_PagedDialog(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                               ui::UI_Node* parent)
    : UI_ArchivedDialog(supplier, LibraryResources(), "UI_PagedDialog", title, parent, true, false,
                        PointT<float>(0, 0), ui::UI_NodeFactory(), false)
{
    mOkButton.reset(GetNodeForIDAs<controls::UI_TextButton>("OKButton"));
    mCancelButton.reset(GetNodeForIDAs<controls::UI_TextButton>("CancelButton"));
    controls::UI_ListBox* list = GetNodeForIDAs<controls::UI_ListBox>("PageChooserList");
    ui::UI_SubView* view = GetNodeForIDAs<ui::UI_SubView>("PageSubView");
    SetButtons(mOkButton, mCancelButton);
    mPageList.reset(list);
    // The layout adapter completed the list already; this call changes
    // nothing then.
    mPageList->Init();
    mPageList->SetItemSelectedCallback(
        boost::make_shared<boost::function<void()>>([this] { PageSelected(); }));
    mPageView.reset(view);
}

UI_PagedDialog::~UI_PagedDialog()
{
    // The list may outlive the dialog in a host's hands; it must not call
    // back into a dialog that is gone.
    if (mPageList)
        mPageList->SetItemSelectedCallback(controls::UI_ListBox::ItemSelectedFunctionP());
    // Pages the host keeps leave with a root of nobody's, ready for the
    // next dialog.
    if (mPageView)
        for (const intrusive_ptr<UI_PageBase>& page : mPages)
            if (const intrusive_ptr<ui::UI_Node> root = page->GetRoot())
                mPageView->ChildRequestRemove(root);
    mActivePage.reset();
    mPages.clear();
    mPageView.reset();
    mPageList.reset();
    mCancelButton.reset();
    mOkButton.reset();
}

void UI_PagedDialog::AddPage(intrusive_ptr<UI_PageBase> page)
{
    ZARN_REQUIRE(page);
    const intrusive_ptr<ui::UI_Node> root = page->GetRoot();
    // A page is shown through its root: one without a root could never be.
    ZARN_REQUIRE(root);
    // The root goes into the page view: a node lives in one child list at a
    // time, and the view must not end up inside its own child.
    ZARN_REQUIRE(!root->UI_GetParentContainer());
    ZARN_REQUIRE(root.get() != mPageView.get() && !mPageView->UI_IsChildOf(*root));

    mPages.push_back(page);
    // Only the active page is shown, also when it was activated before it
    // was added.
    root->UI_Show(page == mActivePage);
    mPageView->ChildPushBack(root);

    const UTF16String name = page->GetName();
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!name.empty() && supplier) {
        const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr, kNameFontSize);
        const RectT<float> list = mPageList->UI_GetLocalRectF(true);
        const float width = font ? font->MeasureString(name.c_str(), -1) + kNamePadding : 0;
        if (width > list.width) {
            const float grow = width - list.width;
            RectT<float> wider = list;
            wider.width = std::ceil(list.width + grow);
            mPageList->UI_SetLocalRectF(wider);
            const RectT<float> view = mPageView->UI_GetLocalRectF(true);
            RectT<long> outer = UI_GetGlobalStructureRect();
            outer.width += long(grow);
            UI_SetGlobalStructureRect(outer);
            // Moved after the window grew: its edge bindings widen the page
            // view with the window, which would carry the moved view's right
            // side past the client area. It keeps the width it had.
            RectT<float> moved = mPageView->UI_GetLocalRectF(true);
            moved.left = std::ceil(view.left + grow);
            moved.width = view.width;
            mPageView->UI_SetLocalRectF(moved);
        }
    }
    mPageList->AppendItem(name);
}

void UI_PagedDialog::SetActivePage(intrusive_ptr<UI_PageBase> page)
{
    if (!page)
        return;
    const intrusive_ptr<ui::UI_Node> root = page->GetRoot();
    ZARN_REQUIRE(root);
    if (mActivePage)
        if (const intrusive_ptr<ui::UI_Node> shown = mActivePage->GetRoot())
            shown->UI_Show(false);
    mActivePage = page;
    root->UI_Show(true);
}

void UI_PagedDialog::SetActivePage(unsigned long pageID)
{
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        if (mPages[i]->GetPageID() != pageID)
            continue;
        SetActivePage(mPages[i]);
        mPageList->SelectItem(static_cast<unsigned long>(i), true);
        return;
    }
}

void UI_PagedDialog::SetPageSize(PointT<float> size)
{
    ZARN_REQUIRE(IsPageSize(size));
    const RectT<float> view = mPageView->UI_GetLocalRectF(false);
    RectT<long> outer = UI_GetGlobalStructureRect();
    // Rounded to the nearest pixel both ways: truncating a smaller size
    // would leave the view a pixel too large.
    outer.width += long(std::floor(size.x - view.width + 0.5f));
    outer.height += long(std::floor(size.y - view.height + 0.5f));
    UI_SetGlobalStructureRect(outer);
}

void UI_PagedDialog::RunModalAndProcessResponse()
{
    // A reaction may let go of the host's last reference to the dialog.
    intrusive_ptr<UI_PagedDialog> self;
    if (GetReferenceCount() > 0)
        self.reset(this);
    // Every call is a run of its own: the end and the answer of the one
    // before must not end or answer it.
    ClearEnded();
    SetResponse(kResponseCancel);
    mPageList->UI_GainKeyboardFocus();
    RunModal();
    const bool confirmed = GetResponse() == kResponseOK;
    // A reaction may add pages; those were not part of this run.
    const std::vector<intrusive_ptr<UI_PageBase>> pages = mPages;
    for (const intrusive_ptr<UI_PageBase>& page : pages) {
        if (confirmed)
            page->ProcessOK();
        else
            page->ProcessCancel();
    }
}

intrusive_ptr<UI_PageBase> UI_PagedDialog::GetActivePage() const { return mActivePage; }

void UI_PagedDialog::PageSelected()
{
    const controls::UI_ListBox::SelectionSet selected = mPageList->GetSelectedItems();
    if (selected.empty())
        return;
    const unsigned long first = *selected.begin();
    // An entry no page owns (a host's own) is ignored.
    if (first < mPages.size())
        SetActivePage(mPages[first]);
}

} // namespace dialogs
} // namespace zarnui
