// The text crawl of the gallery: a few lines of credits under a bold title,
// fading in at the bottom edge and out at the top, that start over after a
// pause.
#include "Gallery.h"

#include "UI_TextCrawl.h"
#include "UI_Theme.h"

namespace gallery {

void FillTextCrawls(SectionGrid& grid);

namespace {

const PointT<float> kCrawlSize(240, 90);

const wchar_t kCredits[] =
    L"<B><S4><L5>The zarnui toolkit\n"
    L"<P4>Controls\n"
    L"<I>The value and text controls team\n"
    L"<P4>Drawing\n"
    L"<I>The drawing layer team\n"
    L"<P4>Thanks to\n"
    L"Everyone who tried the gallery";

} // namespace

void FillTextCrawls(SectionGrid& grid)
{
    intrusive_ptr<zarnui::controls::UI_TextCrawl> crawl(new zarnui::controls::UI_TextCrawl);
    crawl->SetCrawlText(UTF16String(kCredits).c_str());
    crawl->SetTextColor(zarnui::ui::GetColor(282));
    crawl->SetFadeInOutDistance(10);
    // The screenshot is taken once the window has painted: the crawl waits
    // at its first place, title at the top, for far longer than that.
    crawl->SetInitialOffset(80);
    crawl->SetPauseBeforeStart(4);
    crawl->SetPauseBeforeRestart(1);
    crawl->UI_Show(true);
    grid.Add(crawl, kCrawlSize, L"Credits");
}

} // namespace gallery
