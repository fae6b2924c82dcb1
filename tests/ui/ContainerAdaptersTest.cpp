// The adapters of the container, tab, popup and list controls: what each
// makes, the keys its section writes and reads (with the defaults an absent
// key gives), popup localisation, and how the scroll view and the splitter
// view take the children a definition gives them.
#include "NativeObjectCountsSupport.h"
#include "TestSupport.h"

#include "UI_ContainerAdapters.h"
#include "UI_NodeArchive.h"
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

#include "Localizer.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using namespace zarnui::controls;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;

namespace {

// The error a broken contract must raise, given to RaisesError as a facility and code pair. The
// font-size test and the splitter's refused children share it, so both expect the same kind of
// error.
const long kContractFacility = 105;
const long kContractCode = 25;

// Keeps the order of the literals and turns an empty literal into an empty text, which the popup
// tests use as a separator between items. The literals must stay plain ASCII, as AsciiToUTF16 does
// the conversion.
std::vector<UTF16String> Texts(std::initializer_list<const char*> texts)
{
    std::vector<UTF16String> out;
    for (const char* text : texts)
        out.push_back(AsciiToUTF16(text));
    return out;
}

// The tab-stop ruler's adapter is internal: found by its name only.
const UI_NodeAdapterBase* TabStopAdapter()
{
    // The lookup needs the adapter to have been made already, so nothing may call this before
    // MakeLibraryAdapters has run; SetUp sees to that order.
    return UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("zarnui::controls::UI_TabStop"));
}

// Makes the library's adapters before every test body, because the tests look adapters up by name
// and through the getters and would otherwise depend on which test ran first.
class ContainerAdapters : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeLibraryAdapters();
        // Checked here because the other tests put this pointer in their adapter tables and call
        // through it. A fatal failure in SetUp keeps the test body from running, so a null adapter
        // is never dereferenced there.
        ASSERT_NE(nullptr, TabStopAdapter()) << "the library makes every adapter of the family";
    }
};

// Returns the node and leaves its tag in the caller's variable, so the tag stays referenced while
// the caller examines the node. Any tag the variable held before is replaced.
intrusive_ptr<UI_Node> Made(const UI_NodeAdapterBase* adapter, intrusive_ptr<UI_NodeTag>& tag)
{
    tag = adapter->CreateObject();
    return tag->GetNode();
}

} // namespace

TEST_F(ContainerAdapters, EachAdapterMakesItsControlUnderItsRegisteredNameAndBase)
{
    // A predicate that returns true or false instead of raising expectations itself; the loop
    // below reports a false under the case's name.
    typedef std::function<bool(UI_Node*)> Check;
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        // Null stands for the button adapter, which the loop then compares by its registered name
        // instead of by pointer.
        const UI_NodeAdapterBase* base;
        bool children;
        // The size the adapter reports, not the size of the node it makes: the splitter's row has
        // 80 x 19 here while its check wants a node of 100 x 100.
        PointT<float> defaultSize;
        Check made;
    } cases[] = {
        {"zarnui::controls::UI_PathBar", GetUI_PathBarAdapter(), GetUI_SubViewAdapter(), false,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_PathBar); }},
        {"zarnui::controls::UI_Popup", GetUI_PopupAdapter(), nullptr, false, PointT<float>(80, 19),
         [](UI_Node* n) {
             // typeid demands the exact class. A dynamic_cast would also accept a picture popup
             // here, since that class derives from UI_Popup.
             return typeid(*n) == typeid(UI_Popup) &&
                    static_cast<UI_Popup*>(n)->GetPopupType() == kPopupTypePlain;
         }},
        {"zarnui::controls::UI_PicturePopup", GetUI_PicturePopupAdapter(), nullptr, false, PointT<float>(80, 19),
         [](UI_Node* n) { return typeid(*n) == typeid(UI_PicturePopup); }},
        {"zarnui::controls::UI_Popup_Combo", GetUI_PopupEditAdapter(), nullptr, false, PointT<float>(80, 19),
         [](UI_Node* n) {
             // The editable popup is the same class as the plain one, so the popup type is what
             // tells the two rows apart.
             return typeid(*n) == typeid(UI_Popup) &&
                    static_cast<UI_Popup*>(n)->GetPopupType() == kPopupTypeTypeAhead;
         }},
        {"zarnui::controls::UI_ScrollView", GetUI_ScrollViewAdapter(), GetUI_SubViewAdapter(), true,
         PointT<float>(80, 19),
         [](UI_Node* n) {
             // The cast gives null for a node of another class. The typeid test comes first in the
             // && chain below, so a null view is not used; keep that order when adding conditions.
             UI_ScrollView* view = dynamic_cast<UI_ScrollView*>(n);
             return typeid(*n) == typeid(UI_ScrollView) && view->GetFlags().Get() == 0 &&
                    view->GetContentView()->ChildSize() == 0;
         }},
        {"zarnui::controls::UI_TabStop", TabStopAdapter(), GetUI_ControlViewAdapter(), false, PointT<float>(80, 19),
         [](UI_Node* n) { return typeid(*n) == typeid(UI_TabStop); }},
        {"zarnui::controls::UI_TabWell", GetUI_TabWellAdapter(), GetUI_SubViewAdapter(), false,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_TabWell); }},
        // A new splitter is 100 x 100 although the adapter's default size is
        // that of every control.
        {"zarnui::controls::UI_SplitterView", GetUI_SplitterViewAdapter(), GetUI_SubViewAdapter(), true,
         PointT<float>(80, 19),
         [](UI_Node* n) {
             // As with the scroll view, the typeid test must stay first in the chain, since it
             // guards every use of the cast pointer after it.
             UI_SplitterView* s = dynamic_cast<UI_SplitterView*>(n);
             return typeid(*n) == typeid(UI_SplitterView) &&
                    s->GetSplitDirection() == UI_SplitterView::kSplitHorizontal &&
                    s->GetSplitPercentage() == 0.5f && s->GetBarThickness() == 6.0f &&
                    n->UI_GetLocalRectF(true) == RectT<float>(0, 0, 100, 100);
         }},
        {"zarnui::controls::UI_ListBox", GetUI_ListBoxAdapter(), GetUI_SubViewAdapter(), false,
         PointT<float>(100, 200),
         [](UI_Node* n) { return typeid(*n) == typeid(UI_ListBox) && n->ChildSize() > 0; }},
        {"zarnui::controls::UI_TabContainer", GetUI_TabContainerAdapter(), GetUI_SubViewAdapter(), false,
         PointT<float>(240, 160), [](UI_Node* n) { return typeid(*n) == typeid(UI_TabContainer); }},
        {"zarnui::controls::UI_TabView", GetUI_TabViewAdapter(), GetUI_SubViewAdapter(), true,
         PointT<float>(100, 100), [](UI_Node* n) { return typeid(*n) == typeid(UI_TabView); }},
        // Initialised: the tree holds its scroll view already.
        {"zarnui::controls::UI_MultiColumnTree", GetUI_MultiColumnTreeAdapter(), GetUI_SubViewAdapter(), false,
         PointT<float>(100, 200),
         [](UI_Node* n) {
             UI_MultiColumnTree* tree = dynamic_cast<UI_MultiColumnTree*>(n);
             return typeid(*n) == typeid(UI_MultiColumnTree) && tree->GetScrollView();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks the registration both ways: the name finds the adapter and the adapter gives back
        // the same name. The pointer comparison also shows that the getter and the lookup share
        // one object.
        EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16(c.name)));
        EXPECT_EQ(AsciiToUTF16(c.name), c.adapter->GetName());
        if (c.base)
            EXPECT_EQ(c.base, c.adapter->GetBaseAdapter());
        else
            EXPECT_EQ(AsciiToUTF16("zarnui::controls::UI_Button"), c.adapter->GetBaseAdapter()->GetName());
        EXPECT_TRUE(c.adapter->CanCreateObject());
        EXPECT_EQ(c.children, c.adapter->CanHaveChildren());
        EXPECT_EQ(c.defaultSize, c.adapter->GetDefaultSize());

        intrusive_ptr<UI_NodeTag> tag;
        intrusive_ptr<UI_Node> node = Made(c.adapter, tag);
        ASSERT_TRUE(node);
        EXPECT_TRUE(c.made(node.get()));
        // A node must lead back to the adapter that made it. For the plain and the editable popup
        // the class alone cannot decide this, as both are UI_Popup and yet two different adapters
        // are expected.
        EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForNode(node.get()));
    }
    // The editable popup is found under its registered name only.
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("zarnui::controls::UI_PopupEdit")));
}

