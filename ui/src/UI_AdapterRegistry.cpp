// The library's adapter singletons, made in the order of the adapter table.
// Each family keeps its singletons in function-local statics behind its
// accessors, and an adapter asks for its base adapter's accessor first, so
// base adapters are made before derived ones whatever order the families'
// files are loaded in.
#include "UI_NodeAdapterBase.h"

#include "UI_ArrangementViewAdapter.h"
#include "UI_ButtonAdapters.h"
#include "UI_ButtonAdapters_Private.h"
#include "UI_ContainerAdapters.h"
#include "UI_ContainerAdapters_Private.h"
#include "UI_GridViewAdapter.h"
#include "UI_StructuralAdapters.h"
#include "UI_ValueAdapters.h"
#include "UI_ValueAdapters_Private.h"

namespace zarnui {
namespace ui {

namespace {

void MakeAdaptersInTableOrder()
{
    GetUI_NodeAdapter();
    GetUI_SubViewAdapter();
    GetUI_ControlViewAdapter();
    GetUI_InteractiveControlViewAdapter();
    GetUI_TransformSubViewAdapter();
    GetUI_TextEditAdapter();
    GetUI_TextEditSingleAdapter();
    GetUI_TextEditMultiAdapter();
    GetUI_TextEditMultiWithScrollAdapter();
    GetUI_ClearButtonTextEditAdapter();
    GetUI_GridViewAdapter();
    GetUI_LayoutViewAdapter();
    GetUI_PathBarAdapter();
    GetUI_NumberEditAdapter();
    GetUI_StaticTextAdapter();
    GetUI_TextCrawlAdapter();
    GetUI_RadioGroupAdapter();
    GetUI_ButtonAdapter();
    GetUI_RadioButtonAdapter();
    GetUI_TextButtonAdapter();
    GetUI_PopupAdapter();
    GetUI_PicturePopupAdapter();
    GetUI_PopupEditAdapter();
    GetUI_CheckboxAdapter();
    GetUI_PictureButtonAdapter();
    GetUI_OwnerDrawButtonAdapter();
    GetUI_HotTextAdapter();
    GetUI_HotTextNumberAdapter();
    GetUI_DividerAdapter();
    GetUI_SliderTAdapter();
    GetUI_ScrollBarAdapter();
    GetUI_ScrollBarVerticalAdapter();
    GetUI_ScrollBarHorizontalAdapter();
    GetUI_SliderAdapter();
    GetUI_ScrollViewAdapter();
    GetUI_StaticImageAdapter();
    GetUI_ProgressBarAdapter();
    GetUI_ArrangementViewAdapter();
    GetUI_TabStopAdapter();
    GetUI_DisclosureTriangleButtonAdapter();
    GetUI_TabWellAdapter();
    GetUI_SplitterViewAdapter();
    GetUI_OutlineBoxAdapter();
    GetUI_LockButtonAdapter();
    GetUI_LinkButtonAdapter();
    GetUI_ListBoxAdapter();
    GetUI_TabContainerAdapter();
    GetUI_TabViewAdapter();
    GetUI_LevelMeterAdapter();
    GetUI_MultiColumnTreeAdapter();
    GetUI_PickWhipButtonAdapter();
}

} // namespace

void MakeLibraryAdapters()
{
    static const bool made = (MakeAdaptersInTableOrder(), true);
    (void)made;
}

namespace {
// The library makes its adapters while it loads, so a host that registers an
// adapter of its own under a library name later replaces the library's.
const bool sAdaptersMadeAtLoad = (MakeLibraryAdapters(), true);
} // namespace

} // namespace ui
} // namespace zarnui
