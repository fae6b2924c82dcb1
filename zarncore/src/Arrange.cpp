// The arrangement engine. A pass collects the tree breadth first into one
// list (each group's items follow one another), measures it from the end
// (items before their groups) and places it from the start (groups before
// their items): no step recurses, so nesting depth costs memory only.
#include "Arrange.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace zarncore {
namespace arrange {

namespace {

const std::size_t kNotPending = std::size_t(-1);

int gPassDepth = 0;         // passes running, whatever their root
long gLiveItems = 0;        // bounds walks along parent links (cycles)
bool gRefreshingLinks = false;
std::vector<AbstractArrangeableGroup*> gPendingLinks;

// Lengths beyond this are cut to it, so that sums of many items stay finite.
const float kLongestLength = 1e9f;

// A length a host answered: negative, NaN or infinite counts as 0.
float Clean(float v)
{
    if (!(std::isfinite(v) && v > 0))
        return 0;
    return v < kLongestLength ? v : kLongestLength;
}

int CleanAlignment(int a) { return a >= 0 && a <= 2 ? a : 0; }

// Where a run starts in the room left over; never before the near edge.
float AlignOffset(float surplus, int alignment)
{
    if (!(surplus > 0))
        return 0;
    if (alignment == 1)
        return surplus * 0.5f;
    return alignment == 2 ? surplus : 0;
}

bool IsFinite(const RectT<float>& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

// One item of a pass.
struct Rec {
    boost::shared_ptr<IArrangeable> hold; // keeps the item alive while the pass calls back
    IArrangeable* item = nullptr;
    AbstractArrangeableGroup* group = nullptr; // null for a leaf
    std::size_t first = 0;                     // its items in the list
    std::size_t count = 0;
    float w = 0, h = 0; // natural size (a group's: the extent of its items)
    float ml = 0, mt = 0, mr = 0, mb = 0;
    bool sh = false, sv = false, takesPart = false;
    bool placed = false;
    RectT<float> rect; // footprint

    float FootW() const { return w + ml + mr; }
    float FootH() const { return h + mt + mb; }
};

// A gap between two consecutive items and the line a separator draws there.
struct Gap {
    bool horizontal;
    RectT<float> rect;
};

struct Settings {
    GroupArrangementType type;
    float hs, vs;
    int ha, va;
};

} // namespace

class DynamicGroupEngine : public AbstractArrangeableGroup {
public:
    DynamicGroupEngine(GroupArrangementType type, IArrangeable* parent) : AbstractArrangeableGroup(type, parent) {}

    // The group that answers for the engine object: the first holder alive.
    DynamicGroup* Owner() const { return owners.empty() ? nullptr : owners.front(); }

    bool VisitChildren(const ConstItemVisitor& visitor) const override
    {
        const DynamicGroup* owner = Owner();
        return owner ? owner->VisitChildren(visitor) : true;
    }
    bool VisitChildren(const ItemVisitor& visitor) override
    {
        DynamicGroup* owner = Owner();
        return owner ? owner->VisitChildren(visitor) : true;
    }
    float HorizontalSpacing() const override { return Owner() ? Owner()->HorizontalSpacing() : 0; }
    float VerticalSpacing() const override { return Owner() ? Owner()->VerticalSpacing() : 0; }
    AlignmentHorizontal HorizontalAlignment() const override
    {
        return Owner() ? Owner()->HorizontalAlignment() : kAlignLeft;
    }
    AlignmentVertical VerticalAlignment() const override { return Owner() ? Owner()->VerticalAlignment() : kAlignTop; }
    float LeftMargin() const override { return Owner() ? Owner()->LeftMargin() : 0; }
    float RightMargin() const override { return Owner() ? Owner()->RightMargin() : 0; }
    float TopMargin() const override { return Owner() ? Owner()->TopMargin() : 0; }
    float BottomMargin() const override { return Owner() ? Owner()->BottomMargin() : 0; }
    ISeparator* BuildSeparator() override { return Owner() ? Owner()->BuildSeparator() : nullptr; }
    void ClearSeparators() override
    {
        if (Owner())
            Owner()->ClearSeparators();
    }
    void Position(PointT<float> topLeft) override
    {
        if (Owner())
            Owner()->Position(topLeft);
    }
    void SetDimensions(PointT<float> size) override
    {
        if (Owner())
            Owner()->SetDimensions(size);
    }

