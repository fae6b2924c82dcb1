// The adapter base: registries by name and by node, node tags, the chain
// walks, the shared child operations' contracts, the number-format keys, the
// text localisation rule and the typed enumeration and colour values.
#include "TestSupport.h"

#include "UI_ArchiveValues.h"
#include "UI_NodeAdapterBase.h"
#include "UI_SubView.h"

#include "Localizer.h"

#include <gtest/gtest.h>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;

namespace {

const long kContractFacility = 105;
const long kContractCode = 25;

// A small chain of our own: a base level that holds children and makes
// views of its own class (so that lookups of the library's classes never
// find it), and a leaf level that does neither.
class HoldingView : public UI_SubView {};

class HoldingAdapter : public UI_NodeAdapterBase {
public:
    HoldingAdapter() : UI_NodeAdapterBase(AsciiToUTF16("test::Holding"), nullptr, true, true) {}

protected:
    intrusive_ptr<UI_Node> CreateNode() const override { return new HoldingView; }
};

class LeafAdapter : public UI_NodeAdapterBase {
public:
    explicit LeafAdapter(const UI_NodeAdapterBase* base)
        : UI_NodeAdapterBase(AsciiToUTF16("test::Leaf"), base, false, false)
    {
    }
};

const HoldingAdapter& Holding()
{
    static const HoldingAdapter adapter;
    return adapter;
}

const LeafAdapter& Leaf()
{
    static const LeafAdapter adapter(&Holding());
    return adapter;
}

// Makes the test chain before any lookup.
class NodeAdapterBase : public ::testing::Test {
protected:
    void SetUp() override { Leaf(); }
};

} // namespace

TEST_F(NodeAdapterBase, AdaptersAreFoundByTheirExactNameAndALaterOneReplacesAnEarlier)
{
    EXPECT_EQ(&Leaf(), UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::Leaf")));
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::leaf")));
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(UTF16String()));

    {
        UI_NodeAdapterBase first(AsciiToUTF16("test::Replaced"), nullptr, false, false);
        {
            UI_NodeAdapterBase second(AsciiToUTF16("test::Replaced"), nullptr, false, false);
            EXPECT_EQ(&second, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::Replaced")));
        }
        EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::Replaced")))
            << "an adapter that went is not found, and the one it replaced does not come back";
    }
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::Replaced")));

    // A copy carries the fields but is not registered.
    UI_NodeAdapterBase copy(Leaf());
    EXPECT_EQ(Leaf().GetName(), copy.GetName());
    EXPECT_EQ(&Holding(), copy.GetBaseAdapter());
    EXPECT_EQ(&Leaf(), UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("test::Leaf")));

    bool seen = false;
    UTF16String previous;
    for (UI_NodeAdapterBase::AdapterIterator it = UI_NodeAdapterBase::AdapterBegin();
         it != UI_NodeAdapterBase::AdapterEnd(); ++it) {
        EXPECT_TRUE(previous.empty() || previous < it->first) << "the registry walks in name order";
        previous = it->first;
        seen = seen || it->second == &Leaf();
    }
    EXPECT_TRUE(seen);
}

TEST_F(NodeAdapterBase, TheDefaultsOfTheBaseAndTheChainWalk)
{
    EXPECT_EQ(&Holding(), Leaf().GetContainerAdapter());
    EXPECT_EQ(&Holding(), Holding().GetContainerAdapter());
    UI_NodeAdapterBase lone(AsciiToUTF16("test::Lone"), nullptr, false, false);
    EXPECT_EQ(nullptr, lone.GetContainerAdapter());

    EXPECT_EQ(PointT<float>(80, 19), lone.GetDefaultSize());
    EXPECT_FALSE(lone.AutoLayout(nullptr, new UI_SubView, intrusive_ptr<UI_Node>()));
    PropList list;
    lone.GetProperties(new UI_SubView, list, true);
    EXPECT_TRUE(list.empty());
    std::vector<UTF16String> names;
    lone.GetPropertyNames(new UI_SubView, names);
    EXPECT_TRUE(names.empty());

    // A level that makes no node still hands out a tag.
    intrusive_ptr<UI_NodeTag> tag = lone.CreateObject();
    ASSERT_TRUE(tag);
    EXPECT_FALSE(tag->GetNode());
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNode(nullptr)) << "and registers nothing";
}

