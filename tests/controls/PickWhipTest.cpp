// Pick whips without a drag: the library's picture for each hover and icon
// type, the process-wide active pick whip, the presses a pick whip leaves
// alone, a listener that fails before any drag began, and the whip-back's
// frame wait across a wrap of the tick counter. Whatever runs a drag or draws
// the line on the screen is in DesktopPickWhipTest.cpp: it would reach the
// windows of the tests running beside these.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "PickWhipTestSupport.h"

#include "../ui/NodeTestSupport.h"

#include "UI_PickWhip_Private.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::IsWhipBackWaitOver;

namespace {

// The using-declaration makes GetImage callable from the tests without overriding it, so they see
// the button's own choice of picture.
class PickWhipWithPicture : public RecordingPickWhip {
public:
    using RecordingPickWhip::GetImage;
};

// A root that draws with the GDI+ supplier, as a window does.
class DrawingRoot : public TimerRoot {
public:
    // The supplier is kept as a plain pointer and not owned, so it has to outlive the root. The
    // fixture passes the one from its base class, which is constructed before the members and
    // destroyed after them.
    explicit DrawingRoot(const SupplierInterface* supplier) : mSupplier(supplier) {}
    const SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const SupplierInterface* mSupplier;
};

class PickWhipTest : public GdiDrawingTest {
protected:
    PickWhipTest() : root(new DrawingRoot(Supplier())), whip(new PickWhipWithPicture)
    {
        whip->UI_SetLocalRectF(RectT<float>(10, 10, 24, 24));
        whip->UI_Show(true);
        root->ChildPushBack(whip);
    }
    ~PickWhipTest() override
    {
        // Capture is ended while the nodes still exist, and only then is the tree emptied. The
        // destructor body runs before any member is destroyed, so manager, root and whip are all
        // still usable here.
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    void Hover(bool over)
    {
        // The point (20, 20) lies inside the rectangle the constructor gave the pick whip, while x
        // = 300 is far to its right. The event goes through the root, so the hover state changes
        // by way of the tree.
        const float x = over ? 20.0f : 300.0f;
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, 20, 0, 0));
    }
    const ImageInterface* Library(const char* name)
    {
        return manager.GetImage(Supplier(), name, kImageFilePNG);
    }

    // Declared before root and whip, so it is constructed before the nodes and destroyed after
    // them.
    TestNodeManager manager;
    intrusive_ptr<DrawingRoot> root;
    intrusive_ptr<PickWhipWithPicture> whip;
    std::vector<std::string> puts;
};

} // namespace

TEST_F(PickWhipTest, ThePictureIsTheLibrarysPickWhipForTheHoverAndIconType)
{
    struct Case {
        const char* name;
        bool hover;
        bool dark;
        const char* image;
    };
    const Case cases[] = {
        {"not hovered", false, false, "JX5_Pickwhip_N"},
        {"hovered", true, false, "JX5_Pickwhip_R"},
        {"not hovered, dark icons", false, true, "JX5_Pickwhip_N_D"},
        {"hovered, dark icons", true, true, "JX5_Pickwhip_R_D"},
    };
    EXPECT_EQ("UI_PictureButton", whip->UI_GetNodeID());
    EXPECT_TRUE(whip->IsSpringLoaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Theme colour 282 switches the icon type: white gives dark icons and black does not. The
        // assertion on GetIconType below confirms the switch before any picture is compared.
        mTheme.Get().SetColor(282, c.dark ? ColorRGBA(1, 1, 1, 1) : ColorRGBA(0, 0, 0, 1));
        Hover(c.hover);
        ASSERT_EQ(c.dark, zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark);
        const ImageInterface* expected = Library(c.image);
        ASSERT_NE(nullptr, expected);
        // Compares pointers, not pixels: the button must hand out the same image object that the
        // manager returns for that name.
        EXPECT_EQ(expected, whip->GetImage());
        EXPECT_EQ(RectT<long>(0, 0, expected->GetWidth(), expected->GetHeight()), whip->GetImageRect());
        Hover(false);
    }
    mTheme.Get().SetColor(282, TestColour(282));
}

TEST_F(PickWhipTest, OutsideADrawingTreeThereIsNoPicture)
{
    // Never added to a root, so no ancestor can provide a draw supplier.
    const intrusive_ptr<PickWhipWithPicture> alone(new PickWhipWithPicture);
    EXPECT_EQ(nullptr, alone->GetImage());
}

