// The drop target over a real library window, its platform calls made
// directly: attaching, finding the node under the point, the enter, over,
// leave and drop calls a node gets, the effects, a disabled window, nodes
// taken out of the tree during a drag, and errors raised by a node.
#include "DataTransferTestSupport.h"

#include "OS_DropTarget.h"
#include "OS_SendData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zarntest;
using namespace zarnui::datatransfer;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_Node;

namespace {

// The window's client area starts at this screen point.
const long kLeft = 100;
const long kTop = 100;

POINTL Screen(long x, long y) { return POINTL{kLeft + x, kTop + y}; }

class DropTargetTest : public ::testing::Test {
protected:
    // One window for the whole suite: destroying a window is slow here.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        window = new DropWindow;
        window->Create(RectT<long>(kLeft, kTop, 300, 200));
    }
    static void TearDownTestSuite()
    {
        window.reset();
        OleUninitialize();
    }

    // Window children, in window coordinates:
    //   panel (20,10 150x150, wants) holding leaf (10,10 40x40, scale 2, does not want)
    //   b (200,0 80x80, wants)
    //   native (200,100 80x40, wants, gets its own native events)
    //   hidden (0,0 300x200, wants, hidden) in front of everything
    void SetUp() override
    {
        ASSERT_NE(window->Handle(), nullptr);
        window->wants = false;
        window->calls = &calls;
        panel = new DragNode("panel", RectT<float>(20, 10, 150, 150), &calls);
        leaf = new DragNode("leaf", RectT<float>(10, 10, 40, 40), &calls, 2);
        leaf->wants = false;
        b = new DragNode("b", RectT<float>(200, 0, 80, 80), &calls);
        native = new DragNode("native", RectT<float>(200, 100, 80, 40), &calls);
        native->SetReceivesEventsFromOS(true);
        hidden = new DragNode("hidden", RectT<float>(0, 0, 300, 200), &calls);
        hidden->UI_Show(false);
        panel->ChildPushBack(leaf);
        for (DragNodeP n : {panel, b, native, hidden})
            window->ChildPushBack(n);
        target.reset(new OS_DropTarget);
        ASSERT_TRUE(target->AttachToWindow(window.get()));
        ASSERT_TRUE(send.PutText(UTF16String(L"dragged text")));
        data = send.GetDataObject();
    }
    void TearDown() override
    {
        target.reset();
        EnableWindow(window->Handle(), TRUE);
        window->DeleteChildren();
        window->calls = nullptr;
    }

    DWORD Enter(POINTL p)
    {
        DWORD effect = 77;
        EXPECT_EQ(target->DragEnter(data, MK_LBUTTON, p, &effect), S_OK);
        return effect;
    }
    DWORD Over(POINTL p)
    {
        DWORD effect = 77;
        EXPECT_EQ(target->DragOver(MK_LBUTTON, p, &effect), S_OK);
        return effect;
    }
    DWORD Drop(POINTL p)
    {
        DWORD effect = 77;
        EXPECT_EQ(target->Drop(data, 0, p, &effect), S_OK);
        return effect;
    }
    std::string Calls()
    {
        std::string out;
        for (const std::string& c : calls)
            out += (out.empty() ? "" : " | ") + c;
        calls.clear();
        return out;
    }

    static DropWindowP window;
    std::vector<std::string> calls;
    DragNodeP panel, leaf, b, native, hidden;
    std::unique_ptr<OS_DropTarget> target;
    OS_SendData send;
    IDataObject* data = nullptr;
};

DropWindowP DropTargetTest::window;