namespace {

// One adapter with keys: a node made with non-default values, the keys its
// section must hold, and a comparison of two nodes on those values.
struct KeyedCase {
    const char* name;
    const UI_NodeAdapterBase* adapter;
    // In the order GetPropertyNames appends them, since the test compares names position by
    // position.
    std::vector<const char*> keys;
    // Makes a fresh node on each call. The test needs two per case, one to write from and one to
    // read into, so that a value can only reach the second through the section.
    std::function<intrusive_ptr<UI_Node>()> make;
    std::function<void(UI_Node*)> setNonDefault;
    std::function<void(UI_Node* written, UI_Node* read)> expectSame;
};

std::vector<KeyedCase> KeyedCases()
{
    // One setter and one comparison serve all three popup rows. The static_cast to UI_Popup also
    // holds for the picture popup, which derives from it.
    auto popupSetter = [](UI_Node* n) {
        UI_Popup* p = static_cast<UI_Popup*>(n);
        p->SetAlwaysNotify(true);
        p->SetDrawDivider(true);
        p->SetFontSize(14.5f);
        // Three entries, the middle one empty: a section that dropped or merged the separator
        // would read back two items and fail the comparison.
        p->SetItems(Texts({"Red", "", "Blue"}));
    };
    auto popupSame = [](UI_Node* w, UI_Node* r) {
        UI_Popup* a = static_cast<UI_Popup*>(w);
        UI_Popup* b = static_cast<UI_Popup*>(r);
        EXPECT_TRUE(b->GetAlwaysNotify());
        EXPECT_TRUE(b->GetDrawDivider());
        EXPECT_EQ(14.5f, b->GetFontSize());
        // The separator survives as an empty text between the two items.
        EXPECT_EQ(a->GetItems(), b->GetItems());
    };
    // The three popup adapters must write the same four keys in the same order, so a key added to
    // one of them has to be added to the others or given a list of its own.
    std::vector<const char*> popupKeys = {"alwaysNotify", "drawDivider", "fontSize", "popupItems"};
    return {
        {"popup", GetUI_PopupAdapter(), popupKeys, [] { return new UI_Popup(kPopupTypePlain); }, popupSetter,
         popupSame},
        {"editable popup", GetUI_PopupEditAdapter(), popupKeys, [] { return new UI_Popup(kPopupTypeTypeAhead); },
         popupSetter, popupSame},
        {"picture popup", GetUI_PicturePopupAdapter(), popupKeys, [] { return new UI_PicturePopup; },
         popupSetter, popupSame},
        {"splitter", GetUI_SplitterViewAdapter(), {"splitHorizontal"}, [] { return new UI_SplitterView; },
         [](UI_Node* n) {
             // Direction 0 is the non-default one: an absent key gives 1.
             static_cast<UI_SplitterView*>(n)->SetSplitDirection(UI_SplitterView::kSplitHorizontal);
         },
         [](UI_Node*, UI_Node* r) {
             // A new splitter already splits this way, so what fails here is a section that loses
             // the key or inverts it: either would turn the splitter vertical.
             EXPECT_EQ(UI_SplitterView::kSplitHorizontal, static_cast<UI_SplitterView*>(r)->GetSplitDirection());
         }},
        {"multi-column tree", GetUI_MultiColumnTreeAdapter(), {"wantsFocus"},
         [] { return new UI_MultiColumnTree(1, 18.0f); },
         [](UI_Node* n) { static_cast<UI_MultiColumnTree*>(n)->SetWantsKeyboardFocus(true); },
         [](UI_Node*, UI_Node* r) { EXPECT_TRUE(static_cast<UI_MultiColumnTree*>(r)->GetWantsKeyboardFocus()); }},
        {"tab page", GetUI_TabViewAdapter(), {"name"}, [] { return new UI_TabView; },
         [](UI_Node* n) { static_cast<UI_TabView*>(n)->SetName(AsciiToUTF16("$$$/zarnui/test/Page=Page")); },
         [](UI_Node*, UI_Node* r) {
             // The page's name is not localised.
             EXPECT_EQ(AsciiToUTF16("$$$/zarnui/test/Page=Page"), static_cast<UI_TabView*>(r)->GetName());
         }},
    };
}

} // namespace