    std::vector<DynamicGroup*> owners;
};

// The engine's work on the private state of items, groups and separators.
struct EngineAccess {
    static bool IsLive(const AbstractArrangeableGroup* g)
    {
        const DynamicGroupEngine* engine = dynamic_cast<const DynamicGroupEngine*>(g);
        return !engine || engine->Owner();
    }

    static void Unlink(IArrangeable* child)
    {
        IArrangeable* parent = child->mParent;
        if (!parent)
            return;
        std::vector<IArrangeable*>& list = parent->mLinked;
        const std::size_t index = child->mIndexInParent;
        IArrangeable* last = list.back();
        list[index] = last;
        last->mIndexInParent = index;
        list.pop_back();
        child->mParent = nullptr;
    }

    static void Link(IArrangeable* child, IArrangeable* parent)
    {
        if (child->mParent == parent || child == parent)
            return;
        Unlink(child);
        if (!parent)
            return;
        child->mParent = parent;
        child->mIndexInParent = parent->mLinked.size();
        parent->mLinked.push_back(child);
    }

    static void ReleaseAll(IArrangeable* item)
    {
        for (IArrangeable* child : item->mLinked)
            child->mParent = nullptr;
        item->mLinked.clear();
    }

    // Releases the items linked under the group that this visit did not meet.
    static void ReleaseUnseen(AbstractArrangeableGroup* g, const std::unordered_set<const IArrangeable*>& seen)
    {
        for (std::size_t k = g->mLinked.size(); k-- > 0;) {
            if (k < g->mLinked.size() && !seen.count(g->mLinked[k]))
                Unlink(g->mLinked[k]);
        }
    }

    static void AddPending(AbstractArrangeableGroup* g)
    {
        if (g->mPendingIndex != kNotPending)
            return;
        g->mPendingIndex = gPendingLinks.size();
        gPendingLinks.push_back(g);
    }

    static void RemovePending(AbstractArrangeableGroup* g)
    {
        if (g->mPendingIndex == kNotPending)
            return;
        AbstractArrangeableGroup* last = gPendingLinks.back();
        gPendingLinks[g->mPendingIndex] = last;
        last->mPendingIndex = g->mPendingIndex;
        gPendingLinks.pop_back();
        g->mPendingIndex = kNotPending;
    }

    // Groups marked out of date visit their items again, so that Parent
    // answers what they hold now.
    static void RefreshPendingLinks()
    {
        if (gRefreshingLinks)
            return;
        gRefreshingLinks = true;
        try {
            while (!gPendingLinks.empty()) {
                AbstractArrangeableGroup* g = gPendingLinks.back();
                RemovePending(g);
                const boost::shared_ptr<AbstractArrangeableGroup> keep = g->mSelf.lock();
                std::unordered_set<const IArrangeable*> seen;
                seen.insert(g);
                g->VisitChildren(ItemVisitor([&](const boost::shared_ptr<IArrangeable>& child) {
                    if (child && seen.insert(child.get()).second)
                        Link(child.get(), g);
                    return true;
                }));
                ReleaseUnseen(g, seen);
            }
        } catch (...) {
            gRefreshingLinks = false;
            throw;
        }
        gRefreshingLinks = false;
    }

    // The root above the item; marks every group on the way out of date
    // when asked. Bounded by the number of items, so a cycle of links ends.
    static IArrangeable* Top(IArrangeable* item, bool mark)
    {
        long steps = gLiveItems;
        while (item->mParent && steps-- > 0) {
            item = item->mParent;
            if (mark)
                item->mOutOfDate = true;
        }
        return item;
    }

    static void DropSeparators(AbstractArrangeableGroup* g)
    {
        for (ISeparator* s : g->mSeparators)
            s->mBuiltBy = nullptr;
        g->mSeparators.clear();
    }

    static void ForgetSeparator(ISeparator* s)
    {
        AbstractArrangeableGroup* g = s->mBuiltBy;
        if (!g)
            return;
        std::vector<ISeparator*>& list = g->mSeparators;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
        s->mBuiltBy = nullptr;
    }

    static void AdoptSeparator(AbstractArrangeableGroup* g, ISeparator* s)
    {
        ForgetSeparator(s);
        s->mBuiltBy = g;
        g->mSeparators.push_back(s);
    }

