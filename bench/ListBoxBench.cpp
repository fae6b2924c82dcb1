// What the number of rows costs a list box. Two lists of text rows, of
// 100,000 and of 1,000, each scrolled to its middle, repaint their viewport
// (the same screen of rows in both); beside them a native owner-drawn
// LISTBOX without data (LBS_NODATA, 100,000 rows of the same height) paints
// the same screen. Then lists are filled from empty, row by row, to 1,000
// and to 100,000 rows. Goals, on medians measured in one run:
//   (a) a screen of the list of 100,000 at most 1.2 times the list of 1,000;
//   (b) filling 100,000 rows at most 150 times filling 1,000.
#include "ButtonBenchSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_ScrollView.h"
#include "WindowPixels.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_ListBox;

namespace {

const int kMany = 100000;
const int kFew = 1000;
const float kListWidth = 300;
const float kListHeight = 400;
const float kMargin = 8;
// Twelve rounds of ten paints give 120 samples for each list. Run adds one more round in front,
// round 0, whose times are dropped.
const int kPaintRounds = 12;
const int kPaintsPerRound = 10;
// A long fill appends a hundred times the rows of a short one, so fewer of them are run. Both
// counts are odd, so each median is a time that was really measured.
const int kFewFills = 9;
const int kManyFills = 3;
const double kPaintGoal = 1.2;
// The long list has 100 times the rows, so 150 lets a row cost at most 1.5 times as much there as
// in the short list. Filling that took quadratic time would come out near 10,000.
const double kFillGoal = 150;
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

// The rectangle starts as the client area, 316 x 416 (the list plus a margin of 8 on each side),
// and is then grown by the caption and borders. The native window uses it too, so all lists get
// the same room at the same place on the screen.
RECT Frame()
{
    RECT frame = {20, 20, 20 + LONG(kListWidth + 2 * kMargin), 20 + LONG(kListHeight + 2 * kMargin)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// Rows count from 0 but their texts from 1, so row 500 reads "501 row of the list".
// NativeParentProc builds its text the same way; change both together, or the two sides no longer
// draw the same strings.
UTF16String RowText(int i) { return UTF16String(std::to_wstring(i + 1) + L" row of the list"); }

intrusive_ptr<BenchWindow> NewWindow(const pinxel::SupplierInterface* supplier, const std::wstring& title)
{
    return NewBenchWindow(supplier, title, Frame(), kStyle);
}

// The list becomes a child of the window here, and the caller must take it out again with
// DeleteChildren. The fills do so after each list, so that the next one starts in an empty window.
intrusive_ptr<UI_ListBox> NewList(BenchWindow& window)
{
    intrusive_ptr<UI_ListBox> list(new UI_ListBox(false, false, true));
    list->UI_SetLocalRectF(RectT<float>(kMargin, kMargin, kListWidth, kListHeight));
    list->UI_Show(true);
    window.ChildPushBack(list);
    list->Init();
    list->SetSupportMultipleSelections(true);
    return list;
}

// A window with a list of count rows, scrolled to its middle.
class Subject {
public:
    // All rows are appended before the window is shown. The row at count / 2 is selected and
    // scrolled into view, row 50,000 of the long list and row 500 of the short one, so each screen
    // holds one highlighted row and lies far from both ends.
    Subject(const pinxel::SupplierInterface* supplier, int count)
        : mCount(count), mWindow(NewWindow(supplier, std::to_wstring(count) + L" rows in a list box"))
    {
        mList = NewList(*mWindow);
        for (int i = 0; i < count; ++i)
            mList->AppendItem(RowText(i));
        const intrusive_ptr<zarnui::controls::UI_ListBoxItem> middle = mList->GetItem(static_cast<unsigned long>(count / 2));
        mList->SelectItem(static_cast<unsigned long>(count / 2), true);
        mList->GetScrollView()->ScrollIntoView(middle->UI_GetLocalRectF(true), false);
        // The viewable rectangle is moved by the list's margin to get window coordinates. It is
        // taken once, after the scroll, and both the repaints and ViewportPixels rely on it, so
        // the list must not be moved or resized later.
        const RectT<float> v = mList->GetScrollView()->GetViewableRectF();
        mViewport = RECT{LONG(kMargin + v.left), LONG(kMargin + v.top), LONG(kMargin + v.left + v.width),
                         LONG(kMargin + v.top + v.height)};
        mWindow->UI_Show(true);
    }
    ~Subject()
    {
        mList.reset();
        mWindow->DeleteChildren();
        mWindow.reset();
    }
    int Count() const { return mCount; }
    HWND Window() const { return mWindow->GetPlatformWindow(); }
    float RowHeight() const { return mList->GetRowHeight(); }
    double RepaintViewport() { return TimedRepaint(Window(), &mViewport); }
    // What the whole window shows: the list, its frame and bar, around it.
    std::vector<unsigned> WindowPixels() const
    {
        // The pixels are gathered row by row from the top left. Run's fingerprint depends on that
        // order, so another order would change the hash of an unchanged picture.
        const zarntest::WindowPixels all(Window());
        RECT client;
        GetClientRect(Window(), &client);
        std::vector<unsigned> out;
        for (LONG y = 0; y < client.bottom; ++y)
            for (LONG x = 0; x < client.right; ++x)
                out.push_back(all.At(int(x), int(y)));
        return out;
    }
    // What the viewport shows.
    std::vector<unsigned> ViewportPixels() const
    {
        const zarntest::WindowPixels all(Window());
        std::vector<unsigned> out;
        for (LONG y = mViewport.top; y < mViewport.bottom; ++y)
            for (LONG x = mViewport.left; x < mViewport.right; ++x)
                out.push_back(all.At(int(x), int(y)));
        return out;
    }

    // Seconds for each measured repaint, added by Run; warm-up paints are left out.
    std::vector<double> paints;

private:
    int mCount;
    intrusive_ptr<BenchWindow> mWindow;
    intrusive_ptr<UI_ListBox> mList;
    RECT mViewport;
};

// The native list: owner-drawn rows of the library's row height, no data of
// its own, its rows' texts drawn by its parent.
HFONT gNativeFont = nullptr;

LRESULT CALLBACK NativeParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        // The list asks for this height while it is being created. It holds only until
        // NativeSubject's constructor sends LB_SETITEMHEIGHT with the library's row height.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 15;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // An item number of -1 means there is no row to draw, as when an empty list takes the
        // focus. Without this test, adding 1 would wrap to 0 and a row "0" would be drawn.
        if (d->itemID == UINT(-1))
            return TRUE;
        const bool selected = (d->itemState & ODS_SELECTED) != 0;
        // The list is invalidated without erasing and the text is drawn transparently, so each row
        // has to fill its own background or old text would show through. The brush belongs to the
        // system and must not be deleted.
        FillRect(d->hDC, &d->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetBkMode(d->hDC, TRANSPARENT);
        SetTextColor(d->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const HGDIOBJ old = SelectObject(d->hDC, gNativeFont);
        // With LBS_NODATA the list box stores no strings, so the text is made from the row number
        // on every paint, and that work is part of the native time.
        const std::wstring text = std::to_wstring(d->itemID + 1) + L" row of the list";
        TextOutW(d->hDC, d->rcItem.left + 4, d->rcItem.top + 1, text.c_str(), int(text.size()));
        // The device context belongs to the list box, so its former font goes back in before
        // returning. This also leaves gNativeFont selected nowhere when Run deletes it.
        SelectObject(d->hDC, old);
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class NativeSubject {
public:
    explicit NativeSubject(int rowHeight)
    {
        RegisterWhiteWindowClass(L"ListBoxBenchParent", &NativeParentProc);
        const RECT frame = Frame();
        mParent = CreateWindowExW(0, L"ListBoxBenchParent", L"native list box", kStyle | WS_VISIBLE, frame.left,
                                  frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        // LBS_NODATA requires LBS_OWNERDRAWFIXED, and it is what lets LB_SETCOUNT set the number
        // of rows without adding any. LBS_EXTENDEDSEL makes this a multiple-selection list, which
        // LB_SETSEL needs.
        mList = CreateWindowExW(0, L"LISTBOX", L"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED |
                                    LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                                int(kMargin), int(kMargin), int(kListWidth), int(kListHeight), mParent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        if (!mParent || !mList)
            throw std::runtime_error("the native list could not be made");
        SendMessageW(mList, LB_SETITEMHEIGHT, 0, rowHeight);
        SendMessageW(mList, LB_SETCOUNT, kMany, 0);
        // The top row is 49,990, which puts the selected row 50,000 eleventh on the screen, so the
        // native paint has a highlighted row as well.
        SendMessageW(mList, LB_SETTOPINDEX, kMany / 2 - 10, 0);
        SendMessageW(mList, LB_SETSEL, TRUE, kMany / 2);
        // The count is read back from the control, so the report prints the rows it really holds
        // and not the number asked for.
        mRows = int(SendMessageW(mList, LB_GETCOUNT, 0, 0));
    }
    ~NativeSubject()
    {
        // Destroying the parent destroys the list box with it, so mList needs no call of its own.
        if (mParent)
            DestroyWindow(mParent);
    }
    HWND Window() const { return mParent; }
    int Rows() const { return mRows; }
    double RepaintViewport()
    {
        // UpdateWindow sends WM_PAINT directly instead of waiting for the message loop, so the
        // whole paint, with a WM_DRAWITEM to the parent for each visible row, falls inside the
        // timed call.
        return Timed([&] {
            InvalidateRect(mList, nullptr, FALSE);
            UpdateWindow(mList);
        });
    }

private:
    HWND mParent = nullptr;
    HWND mList = nullptr;
    int mRows = 0;
};

// One fill of a new list from empty to count rows, in a shown window; the
// list's work left for the first look at its view (the content, the bars,
// the scroll to the last row) is timed on its own into finish.
double TimedFill(BenchWindow& window, int count, double* finish)
{
    // Making the list and removing it stay outside both timings. Building each row's text is
    // inside the fill's.
    intrusive_ptr<UI_ListBox> list = NewList(window);
    const double t = Timed([&] {
        for (int i = 0; i < count; ++i)
            list->AppendItem(RowText(i));
    });
    *finish = Timed([&] { list->GetScrollView(); });
    if (list->CountItems() != static_cast<unsigned long>(count))
        throw std::runtime_error("a fill lost rows");
    window.DeleteChildren();
    Pump();
    return t;
}

// Of one fill of count rows: making the items alone (as AppendItem of a
// text makes them) and appending items made already.
void TimedFillParts(BenchWindow& window, int count, double* make, double* append)
{
    intrusive_ptr<UI_ListBox> list = NewList(window);
    std::vector<intrusive_ptr<zarnui::controls::UI_ListBoxItem>> items;
    // Room is reserved beforehand so that growing the vector does not count as time spent making
    // items.
    items.reserve(static_cast<std::size_t>(count));
    *make = Timed([&] {
        for (int i = 0; i < count; ++i) {
            intrusive_ptr<zarnui::controls::UI_ListBoxItem> item(new zarnui::controls::UI_ListBoxItem(false));
            item->UI_SetLocalRectF(RectT<float>(0, 0, 10, list->GetRowHeight()));
            item->Init(RowText(i));
            items.push_back(item);
        }
    });
    *append = Timed([&] {
        for (const intrusive_ptr<zarnui::controls::UI_ListBoxItem>& item : items)
            list->AppendItem(item);
    });
    items.clear();
    window.DeleteChildren();
    Pump();
}

// Run returns nothing, so its verdict reaches main through this. It stays false if Run ends early.
bool gGoalsMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    gNativeFont = CreateTahoma11();
    PointerToCorner();

    std::unique_ptr<Subject> many(new Subject(supplier.get(), kMany));
    std::unique_ptr<Subject> few(new Subject(supplier.get(), kFew));
    // The long list must exist first, because the native rows take their height from it, cut to
    // whole pixels.
    std::unique_ptr<NativeSubject> native(new NativeSubject(int(many->RowHeight())));
    zarntest::ActivateAndSettle(many->Window());
    zarntest::PumpFor(300);

    std::vector<double> nativePaints;
    // Round 0 is the warm-up. The three windows take turns within every round, so a slow spell of
    // the machine falls on all of them and not on one alone.
    for (int round = 0; round <= kPaintRounds; ++round) {
        const bool measured = round > 0;
        for (Subject* s : {many.get(), few.get()}) {
            // All the windows share one frame and cover each other, so the one being timed has to
            // be on top.
            BringToTop(s->Window());
            for (int i = 0; i < kPaintsPerRound; ++i) {
                const double t = s->RepaintViewport();
                if (measured)
                    s->paints.push_back(t);
                Pump();
            }
        }
        BringToTop(native->Window());
        for (int i = 0; i < kPaintsPerRound; ++i) {
            const double t = native->RepaintViewport();
            if (measured)
                nativePaints.push_back(t);
            Pump();
        }
    }
    BringToTop(many->Window());
    const std::vector<unsigned> manyScreen = many->ViewportPixels();
    const std::vector<unsigned> manyWindow = many->WindowPixels();
    BringToTop(few->Window());
    // Only the number of pixels is compared, since the contents differ anyway by their row
    // numbers. A difference adds a note to the report and does not affect the goals.
    const bool sameScreen = few->ViewportPixels().size() == manyScreen.size();
    // A fingerprint of the screen, to tell a change of the painters that
    // leaves the pixels alone from one that does not.
    unsigned long long screenHash = 1469598103934665603ull;
    // Each pixel is mixed in by exclusive or and then a multiplication that wraps at 64 bits, so
    // both the values and their order count.
    for (unsigned p : manyScreen)
        screenHash = (screenHash ^ p) * 1099511628211ull;
    unsigned long long windowHash = 1469598103934665603ull;
    for (unsigned p : manyWindow)
        windowHash = (windowHash ^ p) * 1099511628211ull;

    const double manyPaint = Median(many->paints);
    const double fewPaint = Median(few->paints);
    const double nativePaint = Median(nativePaints);
    const double paintGrowth = manyPaint / fewPaint;
    const bool paintMet = paintGrowth <= kPaintGoal;
    const int nativeRows = native->Rows();
    const float rowHeight = many->RowHeight();
    // Both lists and the native window go before any fill is timed, so that their 101,000 rows do
    // not weigh on it. Everything the report needs from them has been read above.
    many.reset();
    few.reset();
    native.reset();

    intrusive_ptr<BenchWindow> fillWindow = NewWindow(supplier.get(), L"lists filled");
    fillWindow->UI_Show(true);
    zarntest::ActivateAndSettle(fillWindow->GetPlatformWindow());
    double finish = 0;
    TimedFill(*fillWindow, kFew, &finish); // warm-up
    std::vector<double> fewFills, manyFills, fewFinishes, manyFinishes;
    for (int i = 0; i < kFewFills; ++i) {
        // Every call overwrites finish, so it is stored before the next fill.
        fewFills.push_back(TimedFill(*fillWindow, kFew, &finish));
        fewFinishes.push_back(finish);
    }
    for (int i = 0; i < kManyFills; ++i) {
        manyFills.push_back(TimedFill(*fillWindow, kMany, &finish));
        manyFinishes.push_back(finish);
    }
    std::vector<double> makes, appends;
    for (int i = 0; i < kFewFills; ++i) {
        double make = 0, append = 0;
        TimedFillParts(*fillWindow, kFew, &make, &append);
        makes.push_back(make);
        appends.push_back(append);
    }
    fillWindow->DeleteChildren();
    fillWindow.reset();
    const double fewFill = Median(fewFills);
    const double manyFill = Median(manyFills);
    // For example, 2 ms for 1,000 rows and 300 ms for 100,000 give 150, which just meets the goal:
    // 2 us a row against 3 us.
    const double fillGrowth = manyFill / fewFill;
    const bool fillMet = fillGrowth <= kFillGoal;
    // The native time and the split into making and appending are printed for comparison only and
    // decide nothing.
    gGoalsMet = paintMet && fillMet;

    std::printf("List box of text rows (%.0f x %.0f, rows %.0f high), one run, medians\n", double(kListWidth),
                double(kListHeight), double(rowHeight));
    std::printf("  (a) one screen of rows repainted, %d rounds of %d paints:\n", kPaintRounds, kPaintsPerRound);
    std::printf("      %6d rows: %8.3f ms\n", kMany, manyPaint * 1e3);
    std::printf("      %6d rows: %8.3f ms\n", kFew, fewPaint * 1e3);
    std::printf("      native LISTBOX, LBS_NODATA | LBS_OWNERDRAWFIXED, %d rows: %8.3f ms\n", nativeRows,
                nativePaint * 1e3);
    std::printf("      %d / %d: %.2f (goal: at most %.1f) %s%s\n", kMany, kFew, paintGrowth, kPaintGoal,
                paintMet ? "met" : "NOT MET", sameScreen ? "" : " (the viewports differ in size)");
    std::printf("      pixels of the screen of %d rows: %zu, fingerprint %016llx; of its window: %zu, %016llx\n",
                kMany, manyScreen.size(), screenHash, manyWindow.size(), windowHash);
    std::printf("  (b) a list filled row by row from empty, %d fills of %d and %d of %d:\n", kFewFills, kFew,
                kManyFills, kMany);
    std::printf("      %6d rows: %10.3f ms (%.2f us a row)\n", kFew, fewFill * 1e3, fewFill / kFew * 1e6);
    std::printf("      %6d rows: %10.3f ms (%.2f us a row)\n", kMany, manyFill * 1e3, manyFill / kMany * 1e6);
    std::printf("      %d / %d: %.1f (goal: at most %.0f) %s\n", kMany, kFew, fillGrowth, kFillGoal,
                fillMet ? "met" : "NOT MET");
    std::printf("      of %d rows: making the items %.2f us a row, appending them made %.2f us a row\n", kFew,
                Median(makes) / kFew * 1e6, Median(appends) / kFew * 1e6);
    std::printf("      then the view brought up to date once: %.3f ms (%d rows), %.3f ms (%d rows)\n",
                Median(fewFinishes) * 1e3, kFew, Median(manyFinishes) * 1e3, kMany);
    // The native window, whose rows are drawn with this font, was destroyed before the fills, so
    // nothing paints with it any more.
    DeleteObject(gNativeFont);
}

} // namespace

// A failure code from the run is passed on unchanged. Otherwise the exit code is 0 when both goals
// are met and 1 when one is missed.
int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalsMet ? 0 : 1);
}
