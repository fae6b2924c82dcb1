// The library's three dialog layouts, read from its own resources: each is
// found under its name and type whatever their letter case, every key it
// holds is a key of its section's adapter and reaches the built tree with
// the value written, the trees hold the ids, classes, rectangles and edge
// bindings the dialogs look up and rely on, the paged dialog's rows grow
// with their labels, and the odd text indents read back exactly.
#include "NodeTestSupport.h"
#include "WindowTestSupport.h"

#include "PinxelInterfaces.h"
#include "ResourceManager.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_Button.h"
#include "UI_LayoutView.h"
#include "UI_ListBox.h"
#include "UI_NodeAdapterBase.h"
#include "UI_NodeArchive.h"
#include "UI_ProgressBar.h"
#include "UI_StaticText.h"
#include "UI_SubView.h"
#include "UI_TabStopRuler.h"
#include "UI_TextButton.h"

#include "Localizer.h"
#include "PropList.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using namespace zarnui::controls;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarncore::utility::UTF16to8;
using zarntest::EnsureWindowClass;
using zarntest::TestNodeManager;

namespace {

const char* const kDefinitions[] = {"UI_PagedDialog", "UI_ProgressDialog", "UI_TabStopDialog"};

UTF16String U(const char* text)
{
    return AsciiToUTF16(text);
}

// Keys the adapters read but the writer never writes: the older flat form of
// the edge bindings, the layout view's own settings and the names of an
// enumeration's values.
const std::set<UTF8String> kReadOnlyKeys = {
    "BindLeftEdgeToParentRight", "BindTopEdgeToParentBottom", "BindRightEdgeToParentRight",
    "BindBottomEdgeToParentBottom", "CenterHorizontal", "CenterVertical",
    "layoutEnabled", "layoutMode", "maintainMargins", "scaleChildren", "items"};
// Keys the writer adds whose settings the definitions give in the older form
// or leave to the layout view.
const std::set<UTF8String> kWrittenOnlyKeys = {"Constraints", "AutoLayout", "AutoLayout_Horizontal",
                                               "AutoLayout_ScaleChildren", "AutoLayout_MaintainMargins",
                                               "className"};

PropList Only(const PropList& list, const UTF8String& key)
{
    PropList one(list);
    for (const UTF8String& other : list.GetKeys())
        if (other != key)
            one.Remove(other);
    return one;
}

unsigned CountOf(const PropList* list)
{
    unsigned count = 0;
    if (list)
        list->Get("count", count);
    return count;
}

void CompareNode(const PropList& mine, const PropList& written, const std::string& where);

// Every key of the definition's list must be one the tree gives back with the
// same kind and value (a misspelt key would silently read as its default);
// every key written back must be one the definition holds.
void CompareList(const PropList& mine, const PropList& written, const std::string& where)
{
    for (const UTF8String& key : mine.GetKeys()) {
        SCOPED_TRACE(where + "/" + key);
        if (key == "children") {
            const PropList* mineChildren = mine.GetSubList(key);
            const PropList* writtenChildren = written.GetSubList(key);
            ASSERT_EQ(CountOf(mineChildren), CountOf(writtenChildren));
            for (unsigned i = 0; i < CountOf(mineChildren); ++i) {
                const UTF8String child = "child-" + std::to_string(i);
                ASSERT_NE(nullptr, mineChildren->GetSubList(child));
                ASSERT_NE(nullptr, writtenChildren->GetSubList(child));
                CompareNode(*mineChildren->GetSubList(child), *writtenChildren->GetSubList(child),
                            where + "/" + child);
            }
            continue;
        }
        if (kReadOnlyKeys.count(key))
            continue;
        ASSERT_TRUE(written.Has(key)) << "no adapter of the section reads this key";
        ASSERT_EQ(mine.GetKind(key), written.GetKind(key));
        if (const PropList* sub = mine.GetSubList(key)) {
            CompareList(*sub, *written.GetSubList(key), where + "/" + key);
        } else if (key == "text") {
            UTF16String text, back;
            mine.Get(key, text);
            written.Get(key, back);
            EXPECT_EQ(UTF16to8(zarncore::config::Localizer::Get().Localize(UTF16to8(text))), UTF16to8(back));
        } else {
            EXPECT_TRUE(Only(mine, key) == Only(written, key))
                << Only(mine, key).GetAsXML() << " came back as " << Only(written, key).GetAsXML();
        }
    }
    for (const UTF8String& key : written.GetKeys()) {
        SCOPED_TRACE(where + "/" + key);
        EXPECT_TRUE(mine.Has(key) || kWrittenOnlyKeys.count(key)) << "the definition leaves this key out";
    }
}

void CompareNode(const PropList& mine, const PropList& written, const std::string& where)
{
    UTF16String adapter, back;
    ASSERT_TRUE(mine.Get("adapter", adapter));
    ASSERT_TRUE(written.Get("adapter", back));
    ASSERT_EQ(UTF16to8(adapter), UTF16to8(back)) << where;
    const PropList* sections = mine.GetSubList("sections");
    const PropList* writtenSections = written.GetSubList("sections");
    ASSERT_NE(nullptr, sections);
    ASSERT_NE(nullptr, writtenSections);
    // The sections follow the adapter's chain down to the node itself.
    ASSERT_EQ(CountOf(writtenSections), CountOf(sections)) << where << " " << UTF16to8(adapter);
    for (unsigned i = 0; i < CountOf(sections); ++i) {
        const UTF8String name = "section-" + std::to_string(i);
        const PropList* section = sections->GetSubList(name);
        const PropList* writtenSection = writtenSections->GetSubList(name);
        ASSERT_NE(nullptr, section) << where << "/" << name;
        ASSERT_NE(nullptr, writtenSection);
        UTF16String sectionName, writtenName;
        section->Get("sectionName", sectionName);
        writtenSection->Get("sectionName", writtenName);
        ASSERT_EQ(UTF16to8(writtenName), UTF16to8(sectionName)) << where << "/" << name;
        CompareList(*section, *writtenSection, where + "/" + UTF16to8(sectionName));
    }
}

// One node of a built tree, in the order of a walk that enters the plain
// containers only (a control's own inner nodes are not part of a layout).
struct NodeSeen {
    int depth;
    const std::type_info* type;
    UTF8String id;
    RectT<float> rect;
    unsigned binding;
    bool layoutsChildren;
};

void Walk(const intrusive_ptr<UI_Node>& node, int depth, std::vector<NodeSeen>& out)
{
    const UI_SubView* view = dynamic_cast<const UI_SubView*>(node.get());
    out.push_back({depth, &typeid(*node), node->UI_GetNodeID(), node->UI_GetLocalRectF(true),
                   view ? unsigned(view->UI_GetLayoutBinding().Get()) : 0u,
                   view && view->UI_GetLayoutsChildren()});
    if (typeid(*node) == typeid(UI_SubView) || typeid(*node) == typeid(UI_LayoutView))
        for (unsigned i = 0; i < node->ChildSize(); ++i)
            Walk(node->ChildGet(i), depth + 1, out);
}

template <class T>
T* Find(const UI_NodeIDMap& ids, const char* id)
{
    const UI_NodeIDMap::const_iterator found = ids.find(id);
    return found == ids.end() ? nullptr : dynamic_cast<T*>(found->second);
}

// Edge bindings: which edges follow the parent's right or bottom edge.
enum : unsigned { kLeft = 0x01, kTop = 0x02, kRight = 0x04, kBottom = 0x08 };

class DialogDefinitions : public ::testing::Test {
protected:
    DialogDefinitions() : supplier(pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        MakeLibraryAdapters();
    }
    ~DialogDefinitions() override
    {
        zarncore::config::Localizer::Get().RemoveTranslation("zarnui/dialogs/OK");
        zarncore::config::Localizer::Get().RemoveTranslation("zarnui/dialogs/Cancel");
    }

