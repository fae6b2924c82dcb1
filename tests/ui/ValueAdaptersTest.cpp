// The layout adapters of the value and text controls: what each registers
// and makes, sections written and read back, absent keys giving their
// defaults, nodes of other classes left alone, texts localised, and bad
// numbers from a definition (not finite, negative sizes, inverted ranges,
// wrong kinds) never reaching a control's setter.
#include "AdapterTestSupport.h"
#include "NodeTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "UI_ArchiveValues.h"
#include "UI_ClearButtonTextEdit.h"
#include "UI_HotText.h"
#include "UI_HotTextNumber.h"
#include "UI_NodeArchive.h"
#include "UI_NumberEdit.h"
#include "UI_ScrollBar.h"
#include "UI_Slider.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"
#include "UI_TextCrawl.h"
#include "UI_TextEdit.h"
#include "UI_ValueAdapters.h"

#include "Localizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using namespace zarnui::controls;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarntest::EnsureWindowClass;
using zarntest::Named;
using zarntest::U;
using zarntest::Written;
using zarntest::TestNodeManager;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

typedef std::function<intrusive_ptr<UI_Node>()> NodeMaker;

// The list with only the key left.
PropList Only(const PropList& list, const UTF8String& key)
{
    PropList one(list);
    for (const UTF8String& other : list.GetKeys())
        if (other != key)
            one.Remove(other);
    return one;
}

std::set<UTF8String> KeysOf(const PropList& list)
{
    std::vector<UTF8String> keys = list.GetKeys();
    return std::set<UTF8String>(keys.begin(), keys.end());
}

std::set<UTF8String> NameSetOf(const UI_NodeAdapterBase& adapter)
{
    const std::vector<std::string> names = zarntest::NamesOf(adapter);
    return std::set<UTF8String>(names.begin(), names.end());
}

// Controls with a value other than a new one's in every key their adapter
// writes.
intrusive_ptr<UI_Node> ConfiguredHotText()
{
    intrusive_ptr<UI_HotText> text(new UI_HotText);
    text->SetTextLabel(U("px").c_str());
    text->SetFontSize(14);
    return text;
}

intrusive_ptr<UI_Node> ConfiguredHotTextNumber()
{
    intrusive_ptr<UI_HotTextNumber> number(new UI_HotTextNumber);
    number->SetValue(5);
    number->SetMinValue(1);
    number->SetMaxValue(20);
    number->SetDecimalPlaces(2);
    number->SetIncrement(0.5);
    number->SetFormatFlags(Flags<unsigned short>(0x3B));
    return number;
}

intrusive_ptr<UI_Node> ConfiguredNumberEdit()
{
    intrusive_ptr<UI_NumberEdit> edit(new UI_NumberEdit);
    edit->SetValue(7);
    edit->SetMinValue(2);
    edit->SetMaxValue(9);
    edit->SetDecimalPlaces(3);
    edit->SetFormatFlags(Flags<unsigned short>(0x3F));
    return edit;
}

intrusive_ptr<UI_Slider> ConfiguredSlider()
{
    intrusive_ptr<UI_Slider> slider(new UI_Slider(kSliderXPointerUp, false));
    slider->SetDirection(kSliderYPointerRight);
    slider->SetBackgroundClickBehavior(kSliderBackgroundClickPages);
    slider->SetValue(3);
    slider->SetExtent(std::make_pair(1.0, 9.0));
    slider->SetPageSize(2);
    slider->SetLineSize(0.5);
    return slider;
}

intrusive_ptr<UI_ScrollBar> ConfiguredScrollBar(unsigned long flags)
{
    intrusive_ptr<UI_ScrollBar> bar(new UI_ScrollBar(Flags<unsigned long>(flags)));
    bar->SetBackgroundClickBehavior(kSliderBackgroundClickJumps);
    bar->SetExtent(std::make_pair(10.0f, 200.0f));
    bar->SetPageSize(40);
    bar->SetLineSize(4);
    return bar;
}

intrusive_ptr<UI_Node> ConfiguredTextEdit()
{
    intrusive_ptr<UI_TextEdit> edit(new UI_TextEdit(Flags<unsigned long>(0), kEditTextAlignLeft));
    edit->SetValue(U("hello"));
    return edit;
}

intrusive_ptr<UI_TextCrawl> ConfiguredCrawl()
{
    intrusive_ptr<UI_TextCrawl> crawl(new UI_TextCrawl);
    crawl->SetCrawlText(U("credits").c_str());
    crawl->SetFontSize(16);
    crawl->SetLineSpacing(20);
    crawl->SetCrawlRate(30);
    crawl->SetInitialOffset(5);
    crawl->SetFadeInOutDistance(8);
    crawl->SetPauseBeforeStart(1);
    crawl->SetPauseBeforeRestart(2);
    crawl->SetTextColor(pinxel::ColorRGBA(0.25f, 0.5f, 0.75f, 0.5f));
    return crawl;
}

// The library's adapters are made before any lookup by name.
class ValueAdapters : public ::testing::Test {
protected:
    ValueAdapters()
    {
        EnsureWindowClass();
        MakeLibraryAdapters();
    }

    TestNodeManager manager;
};

} // namespace

