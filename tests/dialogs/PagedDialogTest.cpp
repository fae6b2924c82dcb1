// The paged dialog built and filled but never run: the client area takes the
// laid-out definition's size, the definition's controls become the dialog's
// buttons, list and page view, names wider than the list widen the list and
// the window and move the page view, the page size asked for is met to the
// nearest pixel, pages are activated by object, by id and by the list's
// selection, and what a host gets wrong is refused with nothing changed.
#include "../ui/DialogTestSupport.h"
#include "PagedDialogSupport.h"

#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "ResourceManager.h"
#include "TestSupport.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_NodeArchive.h"
#include "UI_PagedDialog.h"
#include "UI_ScrollView.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_PagedDialog;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

class PagedDialogTest : public ::testing::Test {
protected:
    PagedDialogTest() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        dialog.reset(new UI_PagedDialog(supplier.get(), UTF16String(L"Preferences"), nullptr));
        list = dialog->GetNodeForIDAs<UI_ListBox>("PageChooserList");
        view = dialog->GetNodeForIDAs<UI_SubView>("PageSubView");
    }

    HostPageP Add(unsigned long id, const wchar_t* name)
    {
        const HostPageP page(new HostPage(id, name, &log));
        dialog->AddPage(page);
        return page;
    }
    // The width the dialog measures a name at: the theme's first font at 11,
    // plus the entry's insets.
    float NameWidth(const wchar_t* name) const
    {
        const zarnui::pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText0).c_str(),
                                         nullptr, 11);
        return font->MeasureString(UTF16String(name).c_str(), -1) + 10;
    }
    RectT<long> Outer() const { return dialog->UI_GetGlobalStructureRect(); }
    // Everything a host's mistake must leave as it was.
    std::string Shape() const
    {
        const RectT<float> l = list->UI_GetLocalRectF(true);
        const RectT<float> v = view->UI_GetLocalRectF(true);
        const RectT<long> o = Outer();
        std::string s = std::to_string(list->CountItems()) + " items, " + std::to_string(view->ChildSize()) +
                        " roots; list " + std::to_string(l.width) + "; view " + std::to_string(v.left) + "," +
                        std::to_string(v.width) + "x" + std::to_string(v.height) + "; window " +
                        std::to_string(o.width) + "x" + std::to_string(o.height) + "; active " +
                        (dialog->GetActivePage() ? std::to_string(dialog->GetActivePage()->GetPageID()) : "none");
        for (unsigned i = 0; i < view->ChildSize(); ++i)
            s += view->ChildGet(i)->UI_IsShown() ? " shown" : " hidden";
        return s;
    }

    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<UI_PagedDialog> dialog;
    UI_ListBox* list = nullptr;
    UI_SubView* view = nullptr;
    PageLog log;
};

} // namespace