TEST_F(ContainerAdapters, SectionsWriteEveryKeyAndReadThemBack)
{
    for (const KeyedCase& c : KeyedCases()) {
        SCOPED_TRACE(c.name);
        std::vector<UTF16String> names;
        // A marker put in first. It takes index 0, so the adapter's own names start at 1, which is
        // why the loop below compares keys[i] with names[i + 1].
        names.push_back(AsciiToUTF16("kept"));
        // The node is null on purpose: the names of a section must be available without any node
        // to ask.
        c.adapter->GetPropertyNames(intrusive_ptr<UI_Node>(), names);
        // Fatal because the loop below indexes names up to keys.size(); a shorter list would be
        // read past its end.
        ASSERT_EQ(c.keys.size() + 1, names.size()) << "names are appended, not replaced";
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(AsciiToUTF16(c.keys[i]), names[i + 1]);

        intrusive_ptr<UI_Node> written = c.make();
        c.setNonDefault(written.get());
        PropList section;
        c.adapter->GetProperties(written, section, true);
        // The equal count together with the check of each key shows the section holds these keys
        // and no others. For a popup that means exactly four entries.
        EXPECT_EQ(c.keys.size(), section.size());
        for (const char* key : c.keys)
            EXPECT_TRUE(section.Has(key)) << key;

        // A second node with its initial values, so the values compared below must have come from
        // the section.
        intrusive_ptr<UI_Node> read = c.make();
        c.adapter->SetProperties(read, section);
        c.expectSame(written.get(), read.get());
    }
}

TEST_F(ContainerAdapters, AbsentKeysGiveTheSectionsDefaultsNotTheNewControls)
{
    // A popup that draws its divider (as a new one does) and differs from
    // the section defaults everywhere else.
    auto busyPopup = [](UI_Popup* p) {
        // Each value differs from what the section gives for an absent key: true against false
        // twice, 20 against 11, and two items against none. A value left unread would therefore
        // show.
        p->SetAlwaysNotify(true);
        p->SetDrawDivider(true);
        p->SetFontSize(20);
        p->SetItems(Texts({"a", "b"}));
    };
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        std::function<intrusive_ptr<UI_Node>()> make;
        std::function<void(UI_Node*)> expect;
    } cases[] = {
        // A bare text popup section keeps the items.
        {"popup", GetUI_PopupAdapter(),
         [&] {
             // Returned as a pointer to the base node, which keeps the popup referenced after the
             // local pointer goes. The lambda captures busyPopup by reference, so it must be
             // called while the test is still running, as the loop below does.
             intrusive_ptr<UI_Popup> p(new UI_Popup(kPopupTypePlain));
             busyPopup(p.get());
             return p;
         },
         [](UI_Node* n) {
             UI_Popup* p = static_cast<UI_Popup*>(n);
             EXPECT_FALSE(p->GetAlwaysNotify());
             EXPECT_FALSE(p->GetDrawDivider());
             EXPECT_EQ(11.0f, p->GetFontSize());
             EXPECT_EQ(Texts({"a", "b"}), p->GetItems());
         }},
        // A bare picture popup section clears them; it applies to a text
        // popup too.
        {"picture popup", GetUI_PicturePopupAdapter(),
         [&] {
             intrusive_ptr<UI_PicturePopup> p(new UI_PicturePopup);
             busyPopup(p.get());
             return p;
         },
         [](UI_Node* n) {
             UI_Popup* p = static_cast<UI_Popup*>(n);
             EXPECT_FALSE(p->GetAlwaysNotify());
             EXPECT_FALSE(p->GetDrawDivider());
             EXPECT_FALSE(static_cast<UI_PicturePopup*>(p)->ShouldDrawPopupArrow());
             EXPECT_EQ(11.0f, p->GetFontSize());
             EXPECT_TRUE(p->GetItems().empty());
         }},
        {"text popup under a picture popup section", GetUI_PicturePopupAdapter(),
         [&] {
             // The section of a derived class applied to a plain UI_Popup: it must act on what the
             // popup has in common with the picture popup, without assuming the derived class.
             intrusive_ptr<UI_Popup> p(new UI_Popup(kPopupTypePlain));
             busyPopup(p.get());
             return p;
         },
         [](UI_Node* n) {
             EXPECT_TRUE(static_cast<UI_Popup*>(n)->GetItems().empty());
             EXPECT_FALSE(static_cast<UI_Popup*>(n)->GetDrawDivider());
         }},
        {"splitter", GetUI_SplitterViewAdapter(), [] { return new UI_SplitterView; },
         [](UI_Node* n) {
             // A new splitter is horizontal, so a vertical one shows that the section set its own
             // default and did not merely leave the control alone.
             EXPECT_EQ(UI_SplitterView::kSplitVertical, static_cast<UI_SplitterView*>(n)->GetSplitDirection());
         }},
        {"multi-column tree", GetUI_MultiColumnTreeAdapter(),
         [] {
             intrusive_ptr<UI_MultiColumnTree> tree(new UI_MultiColumnTree(1, 18.0f));
             tree->SetWantsKeyboardFocus(true);
             return tree;
         },
         [](UI_Node* n) { EXPECT_FALSE(static_cast<UI_MultiColumnTree*>(n)->GetWantsKeyboardFocus()); }},
        {"tab page", GetUI_TabViewAdapter(),
         [] {
             intrusive_ptr<UI_TabView> page(new UI_TabView);
             page->SetName(AsciiToUTF16("Old"));
             return page;
         },
         [](UI_Node* n) { EXPECT_TRUE(static_cast<UI_TabView*>(n)->GetName().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.make();
        // Keys of the wrong kind count as absent.
        PropList section;
        // The popup held 20 and the section offers the integer 30, but the expected size is 11: a
        // value of another kind is neither converted nor treated as a reason to keep the old size.
        section.SetInt32("fontSize", 30);
        section.SetUString("drawDivider", AsciiToUTF16("yes"));
        section.SetUString("popupItems", AsciiToUTF16("x"));
        // Integer 1 would mean horizontal if it were converted to a bool. The splitter case
        // expects vertical, the result of an absent key.
        section.SetInt32("splitHorizontal", 1);
        section.SetInt32("wantsFocus", 1);
        section.SetBool("name", true);
        c.adapter->SetProperties(node, section);
        c.expect(node.get());
    }
}

TEST_F(ContainerAdapters, NodesOfAnotherClassAreLeftAloneAndKeylessSectionsIgnoreKeys)
{
    // Holds a well-typed value for every key of the family, so a section that failed to check the
    // class of its node would find something to apply.
    PropList full;
    full.SetBool("alwaysNotify", true);
    full.SetBool("drawDivider", true);
    // A popup section raises an error for this value when it is given a popup. The absence of an
    // error below thus also shows that the section turns away before it uses the value.
    full.SetFloat("fontSize", std::numeric_limits<float>::quiet_NaN());
    full.SetUStringArray("popupItems", Texts({"x"}));
    full.SetBool("splitHorizontal", true);
    full.SetBool("wantsFocus", true);
    full.SetUString("name", AsciiToUTF16("n"));

    const UI_NodeAdapterBase* adapters[] = {
        GetUI_PathBarAdapter(),     GetUI_PopupAdapter(),          GetUI_PicturePopupAdapter(),
        GetUI_PopupEditAdapter(),   GetUI_ScrollViewAdapter(),     GetUI_TabWellAdapter(),
        GetUI_SplitterViewAdapter(), GetUI_ListBoxAdapter(),       GetUI_TabContainerAdapter(),
        GetUI_TabViewAdapter(),     GetUI_MultiColumnTreeAdapter(), TabStopAdapter(),
    };
    for (const UI_NodeAdapterBase* adapter : adapters) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(adapter->GetName()));
        // A plain subview (and for the popups' sections, a button that is no
        // popup would do the same): nothing written, nothing read, no error.
        intrusive_ptr<UI_Node> stranger(new UI_SubView);
        // The id gives the plain subview some state of its own, which must come through the write,
        // the read and the localisation unchanged.
        stranger->UI_SetNodeID("stranger");
        PropList written;
        adapter->GetProperties(stranger, written, true);
        EXPECT_TRUE(written.empty());
        EXPECT_NO_THROW(adapter->SetProperties(stranger, full));
        EXPECT_NO_THROW(adapter->Localize(stranger));
        EXPECT_EQ(UTF8String("stranger"), stranger->UI_GetNodeID());
        EXPECT_EQ(0u, stranger->ChildSize());
    }

    // The sections without keys write nothing for their own controls either,
    // and reading one changes nothing.
    const UI_NodeAdapterBase* keyless[] = {GetUI_PathBarAdapter(), GetUI_ScrollViewAdapter(),
                                           GetUI_TabWellAdapter(), GetUI_ListBoxAdapter(),
                                           GetUI_TabContainerAdapter(), TabStopAdapter()};
    for (const UI_NodeAdapterBase* adapter : keyless) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(adapter->GetName()));
        intrusive_ptr<UI_NodeTag> tag;
        // The adapter's own control this time, so an empty result says that the section has no
        // keys and not that it declined the node.
        intrusive_ptr<UI_Node> node = Made(adapter, tag);
        std::vector<UTF16String> names;
        adapter->GetPropertyNames(node, names);
        EXPECT_TRUE(names.empty());
        PropList written;
        adapter->GetProperties(node, written, true);
        EXPECT_TRUE(written.empty());
        // Counted after the node is made because some of these controls come with children of
        // their own; a new list box, for one, already has some.
        const unsigned children = node->ChildSize();
        EXPECT_NO_THROW(adapter->SetProperties(node, full));
        EXPECT_EQ(children, node->ChildSize());
    }
}