TEST_F(ValueAdapters, EachIsRegisteredWithItsBaseFlagsSizeAndTheNodeItMakes)
{
    const float bar = UI_ScrollBar::GetDefaultSize();
    const float slider = UI_Slider::GetDefaultSize(kSliderXPointerUp, false);
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        const UI_NodeAdapterBase* base;
        bool creates;
        PointT<float> size;
        // What the made node must be, and the flags it was made with (the
        // edit's or the scroll bar's); no check for null.
        std::function<bool(UI_Node*)> made;
    } cases[] = {
        {"zarnui::controls::UI_TextEdit", GetUI_TextEditAdapter(), GetUI_InteractiveControlViewAdapter(), false,
         PointT<float>(80, 19), nullptr},
        {"zarnui::controls::UI_TextEdit_S", GetUI_TextEditSingleAdapter(), GetUI_TextEditAdapter(), true,
         PointT<float>(80, 19),
         [](UI_Node* n) {
             UI_TextEdit* e = dynamic_cast<UI_TextEdit*>(n);
             return e && typeid(*n) == typeid(UI_TextEdit) && e->GetFlags().Get() == 0;
         }},
        {"zarnui::controls::UI_TextEdit_M", GetUI_TextEditMultiAdapter(), GetUI_TextEditAdapter(), true,
         PointT<float>(160, 100),
         [](UI_Node* n) {
             UI_TextEdit* e = dynamic_cast<UI_TextEdit*>(n);
             return e && typeid(*n) == typeid(UI_TextEdit) && e->GetFlags().Get() == 1;
         }},
        {"zarnui::controls::UI_TextEdit_MS", GetUI_TextEditMultiWithScrollAdapter(), GetUI_TextEditAdapter(), true,
         PointT<float>(160, 100),
         [](UI_Node* n) {
             UI_TextEdit* e = dynamic_cast<UI_TextEdit*>(n);
             return e && typeid(*n) == typeid(UI_TextEdit) && e->GetFlags().Get() == 7;
         }},
        {"zarnui::controls::UI_NumberEdit", GetUI_NumberEditAdapter(), GetUI_TextEditAdapter(), true,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_NumberEdit); }},
        {"zarnui::controls::UI_TextCrawl", GetUI_TextCrawlAdapter(), GetUI_ControlViewAdapter(), true,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_TextCrawl); }},
        {"zarnui::controls::UI_HotText", GetUI_HotTextAdapter(), GetUI_InteractiveControlViewAdapter(), true,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_HotText); }},
        {"zarnui::controls::UI_HotTextNumber", GetUI_HotTextNumberAdapter(), GetUI_HotTextAdapter(), true,
         PointT<float>(80, 19), [](UI_Node* n) { return typeid(*n) == typeid(UI_HotTextNumber); }},
        {"zarnui::controls::UI_SliderT", GetUI_SliderTAdapter(), GetUI_InteractiveControlViewAdapter(), false,
         PointT<float>(80, 19), nullptr},
        {"zarnui::controls::UI_ScrollBar", GetUI_ScrollBarAdapter(), GetUI_SliderTAdapter(), false,
         PointT<float>(80, 19),
         [](UI_Node* n) {
             UI_ScrollBar* b = dynamic_cast<UI_ScrollBar*>(n);
             return b && b->GetFlags().Get() == 2 && b->IsHorizontal();
         }},
        {"zarnui::controls::UI_ScrollBar_V", GetUI_ScrollBarVerticalAdapter(), GetUI_ScrollBarAdapter(), true,
         PointT<float>(bar, 100),
         [](UI_Node* n) {
             UI_ScrollBar* b = dynamic_cast<UI_ScrollBar*>(n);
             return b && b->GetFlags().Get() == 4 && b->IsVertical();
         }},
        {"zarnui::controls::UI_ScrollBar_H", GetUI_ScrollBarHorizontalAdapter(), GetUI_ScrollBarAdapter(), true,
         PointT<float>(100, bar),
         [](UI_Node* n) {
             UI_ScrollBar* b = dynamic_cast<UI_ScrollBar*>(n);
             return b && b->GetFlags().Get() == 2 && b->IsHorizontal();
         }},
        {"zarnui::controls::UI_Slider", GetUI_SliderAdapter(), GetUI_SliderTAdapter(), true,
         PointT<float>(100, slider),
         [](UI_Node* n) {
             UI_Slider* s = dynamic_cast<UI_Slider*>(n);
             return s && s->GetDirection() == kSliderXPointerUp && !s->HasFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.adapter);
        EXPECT_EQ(c.adapter, Named(c.name));
        EXPECT_EQ(U(c.name), c.adapter->GetName());
        EXPECT_EQ(c.base, c.adapter->GetBaseAdapter());
        EXPECT_EQ(c.creates, c.adapter->CanCreateObject());
        EXPECT_FALSE(c.adapter->CanHaveChildren());
        EXPECT_EQ(c.size, c.adapter->GetDefaultSize());
        intrusive_ptr<UI_NodeTag> tag = c.adapter->CreateObject();
        UI_Node* node = tag->GetNode().get();
        if (c.made) {
            ASSERT_NE(nullptr, node);
            EXPECT_TRUE(c.made(node));
            EXPECT_EQ(c.adapter, UI_NodeAdapterBase::GetAdapterForNode(node));
        } else {
            EXPECT_EQ(nullptr, node);
        }
    }
    // Every chain ends at the node level through the structural ones.
    EXPECT_EQ(GetUI_SubViewAdapter(), GetUI_HotTextNumberAdapter()->GetContainerAdapter());
}

TEST_F(ValueAdapters, LookupByNodeTypeFindsACreatingAdapterOfTheExactClass)
{
    intrusive_ptr<UI_Node> slider(new UI_Slider(kSliderYPointerLeft, true));
    EXPECT_EQ(GetUI_SliderAdapter(), UI_NodeAdapterBase::GetAdapterForNodeType(slider.get()));
    intrusive_ptr<UI_Node> number(new UI_HotTextNumber);
    EXPECT_EQ(GetUI_HotTextNumberAdapter(), UI_NodeAdapterBase::GetAdapterForNodeType(number.get()));

    // Both orientations make the same class: the first creating adapter by
    // name answers, never the plain scroll bar's or the model's level.
    intrusive_ptr<UI_Node> bar(new UI_ScrollBar(Flags<unsigned long>(4)));
    const UI_NodeAdapterBase* found = UI_NodeAdapterBase::GetAdapterForNodeType(bar.get());
    EXPECT_EQ(GetUI_ScrollBarHorizontalAdapter(), found);
    intrusive_ptr<UI_Node> edit(new UI_TextEdit(Flags<unsigned long>(0), kEditTextAlignLeft));
    found = UI_NodeAdapterBase::GetAdapterForNodeType(edit.get());
    ASSERT_NE(nullptr, found);
    EXPECT_NE(GetUI_TextEditAdapter(), found);
    EXPECT_EQ(GetUI_TextEditAdapter(), found->GetBaseAdapter());
}