TEST_F(DropTargetTest, AttachingRegistersWithOneWindowAtATime)
{
    // SetUp attached it: a second attach, or another target on the same window, fails.
    EXPECT_FALSE(target->AttachToWindow(window.get()));
    OS_DropTarget other;
    EXPECT_FALSE(other.AttachToWindow(window.get()));
    EXPECT_EQ(other.GetAttachedWindow(), nullptr);
    EXPECT_EQ(other.GetAttachedHandle(), nullptr);
    EXPECT_FALSE(other.AttachToWindow(nullptr));
    // A window node without a native window has no handle to register.
    DropWindowP unborn(new DropWindow);
    EXPECT_FALSE(other.AttachToWindow(unborn.get()));
    EXPECT_EQ(other.GetAttachedWindow(), nullptr);

    // Once detached, the window takes another target, and the first can come back.
    target->DetachFromWindow();
    EXPECT_EQ(target->GetAttachedWindow(), nullptr);
    ASSERT_TRUE(other.AttachToWindow(window.get()));
    EXPECT_EQ(other.GetAttachedWindow(), window.get());
    EXPECT_EQ(other.GetAttachedHandle(), window->Handle());
    other.DetachFromWindow();
    EXPECT_TRUE(target->AttachToWindow(window.get()));
}

TEST_F(DropTargetTest, TheNodeUnderThePointThatWantsTheDragIsFound)
{
    struct Case {
        const char* name;
        long x, y;     // in the window
        bool rootWants;
        const char* expected;
        float localX, localY;
    };
    // Over the leaf at window (38, 26): panel (18, 16), leaf (4, 3).
    const Case cases[] = {
        {"leaf that does not want inside a panel that does", 38, 26, false, "panel", 18, 16},
        {"panel beside the leaf", 120, 100, false, "panel", 100, 90},
        {"node with its own native events", 210, 110, false, "native", 10, 10},
        {"nothing there, root does not want", 190, 190, false, nullptr, 0, 0},
        {"nothing there, root wants", 190, 190, true, "window", 190, 190},
        {"leaf, root wants: the panel is nearer", 38, 26, true, "panel", 18, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->wants = c.rootWants;
        PointT<float> local(-1, -1);
        UI_Node* found = OS_DropTargetBase::FindDropTargetNode(
            *window, PointT<float>(float(kLeft + c.x), float(kTop + c.y)), &local);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->UI_GetNodeID(), c.expected);
        EXPECT_EQ(local, PointT<float>(c.localX, c.localY));
    }
}

TEST_F(DropTargetTest, NodesGetEnterOverLeaveAndDropAsTheDragMoves)
{
    EXPECT_EQ(Enter(Screen(38, 26)), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Calls(), "panel:enter 18,16");
    EXPECT_EQ(target->GetCurrentTargetNode(), panel.get());
    Over(Screen(39, 26));
    EXPECT_EQ(Calls(), "panel:over 19,16");
    // To another node: the first leaves, the second enters (no over).
    Over(Screen(210, 20));
    EXPECT_EQ(Calls(), "panel:leave | b:enter 10,20");
    // Over nothing that wants it: leave, and no effect.
    EXPECT_EQ(Over(Screen(190, 190)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Calls(), "b:leave");
    EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);
    Over(Screen(210, 20));
    EXPECT_EQ(Calls(), "b:enter 10,20");
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(Calls(), "b:leave");
    EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);

    // A drop goes to the current target in its coordinates; no leave follows.
    Enter(Screen(38, 26));
    EXPECT_EQ(Drop(Screen(40, 30)), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Calls(), "panel:enter 18,16 | panel:drop 20,20");
    EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(Calls(), "");
    // Without a current target a drop is refused.
    EXPECT_EQ(Drop(Screen(40, 30)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Calls(), "");
}

