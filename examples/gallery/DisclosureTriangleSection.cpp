// The disclosure triangles of the gallery: a closed and an open one, which
// the user can click, a disabled one, and one that twirls for a whole
// second so that the turning frames can be watched.
#include "Gallery.h"

#include "UI_ControlMessages.h"
#include "UI_DisclosureTriangleButton.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::UI_DisclosureTriangleButton;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;

namespace {

typedef intrusive_ptr<UI_DisclosureTriangleButton> TriangleP;

const PointT<float> kTriangleSize(16, 16);

// Adds a triangle, open when asked; when a twirl ends the status line says
// which way it turned.
TriangleP AddTriangle(SectionGrid& grid, const wchar_t* caption, bool open)
{
    TriangleP triangle(new UI_DisclosureTriangleButton);
    triangle->SetValue(open ? zarnui::controls::kButtonValueDown : zarnui::controls::kButtonValueUp);
    triangle->UI_Show(true);
    grid.Add(triangle, kTriangleSize, caption);
    SectionGrid* g = &grid;
    UI_DisclosureTriangleButton* t = triangle.get();
    triangle->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([g, t](UI_Message*) {
        g->Report(UTF16String(t->GetValue() == zarnui::controls::kButtonValueDown ? L"Disclosure triangle opened"
                                                                                  : L"Disclosure triangle closed"));
    }));
    return triangle;
}

} // namespace

void FillDisclosureTriangles(SectionGrid& grid)
{
    AddTriangle(grid, L"Closed", false);
    AddTriangle(grid, L"Open", true);
    AddTriangle(grid, L"Disabled", true)->SetDisabled(true);
    AddTriangle(grid, L"Slow twirl (1 s)", false)->SetTwirlDuration(1.0);
}

} // namespace gallery
