// The sorting of UI_MultiColumnTree: lists of sibling rows sorted in place,
// stably, by the host's order or by the header row's (sort texts compared
// unit by unit after folding A to Z).
#include "UI_MultiColumnTree.h"

#include "CoreTemplates.h"
#include "UI_MultiColumnTreeHeaderRow.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace zarnui {
namespace controls {

namespace {

typedef UI_MultiColumnTree::RowP RowP;
typedef UI_MultiColumnTree::RowList RowList;

// A row's sort text by its first eight units, four to a number, highest
// unit first; units past the end count as 0. Comparing the numbers orders
// texts as comparing the units would. Texts whose numbers are equal differ
// only by their length when one of them has at most eight units (it is the
// other's beginning); only longer texts are kept to be compared. For a
// descending sort both numbers are stored complemented, so that the
// smaller number still goes first.
struct SortKey {
    std::uint64_t head;
    std::uint64_t tail;
    std::uint32_t index; // of the row, and of its kept text
    std::uint32_t length;
};

const std::size_t kPackedUnits = 8;

std::uint64_t PackUnits(const UTF16String& text, std::size_t from)
{
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        packed = (packed << 16) | (i < text.size() ? std::uint64_t(text[i]) : 0u);
    return packed;
}

// The rows' order: the numbers, then the texts, then (ties) the rows'
// places before the sort. With the place as the last criterion the order is
// total, and any sort gives the stable result.
struct SortKeyLess {
    const std::vector<UTF16String>* texts; // the texts longer than the numbers hold
    bool ascending;