    static Settings SettingsOf(const AbstractArrangeableGroup* g)
    {
        Settings s;
        s.type = g->mType;
        s.hs = Clean(g->HorizontalSpacing());
        s.vs = Clean(g->VerticalSpacing());
        s.ha = CleanAlignment(int(g->HorizontalAlignment()));
        s.va = CleanAlignment(int(g->VerticalAlignment()));
        return s;
    }

    static Rec MakeRec(const boost::shared_ptr<IArrangeable>& hold, IArrangeable* item)
    {
        Rec r;
        r.hold = hold;
        r.item = item;
        return r;
    }

    // Breadth first from the root. A pass rebuilds items out of date and
    // links each item under the group that visited it; a measurement only
    // reads (const visits).
    static void Collect(IArrangeable* root, bool forPass, std::vector<Rec>& recs)
    {
        std::unordered_set<const IArrangeable*> seen;
        recs.clear();
        recs.push_back(MakeRec(boost::shared_ptr<IArrangeable>(), root));
        seen.insert(root);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            IArrangeable* item = recs[i].item;
            if (forPass && item->mOutOfDate) {
                item->mOutOfDate = false;
                item->RebuildSelf();
            }
            AbstractArrangeableGroup* g = dynamic_cast<AbstractArrangeableGroup*>(item);
            recs[i].group = g;
            if (!g)
                continue;
            recs[i].first = recs.size();
            auto add = [&](const boost::shared_ptr<IArrangeable>& child) {
                if (child && seen.insert(child.get()).second) {
                    if (forPass)
                        Link(child.get(), g);
                    recs.push_back(MakeRec(child, child.get()));
                }
                return true;
            };
            if (forPass) {
                g->VisitChildren(ItemVisitor(add));
            } else {
                static_cast<const AbstractArrangeableGroup*>(g)->VisitChildren(
                    ConstItemVisitor([&](const boost::shared_ptr<const IArrangeable>& child) {
                        return add(boost::const_pointer_cast<IArrangeable>(child));
                    }));
            }
            recs[i].count = recs.size() - recs[i].first;
            if (forPass) {
                ReleaseUnseen(g, seen);
                RemovePending(g);
            }
        }
    }

    static bool MeasuresAsColumn(GroupArrangementType type) { return type == kColumn || type == kVerticalWrapping; }

    static void Measure(std::vector<Rec>& recs)
    {
        for (std::size_t i = recs.size(); i-- > 0;) {
            Rec& r = recs[i];
            IArrangeable* item = r.item;
            r.ml = Clean(item->LeftMargin());
            r.mt = Clean(item->TopMargin());
            r.mr = Clean(item->RightMargin());
            r.mb = Clean(item->BottomMargin());
            if (!r.group) {
                r.w = Clean(item->NaturalWidth());
                r.h = Clean(item->NaturalHeight());
                r.sh = item->StretchesHorizontally();
                r.sv = item->StretchesVertically();
                r.takesPart = item->ArrangementsSelf();
                continue;
            }
            const Settings s = SettingsOf(r.group);
            const bool column = MeasuresAsColumn(s.type);
            float along = 0, across = 0;
            int k = 0;
            for (std::size_t c = r.first; c < r.first + r.count; ++c) {
                const Rec& child = recs[c];
                if (!child.takesPart)
                    continue;
                const float a = column ? child.FootH() : child.FootW();
                const float b = column ? child.FootW() : child.FootH();
                along += a + (k > 0 ? (column ? s.vs : s.hs) : 0);
                across = std::max(across, b);
                r.sh = r.sh || child.sh;
                r.sv = r.sv || child.sv;
                ++k;
            }
            r.w = column ? across : along;
            r.h = column ? along : across;
            r.takesPart = k > 0;
        }
    }

