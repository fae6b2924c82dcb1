// The library's adapter table: every registered name with its base adapter,
// flags and default size, the classes the creating adapters make, and the
// lookup by node type.
#include "AdapterTestSupport.h"
#include "NodeTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "UI_ArrangementViewAdapter.h"
#include "UI_ButtonAdapters.h"
#include "UI_ContainerAdapters.h"
#include "UI_GridViewAdapter.h"
#include "UI_ScrollBar.h"
#include "UI_Slider.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"
#include "UI_ValueAdapters.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::utility::AsciiToUTF16;
// The library keeps three adapters' accessors to itself: they are found by name.
using zarntest::Named;

namespace {

struct AdapterRow {
    int number;
    const UI_NodeAdapterBase* adapter;
    const char* name;
    const char* baseName;
    bool creates;
    bool holdsChildren;
    float width;
    float height;
};

} // namespace

TEST(AdapterRegistry, EveryAdapterOfTheTableIsRegisteredWithItsChainFlagsAndDefaultSize)
{
    MakeLibraryAdapters();
    const float kScrollBar = controls::UI_ScrollBar::GetDefaultSize();
    const float kSlider = controls::UI_Slider::GetDefaultSize(controls::kSliderXPointerUp, false);
    const AdapterRow rows[] = {
        {1, GetUI_NodeAdapter(), "zarnui::ui::UI_Node", nullptr, false, false, 80, 19},
        {2, GetUI_SubViewAdapter(), "zarnui::ui::UI_SubView", "zarnui::ui::UI_Node", true, true, 80, 19},
        {3, GetUI_ControlViewAdapter(), "zarnui::controls::UI_ControlView", "zarnui::ui::UI_SubView", true, false, 80, 19},
        {4, GetUI_InteractiveControlViewAdapter(), "zarnui::controls::UI_InteractiveControlView", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {5, GetUI_TransformSubViewAdapter(), "zarnui::ui::UI_TransformSubView", "zarnui::ui::UI_SubView", false, true, 100, 100},
        {6, GetUI_TextEditAdapter(), "zarnui::controls::UI_TextEdit", "zarnui::controls::UI_InteractiveControlView", false, false, 80, 19},
        {7, GetUI_TextEditSingleAdapter(), "zarnui::controls::UI_TextEdit_S", "zarnui::controls::UI_TextEdit", true, false, 80, 19},
        {8, GetUI_TextEditMultiAdapter(), "zarnui::controls::UI_TextEdit_M", "zarnui::controls::UI_TextEdit", true, false, 160, 100},
        {9, GetUI_TextEditMultiWithScrollAdapter(), "zarnui::controls::UI_TextEdit_MS", "zarnui::controls::UI_TextEdit", true, false, 160, 100},
        {10, Named("zarnui::controls::UI_ClearButtonTextEdit"), "zarnui::controls::UI_ClearButtonTextEdit", "zarnui::controls::UI_TextEdit", true, false, 80, 19},
        {11, GetUI_GridViewAdapter(), "zarnui::ui::UI_GridView", "zarnui::ui::UI_SubView", false, true, 278, 72},
        {12, GetUI_LayoutViewAdapter(), "zarnui::ui::UI_LayoutView", "zarnui::ui::UI_SubView", true, true, 240, 50},
        {13, GetUI_PathBarAdapter(), "zarnui::controls::UI_PathBar", "zarnui::ui::UI_SubView", true, false, 80, 19},
        {14, GetUI_NumberEditAdapter(), "zarnui::controls::UI_NumberEdit", "zarnui::controls::UI_TextEdit", true, false, 80, 19},
        {15, GetUI_StaticTextAdapter(), "zarnui::controls::UI_StaticText", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {16, GetUI_TextCrawlAdapter(), "zarnui::controls::UI_TextCrawl", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {17, GetUI_RadioGroupAdapter(), "zarnui::controls::UI_RadioGroup", "zarnui::controls::UI_ControlView", true, true, 150, 150},
        {18, GetUI_ButtonAdapter(), "zarnui::controls::UI_Button", "zarnui::controls::UI_InteractiveControlView", false, false, 80, 19},
        {19, GetUI_RadioButtonAdapter(), "zarnui::controls::UI_RadioButton", "zarnui::controls::UI_Button", true, false, 100, 14},
        {20, GetUI_TextButtonAdapter(), "zarnui::controls::UI_TextButton", "zarnui::controls::UI_Button", true, false, 80, 19},
        {21, GetUI_PopupAdapter(), "zarnui::controls::UI_Popup", "zarnui::controls::UI_Button", true, false, 80, 19},
        {22, GetUI_PicturePopupAdapter(), "zarnui::controls::UI_PicturePopup", "zarnui::controls::UI_Button", true, false, 80, 19},
        {23, GetUI_PopupEditAdapter(), "zarnui::controls::UI_Popup_Combo", "zarnui::controls::UI_Button", true, false, 80, 19},
        {24, GetUI_CheckboxAdapter(), "zarnui::controls::UI_Checkbox", "zarnui::controls::UI_Button", true, false, 80, 14},
        {25, GetUI_PictureButtonAdapter(), "zarnui::controls::UI_PictureButton", "zarnui::controls::UI_Button", true, false, 80, 19},
        {26, Named("zarnui::controls::UI_OwnerDrawButton"), "zarnui::controls::UI_OwnerDrawButton", "zarnui::controls::UI_Button", true, false, 80, 19},
        {27, GetUI_HotTextAdapter(), "zarnui::controls::UI_HotText", "zarnui::controls::UI_InteractiveControlView", true, false, 80, 19},
        {28, GetUI_HotTextNumberAdapter(), "zarnui::controls::UI_HotTextNumber", "zarnui::controls::UI_HotText", true, false, 80, 19},
        {29, GetUI_DividerAdapter(), "zarnui::controls::UI_Divider", "zarnui::controls::UI_ControlView", true, false, 120, 2},
        {30, GetUI_SliderTAdapter(), "zarnui::controls::UI_SliderT", "zarnui::controls::UI_InteractiveControlView", false, false, 80, 19},
        {31, GetUI_ScrollBarAdapter(), "zarnui::controls::UI_ScrollBar", "zarnui::controls::UI_SliderT", false, false, 80, 19},
        {32, GetUI_ScrollBarVerticalAdapter(), "zarnui::controls::UI_ScrollBar_V", "zarnui::controls::UI_ScrollBar", true, false, kScrollBar, 100},
        {33, GetUI_ScrollBarHorizontalAdapter(), "zarnui::controls::UI_ScrollBar_H", "zarnui::controls::UI_ScrollBar", true, false, 100, kScrollBar},
        {34, GetUI_SliderAdapter(), "zarnui::controls::UI_Slider", "zarnui::controls::UI_SliderT", true, false, 100, kSlider},
        {35, GetUI_ScrollViewAdapter(), "zarnui::controls::UI_ScrollView", "zarnui::ui::UI_SubView", true, true, 80, 19},
        {36, GetUI_StaticImageAdapter(), "zarnui::controls::UI_StaticImage", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {37, GetUI_ProgressBarAdapter(), "zarnui::controls::UI_ProgressBar", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {38, GetUI_ArrangementViewAdapter(), "zarnui::ui::UI_ArrangementView", "zarnui::ui::UI_SubView", true, true, 80, 19},
        {39, Named("zarnui::controls::UI_TabStop"), "zarnui::controls::UI_TabStop", "zarnui::controls::UI_ControlView", true, false, 80, 19},
        {40, GetUI_DisclosureTriangleButtonAdapter(), "zarnui::controls::UI_DisclosureTriangleButton", "zarnui::controls::UI_PictureButton", true, false, 80, 19},
        {41, GetUI_TabWellAdapter(), "zarnui::controls::UI_TabWell", "zarnui::ui::UI_SubView", true, false, 80, 19},
        {42, GetUI_SplitterViewAdapter(), "zarnui::controls::UI_SplitterView", "zarnui::ui::UI_SubView", true, true, 80, 19},
        {43, GetUI_OutlineBoxAdapter(), "zarnui::controls::UI_OutlineBox", "zarnui::controls::UI_ControlView", true, true, 200, 200},
        {44, GetUI_LockButtonAdapter(), "zarnui::controls::UI_LockButton", "zarnui::controls::UI_PictureButton", true, false, 16, 16},
        {45, GetUI_LinkButtonAdapter(), "zarnui::controls::UI_LinkButton", "zarnui::controls::UI_PictureButton", true, false, 16, 16},
        {46, GetUI_ListBoxAdapter(), "zarnui::controls::UI_ListBox", "zarnui::ui::UI_SubView", true, false, 100, 200},
        {47, GetUI_TabContainerAdapter(), "zarnui::controls::UI_TabContainer", "zarnui::ui::UI_SubView", true, false, 240, 160},
        {48, GetUI_TabViewAdapter(), "zarnui::controls::UI_TabView", "zarnui::ui::UI_SubView", true, true, 100, 100},
        {49, GetUI_LevelMeterAdapter(), "zarnui::controls::UI_LevelMeter", "zarnui::controls::UI_ControlView", true, false, 10, 150},
        {50, GetUI_MultiColumnTreeAdapter(), "zarnui::controls::UI_MultiColumnTree", "zarnui::ui::UI_SubView", true, false, 100, 200},
        {51, GetUI_PickWhipButtonAdapter(), "zarnui::controls::UI_PickWhipButton", "zarnui::controls::UI_PictureButton", true, false, 16, 16},    };
    std::set<const UI_NodeAdapterBase*> distinct;
    for (const AdapterRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(nullptr, row.adapter);
        distinct.insert(row.adapter);
        EXPECT_EQ(AsciiToUTF16(row.name), row.adapter->GetName());
        EXPECT_EQ(row.adapter, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16(row.name)));
        if (row.baseName) {
            ASSERT_NE(nullptr, row.adapter->GetBaseAdapter());
            EXPECT_EQ(AsciiToUTF16(row.baseName), row.adapter->GetBaseAdapter()->GetName());
        } else {
            EXPECT_EQ(nullptr, row.adapter->GetBaseAdapter());
        }
        EXPECT_EQ(row.creates, row.adapter->CanCreateObject());
        EXPECT_EQ(row.holdsChildren, row.adapter->CanHaveChildren());
        EXPECT_EQ(PointT<float>(row.width, row.height), row.adapter->GetDefaultSize());

        // Every chain ends with the node adapter.
        const UI_NodeAdapterBase* last = row.adapter;
        int links = 0;
        while (last->GetBaseAdapter() && ++links < 16)
            last = last->GetBaseAdapter();
        EXPECT_EQ(GetUI_NodeAdapter(), last);
    }
    EXPECT_EQ(51u, distinct.size());
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("zarnui::controls::UI_PopupEditAdapter")));
    EXPECT_EQ(GetUI_SubViewAdapter(), GetUI_TextButtonAdapter()->GetContainerAdapter());
    EXPECT_EQ(nullptr, GetUI_NodeAdapter()->GetContainerAdapter());
}

// Classes made by more than one adapter are found under the first of those
// names; every other creating adapter finds itself.
TEST(AdapterRegistry, LookupByNodeTypeGivesTheFirstCreatingAdapterOfTheClassByName)
{
    // Text edits make their native edit window as they are made.
    zarntest::EnsureWindowClass();
    zarntest::TestNodeManager manager;
    MakeLibraryAdapters();
    const std::map<std::string, std::string> shared = {
        {"zarnui::controls::UI_TextEdit_S", "zarnui::controls::UI_TextEdit_M"},
        {"zarnui::controls::UI_TextEdit_MS", "zarnui::controls::UI_TextEdit_M"},
        {"zarnui::controls::UI_ScrollBar_V", "zarnui::controls::UI_ScrollBar_H"},
        {"zarnui::controls::UI_Popup_Combo", "zarnui::controls::UI_Popup"},
    };
    int creating = 0;
    for (UI_NodeAdapterBase::AdapterIterator it = UI_NodeAdapterBase::AdapterBegin();
         it != UI_NodeAdapterBase::AdapterEnd(); ++it) {
        const UI_NodeAdapterBase* adapter = it->second;
        const std::string name = zarncore::utility::UTF16to8(it->first);
        if (!adapter->CanCreateObject() || name.compare(0, 8, "zarnui::") != 0)
            continue;
        SCOPED_TRACE(name);
        ++creating;
        intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
        ASSERT_TRUE(tag->GetNode());
        EXPECT_EQ(adapter, UI_NodeAdapterBase::GetAdapterForNode(tag->GetNode().get()));
        const UI_NodeAdapterBase* found = UI_NodeAdapterBase::GetAdapterForNodeType(tag->GetNode().get());
        ASSERT_NE(nullptr, found);
        std::map<std::string, std::string>::const_iterator first = shared.find(name);
        EXPECT_EQ(first == shared.end() ? name : first->second, zarncore::utility::UTF16to8(found->GetName()));
    }
    EXPECT_EQ(44, creating);

    UI_SubView view;
    ASSERT_NE(nullptr, UI_NodeAdapterBase::GetAdapterForNodeType(&view));
    EXPECT_EQ(GetUI_SubViewAdapter(), UI_NodeAdapterBase::GetAdapterForNodeType(&view))
        << "never the transform adapter, which makes subviews too";
}