TEST_F(ValueAdapters, EverySectionWritesAllItsKeysWithTheControlsValuesAndReadsThemBack)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
        std::size_t keyCount;
        // Keys whose written value a new control shares.
        std::set<UTF8String> sameAsNew;
    } cases[] = {
        {"hot text", GetUI_HotTextAdapter(), ConfiguredHotText, 2, {}},
        {"hot-text number", GetUI_HotTextNumberAdapter(), ConfiguredHotTextNumber, 12, {"formatNormal"}},
        {"number edit", GetUI_NumberEditAdapter(), ConfiguredNumberEdit, 11, {"formatNormal"}},
        {"slider", GetUI_SliderAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); }, 7, {}},
        {"scroll bar", GetUI_ScrollBarAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(2)); }, 5,
         {}},
        {"vertical scroll bar", GetUI_ScrollBarVerticalAdapter(),
         [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(4)); }, 5, {}},
        {"horizontal scroll bar", GetUI_ScrollBarHorizontalAdapter(),
         [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(2)); }, 5, {}},
        {"text edit", GetUI_TextEditAdapter(), ConfiguredTextEdit, 1, {}},
        {"text crawl", GetUI_TextCrawlAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); }, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_Node> node = c.configured();
        const PropList written = Written(*c.adapter, node);
        EXPECT_EQ(c.keyCount, NameSetOf(*c.adapter).size());
        EXPECT_EQ(NameSetOf(*c.adapter), KeysOf(written));

        // A node the adapter (or, for the abstract levels, a sibling) makes.
        const UI_NodeAdapterBase* maker = c.adapter->CanCreateObject() ? c.adapter : nullptr;
        if (c.adapter == GetUI_ScrollBarAdapter())
            maker = GetUI_ScrollBarHorizontalAdapter();
        if (c.adapter == GetUI_TextEditAdapter())
            maker = GetUI_TextEditSingleAdapter();
        ASSERT_NE(nullptr, maker);
        intrusive_ptr<UI_NodeTag> fresh = maker->CreateObject();
        const PropList before = Written(*c.adapter, fresh->GetNode());
        for (const UTF8String& key : written.GetKeys()) {
            if (c.sameAsNew.count(key))
                EXPECT_EQ(Only(before, key), Only(written, key)) << key;
            else
                EXPECT_NE(Only(before, key), Only(written, key)) << key << " does not carry the control's value";
        }
        c.adapter->SetProperties(fresh->GetNode(), written);
        EXPECT_EQ(written, Written(*c.adapter, fresh->GetNode()));
    }
}

TEST_F(ValueAdapters, NamesAreAppendedToWhatTheListHolds)
{
    std::vector<UTF16String> names(1, U("kept"));
    GetUI_ScrollBarVerticalAdapter()->GetPropertyNames(intrusive_ptr<UI_Node>(), names);
    GetUI_TextEditMultiAdapter()->GetPropertyNames(intrusive_ptr<UI_Node>(), names);
    const char* expected[] = {"kept", "minValue", "maxValue", "pageSize", "lineSize", "clickBehavior_page"};
    ASSERT_EQ(6u, names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(U(expected[i]), names[i]);
}

TEST_F(ValueAdapters, AbsentKeysSetTheirDefaults)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
        std::function<void(UI_Node*)> expectDefaults;
    } cases[] = {
        {"hot text", GetUI_HotTextAdapter(), ConfiguredHotText,
         [](UI_Node* n) {
             UI_HotText* t = dynamic_cast<UI_HotText*>(n);
             EXPECT_EQ(UTF16String(), t->GetLabelText());
             EXPECT_EQ(11.0f, t->GetFontSize());
         }},
        {"hot-text number", GetUI_HotTextNumberAdapter(), ConfiguredHotTextNumber,
         [](UI_Node* n) {
             UI_HotTextNumber* h = dynamic_cast<UI_HotTextNumber*>(n);
             EXPECT_EQ(0.0, h->GetValue());
             EXPECT_EQ(0.0, h->GetMinValue());
             EXPECT_EQ(0.0, h->GetMaxValue());
             EXPECT_EQ(0, h->GetDecimalPlaces());
             EXPECT_EQ(0.0, h->GetIncrement());
             EXPECT_EQ(0, h->GetFormatFlags().Get());
         }},
        {"number edit", GetUI_NumberEditAdapter(), ConfiguredNumberEdit,
         [](UI_Node* n) {
             UI_NumberEdit* e = dynamic_cast<UI_NumberEdit*>(n);
             EXPECT_EQ(0.0, e->GetValue());
             EXPECT_EQ(0.0, e->GetMinValue());
             EXPECT_EQ(0.0, e->GetMaxValue());
             EXPECT_EQ(0, e->GetDecimalPlaces());
             EXPECT_EQ(0, e->GetFormatFlags().Get());
         }},
        {"slider", GetUI_SliderAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); },
         [](UI_Node* n) {
             UI_Slider* s = dynamic_cast<UI_Slider*>(n);
             EXPECT_EQ(0.0, s->GetValue());
             EXPECT_EQ(std::make_pair(0.0, 0.0), s->GetExtent());
             EXPECT_EQ(0.0, s->GetPageSize());
             EXPECT_EQ(0.0, s->GetLineSize());
             EXPECT_EQ(kSliderBackgroundClickJumps, s->GetBackgroundClickBehavior());
             // An enumeration without a selection leaves its property.
             EXPECT_EQ(kSliderYPointerRight, s->GetDirection());
         }},
        {"scroll bar", GetUI_ScrollBarVerticalAdapter(),
         [] {
             intrusive_ptr<UI_ScrollBar> bar = ConfiguredScrollBar(4);
             bar->SetBackgroundClickBehavior(kSliderBackgroundClickPages);
             return intrusive_ptr<UI_Node>(bar);
         },
         [](UI_Node* n) {
             UI_ScrollBar* b = dynamic_cast<UI_ScrollBar*>(n);
             EXPECT_EQ(std::make_pair(0.0f, 0.0f), b->GetExtent());
             EXPECT_EQ(0.0f, b->GetPageSize());
             EXPECT_EQ(0.0f, b->GetLineSize());
             EXPECT_EQ(kSliderBackgroundClickJumps, b->GetBackgroundClickBehavior());
         }},
        {"text edit", GetUI_TextEditAdapter(), ConfiguredTextEdit,
         [](UI_Node* n) { EXPECT_EQ(UTF16String(), dynamic_cast<UI_TextEdit*>(n)->GetValue()); }},
        {"text crawl", GetUI_TextCrawlAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); },
         [](UI_Node* n) {
             UI_TextCrawl* t = dynamic_cast<UI_TextCrawl*>(n);
             EXPECT_EQ(UTF16String(), t->GetCrawlText());
             EXPECT_EQ(11.0f, t->GetFontSize());
             EXPECT_EQ(13.0f, t->GetLineSpacing());
             EXPECT_EQ(15.0f, t->GetCrawlRate());
             EXPECT_EQ(0.0f, t->GetInitialOffset());
             EXPECT_EQ(0.0f, t->GetFadeInOutDistance());
             EXPECT_EQ(0.0f, t->GetPauseBeforeStart());
             EXPECT_EQ(0.0f, t->GetPauseBeforeRestart());
             const pinxel::ColorRGBA c = t->GetTextColor();
             EXPECT_EQ(0.0f, c.red);
             EXPECT_EQ(0.0f, c.green);
             EXPECT_EQ(0.0f, c.blue);
             EXPECT_EQ(1.0f, c.alpha);
             // Outside a tree the crawl is not started.
             EXPECT_FALSE(t->UI_IsPlaying());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.configured();
        PropList section;
        section.SetUString("sectionName", c.adapter->GetName());
        c.adapter->SetProperties(node, section);
        c.expectDefaults(node.get());
    }
}

