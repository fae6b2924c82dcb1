// Native windows hosted in a node tree: the view container, the sub-view
// adapter that keeps a hosted window over itself (placed, clipped by its
// ancestors, shown with them) and the sub window a host fills, on real
// windows. Only where windows are and whether they show is checked here;
// painting and injected input are in the desktop tests.
#include "OS_ViewContainer.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_SubWindowView.h"
#include "WindowTestSupport.h"

#include "EventTestSupport.h"

using namespace zarntest;
using zarnui::Flags;
using zarnui::ui::OS_ViewContainer;
using zarnui::ui::SubWindow;
using zarnui::ui::UI_GetGlobalVisibleRect;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_OSSubViewAdapter;
using zarnui::ui::UI_SubView;
using zarnui::ui::UI_SubWindowView;

namespace {

RectT<long> ScreenRect(HWND hwnd)
{
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

intrusive_ptr<UI_SubView> MakeView(RectT<float> r)
{
    intrusive_ptr<UI_SubView> v(new UI_SubView);
    v->UI_SetLocalRectF(r);
    v->UI_Show(true);
    return v;
}

// The adapter with its protected transform container in reach.
class TestAdapter : public UI_OSSubViewAdapter {
public:
    using UI_OSSubViewAdapter::GetTransformContainer;
};

// A window at (100, 100), 400 x 300 on screen, with a sub-view P at (20, 30),
// 300 x 200 inside: P's area is (120, 130, 300, 200) on screen.
class HostedWindows : public ::testing::Test {
protected:
    HostedWindows()
    {
        window->Create(RectT<long>(100, 100, 400, 300), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        window->ChildPushBack(parent);
    }
    ~HostedWindows() override
    {
        for (HWND h : strays)
            DestroyWindow(h);
    }

    // A second window, at (600, 100), 300 x 300.
    TestWindowP SecondWindow()
    {
        TestWindowP w(new TestWindow);
        w->Create(RectT<long>(600, 100, 300, 300), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        return w;
    }

    std::vector<std::pair<const UI_Node*, RectT<float>>> ClipRects(UI_Node& node)
    {
        UI_Node::OSControlClipRects rects;
        node.UI_GetOSControlClipRects(&rects);
        return rects;
    }

    TestNodeManager manager;
    TestWindowP window{new TestWindow};
    intrusive_ptr<UI_SubView> parent = MakeView(RectT<float>(20, 30, 300, 200));
    std::vector<HWND> strays;
};

typedef std::vector<std::pair<const UI_Node*, RectT<float>>> ClipList;

ClipList OneGlobalRect(RectT<long> r)
{
    return ClipList{std::make_pair(static_cast<const UI_Node*>(nullptr),
                                   RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height)))};
}

} // namespace

TEST_F(HostedWindows, ViewContainerIsAHiddenPopupUntilItIsPlacedInAWindow)
{
    intrusive_ptr<OS_ViewContainer> container(new OS_ViewContainer(true));
    HWND h = container->GetPlatformWindow(false);
    ASSERT_TRUE(h);
    EXPECT_EQ(container->UI_GetNodeID(), "OS_ViewContainer");
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_TRUE(container->UI_SupportsPinxel());
    EXPECT_EQ(container->UI_GetDrawSupplier(), nullptr);

    // The rectangle given before it had a parent is kept and applied again
    // in the window it joins; each edge is rounded to the nearest pixel.
    container->UI_SetLocalRectF(RectT<float>(10.5f, 20.4f, 50, 30));
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    window->supplier = supplier.get();
    window->ChildPushBack(container);
    const LONG placed = GetWindowLongW(h, GWL_STYLE);
    EXPECT_TRUE(placed & WS_CHILD);
    EXPECT_FALSE(placed & WS_POPUP);
    EXPECT_EQ(GetParent(h), window->Handle());
    EXPECT_EQ(ScreenRect(h), RectT<long>(111, 120, 50, 30));
    EXPECT_FALSE(IsWindowVisible(h)); // its owner shows it
    EXPECT_EQ(container->UI_GetDrawSupplier(), supplier.get());

    container->UI_Show(true);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(UI_GetGlobalVisibleRect(container.get()), RectT<long>(111, 120, 50, 30));
    window->ChildRemove(intrusive_ptr<UI_Node>(container));
    EXPECT_FALSE(IsWindowVisible(h));

    // A window without a parent window has no visible part to report.
    EXPECT_EQ(UI_GetGlobalVisibleRect(container.get()), RectT<long>());
    EXPECT_EQ(UI_GetGlobalVisibleRect(window.get()), RectT<long>());
}

TEST_F(HostedWindows, AdapterAccessorsCheckTheFixedSubtree)
{
    intrusive_ptr<TestAdapter> adapter(new TestAdapter);
    EXPECT_EQ(adapter->UI_GetNodeID(), "UI_OSSubViewAdapter");
    EXPECT_EQ(adapter->GetTransformContainer()->UI_GetNodeID(), "UI_SubView");
    EXPECT_EQ(adapter->GetOSViewContainer()->UI_GetNodeID(), "OS_ViewContainer");
    EXPECT_FALSE(adapter->HasOSChildView());
    EXPECT_TRUE(RaisesError([&] { adapter->GetOSView(); }, 105, 21));

    // Without a hosted window the updates have nothing to do.
    adapter->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    adapter->UI_Show(true);
    parent->ChildPushBack(adapter);
    EXPECT_FALSE(IsWindowVisible(adapter->GetOSViewContainer()->GetPlatformWindow(false)));
    EXPECT_TRUE(ClipRects(*window).empty());

    // A wrong or missing child raises from the accessors.
    adapter->ChildRemove(intrusive_ptr<UI_Node>(adapter->ChildGet(0)));
    EXPECT_FALSE(adapter->HasOSChildView());
    EXPECT_TRUE(RaisesError([&] { adapter->GetOSViewContainer(); }, 105, 21));
    adapter->ChildPushBack(intrusive_ptr<UI_Node>(MakeNode("stranger")));
    EXPECT_TRUE(RaisesError([&] { adapter->GetTransformContainer(); }, 105, 21));
}

TEST_F(HostedWindows, AdapterKeepsTheHostedWindowOverItself)
{
    // The hosted window holds a plain native edit control, as a host would.
    TestWindowP hosted(new TestWindow);
    hosted->Create(RectT<long>(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, 0, window->Handle());
    HWND edit = CreateWindowExW(0, L"EDIT", L"hosted", WS_CHILD | WS_VISIBLE, 0, 0, 120, 60, hosted->Handle(),
                                nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    intrusive_ptr<TestAdapter> adapter(new TestAdapter);
    adapter->GetOSViewContainer()->ChildPushBack(hosted);
    adapter->UI_SetLocalRectF(RectT<float>(10, 10, 120, 60));
    adapter->UI_Show(true);
    parent->ChildPushBack(adapter);

    OS_Window* container = adapter->GetOSViewContainer();
    HWND box = container->GetPlatformWindow(false);
    EXPECT_EQ(GetParent(box), window->Handle());
    EXPECT_EQ(GetParent(hosted->Handle()), box);

    struct Case {
        const char* name;
        std::function<void()> change;
        RectT<long> hostedRect;    // on screen: where the content shows
        RectT<long> containerRect; // on screen: the part left visible
        bool visible;
    } cases[] = {
        {"placed over the adapter", [] {}, RectT<long>(130, 140, 120, 60), RectT<long>(130, 140, 120, 60), true},
        {"an ancestor moves", [&] { parent->UI_SetLocalRectF(RectT<float>(40, 50, 300, 200)); },
         RectT<long>(150, 160, 120, 60), RectT<long>(150, 160, 120, 60), true},
        {"an ancestor hides", [&] { parent->UI_Show(false); }, RectT<long>(150, 160, 120, 60),
         RectT<long>(150, 160, 120, 60), false},
        {"it shows again", [&] { parent->UI_Show(true); }, RectT<long>(150, 160, 120, 60),
         RectT<long>(150, 160, 120, 60), true},
        {"the adapter hides", [&] { adapter->UI_Show(false); }, RectT<long>(150, 160, 120, 60),
         RectT<long>(150, 160, 120, 60), false},
        {"scrolled halfway out at the top left",
         [&] {
             adapter->UI_Show(true);
             parent->UI_SetLocalRectF(RectT<float>(20, 30, 300, 200));
             parent->UI_SetMatrix(ScaleMatrixT<float>(-60, -30, 1, 1));
         },
         RectT<long>(70, 110, 120, 60), RectT<long>(120, 130, 70, 40), true},
        {"cut at the bottom right",
         [&] {
             parent->UI_SetMatrix(ScaleMatrixT<float>());
             adapter->UI_SetLocalRectF(RectT<float>(250, 150, 120, 60));
         },
         RectT<long>(370, 280, 120, 60), RectT<long>(370, 280, 50, 50), true},
        {"inside a view scaled by 2 the window stays unscaled",
         [&] {
             adapter->UI_SetLocalRectF(RectT<float>(10, 10, 60, 30));
             parent->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 2, 2));
         },
         RectT<long>(140, 150, 120, 60), RectT<long>(140, 150, 120, 60), true},
        {"fractions round inward",
         [&] {
             parent->UI_SetMatrix(ScaleMatrixT<float>());
             adapter->UI_SetLocalRectF(RectT<float>(10.5f, 10.25f, 60, 30));
         },
         RectT<long>(131, 141, 59, 29), RectT<long>(131, 141, 59, 29), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        EXPECT_EQ(ScreenRect(hosted->Handle()), k.hostedRect);
        EXPECT_EQ(ScreenRect(edit).TopLeft(), k.hostedRect.TopLeft());
        EXPECT_EQ(ScreenRect(box), k.containerRect);
        EXPECT_EQ(UI_GetGlobalVisibleRect(container), k.containerRect);
        EXPECT_EQ(bool(IsWindowVisible(box)), k.visible);
        EXPECT_EQ(ClipRects(*window), k.visible ? OneGlobalRect(k.containerRect) : ClipList());
    }

    // The adapter's children are at one unit per screen pixel, and the
    // transform container covers the visible part.
    parent->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 2, 2));
    adapter->UI_SetLocalRectF(RectT<float>(10, 10, 60, 30));
    EXPECT_EQ(adapter->UI_GetMatrix(), ScaleMatrixT<float>(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(adapter->GetTransformContainer()->UI_GetLocalRectF(true), RectT<float>(0, 0, 120, 60));
    adapter->UI_SetLocalRectF(RectT<float>(10, 10, 120, 60));
    parent->UI_SetMatrix(ScaleMatrixT<float>(-60, -30, 1, 1));
    EXPECT_EQ(adapter->UI_GetMatrix(), ScaleMatrixT<float>());
    // The adapter is at (70, 110) on screen, the visible part at (120, 130).
    EXPECT_EQ(adapter->GetTransformContainer()->UI_GetLocalRectF(true), RectT<float>(50, 20, 70, 40));

    // A collapsed ancestor cannot be undone: the update raises, and the next
    // one works again.
    EXPECT_TRUE(RaisesError([&] { parent->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 0, 1)); }, 107, 0));
    parent->UI_SetMatrix(ScaleMatrixT<float>());
    EXPECT_EQ(ScreenRect(hosted->Handle()), RectT<long>(130, 140, 120, 60));
    EXPECT_TRUE(IsWindowVisible(box));

