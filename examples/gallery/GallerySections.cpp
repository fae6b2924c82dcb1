// The control families of the gallery, in the order the window shows them.
#include "Gallery.h"

namespace gallery {

// The header declares this array without a bound, so other files can walk it only together with
// kGallerySectionCount. That declaration also gives the table external linkage, which a const at
// namespace scope does not have by itself in C++.
const GallerySection kGallerySections[] = {
    {L"Push buttons", &FillPushButtons},
    {L"Check boxes", &FillCheckBoxes},
    {L"Radio buttons", &FillRadioButtons},
    {L"Static text and images", &FillStaticTexts},
    {L"Outline boxes and dividers", &FillOutlineBoxesAndDividers},
    {L"Level meters and progress bars", &FillMetersAndProgressBars},
    {L"Disclosure triangles", &FillDisclosureTriangles},
    {L"Link and lock buttons", &FillLinkAndLockButtons},
    {L"Image check boxes", &FillImageCheckBoxes},
    {L"Pick whips", &FillPickWhips},
    {L"Sliders", &FillSliders},
    {L"Scroll bars", &FillScrollBars},
    {L"Hot text", &FillHotTexts},
    {L"Text crawl", &FillTextCrawls},
    {L"Containers", &FillContainers},
    {L"Text entry", &FillTextEntries},
    {L"Lists and popups", &FillListsAndPopups},
    {L"Tabs", &FillTabs},
    {L"Trees and grids", &FillTreesAndGrids},
    {L"Layout definitions", &FillLayoutDefinitions},
    {L"Grid view", &FillGridViews},
    {L"Arrangement view", &FillArrangementViews},
    {L"Dialogs", &FillDialogs},
    {L"Colour picker", &FillColorPicker},
};

// Worked out from the array, so a new row is counted without an edit here: the 24 rows above give
// 24. It must stand after the table, since sizeof needs the array's full type.
const std::size_t kGallerySectionCount = sizeof(kGallerySections) / sizeof(kGallerySections[0]);

} // namespace gallery