TEST_F(ValueAdapters, NodesOfAnotherClassAndMissingNodesAreLeftAlone)
{
    // A section holding every key of the family, with values unlike those of
    // the nodes below.
    PropList everything;
    for (const NodeMaker& make : std::vector<NodeMaker>{
             ConfiguredHotText, ConfiguredHotTextNumber, ConfiguredTextEdit,
             [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); },
             [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); }}) {
        intrusive_ptr<UI_Node> node = make();
        const UI_NodeAdapterBase* writers[] = {GetUI_HotTextAdapter(),   GetUI_HotTextNumberAdapter(),
                                               GetUI_NumberEditAdapter(), GetUI_SliderAdapter(),
                                               GetUI_TextEditAdapter(),   GetUI_TextCrawlAdapter()};
        for (const UI_NodeAdapterBase* adapter : writers)
            adapter->GetProperties(node, everything, true);
    }
    everything.SetFloat("pageSize", 3);

    const NodeMaker hotText = [] { return intrusive_ptr<UI_Node>(new UI_HotText); };
    const NodeMaker slider = [] { return intrusive_ptr<UI_Node>(new UI_Slider(kSliderXPointerDown, false)); };
    const NodeMaker scrollBar = [] { return intrusive_ptr<UI_Node>(new UI_ScrollBar(Flags<unsigned long>(2))); };
    const NodeMaker textEdit = [] {
        return intrusive_ptr<UI_Node>(new UI_TextEdit(Flags<unsigned long>(0), kEditTextAlignLeft));
    };
    const NodeMaker subview = [] { return intrusive_ptr<UI_Node>(new UI_SubView); };
    // Each adapter with a node its section does not apply to, and the
    // adapter of that node's own class to see whether anything changed.
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker foreign;
        const UI_NodeAdapterBase* own;
    } cases[] = {
        {"hot text on a slider", GetUI_HotTextAdapter(), slider, GetUI_SliderAdapter()},
        {"hot-text number on a plain hot text", GetUI_HotTextNumberAdapter(), hotText, GetUI_HotTextAdapter()},
        {"number edit on a plain text edit", GetUI_NumberEditAdapter(), textEdit, GetUI_TextEditAdapter()},
        {"slider on a scroll bar", GetUI_SliderAdapter(), scrollBar, GetUI_ScrollBarAdapter()},
        {"scroll bar on a slider", GetUI_ScrollBarAdapter(), slider, GetUI_SliderAdapter()},
        {"vertical scroll bar on a slider", GetUI_ScrollBarVerticalAdapter(), slider, GetUI_SliderAdapter()},
        {"horizontal scroll bar on a subview", GetUI_ScrollBarHorizontalAdapter(), subview, nullptr},
        {"slider model on a slider", GetUI_SliderTAdapter(), slider, GetUI_SliderAdapter()},
        {"text edit on a hot text", GetUI_TextEditAdapter(), hotText, GetUI_HotTextAdapter()},
        {"single-line edit on its own edit", GetUI_TextEditSingleAdapter(), textEdit, GetUI_TextEditAdapter()},
        {"multi-line edit on a hot text", GetUI_TextEditMultiAdapter(), hotText, GetUI_HotTextAdapter()},
        {"scrolling edit on a subview", GetUI_TextEditMultiWithScrollAdapter(), subview, nullptr},
        {"text crawl on a hot text", GetUI_TextCrawlAdapter(), hotText, GetUI_HotTextAdapter()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.foreign();
        const PropList seen = c.own ? Written(*c.own, node) : PropList();
        EXPECT_TRUE(Written(*c.adapter, node).empty());
        c.adapter->SetProperties(node, everything);
        c.adapter->Localize(node);
        if (c.own) {
            EXPECT_EQ(seen, Written(*c.own, node));
        }

        const intrusive_ptr<UI_Node> none;
        PropList list;
        c.adapter->GetProperties(none, list, true);
        c.adapter->SetProperties(none, everything);
        c.adapter->Localize(none);
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(ValueAdapters, NumbersTheControlsWouldRefuseTakeTheirDefaultsAndTheGoodOnesStillApply)
{
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
        std::function<void(PropList&)> section;
        std::function<void(UI_Node*)> expect;
    } cases[] = {
        {"hot text: negative font size", GetUI_HotTextAdapter(), ConfiguredHotText,
         [](PropList& s) {
             s.SetUString("textLabel", U("cm"));
             s.SetFloat("fontSize", -4);
         },
         [](UI_Node* n) {
             UI_HotText* t = dynamic_cast<UI_HotText*>(n);
             EXPECT_EQ(U("cm"), t->GetLabelText());
             EXPECT_EQ(11.0f, t->GetFontSize());
         }},
        {"hot text: font size of another kind", GetUI_HotTextAdapter(), ConfiguredHotText,
         [](PropList& s) { s.SetDouble("fontSize", 20); },
         [](UI_Node* n) { EXPECT_EQ(11.0f, dynamic_cast<UI_HotText*>(n)->GetFontSize()); }},
        {"hot-text number: infinite value, inverted limits, negative places", GetUI_HotTextNumberAdapter(),
         ConfiguredHotTextNumber,
         [](PropList& s) {
             s.SetDouble("value", kInf);
             s.SetDouble("minValue", 10);
             s.SetDouble("maxValue", 2);
             s.SetInt32("decimalPlaces", -3);
             s.SetDouble("increment", 0.25);
         },
         [](UI_Node* n) {
             UI_HotTextNumber* h = dynamic_cast<UI_HotTextNumber*>(n);
             EXPECT_EQ(0.0, h->GetValue());
             EXPECT_EQ(0.0, h->GetMinValue());
             EXPECT_EQ(0.0, h->GetMaxValue());
             EXPECT_EQ(0, h->GetDecimalPlaces());
             EXPECT_EQ(0.25, h->GetIncrement());
         }},
        {"hot-text number: NaN limits and step", GetUI_HotTextNumberAdapter(), ConfiguredHotTextNumber,
         [](PropList& s) {
             s.SetDouble("value", 4);
             s.SetDouble("minValue", kNaN);
             s.SetDouble("maxValue", 8);
             s.SetDouble("increment", kNaN);
         },
         [](UI_Node* n) {
             UI_HotTextNumber* h = dynamic_cast<UI_HotTextNumber*>(n);
             EXPECT_EQ(4.0, h->GetValue());
             EXPECT_EQ(0.0, h->GetMinValue());
             EXPECT_EQ(8.0, h->GetMaxValue());
             EXPECT_EQ(0.0, h->GetIncrement());
         }},
        {"number edit: NaN value, minimum above maximum", GetUI_NumberEditAdapter(), ConfiguredNumberEdit,
         [](PropList& s) {
             s.SetDouble("value", kNaN);
             s.SetDouble("minValue", 1);
             s.SetDouble("maxValue", -1);
             s.SetInt32("decimalPlaces", 2);
         },
         [](UI_Node* n) {
             UI_NumberEdit* e = dynamic_cast<UI_NumberEdit*>(n);
             EXPECT_EQ(0.0, e->GetValue());
             EXPECT_EQ(0.0, e->GetMinValue());
             EXPECT_EQ(0.0, e->GetMaxValue());
             EXPECT_EQ(2, e->GetDecimalPlaces());
         }},
        {"slider: everything out of bounds but the direction", GetUI_SliderAdapter(),
         [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); },
         [](PropList& s) {
             s.SetDouble("value", kNaN);
             s.SetDouble("minValue", -9);
             s.SetDouble("maxValue", -kInf);
             s.SetDouble("pageSize", -1);
             s.SetDouble("lineSize", kInf);
             PropList* direction = s.NewSubList("direction");
             direction->SetInt32("selected", 3);
         },
         [](UI_Node* n) {
             UI_Slider* sl = dynamic_cast<UI_Slider*>(n);
             EXPECT_EQ(0.0, sl->GetValue());
             EXPECT_EQ(std::make_pair(-9.0, 0.0), sl->GetExtent());
             EXPECT_EQ(0.0, sl->GetPageSize());
             EXPECT_EQ(0.0, sl->GetLineSize());
             EXPECT_EQ(kSliderYPointerLeft, sl->GetDirection());
         }},
        {"slider: inverted extent", GetUI_SliderAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); },
         [](PropList& s) {
             s.SetDouble("value", 6);
             s.SetDouble("minValue", 9);
             s.SetDouble("maxValue", 1);
             s.SetDouble("lineSize", 1.5);
         },
         [](UI_Node* n) {
             UI_Slider* sl = dynamic_cast<UI_Slider*>(n);
             EXPECT_EQ(6.0, sl->GetValue());
             EXPECT_EQ(std::make_pair(0.0, 0.0), sl->GetExtent());
             EXPECT_EQ(1.5, sl->GetLineSize());
         }},
        {"scroll bar: doubles where floats belong, negative page", GetUI_ScrollBarHorizontalAdapter(),
         [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(2)); },
         [](PropList& s) {
             s.SetDouble("minValue", 5);
             s.SetFloat("maxValue", 50);
             s.SetFloat("pageSize", -10);
             s.SetFloat("lineSize", float(kNaN));
             s.SetBool("clickBehavior_page", true);
         },
         [](UI_Node* n) {
             UI_ScrollBar* b = dynamic_cast<UI_ScrollBar*>(n);
             EXPECT_EQ(std::make_pair(0.0f, 50.0f), b->GetExtent());
             EXPECT_EQ(0.0f, b->GetPageSize());
             EXPECT_EQ(0.0f, b->GetLineSize());
             EXPECT_EQ(kSliderBackgroundClickPages, b->GetBackgroundClickBehavior());
         }},
        {"text crawl: sizes, rate, pauses and colour not finite or negative", GetUI_TextCrawlAdapter(),
         [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); },
         [](PropList& s) {
             s.SetUString("text", U("roll"));
             s.SetFloat("fontSize", -1);
             s.SetFloat("lineSpacing", float(kNaN));
             s.SetFloat("crawlRatePPS", float(kInf));
             s.SetFloat("fadeInOutDist", -2);
             s.SetFloat("initialOffset", -1);
             s.SetFloat("pauseBeforeStart", float(-kInf));
             s.SetFloat("pauseBeforeRestart", 3);
             PropList* colour = s.NewSubList("textColor");
             colour->SetFloat("red", float(kNaN));
             colour->SetFloat("green", 1);
             colour->SetFloat("alpha", 1);
         },
         [](UI_Node* n) {
             UI_TextCrawl* t = dynamic_cast<UI_TextCrawl*>(n);
             EXPECT_EQ(U("roll"), t->GetCrawlText());
             EXPECT_EQ(11.0f, t->GetFontSize());
             EXPECT_EQ(13.0f, t->GetLineSpacing());
             EXPECT_EQ(15.0f, t->GetCrawlRate());
             EXPECT_EQ(0.0f, t->GetFadeInOutDistance());
             EXPECT_EQ(-1.0f, t->GetInitialOffset());
             EXPECT_EQ(0.0f, t->GetPauseBeforeStart());
             EXPECT_EQ(3.0f, t->GetPauseBeforeRestart());
             EXPECT_EQ(0.0f, t->GetTextColor().green);
             EXPECT_EQ(1.0f, t->GetTextColor().alpha);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.configured();
        PropList section;
        c.section(section);
        EXPECT_NO_THROW(c.adapter->SetProperties(node, section));
        c.expect(node.get());
    }
}