TEST_F(PickWhipTest, SetActiveAnswersThePreviousPickWhipAndAGoneOneIsNoLongerActive)
{
    // The active pick whip is shared by the whole process, so one left over from elsewhere would
    // spoil the answers expected below.
    ASSERT_EQ(nullptr, UI_PickWhipBase::GetActive());
    intrusive_ptr<RecordingPickWhip> other(new RecordingPickWhip);
    EXPECT_EQ(nullptr, UI_PickWhipBase::SetActive(whip.get()));
    EXPECT_EQ(whip.get(), UI_PickWhipBase::SetActive(other.get()));
    EXPECT_EQ(other.get(), UI_PickWhipBase::GetActive());
    // Drops the test's reference without calling SetActive. The slot must then read null, and the
    // earlier whip does not become active again.
    other.reset();
    EXPECT_EQ(nullptr, UI_PickWhipBase::GetActive());
    EXPECT_EQ(nullptr, UI_PickWhipBase::SetActive(nullptr));
}

TEST_F(PickWhipTest, OnlyALeftPressAimedAtThePickWhipItselfIsTaken)
{
    struct Case {
        const char* name;
        bool atRoot;
        MouseEvent event;
    };
    const Case cases[] = {
        {"a press aimed at another node", true, Mouse(MouseEvent::kActionDown, 20, 20)},
        {"a move", false, Mouse(MouseEvent::kActionMove, 20, 20)},
        {"a release", false, Mouse(MouseEvent::kActionUp, 20, 20)},
        {"a middle press", false, Mouse(MouseEvent::kActionDown, 20, 20, MouseEvent::kMiddleButton)},
    };
    whip->NotifyPutSendData(TextPutter(&puts, "listener", L"never"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each event is delivered to the pick whip, and only the target argument differs. The cast
        // gives both branches of the conditional a common type, as neither node class converts to
        // the other.
        zarnui::ui::UI_Node* target = c.atRoot ? static_cast<zarnui::ui::UI_Node*>(root.get()) : whip.get();
        EXPECT_FALSE(whip->UI_DoMouseEvent(target, c.event));
        EXPECT_TRUE(puts.empty());
        EXPECT_TRUE(whip->calls.empty());
        EXPECT_EQ(0u, whip->InstalledTimerCount());
        EXPECT_FALSE(whip->GetDownState());
        EXPECT_FALSE(manager.HasInputCapture());
    }
}

TEST_F(PickWhipTest, AListenerThatFailsEndsThePressBeforeAnyDragAndItsErrorPassesOn)
{
    ScOleRunning ole;
    std::vector<std::string> log;
    whip->NotifyPutSendData(TextPutter(&log, "first", L"text"));
    whip->NotifyPutSendData(boost::make_shared<UI_PickWhipButton::PutSendDataFunction::element_type>(
        [](intrusive_ptr<UI_PickWhipButton>, zarnui::datatransfer::OS_SendDataBase*) {
            throw std::runtime_error("listener failed");
        }));
    // Registered after the throwing listener, so its absence from the log shows that the exception
    // stops the remaining ones.
    whip->NotifyPutSendData(TextPutter(&log, "after the failure", L"text"));
    EXPECT_THROW(whip->UI_DoMouseEvent(whip.get(), Mouse(MouseEvent::kActionDown, 20, 20)), std::runtime_error);
    // The exact entry also shows that the listener received a button and data, since TextPutter
    // appends a note when either is null.
    EXPECT_EQ(std::vector<std::string>{"first"}, log);
    EXPECT_TRUE(whip->calls.empty()) << "no feedback began";
    EXPECT_EQ(nullptr, UI_PickWhipBase::GetActive());
    EXPECT_EQ(0u, whip->InstalledTimerCount());
    EXPECT_FALSE(whip->GetDownState());
    EXPECT_FALSE(manager.HasInputCapture());
}

TEST(PickWhipWhipBack, AFrameWaitEndsAfterItsDelayEvenWhenTheTickCounterWraps)
{
    struct Case {
        const char* name;
        std::uint32_t start, now;
        bool over;
    };
    // The delay is 16 ticks and its end is inclusive: 15 elapsed is short, 16 is over. Elapsed
    // time is the unsigned 32-bit difference, so from 0xFFFFFFF8 to 0x00000008 counts as 16
    // although the later value is smaller, and 0x00000007 gives 15.
    const Case cases[] = {
        {"just begun", 1000, 1000, false},
        {"one tick short", 1000, 1015, false},
        {"reached", 1000, 1016, true},
        {"long over", 1000, 90000, true},
        {"wrapped, short", 0xFFFFFFF8u, 0x00000007u, false},
        {"wrapped, reached", 0xFFFFFFF8u, 0x00000008u, true},
        {"started right at the wrap", 0xFFFFFFFFu, 0x0000000Fu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.over, IsWhipBackWaitOver(c.start, c.now, 16));
    }
}
