// The gallery row of trees and grids: a multi-column tree of a few nested
// rows under a header of two columns, and a grid control of forty colour
// swatches that the host draws, one hue to a cell around the colour wheel,
// which the user reorders by dragging a swatch to another cell. The status
// line reports the rows chosen, rows opened and closed, the swatch pressed
// and each new order.
#include "Gallery.h"

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_GridControl.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeHeaderRow.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <map>
#include <string>

namespace gallery {

using zarnui::controls::UI_GridControl;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeHeaderRow;
using zarnui::controls::UI_MultiColumnTreeRow;
using zarnui::pinxel::ColorRGBA;

namespace {

const int kSwatchCount = 40;
const int kSwatchSize = 24;
// Ten columns of four rows: every swatch shows without a scroll bar.
const PointT<float> kGridSize(240, 96);
const unsigned kSwatchEdgeColour = 49; // the label text

// The host's items: one swatch per hue, at full saturation and a little
// below full value so that white text would still read on each.
struct Swatch {
    int number;
    ColorRGBA colour;
};

ColorRGBA Hue(float turn)
{
    const float h = turn * 6.0f;
    const int sector = int(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float v = 0.9f, q = v * (1.0f - f), t = v * f;
    switch (sector) {
    case 0:
        return ColorRGBA(v, t, 0);
    case 1:
        return ColorRGBA(q, v, 0);
    case 2:
        return ColorRGBA(0, v, t);
    case 3:
        return ColorRGBA(0, q, v);
    case 4:
        return ColorRGBA(t, 0, v);
    default:
        return ColorRGBA(v, 0, q);
    }
}

Swatch* Swatches()
{
    static Swatch swatches[kSwatchCount];
    for (int i = 0; i < kSwatchCount; ++i)
        swatches[i] = {i + 1, Hue(float(i) / kSwatchCount)};
    return swatches;
}

// Every row of the open folders shows, with no bar.
const PointT<float> kTreeSize(240, 144);
const float kTreeRowHeight = 16;
const unsigned kCellTextColour = 49; // the label text

// The rows are plain records of the tree: the host keeps what each of
// their cells says, and draws it when the tree asks. The tree's callbacks
// hold the host, which only points at the tree.
class FileTree {
public:
    static intrusive_ptr<UI_MultiColumnTree> Make(SectionGrid& grid)
    {
        intrusive_ptr<UI_MultiColumnTree> tree(new UI_MultiColumnTree(2, kTreeRowHeight));
        tree->UI_SetLocalRectF(RectT<float>(0, 0, kTreeSize.x, kTreeSize.y));
        tree->Init(0);
        const boost::shared_ptr<FileTree> host(new FileTree(tree.get()));
        host->Fill();
        host->Listen(grid, host);
        tree->UI_Show(true);
        return tree;
    }

private:
    struct Texts {
        std::wstring name;
        std::wstring size;
    };

    explicit FileTree(UI_MultiColumnTree* tree) : mTree(tree), mHeader(new UI_MultiColumnTreeHeaderRow(tree)) {}

    void Fill()
    {
        const wchar_t* const titles[] = {L"Name", L"Size"};
        // Room for the vertical bar once Music opens too.
        const float widths[] = {140, 64};
        for (unsigned long i = 0; i < 2; ++i) {
            const unsigned long id = mHeader->GetColumnAt(i);
            mHeader->SetColumnName(id, UTF16String(titles[i]));
            mHeader->SetColumnWidth(id, widths[i]);
        }
        const UI_MultiColumnTree::RowP documents = Add(nullptr, L"Documents", L"3 items");
        Add(documents, L"Letter.txt", L"2 KB");
        const UI_MultiColumnTree::RowP photos = Add(documents, L"Photos", L"2 items");
        Add(photos, L"Beach.png", L"640 KB");
        Add(photos, L"Hills.png", L"512 KB");
        Add(documents, L"Report.pdf", L"96 KB");
        const UI_MultiColumnTree::RowP music = Add(nullptr, L"Music", L"1 item");
        Add(music, L"Song.ogg", L"3 MB");
        mTree->CloseRow(music);
        mTree->LayoutRows();
    }

    void Listen(SectionGrid& grid, const boost::shared_ptr<FileTree>& self)
    {
        mTree->SetDrawCellOfRowCallback(boost::make_shared<UI_MultiColumnTree::DrawCellOfRowFunctionP::element_type>(
            [self](zarnui::pinxel::Pinxel* context, UI_MultiColumnTree::RowP row, unsigned long column,
                   RectT<float> rect) { self->DrawCell(context, row.get(), column, rect); }));
        // A click on a title sorts by the text shown in that column.
        mTree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
            [self](UI_MultiColumnTree::RowP row, unsigned long column) {
                return UTF16String(self->TextOf(row.get(), column));
            }));
        SectionGrid* status = &grid;
        mTree->SetRowsSelectionChangedCallback(
            boost::make_shared<UI_MultiColumnTree::RowsSelectionChangedFunctionP::element_type>(
                [self, status](const UI_MultiColumnTree::RowList&) {
                    UI_MultiColumnTree::RowList rows;
                    self->mTree->GetSelectedRows(rows);
                    std::wstring text = L"Tree:";
                    for (const UI_MultiColumnTree::RowP& row : rows)
                        text += L" \u201c" + self->TextOf(row.get(), 0) + L"\u201d";
                    status->Report(UTF16String(rows.empty() ? std::wstring(L"Tree: nothing chosen") : text));
                }));
        mTree->SetRowDisclosureChangedCallback(
            boost::make_shared<UI_MultiColumnTree::RowDisclosureChangedFunctionP::element_type>(
                [self, status](UI_MultiColumnTree::RowP row, bool open) {
                    status->Report(UTF16String(L"Tree: \u201c" + self->TextOf(row.get(), 0) + L"\u201d " +
                                               (open ? L"opened" : L"closed")));
                }));
    }