TEST_F(ContainerAdapters, AFontSizeThePopupWouldRefuseLeavesThePopupUntouched)
{
    // One value below the range and two that are not finite. A check written as size < 0 alone
    // would let NaN through, since every ordered comparison with NaN is false.
    const float kBad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const UI_NodeAdapterBase* adapters[] = {GetUI_PopupAdapter(), GetUI_PicturePopupAdapter()};
    for (const UI_NodeAdapterBase* adapter : adapters) {
        for (float bad : kBad) {
            SCOPED_TRACE(zarncore::utility::UTF16to8(adapter->GetName()) + " " + std::to_string(bad));
            intrusive_ptr<UI_NodeTag> tag;
            intrusive_ptr<UI_Node> node = Made(adapter, tag);
            UI_Popup* popup = static_cast<UI_Popup*>(node.get());
            popup->SetItems(Texts({"kept"}));
            // The divider is on and the section below asks for off, so the popup's old state and
            // the section's values differ in every property checked after the error.
            popup->SetDrawDivider(true);
            PropList section;
            // The good keys sit beside the bad one, so the section must judge the font size before
            // it applies anything. If it set the items first and failed afterwards, the popup
            // would be left half changed.
            section.SetBool("alwaysNotify", true);
            section.SetBool("drawDivider", false);
            section.SetFloat("fontSize", bad);
            section.SetUStringArray("popupItems", Texts({"new"}));
            EXPECT_TRUE(zarntest::RaisesError([&] { adapter->SetProperties(node, section); }, kContractFacility,
                                              kContractCode));
            EXPECT_EQ(Texts({"kept"}), popup->GetItems());
            EXPECT_TRUE(popup->GetDrawDivider());
            EXPECT_FALSE(popup->GetAlwaysNotify());
            // The size the popup had when it was made, so the refused value has neither been
            // stored nor replaced by something else.
            EXPECT_EQ(11.0f, popup->GetFontSize());
        }
    }
    // Zero is a size the popup takes.
    intrusive_ptr<UI_Popup> popup(new UI_Popup(kPopupTypePlain));
    // Marks the lower edge of the accepted range: -1 is refused above, while 0 must be taken as it
    // is and not mistaken for an absent key, which would give 11.
    PropList zero;
    zero.SetFloat("fontSize", 0.0f);
    GetUI_PopupAdapter()->SetProperties(popup, zero);
    EXPECT_EQ(0.0f, popup->GetFontSize());
}

