// Value controls built from a layout definition work in a real window as
// the definition says: a slider whose section asks for jumps puts its thumb
// under an injected press, a scroll bar whose section asks for pages pages
// toward it, and a number edit shows its number in its native edit.
//
// Every test works in a child window of the program's one frame.
#include "../controls/DesktopControlsSupport.h"

#include "UI_NodeArchive.h"
#include "UI_NumberEdit.h"
#include "UI_ScrollBar.h"
#include "UI_Slider.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"
#include "UI_ValueAdapters.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>
#include <vector>

using namespace zarntest;
using namespace zarnui::ui;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::UI_NumberEdit;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_Slider;

namespace {

// The definition of a 300 x 200 panel holding a slider 113 x 18 (its thumb
// is 13 long, so the extent (0, 100) gives one unit per pixel of free
// track), a horizontal scroll bar and a number edit, written from a tree made
// in code through the adapters.
UTF8String PanelDefinition()
{
    MakeLibraryAdapters();
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    intrusive_ptr<UI_NodeTag> root = GetUI_SubViewAdapter()->CreateObject();
    root->GetNode()->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
    root->GetNode()->UI_Show(true);
    auto add = [&](const UI_NodeAdapterBase* adapter, const char* id, const RectT<float>& rect) {
        tags.push_back(adapter->CreateObject());
        const intrusive_ptr<UI_Node>& node = tags.back()->GetNode();
        node->UI_SetNodeID(id);
        node->UI_SetLocalRectF(rect);
        node->UI_Show(true);
        dynamic_cast<zarnui::controls::UI_ControlView&>(*node).SetDisabled(false);
        root->GetNode()->ChildPushBack(node);
        return node;
    };
    UI_Slider& slider =
        dynamic_cast<UI_Slider&>(*add(GetUI_SliderAdapter(), "volume", RectT<float>(30, 40, 113, 18)));
    slider.SetExtent(std::make_pair(0.0, 100.0));
    slider.SetValue(25);
    slider.SetBackgroundClickBehavior(zarnui::controls::kSliderBackgroundClickJumps);
    UI_ScrollBar& bar = dynamic_cast<UI_ScrollBar&>(
        *add(GetUI_ScrollBarHorizontalAdapter(), "scroll", RectT<float>(30, 100, 200, UI_ScrollBar::GetDefaultSize())));
    bar.SetExtent(std::make_pair(0.0f, 1000.0f));
    bar.SetPageSize(100);
    bar.SetBackgroundClickBehavior(zarnui::controls::kSliderBackgroundClickPages);
    UI_NumberEdit& edit =
        dynamic_cast<UI_NumberEdit&>(*add(GetUI_NumberEditAdapter(), "amount", RectT<float>(30, 140, 80, 20)));
    edit.SetValue(42);
    edit.SetDecimalPlaces(1);

    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive(nullptr, true));
    archive->BuildFromRootNode(root, UI_NodeIDNames());
    return archive->GetAsXML();
}

class DesktopValueAdapters : public DesktopHostFixture {
protected:
    DesktopValueAdapters()
    {
        CreateHost(L"value adapters", RectT<long>(8, 8, 320, 220));
        intrusive_ptr<UI_NodeBuilder> builder(new UI_NodeBuilder(PanelDefinition()));
        panel = builder->Build(supplier.get(), ids, UI_NodeFactory());
        if (panel)
            AddToHost(panel, RectT<float>(0, 0, 300, 200));
        ShowHost();
        SetFocus(hwnd);
    }
    ~DesktopValueAdapters() override
    {
        ids.clear();
        panel.reset();
        CloseHost();
    }

    template <class T>
    T* Find(const char* id)
    {
        UI_NodeIDMap::const_iterator found = ids.find(id);
        return found == ids.end() ? nullptr : dynamic_cast<T*>(found->second);
    }

    UI_NodeIDMap ids;
    intrusive_ptr<UI_Node> panel;
};

} // namespace

TEST_F(DesktopValueAdapters, ASliderReadToJumpPutsItsThumbUnderAPress)
{
    ASSERT_TRUE(panel);
    UI_Slider* slider = Find<UI_Slider>("volume");
    ASSERT_NE(nullptr, slider);
    EXPECT_EQ(RectT<float>(25, 0, 13, 18), slider->GetThumbRect());
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    MovePointerOnto(*slider, 76, 9);
    PressUntilCaptured(manager);
    EXPECT_EQ(69.5, slider->GetValue()); // the thumb's centre, 6.5 in, under the pointer
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(69.5, slider->GetValue());
}

TEST_F(DesktopValueAdapters, AScrollBarReadToPagePagesTowardAPressAndTheNumberShowsInTheEdit)
{
    ASSERT_TRUE(panel);
    UI_ScrollBar* bar = Find<UI_ScrollBar>("scroll");
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(std::make_pair(0.0f, 1000.0f), bar->GetExtent());
    // The visible range is the host's, not the definition's.
    bar->SetValueRange(std::make_pair(0.0f, 100.0f));
    MovePointerOnto(*bar, 170, bar->UI_GetLocalRectF(false).height / 2);
    PressUntilCaptured(manager);
    EXPECT_EQ(std::make_pair(100.0f, 200.0f), bar->GetValueRange());
    ReleaseUntilUncaptured(manager);

    UI_NumberEdit* edit = Find<UI_NumberEdit>("amount");
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(42.0, edit->GetValue());
    EXPECT_EQ(UTF16String(L"42.0"), edit->zarnui::controls::UI_TextEdit::GetValue());
}