TEST_F(NodeAdapterBase, TagsKeepTheirNodeRegisteredUntilAnyTagOfItGoes)
{
    intrusive_ptr<UI_NodeTag> tag = Holding().CreateObject();
    ASSERT_TRUE(tag->GetNode());
    const UI_Node* node = tag->GetNode().get();
    EXPECT_EQ(&Holding(), UI_NodeAdapterBase::GetAdapterForNode(node));
    EXPECT_TRUE(UI_NodeAdapterBase::GetClassNameForNode(node).empty());

    tag->SetClassName(AsciiToUTF16("HostPanel"));
    EXPECT_EQ(AsciiToUTF16("HostPanel"), UI_NodeAdapterBase::GetClassNameForNode(node));

    intrusive_ptr<UI_Node> keep = tag->GetNode();
    {
        intrusive_ptr<UI_NodeTag> second(new UI_NodeTag(keep, &Leaf(), UTF16String()));
        EXPECT_EQ(&Leaf(), UI_NodeAdapterBase::GetAdapterForNode(node)) << "a new tag overwrites the entry";
    }
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNode(node)) << "destroying any tag removes the entry";
    EXPECT_TRUE(UI_NodeAdapterBase::GetClassNameForNode(node).empty());
    tag.reset();
    EXPECT_EQ(1, keep->GetReferenceCount()) << "the tag released its node";
}

TEST_F(NodeAdapterBase, ChildOperationsRefuseMissingNodesAndLevelsWithoutChildren)
{
    intrusive_ptr<UI_Node> parent(new UI_SubView);
    intrusive_ptr<UI_Node> child(new UI_SubView);
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        bool withParent;
        bool withChild;
    } cases[] = {
        {"no parent", &Holding(), false, true},
        {"no child", &Holding(), true, false},
        {"level without children", &Leaf(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> p = c.withParent ? parent : intrusive_ptr<UI_Node>();
        intrusive_ptr<UI_Node> k = c.withChild ? child : intrusive_ptr<UI_Node>();
        EXPECT_TRUE(zarntest::RaisesError([&] { c.adapter->ChildPushBack(p, k); }, kContractFacility,
                                          kContractCode));
        EXPECT_TRUE(zarntest::RaisesError([&] { c.adapter->ChildRemove(p, k); }, kContractFacility,
                                          kContractCode));
        EXPECT_EQ(0u, parent->ChildSize());
    }
    EXPECT_TRUE(zarntest::RaisesError([] { Holding().ChildBegin(intrusive_ptr<UI_Node>()); }, kContractFacility,
                                      kContractCode));
    EXPECT_TRUE(zarntest::RaisesError([] { UI_NodeAdapterBase::GetAdapterForNodeType(nullptr); },
                                      kContractFacility, kContractCode));

    Holding().ChildPushBack(parent, child);
    ASSERT_EQ(1, Holding().ChildEnd(parent) - Holding().ChildBegin(parent));
    EXPECT_EQ(child, *Holding().ChildBegin(parent));
    Holding().ChildRemove(parent, child);
    EXPECT_EQ(0u, parent->ChildSize());
}

TEST_F(NodeAdapterBase, LookupByNodeTypeMatchesExactClassesOfCreatingAdaptersOnly)
{
    HoldingView view;
    EXPECT_EQ(&Holding(), UI_NodeAdapterBase::GetAdapterForNodeType(&view));

    // A class derived from a registered one, not itself registered.
    class PrivateView : public UI_SubView {};
    PrivateView derived;
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNodeType(&derived));

    // Short-lived adapters leave nothing for the lookup to trip over.
    {
        UI_NodeAdapterBase gone(AsciiToUTF16("test::Gone"), nullptr, true, false);
    }
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNodeType(&derived));
}

namespace {

// Exposes the protected number-format helpers.
struct NumberFormatAccess : UI_NodeAdapterBase {
    using UI_NodeAdapterBase::AddNumberFormatPropertyNames;
    using UI_NodeAdapterBase::NumberFormatFlagsFromPropList;
    using UI_NodeAdapterBase::NumberFormatFlagsToPropList;
};

} // namespace

