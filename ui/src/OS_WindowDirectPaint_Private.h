// Painting a window straight away, before the message that changed it
// returns. Under a wheel message the handlers' invalidations of the window
// it went to are collected here instead of in the platform's update region,
// the view's pixels are moved on a device context of the window, and what
// is left to paint is drawn on another one at the step's end: no paint
// message, and none of the round trips to the window server that asking for
// and clearing an update region cost (under Wine each is a server call of
// some 50 us, and a paint message takes several).
//
// Anything that could see the collected area half done hands it over to
// the platform instead, which then paints it the usual way: a message to
// any of the library's windows while the step runs (a nested loop, a window
// made or shown), an update region of the platform's inside a moved area
// (its pixels are stale and must move with it), a failed move or a paint
// that raises.
#pragma once

#include "UI_CoreTypes.h"

namespace zarnui {
namespace ui {

class OS_Window;

namespace detail {

// Open while one message runs: the window's invalidations are collected
// until Finish paints them. A null window, or one not on screen or not
// painted by the library, collects nothing. Nested scopes hand the outer
// one over first (the window procedure does), so only the innermost one
// collects.
class ScDirectPaint {
public:
    explicit ScDirectPaint(OS_Window* window);
    ~ScDirectPaint(); // what was not painted goes to the platform's update region
    ScDirectPaint(const ScDirectPaint&) = delete;
    ScDirectPaint& operator=(const ScDirectPaint&) = delete;

    // Paints what was collected and goes on collecting.
    void Finish();
};

// True when an open scope took the invalidation (client coordinates, null
// for the whole client area) of the window.
bool DirectPaintCollects(const OS_Window* window, const RectT<long>* rect);

// Moves the pixels of area by (dx, dy) on a device context of the window
// and collects what the move uncovered or could not read, moving what was
// collected inside the area with the pixels. False when no scope collects
// for the window or the platform has a part of the area to paint: the
// caller moves the pixels through the platform.
bool DirectPaintScrolls(const OS_Window* window, const RectT<long>& area, long dx, long dy);

// Paints now what the open scope collected for the window: false when no
// scope collects for it.
bool DirectPaintNow(const OS_Window* window);

// A message reached one of the library's windows: the open scope's area
// goes to the platform and the scope collects no more.
void DirectPaintHandOver();

// The window lets its native window go: nothing of it is painted.
void DirectPaintForget(const OS_Window* window);

} // namespace detail
} // namespace ui
} // namespace zarnui
