// What the number of rows costs a multi-column tree. Trees of 100,000 and
// of 1,000 rows in four columns, each scrolled to its middle, repaint their
// screen of rows (the texts of the cells drawn by the draw-cell callback),
// first with one row selected, then with every row selected; beside them a
// native SysListView32 (LVS_REPORT | LVS_OWNERDATA, texts asked for through
// LVN_GETDISPINFO) of 100,000 rows in the same columns paints the same
// texts. Then the tree of 100,000 is sorted by a column, against std::sort
// of the same keys, and trees are filled by deferred appends and laid out
// once. Goals, on medians measured in one run:
//   (a) a screen of 100,000 rows at most 1.2 times one of 1,000 rows, with
//       one row selected and with all of them selected;
//   (b) sorting 100,000 rows by a column at most 2 times std::sort;
//   (c) deferred appends plus one layout, per row, at 100,000 rows at most
//       1.5 times at 1,000;
//   (d) the screen of 100,000 rows at most 3 times the native list's.
#include "ButtonBenchSupport.h"

#include "DrawingUtils.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeHeaderRow.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_ScrollView.h"
#include "WindowPixels.h"

#include <boost/make_shared.hpp>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeHeaderRow;
using zarnui::controls::UI_MultiColumnTreeRow;
typedef UI_MultiColumnTree::RowP RowP;