    UI_MultiColumnTree::RowP Add(const UI_MultiColumnTree::RowP& parent, const wchar_t* name, const wchar_t* size)
    {
        const UI_MultiColumnTree::RowP row = mTree->CreateAndAppendRow(parent, true);
        mTexts[row.get()] = Texts{name, size};
        return row;
    }

    // The cell's text by the column shown there: a dragged title takes its
    // cells along.
    std::wstring TextOf(const UI_MultiColumnTreeRow* row, unsigned long column) const
    {
        const auto found = mTexts.find(row);
        if (found == mTexts.end())
            return std::wstring();
        return mHeader->GetColumnAt(column) == mSizeColumn ? found->second.size : found->second.name;
    }

    void DrawCell(zarnui::pinxel::Pinxel* context, const UI_MultiColumnTreeRow* row, unsigned long column,
                  const RectT<float>& rect) const
    {
        const zarnui::pinxel::SupplierInterface* supplier = context->GetSupplier();
        zarnui::pinxel::FontP font(supplier, zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str(), nullptr, 11);
        zarnui::pinxel::BrushP brush(supplier, zarnui::ui::Theme::Get().GetColor(kCellTextColour));
        const float baseline = std::floor(rect.top + (rect.height + font->GetAscent() - font->GetDescent()) / 2);
        const UTF16String text(TextOf(row, column));
        context->GetSurface()->DrawString(*brush, *font, text.c_str(), PointT<float>(rect.left + 2, baseline),
                                          zarnui::pinxel::kTextAlignLeft, zarnui::pinxel::kTruncateEnd,
                                          rect.width - 4);
    }

    UI_MultiColumnTree* mTree;
    UI_MultiColumnTreeHeaderRow* mHeader; // the tree's
    const unsigned long mSizeColumn = 2;
    std::map<const UI_MultiColumnTreeRow*, Texts> mTexts;
};

class SwatchGrid : public UI_GridControl {
public:
    explicit SwatchGrid(SectionGrid& grid) : UI_GridControl(kSwatchSize, kSwatchSize, true), mGrid(grid) {}

    void DrawCell(zarnui::pinxel::Pinxel* context, RectT<float> cellRect, int index) override
    {
        const Swatch* swatch = static_cast<const Swatch*>(GetCellData(index));
        if (!swatch)
            return;
        // A thin edge round each swatch keeps neighbours of close hues apart.
        const RectT<float> edge(cellRect.left + 1, cellRect.top + 1, cellRect.width - 2, cellRect.height - 2);
        context->GetSurface()->FillRect(zarnui::ui::Theme::Get().GetColor(kSwatchEdgeColour), edge);
        context->GetSurface()->FillRect(
            swatch->colour, RectT<float>(edge.left + 1, edge.top + 1, edge.width - 2, edge.height - 2));
    }

private:
    void OnLButtonDown(int index, const PointT<float>&) override
    {
        const Swatch* swatch = static_cast<const Swatch*>(GetCellData(index));
        if (swatch)
            mGrid.Report(UTF16String(L"Grid: swatch " + std::to_wstring(swatch->number) + L" pressed in cell " +
                                     std::to_wstring(index)));
    }

    void GridOrderChanged() override
    {
        std::wstring order = L"Grid: new order";
        for (int index = 1; index <= GetNumItems() && index <= 8; ++index)
            order += L" " + std::to_wstring(static_cast<const Swatch*>(GetCellData(index))->number);
        mGrid.Report(UTF16String(order + L" \u2026"));
    }

    SectionGrid& mGrid;
};

} // namespace

void FillTreesAndGrids(SectionGrid& grid)
{
    grid.Add(FileTree::Make(grid), kTreeSize, L"Multi-column tree");

    intrusive_ptr<SwatchGrid> swatches(new SwatchGrid(grid));
    swatches->UI_SetLocalRectF(RectT<float>(0, 0, kGridSize.x, kGridSize.y));
    Swatch* items = Swatches();
    for (int i = 0; i < kSwatchCount; ++i)
        swatches->AddItem(&items[i]);
    swatches->UI_Show(true);
    grid.Add(swatches, kGridSize, L"Grid of swatches");
}

} // namespace gallery
