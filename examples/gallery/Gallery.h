// The gallery shows the library's control families in one window. Each
// family is a section: a title over a grid of the family's variants, each
// with a caption under it. A family joins the gallery with one fill function
// and one row in the section table (GallerySections.cpp).
#pragma once

#include "Geometry.h"
#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "UI_SubView.h"

#include <cstddef>

namespace gallery {

using boost::intrusive_ptr;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;

// One line of text in a theme colour: the gallery's titles, captions and
// status line.
class GalleryLabel : public zarnui::ui::UI_SubView {
public:
    GalleryLabel(const UTF16String& text, float size, bool bold, unsigned colourId,
                 zarnui::pinxel::TextAlignment alignment);

    void SetText(const UTF16String& text);
    const UTF16String& GetText() const { return mText; }

    void UI_Draw(zarnui::pinxel::Pinxel* context) const override;

private:
    UTF16String mText;
    float mSize;
    bool mBold;
    unsigned mColourId;
    zarnui::pinxel::TextAlignment mAlignment;
};

typedef intrusive_ptr<GalleryLabel> GalleryLabelP;

// What a section's fill function builds into: cells go left to right, a
// fixed number to a row; a control wider than a cell takes as many cells as
// it needs.
class SectionGrid {
public:
    virtual ~SectionGrid() {}

    // Adds the control at its size, centred in the next cell, with the
    // caption under it; the caption is handed back so the section can change
    // it later.
    virtual GalleryLabelP Add(intrusive_ptr<zarnui::ui::UI_Node> control, const PointT<float>& size,
                              const UTF16String& caption) = 0;
    // Shows the text in the status line at the foot of the window.
    virtual void Report(const UTF16String& text) = 0;
    // Asks for the control to have the keyboard focus once the window shows.
    virtual void FocusWhenShown(intrusive_ptr<zarnui::ui::UI_Node> control) = 0;
};

struct GallerySection {
    const wchar_t* title;
    void (*fill)(SectionGrid& grid);
};

// The families shown, top to bottom.
extern const GallerySection kGallerySections[];
extern const std::size_t kGallerySectionCount;

void FillPushButtons(SectionGrid& grid);
void FillCheckBoxes(SectionGrid& grid);
void FillRadioButtons(SectionGrid& grid);
void FillStaticTexts(SectionGrid& grid);
void FillOutlineBoxesAndDividers(SectionGrid& grid);
void FillMetersAndProgressBars(SectionGrid& grid);
void FillDisclosureTriangles(SectionGrid& grid);
void FillLinkAndLockButtons(SectionGrid& grid);
void FillImageCheckBoxes(SectionGrid& grid);
void FillPickWhips(SectionGrid& grid);
void FillSliders(SectionGrid& grid);
void FillScrollBars(SectionGrid& grid);
void FillHotTexts(SectionGrid& grid);
void FillTextCrawls(SectionGrid& grid);
void FillContainers(SectionGrid& grid);
void FillTextEntries(SectionGrid& grid);
void FillListsAndPopups(SectionGrid& grid);
void FillTabs(SectionGrid& grid);
void FillTreesAndGrids(SectionGrid& grid);
void FillLayoutDefinitions(SectionGrid& grid);
void FillGridViews(SectionGrid& grid);
void FillArrangementViews(SectionGrid& grid);
void FillDialogs(SectionGrid& grid);
void FillColorPicker(SectionGrid& grid);

} // namespace gallery