namespace {

const int kMany = 100000;
const int kFew = 1000;
const int kColumns = 4;
const float kColumnWidths[kColumns] = {90, 80, 80, 130};
const wchar_t* const kColumnNames[kColumns] = {L"Name", L"Size", L"Kind", L"Comment"};
const float kTreeWidth = 400;
const float kTreeHeight = 420;
const float kRowHeight = 14;
const float kMargin = 8;
const int kPaintRounds = 12;
const int kPaintsPerRound = 10;
const int kSorts = 7;
const int kFewFills = 9;
const int kManyFills = 3;
const double kPaintGoal = 1.2;
const double kSortGoal = 2;
const double kFillGoal = 1.5;
const double kNativeGoal = 3;
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

RECT Frame()
{
    RECT frame = {20, 20, 20 + LONG(kTreeWidth + 2 * kMargin), 20 + LONG(kTreeHeight + 2 * kMargin)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// Two keys per row that order the rows in ways unrelated to each other and
// to their index: the sort of one column starts from the order of the other.
unsigned KeyOf(int row, int column)
{
    const unsigned n = unsigned(row) + 1u;
    return column == 1 ? (n * 7919u) % 1000003u : (n * 104729u + 12345u) % 1000033u;
}

// The text of a cell, made when it is drawn, as the native list asks for
// it when it draws.
std::wstring CellText(int row, unsigned long column)
{
    wchar_t buffer[64];
    switch (column) {
    case 0:
        std::swprintf(buffer, 64, L"Row %d", row + 1);
        break;
    case 1:
        std::swprintf(buffer, 64, L"%07u", KeyOf(row, 1));
        break;
    case 2:
        std::swprintf(buffer, 64, L"K%07u", KeyOf(row, 2));
        break;
    default:
        std::swprintf(buffer, 64, L"Comment on row %d", row + 1);
        break;
    }
    return buffer;
}

class BenchRow : public UI_MultiColumnTreeRow {
public:
    explicit BenchRow(int i) : index(i) {}
    int index;
};

// Off, the callback draws no text: what the rest of a screen costs.
bool gDrawTexts = true;

int IndexOf(const RowP& row) { return static_cast<const BenchRow*>(row.get())->index; }

intrusive_ptr<BenchWindow> NewWindow(const pinxel::SupplierInterface* supplier, const std::wstring& title)
{
    return NewBenchWindow(supplier, title, Frame(), kStyle);
}

// A tree of four named columns with a header, its cells' texts drawn by the
// draw-cell callback and read for sorting by the sort-data callback.
intrusive_ptr<UI_MultiColumnTree> NewTree(BenchWindow& window)
{
    intrusive_ptr<UI_MultiColumnTree> tree(new UI_MultiColumnTree(kColumns, kRowHeight));
    tree->UI_SetLocalRectF(RectT<float>(kMargin, kMargin, kTreeWidth, kTreeHeight));
    tree->UI_Show(true);
    window.ChildPushBack(tree);
    tree->Init(0);
    tree->SetSupportMultipleSelections(true);
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> header(new UI_MultiColumnTreeHeaderRow(tree.get()));
    for (unsigned long i = 0; i < static_cast<unsigned long>(kColumns); ++i) {
        const unsigned long id = header->GetColumnAt(i);
        header->SetColumnName(id, UTF16String(kColumnNames[i]));
        header->SetColumnWidth(id, kColumnWidths[i]);
        tree->SetColumnWidth(i, kColumnWidths[i]);
    }
    static const UTF16String font(L"Tahoma");
    tree->SetDrawCellOfRowCallback(boost::make_shared<UI_MultiColumnTree::DrawCellOfRowFunctionP::element_type>(
        [](pinxel::Pinxel* context, RowP row, unsigned long column, RectT<float> r) {
            if (!gDrawTexts)
                return;
            const UTF16String text(CellText(IndexOf(row), column));
            zarnui::utils::DrawTextW(context, font.c_str(), pinxel::ColorRGBA(0, 0, 0, 1), text.c_str(),
                                               RectT<float>(r.left + 3, r.top, r.width - 6, r.height), 11.0f,
                                               pinxel::kTextAlignLeft, pinxel::kTruncateEnd);
        }));
    tree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
        [](RowP row, unsigned long column) { return UTF16String(CellText(IndexOf(row), column)); }));
    return tree;
}

void AppendRows(UI_MultiColumnTree& tree, int count)
{
    for (int i = 0; i < count; ++i)
        tree.AppendRow(RowP(new BenchRow(i)), RowP(), true);
    tree.ComputeOpenedRowsList();
    tree.LayoutRows();
}

// A window with a tree of count rows, scrolled to its middle row, which is
// selected.
class Subject {
public:
    Subject(const pinxel::SupplierInterface* supplier, int count)
        : mCount(count), mWindow(NewWindow(supplier, std::to_wstring(count) + L" rows in a tree"))
    {
        mTree = NewTree(*mWindow);
        AppendRows(*mTree, count);
        mMiddle = mTree->GetRow(static_cast<unsigned long>(count / 2));
        mTree->SelectRow(mMiddle, true, true);
        mTree->ScrollRowIntoView(mMiddle);
        mRect = RECT{LONG(kMargin), LONG(kMargin), LONG(kMargin + kTreeWidth), LONG(kMargin + kTreeHeight)};
        mWindow->UI_Show(true);
    }
    ~Subject()
    {
        mTree->RemoveAllRows();
        mTree.reset();
        mWindow->DeleteChildren();
        mWindow.reset();
    }
    HWND Window() const { return mWindow->GetPlatformWindow(); }
    double Repaint() { return TimedRepaint(Window(), &mRect); }
    void SelectAll(bool all)
    {
        if (all)
            mTree->SelectAllRows(true);
        else
            mTree->SelectRow(mMiddle, true, true);
        Pump();
    }
    std::size_t Selected() const
    {
        UI_MultiColumnTree::RowList rows;
        mTree->GetSelectedRows(rows);
        return rows.size();
    }
    // The rows the viewport holds, a part of one counted.
    std::size_t VisibleRows() const
    {
        return std::size_t(mTree->GetScrollView()->GetViewableRectF().height / kRowHeight + 0.999f);
    }
    std::vector<unsigned> Pixels() const
    {
        const zarntest::WindowPixels all(Window());
        std::vector<unsigned> out;
        for (LONG y = mRect.top; y < mRect.bottom; ++y)
            for (LONG x = mRect.left; x < mRect.right; ++x)
                out.push_back(all.At(int(x), int(y)));
        return out;
    }

