// The gallery row of grid views: controls laid out in the cells of a grid
// with the cell borders drawn, one cell selected (its border thicker), and a
// grid whose first column widened to fit a button that asked for more room
// than a new column has, the view growing with it.
#include "Gallery.h"

#include "OSSupplier.h"
#include "UI_Checkbox.h"
#include "UI_GridView.h"
#include "UI_GridViewAdapter.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

namespace gallery {

using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_GridView;

namespace {

// A shown control at its place in the view, put into its cell the way a
// layout definition puts it.
void AddToGrid(const intrusive_ptr<UI_GridView>& view, intrusive_ptr<zarnui::ui::UI_Node> control,
               const RectT<float>& rect)
{
    control->UI_SetLocalRectF(rect);
    control->UI_Show(true);
    zarnui::ui::GetUI_GridViewAdapter()->ChildPushBack(view, control);
}

intrusive_ptr<UI_GridView> NewGridView(const PointT<float>& size)
{
    intrusive_ptr<UI_GridView> view(new UI_GridView(size));
    view->UI_SetLocalRectF(RectT<float>(0, 0, size.x, size.y));
    view->UI_Show(true);
    return view;
}

} // namespace

void FillGridViews(SectionGrid& grid)
{
    // The switch is process-wide: every grid view of the gallery shows its
    // cells.
    UI_GridView::SetDrawCellBordersState(true);

    const intrusive_ptr<UI_GridView> form = NewGridView(PointT<float>(278, 72));
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->SetValue(UTF16String(L"Name"));
    AddToGrid(form, label, RectT<float>(8, 12, 60, 16));
    intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
    box->SetText(UTF16String(L"Keep"));
    AddToGrid(form, box, RectT<float>(98, 44, 70, 16));
    intrusive_ptr<UI_TextButton> ok(new UI_TextButton);
    ok->SetText(UTF16String(L"OK"));
    AddToGrid(form, ok, RectT<float>(194, 42, 60, 20));
    form->GetGrid().SelectCell(PointT<float>(100, 5), false);
    grid.Add(form, PointT<float>(278, 72), L"Cell borders, a selected cell");

    // Measured before the view has a window, with a supplier of its own.
    const intrusive_ptr<UI_GridView> grown = NewGridView(PointT<float>(188, 40));
    intrusive_ptr<UI_TextButton> wide(new UI_TextButton);
    wide->SetText(UTF16String(L"A button wider than its column"));
    AddToGrid(grown, wide, RectT<float>(8, 8, 60, 20));
    intrusive_ptr<UI_TextButton> small(new UI_TextButton);
    small->SetText(UTF16String(L"Small"));
    AddToGrid(grown, small, RectT<float>(98, 8, 60, 20));
    {
        const intrusive_ptr<zarnui::pinxel::SupplierInterface> measure(new zarnui::pinxel::OSSupplier);
        grown->UpdateGrid(measure.get());
    }
    const RectT<float> size = grown->UI_GetLocalRectF(false);
    grid.Add(grown, PointT<float>(size.width, size.height), L"A column grown to fit");
}

} // namespace gallery
