// Text edits whose native windows were made before the window of their tree:
// a host fills its tree first and makes its window afterwards, and each
// edit (one straight in the host, one inside a sub-view, one in a scroll
// view's content) must then lie inside the host's window at its node's
// place, paint there and take typing. The same holds when the window comes
// first. Nodes that hold no native window hear nothing of the window being
// made.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "ThemeColoursSupport.h"

#include "UI_ScrollView.h"
#include "UI_SubView.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_ScrollView;
using zarnui::controls::UI_TextEdit;
using zarnui::ui::UI_SubView;

namespace {

const unsigned kEditBackground = 0x2A7B4C;

class Edit : public NativeWindowEdit<UI_TextEdit> {
public:
    Edit() : NativeWindowEdit<UI_TextEdit>(0, zarnui::controls::kEditTextAlignLeft) {}
};

// A sub-view that counts the changes of parent it hears.
class CountingView : public UI_SubView {
public:
    void UI_NodeChanged(NodeChange change) override
    {
        UI_SubView::UI_NodeChanged(change);
        if (change == kParentChanged)
            ++parentChanges;
    }
    int parentChanges = 0;
};

class DesktopNativeChildReparentTest : public DesktopHostFixture {
protected:
    DesktopNativeChildReparentTest() { theme.SetRgb(278, kEditBackground); }
    ~DesktopNativeChildReparentTest() override { CloseHost(); }

    enum Order { kTreeFirst, kWindowFirst };

    // The host's tree: an edit in the host, one in a sub-view and one in a
    // scrolled scroll view's content, with plain views beside them.
    void BuildTree()
    {
        plain = intrusive_ptr<Edit>(new Edit);
        AddToHost(plain, RectT<float>(10, 10, 160, 24));

        intrusive_ptr<UI_SubView> group(new UI_SubView);
        AddToHost(group, RectT<float>(10, 50, 220, 60));
        nested = intrusive_ptr<Edit>(new Edit);
        nested->UI_SetLocalRectF(RectT<float>(30, 20, 160, 24));
        nested->UI_Show(true);
        group->ChildPushBack(nested);
        intrusive_ptr<CountingView> beside(new CountingView);
        beside->UI_SetLocalRectF(RectT<float>(0, 0, 20, 20));
        beside->UI_Show(true);
        group->ChildPushBack(beside);
        quiet.push_back(beside);

        scroll = intrusive_ptr<UI_ScrollView>(new UI_ScrollView(0, nullptr));
        AddToHost(scroll, RectT<float>(10, 130, 260, 120));
        scroll->SetContentRectF(RectT<float>(0, 0, 600, 400));
        scroll->Update();
        scrolled = intrusive_ptr<Edit>(new Edit);
        const RectT<float> away(300, 200, 160, 24);
        scrolled->UI_SetLocalRectF(away);
        scrolled->UI_Show(true);
        scroll->GetContentView()->ChildPushBack(scrolled);
        // Scrolled both ways, so the edit's place is not its content place.
        scroll->ScrollIntoView(away, false);

        intrusive_ptr<CountingView> lone(new CountingView);
        AddToHost(lone, RectT<float>(300, 10, 40, 40));
        quiet.push_back(lone);
    }

    void MakeWindow()
    {
        host->UI_CreateWindow(zarnui::UTF16String(L"reparent"), DesktopFrame(), HostWindowRect(), WS_CHILD, 0);
        hwnd = host->GetPlatformWindow();
    }

    void Build(Order order)
    {
        host = intrusive_ptr<PressLoggingWindow>(new PressLoggingWindow(supplier.get()));
        if (order == kWindowFirst)
            MakeWindow();
        BuildTree();
        // Outside any native window nothing of an edit may show.
        if (order == kTreeFirst) {
            for (const Edit* e : Edits())
                EXPECT_FALSE(IsWindowVisible(e->Native()));
        }
        for (const intrusive_ptr<CountingView>& v : quiet)
            heardBefore.push_back(v->parentChanges);
        if (order == kTreeFirst)
            MakeWindow();
        ShowHost();
        PumpUntil([this] { return InTheHost(Edits()); }, 5000);
    }

    std::vector<Edit*> Edits() const { return {plain.get(), nested.get(), scrolled.get()}; }

    // Whether each edit's native window is a shown child of the host.
    bool InTheHost(const std::vector<Edit*>& edits) const
    {
        for (const Edit* e : edits)
            if (!e->Native() || !IsChild(hwnd, e->Native()) || !IsWindowVisible(e->Native()))
                return false;
        return true;
    }

    // The host's pixels once the middle of each edit shows its background,
    // or after a limit a loaded machine does not reach.
    void CaptureOncePainted(const std::vector<Edit*>& edits)
    {
        PumpUntil(
            [&] {
                Capture();
                for (const Edit* e : edits) {
                    RECT r;
                    GetWindowRect(e->Native(), &r);
                    POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                    ScreenToClient(hwnd, &middle);
                    if (middle.x < 0 || middle.y < 0 || middle.x >= pixels->Width() || middle.y >= pixels->Height() ||
                        pixels->At(middle.x, middle.y) != kEditBackground)
                        return false;
                }
                return true;
            },
            5000);
    }

