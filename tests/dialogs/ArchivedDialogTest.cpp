// Dialogs and pages built from a layout definition, never shown: the
// definition comes from the host's resource manager (or as text), the
// client area takes the size of the laid-out root, the labels are localised,
// the dialog is remembered under its title, resizing keeps the root covering
// the client area, lookups by id, a dialog without resources, what a host
// gets wrong, and create-destroy rounds that give back every node and
// native object.
#include "../ui/DialogTestSupport.h"
#include "ArchivedDefinitionSupport.h"

#include "Localizer.h"
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "ResourceManager.h"
#include "TestSupport.h"
#include "UI_ArchivedDialog.h"
#include "UI_ButtonAdapters.h"
#include "UI_LayoutView.h"
#include "UI_NodeArchive.h"
#include "UI_StaticText.h"
#include "UI_StructuralAdapters.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarnui::ui;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_ArchivedDialog;
using zarnui::dialogs::UI_ArchivedPageBase;

namespace {

// Builds native dialogs and pages from one small definition, without showing them, and reads back
// what came of it: client rectangles, node rectangles, ids and error codes. The fixture supplies
// the supplier, the resources and two helpers, one for each constructor form, and Root() takes the
// definition's root out of the dialog's container. Tests that count nodes or record rectangles use
// CountingFactory, whose nodes move this counter up when made and down when destroyed. It is
// shared by the whole file, so a node left over from one test also shifts the counts read by a
// later one.
int gLiveNodes = 0;

// The definition's root as the factory makes it: it logs every rectangle it
// is given together with the one its parent has at that moment.
class RecordingView : public UI_LayoutView {
public:
    RecordingView() { ++gLiveNodes; }
    ~RecordingView() override { --gLiveNodes; }
    struct Set {
        RectT<float> rect;
        RectT<float> parentRect;
        bool hasParent;
    };
    // The record is made before the base class takes the rectangle, so parentRect is what the
    // parent had when the call arrived, not what may follow from it. That is how the resizing test
    // tells that the container came first and the root second.
    void UI_SetLocalRectF(const RectT<float>& rect) override
    {
        UI_Node* parent = UI_GetParentNode();
        sets.push_back(Set{rect, parent ? parent->UI_GetLocalRectF(false) : RectT<float>(), parent != nullptr});
        UI_LayoutView::UI_SetLocalRectF(rect);
    }
    std::vector<Set> sets;
};

class CountedButton : public UI_TextButton {
public:
    CountedButton() { ++gLiveNodes; }
    ~CountedButton() override { --gLiveNodes; }
};

// The class names are those ButtonsDefinition() gives its tags. For "text", the note, the result
// is null, so a tree built from the whole definition adds 3 to the counter, the view and two
// buttons, and not 4. A further class counted here changes the 3 the tests expect.
intrusive_ptr<UI_Node> CountingFactory(const UTF16String& className)
{
    if (className == UTF16String(L"view"))
        return intrusive_ptr<UI_Node>(new RecordingView);
    if (className == UTF16String(L"button"))
        return intrusive_ptr<UI_Node>(new CountedButton);
    return intrusive_ptr<UI_Node>();
}

// "Einstellungen für Öl", the title in UTF-16.
const UTF16String kTitle(L"Einstellungen f\u00fcr \u00d6l");

// RECT holds edges and RectT a position with width and height, hence the subtraction. If
// GetClientRect fails, r keeps its zeros and the comparison with a real size fails rather than
// reading stray values.
RectT<long> ClientOf(const UI_ArchivedDialog& dialog)
{
    RECT r = {};
    GetClientRect(dialog.GetPlatformWindow(false), &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

class ArchivedDialogTest : public ::testing::Test {
protected:
    ArchivedDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    // Translations sit in a process-wide Localizer, so a label translated in one test would
    // otherwise show up in the next.
    ~ArchivedDialogTest() override { zarncore::config::Localizer::Get().ClearTranslations(); }

    // The lower-case default name differs from the "ButtonsDialog" the resources know, so a plain
    // call also passes through their match without regard to case.
    intrusive_ptr<UI_ArchivedDialog> FromResources(const zarnui::utility::ResourceManager* rm,
                                                   const char* name = "buttonsdialog",
                                                   const UI_NodeFactory& factory = UI_NodeFactory())
    {
        return intrusive_ptr<UI_ArchivedDialog>(new UI_ArchivedDialog(
            supplier.get(), rm, name, kTitle, nullptr, true, true, PointT<float>(50, 40), factory, false));
    }
    intrusive_ptr<UI_ArchivedDialog> FromText(const UTF8String& text, const UI_NodeFactory& factory = UI_NodeFactory())
    {
        return intrusive_ptr<UI_ArchivedDialog>(new UI_ArchivedDialog(
            supplier.get(), text, kTitle, nullptr, false, true, PointT<float>(50, 40), factory, false));
    }
    // Null unless the container has exactly one child, so a test that asserts a root also asserts
    // that nothing was put beside it.
    static intrusive_ptr<UI_Node> Root(const UI_ArchivedDialog& dialog)
    {
        const intrusive_ptr<OS_DialogViewContainer> container = dialog.GetDialogViewContainer();
        if (!container || container->ChildSize() != 1)
            return intrusive_ptr<UI_Node>();
        return container->ChildGet(0);
    }

    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestResources resources;
};

} // namespace

TEST_F(ArchivedDialogTest, BothFormsFillTheClientAreaWithTheLaidOutRootAndTakeTheTitleAsId)
{
    // The size the builder's layout gives the root on its own.
    UI_NodeIDMap ids;
    // The expected size comes from a build without a dialog instead of the 363 x 124 written into
    // the definition, so the test holds whatever size the layout settles on. It reads Definition()
    // directly and leaves no entry in the resources' log.
    const intrusive_ptr<UI_Node> alone = UI_NodeBuilder(Definition()).Build(supplier.get(), ids, UI_NodeFactory());
    ASSERT_TRUE(alone);
    const RectT<float> laidOut = alone->UI_GetLocalRectF(false);
    ASSERT_GT(laidOut.width, 0);

    struct Case {
        const char* name;
        intrusive_ptr<UI_ArchivedDialog> dialog;
    };
    const Case cases[] = {{"resource", FromResources(&resources)}, {"text", FromText(Definition())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UI_ArchivedDialog& dialog = *c.dialog;
        ASSERT_TRUE(dialog.GetPlatformWindow(false));
        EXPECT_EQ(ClientOf(dialog), RectT<long>(0, 0, long(laidOut.width), long(laidOut.height)));
        const intrusive_ptr<UI_Node> root = Root(dialog);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->UI_GetLocalRectF(false), RectT<float>(0, 0, laidOut.width, laidOut.height));
        EXPECT_EQ(root->UI_GetLocalRectF(true), RectT<float>(0, 0, laidOut.width, laidOut.height));
        EXPECT_TRUE(root->UI_IsShown());
        EXPECT_EQ(dialog.GetDialogViewContainer()->UI_GetLocalRectF(true), root->UI_GetLocalRectF(true));
        EXPECT_EQ(dialog.UI_GetNodeID(), zarncore::utility::UTF16to8(kTitle));
        // The spelled-out bytes catch a conversion that is wrong on both sides of the comparison
        // above: in UTF-8, U+00FC is C3 BC and U+00D6 is C3 96.
        EXPECT_EQ(dialog.UI_GetNodeID(), "Einstellungen f\xc3\xbcr \xc3\x96l");
    }
    // Centred at its real size, not at the size it was made with: centring
    // once more moves nothing.
    const RectT<long> placed = cases[0].dialog->UI_GetGlobalStructureRect();
    cases[0].dialog->Center();
    EXPECT_EQ(cases[0].dialog->UI_GetGlobalStructureRect(), placed);
    // Asked under the name handed in and the type "xml"; the match without
    // regard to case is the resource manager's.
    EXPECT_EQ(resources.asked, std::vector<std::string>({"buttonsdialog/xml"}));
}

TEST_F(ArchivedDialogTest, ButtonsReadTheirLocalisedLabelsAndATranslationWins)
{
    struct Case {
        const char* name;
        const wchar_t* okTranslation;
        const wchar_t* ok;
        const wchar_t* cancel;
    };
    const Case cases[] = {{"defaults", nullptr, L"OK", L"Cancel"},
                          {"translated", L"Einverstanden", L"Einverstanden", L"Cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous round's translation before the dialog is built. In
        // "($$$/zarnui/dialogs/OK=OK)" the key is zarnui/dialogs/OK and the text after the equals
        // sign the default: the first round reads OK, the second Einverstanden. Cancel has no
        // translation in either round and keeps its default.
        zarncore::config::Localizer::Get().ClearTranslations();
        if (c.okTranslation)
            zarncore::config::Localizer::Get().SetTranslation("zarnui/dialogs/OK", UTF16String(c.okTranslation));
        const intrusive_ptr<UI_ArchivedDialog> dialog = FromResources(&resources);
        EXPECT_EQ(dialog->GetNodeForIDAs<UI_TextButton>("ok")->GetText(), UTF16String(c.ok));
        EXPECT_EQ(dialog->GetNodeForIDAs<UI_TextButton>("cancel")->GetText(), UTF16String(c.cancel));
    }
}

TEST_F(ArchivedDialogTest, LookupsByIdFindTheDefinitionsNodesAndRefuseOthers)
{
    const intrusive_ptr<UI_ArchivedDialog> dialog = FromResources(&resources);
    const intrusive_ptr<UI_Node> root = Root(*dialog);
    ASSERT_TRUE(root);
    const intrusive_ptr<UI_Node> ok = dialog->GetNodeForID("ok");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->UI_IsChildOf(*root));
    EXPECT_EQ(dialog->GetNodeForIDAs<zarnui::controls::UI_Button>("ok"), ok.get());
    EXPECT_TRUE(dialog->GetNodeForIDAs<UI_StaticText>("note"));

    struct Case {
        const char* name;
        const char* id;
    };
    // Ids match exactly; the dialog's own id is no node of the definition.
    const Case missing[] = {{"unknown", "help"}, {"other case", "OK"}, {"empty", ""}, {"title", "UI_Dialog"}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        // The two lookups answer a miss differently: GetNodeForID returns null, while
        // GetNodeForIDAs raises, which is why the tests use its result without a null check.
        EXPECT_FALSE(dialog->GetNodeForID(c.id));
        EXPECT_TRUE(RaisesError([&] { dialog->GetNodeForIDAs<UI_TextButton>(c.id); }, 105, 21));
    }
    // A node of another class fails the same way.
    EXPECT_TRUE(RaisesError([&] { dialog->GetNodeForIDAs<UI_TextButton>("note"); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { dialog->GetNodeForIDAs<UI_StaticText>("ok"); }, 105, 21));
}

TEST_F(ArchivedDialogTest, ResizingGivesTheContainerThenTheRootTheClientRectangle)
{
    const intrusive_ptr<UI_ArchivedDialog> dialog =
        FromResources(&resources, "ButtonsDialog", UI_NodeFactory(&CountingFactory));
    // The pointer outlives the reference Root() returned because the dialog's container keeps the
    // root; it is good only while the dialog lives.
    RecordingView* root = dynamic_cast<RecordingView*>(Root(*dialog).get());
    ASSERT_TRUE(root);
    const HWND hwnd = dialog->GetPlatformWindow(false);
    RECT outer = {};
    GetWindowRect(hwnd, &outer);

    struct Case {
        const char* name;
        int grow;
    };
    // Each growth is counted from the first outer size, not from the round before, and the height
    // takes half of it: 120 adds 120 x 60, -60 takes away 60 x 30. The 0 comes last because only
    // after another round is it a change of size at all.
    const Case cases[] = {{"larger", 120}, {"smaller", -60}, {"back", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->sets.clear();
        SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + c.grow, outer.bottom - outer.top + c.grow / 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // SetWindowPos sends the size messages before it returns, as the window belongs to this
        // thread, so nothing has to be pumped first. The client size is read back because the
        // frame takes its share of the outer size.
        const RectT<long> client = ClientOf(*dialog);
        const RectT<float> expected(0, 0, float(client.width), float(client.height));
        ASSERT_FALSE(root->sets.empty());
        // When the root heard of the size, its container had it already.
        const RecordingView::Set& last = root->sets.back();
        EXPECT_EQ(last.rect, expected);
        EXPECT_TRUE(last.hasParent);
        EXPECT_EQ(last.parentRect, expected);
        EXPECT_EQ(root->UI_GetLocalRectF(true), expected);
        EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRectF(true), expected);
    }
}

TEST_F(ArchivedDialogTest, WithoutResourceManagerTheDialogStaysEmptyAndOnlyItsContainerFollowsTheSize)
{
    // Not resizable: under Wine a window with a sizing frame is never
    // narrower than a client area of 104.
    const intrusive_ptr<UI_ArchivedDialog> dialog(new UI_ArchivedDialog(
        supplier.get(), nullptr, "ButtonsDialog", kTitle, nullptr, true, false, PointT<float>(50, 40),
        UI_NodeFactory(), false));
    ASSERT_TRUE(dialog->GetPlatformWindow(false));
    EXPECT_EQ(ClientOf(*dialog), RectT<long>(0, 0, 100, 100));
    EXPECT_EQ(dialog->UI_GetNodeID(), "UI_Dialog");
    EXPECT_EQ(dialog->GetDialogViewContainer()->ChildSize(), 0u);
    EXPECT_FALSE(dialog->GetNodeForID("ok"));
    EXPECT_TRUE(RaisesError([&] { dialog->GetNodeForIDAs<UI_TextButton>("ok"); }, 105, 21));

    dialog->SetContentSize(PointT<float>(240, 130));
    EXPECT_EQ(ClientOf(*dialog), RectT<long>(0, 0, 240, 130));
    EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRectF(true), RectT<float>(0, 0, 240, 130));
    EXPECT_EQ(dialog->GetDialogViewContainer()->ChildSize(), 0u);
}

TEST_F(ArchivedDialogTest, WhatAHostGetsWrongRaisesAndLeavesNothingBehind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const NativeObjectSnapshot before;
    struct Case {
        const char* name;
        std::function<void()> make;
        long facility;
        long code;
    };
    const UI_NodeFactory counting(&CountingFactory);
    const Case cases[] = {
        {"missing resource", [&] { FromResources(&resources, "PagedDialog", counting); }, 105, 20},
        {"text that is no definition", [&] { FromText("<plist><dict>", counting); }, 105, 40},
        {"position no number",
         [&] {
             // The error is to come from the constructor itself, so a plain local is enough and no
             // reference to the dialog ever gets out.
             UI_ArchivedDialog d(supplier.get(), &resources, "ButtonsDialog", kTitle, nullptr, false, false,
                                 PointT<float>(nan, 0), counting, false);
         },
         105, 25},
        {"text form, position infinite",
         [&] {
             UI_ArchivedDialog d(supplier.get(), Definition(), kTitle, nullptr, false, false, PointT<float>(0, inf),
                                 counting, false);
         },
         105, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.make, c.facility, c.code));
        EXPECT_EQ(gLiveNodes, 0);
    }
    EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
}

TEST_F(ArchivedDialogTest, ManyDialogsMadeAndDestroyedGiveBackEveryNodeAndNativeObject)
{
    const UI_NodeFactory counting(&CountingFactory);
    // One warm-up round: fonts and caches the library keeps for good.
    FromResources(&resources, "ButtonsDialog", counting);
    const NativeObjectSnapshot before;
    for (int round = 0; round < 40; ++round) {
        const intrusive_ptr<UI_ArchivedDialog> dialog = round % 2 ? FromResources(&resources, "ButtonsDialog", counting)
                                                                   : FromText(Definition(), counting);
        // One dialog's worth: the view and two buttons. The dialog of the round before was let go
        // at the end of its round, so a tree that stayed alive would show here as 6.
        ASSERT_EQ(gLiveNodes, 3);
        dialog->SetContentSize(PointT<float>(400 + round, 200));
    }
    EXPECT_EQ(gLiveNodes, 0);
    EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
}

namespace {

// The host's page: the two reactions are its own.
class HostPage : public UI_ArchivedPageBase {
public:
    // The upper-case default name again relies on the resources' match without regard to case. The
    // counting factory makes the page's nodes show in gLiveNodes; the page itself is not counted.
    HostPage(const zarnui::pinxel::SupplierInterface* supplier, const zarnui::utility::ResourceManager* rm,
             const wchar_t* resourceName = L"BUTTONSDIALOG")
        : UI_ArchivedPageBase(supplier, rm, UTF16String(resourceName), 7, UTF16String(L"Buttons"),
                              UI_NodeFactory(&CountingFactory))
    {
    }
    void ProcessOK() override {}
    void ProcessCancel() override {}
};

} // namespace

TEST_F(ArchivedDialogTest, APageBuildsAParentlessRootThatLivesAsLongAsThePageHoldsIt)
{
    intrusive_ptr<UI_Node> kept;
    {
        intrusive_ptr<HostPage> page(new HostPage(supplier.get(), &resources));
        EXPECT_EQ(resources.asked, std::vector<std::string>({"BUTTONSDIALOG/xml"}));
        kept = page->GetRoot();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->UI_GetParentNode(), nullptr);
        EXPECT_NE(kept.get(), page.get());
        EXPECT_EQ(page->ChildSize(), 0u);
        const intrusive_ptr<UI_Node> ok = page->GetNodeForID("ok");
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->UI_IsChildOf(*kept));
        EXPECT_FALSE(page->GetNodeForID("help"));
        EXPECT_EQ(gLiveNodes, 3);
    }
    // The host's reference keeps the tree; letting it go ends it.
    EXPECT_EQ(gLiveNodes, 3);
    kept.reset();
    EXPECT_EQ(gLiveNodes, 0);

    intrusive_ptr<HostPage> empty(new HostPage(supplier.get(), nullptr));
    EXPECT_FALSE(empty->GetRoot());
    // The failing constructor must release whatever it had made. The page without resources has no
    // root, so the count afterwards speaks for the failed page alone.
    EXPECT_TRUE(RaisesError([&] { intrusive_ptr<HostPage> missing(new HostPage(supplier.get(), &resources, L"nothing")); },
                            105, 20));
    EXPECT_EQ(gLiveNodes, 0);
}
