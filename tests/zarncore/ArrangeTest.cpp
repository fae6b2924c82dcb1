// The arrangement engine: placeholder until the engine lands.
#include "Arrange.h"

#include <gtest/gtest.h>

namespace {

class Group : public zarncore::arrange::DefaultGroup<zarncore::arrange::DynamicGroup> {
public:
    bool VisitChildren(const zarncore::arrange::ConstItemVisitor&) const override { return true; }
    bool VisitChildren(const zarncore::arrange::ItemVisitor&) override { return true; }
};

} // namespace

TEST(ArrangeTest, AGroupWithoutItemsHasNoParent)
{
    Group group;
    EXPECT_EQ(nullptr, zarncore::arrange::Parent(group.GetArrangeable()));
}
