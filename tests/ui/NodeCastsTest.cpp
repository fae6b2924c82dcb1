// The node casts of composite controls: a child by index as a class, with
// and without the check, and the nearest ancestor of a class, which never
// answers with the node it starts from and skips ancestors of other classes;
// what a missing match and a host's mistakes raise.
#include "TestSupport.h"
#include "UI_NodeCasts.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zarntest;
using zarnui::intrusive_ptr;
using zarnui::ui::FindAncestorOfType;
using zarnui::ui::GetChildAs;
using zarnui::ui::UI_Container;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

// Panel and Strip both derive from UI_SubView but not from each other, so each matches a cast to
// UI_SubView and neither matches a cast to the other.
class Panel : public UI_SubView {
public:
    explicit Panel(const char* id) { UI_SetNodeID(id); }
};
class Strip : public UI_SubView {
public:
    explicit Strip(const char* id) { UI_SetNodeID(id); }
};
// A panel of a special kind: a cast to Panel finds it too.
class InnerPanel : public Panel {
public:
    explicit InnerPanel(const char* id) : Panel(id) {}
};

// outer (Panel) > strip (Strip) > inner (InnerPanel) > leaf (Strip), and a
// plain view beside the strip.
class NodeCastsTest : public ::testing::Test {
protected:
    // Order matters here: strip becomes child 0 of outer and plain child 1, and the cases ask for
    // them by these indices. Each test gets a fixture, and so a tree, of its own.
    NodeCastsTest()
    {
        outer->ChildPushBack(strip);
        outer->ChildPushBack(plain);
        strip->ChildPushBack(inner);
        inner->ChildPushBack(leaf);
    }

    intrusive_ptr<Panel> outer{new Panel("outer")};
    intrusive_ptr<Strip> strip{new Strip("strip")};
    // Is given no id; the case that finds it expects the text "UI_SubView".
    intrusive_ptr<UI_SubView> plain{new UI_SubView};
    intrusive_ptr<InnerPanel> inner{new InnerPanel("inner")};
    intrusive_ptr<Strip> leaf{new Strip("leaf")};
};

// Turns a null result into the text "null", so found and missing nodes compare in one column; no
// node of the fixture has that id.
std::string IdOf(const UI_Node* node) { return node ? node->UI_GetNodeID() : std::string("null"); }

} // namespace

TEST_F(NodeCastsTest, AChildOfTheAskedClassComesBackAndAnotherIsNullOnlyWhenUnchecked)
{
    struct Case {
        const char* name;
        // Each typed result converts to the common base pointer, which lets casts to different
        // classes share one table. The call runs only inside the loop, under the trace that names
        // its case.
        std::function<const UI_Node*()> cast;
        const char* expected;
    } cases[] = {
        {"checked, the right class", [&] { return GetChildAs<Strip>(outer.get(), 0); }, "strip"},
        {"checked, a base class", [&] { return GetChildAs<UI_SubView>(outer.get(), 1); }, "UI_SubView"},
        {"unchecked, the right class", [&] { return GetChildAs<Strip>(outer.get(), 0, true); }, "strip"},
        {"unchecked, another class", [&] { return GetChildAs<Panel>(outer.get(), 0, true); }, "null"},
        {"unchecked, a subclass of the asked one", [&] { return GetChildAs<Panel>(strip.get(), 0, true); }, "inner"},
        {"through the plain child list", [&] { return GetChildAs<Panel>(static_cast<UI_Container*>(strip.get()), 0); },
         "inner"},
        {"from a const container",
         [&] { return GetChildAs<const Strip>(static_cast<const Panel*>(outer.get()), 0); }, "strip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdOf(c.cast()), c.expected);
    }
}

TEST_F(NodeCastsTest, TheNearestProperAncestorOfTheClassIsFound)
{
    // Above leaf come inner, strip and outer, in that order. Asked for a Panel, leaf gets inner,
    // since an InnerPanel is one; inner passes over strip and gets outer. Leaf is itself a Strip,
    // yet gets its grandparent strip. The search from strip for an InnerPanel sees only outer, as
    // inner lies below it, and ends in null.
    struct Case {
        const char* name;
        std::function<const UI_Node*()> find;
        const char* expected;
    } cases[] = {
        {"the nearest of two", [&] { return FindAncestorOfType<Panel>(leaf.get()); }, "inner"},
        {"past an ancestor of another class", [&] { return FindAncestorOfType<Panel>(inner.get()); }, "outer"},
        {"never the node itself", [&] { return FindAncestorOfType<Strip>(leaf.get()); }, "strip"},
        {"a subclass only", [&] { return FindAncestorOfType<InnerPanel>(leaf.get()); }, "inner"},
        {"from a const node", [&] { return FindAncestorOfType<const Strip>(static_cast<const UI_Node*>(inner.get())); },
         "strip"},
        {"none, allowed", [&] { return FindAncestorOfType<InnerPanel>(strip.get(), true); }, "null"},
        {"a root, allowed", [&] { return FindAncestorOfType<UI_SubView>(outer.get(), true); }, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdOf(c.find()), c.expected);
    }
}

TEST_F(NodeCastsTest, AMissingMatchRaisesTheConversionErrorAndMistakesTheContractError)
{
    // The rows separate two kinds of failure. Code 21 means that no node of the class was there,
    // and passing true turns that into null, as the tests above show. Code 25 means a bad index or
    // a null argument, and passing true does not silence it: leaf has no children, so even index 0
    // raises.
    struct Case {
        const char* name;
        std::function<void()> call;
        // The part of the error that differs between rows; the 105 passed beside it is the same
        // for all.
        long code;
    } cases[] = {
        {"a checked child of another class", [&] { GetChildAs<Panel>(outer.get(), 0); }, 21},
        {"no ancestor of the class", [&] { FindAncestorOfType<InnerPanel>(strip.get()); }, 21},
        {"a root's ancestor", [&] { FindAncestorOfType<UI_SubView>(outer.get()); }, 21},
        {"an index past the children", [&] { GetChildAs<UI_SubView>(outer.get(), 2); }, 25},
        {"an index past the children, unchecked", [&] { GetChildAs<UI_SubView>(leaf.get(), 0, true); }, 25},
        {"no container", [] { GetChildAs<UI_SubView>(static_cast<UI_Container*>(nullptr), 0, true); }, 25},
        {"no node", [] { FindAncestorOfType<Panel>(static_cast<UI_Node*>(nullptr), true); }, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, c.code));
    }
    // The tree is as it was.
    EXPECT_EQ(outer->ChildSize(), 2u);
    // Checked from the child's side as well, so a failed search that had detached inner from strip
    // would show.
    EXPECT_EQ(inner->UI_GetParentNode(), strip.get());
}