    bool operator()(const SortKey& a, const SortKey& b) const
    {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        int c = 0;
        if (a.length <= kPackedUnits || b.length <= kPackedUnits)
            c = a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
        else
            c = (*texts)[a.index].compare((*texts)[b.index]);
        if (c != 0)
            return ascending ? c < 0 : c > 0;
        return a.index < b.index;
    }
};

bool SameNumbers(const SortKey& a, const SortKey& b) { return a.head == b.head && a.tail == b.tail; }

// Below this many rows a comparison sort is quicker than the passes over
// the bytes.
const std::size_t kRadixThreshold = 256;

// Sorts by the numbers a byte at a time from the lowest, stably; a byte
// that every key shares (the high bytes of Latin text, the units past the
// texts' end) takes no pass. Keys of equal numbers keep the order of their
// rows and are then ordered by their texts.
void RadixSort(std::vector<SortKey>& keys, const SortKeyLess& less)
{
    std::uint64_t headBits = 0, tailBits = 0;
    for (const SortKey& k : keys) {
        headBits |= k.head ^ keys.front().head;
        tailBits |= k.tail ^ keys.front().tail;
    }
    std::vector<SortKey> buffer(keys.size());
    for (int byte = 0; byte < 16; ++byte) {
        const bool inHead = byte >= 8;
        const unsigned shift = unsigned(byte % 8) * 8;
        if ((((inHead ? headBits : tailBits) >> shift) & 0xFF) == 0)
            continue;
        std::size_t starts[256] = {};
        for (const SortKey& k : keys)
            ++starts[((inHead ? k.head : k.tail) >> shift) & 0xFF];
        std::size_t sum = 0;
        for (std::size_t& start : starts) {
            const std::size_t count = start;
            start = sum;
            sum += count;
        }
        for (const SortKey& k : keys)
            buffer[starts[((inHead ? k.head : k.tail) >> shift) & 0xFF]++] = k;
        keys.swap(buffer);
    }
    for (std::vector<SortKey>::iterator run = keys.begin(); run != keys.end();) {
        std::vector<SortKey>::iterator end = run + 1;
        while (end != keys.end() && SameNumbers(*end, *run))
            ++end;
        if (end - run > 1)
            std::sort(run, end, less);
        run = end;
    }
}

} // namespace

UTF16String UI_MultiColumnTree::GetCellSortData(RowP row, unsigned long column) const
{
    return mCellSortDataFunction ? (*mCellSortDataFunction)(std::move(row), column) : UTF16String();
}

bool UI_MultiColumnTree::SortSiblings(RowList& rows)
{
    // A listener that sorts again from inside a sort would reorder the list
    // under the outer sort's feet.
    if (rows.size() < 2 || mSortDepth > 0)
        return true;
    const ScIncDec<int> sorting(mSortDepth);
    const unsigned long stamp = mStructureStamp;
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    if (mHeaderRow && mHeaderRow->IsOwnSortFunction(mRowSortingFunction)) {
        // The header's order compares sort texts: each is read once, not
        // at every comparison, and no listener is called while they are
        // compared.
        const long sortIndex = mHeaderRow->SortColumnIndex();
        if (sortIndex < 0)
            return true;
        const bool ascending = mHeaderRow->IsSortDirectionAscending();
        std::vector<UTF16String> texts;
        std::vector<SortKey> keys;
        keys.reserve(rows.size());
        const std::uint64_t flip = ascending ? 0 : ~std::uint64_t(0);
        for (const RowP& row : rows) {
            UTF16String text = GetCellSortData(row, static_cast<unsigned long>(sortIndex));
            // The list and its rows may be gone: nothing of them is read.
            if (stamp != mStructureStamp)
                return false;
            UI_MultiColumnTreeHeaderRow::FoldSortText(text);
            const std::uint32_t index = static_cast<std::uint32_t>(keys.size());
            keys.push_back(SortKey{PackUnits(text, 0) ^ flip, PackUnits(text, 4) ^ flip, index,
                                   static_cast<std::uint32_t>(text.size())});
            if (text.size() > kPackedUnits) {
                if (texts.empty())
                    texts.resize(rows.size());
                texts[index] = std::move(text);
            }
        }
        const SortKeyLess less{&texts, ascending};
        if (keys.size() < kRadixThreshold)
            std::sort(keys.begin(), keys.end(), less);
        else
            RadixSort(keys, less);
        for (const SortKey& k : keys)
            order.push_back(k.index);
    } else {
        // The host's function may change the rows at any call: they are held
        // until the sort is over.
        const std::vector<RowP> held(rows.begin(), rows.end());
        for (std::size_t i = 0; i < held.size(); ++i)
            order.push_back(i);
        const RowSortingFunctionP less = mRowSortingFunction;
        std::stable_sort(order.begin(), order.end(), [&less, &held](std::size_t a, std::size_t b) {
            return (*less)(held[a].get(), held[b].get());
        });
        if (stamp != mStructureStamp)
            return false;
    }
    // The rows change places in the list's nodes, walked in order: no node
    // is relinked and no reference count is touched.
    std::vector<RowP> rowsInOrder;
    rowsInOrder.reserve(rows.size());
    for (RowP& row : rows)
        rowsInOrder.push_back(std::move(row));
    RowList::iterator node = rows.begin();
    for (std::size_t i : order)
        *node++ = std::move(rowsInOrder[i]);
    return true;
}

void UI_MultiColumnTree::SortTreeOnly()
{
    if (!mRowSortingFunction)
        return;
    if (!SortSiblings(mTopLevelRows))
        return;
    SortOpenSubtrees(mTopLevelRows);
}

void UI_MultiColumnTree::SortOpenedRows(RowP row)
{
    if (!mRowSortingFunction || !row || !row->IsOpen())
        return;
    const unsigned long stamp = mStructureStamp;
    if (SortSiblings(row->mChildRows) && stamp == mStructureStamp)
        SortOpenSubtrees(row->mChildRows);
}

void UI_MultiColumnTree::SortOpenSubtrees(const RowList& rows)
{
    // Depth first without recursion, and without a step for the many rows
    // that have no children to sort. A listener that changes the rows ends
    // the walk before it touches a list it may have freed.
    const unsigned long stamp = mStructureStamp;
    std::vector<UI_MultiColumnTreeRow*> pending;
    for (RowList::const_reverse_iterator it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)->IsOpen() && !(*it)->mChildRows.empty())
            pending.push_back(it->get());
    while (!pending.empty()) {
        const RowP row(pending.back());
        pending.pop_back();
        if (!SortSiblings(row->mChildRows) || stamp != mStructureStamp)
            return;
        for (RowList::reverse_iterator it = row->mChildRows.rbegin(); it != row->mChildRows.rend(); ++it)
            if ((*it)->IsOpen() && !(*it)->mChildRows.empty())
                pending.push_back(it->get());
    }
}

void UI_MultiColumnTree::SortTree()
{
    SortTreeOnly();
    ComputeOpenedRowsList();
    LayoutRows();
}

} // namespace controls
} // namespace zarnui
