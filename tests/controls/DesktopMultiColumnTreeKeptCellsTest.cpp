// The cells of a multi-column tree keep what the host paints in them: a
// repainted screen comes back from the kept pixels, and after the host's
// text, the selection or the scroll position changed it shows what painting
// every cell anew shows, pixel for pixel.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"

#include "DrawingUtils.h"
#include "PinxelDrawingCache.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_ScrollView.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeRow;
typedef UI_MultiColumnTree::RowP RowP;

namespace {

const int kTreeLeft = 10, kTreeTop = 10, kTreeWidth = 300, kTreeHeight = 150;
const int kRows = 40, kColumns = 3;

class IndexedRow : public UI_MultiColumnTreeRow {
public:
    explicit IndexedRow(int i) : index(i) {}
    int index;
};

// Forty rows 14 high in three columns, each cell a text of the host's
// drawn with the shared text routine.
class DesktopTreeKeptCells : public DesktopHostFixture {
protected:
    DesktopTreeKeptCells()
    {
        CreateHost(L"tree kept cells");
        tree = new UI_MultiColumnTree(kColumns, 14);
        AddToHost(tree, RectT<float>(float(kTreeLeft), float(kTreeTop), float(kTreeWidth), float(kTreeHeight)));
        tree->Init(0);
        tree->SetSupportMultipleSelections(true);
        for (int c = 0; c < kColumns; ++c)
            tree->SetColumnWidth(static_cast<unsigned long>(c), 90);
        for (int i = 0; i < kRows; ++i) {
            rows.push_back(RowP(new IndexedRow(i)));
            tree->AppendRow(rows.back(), RowP(), true);
            for (int c = 0; c < kColumns; ++c)
                texts.push_back(L"Cell " + std::to_wstring(i) + L"." + std::to_wstring(c));
        }
        tree->ComputeOpenedRowsList();
        tree->LayoutRows();
        tree->SetDrawCellOfRowCallback(boost::make_shared<UI_MultiColumnTree::DrawCellOfRowFunctionP::element_type>(
            [this](zarnui::pinxel::Pinxel* context, RowP row, unsigned long column, RectT<float> r) {
                const int i = static_cast<const IndexedRow*>(row.get())->index;
                const zarnui::UTF16String text(texts[std::size_t(i * kColumns) + column]);
                zarnui::utils::DrawTextW(context, zarnui::UTF16String(L"Tahoma").c_str(),
                                         zarnui::pinxel::ColorRGBA(0, 0, 0, 1), text.c_str(),
                                         RectT<float>(r.left + 3, r.top, r.width - 6, r.height), 11.0f,
                                         zarnui::pinxel::kTextAlignLeft, zarnui::pinxel::kTruncateEnd);
            }));
        ShowHost();
    }
    ~DesktopTreeKeptCells() override
    {
        zarnui::pinxel::SetDrawingCacheEnabled(true);
        CloseHost();
    }

    // The tree's pixels after a paint of the whole window.
    std::vector<unsigned> Screen()
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        Capture();
        std::vector<unsigned> out;
        for (int y = 0; y < kTreeHeight; ++y)
            for (int x = 0; x < kTreeWidth; ++x)
                out.push_back(pixels->At(kTreeLeft + x, kTreeTop + y));
        return out;
    }
    // The same with every drawing made anew, call by call.
    std::vector<unsigned> DrawnAnew()
    {
        zarnui::pinxel::SetDrawingCacheEnabled(false);
        const std::vector<unsigned> out = Screen();
        zarnui::pinxel::SetDrawingCacheEnabled(true);
        return out;
    }
    static long Differing(const std::vector<unsigned>& x, const std::vector<unsigned>& y)
    {
        long n = 0;
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
            n += x[i] != y[i];
        return n;
    }

    intrusive_ptr<UI_MultiColumnTree> tree;
    std::vector<RowP> rows;
    std::vector<std::wstring> texts;
};

} // namespace

TEST_F(DesktopTreeKeptCells, ARepaintedScreenComesFromKeptCellsAndEveryChangeShowsAsDrawnAnew)
{
    Screen();
    const unsigned long reusedBefore = zarnui::pinxel::GetDrawingCacheCounts().reused;
    const std::vector<unsigned> again = Screen();
    // Ten rows and more in view, three cells each, all put back (the rest
    // of the window keeps a handful of drawings besides).
    EXPECT_GE(zarnui::pinxel::GetDrawingCacheCounts().reused - reusedBefore, 30ul);
    EXPECT_EQ(0, Differing(again, DrawnAnew()));

    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a host's text", [&] { texts[2 * kColumns + 1] = L"Changed"; }},
        {"the selection", [&] { tree->SelectRow(rows[3], true, true); }},
        {"all selected", [&] { tree->SelectAllRows(true); }},
        {"the scroll position",
         [&] { tree->GetScrollView()->OffsetScroll(PointT<float>(0, -45), nullptr, nullptr, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screen(); // the looks before the change kept
        const std::vector<unsigned> before = Screen();
        c.make();
        const std::vector<unsigned> after = Screen();
        EXPECT_NE(0, Differing(before, after));
        EXPECT_EQ(0, Differing(after, DrawnAnew()));
    }
}