    // Footprints of the group's items inside its own footprint, and its gaps.
    static void LayOut(std::vector<Rec>& recs, std::size_t gi, std::vector<Gap>& gaps)
    {
        Rec& g = recs[gi];
        const Settings s = SettingsOf(g.group);
        const RectT<float> inner(g.rect.left + g.ml, g.rect.top + g.mt, std::max(0.0f, g.rect.width - g.ml - g.mr),
                                 std::max(0.0f, g.rect.height - g.mt - g.mb));
        bool horizontal = true;
        switch (s.type) {
        case kColumn:
        case kVerticalWrapping: horizontal = false; break;
        case kFlipping: horizontal = g.w <= inner.width; break;
        case kAutoLayout: horizontal = g.rect.width >= g.rect.height; break;
        default: break;
        }
        const bool wrap = s.type == kHorizontalWrapping || s.type == kVerticalWrapping;
        const float mainStart = horizontal ? inner.left : inner.top;
        const float mainExtent = horizontal ? inner.width : inner.height;
        const float crossStart = horizontal ? inner.top : inner.left;
        const float crossExtent = horizontal ? inner.height : inner.width;
        const float mainSpacing = horizontal ? s.hs : s.vs;
        const float crossSpacing = horizontal ? s.vs : s.hs;
        const int mainAlign = horizontal ? s.ha : s.va;
        const int crossAlign = horizontal ? s.va : s.ha;

        struct Item {
            std::size_t rec;
            float main, cross;
            bool mainStretch, crossStretch;
        };
        struct Line {
            std::size_t begin, end;
            float main, cross;
        };
        std::vector<Item> items;
        for (std::size_t c = g.first; c < g.first + g.count; ++c) {
            const Rec& r = recs[c];
            if (!r.takesPart)
                continue;
            items.push_back(Item{c, horizontal ? r.FootW() : r.FootH(), horizontal ? r.FootH() : r.FootW(),
                                 horizontal ? r.sh : r.sv, horizontal ? r.sv : r.sh});
        }
        std::vector<Line> lines;
        for (std::size_t j = 0; j < items.size(); ++j) {
            const Item& it = items[j];
            if (lines.empty() || (wrap && lines.back().main + mainSpacing + it.main > mainExtent)) {
                lines.push_back(Line{j, j + 1, it.main, it.cross});
                continue;
            }
            Line& line = lines.back();
            line.end = j + 1;
            line.main += mainSpacing + it.main;
            line.cross = std::max(line.cross, it.cross);
        }
        float crossPos = crossStart;
        if (wrap) {
            float total = 0;
            for (std::size_t l = 0; l < lines.size(); ++l)
                total += lines[l].cross + (l > 0 ? crossSpacing : 0);
            crossPos += AlignOffset(crossExtent - total, crossAlign);
        } else if (!lines.empty()) {
            // One line: the whole extent across is the line's.
            lines.front().cross = crossExtent;
        }
        auto toRect = [horizontal](float mainPos, float crossPos_, float mainSize, float crossSize) {
            return horizontal ? RectT<float>(mainPos, crossPos_, mainSize, crossSize)
                              : RectT<float>(crossPos_, mainPos, crossSize, mainSize);
        };
        float previousLineEnd = crossPos;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            if (l > 0)
                gaps.push_back(
                    Gap{horizontal, toRect(mainStart, previousLineEnd, mainExtent, crossPos - previousLineEnd)});
            int stretching = 0;
            for (std::size_t j = line.begin; j < line.end; ++j)
                stretching += items[j].mainStretch ? 1 : 0;
            const float surplus = mainExtent - line.main;
            const float extra = surplus > 0 && stretching > 0 ? surplus / float(stretching) : 0;
            float pos = mainStart + (stretching > 0 ? 0 : AlignOffset(surplus, mainAlign));
            float previousEnd = pos;
            for (std::size_t j = line.begin; j < line.end; ++j) {
                const Item& it = items[j];
                const float mainSize = it.main + (it.mainStretch ? extra : 0);
                const float crossSize = it.crossStretch ? std::max(line.cross, it.cross) : it.cross;
                const float at = crossPos + (it.crossStretch ? 0 : AlignOffset(line.cross - it.cross, crossAlign));
                if (j > line.begin)
                    gaps.push_back(Gap{!horizontal, toRect(previousEnd, crossPos, pos - previousEnd, line.cross)});
                Rec& r = recs[it.rec];
                r.rect = toRect(pos, at, mainSize, crossSize);
                r.placed = true;
                previousEnd = pos + mainSize;
                pos = previousEnd + mainSpacing;
            }
            previousLineEnd = crossPos + line.cross;
            crossPos = previousLineEnd + crossSpacing;
        }
    }

    static void RebuildSeparatorsIfNeeded(AbstractArrangeableGroup* g, std::size_t gaps)
    {
        if (!g->mSeparatorsWanted || (g->mSeparatorsBuilt && g->mSeparators.size() == gaps))
            return;
        DropSeparators(g);
        g->mSeparatorsBuilt = true;
        g->ClearSeparators();
        for (std::size_t k = 0; k < gaps && IsLive(g); ++k) {
            ISeparator* s = g->BuildSeparator();
            if (!s) {
                g->mSeparatorsWanted = false;
                break;
            }
            AdoptSeparator(g, s);
        }
    }

