// Drawing through the tree on a recording back end: children in list order in
// their own coordinates, the ones that cannot or need not draw skipped, the
// surface state restored on every way out, the root's background and layer,
// and the clip holes cut for native controls.
#include "../pinxel/FakeDrawing.h"
#include "NodeTestSupport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zarntest;
using zarnui::ui::UI_Node;

namespace {

struct Fill {
    ColorRGBA colour;
    RectT<float> rect;
    SurfaceInterface* surface;
};

class RecordingSurface : public FakeSurface {
public:
    explicit RecordingSurface(std::vector<Fill>* fills) : mFills(fills) {}
    ~RecordingSurface() override
    {
        if (onDelete)
            onDelete();
    }
    std::vector<FillType> clipFills;
    std::function<void()> onDelete;

    void FillRect(const ColorRGBA& c, const RectT<float>& r) override { mFills->push_back(Fill{c, r, this}); }
    // The clip in the current coordinates, as GDI+ answers it (the tests use
    // scale and offset only).
    RectT<long> GetClipBounds() const override
    {
        const float sx = transform[0][0], sy = transform[1][1];
        const float l = (float(clip.left) - transform[2][0]) / sx;
        const float t = (float(clip.top) - transform[2][1]) / sy;
        return RectT<long>(RectT<float>(l, t, float(clip.width) / sx, float(clip.height) / sy), 0);
    }
    void ClipToPath(const PathInterface& path, FillType fill) override
    {
        clipFills.push_back(fill);
        FakeSurface::ClipToPath(path, fill);
    }

private:
    std::vector<Fill>* mFills;
};

// Hands out recording layers and notes how far the target was restored when
// the layer went.
class LayerSupplier : public FakeSupplier {
public:
    explicit LayerSupplier(std::vector<Fill>* fills) : mFills(fills) {}
    mutable RecordingSurface* layer = nullptr;
    mutable FakeSurface* layerTarget = nullptr;
    mutable int targetPopsWhenLayerGone = -1;

    SurfaceInterface* NewLayerSurface(SurfaceInterface* target, int flag, const RectT<long>* bounds) const override
    {
        EXPECT_EQ(1, flag);
        EXPECT_EQ(nullptr, bounds);
        layerTarget = dynamic_cast<FakeSurface*>(target);
        layer = new RecordingSurface(mFills);
        layer->onDelete = [this] { targetPopsWhenLayerGone = layerTarget->pops; };
        return layer;
    }

private:
    std::vector<Fill>* mFills;
};

// Logs where it is drawn: the surface and its transform's offset.
class DrawNode : public TestNode {
public:
    DrawNode(const char* name, RectT<float> rect, ScaleMatrixT<float> m, std::vector<std::string>* log)
        : TestNode(name, rect, m), mDrawLog(log)
    {
    }
    std::function<void(Pinxel*)> onDraw;
    OSControlClipRects osRects;

    void UI_Draw(Pinxel* p) const override
    {
        MatrixT<float> t;
        p->GetSurface()->GetTransform(t);
        mDrawLog->push_back(UI_GetNodeID() + "@" + std::to_string(int(t[2][0])) + "," + std::to_string(int(t[2][1])) +
                            "x" + std::to_string(int(t[0][0])));
        if (onDraw)
            onDraw(p);
        UI_Node::UI_Draw(p);
    }
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override
    {
        rects->insert(rects->end(), osRects.begin(), osRects.end());
        UI_Node::UI_GetOSControlClipRects(rects);
    }
    using UI_Node::UI_ClipToRect;
    using UI_Node::UI_ClipToSelf;

private:
    std::vector<std::string>* mDrawLog;
};

typedef intrusive_ptr<DrawNode> DrawNodeP;

class NodeDrawTest : public ::testing::Test {
protected:
    DrawNodeP Node(const char* name, RectT<float> rect, ScaleMatrixT<float> m = ScaleMatrixT<float>())
    {
        return DrawNodeP(new DrawNode(name, rect, m, &drawn));
    }