namespace {

// Translations of the test's own keys for as long as a test runs.
class Translations {
public:
    // The translations go into the process-wide Localizer, so an instance must exist before the
    // first Localize or build that is to find them.
    Translations()
    {
        Set("zarnui/test/Popup/One", "Eins");
        Set("zarnui/test/Popup/Two", "Zwei");
    }
    // Removes every key again so that later tests do not see these texts. An ASSERT that leaves
    // the test early still gets here, because the object is a local of the test body.
    ~Translations()
    {
        for (const char* key : mKeys)
            zarncore::config::Localizer::Get().RemoveTranslation(key);
    }

private:
    void Set(const char* key, const char* text)
    {
        // Recording the key along with setting it is what lets the destructor undo it; a
        // translation set past this method would outlive the test.
        zarncore::config::Localizer::Get().SetTranslation(key, AsciiToUTF16(text));
        mKeys.push_back(key);
    }
    // Holds the pointers and not copies of the text, so keys must outlive the object. The string
    // literals passed in by the constructor do.
    std::vector<const char*> mKeys;
};

} // namespace

TEST_F(ContainerAdapters, PopupItemsAndTheTextPopupsValueAreLocalised)
{
    Translations translations;
    // The part between the leading $$$/ and the equals sign is the key that Translations sets: the
    // first entry yields zarnui/test/Popup/One and so becomes Eins. The separator and the plain
    // text carry no key and must come back unchanged.
    const std::vector<UTF16String> keyed =
        Texts({"$$$/zarnui/test/Popup/One=One", "", "$$$/zarnui/test/Popup/Two=Two", "plain"});
    const std::vector<UTF16String> localised = Texts({"Eins", "", "Zwei", "plain"});
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        // An index into the items in which the separator counts too: Eins is 0, the empty text 1,
        // Zwei 2 and plain 3.
        int value;           // chosen before, -1 for a free value string
        const char* free;    // the free value string before
        int valueAfter;
        const char* valueStringAfter;
    } cases[] = {
        // The chosen item stays chosen under its localised text.
        {"popup, item chosen", GetUI_PopupAdapter(), 0, nullptr, 0, "Eins"},
        // A free value string that is a key is localised and then found
        // among the localised items.
        {"popup, free key", GetUI_PopupAdapter(), -1, "$$$/zarnui/test/Popup/Two=Two", 2, "Zwei"},
        {"editable popup, free text", GetUI_PopupEditAdapter(), -1, "typed", -1, "typed"},
        // A picture popup's value string is left as it was.
        {"picture popup, free key", GetUI_PicturePopupAdapter(), -1, "$$$/zarnui/test/Popup/Two=Two", -1,
         "$$$/zarnui/test/Popup/Two=Two"},
        {"picture popup, item chosen", GetUI_PicturePopupAdapter(), 3, nullptr, 3, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_NodeTag> tag;
        intrusive_ptr<UI_Node> node = Made(c.adapter, tag);
        UI_Popup* popup = static_cast<UI_Popup*>(node.get());
        PropList section;
        section.SetUStringArray("popupItems", keyed);
        // The items go in still unlocalised, and before the value is chosen, because choosing item
        // 0 or 3 needs a list to choose from.
        c.adapter->SetProperties(node, section);
        if (c.free)
            popup->SetValueString(AsciiToUTF16(c.free), false);
        else
            popup->SetValue(c.value);

        c.adapter->Localize(node);
        EXPECT_EQ(localised, popup->GetItems());
        // For the free key the value goes from -1 to 2: the string becomes Zwei, which now equals
        // the third item. The text typed matches no item and stays at -1.
        EXPECT_EQ(c.valueAfter, popup->GetValue());
        EXPECT_EQ(AsciiToUTF16(c.valueStringAfter), popup->GetValueString());
    }
}

TEST_F(ContainerAdapters, ReadingASplitterSectionLaysThePanesOutForTheNewDirection)
{
    intrusive_ptr<UI_NodeTag> tag;
    intrusive_ptr<UI_Node> node = Made(GetUI_SplitterViewAdapter(), tag);
    UI_SplitterView* splitter = static_cast<UI_SplitterView*>(node.get());
    intrusive_ptr<UI_Node> first(new UI_SubView), second(new UI_SubView);
    GetUI_SplitterViewAdapter()->ChildPushBack(node, first);
    GetUI_SplitterViewAdapter()->ChildPushBack(node, second);
    // Stacked: each pane spans the whole width.
    ASSERT_EQ(100.0f, first->UI_GetLocalRectF(true).width);

    std::vector<float> told;
    // Registered after both panes are in, so the list holds just what the SetProperties call below
    // causes.
    splitter->NotifyWhenSplitChanged(
        boost::make_shared<SplitChangedFunction>([&told](float fraction) { told.push_back(fraction); }));
    // The empty list has no splitHorizontal key, which stands for vertical, so this one call must
    // both turn the splitter and lay the panes out again.
    GetUI_SplitterViewAdapter()->SetProperties(node, PropList());
    EXPECT_EQ(UI_SplitterView::kSplitVertical, splitter->GetSplitDirection());
    // One notice and not several, carrying the unchanged fraction: turning the splitter keeps the
    // split at 0.5.
    EXPECT_EQ(std::vector<float>{0.5f}, told);
    // Side by side now: each pane spans the whole height and part of the width.
    EXPECT_EQ(100.0f, first->UI_GetLocalRectF(true).height);
    // Half of the 100 wide splitter is 50, and the 6 thick bar lies around that middle. The first
    // pane must therefore end before 50 and the second begin after it.
    EXPECT_LT(first->UI_GetLocalRectF(true).width, 50.0f);
    EXPECT_GT(second->UI_GetLocalRectF(true).left, 50.0f);

    PropList section;
    GetUI_SplitterViewAdapter()->GetProperties(node, section, true);
    // Starts as true so that the expected false must have been written by Get and cannot be a
    // leftover.
    bool horizontal = true;
    EXPECT_TRUE(section.Get("splitHorizontal", horizontal));
    EXPECT_FALSE(horizontal);
}

