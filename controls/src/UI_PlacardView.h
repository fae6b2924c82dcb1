// UI_PlacardView: a strip that lines its children up one after another
// along one axis, each given a length along the strip and the strip's whole
// thickness across it, with an optional gap before the first child and after
// every child. The strip grows as children are added and never moves them
// afterwards; removing children does not shrink it (the owner resets its
// rectangle). The path bar keeps its atoms on one; the whole-path popup
// stacks several inside a UI_PlacardContainer.
#pragma once

#include "UI_CoreTypes.h"
#include "UI_SubView.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace controls {

class ZARNUI_API UI_PlacardView : public ui::UI_SubView {
public:
    enum PlacardOrientation : std::int32_t {
        kPlacardHorizontal = 0, // children along x; the thickness is the height
        kPlacardVertical = 1    // any value but 0: children along y
    };

    // A colour of ui::kUIColorNone (-1) fills nothing. The gap and the
    // thickness must be finite and not negative (105/25).
    explicit UI_PlacardView(PlacardOrientation orientation = kPlacardHorizontal, float gap = 0,
                            ui::UI_Color colour = ui::kUIColorDialogBackground, float thickness = 17.0f);
    ~UI_PlacardView() override;

    // Appends the child at the strip's present end, replacing any rectangle
    // it had, shows it and grows the strip by the length (and the gap). A
    // null child, one that another container holds, the strip itself or one
    // of its ancestors, and a length that is negative or not finite break the
    // input contract (105/25) and change nothing.
    void AddChildToPlacard(intrusive_ptr<ui::UI_Node> child, float length);
    // Lengthens the strip, so that the next child starts further on; finite
    // and not negative (105/25).
    void AddGapToPlacard(float gap);

    PlacardOrientation GetOrientation() const { return mOrientation; }
    float GetThickness() const { return mThickness; }
    float GetGap() const { return mGap; }
    ui::UI_Color GetBackgroundColor() const { return mBackgroundColor; }

    // The background colour, when there is one, then the children.
    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    bool IsHorizontal() const { return mOrientation == kPlacardHorizontal; }

    float mThickness;
    float mGap;
    ui::UI_Color mBackgroundColor;
    PlacardOrientation mOrientation;
};

// A plain view filled with the dialog background (theme colour 277) behind
// its children: the whole-path popup's rows of placards sit in one.
class ZARNUI_API UI_PlacardContainer : public ui::UI_SubView {
public:
    UI_PlacardContainer();
    ~UI_PlacardContainer() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
};

} // namespace controls
} // namespace zarnui