    const utility::ResourceManager& Resources() const { return *manager.GetResourceManager(); }

    UTF8String Text(const char* name) const
    {
        std::vector<char> bytes;
        Resources().GetBinary(U(name), U("xml"), &bytes);
        return UTF8String(bytes.begin(), bytes.end());
    }

    // Built as the dialogs build it: laid out with the supplier's text
    // metrics.
    intrusive_ptr<UI_Node> Load(const char* name)
    {
        return UI_NodeBuilder::LoadViewFromXML(Resources(), supplier.get(), U(name), ids, UI_NodeFactory());
    }

    utility::StartupShutdownGdiPlus gdiplus;
    TestNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    UI_NodeIDMap ids;
};

} // namespace

TEST_F(DialogDefinitions, EachIsFoundUnderItsNameAndTypeWhateverTheirCase)
{
    struct Case {
        const char* asked;
        const char* type;
        const char* stored;
    } cases[] = {
        {"UI_PagedDialog", "xml", "UI_PAGEDDIALOG"},   {"UI_PAGEDDIALOG", "XML", "UI_PAGEDDIALOG"},
        {"ui_pageddialog", "Xml", "UI_PAGEDDIALOG"},   {"UI_ProgressDialog", "xml", "UI_PROGRESSDIALOG"},
        {"UI_PROGRESSDIALOG", "XML", "UI_PROGRESSDIALOG"}, {"UI_TabStopDialog", "xml", "UI_TABSTOPDIALOG"},
        {"ui_TABSTOPdialog", "xML", "UI_TABSTOPDIALOG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + std::string(" ") + c.type);
        EXPECT_TRUE(Resources().HasBinary(U(c.asked), U(c.type)));
        std::vector<char> bytes, stored;
        Resources().GetBinary(U(c.asked), U(c.type), &bytes);
        Resources().GetBinary(U(c.stored), U("XML"), &stored);
        EXPECT_EQ(stored, bytes);
        PropList definition;
        zarncore::proplist::utils::ReadPropList(UTF8String(bytes.begin(), bytes.end()), definition);
        unsigned marker = 0;
        EXPECT_TRUE(definition.Get("UINodeArchive", marker));
        EXPECT_EQ(1u, marker);
        EXPECT_NE(nullptr, definition.GetSubList("root"));
    }
    EXPECT_FALSE(Resources().HasBinary(U("UI_PagedDialog"), U("png")));
}

TEST_F(DialogDefinitions, EveryKeyIsOneItsSectionReadsAndTheTreeHoldsWhatItSays)
{
    for (const char* name : kDefinitions) {
        SCOPED_TRACE(name);
        const UTF8String text = Text(name);
        PropList mine;
        zarncore::proplist::utils::ReadPropList(text, mine);
        // Read without the layout pass, so that the rectangles stay as written.
        intrusive_ptr<UI_NodeArchive> reader(new UI_NodeArchive(nullptr, true));
        UI_NodeIDMap read;
        reader->BuildFromXML(text, read, UI_NodeFactory());
        ASSERT_NE(reader->NodeBegin(), reader->NodeEnd());
        reader->BuildFromRootNode(*reader->NodeBegin(), UI_NodeIDNames());
        PropList written;
        zarncore::proplist::utils::ReadPropList(reader->GetAsXML(), written);
        ASSERT_NE(nullptr, written.GetSubList("root"));
        CompareNode(*mine.GetSubList("root"), *written.GetSubList("root"), "root");
    }
}

TEST_F(DialogDefinitions, TheTreesHoldTheNodesTheDialogsLookUpLaidOut)
{
    struct Definition {
        const char* name;
        std::vector<NodeSeen> nodes;
    } definitions[] = {
        // The buttons grow to the 20 units their labels ask for; the row
        // grows with them and pushes the root to 401.
        {"UI_PagedDialog",
         {{0, &typeid(UI_LayoutView), "UI_SubView", RectT<float>(0, 0, 550, 401), 0, true},
          {1, &typeid(UI_LayoutView), "UI_SubView", RectT<float>(0, 0, 550, 366), kRight | kBottom, true},
          {2, &typeid(UI_ListBox), "PageChooserList", RectT<float>(16, 16, 130, 347), kBottom, false},
          {2, &typeid(UI_SubView), "PageSubView", RectT<float>(156, 5, 387, 358), kRight | kBottom, true},
          {1, &typeid(UI_LayoutView), "UI_SubView", RectT<float>(0, 370, 550, 21), kTop | kRight | kBottom,
           true},
          {2, &typeid(UI_TextButton), "OKButton", RectT<float>(362, 0, 80, 20), kLeft | kTop | kRight | kBottom,
           false},
          {2, &typeid(UI_TextButton), "CancelButton", RectT<float>(454, 0, 80, 20),
           kLeft | kTop | kRight | kBottom, false}}},
        {"UI_ProgressDialog",
         {{0, &typeid(UI_SubView), "UI_TransformSubView", RectT<float>(0, 0, 363, 124), 0, false},
          {1, &typeid(UI_ProgressBar), "ProgressBar", RectT<float>(14, 39, 298, 17), 0, false},
          {1, &typeid(UI_StaticText), "EstimatedTimeField", RectT<float>(16, 16, 331, 19), 0, false},
          {1, &typeid(UI_StaticText), "PercentageField", RectT<float>(319, 39, 40, 17), 0, false},
          {1, &typeid(UI_StaticText), "ExtraMessageField", RectT<float>(16, 60, 331, 19), 0, false},
          {1, &typeid(UI_TextButton), "CancelButton", RectT<float>(267, 90, 80, 19), 0, false}}},
        {"UI_TabStopDialog",
         {{0, &typeid(UI_SubView), "", RectT<float>(0, 0, 350, 149.4f), 0, true},
          {1, &typeid(UI_TextButton), "OKButton", RectT<float>(125.8f, 110, 92.2f, 19), kLeft | kRight, false},
          {1, &typeid(UI_TextButton), "CancelButton", RectT<float>(235.2f, 110, 92.2f, 19), kLeft | kRight,
           false},
          {1, &typeid(UI_TabStop), "TabStop", RectT<float>(0, 44, 350, 48), kRight, false},
          {1, &typeid(UI_OwnerDrawButton), "LeftAlign", RectT<float>(18, 14, 18, 18), 0, false},
          {1, &typeid(UI_OwnerDrawButton), "CenterAlign", RectT<float>(36, 14, 18, 18), 0, false},
          {1, &typeid(UI_OwnerDrawButton), "RightAlign", RectT<float>(54, 14, 18, 18), 0, false}}},
    };
    for (const Definition& d : definitions) {
        SCOPED_TRACE(d.name);
        const intrusive_ptr<UI_Node> root = Load(d.name);
        ASSERT_TRUE(root);
        std::vector<NodeSeen> seen;
        Walk(root, 0, seen);
        ASSERT_EQ(d.nodes.size(), seen.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const NodeSeen& e = d.nodes[i];
            const NodeSeen& s = seen[i];
            SCOPED_TRACE("node " + std::to_string(i) + " " + e.id);
            EXPECT_EQ(e.depth, s.depth);
            EXPECT_EQ(e.type->name(), std::string(s.type->name()));
            EXPECT_EQ(e.id, s.id);
            EXPECT_EQ(e.rect, s.rect);
            EXPECT_EQ(e.binding, s.binding);
            EXPECT_EQ(e.layoutsChildren, s.layoutsChildren);
            // Every node the dialogs look up by id is the one the map gives.
            if (!e.id.empty() && e.id.compare(0, 3, "UI_") != 0) {
                EXPECT_TRUE(ids.count(e.id)) << "not in the id map";
            }
        }
    }
}

TEST_F(DialogDefinitions, TheControlsCarryTheSettingsTheDialogsRelyOn)
{
    {
        SCOPED_TRACE("paged");
        const intrusive_ptr<UI_Node> root = Load("UI_PagedDialog");
        ASSERT_TRUE(root);
        const UI_LayoutView* column = dynamic_cast<const UI_LayoutView*>(root.get());
        ASSERT_NE(nullptr, column);
        EXPECT_EQ(1u, column->GetLayoutMode());
        EXPECT_TRUE(column->GetScaleChildren());
        for (unsigned i = 0; i < 2; ++i) {
            const UI_LayoutView* row = dynamic_cast<const UI_LayoutView*>(root->ChildGet(i).get());
            ASSERT_NE(nullptr, row);
            EXPECT_EQ(0u, row->GetLayoutMode());
            EXPECT_FALSE(row->GetScaleChildren());
            EXPECT_TRUE(row->GetMaintainMargins());
        }
        const UI_TextButton* ok = Find<UI_TextButton>(ids, "OKButton");
        const UI_TextButton* cancel = Find<UI_TextButton>(ids, "CancelButton");
        ASSERT_TRUE(ok && cancel);
        EXPECT_EQ("OK", UTF16to8(ok->GetText()));
        EXPECT_EQ("Cancel", UTF16to8(cancel->GetText()));
        EXPECT_TRUE(ok->GetDefaultAppearance());
        EXPECT_FALSE(cancel->GetDefaultAppearance());
        for (const UI_TextButton* b : {ok, cancel}) {
            EXPECT_TRUE(b->IsSpringLoaded());
            EXPECT_TRUE(b->GetWantsKeyboardFocus());
            EXPECT_FALSE(b->IsDisabled());
            EXPECT_EQ(pinxel::kTextAlignCenter, b->GetTextAlignment());
        }
    }
    {
        SCOPED_TRACE("progress");
        const intrusive_ptr<UI_Node> root = Load("UI_ProgressDialog");
        ASSERT_TRUE(root);
        const UI_ProgressBar* bar = Find<UI_ProgressBar>(ids, "ProgressBar");
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(0u, bar->GetAmount());
        EXPECT_EQ(100u, bar->GetTotal());
        struct Field {
            const char* id;
            const char* text;
        } fields[] = {{"EstimatedTimeField", ""}, {"PercentageField", "100%"}, {"ExtraMessageField", ""}};
        for (const Field& f : fields) {
            SCOPED_TRACE(f.id);
            const UI_StaticText* field = Find<UI_StaticText>(ids, f.id);
            ASSERT_NE(nullptr, field);
            EXPECT_EQ(f.text, UTF16to8(field->GetValue()));
            EXPECT_EQ(ControlAlignment(0), field->GetAlignment());
            EXPECT_EQ(pinxel::TextTruncation(2), field->GetTextTruncation());
            EXPECT_FALSE(field->GetIsMultiline());
            EXPECT_EQ(11.0f, field->GetFontSize());
        }
        const UI_TextButton* cancel = Find<UI_TextButton>(ids, "CancelButton");
        ASSERT_NE(nullptr, cancel);
        EXPECT_EQ("Cancel", UTF16to8(cancel->GetText()));
        EXPECT_FALSE(cancel->IsDisabled());
        EXPECT_FALSE(cancel->GetWantsKeyboardFocus());
    }
    {
        SCOPED_TRACE("tab stops");
        const intrusive_ptr<UI_Node> root = Load("UI_TabStopDialog");
        ASSERT_TRUE(root);
        // The justify buttons toggle under a click and leave the focus where
        // it is; OK and Cancel take it.
        for (const char* id : {"LeftAlign", "CenterAlign", "RightAlign"}) {
            SCOPED_TRACE(id);
            const UI_OwnerDrawButton* button = Find<UI_OwnerDrawButton>(ids, id);
            ASSERT_NE(nullptr, button);
            EXPECT_FALSE(button->IsSpringLoaded());
            EXPECT_FALSE(button->GetWantsKeyboardFocus());
            EXPECT_FALSE(button->GetDefaultAppearance());
        }
        for (const char* id : {"OKButton", "CancelButton"}) {
            SCOPED_TRACE(id);
            const UI_TextButton* button = Find<UI_TextButton>(ids, id);
            ASSERT_NE(nullptr, button);
            EXPECT_TRUE(button->IsSpringLoaded());
            EXPECT_TRUE(button->GetWantsKeyboardFocus());
            EXPECT_FALSE(button->GetDefaultAppearance());
        }
        EXPECT_EQ("OK", UTF16to8(Find<UI_TextButton>(ids, "OKButton")->GetText()));
        const UI_TabStop* ruler = Find<UI_TabStop>(ids, "TabStop");
        ASSERT_NE(nullptr, ruler);
        EXPECT_FALSE(ruler->GetWantsKeyboardFocus());
    }
}

TEST_F(DialogDefinitions, TheOddTextIndentsReadBackExactly)
{
    struct Case {
        const char* definition;
        const char* id;
        float indent;
        bool subnormal;
    } cases[] = {
        {"UI_PagedDialog", "OKButton", 2.0f, false},
        {"UI_PagedDialog", "CancelButton", 2.0f, false},
        {"UI_ProgressDialog", "CancelButton", 1.73445e-39f, true},
        {"UI_TabStopDialog", "OKButton", -1.07374e+8f, false},
        {"UI_TabStopDialog", "CancelButton", -1.07374e+8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition + std::string(" ") + c.id);
        const intrusive_ptr<UI_Node> root = Load(c.definition);
        ASSERT_TRUE(root);
        const UI_TextButton* button = Find<UI_TextButton>(ids, c.id);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.indent, button->GetTextIndent());
        EXPECT_EQ(c.subnormal, std::fpclassify(button->GetTextIndent()) == FP_SUBNORMAL);
    }
}

