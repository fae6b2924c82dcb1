// The level meters and progress bars of the gallery: vertical meters at a
// few levels, one with its clip indicator lit (a click on it puts it out),
// a horizontal meter, and progress bars at 0, 40 and 100 per cent.
#include "Gallery.h"

#include "UI_LevelMeter.h"
#include "UI_ProgressBar.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace gallery {

using zarnui::controls::LevelMeterClipResetFunction;
using zarnui::controls::UI_LevelMeter;
using zarnui::controls::UI_ProgressBar;

namespace {

typedef intrusive_ptr<UI_LevelMeter> LevelMeterP;

const PointT<float> kVerticalMeterSize(20, 100);
const PointT<float> kHorizontalMeterSize(120, 20);
const PointT<float> kProgressBarSize(120, 12);

LevelMeterP AddMeter(SectionGrid& grid, float dB, bool vertical, const PointT<float>& size, const wchar_t* caption)
{
    LevelMeterP meter(new UI_LevelMeter);
    meter->SetOrientation(vertical);
    meter->SetLevel(std::pow(10.0f, dB / 20.0f));
    meter->UI_Show(true);
    grid.Add(meter, size, caption);
    return meter;
}

void AddProgressBar(SectionGrid& grid, unsigned long percent, const wchar_t* caption)
{
    intrusive_ptr<UI_ProgressBar> bar(new UI_ProgressBar);
    bar->SetProgress(percent, 100);
    bar->UI_Show(true);
    grid.Add(bar, kProgressBarSize, caption);
}

} // namespace

void FillMetersAndProgressBars(SectionGrid& grid)
{
    AddMeter(grid, -48, true, kVerticalMeterSize, L"Silent");
    AddMeter(grid, -24, true, kVerticalMeterSize, L"-24 dB");
    AddMeter(grid, -10, true, kVerticalMeterSize, L"Caution, -10 dB");
    LevelMeterP clipped = AddMeter(grid, 0, true, kVerticalMeterSize, L"Peak clipped");
    clipped->SetPeakClipped(true);
    SectionGrid* g = &grid;
    clipped->SetClipIndicatorResetCallback(boost::make_shared<LevelMeterClipResetFunction>(
        [g](intrusive_ptr<UI_LevelMeter>) { g->Report(L"Clip indicator reset"); }));
    AddMeter(grid, -6, false, kHorizontalMeterSize, L"Horizontal, -6 dB");

    AddProgressBar(grid, 0, L"Progress 0 %");
    AddProgressBar(grid, 40, L"Progress 40 %");
    AddProgressBar(grid, 100, L"Progress 100 %");
}

} // namespace gallery