    static RectT<float> Inset(const Rec& r)
    {
        return RectT<float>(r.rect.left + r.ml, r.rect.top + r.mt, std::max(0.0f, r.rect.width - r.ml - r.mr),
                            std::max(0.0f, r.rect.height - r.mt - r.mb));
    }

    static void Place(std::vector<Rec>& recs, const RectT<float>& rect)
    {
        recs[0].rect = rect;
        recs[0].placed = true;
        if (!recs[0].group) {
            if (recs[0].takesPart)
                recs[0].item->ArrangeInto(Inset(recs[0]));
            return;
        }
        std::vector<Gap> gaps;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            AbstractArrangeableGroup* g = recs[i].group;
            if (!g || !recs[i].placed || !g->mEnabled || !IsLive(g))
                continue;
            gaps.clear();
            LayOut(recs, i, gaps);
            RebuildSeparatorsIfNeeded(g, gaps.size());
            const std::size_t first = recs[i].first, count = recs[i].count;
            for (std::size_t c = first; c < first + count && IsLive(g); ++c) {
                const Rec& r = recs[c];
                if (!r.placed)
                    continue;
                if (r.group) {
                    r.group->Position(r.rect.TopLeft());
                    r.group->SetDimensions(PointT<float>(r.rect.width, r.rect.height));
                } else {
                    r.item->ArrangeInto(Inset(r));
                }
            }
            for (std::size_t k = 0; k < gaps.size() && k < g->mSeparators.size() && IsLive(g); ++k)
                g->mSeparators[k]->Place(gaps[k].horizontal, gaps[k].rect);
        }
    }

    static PointT<float> OnePass(IArrangeable* root, const RectT<float>& rect)
    {
        std::vector<Rec> recs;
        Collect(root, true, recs);
        Measure(recs);
        Place(recs, rect);
        const Rec& r = recs[0];
        return r.takesPart ? PointT<float>(r.FootW(), r.FootH()) : PointT<float>();
    }

    static PointT<float> RunPass(IArrangeable* root, const RectT<float>& rect)
    {
        root->mLastRect = rect;
        root->mHasLastRect = true;
        AbstractArrangeableGroup* g = dynamic_cast<AbstractArrangeableGroup*>(root);
        if (g && !g->mEnabled)
            return PointT<float>();
        if (root->mInPass) {
            // Asked again from a call-back: once this pass is over.
            root->mPassAgain = true;
            return PointT<float>();
        }
        const boost::shared_ptr<AbstractArrangeableGroup> keep = g ? g->mSelf.lock() : nullptr;
        PointT<float> result;
        root->mInPass = true;
        ++gPassDepth;
        try {
            // A call-back that asks again gets at most two more passes, so
            // that a host answering differently on every pass cannot hang it.
            for (int round = 0; round < 3; ++round) {
                root->mPassAgain = false;
                result = OnePass(root, root->mLastRect);
                if (!root->mPassAgain)
                    break;
            }
        } catch (...) {
            root->mInPass = false;
            --gPassDepth;
            throw;
        }
        root->mInPass = false;
        --gPassDepth;
        return result;
    }

    static Rec MeasureAlone(const AbstractArrangeableGroup* g)
    {
        std::vector<Rec> recs;
        Collect(const_cast<AbstractArrangeableGroup*>(g), false, recs);
        Measure(recs);
        return recs[0];
    }

    static void SetSelf(AbstractArrangeableGroup* g, const boost::shared_ptr<AbstractArrangeableGroup>& self)
    {
        g->mSelf = self;
    }

    // The last holder of a dynamic group's engine object went.
    static void Orphan(AbstractArrangeableGroup* g)
    {
        DropSeparators(g);
        ReleaseAll(g);
        RemovePending(g);
    }

    // A group that dropped the item from its list without a word since it
    // last visited it no longer holds it: ask the group before answering.
    static IArrangeable* ParentOf(const IArrangeable* item)
    {
        RefreshPendingLinks();
        IArrangeable* parent = item->mParent;
        const AbstractArrangeableGroup* g = dynamic_cast<const AbstractArrangeableGroup*>(parent);
        if (!g)
            return parent;
        bool found = false;
        g->VisitChildren(ConstItemVisitor([&](const boost::shared_ptr<const IArrangeable>& child) {
            found = child.get() == item;
            return !found;
        }));
        // The visit is the host's code: it may have changed the links.
        if (!found && item->mParent == parent)
            Unlink(const_cast<IArrangeable*>(item));
        return item->mParent;
    }
};