    std::vector<std::string> drawn;
    std::vector<Fill> fills;
    LayerSupplier supplier{&fills};
    RecordingSurface surface{&fills};
    Pinxel pinxel{&supplier, &surface};
};

TEST_F(NodeDrawTest, ChildrenDrawInListOrderInTheirOwnCoordinates)
{
    DrawNodeP root = Node("root", RectT<float>(0, 0, 100, 100));
    DrawNodeP a = Node("a", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(5, 6, 1, 1));
    DrawNodeP b = Node("b", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(20, 30, 2, 2));
    DrawNodeP inner = Node("inner", RectT<float>(0, 0, 5, 5), ScaleMatrixT<float>(1, 1, 1, 1));
    root->ChildPushBack(a);
    root->ChildPushBack(b);
    b->ChildPushBack(inner);
    root->UI_DispatchDrawToChildren(&pinxel);
    // inner: 2 * 1 + 20 = 22, 2 * 1 + 30 = 32, scale 2.
    EXPECT_EQ((std::vector<std::string>{"a@5,6x1", "b@20,30x2", "inner@22,32x2"}), drawn);
    EXPECT_EQ(surface.pushes, surface.pops);
    EXPECT_TRUE(surface.transform == MatrixT<float>(true));
}

TEST_F(NodeDrawTest, ChildrenThatCannotOrNeedNotDrawAreSkipped)
{
    struct Case {
        const char* name;
        std::function<void(TestNode&)> make;
    };
    const Case cases[] = {
        {"hidden", [](TestNode& n) { n.UI_Show(false); }},
        {"native window", [](TestNode& n) { n.SetReceivesEventsFromOS(true); }},
        {"collapsed horizontally", [](TestNode& n) { n.SetMatrix(ScaleMatrixT<float>(0, 0, 0, 1)); }},
        {"collapsed vertically", [](TestNode& n) { n.SetMatrix(ScaleMatrixT<float>(0, 0, 1, 1e-7f)); }},
        {"outside the clip", [](TestNode& n) { n.SetMatrix(ScaleMatrixT<float>(100, 0, 1, 1)); }},
        {"touching the clip from inside a half pixel", [](TestNode& n) { n.SetMatrix(ScaleMatrixT<float>(99.5f, 0, 1, 1)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drawn.clear();
        DrawNodeP root = Node("root", RectT<float>(0, 0, 100, 100));
        DrawNodeP child = Node("child", RectT<float>(0, 0, 10, 10));
        k.make(*child);
        root->ChildPushBack(child);
        root->UI_DispatchDrawToChildren(&pinxel);
        const bool drawsAtEdge = std::string(k.name).find("half pixel") != std::string::npos;
        EXPECT_EQ(drawsAtEdge ? 1u : 0u, drawn.size()); // rounded outward, a half-visible pixel counts
        EXPECT_EQ(surface.pushes, surface.pops);
    }
}

TEST_F(NodeDrawTest, SurfaceStateIsRestoredWhenAChildFails)
{
    DrawNodeP root = Node("root", RectT<float>(0, 0, 100, 100));
    DrawNodeP child = Node("child", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(3, 4, 1, 1));
    child->onDraw = [](Pinxel*) { throw std::runtime_error("draw failed"); };
    root->ChildPushBack(child);
    EXPECT_THROW(root->UI_DispatchDrawToChildren(&pinxel), std::runtime_error);
    EXPECT_EQ(surface.pushes, surface.pops);
    EXPECT_TRUE(surface.transform == MatrixT<float>(true));
}

TEST_F(NodeDrawTest, RootFillsItsBackgroundUnlessTransparent)
{
    DrawNodeP root = Node("root", RectT<float>(0, 0, 80, 60));
    root->ChildPushBack(Node("child", RectT<float>(0, 0, 10, 10)));
    surface.antiAlias = kAntiAliasNone;
    root->UI_DispatchDrawFromRoot(ColorRGBA(1, 0, 0, 1), &pinxel, false);
    ASSERT_EQ(1u, fills.size());
    EXPECT_EQ(RectT<float>(0, 0, 80, 60), fills[0].rect);
    EXPECT_EQ(&surface, fills[0].surface);
    EXPECT_EQ(kAntiAlias, surface.antiAlias);
    EXPECT_EQ((std::vector<std::string>{"child@0,0x1"}), drawn);
    EXPECT_EQ(surface.pushes, surface.pops);

    fills.clear();
    root->UI_DispatchDrawFromRoot(ColorRGBA(1, 0, 0, 0), &pinxel, false);
    EXPECT_TRUE(fills.empty());

    // Outside the clip nothing at all is drawn.
    fills.clear();
    drawn.clear();
    surface.clip = RectT<long>(200, 200, 10, 10);
    root->UI_DispatchDrawFromRoot(ColorRGBA(1, 0, 0, 1), &pinxel, false);
    EXPECT_TRUE(fills.empty());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(NodeDrawTest, OffscreenRootDrawsIntoOneLayerReleasedBeforeTheTargetIsRestored)
{
    DrawNodeP root = Node("root", RectT<float>(0, 0, 80, 60));
    DrawNodeP child = Node("child", RectT<float>(0, 0, 10, 10));
    SurfaceInterface* drawnOn = nullptr;
    child->onDraw = [&](Pinxel* p) { drawnOn = p->GetSurface(); };
    root->ChildPushBack(child);
    root->UI_DispatchDrawFromRoot(ColorRGBA(0, 0, 1, 1), &pinxel, true);
    ASSERT_TRUE(supplier.layer);
    EXPECT_EQ(&surface, supplier.layerTarget);
    ASSERT_EQ(1u, fills.size());
    EXPECT_EQ(supplier.layer, fills[0].surface); // background and tree go into the layer
    EXPECT_EQ(supplier.layer, drawnOn);
    // The layer went (and put its content onto the target) while the
    // target's saved state was still pushed.
    EXPECT_EQ(0, supplier.targetPopsWhenLayerGone);
    EXPECT_EQ(1, surface.pops);
    EXPECT_EQ(surface.pushes, surface.pops);
}

TEST_F(NodeDrawTest, NativeControlsBecomeHolesInTheClip)
{
    DrawNodeP root = Node("root", RectT<float>(0, 0, 200, 100));
    DrawNodeP view = Node("view", RectT<float>(0, 0, 100, 100), ScaleMatrixT<float>(50, 10, 2, 2));
    root->ChildPushBack(view);
    // In the view's coordinates, and one given globally.
    view->osRects.push_back(std::make_pair(view.get(), RectT<float>(5, 5, 10, 20)));
    view->osRects.push_back(std::make_pair(static_cast<const UI_Node*>(nullptr), RectT<float>(1, 2, 3, 4)));
    root->UI_ClipOSControls(&pinxel);
    ASSERT_EQ(1u, surface.clipFills.size());
    EXPECT_EQ(kFillAlternate, surface.clipFills[0]);
    ASSERT_EQ(3u, surface.clipRects.size());
    EXPECT_EQ(RectT<float>(0, 0, 200, 100), surface.clipRects[0]);
    EXPECT_EQ(RectT<float>(60, 20, 20, 40), surface.clipRects[1]);
    EXPECT_EQ(RectT<float>(1, 2, 3, 4), surface.clipRects[2]);

    // Nothing to cut: the clip stays.
    surface.clipFills.clear();
    view->osRects.clear();
    root->UI_ClipOSControls(&pinxel);
    EXPECT_TRUE(surface.clipFills.empty());
}

TEST_F(NodeDrawTest, ClipToSelfIntersectsWithTheNodesRectangle)
{
    DrawNodeP node = Node("node", RectT<float>(2, 3, 40, 50));
    node->UI_ClipToSelf(&pinxel);
    DrawNode::UI_ClipToRect(RectT<float>(7, 8, 9, 10), &pinxel);
    ASSERT_EQ(2u, surface.clipRects.size());
    EXPECT_EQ(RectT<float>(2, 3, 40, 50), surface.clipRects[0]);
    EXPECT_EQ(RectT<float>(7, 8, 9, 10), surface.clipRects[1]);
    EXPECT_EQ((std::vector<FillType>{kFillWinding, kFillWinding}), surface.clipFills);
}

} // namespace