    // Out of the tree the container hides; in another window it becomes that
    // window's child.
    parent->ChildRemove(intrusive_ptr<UI_Node>(adapter));
    EXPECT_FALSE(IsWindowVisible(box));
    TestWindowP second = SecondWindow();
    second->ChildPushBack(adapter);
    EXPECT_EQ(GetParent(box), second->Handle());
    EXPECT_EQ(ScreenRect(hosted->Handle()), RectT<long>(610, 110, 120, 60));
    EXPECT_TRUE(IsWindowVisible(box));
    second->ChildRemove(intrusive_ptr<UI_Node>(adapter));
}

TEST_F(HostedWindows, SubWindowFollowsItsView)
{
    intrusive_ptr<UI_SubWindowView> view(new UI_SubWindowView);
    EXPECT_EQ(view->UI_GetNodeID(), "UI_SubWindowView");
    EXPECT_EQ(view->GetPlatformWindow(false), nullptr);
    view->UI_SetLocalRectF(RectT<float>(30, 40, 100, 50));
    view->UI_Show(true);
    parent->ChildPushBack(view);

    // The first parent brings the native child window, over the view.
    SubWindow* sub = view->GetSubWindow();
    ASSERT_TRUE(sub);
    HWND h = view->GetPlatformWindow(false);
    ASSERT_TRUE(h);
    EXPECT_EQ(h, sub->GetPlatformWindow(false));
    wchar_t title[32] = {};
    GetWindowTextW(h, title, 32);
    EXPECT_EQ(std::wstring(title), L"SubWindow");
    EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(h), window->Handle());
    HWND label = CreateWindowExW(0, L"STATIC", L"host", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, h, nullptr, nullptr,
                                 nullptr);
    ASSERT_TRUE(label);

    struct Case {
        const char* name;
        std::function<void()> change;
        RectT<long> rect;
        RectT<long> visibleRect; // cut to the view's own area, edges to the nearest pixel
        bool visible;
    } cases[] = {
        {"placed over the view", [] {}, RectT<long>(150, 170, 100, 50), RectT<long>(150, 170, 100, 50), true},
        {"the view moves, in whole pixels",
         [&] { view->UI_SetLocalRectF(RectT<float>(35.5f, 40.5f, 10.2f, 10.2f)); }, RectT<long>(156, 171, 11, 11),
         RectT<long>(156, 171, 10, 10), true},
        {"an ancestor moves", [&] { parent->UI_SetLocalRectF(RectT<float>(40, 50, 300, 200)); },
         RectT<long>(176, 191, 11, 11), RectT<long>(176, 191, 10, 10), true},
        {"an ancestor scales", [&] { parent->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 2, 2)); },
         RectT<long>(211, 231, 22, 22), RectT<long>(211, 231, 20, 20), true},
        {"an ancestor hides", [&] { parent->UI_Show(false); }, RectT<long>(211, 231, 22, 22), RectT<long>(),
         false},
        {"it shows again", [&] { parent->UI_Show(true); }, RectT<long>(211, 231, 22, 22),
         RectT<long>(211, 231, 20, 20), true},
        {"the view hides", [&] { view->UI_Show(false); }, RectT<long>(211, 231, 22, 22), RectT<long>(), false},
        {"an empty view is not shown",
         [&] {
             view->UI_Show(true);
             view->UI_SetLocalRectF(RectT<float>(35.5f, 40.5f, 0, 10));
         },
         RectT<long>(211, 231, 0, 20), RectT<long>(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        EXPECT_EQ(ScreenRect(h), k.rect);
        EXPECT_EQ(bool(IsWindowVisible(h)), k.visible);
        EXPECT_EQ(ClipRects(*window), k.visible ? OneGlobalRect(k.visibleRect) : ClipList());
    }
    EXPECT_EQ(ScreenRect(label).TopLeft(), PointT<long>(211, 231));

    // A collapsed ancestor cannot be undone for the visible rectangle.
    view->UI_SetLocalRectF(RectT<float>(30, 40, 100, 50));
    parent->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 1, 0));
    EXPECT_TRUE(RaisesError([&] { UI_GetGlobalVisibleRect(sub); }, 107, 0));
    parent->UI_SetMatrix(ScaleMatrixT<float>());

    // Moved into another window the view keeps its sub window, which moves
    // along; out of any tree it hides but stays where it is.
    TestWindowP second = SecondWindow();
    parent->ChildRemove(intrusive_ptr<UI_Node>(view));
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_EQ(GetParent(h), window->Handle());
    second->ChildPushBack(view);
    EXPECT_EQ(view->GetSubWindow(), sub);
    EXPECT_EQ(GetParent(h), second->Handle());
    EXPECT_EQ(ScreenRect(h), RectT<long>(630, 140, 100, 50));
    EXPECT_TRUE(IsWindowVisible(h));
    second->ChildRemove(intrusive_ptr<UI_Node>(view));
}