TEST_F(NodeAdapterBase, NumberFormatFlagsRoundTripThroughTheirSevenKeys)
{
    std::vector<UTF16String> names;
    NumberFormatAccess::AddNumberFormatPropertyNames(names);
    const char* expected[] = {"formatNormal",       "formatNoLocalization", "formatLeadingSpaces",
                              "formatNoTrailingZeros", "formatUseSeparator", "formatAlwaysSign",
                              "formatPadSign"};
    ASSERT_EQ(7u, names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(AsciiToUTF16(expected[i]), names[i]);

    PropList list;
    NumberFormatAccess::NumberFormatFlagsToPropList(Flags<unsigned short>(0x21), list);
    ASSERT_EQ(7u, list.size());
    for (std::size_t i = 0; i < 7; ++i) {
        bool on = true;
        ASSERT_TRUE(list.Get(expected[i], on)) << expected[i];
        EXPECT_EQ(i == 1 || i == 6, on) << expected[i];
    }
    Flags<unsigned short> back(0xFFFF);
    NumberFormatAccess::NumberFormatFlagsFromPropList(back, list);
    EXPECT_EQ(0x21, back.Get());

    // "formatNormal" brings no bit; absent keys read false.
    PropList sparse;
    sparse.SetBool("formatNormal", true);
    sparse.SetBool("formatUseSeparator", true);
    NumberFormatAccess::NumberFormatFlagsFromPropList(back, sparse);
    EXPECT_EQ(0x08, back.Get());
}

TEST_F(NodeAdapterBase, TextsAreLocalisedByTheSharedRule)
{
    zarncore::config::Localizer::Get().SetTranslation("zarnui/test/Adapters/Greeting", AsciiToUTF16("Hallo"));
    struct Case {
        const char* text;
        bool answer;
        const char* after;
    } cases[] = {
        {"", false, ""},
        {"x", true, "x"},
        {"$$$/zarnui/test/Adapters/Greeting=Hello", true, "Hallo"},
        {"$$$/zarnui/test/Adapters/Missing=Fallback", true, "Fallback"},
        {"plain text", true, "plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UTF16String text = AsciiToUTF16(c.text);
        EXPECT_EQ(c.answer, LocalizeStringInPlace(text));
        EXPECT_EQ(AsciiToUTF16(c.after), text);
    }
    zarncore::config::Localizer::Get().RemoveTranslation("zarnui/test/Adapters/Greeting");
}

TEST(ArchiveValues, EnumerationsAndColoursReadBackWithTheirDefaults)
{
    const long values[] = {10, 20, 30};
    const char* const names[] = {"left", "centre", "right"};
    PropList list;
    WriteEnumProperty(list, 20, 3, "align", values, names);
    WriteEnumProperty(list, 99, 3, "other", values, nullptr);
    EXPECT_EQ(1, ReadEnumSelection(list, "align"));
    EXPECT_EQ(-1, ReadEnumSelection(list, "other"));
    EXPECT_EQ(-1, ReadEnumSelection(list, "absent"));
    const PropList* align = list.GetSubList("align");
    ASSERT_NE(nullptr, align);
    int type = 0;
    EXPECT_TRUE(align->Get(".aptype", type));
    EXPECT_EQ(2, type);
    std::vector<UTF16String> items;
    ASSERT_TRUE(align->Get("items", items));
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(AsciiToUTF16("right"), items[2]);
    EXPECT_FALSE(list.GetSubList("other")->Has("items"));

    WriteColorProperty(list, pinxel::ColorRGBA(0.25f, 0.5f, 0.75f, 0.5f), "fill");
    EXPECT_EQ(pinxel::ColorRGBA(0.25f, 0.5f, 0.75f, 0.5f), ReadColorProperty(list, "fill"));
    EXPECT_EQ(pinxel::ColorRGBA(0, 0, 0, 1), ReadColorProperty(list, "absent"));
    list.NewSubList("onlyRed")->SetFloat("red", 0.5f);
    EXPECT_EQ(pinxel::ColorRGBA(0.5f, 0, 0, 0), ReadColorProperty(list, "onlyRed"));
}