// ---------------------------------------------------------------------------

ISeparator::ISeparator() : mBuiltBy(nullptr) {}

ISeparator::~ISeparator() { EngineAccess::ForgetSeparator(this); }

IArrangeable::IArrangeable()
    : mParent(nullptr), mIndexInParent(0), mHasLastRect(false), mOutOfDate(true), mInPass(false),
      mPassAgain(false)
{
    ++gLiveItems;
}

IArrangeable::~IArrangeable()
{
    EngineAccess::Unlink(this);
    EngineAccess::ReleaseAll(this);
    --gLiveItems;
}

void IArrangeable::Invalidate()
{
    mOutOfDate = true;
    if (AbstractArrangeableGroup* g = dynamic_cast<AbstractArrangeableGroup*>(this))
        EngineAccess::AddPending(g);
    IArrangeable* top = EngineAccess::Top(this, true);
    if (gPassDepth == 0 && top->mHasLastRect)
        EngineAccess::RunPass(top, top->mLastRect);
}

void IArrangeable::Rearrange()
{
    EngineAccess::RefreshPendingLinks();
    IArrangeable* top = EngineAccess::Top(this, false);
    if (top->mHasLastRect)
        EngineAccess::RunPass(top, top->mLastRect);
}

PointT<float> IArrangeable::Arrange(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFinite(rect) && rect.width >= 0 && rect.height >= 0);
    return EngineAccess::RunPass(this, rect);
}

void IArrangeable::RebuildSelf() { mOutOfDate = false; }

void IArrangeable::SetParentLink(IArrangeable* parent) { EngineAccess::Link(this, parent); }

IArrangeable* Parent(const IArrangeable* item)
{
    ZARN_REQUIRE(item != nullptr);
    return EngineAccess::ParentOf(item);
}

// ---------------------------------------------------------------------------

Single::Single(IArrangeable* parent) : mMargins(0, 0, 0, 0) { SetParentLink(parent); }

Single::~Single() {}

float Single::MinWidth() const { return Clean(NaturalWidth()); }

float Single::MinHeight() const { return Clean(NaturalHeight()); }

float Single::ExpandedWidth(float available) const
{
    return StretchesHorizontally() ? std::max(Clean(available), MinWidth()) : MinWidth();
}

float Single::ExpandedHeight(float available) const
{
    return StretchesVertically() ? std::max(Clean(available), MinHeight()) : MinHeight();
}

bool Single::ArrangementsSelf() const { return MinWidth() > 0 || MinHeight() > 0; }

void Single::RebuildSelf() { IArrangeable::RebuildSelf(); }

void Single::SetMargins(float left, float top, float right, float bottom)
{
    RequireLength(left);
    RequireLength(top);
    RequireLength(right);
    RequireLength(bottom);
    const RectT<float> margins(left, top, right, bottom);
    if (margins == mMargins)
        return;
    mMargins = margins;
    Invalidate();
}

// ---------------------------------------------------------------------------

AbstractArrangeableGroup::AbstractArrangeableGroup(GroupArrangementType type, IArrangeable* parent)
    : mType(kAutoLayout), mEnabled(true), mSeparatorsWanted(true), mSeparatorsBuilt(false),
      mPendingIndex(kNotPending)
{
    ZARN_REQUIRE(int(type) >= 0 && int(type) <= 5);
    mType = type;
    SetParentLink(parent);
}

AbstractArrangeableGroup::~AbstractArrangeableGroup()
{
    EngineAccess::RemovePending(this);
    EngineAccess::DropSeparators(this);
}

void AbstractArrangeableGroup::SetArrangementType(GroupArrangementType type)
{
    ZARN_REQUIRE(int(type) >= 0 && int(type) <= 5);
    if (type == mType)
        return;
    mType = type;
    Invalidate();
}

void AbstractArrangeableGroup::EnableArrangement(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    // The pass that was held back while it was off.
    if (enabled)
        Invalidate();
}

void AbstractArrangeableGroup::BuildSeparators()
{
    EngineAccess::DropSeparators(this);
    mSeparatorsWanted = true;
    mSeparatorsBuilt = false;
    ClearSeparators();
}