TEST_F(ContainerAdapters, ASplitterTakesItsFirstChildAndItsLastAsPanes)
{
    const UI_NodeAdapterBase* adapter = GetUI_SplitterViewAdapter();
    intrusive_ptr<UI_NodeTag> tag;
    intrusive_ptr<UI_Node> node = Made(adapter, tag);
    UI_SplitterView* splitter = static_cast<UI_SplitterView*>(node.get());
    intrusive_ptr<UI_Node> a(new UI_SubView), b(new UI_SubView), c(new UI_SubView);
    // The first child takes the empty top-left place and the second the bottom-right one. With
    // both taken, the third replaces the second, which leaves a and c.
    adapter->ChildPushBack(node, a);
    adapter->ChildPushBack(node, b);
    adapter->ChildPushBack(node, c);
    EXPECT_EQ(a, splitter->GetTopLeftView());
    EXPECT_EQ(c, splitter->GetBottomRightView());
    // The superseded pane is no child of anything: nothing refers to it but
    // this test.
    EXPECT_EQ(nullptr, b->UI_GetParentContainer());
    // The one reference left is the local b. A higher count would mean that the splitter still
    // holds the pane it replaced.
    EXPECT_EQ(1, b->GetReferenceCount());
    std::vector<intrusive_ptr<UI_Node>> listed(adapter->ChildBegin(node), adapter->ChildEnd(node));
    EXPECT_EQ((std::vector<intrusive_ptr<UI_Node>>{a, c}), listed);

    // What the splitter cannot take, it refuses as its pane setters do,
    // unchanged: a missing child is ignored, a node held elsewhere or the
    // splitter itself breaks the contract.
    adapter->ChildPushBack(node, intrusive_ptr<UI_Node>());
    intrusive_ptr<UI_Node> elsewhere(new UI_SubView), holder(new UI_SubView);
    // Gives the node a parent other than the splitter, which is the condition for the refusal
    // tested next.
    holder->ChildPushBack(elsewhere);
    EXPECT_TRUE(zarntest::RaisesError([&] { adapter->ChildPushBack(node, elsewhere); }, kContractFacility,
                                      kContractCode));
    EXPECT_TRUE(zarntest::RaisesError([&] { adapter->ChildPushBack(node, node); }, kContractFacility,
                                      kContractCode));
    // Both refusals must come before anything is altered: c is still the pane, the splitter still
    // has two children, and the refused node is still with its holder.
    EXPECT_EQ(c, splitter->GetBottomRightView());
    EXPECT_EQ(2u, node->ChildSize());
    EXPECT_EQ(holder.get(), elsewhere->UI_GetParentContainer());

    // Removing a pane empties its place; a stranger is ignored.
    adapter->ChildRemove(node, elsewhere);
    adapter->ChildRemove(node, a);
    EXPECT_FALSE(splitter->GetTopLeftView());
    EXPECT_EQ(nullptr, a->UI_GetParentContainer());
    // The next child fills the empty top-left place again.
    adapter->ChildPushBack(node, b);
    // Filling goes by which place is empty and not by how many children there are: with c still at
    // the bottom right, b becomes the top-left pane.
    EXPECT_EQ(b, splitter->GetTopLeftView());
    // Set after the bottom-right pane, it is listed after it, so the
    // splitter reads back with its panes exchanged.
    listed.assign(adapter->ChildBegin(node), adapter->ChildEnd(node));
    // The listing follows the order in which the panes were set, not their places. Reading
    // children c, b in that order into a new splitter would put c at the top left.
    EXPECT_EQ((std::vector<intrusive_ptr<UI_Node>>{c, b}), listed);
    adapter->ChildRemove(node, c);
    EXPECT_FALSE(splitter->GetBottomRightView());
    EXPECT_EQ(1u, node->ChildSize());

    // A parent that is no splitter is left alone.
    intrusive_ptr<UI_Node> plain(new UI_SubView);
    adapter->ChildPushBack(plain, a);
    EXPECT_EQ(0u, plain->ChildSize());
    // A null parent is allowed and ignored; reaching the end of the test without an error is the
    // check.
    adapter->ChildRemove(intrusive_ptr<UI_Node>(), a);
}

TEST_F(ContainerAdapters, AScrollViewsChildrenAreThoseOfItsContentView)
{
    const UI_NodeAdapterBase* adapter = GetUI_ScrollViewAdapter();
    intrusive_ptr<UI_NodeTag> tag;
    intrusive_ptr<UI_Node> node = Made(adapter, tag);
    UI_ScrollView* view = static_cast<UI_ScrollView*>(node.get());
    // A new scroll view has children of its own that the adapter does not list. The count taken
    // here is compared after two children are added, to show that they went into the content view.
    const unsigned ownChildren = node->ChildSize();
    EXPECT_EQ(adapter->ChildBegin(node), adapter->ChildEnd(node)) << "the bars and the transform view are not listed";

    intrusive_ptr<UI_Node> a(new UI_SubView), b(new UI_SubView);
    adapter->ChildPushBack(node, a);
    adapter->ChildPushBack(node, b);
    EXPECT_EQ(ownChildren, node->ChildSize());
    EXPECT_EQ(view->GetContentView(), a->UI_GetParentContainer());
    std::vector<intrusive_ptr<UI_Node>> listed(adapter->ChildBegin(node), adapter->ChildEnd(node));
    EXPECT_EQ((std::vector<intrusive_ptr<UI_Node>>{a, b}), listed);

    // Written and read again through the adapter, the order holds.
    intrusive_ptr<UI_NodeTag> copyTag;
    intrusive_ptr<UI_Node> copy = Made(adapter, copyTag);
    // Walks the copied list and not the adapter's own range, because ChildRemove changes the
    // container that range runs over. Each child leaves the first view before it joins the second,
    // so it never has two parents.
    for (const intrusive_ptr<UI_Node>& child : listed) {
        adapter->ChildRemove(node, child);
        adapter->ChildPushBack(copy, child);
    }
    EXPECT_EQ(adapter->ChildBegin(node), adapter->ChildEnd(node));
    // Compares pointers, so it shows that the same nodes moved across and in the same order, not
    // merely equally many of them.
    EXPECT_EQ(listed, std::vector<intrusive_ptr<UI_Node>>(adapter->ChildBegin(copy), adapter->ChildEnd(copy)));

    // Any other node has no children here and takes none.
    intrusive_ptr<UI_Node> plain(new UI_SubView);
    intrusive_ptr<UI_Node> loose(new UI_SubView);
    // Gives the plain node a real child, so the empty range below means that the adapter declined
    // the node and not that there was nothing to list.
    plain->ChildPushBack(new UI_SubView);
    EXPECT_EQ(adapter->ChildBegin(plain), adapter->ChildEnd(plain));
    adapter->ChildPushBack(plain, loose);
    adapter->ChildPushBack(intrusive_ptr<UI_Node>(), loose);
    EXPECT_EQ(1u, plain->ChildSize());
    EXPECT_EQ(nullptr, loose->UI_GetParentContainer());
}