TEST_F(DropTargetTest, TheNodesAnswerBecomesThePlatformsEffect)
{
    struct Case {
        const char* name;
        bool handles;
        long answer;
        DWORD expected;
    };
    const Case cases[] = {
        {"copy", true, 1, DROPEFFECT_COPY},
        {"move", true, 4, DROPEFFECT_MOVE},
        {"link", true, 8, DROPEFFECT_LINK},
        {"the native move value is no library effect", true, 2, DROPEFFECT_NONE},
        {"none", true, 0, DROPEFFECT_NONE},
        {"two effects at once", true, 1 | 4, DROPEFFECT_NONE},
        {"not handled", false, 4, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->handles = c.handles;
        b->answer = c.answer;
        EXPECT_EQ(Enter(Screen(210, 20)), c.expected);
        EXPECT_EQ(Over(Screen(211, 20)), c.expected);
        EXPECT_EQ(Drop(Screen(212, 20)), c.expected);
        target->DragLeave();
    }
}

TEST_F(DropTargetTest, TheNodeReadsTheDraggedData)
{
    UTF16String seen;
    b->hook = [&](const std::string& what, OS_ReceiveData* d) {
        if (what == "drop") {
            EXPECT_TRUE(d->HasType(kUnicodeTextType));
            d->GetText(seen);
        }
    };
    Enter(Screen(210, 20));
    Drop(Screen(210, 20));
    EXPECT_EQ(seen, UTF16String(L"dragged text"));
}

TEST_F(DropTargetTest, ADisabledWindowRefusesEveryDragSilently)
{
    EnableWindow(window->Handle(), FALSE);
    EXPECT_EQ(Enter(Screen(210, 20)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Over(Screen(210, 20)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Drop(Screen(210, 20)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(Calls(), "");

    EnableWindow(window->Handle(), TRUE);
    EXPECT_EQ(Enter(Screen(210, 20)), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Calls(), "b:enter 10,20");
}

TEST_F(DropTargetTest, ANullDataObjectFailsEnterAndDrop)
{
    DWORD effect = 77;
    EXPECT_EQ(target->DragEnter(nullptr, 0, Screen(210, 20), &effect), E_FAIL);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    effect = 77;
    EXPECT_EQ(target->Drop(nullptr, 0, Screen(210, 20), &effect), E_FAIL);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Calls(), "");
}

TEST_F(DropTargetTest, ANodeTakenOutOfTheTreeDuringADragIsNeverCalledAgain)
{
    std::vector<std::string> destroyed;
    b->AttachDestroyedLog(&destroyed);
    Enter(Screen(210, 20));
    EXPECT_EQ(Calls(), "b:enter 10,20");
    window->ChildRemove(b);
    UI_Node* removed = b.get();
    b.reset(); // only the drop target may still hold it
    EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);

    // Moving on to another node gives no leave to the removed one ...
    Over(Screen(38, 26));
    EXPECT_EQ(Calls(), "panel:enter 18,16");
    // ... and it is let go once forgotten.
    EXPECT_EQ(destroyed, std::vector<std::string>{"b"});
    (void)removed;

    // Removed while current: neither a drop nor a leave reaches it.
    Over(Screen(38, 26));
    Calls();
    window->ChildRemove(panel);
    EXPECT_EQ(Drop(Screen(38, 26)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(Calls(), "");

    // A node that takes itself out while entered gets no leave either.
    native->hook = [&](const std::string& what, OS_ReceiveData*) {
        if (what == "enter")
            window->ChildRemove(native);
    };
    Enter(Screen(210, 110));
    EXPECT_EQ(Calls(), "native:enter 10,10");
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(Calls(), "");
}

TEST_F(DropTargetTest, ANodeLeavingMakesTheNextNodeGoToo)
{
    // The node left takes the one about to be entered out of the tree.
    b->hook = [&](const std::string& what, OS_ReceiveData*) {
        if (what == "leave")
            window->ChildRemove(panel);
    };
    Enter(Screen(210, 20));
    EXPECT_EQ(Over(Screen(38, 26)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Calls(), "b:enter 10,20 | b:leave");
    EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);
}

TEST_F(DropTargetTest, AnErrorRaisedByANodeStaysOnThisSideOfThePlatform)
{
    zarncore::config::ErrorManager& errors = zarncore::config::ErrorManager::Get();
    const size_t reports = errors.GetReportCount();
    b->hook = [](const std::string& what, OS_ReceiveData*) {
        if (what != "leave")
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/zarntest/Drag=Drag failed.", 103,
                                         99);
    };
    DWORD effect = 77;
    EXPECT_EQ(target->DragEnter(data, 0, Screen(210, 20), &effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    effect = 77;
    EXPECT_EQ(target->DragOver(0, Screen(210, 20), &effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    effect = 77;
    EXPECT_EQ(target->Drop(data, 0, Screen(210, 20), &effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    ASSERT_EQ(errors.GetReportCount(), reports + 3);
    EXPECT_EQ(errors.GetReports().back().code, 99);
}

} // namespace