    std::vector<double> paints, allPaints, bareScreens;

private:
    int mCount;
    intrusive_ptr<BenchWindow> mWindow;
    intrusive_ptr<UI_MultiColumnTree> mTree;
    RowP mMiddle;
    RECT mRect;
};

// The native list: report view of the same columns, no data of its own, the
// texts given when it asks.

LRESULT CALLBACK NativeParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        NMLVDISPINFOW* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->hdr.code == LVN_GETDISPINFOW && (info->item.mask & LVIF_TEXT) && info->item.pszText) {
            const std::wstring text = CellText(info->item.iItem, static_cast<unsigned long>(info->item.iSubItem));
            lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class NativeSubject {
public:
    explicit NativeSubject(HFONT font)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        RegisterWhiteWindowClass(L"MultiColumnTreeBenchParent", &NativeParentProc);
        const RECT frame = Frame();
        mParent = CreateWindowExW(0, L"MultiColumnTreeBenchParent", L"native list view", kStyle | WS_VISIBLE,
                                  frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        mList = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                                int(kMargin), int(kMargin), int(kTreeWidth), int(kTreeHeight), mParent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        if (!mParent || !mList)
            throw std::runtime_error("the native list could not be made");
        SendMessageW(mList, WM_SETFONT, WPARAM(font), FALSE);
        for (int i = 0; i < kColumns; ++i) {
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.cx = int(kColumnWidths[i]);
            column.pszText = const_cast<wchar_t*>(kColumnNames[i]);
            column.iSubItem = i;
            SendMessageW(mList, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
        }
        SendMessageW(mList, LVM_SETITEMCOUNT, kMany, 0);
        SendMessageW(mList, LVM_ENSUREVISIBLE, kMany / 2, FALSE);
        Select(false);
        mRows = int(SendMessageW(mList, LVM_GETITEMCOUNT, 0, 0));
        mRowsShown = int(SendMessageW(mList, LVM_GETCOUNTPERPAGE, 0, 0));
    }
    ~NativeSubject()
    {
        if (mParent)
            DestroyWindow(mParent);
    }
    void Select(bool all)
    {
        LVITEMW state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = 0;
        SendMessageW(mList, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
        state.state = LVIS_SELECTED;
        SendMessageW(mList, LVM_SETITEMSTATE, all ? WPARAM(-1) : WPARAM(kMany / 2), LPARAM(&state));
        Pump();
    }
    HWND Window() const { return mParent; }
    int Rows() const { return mRows; }
    int RowsShown() const { return mRowsShown; }
    double Repaint()
    {
        return Timed([&] { RedrawWindow(mList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); });
    }

    std::vector<double> paints, allPaints;

private:
    HWND mParent = nullptr;
    HWND mList = nullptr;
    int mRows = 0;
    int mRowsShown = 0;
};

// One fill of a new tree from empty to count rows by deferred appends, and
// its one layout.
double TimedFill(BenchWindow& window, int count)
{
    intrusive_ptr<UI_MultiColumnTree> tree = NewTree(window);
    const double t = Timed([&] { AppendRows(*tree, count); });
    if (tree->CountRows(true) != static_cast<unsigned long>(count))
        throw std::runtime_error("a fill lost rows");
    tree->RemoveAllRows();
    window.DeleteChildren();
    Pump();
    return t;
}

bool gGoalsMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    const HFONT nativeFont = CreateTahoma11();
    PointerToCorner();

    std::unique_ptr<Subject> many(new Subject(supplier.get(), kMany));
    std::unique_ptr<Subject> few(new Subject(supplier.get(), kFew));
    std::unique_ptr<NativeSubject> native(new NativeSubject(nativeFont));
    zarntest::ActivateAndSettle(many->Window());
    zarntest::PumpFor(300);

    // (a) and (d): every round paints each subject with one row selected,
    // then with all of them selected.
    for (int round = 0; round <= kPaintRounds; ++round) {
        const bool measured = round > 0;
        for (bool all : {false, true}) {
            for (Subject* s : {many.get(), few.get()}) {
                s->SelectAll(all);
                BringToTop(s->Window());
                for (int i = 0; i < kPaintsPerRound; ++i) {
                    const double t = s->Repaint();
                    if (measured)
                        (all ? s->allPaints : s->paints).push_back(t);
                    Pump();
                }
            }
            if (!all) {
                // The screen of 100,000 rows again, without its texts.
                many->SelectAll(false);
                BringToTop(many->Window());
                gDrawTexts = false;
                for (int i = 0; i < kPaintsPerRound; ++i) {
                    const double t = many->Repaint();
                    if (measured)
                        many->bareScreens.push_back(t);
                    Pump();
                }
                gDrawTexts = true;
            }
            native->Select(all);
            BringToTop(native->Window());
            for (int i = 0; i < kPaintsPerRound; ++i) {
                const double t = native->Repaint();
                if (measured)
                    (all ? native->allPaints : native->paints).push_back(t);
                Pump();
            }
        }
    }
    many->SelectAll(false);
    BringToTop(many->Window());
    const std::vector<unsigned> screen = many->Pixels();
    unsigned long long screenHash = 1469598103934665603ull;
    for (unsigned p : screen)
        screenHash = (screenHash ^ p) * 1099511628211ull;
    const std::size_t visibleMany = many->VisibleRows(), visibleFew = few->VisibleRows();
    const std::size_t selectedMany = [&] {
        many->SelectAll(true);
        const std::size_t n = many->Selected();
        many->SelectAll(false);
        return n;
    }();

    const double manyPaint = Median(many->paints), fewPaint = Median(few->paints);
    const double manyAllPaint = Median(many->allPaints), fewAllPaint = Median(few->allPaints);
    const double barePaint = Median(many->bareScreens);
    const double nativePaint = Median(native->paints), nativeAllPaint = Median(native->allPaints);
    const double paintGrowth = manyPaint / fewPaint, allPaintGrowth = manyAllPaint / fewAllPaint;
    const double nativeRatio = manyPaint / nativePaint, nativeAllRatio = manyAllPaint / nativeAllPaint;
    const bool paintMet = paintGrowth <= kPaintGoal && allPaintGrowth <= kPaintGoal;
    const bool nativeMet = nativeRatio <= kNativeGoal && nativeAllRatio <= kNativeGoal;
    const int nativeRows = native->Rows(), nativeShown = native->RowsShown();
    many.reset();
    few.reset();
    native.reset();

    // (b) The tree of 100,000 sorted by column 1 and column 2 in turn: each
    // sort starts from the other column's order. std::sort sorts the same
    // keys, folded as the header folds them, from the same starting order.
    intrusive_ptr<BenchWindow> sortWindow = NewWindow(supplier.get(), L"a tree sorted");
    intrusive_ptr<UI_MultiColumnTree> sorted = NewTree(*sortWindow);
    AppendRows(*sorted, kMany);
    sortWindow->UI_Show(true);
    zarntest::ActivateAndSettle(sortWindow->GetPlatformWindow());
    const intrusive_ptr<UI_MultiColumnTreeHeaderRow> header = sorted->GetHeaderRow();
    header->SetSortColumn(header->GetColumnAt(2)); // warm-up, and the first starting order
    std::vector<double> treeSorts, stdSorts, layouts;
    bool orderRight = true;
    for (int i = 0; i < kSorts; ++i) {
        const unsigned long column = (i % 2 == 0) ? 1 : 2;
        std::vector<UTF16String> keys;
        keys.reserve(kMany);
        for (const RowP& row : sorted->GetOpenedRows()) {
            UTF16String key(CellText(IndexOf(row), column));
            for (zarnui::UTF16Char& c : key)
                if (c >= 'A' && c <= 'Z')
                    c = zarnui::UTF16Char(c + ('a' - 'A'));
            keys.push_back(key);
        }
        stdSorts.push_back(Timed([&] { std::sort(keys.begin(), keys.end()); }));
        treeSorts.push_back(Timed([&] { header->SetSortColumn(header->GetColumnAt(column)); }));
        layouts.push_back(Timed([&] {
            sorted->ComputeOpenedRowsList();
            sorted->LayoutRows();
        }));
        std::wstring previous;
        for (const RowP& row : sorted->GetOpenedRows()) {
            std::wstring text = CellText(IndexOf(row), column);
            if (text < previous)
                orderRight = false;
            previous.swap(text);
        }
        Pump();
    }
    sorted->RemoveAllRows();
    sorted.reset();
    sortWindow->DeleteChildren();
    const double treeSort = Median(treeSorts), stdSort = Median(stdSorts), layout = Median(layouts);
    const double sortRatio = treeSort / stdSort;
    const bool sortMet = sortRatio <= kSortGoal && orderRight;

    // (c) Trees filled by deferred appends and one layout.
    TimedFill(*sortWindow, kFew); // warm-up
    std::vector<double> fewFills, manyFills;
    for (int i = 0; i < kFewFills; ++i)
        fewFills.push_back(TimedFill(*sortWindow, kFew));
    for (int i = 0; i < kManyFills; ++i)
        manyFills.push_back(TimedFill(*sortWindow, kMany));
    sortWindow.reset();
    const double fewFill = Median(fewFills) / kFew, manyFill = Median(manyFills) / kMany;
    const double fillGrowth = manyFill / fewFill;
    const bool fillMet = fillGrowth <= kFillGoal;
    gGoalsMet = paintMet && sortMet && fillMet && nativeMet;

    std::printf("Multi-column tree, 4 columns (%.0f x %.0f, rows %.0f high, texts drawn by the draw-cell "
                "callback), one run, medians\n",
                double(kTreeWidth), double(kTreeHeight), double(kRowHeight));
    std::printf("  (a) one screen repainted (%zu rows shown of %d, %zu of %d), %d rounds of %d paints:\n", visibleMany,
                kMany, visibleFew, kFew, kPaintRounds, kPaintsPerRound);
    std::printf("      one row selected:  %6d rows %8.3f ms, %6d rows %8.3f ms: %.2f (goal: at most %.1f) %s\n", kMany,
                manyPaint * 1e3, kFew, fewPaint * 1e3, paintGrowth, kPaintGoal,
                paintGrowth <= kPaintGoal ? "met" : "NOT MET");
    std::printf("      all rows selected: %6d rows %8.3f ms, %6d rows %8.3f ms: %.2f (goal: at most %.1f) %s\n", kMany,
                manyAllPaint * 1e3, kFew, fewAllPaint * 1e3, allPaintGrowth, kPaintGoal,
                allPaintGrowth <= kPaintGoal ? "met" : "NOT MET");
    std::printf("      (%zu rows selected in the tree of %d); pixels of its screen: %zu, fingerprint %016llx\n",
                selectedMany, kMany, screen.size(), screenHash);
    std::printf("      of the screen of %d rows with one selected, all but the texts: %.3f ms\n", kMany,
                barePaint * 1e3);
    std::printf("  (b) sorting %d rows by a column (the header's sort, keys read and folded once), %d sorts:\n", kMany,
                kSorts);
    std::printf("      tree %8.3f ms, std::sort of the same keys %8.3f ms: %.2f (goal: at most %.0f) %s%s\n",
                treeSort * 1e3, stdSort * 1e3, sortRatio, kSortGoal, sortMet ? "met" : "NOT MET",
                orderRight ? "" : " (the rows came out in the wrong order)");
    std::printf("      of the tree's time, listing the opened rows and laying them out again: %.3f ms;\n"
                "      the sort less that: %.3f ms, %.2f times std::sort\n",
                layout * 1e3, (treeSort - layout) * 1e3, (treeSort - layout) / stdSort);
    std::printf("  (c) deferred appends plus one layout, %d fills of %d and %d of %d:\n", kFewFills, kFew, kManyFills,
                kMany);
    std::printf("      %6d rows: %.3f us a row; %6d rows: %.3f us a row: %.2f (goal: at most %.1f) %s\n", kFew,
                fewFill * 1e6, kMany, manyFill * 1e6, fillGrowth, kFillGoal, fillMet ? "met" : "NOT MET");
    std::printf("  (d) against a native SysListView32, LVS_REPORT | LVS_OWNERDATA, %d rows (%d a page):\n", nativeRows,
                nativeShown);
    std::printf("      one row selected:  native %8.3f ms, tree / native %.2f (goal: at most %.0f) %s\n",
                nativePaint * 1e3, nativeRatio, kNativeGoal, nativeRatio <= kNativeGoal ? "met" : "NOT MET");
    std::printf("      all rows selected: native %8.3f ms, tree / native %.2f (goal: at most %.0f) %s\n",
                nativeAllPaint * 1e3, nativeAllRatio, kNativeGoal, nativeAllRatio <= kNativeGoal ? "met" : "NOT MET");
    DeleteObject(nativeFont);
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalsMet ? 0 : 1);
}