namespace {

// Goes up and down with each CountedChild and must be back at 0 at the end of every round. It is
// shared by the whole file, so a child left over would also upset later rounds.
int gLiveChildren = 0;

// A child that counts itself, so a round shows every child given to a
// container went with it.
class CountedChild : public UI_SubView {
public:
    CountedChild() { ++gLiveChildren; }
    // Overrides a virtual destructor, so the count also drops when a container releases the child
    // through a pointer to a base class.
    ~CountedChild() override { --gLiveChildren; }
};

} // namespace

TEST_F(ContainerAdapters, NodesMadeReadAndFilledRepeatedlyGiveBackEverything)
{
    const UI_NodeAdapterBase* adapters[] = {
        GetUI_PathBarAdapter(),     GetUI_PopupAdapter(),          GetUI_PicturePopupAdapter(),
        GetUI_PopupEditAdapter(),   GetUI_ScrollViewAdapter(),     GetUI_TabWellAdapter(),
        GetUI_SplitterViewAdapter(), GetUI_ListBoxAdapter(),       GetUI_TabContainerAdapter(),
        GetUI_TabViewAdapter(),     GetUI_MultiColumnTreeAdapter(), TabStopAdapter(),
    };
    // One section serves all the adapters: each reads its own keys and passes over the rest, so
    // the keys for popup, splitter and page can sit together.
    PropList section;
    section.SetBool("drawDivider", true);
    section.SetFloat("fontSize", 13.0f);
    section.SetUStringArray("popupItems", Texts({"$$$/zarnui/test/Popup/One=One", "b"}));
    section.SetBool("splitHorizontal", true);
    section.SetUString("name", AsciiToUTF16("page"));

    // Taken after the section is built, so the objects behind it count as present from the start
    // and do not appear as a change in each round.
    const zarntest::NativeObjectSnapshot atStart;
    for (int round = 0; round < 30; ++round) {
        for (const UI_NodeAdapterBase* adapter : adapters) {
            // Tag and node live inside the inner loop's body, so both are released before the
            // checks at the end of the round. Moving them out would leave the last pair alive when
            // the counts are compared.
            intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
            intrusive_ptr<UI_Node> node = tag->GetNode();
            adapter->SetProperties(node, section);
            adapter->Localize(node);
            // Three children: the splitter drops the second at once.
            for (int i = 0; adapter->CanHaveChildren() && i < 3; ++i)
                adapter->ChildPushBack(node, new CountedChild);
            PropList written;
            adapter->GetProperties(node, written, true);
        }
        ASSERT_EQ(0, gLiveChildren) << "round " << round;
        // Compared with the state before the first round and not with the previous one, so the
        // full difference shows. The assertion is fatal, so the first round that keeps something
        // is the one reported.
        ASSERT_EQ("", zarntest::NativeObjectSnapshot().ChangesSince(atStart)) << "round " << round;
    }
}

namespace {

// A node entry of a definition with one section per level of the library
// adapter's chain: the node section names the id and shows the node, section
// 0 takes the extra keys and, when the adapter holds children, the children.
struct Entry {
    const char* adapter;
    const char* id;
    // A vector of the type still being defined, which std::vector permits from C++17 on. Children
    // are held by value, so an entry owns its whole subtree and copying one copies that too.
    std::vector<Entry> children;
    // May be empty; WriteEntry tests it before calling. It receives section 0, the one that
    // belongs to the entry's own adapter.
    std::function<void(PropList&)> ownKeys;
};

// Calls itself for the children, so a nested definition needs a single call for its root. It
// returns void because ASSERT_NE demands that, and a failed assertion leaves just the current
// call, not the test.
void WriteEntry(const Entry& e, PropList& list)
{
    const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16(e.adapter));
    ASSERT_NE(nullptr, adapter) << e.adapter;
    list.SetUString("adapter", AsciiToUTF16(e.adapter));
    PropList* sections = list.NewSubList("sections");
    std::uint32_t count = 0;
    // Climbs from the adapter itself to the end of its chain of bases, so section-0 is the most
    // derived level and each following number is one base further up.
    for (const UI_NodeAdapterBase* level = adapter; level; level = level->GetBaseAdapter(), ++count) {
        PropList* section = sections->NewSubList("section-" + std::to_string(count));
        section->SetUString("sectionName", level->GetName());
        if (level == GetUI_NodeAdapter()) {
            section->SetString("id", e.id);
            section->SetBool("visible", true);
        }
        // Levels above the adapter itself get no extra keys or children. The continue still runs
        // the loop's ++count, so these sections are numbered and counted too.
        if (level != adapter)
            continue;
        if (e.ownKeys)
            e.ownKeys(*section);
        if (adapter->CanHaveChildren()) {
            // The list is made even for an entry without children, and then says count 0. With
            // three children it holds child-0, child-1 and child-2 and a count of 3.
            PropList* children = section->NewSubList("children");
            for (std::size_t c = 0; c < e.children.size(); ++c)
                WriteEntry(e.children[c], *children->NewSubList("child-" + std::to_string(c)));
            children->SetUInt32("count", std::uint32_t(e.children.size()));
        }
    }
    // Written after the loop because the length of the chain is not known before it has been
    // climbed.
    sections->SetUInt32("count", count);
}