TEST_F(PagedDialogTest, TheClientAreaIsTheLaidOutDefinitionAndItsControlsAnswerTheDialog)
{
    // The definition laid out on its own, as the dialog's builder lays it out.
    zarnui::ui::UI_NodeIDMap ids;
    const intrusive_ptr<UI_Node> alone = zarnui::ui::UI_NodeBuilder::LoadViewFromXML(
        *manager.GetResourceManager(), supplier.get(), UTF16String(L"UI_PagedDialog"), ids,
        zarnui::ui::UI_NodeFactory());
    ASSERT_TRUE(alone);
    const RectT<float> laidOut = alone->UI_GetLocalRectF(false);
    EXPECT_EQ(ClientArea(*dialog), RectT<long>(0, 0, long(laidOut.width), long(laidOut.height)));
    const intrusive_ptr<zarnui::ui::OS_DialogViewContainer> container = dialog->GetDialogViewContainer();
    ASSERT_TRUE(container);
    ASSERT_EQ(1u, container->ChildSize());
    EXPECT_EQ(container->ChildGet(0)->UI_GetLocalRectF(true), RectT<float>(0, 0, laidOut.width, laidOut.height));
    EXPECT_EQ("Preferences", dialog->UI_GetNodeID());

    EXPECT_EQ(dialog->GetOkButton().get(), dialog->GetNodeForIDAs<UI_TextButton>("OKButton"));
    EXPECT_EQ(dialog->GetCancelButton().get(), dialog->GetNodeForIDAs<UI_TextButton>("CancelButton"));
    EXPECT_TRUE(dialog->GetOkButton()->GetDefaultAppearance());
    // The dialog completes the list the layout adapter completed already:
    // still one scroll view, which holds the entries.
    ASSERT_TRUE(list->GetScrollView());
    unsigned scrollViews = 0;
    for (unsigned i = 0; i < list->ChildSize(); ++i)
        if (dynamic_cast<zarnui::controls::UI_ScrollView*>(list->ChildGet(i).get()))
            ++scrollViews;
    EXPECT_EQ(1u, scrollViews);
    EXPECT_EQ(0u, list->CountItems());
    EXPECT_EQ(0u, view->ChildSize());
    EXPECT_FALSE(dialog->GetActivePage());

    const HostPageP page = Add(1, L"General");
    ASSERT_EQ(1u, list->CountItems());
    EXPECT_TRUE(list->GetItem(0)->UI_IsChildOf(*list->GetScrollView()));
    EXPECT_EQ(UTF16String(L"General"), list->GetItem(0)->GetItemLabel()->GetValue());
    // Added, not shown: no page is active yet.
    ASSERT_EQ(1u, view->ChildSize());
    EXPECT_EQ(page->GetRoot(), view->ChildGet(0));
    EXPECT_FALSE(page->Shown());
    EXPECT_FALSE(dialog->GetActivePage());
}

TEST_F(PagedDialogTest, ANameWiderThanTheListWidensListAndWindowAndMovesThePageView)
{
    const RectT<float> list0 = list->UI_GetLocalRectF(true);
    const RectT<float> view0 = view->UI_GetLocalRectF(true);
    const RectT<long> outer0 = Outer();
    const RectT<long> client0 = ClientArea(*dialog);
    UI_Node* ok = dialog->GetOkButton().get();
    UI_Node* upperRow = view->UI_GetParentNode();
    UI_Node* buttonRow = ok->UI_GetParentNode();
    const auto rightOf = [](const RectT<float>& r) { return r.left + r.width; };
    const float okRightMargin = buttonRow->UI_GetLocalRectF(false).width - rightOf(ok->UI_GetLocalRectF(true));
    const wchar_t* const wide = L"Colour management and proofing";
    ASSERT_GT(NameWidth(wide), list0.width + 20) << "the name must be wider than the list";
    const float grow = NameWidth(wide) - list0.width;

    struct Case {
        const char* name;
        const wchar_t* page;
        bool widens;
    };
    // Once widened, a name that fitted before, the wide one again and an
    // empty one change nothing more.
    const Case cases[] = {{"narrower", L"General", false}, {"empty", L"", false},     {"wider", wide, true},
                          {"narrower after", L"Units", false}, {"as wide again", wide, false}, {"empty after", L"", false}};
    bool widened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned long entries = list->CountItems();
        Add(entries + 1, c.page);
        ASSERT_EQ(entries + 1, list->CountItems());
        EXPECT_EQ(UTF16String(c.page), list->GetItem(entries)->GetItemLabel()->GetValue());
        widened = widened || c.widens;
        const long windowGrowth = widened ? long(grow) : 0;
        const float listWidth = widened ? std::ceil(list0.width + grow) : list0.width;
        const float viewLeft = widened ? std::ceil(view0.left + grow) : view0.left;
        EXPECT_EQ(list->UI_GetLocalRectF(true), RectT<float>(list0.left, list0.top, listWidth, list0.height));
        EXPECT_EQ(Outer(), RectT<long>(outer0.left, outer0.top, outer0.width + windowGrowth, outer0.height));
        const RectT<long> client = ClientArea(*dialog);
        EXPECT_EQ(client.width, client0.width + windowGrowth);
        // Moved right, as wide as before and still inside its row, which
        // spans the window.
        const RectT<float> v = view->UI_GetLocalRectF(true);
        EXPECT_EQ(v, RectT<float>(viewLeft, view0.top, view0.width, view0.height));
        EXPECT_EQ(float(client.width), upperRow->UI_GetLocalRectF(false).width);
        EXPECT_LE(rightOf(v), upperRow->UI_GetLocalRectF(false).width);
        EXPECT_GT(v.left, rightOf(list->UI_GetLocalRectF(true)));
        // The buttons follow the window's right edge.
        EXPECT_EQ(float(client.width), buttonRow->UI_GetLocalRectF(false).width);
        EXPECT_EQ(okRightMargin, buttonRow->UI_GetLocalRectF(false).width - rightOf(ok->UI_GetLocalRectF(true)));
    }
}

