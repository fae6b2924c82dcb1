// What the level meter and progress bar tests share: a control that logs
// every invalidation it makes and opens its protected parts, a parent that
// hands its children a drawing supplier as a window does, and fresh
// canvases to draw a control's look on.
#pragma once

#include "DrawingTestSupport.h"

#include "UI_GeometryUtils.h"
#include "UI_SubView.h"

#include <string>
#include <vector>

namespace zarntest {

inline std::string RectText(const RectT<long>& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

// Logs "all" for an invalidation of the whole control, else the rectangle.
template <class Control>
class Logging : public Control {
public:
    std::vector<std::string> invalidations;
    // The same areas as pixels of the control (the whole one for "all").
    std::vector<RectT<long>> areas;

    void UI_Invalidate(const RectT<long>* rect) override
    {
        invalidations.push_back(rect ? RectText(*rect) : "all");
        RectT<long> whole;
        zarnui::RoundRectToLong(whole, this->UI_GetLocalRectF(false), zarnui::kRoundOutward);
        areas.push_back(rect ? *rect : whole);
        Control::UI_Invalidate(rect);
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(invalidations);
        areas.clear();
        return taken;
    }
    bool IsInvalidated(int x, int y) const
    {
        for (const RectT<long>& r : areas)
            if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
                return true;
        return false;
    }

    using Control::InitCacheImages;
    using Control::ResetCachesAndInvalidate;
};

typedef std::vector<std::string> Strips;

// A parent with the drawing supplier of a window.
class SupplyingParent : public ui::UI_SubView {
public:
    explicit SupplyingParent(const SupplierInterface* supplier) : mSupplier(supplier) {}
    const SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const SupplierInterface* mSupplier;
};

// Draws the node on a new transparent canvas of the size and answers the
// pixel at each point asked.
class Look {
public:
    Look(const SupplierInterface* supplier, const ui::UI_Node& node, int width, int height)
        : mCanvas(supplier, width, height)
    {
        Pinxel context(const_cast<SupplierInterface*>(supplier), mCanvas.Surface());
        node.UI_Draw(&context);
    }
    Argb At(int x, int y) { return mCanvas.Pixel(x, y); }
    // The pixels of the rectangle, row by row.
    std::vector<Argb> Area(int left, int top, int width, int height)
    {
        std::vector<Argb> out;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                out.push_back(mCanvas.Pixel(x, y));
        return out;
    }

private:
    Canvas mCanvas;
};

inline Argb Opaque(unsigned id)
{
    return ToArgb(TestColour(id));
}

} // namespace zarntest