ISeparator* AbstractArrangeableGroup::BuildSeparator() { return nullptr; }

void AbstractArrangeableGroup::ClearSeparators() {}

void AbstractArrangeableGroup::Position(PointT<float>) {}

void AbstractArrangeableGroup::SetDimensions(PointT<float>) {}

float AbstractArrangeableGroup::MinWidth() const { return NaturalWidth(); }

float AbstractArrangeableGroup::MinHeight() const { return NaturalHeight(); }

float AbstractArrangeableGroup::ExpandedWidth(float available) const
{
    const Rec r = EngineAccess::MeasureAlone(this);
    return r.sh ? std::max(Clean(available), r.w) : r.w;
}

float AbstractArrangeableGroup::ExpandedHeight(float available) const
{
    const Rec r = EngineAccess::MeasureAlone(this);
    return r.sv ? std::max(Clean(available), r.h) : r.h;
}

bool AbstractArrangeableGroup::StretchesHorizontally() const { return EngineAccess::MeasureAlone(this).sh; }

bool AbstractArrangeableGroup::StretchesVertically() const { return EngineAccess::MeasureAlone(this).sv; }

float AbstractArrangeableGroup::NaturalWidth() const { return EngineAccess::MeasureAlone(this).w; }

float AbstractArrangeableGroup::NaturalHeight() const { return EngineAccess::MeasureAlone(this).h; }

bool AbstractArrangeableGroup::ArrangementsSelf() const { return EngineAccess::MeasureAlone(this).takesPart; }

PointT<float> AbstractArrangeableGroup::ArrangeInto(const RectT<float>& rect) { return Arrange(rect); }

void AbstractArrangeableGroup::RebuildSelf() { IArrangeable::RebuildSelf(); }

// ---------------------------------------------------------------------------

DynamicGroup::DynamicGroup(IArrangeable* parent, GroupArrangementType type)
{
    Attach(boost::shared_ptr<AbstractArrangeableGroup>(new DynamicGroupEngine(type, parent)));
    EngineAccess::SetSelf(mEngine.get(), mEngine);
}

DynamicGroup::DynamicGroup(const DynamicGroup& other) { Attach(other.mEngine); }

DynamicGroup& DynamicGroup::operator=(const DynamicGroup& other)
{
    if (other.mEngine != mEngine) {
        const boost::shared_ptr<AbstractArrangeableGroup> engine = other.mEngine;
        Detach();
        Attach(engine);
    }
    return *this;
}

DynamicGroup::~DynamicGroup() { Detach(); }

void DynamicGroup::Attach(const boost::shared_ptr<AbstractArrangeableGroup>& engine)
{
    mEngine = engine;
    static_cast<DynamicGroupEngine*>(mEngine.get())->owners.push_back(this);
}

void DynamicGroup::Detach()
{
    DynamicGroupEngine* engine = static_cast<DynamicGroupEngine*>(mEngine.get());
    if (!engine)
        return;
    std::vector<DynamicGroup*>& owners = engine->owners;
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    if (owners.empty())
        EngineAccess::Orphan(engine);
    mEngine.reset();
}

ISeparator* DynamicGroup::BuildSeparator() { return nullptr; }

void DynamicGroup::ClearSeparators() {}

void DynamicGroup::Position(PointT<float>) {}

void DynamicGroup::SetDimensions(PointT<float>) {}

void DynamicGroup::SetArrangementType(GroupArrangementType type, IArrangeable* rearrangeFrom)
{
    mEngine->SetArrangementType(type);
    if (rearrangeFrom)
        rearrangeFrom->Rearrange();
}

GroupArrangementType DynamicGroup::ArrangementType() const { return mEngine->ArrangementType(); }

void DynamicGroup::EnableArrangement(bool enabled) { mEngine->EnableArrangement(enabled); }

bool DynamicGroup::IsArrangementEnabled() const { return mEngine->IsArrangementEnabled(); }

void DynamicGroup::Invalidate() { mEngine->Invalidate(); }

void DynamicGroup::Rearrange() { mEngine->Rearrange(); }

void RequireLength(float value) { ZARN_REQUIRE(std::isfinite(value) && value >= 0); }

void RequireAlignment(int value) { ZARN_REQUIRE(value >= 0 && value <= 2); }

} // namespace arrange
} // namespace zarncore
