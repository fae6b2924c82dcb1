// Placeholder bodies of the arrangement engine: the interface compiles and
// links while the engine itself is being written; nothing is arranged yet.
#include "Arrange.h"

namespace zarncore {
namespace arrange {

struct EngineAccess {
    static IArrangeable* ParentOf(const IArrangeable* item) { return item->mParent; }
};

ISeparator::ISeparator() : mBuiltBy(nullptr) {}
ISeparator::~ISeparator() {}

IArrangeable::IArrangeable()
    : mParent(nullptr), mIndexInParent(0), mHasLastRect(false), mOutOfDate(true), mInPass(false)
{
}
IArrangeable::~IArrangeable() {}
void IArrangeable::Invalidate() { mOutOfDate = true; }
void IArrangeable::Rearrange() {}
PointT<float> IArrangeable::Arrange(const RectT<float>&) { return PointT<float>(); }
void IArrangeable::RebuildSelf() { mOutOfDate = false; }
void IArrangeable::SetParentLink(IArrangeable* parent) { mParent = parent; }

IArrangeable* Parent(const IArrangeable* item)
{
    ZARN_REQUIRE(item != nullptr);
    return EngineAccess::ParentOf(item);
}

Single::Single(IArrangeable* parent) { SetParentLink(parent); }
Single::~Single() {}
float Single::MinWidth() const { return 0; }
float Single::MinHeight() const { return 0; }
float Single::ExpandedWidth(float) const { return 0; }
float Single::ExpandedHeight(float) const { return 0; }
bool Single::ArrangementsSelf() const { return true; }
void Single::RebuildSelf() { IArrangeable::RebuildSelf(); }
void Single::SetMargins(float, float, float, float) {}

AbstractArrangeableGroup::AbstractArrangeableGroup(GroupArrangementType type, IArrangeable* parent)
    : mType(type), mEnabled(true), mSeparatorsWanted(true), mSeparatorsBuilt(false)
{
    SetParentLink(parent);
}
AbstractArrangeableGroup::~AbstractArrangeableGroup() {}
void AbstractArrangeableGroup::SetArrangementType(GroupArrangementType type) { mType = type; }
void AbstractArrangeableGroup::EnableArrangement(bool enabled) { mEnabled = enabled; }
void AbstractArrangeableGroup::BuildSeparators() {}
ISeparator* AbstractArrangeableGroup::BuildSeparator() { return nullptr; }
void AbstractArrangeableGroup::ClearSeparators() {}
void AbstractArrangeableGroup::Position(PointT<float>) {}
void AbstractArrangeableGroup::SetDimensions(PointT<float>) {}
float AbstractArrangeableGroup::MinWidth() const { return 0; }
float AbstractArrangeableGroup::MinHeight() const { return 0; }
float AbstractArrangeableGroup::ExpandedWidth(float) const { return 0; }
float AbstractArrangeableGroup::ExpandedHeight(float) const { return 0; }
bool AbstractArrangeableGroup::StretchesHorizontally() const { return false; }
bool AbstractArrangeableGroup::StretchesVertically() const { return false; }
float AbstractArrangeableGroup::NaturalWidth() const { return 0; }
float AbstractArrangeableGroup::NaturalHeight() const { return 0; }
bool AbstractArrangeableGroup::ArrangementsSelf() const { return true; }
PointT<float> AbstractArrangeableGroup::ArrangeInto(const RectT<float>&) { return PointT<float>(); }
void AbstractArrangeableGroup::RebuildSelf() { IArrangeable::RebuildSelf(); }

class DynamicGroupEngine : public AbstractArrangeableGroup {
public:
    DynamicGroupEngine(GroupArrangementType type, IArrangeable* parent) : AbstractArrangeableGroup(type, parent) {}
    bool VisitChildren(const ConstItemVisitor&) const override { return true; }
    bool VisitChildren(const ItemVisitor&) override { return true; }
    float HorizontalSpacing() const override { return 0; }
    float VerticalSpacing() const override { return 0; }
    AlignmentHorizontal HorizontalAlignment() const override { return kAlignLeft; }
    AlignmentVertical VerticalAlignment() const override { return kAlignTop; }
    float LeftMargin() const override { return 0; }
    float RightMargin() const override { return 0; }
    float TopMargin() const override { return 0; }
    float BottomMargin() const override { return 0; }
};

DynamicGroup::DynamicGroup(IArrangeable* parent, GroupArrangementType type)
    : mEngine(new DynamicGroupEngine(type, parent))
{
}
DynamicGroup::DynamicGroup(const DynamicGroup& other) : mEngine(other.mEngine) {}
DynamicGroup& DynamicGroup::operator=(const DynamicGroup& other)
{
    mEngine = other.mEngine;
    return *this;
}
DynamicGroup::~DynamicGroup() {}
ISeparator* DynamicGroup::BuildSeparator() { return nullptr; }
void DynamicGroup::ClearSeparators() {}
void DynamicGroup::Position(PointT<float>) {}
void DynamicGroup::SetDimensions(PointT<float>) {}
void DynamicGroup::SetArrangementType(GroupArrangementType type, IArrangeable*) { mEngine->SetArrangementType(type); }
GroupArrangementType DynamicGroup::ArrangementType() const { return mEngine->ArrangementType(); }
void DynamicGroup::EnableArrangement(bool enabled) { mEngine->EnableArrangement(enabled); }
bool DynamicGroup::IsArrangementEnabled() const { return mEngine->IsArrangementEnabled(); }
void DynamicGroup::Invalidate() { mEngine->Invalidate(); }
void DynamicGroup::Rearrange() { mEngine->Rearrange(); }
void DynamicGroup::Attach(const boost::shared_ptr<AbstractArrangeableGroup>&) {}
void DynamicGroup::Detach() {}

void RequireLength(float value) { ZARN_REQUIRE(std::isfinite(value) && value >= 0); }
void RequireAlignment(int value) { ZARN_REQUIRE(value >= 0 && value <= 2); }

} // namespace arrange
} // namespace zarncore