TEST_F(ValueAdapters, TheNumberSectionsOwnCases)
{
    // The hot-text number's section of the documented example.
    PropList section;
    section.SetDouble("value", 5);
    section.SetDouble("minValue", 0);
    section.SetDouble("maxValue", 10);
    section.SetInt32("decimalPlaces", 2);
    section.SetDouble("increment", 0.5);
    section.SetBool("formatUseSeparator", true);
    intrusive_ptr<UI_HotTextNumber> number(new UI_HotTextNumber);
    GetUI_HotTextNumberAdapter()->SetProperties(number, section);
    EXPECT_EQ(5.0, number->GetValue());
    EXPECT_EQ(0.0, number->GetMinValue());
    EXPECT_EQ(10.0, number->GetMaxValue());
    EXPECT_EQ(2, number->GetDecimalPlaces());
    EXPECT_EQ(0.5, number->GetIncrement());
    EXPECT_EQ(0x08, number->GetFormatFlags().Get());
    const PropList back = Written(*GetUI_HotTextNumberAdapter(), number);
    EXPECT_EQ(12u, back.size());
    bool normal = true;
    EXPECT_TRUE(back.Get("formatNormal", normal));
    EXPECT_FALSE(normal);
    PropList expected(section);
    for (const char* key : {"formatNormal", "formatNoLocalization", "formatLeadingSpaces", "formatNoTrailingZeros",
                            "formatAlwaysSign", "formatPadSign"})
        expected.SetBool(key, false);
    EXPECT_EQ(expected, back);

    // The value lands inside the section's limits whatever limits the
    // control had before: a value outside the old ones is not lost to them.
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        NodeMaker make;
        std::function<double(UI_Node*)> value;
    } cases[] = {
        {"hot-text number", GetUI_HotTextNumberAdapter(),
         [] {
             intrusive_ptr<UI_HotTextNumber> h(new UI_HotTextNumber);
             h->SetMinValue(0);
             h->SetMaxValue(1);
             h->SetValue(1);
             return intrusive_ptr<UI_Node>(h);
         },
         [](UI_Node* n) { return dynamic_cast<UI_HotTextNumber*>(n)->GetValue(); }},
        {"number edit", GetUI_NumberEditAdapter(),
         [] {
             intrusive_ptr<UI_NumberEdit> e(new UI_NumberEdit);
             e->SetMinValue(20);
             e->SetMaxValue(30);
             e->SetValue(25);
             return intrusive_ptr<UI_Node>(e);
         },
         [](UI_Node* n) { return dynamic_cast<UI_NumberEdit*>(n)->GetValue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.make();
        c.adapter->SetProperties(node, section);
        EXPECT_EQ(5.0, c.value(node.get()));
        // Without limits both are 0, and so is the value.
        PropList valueOnly;
        valueOnly.SetDouble("value", 5);
        c.adapter->SetProperties(node, valueOnly);
        EXPECT_EQ(0.0, c.value(node.get()));
    }

    // A number edit read level by level shows its number, also when the
    // edit's own section gives no text; a text it gives is shown.
    intrusive_ptr<UI_NumberEdit> edit(new UI_NumberEdit);
    GetUI_NumberEditAdapter()->SetProperties(edit, section);
    EXPECT_EQ(U("5.00"), edit->UI_TextEdit::GetValue());
    GetUI_TextEditAdapter()->SetProperties(edit, PropList());
    EXPECT_EQ(U("5.00"), edit->UI_TextEdit::GetValue());
    EXPECT_EQ(5.0, edit->GetValue());
    PropList text;
    text.SetUString("text", U("5.0"));
    GetUI_TextEditAdapter()->SetProperties(edit, text);
    EXPECT_EQ(U("5.0"), edit->UI_TextEdit::GetValue());
}

TEST_F(ValueAdapters, TheSlidersDirectionAndClickBehaviour)
{
    intrusive_ptr<UI_Slider> slider(new UI_Slider(kSliderXPointerUp, false));
    const UI_SliderAdapter& adapter = *GetUI_SliderAdapter();
    struct Case {
        const char* name;
        bool withSelection;
        std::int32_t selected;
        SliderDirection expected;
    } cases[] = {
        {"last value", true, 5, kSliderYPointerLeftAndRight},
        {"past the end", true, 6, kSliderYPointerLeftAndRight},
        {"none selected", true, -1, kSliderYPointerLeftAndRight},
        {"first value", true, 0, kSliderXPointerUp},
        {"no selection", false, 0, kSliderXPointerUp},
        {"middle", true, 2, kSliderXPointerUpAndDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList section;
        PropList* direction = section.NewSubList("direction");
        if (c.withSelection)
            direction->SetInt32("selected", c.selected);
        adapter.SetProperties(slider, section);
        EXPECT_EQ(c.expected, slider->GetDirection());
    }

    PropList pages;
    pages.SetBool("clickBehavior_page", true);
    adapter.SetProperties(slider, pages);
    EXPECT_EQ(kSliderBackgroundClickPages, slider->GetBackgroundClickBehavior());
    EXPECT_TRUE(Written(adapter, slider).GetSubList("direction") != nullptr);

    // The names go with the enumeration only when the flag asks for them.
    const PropList archived = Written(adapter, slider, true);
    const PropList named = Written(adapter, slider, false);
    ASSERT_NE(nullptr, archived.GetSubList("direction"));
    ASSERT_NE(nullptr, named.GetSubList("direction"));
    EXPECT_FALSE(archived.GetSubList("direction")->Has("items"));
    std::vector<UTF16String> items;
    ASSERT_TRUE(named.GetSubList("direction")->Get("items", items));
    const char* expected[] = {"X_POINTER_UP",    "X_POINTER_DOWN",   "X_POINTER_UP_AND_DOWN",
                              "Y_POINTER_LEFT", "Y_POINTER_RIGHT", "Y_POINTER_LEFT_AND_RIGHT"};
    ASSERT_EQ(6u, items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(U(expected[i]), items[i]);
    EXPECT_EQ(2, ReadEnumSelection(named, "direction"));
    int type = 0;
    EXPECT_TRUE(named.GetSubList("direction")->Get(".aptype", type));
    EXPECT_EQ(kArchiveEnumeration, type);
}

TEST_F(ValueAdapters, AScrollBarsTwoSectionsCarryTheSameKeysAndTheLaterOneWins)
{
    intrusive_ptr<UI_ScrollBar> bar = ConfiguredScrollBar(4);
    EXPECT_EQ(Written(*GetUI_ScrollBarAdapter(), bar), Written(*GetUI_ScrollBarVerticalAdapter(), bar));

    // Sections are applied most derived first: the plain scroll bar's
    // section, holding only its name, resets what the vertical one set.
    PropList vertical;
    vertical.SetUString("sectionName", GetUI_ScrollBarVerticalAdapter()->GetName());
    vertical.SetFloat("minValue", 0);
    vertical.SetFloat("maxValue", 50);
    vertical.SetFloat("pageSize", 5);
    PropList plain;
    plain.SetUString("sectionName", GetUI_ScrollBarAdapter()->GetName());
    GetUI_ScrollBarVerticalAdapter()->SetProperties(bar, vertical);
    EXPECT_EQ(std::make_pair(0.0f, 50.0f), bar->GetExtent());
    EXPECT_EQ(5.0f, bar->GetPageSize());
    GetUI_ScrollBarAdapter()->SetProperties(bar, plain);
    EXPECT_EQ(std::make_pair(0.0f, 0.0f), bar->GetExtent());
    EXPECT_EQ(0.0f, bar->GetPageSize());
    EXPECT_EQ(0.0f, bar->GetLineSize());
}

TEST_F(ValueAdapters, ACrawlReadInATreeStartsAgain)
{
    intrusive_ptr<UI_SubView> parent(new UI_SubView);
    intrusive_ptr<UI_TextCrawl> crawl(new UI_TextCrawl);
    crawl->UI_SetLocalRectF(RectT<float>(0, 0, 100, 50));
    PropList section;
    section.SetUString("text", U("one\rtwo"));
    GetUI_TextCrawlAdapter()->SetProperties(crawl, section);
    EXPECT_FALSE(crawl->UI_IsPlaying());

    parent->ChildPushBack(crawl);
    GetUI_TextCrawlAdapter()->SetProperties(crawl, section);
    EXPECT_TRUE(crawl->UI_IsPlaying());
    // A crawl rate of 0 read from a definition stops it.
    section.SetFloat("crawlRatePPS", 0);
    GetUI_TextCrawlAdapter()->SetProperties(crawl, section);
    EXPECT_FALSE(crawl->UI_IsPlaying());
    parent->ChildRemove(crawl);
}

TEST_F(ValueAdapters, LabelsEditTextsAndCrawlTextsAreLocalised)
{
    zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    localizer.SetTranslation("zarnui/test/ValueAdapters/Units", U("Einheiten"));
    const UTF16String key = U("$$$/zarnui/test/ValueAdapters/Units=Units");
    struct Case {
        const char* name;
        const UI_NodeAdapterBase* adapter;
        std::function<intrusive_ptr<UI_Node>(const UTF16String&)> make;
        std::function<UTF16String(UI_Node*)> text;
        bool localises;
    } cases[] = {
        {"hot-text label", GetUI_HotTextAdapter(),
         [](const UTF16String& t) {
             intrusive_ptr<UI_HotText> h(new UI_HotText);
             h->SetTextLabel(t.c_str());
             return intrusive_ptr<UI_Node>(h);
         },
         [](UI_Node* n) { return dynamic_cast<UI_HotText*>(n)->GetLabelText(); }, true},
        {"edit text through its own section", GetUI_TextEditMultiAdapter(),
         [](const UTF16String& t) {
             intrusive_ptr<UI_TextEdit> e(new UI_TextEdit(Flags<unsigned long>(1), kEditTextAlignLeft));
             e->SetValue(t);
             return intrusive_ptr<UI_Node>(e);
         },
         [](UI_Node* n) { return dynamic_cast<UI_TextEdit*>(n)->GetValue(); }, true},
        {"edit text through the edit's section", GetUI_TextEditAdapter(),
         [](const UTF16String& t) {
             intrusive_ptr<UI_TextEdit> e(new UI_TextEdit(Flags<unsigned long>(0), kEditTextAlignLeft));
             e->SetValue(t);
             return intrusive_ptr<UI_Node>(e);
         },
         [](UI_Node* n) { return dynamic_cast<UI_TextEdit*>(n)->GetValue(); }, true},
        {"crawl text", GetUI_TextCrawlAdapter(),
         [](const UTF16String& t) {
             intrusive_ptr<UI_TextCrawl> c(new UI_TextCrawl);
             c->SetCrawlText(t.c_str());
             return intrusive_ptr<UI_Node>(c);
         },
         [](UI_Node* n) { return dynamic_cast<UI_TextCrawl*>(n)->GetCrawlText(); }, true},
        {"number edit's own section", GetUI_NumberEditAdapter(),
         [](const UTF16String& t) {
             intrusive_ptr<UI_NumberEdit> e(new UI_NumberEdit);
             e->UI_TextEdit::SetValue(t);
             return intrusive_ptr<UI_Node>(e);
         },
         [](UI_Node* n) { return dynamic_cast<UI_TextEdit*>(n)->GetValue(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_Node> node = c.make(key);
        c.adapter->Localize(node);
        EXPECT_EQ(c.localises ? U("Einheiten") : key, c.text(node.get()));
        node = c.make(U("x"));
        c.adapter->Localize(node);
        EXPECT_EQ(U("x"), c.text(node.get()));
    }
    localizer.RemoveTranslation("zarnui/test/ValueAdapters/Units");
}

TEST_F(ValueAdapters, ClearButtonEditsAreMadeByTheLibrarysInternalAdapter)
{
    const UI_NodeAdapterBase* adapter = Named("zarnui::controls::UI_ClearButtonTextEdit");
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(GetUI_TextEditAdapter(), adapter->GetBaseAdapter());
    EXPECT_TRUE(adapter->CanCreateObject());
    EXPECT_EQ(PointT<float>(80, 19), adapter->GetDefaultSize());
    intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
    ASSERT_NE(nullptr, dynamic_cast<UI_ClearButtonTextEdit*>(tag->GetNode().get()));
    std::vector<UTF16String> names;
    adapter->GetPropertyNames(tag->GetNode(), names);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(Written(*adapter, tag->GetNode()).empty());
}

// Sections of random keys, kinds and values, extreme numbers among them,
// for every adapter: nothing raises, and what the controls hold afterwards
// is finite and written again without trouble.
TEST_F(ValueAdapters, RandomSectionsNeverRaiseNorLeaveANumberThatIsNotFinite)
{
    struct Target {
        const UI_NodeAdapterBase* adapter;
        NodeMaker make;
    } targets[] = {
        {GetUI_HotTextAdapter(), ConfiguredHotText},
        {GetUI_HotTextNumberAdapter(), ConfiguredHotTextNumber},
        {GetUI_NumberEditAdapter(), ConfiguredNumberEdit},
        {GetUI_SliderAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); }},
        {GetUI_ScrollBarVerticalAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(4)); }},
        {GetUI_TextEditAdapter(), ConfiguredTextEdit},
        {GetUI_TextCrawlAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); }},
    };
    const double numbers[] = {0, 1, -1, 0.5, 1e300, -1e300, 3e38, -3e38, kNaN, kInf, -kInf, 1e-300};
    const std::int32_t integers[] = {0, 1, -1, 5, 6, 2147483647, -2147483647 - 1};
    std::mt19937 random(20);
    auto pick = [&random](std::size_t n) { return std::size_t(random() % n); };
    for (const Target& t : targets) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(t.adapter->GetName()));
        std::vector<UTF8String> keys;
        for (const UTF8String& k : NameSetOf(*t.adapter))
            keys.push_back(k);
        intrusive_ptr<UI_Node> node = t.make();
        for (int round = 0; round < 200; ++round) {
            PropList section;
            for (const UTF8String& key : keys) {
                const double d = numbers[pick(sizeof numbers / sizeof numbers[0])];
                switch (pick(7)) {
                case 0: break; // absent
                case 1: section.SetDouble(key, d); break;
                case 2: section.SetFloat(key, float(d)); break;
                case 3: section.SetInt32(key, integers[pick(sizeof integers / sizeof integers[0])]); break;
                case 4: section.SetBool(key, pick(2) == 0); break;
                case 5: section.SetUString(key, U("$$$/zarnui/test/ValueAdapters/None=x")); break;
                default: {
                    PropList* sub = section.NewSubList(key);
                    sub->SetInt32("selected", integers[pick(sizeof integers / sizeof integers[0])]);
                    for (const char* member : {"red", "green", "blue", "alpha"})
                        if (pick(2))
                            sub->SetFloat(member, float(numbers[pick(sizeof numbers / sizeof numbers[0])]));
                    break;
                }
                }
            }
            ASSERT_NO_THROW({
                t.adapter->SetProperties(node, section);
                t.adapter->Localize(node);
            }) << "round " << round;
            PropList back;
            ASSERT_NO_THROW(t.adapter->GetProperties(node, back, false));
            for (const UTF8String& key : back.GetKeys()) {
                double d = 0;
                float f = 0;
                if (back.Get(key, d)) {
                    ASSERT_TRUE(std::isfinite(d)) << key;
                }
                if (back.Get(key, f)) {
                    ASSERT_TRUE(std::isfinite(f)) << key;
                }
            }
            if (const PropList* colour = back.GetSubList("textColor"))
                for (const char* member : {"red", "green", "blue", "alpha"}) {
                    float f = 0;
                    ASSERT_TRUE(colour->Get(member, f) && std::isfinite(f)) << member;
                }
        }
    }
}