Entry View(const char* id)
{
    return Entry{"zarnui::ui::UI_SubView", id, {}, {}};
}

// Turns a range of children into their ids, so that a failed comparison prints readable names in
// order instead of pointers.
std::vector<std::string> IDsOf(UI_Container::const_iterator begin, UI_Container::const_iterator end)
{
    std::vector<std::string> ids;
    for (; begin != end; ++begin)
        ids.push_back((*begin)->UI_GetNodeID());
    return ids;
}

// What a definition of the family's containers must give, read the first
// time or read again after being written.
void ExpectContainersAsDefined(UI_Node& root, const UI_NodeIDMap& ids)
{
    // The definition names eleven nodes and ten are expected: the root, its four children, panes a
    // and c, s1 and s2 of the scroll view, and pp of the page. Pane b is the one left out.
    std::vector<std::string> idNames;
    for (const UI_NodeIDMap::value_type& entry : ids)
        idNames.push_back(entry.first);
    // The splitter's second child, superseded by the third, is in no tree:
    // the map does not name it.
    EXPECT_EQ((std::vector<std::string>{"a", "c", "page", "popup", "pp", "root", "s1", "s2", "scroll", "split"}),
              idNames);
    for (const UI_NodeIDMap::value_type& entry : ids)
        EXPECT_EQ(entry.first, entry.second->UI_GetNodeID());

    // The order in which the root's entry lists its children, which differs from the sorted order
    // of the map above, so the two checks do not stand in for each other.
    EXPECT_EQ((std::vector<std::string>{"split", "scroll", "popup", "page"}),
              IDsOf(root.ChildBegin(), root.ChildEnd()));
    UI_SplitterView* splitter = dynamic_cast<UI_SplitterView*>(ids.at("split"));
    ASSERT_NE(nullptr, splitter);
    EXPECT_EQ(ids.at("a"), splitter->GetTopLeftView().get());
    EXPECT_EQ(ids.at("c"), splitter->GetBottomRightView().get());
    // The definition gives the splitter no direction key, so it must end up vertical although a
    // new splitter is horizontal.
    EXPECT_EQ(UI_SplitterView::kSplitVertical, splitter->GetSplitDirection());

    UI_ScrollView* scroll = dynamic_cast<UI_ScrollView*>(ids.at("scroll"));
    ASSERT_NE(nullptr, scroll);
    // The children are looked for in the content view, since that is where the adapter puts them;
    // the scroll view's own children are its bars and transform view.
    const UI_SubView* content = scroll->GetContentView();
    EXPECT_EQ((std::vector<std::string>{"s1", "s2"}), IDsOf(content->ChildBegin(), content->ChildEnd()));

    UI_Popup* popup = dynamic_cast<UI_Popup*>(ids.at("popup"));
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(popup->GetDrawDivider());
    EXPECT_EQ(11.0f, popup->GetFontSize());
    // The definition holds the first item as a key, so Eins here shows that building from a
    // definition localises the nodes as well as reading them.
    EXPECT_EQ(Texts({"Eins", "", "plain"}), popup->GetItems());

    UI_TabView* page = dynamic_cast<UI_TabView*>(ids.at("page"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(AsciiToUTF16("Seite"), page->GetName());
    EXPECT_EQ(std::vector<std::string>{"pp"}, IDsOf(page->ChildBegin(), page->ChildEnd()));
}

} // namespace

TEST_F(ContainerAdapters, ADefinitionOfContainersReadsWritesAndReadsBackAlike)
{
    // Must outlive both builds, as each of them localises the popup's items and both are compared
    // with the translated text.
    Translations translations;
    // Three children for a control with two places: b is built and then displaced by c, which the
    // expectations on the id map and the panes rely on.
    Entry splitter{"zarnui::controls::UI_SplitterView", "split", {View("a"), View("b"), View("c")}, {}};
    Entry scroll{"zarnui::controls::UI_ScrollView", "scroll", {View("s1"), View("s2")}, {}};
    // A bare popup section but for its items.
    Entry popup{"zarnui::controls::UI_Popup", "popup", {}, [](PropList& section) {
                    section.SetUStringArray("popupItems", Texts({"$$$/zarnui/test/Popup/One=One", "", "plain"}));
                }};
    Entry page{"zarnui::controls::UI_TabView", "page", {View("pp")},
               [](PropList& section) { section.SetUString("name", AsciiToUTF16("Seite")); }};
    Entry root{"zarnui::ui::UI_SubView", "root", {splitter, scroll, popup, page}, {}};
    PropList definition;
    definition.SetUInt32("UINodeArchive", 1);
    WriteEntry(root, *definition.NewSubList("root"));

    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap ids;
    first->BuildFromPropList(definition, ids, UI_NodeFactory());
    // Fatal because the next line dereferences the first tag; an archive that built nothing would
    // have no tag to give.
    ASSERT_NE(first->NodeBegin(), first->NodeEnd());
    intrusive_ptr<UI_Node> built = (*first->NodeBegin())->GetNode();
    ASSERT_TRUE(built);
    {
        // The same checks run twice from one function, so a failure would point at the same place
        // both times. The trace says which of the two passes it came from.
        SCOPED_TRACE("read");
        ExpectContainersAsDefined(*built, ids);
    }

    // Rebuilds the archive's content from the live nodes, so the XML below describes what was
    // built and not the definition it was built from. The splitter is therefore written with a and
    // c alone.
    first->BuildFromRootNode(*first->NodeBegin(), UI_NodeIDNames());
    const UTF8String xml = first->GetAsXML();
    // A new archive and a new map, so nothing the second check finds can be left over from the
    // first. Reading a and then c puts them back at the top left and bottom right, as before.
    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap again;
    second->BuildFromXML(xml, again, UI_NodeFactory());
    ASSERT_NE(second->NodeBegin(), second->NodeEnd());
    intrusive_ptr<UI_Node> rebuilt = (*second->NodeBegin())->GetNode();
    ASSERT_TRUE(rebuilt);
    {
        SCOPED_TRACE("written and read again");
        ExpectContainersAsDefined(*rebuilt, again);
    }
}