// The layout pass is what lets translated labels fit: a wider OK pushes
// Cancel along, and a wider Cancel widens its row and with it the whole
// column. When no button grows the root keeps the 550 x 400 it is given.
TEST_F(DialogDefinitions, ThePagedDialogsRowsGrowWithTheirLabels)
{
    {
        SCOPED_TRACE("buttons already as high as their labels ask");
        UTF8String text = Text("UI_PagedDialog");
        const UTF8String from = "<key>height</key><float>19</float>";
        int replaced = 0;
        for (std::size_t at = text.find(from); at != UTF8String::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), "<key>height</key><float>20</float>");
            ++replaced;
        }
        ASSERT_EQ(2, replaced);
        intrusive_ptr<UI_NodeBuilder> builder(new UI_NodeBuilder(text));
        const intrusive_ptr<UI_Node> root = builder->Build(supplier.get(), ids, UI_NodeFactory());
        ASSERT_TRUE(root);
        EXPECT_EQ(RectT<float>(0, 0, 550, 400), root->UI_GetLocalRectF(true));
        EXPECT_EQ(RectT<float>(0, 370, 550, 20), root->ChildGet(1)->UI_GetLocalRectF(true));
    }
    const UTF16String longText(L"Apply all the changes now");
    struct Case {
        const char* translated;
        const char* grown;
        const char* pushed;
    } cases[] = {{"zarnui/dialogs/OK", "OKButton", "CancelButton"}, {"zarnui/dialogs/Cancel", "CancelButton", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        zarncore::config::Localizer::Get().SetTranslation(c.translated, longText);
        const intrusive_ptr<UI_Node> root = Load("UI_PagedDialog");
        zarncore::config::Localizer::Get().RemoveTranslation(c.translated);
        ASSERT_TRUE(root);
        const UI_TextButton* grown = Find<UI_TextButton>(ids, c.grown);
        ASSERT_NE(nullptr, grown);
        EXPECT_EQ(UTF16to8(longText), UTF16to8(grown->GetText()));
        const RectT<float> r = grown->UI_GetLocalRectF(true);
        const float growth = r.width - 80;
        EXPECT_GT(growth, 0.0f);
        EXPECT_EQ(std::ceil(r.width), r.width);
        if (c.pushed) {
            const UI_TextButton* pushed = Find<UI_TextButton>(ids, c.pushed);
            ASSERT_NE(nullptr, pushed);
            EXPECT_EQ(RectT<float>(454 + growth, 0, 80, 20), pushed->UI_GetLocalRectF(true));
        }
        EXPECT_EQ(RectT<float>(0, 370, 550 + growth, 21), root->ChildGet(1)->UI_GetLocalRectF(true));
        EXPECT_EQ(RectT<float>(0, 0, 550 + growth, 401), root->UI_GetLocalRectF(true));
        // The column gives every row the widest row's width.
        EXPECT_EQ(550 + growth, root->ChildGet(0)->UI_GetLocalRectF(true).width);
    }
}