TEST_F(PagedDialogTest, ThePageSizeAskedForIsMetToTheNearestPixel)
{
    const RectT<float> view0 = view->UI_GetLocalRectF(false);
    const RectT<long> outer0 = Outer();
    struct Case {
        const char* name;
        float dw;
        float dh;
        long expectedDw;
        long expectedDh;
    };
    // Each asked from the page view's first size; to the nearest pixel both
    // ways, so a page view 40 smaller is 40 smaller, not 39.
    const Case cases[] = {
        {"the current size", 0, 0, 0, 0},
        {"10.4 wider", 10.4f, 0, 10, 0},
        {"10.6 wider", 10.6f, 0, 11, 0},
        {"10.6 higher, 10.4 wider", 10.4f, 10.6f, 10, 11},
        {"40 narrower, 30 lower", -40.0f, -30.0f, -40, -30},
        {"10.4 narrower", -10.4f, 0, -10, 0},
        {"10.6 lower", 0, -10.6f, 0, -11},
        {"1.4 narrower", -1.4f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->SetPageSize(PointT<float>(view0.width, view0.height));
        ASSERT_EQ(Outer(), outer0);
        dialog->SetPageSize(PointT<float>(view0.width + c.dw, view0.height + c.dh));
        EXPECT_EQ(Outer(), RectT<long>(outer0.left, outer0.top, outer0.width + c.expectedDw,
                                       outer0.height + c.expectedDh));
        // The page view, bound to the right and bottom, takes the difference.
        const RectT<float> v = view->UI_GetLocalRectF(false);
        EXPECT_EQ(view0.width + float(c.expectedDw), v.width);
        EXPECT_EQ(view0.height + float(c.expectedDh), v.height);
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PointT<float> refused[] = {{nan, 100}, {100, inf}, {-1, 100}, {100, -0.5f}, {3e9f, 100}};
    const std::string before = Shape();
    for (const PointT<float>& size : refused) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        EXPECT_TRUE(RaisesError([&] { dialog->SetPageSize(size); }, 105, 25));
        EXPECT_EQ(before, Shape());
    }
}

TEST_F(PagedDialogTest, PagesAreActivatedByObjectByIdAndByTheListsSelection)
{
    const HostPageP general = Add(1, L"General");
    const HostPageP first2 = Add(2, L"Display");
    const HostPageP second2 = Add(2, L"Display too");
    const HostPageP pages[] = {general, first2, second2};
    const auto shown = [&] {
        std::string s;
        for (const HostPageP& p : pages)
            s += p->Shown() ? "x" : ".";
        return s;
    };
    const auto selection = [&] {
        std::string s;
        for (unsigned long i : list->GetSelectedItems())
            s += std::to_string(i);
        return s;
    };
    // A host's own entry no page owns.
    list->AppendItem(UTF16String(L"host's entry"));

    struct Case {
        const char* name;
        std::function<void()> act;
        const char* shown;
        const char* selection;
        HostPage* active;
    };
    const Case cases[] = {
        {"by object: the list stays", [&] { dialog->SetActivePage(general); }, "x..", "", general.get()},
        {"the active page again", [&] { dialog->SetActivePage(general); }, "x..", "", general.get()},
        {"a null page", [&] { dialog->SetActivePage(HostPageP()); }, "x..", "", general.get()},
        {"an unknown id", [&] { dialog->SetActivePage(99ul); }, "x..", "", general.get()},
        {"a shared id takes the first", [&] { dialog->SetActivePage(2ul); }, ".x.", "1", first2.get()},
        {"the list's selection", [&] { list->SelectItem(2, true); }, "..x", "2", second2.get()},
        {"an entry no page owns", [&] { list->SelectItem(3, true); }, "..x", "3", second2.get()},
        {"by id, the entry too", [&] { dialog->SetActivePage(1ul); }, "x..", "0", general.get()},
        {"an unknown id after", [&] { dialog->SetActivePage(7ul); }, "x..", "0", general.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(c.shown, shown());
        EXPECT_EQ(c.selection, selection());
        EXPECT_EQ(c.active, dialog->GetActivePage().get());
    }
    // Every root stays in the page view; no page was told anything.
    EXPECT_EQ(3u, view->ChildSize());
    EXPECT_TRUE(log.empty());
}

TEST_F(PagedDialogTest, APageActivatedBeforeItIsAddedStaysShown)
{
    const HostPageP early(new HostPage(5, L"Early", &log));
    dialog->SetActivePage(early);
    EXPECT_TRUE(early->Shown());
    dialog->AddPage(early);
    EXPECT_TRUE(early->Shown());
    EXPECT_EQ(view, early->GetRoot()->UI_GetParentNode());
    Add(6, L"Later");
    EXPECT_EQ(early.get(), dialog->GetActivePage().get());
    EXPECT_TRUE(early->Shown());
}

TEST_F(PagedDialogTest, PagesWithoutRootsNullPagesAndPagesAddedTwiceAreRefused)
{
    const HostPageP general = Add(1, L"General with a rather long name to widen");
    dialog->SetActivePage(general);
    const HostPageP rootless(new HostPage(2, L"Rootless and long enough to widen the list", &log, false));
    // A root some other node holds already.
    const HostPageP held(new HostPage(3, L"Held", &log));
    const intrusive_ptr<UI_SubView> holder(new UI_SubView);
    holder->ChildPushBack(held->GetRoot());
    // A page whose root is the dialog itself, which holds the page view.
    struct Enclosing : HostPage {
        explicit Enclosing(intrusive_ptr<UI_Node> root) : HostPage(4, L"Enclosing", nullptr, false), mRoot(root) {}
        intrusive_ptr<UI_Node> GetRoot() override { return mRoot; }
        intrusive_ptr<UI_Node> mRoot;
    };
    ASSERT_EQ(nullptr, dialog->UI_GetParentContainer());
    const HostPageP enclosing(new Enclosing(dialog));

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a null page", [&] { dialog->AddPage(HostPageP()); }},
        {"a page without a root", [&] { dialog->AddPage(rootless); }},
        {"a page without a root activated", [&] { dialog->SetActivePage(rootless); }},
        {"a page added twice", [&] { dialog->AddPage(general); }},
        {"a root held elsewhere", [&] { dialog->AddPage(held); }},
        {"a root above the page view", [&] { dialog->AddPage(enclosing); }},
    };
    const std::string before = Shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, Shape());
    }
    EXPECT_EQ(holder.get(), held->GetRoot()->UI_GetParentNode());
    EXPECT_TRUE(general->Shown());
}

TEST_F(PagedDialogTest, APageOutlivesItsDialogAndJoinsTheNext)
{
    const HostPageP page = Add(1, L"General");
    dialog->SetActivePage(page);
    const intrusive_ptr<UI_Node> root = page->GetRoot();
    // Nothing of the dialog calls back into it once it is gone.
    const intrusive_ptr<UI_ListBox> keptList(list);
    dialog.reset();
    EXPECT_EQ(nullptr, root->UI_GetParentNode());
    keptList->SelectItem(0, true);

    const intrusive_ptr<UI_PagedDialog> next(new UI_PagedDialog(supplier.get(), UTF16String(L"Again"), nullptr));
    next->AddPage(page);
    UI_SubView* nextView = next->GetNodeForIDAs<UI_SubView>("PageSubView");
    EXPECT_EQ(nextView, root->UI_GetParentNode());
    EXPECT_EQ(1, LivePageRoots());
}