// Nodes made, written, read and localised through the adapters go with their
// tags and give back every native object (the edits' native windows among
// them); no adapter keeps a node.
TEST_F(ValueAdapters, NodesMadeAndReadRepeatedlyGiveBackWhatTheyTook)
{
    const UI_NodeAdapterBase* adapters[] = {
        GetUI_TextEditSingleAdapter(),  GetUI_TextEditMultiAdapter(),     GetUI_TextEditMultiWithScrollAdapter(),
        GetUI_NumberEditAdapter(),      GetUI_TextCrawlAdapter(),         GetUI_HotTextAdapter(),
        GetUI_HotTextNumberAdapter(),   GetUI_ScrollBarVerticalAdapter(), GetUI_ScrollBarHorizontalAdapter(),
        GetUI_SliderAdapter(),
    };
    zarntest::ExpectCyclesGiveBackWhatTheyTook(
        std::vector<const UI_NodeAdapterBase*>(std::begin(adapters), std::end(adapters)));
}

namespace {

const PropList* Section(const PropList& node, unsigned int index)
{
    const PropList* sections = node.GetSubList("sections");
    return sections ? sections->GetSubList("section-" + std::to_string(index)) : nullptr;
}

} // namespace

// A tree of the family's controls written as a definition and read back
// through the archive comes out the same in every section, and each control
// is written with the sections of its whole chain, most derived first.
TEST_F(ValueAdapters, ATreeOfTheFamilysControlsSurvivesTheArchive)
{
    intrusive_ptr<UI_NodeTag> root = GetUI_SubViewAdapter()->CreateObject();
    root->GetNode()->UI_SetLocalRectF(RectT<float>(0, 0, 400, 300));
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    struct Child {
        const UI_NodeAdapterBase* adapter;
        NodeMaker configured;
    } children[] = {
        {GetUI_HotTextAdapter(), ConfiguredHotText},
        {GetUI_HotTextNumberAdapter(), ConfiguredHotTextNumber},
        {GetUI_NumberEditAdapter(), ConfiguredNumberEdit},
        {GetUI_SliderAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredSlider()); }},
        {GetUI_ScrollBarVerticalAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(4)); }},
        {GetUI_ScrollBarHorizontalAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredScrollBar(2)); }},
        {GetUI_TextEditSingleAdapter(), ConfiguredTextEdit},
        {GetUI_TextEditMultiAdapter(), ConfiguredTextEdit},
        {GetUI_TextCrawlAdapter(), [] { return intrusive_ptr<UI_Node>(ConfiguredCrawl()); }},
    };
    for (const Child& c : children) {
        intrusive_ptr<UI_Node> node = c.configured();
        node->UI_SetLocalRectF(RectT<float>(10, 10, 120, 20));
        node->UI_Show(true);
        tags.push_back(new UI_NodeTag(node, c.adapter, UTF16String()));
        root->GetNode()->ChildPushBack(node);
    }
    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(nullptr, true));
    first->BuildFromRootNode(root, UI_NodeIDNames());
    const UTF8String written = first->GetAsXML();

    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap ids;
    second->BuildFromXML(written, ids, UI_NodeFactory());
    ASSERT_NE(second->NodeBegin(), second->NodeEnd());
    const intrusive_ptr<UI_Node> read = (*second->NodeBegin())->GetNode();
    ASSERT_TRUE(read);
    ASSERT_EQ(sizeof children / sizeof children[0], read->ChildSize());
    for (std::size_t i = 0; i < read->ChildSize(); ++i) {
        SCOPED_TRACE(zarncore::utility::UTF16to8(children[i].adapter->GetName()));
        EXPECT_EQ(children[i].adapter, UI_NodeAdapterBase::GetAdapterForNode(read->ChildGet(i).get()));
    }
    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(written, second->GetAsXML());

    PropList definition;
    zarncore::proplist::utils::ReadPropList(written, definition);
    const PropList* childList = Section(*definition.GetSubList("root"), 0)->GetSubList("children");
    ASSERT_NE(nullptr, childList);
    struct Chain {
        std::size_t child;
        std::vector<const char*> sections;
    } chains[] = {
        {4,
         {"zarnui::controls::UI_ScrollBar_V", "zarnui::controls::UI_ScrollBar", "zarnui::controls::UI_SliderT",
          "zarnui::controls::UI_InteractiveControlView", "zarnui::controls::UI_ControlView",
          "zarnui::ui::UI_SubView", "zarnui::ui::UI_Node"}},
        {7,
         {"zarnui::controls::UI_TextEdit_M", "zarnui::controls::UI_TextEdit",
          "zarnui::controls::UI_InteractiveControlView", "zarnui::controls::UI_ControlView",
          "zarnui::ui::UI_SubView", "zarnui::ui::UI_Node"}},
        {1,
         {"zarnui::controls::UI_HotTextNumber", "zarnui::controls::UI_HotText",
          "zarnui::controls::UI_InteractiveControlView", "zarnui::controls::UI_ControlView",
          "zarnui::ui::UI_SubView", "zarnui::ui::UI_Node"}},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.sections[0]);
        const PropList* node = childList->GetSubList("child-" + std::to_string(chain.child));
        ASSERT_NE(nullptr, node);
        std::vector<UTF16String> expected;
        for (const char* name : chain.sections)
            expected.push_back(U(name));
        EXPECT_EQ(expected, zarntest::SectionNamesOf(*node));
    }
    // Both sections of the vertical bar hold the same five values; the
    // multi-line edit's own section holds only its name.
    const PropList* bar = childList->GetSubList("child-4");
    PropList own(*Section(*bar, 0));
    PropList plain(*Section(*bar, 1));
    own.Remove("sectionName");
    plain.Remove("sectionName");
    EXPECT_EQ(5u, own.size());
    EXPECT_EQ(own, plain);
    EXPECT_EQ(1u, Section(*childList->GetSubList("child-7"), 0)->size());
}