    // Each edit's native window lies in the host, inside the node's place
    // and the host's client area, and shows the edit's background there.
    void ExpectEditsInTheHost()
    {
        CaptureOncePainted(Edits());
        const char* names[] = {"in the host", "in a sub-view", "in a scroll view"};
        const std::vector<Edit*> edits = Edits();
        for (std::size_t i = 0; i < edits.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const HWND native = edits[i]->Native();
            ASSERT_TRUE(native);
            EXPECT_TRUE(IsChild(hwnd, native));
            EXPECT_TRUE(IsWindowVisible(native));

            RECT r;
            GetWindowRect(native, &r);
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            MapWindowPoints(nullptr, hwnd, corners, 2);
            const RectT<float> node =
                host->UI_GlobalToLocalF(edits[i]->UI_LocalToGlobalF(edits[i]->UI_GetLocalRectF(false)));
            EXPECT_GT(corners[1].x - corners[0].x, 100);
            EXPECT_GT(corners[1].y - corners[0].y, 10);
            EXPECT_GE(corners[0].x, node.left);
            EXPECT_GE(corners[0].y, node.top);
            EXPECT_LE(corners[1].x, node.left + node.width);
            EXPECT_LE(corners[1].y, node.top + node.height);
            EXPECT_GE(corners[0].x, 0);
            EXPECT_GE(corners[0].y, 0);
            EXPECT_LE(corners[1].x, pixels->Width());
            EXPECT_LE(corners[1].y, pixels->Height());

            // The native edit's background, right of its (empty) text, in
            // the host's own pixels.
            const int y = (corners[0].y + corners[1].y) / 2;
            EXPECT_EQ(RgbText(pixels->At(corners[1].x - 6, y)), RgbText(kEditBackground));
            EXPECT_EQ(RgbText(pixels->At((corners[0].x + corners[1].x) / 2, y)), RgbText(kEditBackground));
        }
    }

    // A click into each edit and keys typed reach it.
    void ExpectTypingWorks()
    {
        const char* keys[] = {"AB", "CD", "EF"};
        const char* typed[] = {"ab", "cd", "ef"};
        const std::vector<Edit*> edits = Edits();
        for (std::size_t i = 0; i < edits.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            ClickIntoEdit(*edits[i], 40, 12);
            TypeKeys(keys[i]);
            PumpUntil([&] { return Text(edits[i]->GetValue()) == typed[i]; }, 5000);
            TapKey(VK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return !edits[i]->UI_HasKeyboardFocus(false); }, 5000));
            EXPECT_EQ(Text(edits[i]->GetValue()), typed[i]);
        }
    }

    ScThemeColours theme;
    intrusive_ptr<Edit> plain, nested, scrolled;
    intrusive_ptr<UI_ScrollView> scroll;
    std::vector<intrusive_ptr<CountingView>> quiet;
    std::vector<int> heardBefore;
};

} // namespace

TEST_F(DesktopNativeChildReparentTest, EditsOfATreeBuiltBeforeItsWindowMoveIntoTheWindow)
{
    Build(kTreeFirst);
    EXPECT_GT(scroll->GetViewedContentRectF().left, 0);
    EXPECT_GT(scroll->GetViewedContentRectF().top, 0);
    ExpectEditsInTheHost();
    // Only the nodes on the way to a native window were told.
    for (std::size_t i = 0; i < quiet.size(); ++i)
        EXPECT_EQ(quiet[i]->parentChanges, heardBefore[i]) << i;
    ExpectTypingWorks();
}

TEST_F(DesktopNativeChildReparentTest, EditsAddedToATreeWhoseWindowIsMadeLieInTheWindow)
{
    Build(kWindowFirst);
    ExpectEditsInTheHost();
    ExpectTypingWorks();
}

TEST_F(DesktopNativeChildReparentTest, AnEditAddedAfterTheWindowShowsJoinsTheEditsMovedIn)
{
    Build(kTreeFirst);
    intrusive_ptr<Edit> late(new Edit);
    AddToHost(late, RectT<float>(300, 60, 150, 24));
    ASSERT_TRUE(late->Native());
    PumpUntil([&] { return InTheHost({late.get()}); }, 5000);
    CaptureOncePainted({late.get()});
    EXPECT_TRUE(IsChild(hwnd, late->Native()));
    RECT r;
    GetWindowRect(late->Native(), &r);
    POINT origin = {r.left, r.top};
    ScreenToClient(hwnd, &origin);
    EXPECT_GE(origin.x, 300);
    EXPECT_GE(origin.y, 60);
    EXPECT_LT(origin.x, 310);
    EXPECT_LT(origin.y, 66);
    EXPECT_EQ(RgbText(pixels->At(300 + 140, 60 + 12)), RgbText(kEditBackground));
    ExpectEditsInTheHost();
}
