// The gallery row of tabs: a tab container of three pages, the third in
// front as the last one added is; a panel container whose list of two names
// picks its page; and a tab-stop ruler over a small host client that holds
// three stops, one of each justification. The status line reports the page
// brought to the front, the page picked from the list and every stop placed,
// moved, re-justified or removed.
#include "Gallery.h"

#include "PinxelInterfaces.h"
#include "UI_PanelContainer.h"
#include "UI_TabContainer.h"
#include "UI_TabStopRuler.h"
#include "UI_Theme.h"

#include <cmath>
#include <string>
#include <vector>

namespace gallery {

using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_PanelContainer;
using zarnui::controls::UI_TabContainer;
using zarnui::controls::UI_TabStop;
using zarnui::controls::UI_TabView;
using zarnui::ui::UI_SubView;

namespace {

const PointT<float> kTabContainerSize(256, 110);
const PointT<float> kPanelPageSize(160, 100);
const float kPanelListWidth = 90;
const PointT<float> kRulerSize(256, 30);

const unsigned kPageColour = 234; // the section body
const unsigned kLabelColour = 49;

// A page on a theme colour with its name in the middle.
class NamedPage : public UI_TabView {
public:
    NamedPage(const wchar_t* name, const wchar_t* text)
    {
        SetName(UTF16String(name));
        UI_SetLayoutsChildren(true);
        mLabel = GalleryLabelP(new GalleryLabel(text, 11, false, kLabelColour, zarnui::pinxel::kTextAlignCenter));
        mLabel->UI_SetLayoutBinding(UI_SubView::kBindRightToRight);
        mLabel->UI_Show(true);
        ChildPushBack(mLabel);
    }

    // The label keeps to the middle of whatever size the container gives.
    void UI_SizeChanged(const RectT<float>& rect) override
    {
        UI_TabView::UI_SizeChanged(rect);
        mLabel->UI_SetLocalRectF(RectT<float>(0, std::floor((rect.height - 18) / 2), rect.width, 18));
    }

    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(zarnui::ui::Theme::Get().GetColor(kPageColour), UI_GetLocalRectF(false));
        UI_TabView::UI_Draw(context);
    }

private:
    GalleryLabelP mLabel;
};

intrusive_ptr<UI_TabView> Page(const wchar_t* name, const wchar_t* text)
{
    intrusive_ptr<UI_TabView> page(new NamedPage(name, text));
    page->UI_Show(true);
    return page;
}

std::wstring PageName(const UI_TabView* page) { return page ? page->GetName().ToWString() : std::wstring(); }

// Tells the status line which page came to the front, once it is filled:
// adding the pages brings each to the front too.
class ReportingTabs : public UI_TabContainer {
public:
    void StartReporting(SectionGrid& grid) { mGrid = &grid; }

    void BringTabToFront(unsigned long index) override
    {
        UI_TabContainer::BringTabToFront(index);
        if (mGrid)
            mGrid->Report(UTF16String(L"Tab container: \u201c" + PageName(GetTabView(index)) + L"\u201d in front"));
    }

private:
    SectionGrid* mGrid = nullptr;
};

class ReportingPanels : public UI_PanelContainer {
public:
    void StartReporting(SectionGrid& grid) { mGrid = &grid; }

    void HandleListSelection() override
    {
        UI_PanelContainer::HandleListSelection();
        if (!mGrid)
            return;
        const unsigned long index = GetSelectedListItemIndex();
        const UI_TabView* page = index < GetTabViewCount() ? PageAt(index) : nullptr;
        if (page)
            mGrid->Report(UTF16String(L"Panel container: \u201c" + PageName(page) + L"\u201d shown"));
    }

    void Add(const wchar_t* name, const wchar_t* text)
    {
        mPages.push_back(Page(name, text));
        mPages.back()->UI_SetLocalRectF(RectT<float>(0, 0, kPanelPageSize.x, kPanelPageSize.y));
        AddTab(mPages.back());
    }

private:
    unsigned long GetTabViewCount() const { return static_cast<unsigned long>(mPages.size()); }
    const UI_TabView* PageAt(unsigned long index) const { return mPages[index].get(); }

    SectionGrid* mGrid = nullptr;
    std::vector<intrusive_ptr<UI_TabView>> mPages;
};

const wchar_t* JustificationName(TabStopInfo::JustificationType type)
{
    switch (type) {
    case TabStopInfo::kJustifyCenter:
        return L"centred";
    case TabStopInfo::kJustifyRight:
        return L"right";
    default:
        return L"left";
    }
}

// The host's stops, in pixels at zoom 1; each change goes to the status
// line.
class GalleryStops : public TabStopClientInterface {
public:
    explicit GalleryStops(SectionGrid& grid) : mGrid(grid)
    {
        mStops.push_back({TabStopInfo::kJustifyLeft, 40});
        mStops.push_back({TabStopInfo::kJustifyCenter, 120});
        mStops.push_back({TabStopInfo::kJustifyRight, 200});
    }

    TabStopInfo GetTabStop(int index) override { return mStops.at(std::size_t(index)); }
    void SetTabStop(int index, TabStopInfo::JustificationType type, float position) override
    {
        const TabStopInfo stop = {type, position};
        const bool added = std::size_t(index) == mStops.size();
        if (added)
            mStops.push_back(stop);
        else
            mStops.at(std::size_t(index)) = stop;
        mGrid.Report(UTF16String(std::wstring(L"Tab stop ") + std::to_wstring(index + 1) +
                                 (added ? L" added at " : L" at ") + std::to_wstring(long(std::lround(position))) +
                                 L", " + JustificationName(type)));
    }
    void RemoveTabStop(int index) override
    {
        mStops.erase(mStops.begin() + index);
        mGrid.Report(UTF16String(L"Tab stop " + std::to_wstring(index + 1) + L" removed"));
    }
    int GetTabStopCount() override { return int(mStops.size()); }

private:
    SectionGrid& mGrid;
    std::vector<TabStopInfo> mStops;
};

} // namespace

void FillTabs(SectionGrid& grid)
{
    intrusive_ptr<ReportingTabs> tabs(new ReportingTabs);
    tabs->UI_SetLocalRectF(RectT<float>(0, 0, kTabContainerSize.x, kTabContainerSize.y));
    tabs->AddTab(Page(L"General", L"General settings"));
    tabs->AddTab(Page(L"Layout", L"Layout settings"));
    tabs->AddTab(Page(L"Colours", L"Colour settings"));
    tabs->StartReporting(grid);
    tabs->UI_Show(true);
    grid.Add(tabs, kTabContainerSize, L"Tab container");

    intrusive_ptr<ReportingPanels> panels(new ReportingPanels);
    panels->SetSelectionControlSize(PointT<float>(kPanelListWidth, 0));
    panels->Add(L"Fonts", L"Font panel");
    panels->Add(L"Margins", L"Margin panel");
    // The first page shows, as a panel container opens on its first name.
    panels->DisplayTab(0);
    panels->StartReporting(grid);
    panels->UI_Show(true);
    const RectT<float> panelRect = panels->UI_GetLocalRectF(false);
    grid.Add(panels, PointT<float>(panelRect.width, panelRect.height), L"Panel container");

    intrusive_ptr<UI_TabStop> ruler(new UI_TabStop(intrusive_ptr<TabStopClientInterface>(new GalleryStops(grid))));
    ruler->UI_SetLocalRectF(RectT<float>(0, 0, kRulerSize.x, kRulerSize.y));
    ruler->UI_Show(true);
    grid.Add(ruler, kRulerSize, L"Tab-stop ruler");
}

} // namespace gallery