TEST_F(HostedWindows, SubWindowOwnershipAndABirthOutsideAnyWindow)
{
    // Released, the native window outlives the view.
    HWND released = nullptr;
    HWND owned = nullptr;
    {
        intrusive_ptr<UI_SubWindowView> a(new UI_SubWindowView), b(new UI_SubWindowView);
        for (auto& v : {a, b}) {
            v->UI_SetLocalRectF(RectT<float>(0, 0, 20, 20));
            v->UI_Show(true);
            parent->ChildPushBack(v);
        }
        released = a->GetPlatformWindow(false);
        owned = b->GetPlatformWindow(false);
        a->ReleaseWindowOwnership();
        parent->DeleteChildren();
    }
    ASSERT_TRUE(released);
    EXPECT_TRUE(IsWindow(released));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(GetParent(released), window->Handle());
    EXPECT_FALSE(GetPropW(released, L"zarnui::ui::OS_Window::property"));
    strays.push_back(released);

    // Made under a view outside any window, the sub window waits as a hidden
    // popup and becomes a child when the tree joins a window.
    intrusive_ptr<UI_SubView> loose = MakeView(RectT<float>(5, 5, 50, 50));
    intrusive_ptr<UI_SubWindowView> view(new UI_SubWindowView);
    view->UI_SetLocalRectF(RectT<float>(1, 2, 30, 20));
    view->UI_Show(true);
    loose->ChildPushBack(view);
    HWND h = view->GetPlatformWindow(false);
    ASSERT_TRUE(h);
    EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(h));
    parent->ChildPushBack(loose);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_EQ(GetParent(h), window->Handle());
    EXPECT_EQ(ScreenRect(h), RectT<long>(126, 137, 30, 20));
    EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(HostedWindows, SubWindowPassesPointerEventsToItsProxy)
{
    std::vector<std::string> log;
    EventNodeP proxy = MakeEventNode("proxy", RectT<float>(0, 0, 50, 50), ScaleMatrixT<float>(200, 100, 1, 1));
    proxy->handlesMouse = true;
    proxy->handlesCursor = true;
    EventNodeP holder = MakeEventNode("holder", RectT<float>(0, 0, 300, 300));
    holder->ChildPushBack(proxy);
    window->ChildPushBack(holder);
    proxy->AttachLog(&log);
    holder->AttachLog(&log);

    intrusive_ptr<UI_SubWindowView> view(new UI_SubWindowView);
    view->UI_SetLocalRectF(RectT<float>(30, 40, 100, 50));
    view->UI_Show(true);
    parent->ChildPushBack(view);
    SubWindow* sub = view->GetSubWindow();

    // Without a proxy nothing is handled there.
    EXPECT_FALSE(sub->UI_DoMouseEvent(sub, Mouse(MouseEvent::kActionDown, 5, 6)));
    EXPECT_FALSE(sub->UI_DoCursor(sub, PointT<float>(5, 6), Flags<unsigned char>(0)));

    // The click at (5, 6) in the sub window is at (155, 176) on screen; the
    // proxy's origin is at (300, 200) there.
    view->SetProxy(proxy.get());
    EXPECT_EQ(sub->GetProxyOrParent(), proxy.get());
    EXPECT_TRUE(sub->UI_DoMouseEvent(sub, Mouse(MouseEvent::kActionDown, 5, 6)));
    EXPECT_TRUE(sub->UI_DoCursor(sub, PointT<float>(5, 6), Flags<unsigned char>(0)));
    EXPECT_EQ(log, (std::vector<std::string>{"proxy:mouse proxy -145,-24", "proxy:cursor OS_Window 5,6"}));

    // A proxy that previews its children's events hands them to its parent.
    log.clear();
    holder->handlesMouse = true;
    proxy->UI_SetStateFlags(Flags<unsigned long>(UI_Node::kStatePreviewChildEvents));
    EXPECT_EQ(sub->GetProxyOrParent(), holder.get());
    EXPECT_TRUE(sub->UI_DoMouseEvent(sub, Mouse(MouseEvent::kActionDown, 5, 6)));
    EXPECT_EQ(log, (std::vector<std::string>{"holder:mouse holder 55,76"}));
    proxy->AttachLog(nullptr);
    holder->AttachLog(nullptr);
}
