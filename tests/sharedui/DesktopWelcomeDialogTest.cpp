// The welcome screen run modally on the desktop as a host runs it, driven
// from inside its loop by a thread timer: the laid-out window and its parts,
// pictures read back, the pressed and hovered action button, clicks on the
// recent items over and beside their text with the cursor shown there, key
// commands typed with Caps Lock and Shift, the close box, and the screen
// ended from a timer. A watchdog ends a screen that stays open and fails
// the test.
#include "WelcomeTestSupport.h"

#include "../ui/DialogTestSupport.h"

#include "DesktopFrame.h"
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "PinxelHandles.h"
#include "UI_Button.h"
#include "UI_Theme.h"
#include "WelcomeDialogViews_Private.h"
#include "WindowPixels.h"
#include "ZARNWelcomeDlog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::sharedui::ButtonArea;
using zarnui::sharedui::CmdButton;
using zarnui::sharedui::MRUHotTextBtn;
using zarnui::sharedui::ZARNWelcomeDlog;
using zarnui::ui::UI_Node;
typedef DialogDriver::Step Step;

namespace {

// What ExecDlog answers when the watchdog had to end the screen.
const long kWatchdogAnswer = -999;

UTF16String U(const char* text) { return zarncore::utility::UTF8to16(text); }

// Ends the running screen once the time has passed.
class Watchdog {
public:
    explicit Watchdog(UINT ms = 12000) { mTimer = SetTimer(nullptr, 0, ms, &Fire); }
    ~Watchdog() { KillTimer(nullptr, mTimer); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD)
    {
        ZARNWelcomeDlog::TerminateRunningWelcomeScreen(kWatchdogAnswer);
    }
    UINT_PTR mTimer = 0;
};

class DesktopWelcome : public ::testing::Test {
protected:
    DesktopWelcome() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        PutWelcomePictures(resources);
        mCapsWasOn = CapsLockOn();
    }
    ~DesktopWelcome() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        if (CapsLockOn() != mCapsWasOn)
            TapKey(VK_CAPITAL);
        PumpFor(20);
        manager.EndInputCapture(true);
        parent.reset();
        PumpFor(0);
    }

    static bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

    // The parent: a library window of the shared desktop frame with its
    // outer rectangle at the screen rectangle (it may lie outside the frame,
    // even off the screen: only its rectangle counts).
    void MakeParent(RectT<long> screen)
    {
        POINT origin = {0, 0};
        ClientToScreen(DesktopFrame(), &origin);
        parent = TestWindowP(new TestWindow);
        parent->supplier = supplier.get();
        parent->pinxel = true;
        parent->Create(RectT<long>(screen.left - origin.x, screen.top - origin.y, screen.width, screen.height),
                       WS_CHILD | WS_VISIBLE, 0, DesktopFrame());
        ASSERT_EQ(screen, parent->UI_GetGlobalStructureRect());
    }

    std::unique_ptr<ZARNWelcomeDlog> Make(const char* exitLabel = "Exit")
    {
        if (!parent)
            MakeParent(RectT<long>(340, 260, 600, 400));
        return std::unique_ptr<ZARNWelcomeDlog>(new ZARNWelcomeDlog(
            &resources, parent.get(), U("Welcome"), U("Top"), U("Bottom"), U(exitLabel), U("Recent projects")));
    }

    // The running screen's dialog and the parts of its content container.
    UI_Dialog* Dialog() const { return dynamic_cast<UI_Dialog*>(manager.GetModalWindow()); }
    UI_Node* Part(unsigned index) const { return Dialog()->GetDialogViewContainer()->ChildGet(index).get(); }
    ButtonArea* Band() const { return dynamic_cast<ButtonArea*>(Part(1)); }
    CmdButton* Button(unsigned i) const { return dynamic_cast<CmdButton*>(Band()->ChildGet(i).get()); }
    MRUHotTextBtn* Item(unsigned i) const { return dynamic_cast<MRUHotTextBtn*>(Part(0)->ChildGet(i).get()); }
    HWND Content() const { return Dialog()->GetDialogViewContainer()->GetPlatformWindow(false); }

    // A point of a node of the screen's tree in the content container's
    // coordinates, and on the screen.
    POINT InContent(const UI_Node* node, PointT<float> local) const
    {
        POINT p = {LONG(local.x), LONG(local.y)};
        for (const UI_Node* n = node; n && n != Dialog()->GetDialogViewContainer().get(); n = n->UI_GetParentNode()) {
            const RectT<float> r = n->UI_GetLocalRectF(true);
            p.x += LONG(r.left);
            p.y += LONG(r.top);
        }
        return p;
    }
    POINT OnScreen(const UI_Node* node, PointT<float> local) const
    {
        POINT p = InContent(node, local);
        ClientToScreen(Content(), &p);
        return p;
    }
    static PointT<float> Middle(const UI_Node* node)
    {
        const RectT<float> r = node->UI_GetLocalRectF(false);
        return PointT<float>(r.left + r.width / 2, r.top + r.height / 2);
    }
    unsigned PixelOf(const UI_Node* node, PointT<float> local) const
    {
        const POINT p = InContent(node, local);
        return WindowPixels(Content()).At(p.x, p.y);
    }

    Step MoveTo(std::function<const UI_Node*()> node, std::function<PointT<float>()> local)
    {
        return Do([=] {
            const POINT p = OnScreen(node(), local());
            InjectMouse(MOUSEEVENTF_MOVE, p.x, p.y);
        });
    }
    Step InFront() const
    {
        return [this] {
            UI_Dialog* d = Dialog();
            return d && InFrontWithFocus(d->GetPlatformWindow(false));
        };
    }
    // Painted once the top strip shows its picture.
    Step Painted() const
    {
        return [this] { return NearColour(WindowPixels(Content()).At(10, 10), kTopRgb); };
    }

    // A click beside a recent item's text, which shows no recent-item
    // cursor and leaves the screen running, then one on the text, which
    // shows it and chooses the item.
    std::deque<Step> ClickBesideThenOnText(std::function<const UI_Node*()> item,
                                           std::function<PointT<float>()> beside,
                                           std::function<PointT<float>()> onText)
    {
        const HCURSOR recentCursor = LoadCursorW(zarnui::utility::GetLibraryInstance(), MAKEINTRESOURCEW(17));
        EXPECT_TRUE(recentCursor);
        const Step click = Do([] {
            InjectMouse(MOUSEEVENTF_LEFTDOWN);
            InjectMouse(MOUSEEVENTF_LEFTUP);
        });
        return {
            MoveTo(item, beside),
            Pause(200),
            Do([=] { EXPECT_NE(recentCursor, GetCursor()) << "beside the text"; }),
            click,
            Pause(300),
            Do([] { EXPECT_TRUE(ZARNWelcomeDlog::WelcomeScreenIsRunning()) << "a click beside the text chose it"; }),
            MoveTo(item, onText),
            [=] { return GetCursor() == recentCursor; },
            click,
        };
    }

    // Runs the steps, then the click beside the item's text and the one on
    // it: the screen answers the recent items' id, 40, and gives the item's
    // value.
    void ExpectChosenBesideThenOnText(ZARNWelcomeDlog& screen, std::deque<Step> steps,
                                      std::function<const UI_Node*()> item, std::function<PointT<float>()> beside,
                                      std::function<PointT<float>()> onText, const UTF16String& value)
    {
        const std::deque<Step> clicks = ClickBesideThenOnText(item, beside, onText);
        steps.insert(steps.end(), clicks.begin(), clicks.end());
        bool finished = false;
        EXPECT_EQ(40, Run(screen, steps, &finished));
        EXPECT_TRUE(finished);
        UTF16String chosen;
        screen.GetSelectedMRUItem(chosen);
        EXPECT_EQ(value, chosen);
    }

    // Runs the screen with the steps acting inside its loop; finished tells
    // whether every step was done.
    long Run(ZARNWelcomeDlog& screen, std::deque<Step> steps, bool* finished)
    {
        steps.push_front(InFront());
        Watchdog watchdog;
        DialogDriver driver(nullptr, std::move(steps), 60000);
        const long answer = screen.ExecDlog();
        *finished = driver.Finished();
        return answer;
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    WelcomeResources resources;
    TestWindowP parent;
    bool mCapsWasOn = false;
};

} // namespace

TEST_F(DesktopWelcome, TheScreenIsLaidOutFromItsPicturesAndEndsFromATimer)
{
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    for (long id = 11; id <= 14; ++id)
        screen->AddActionBtn(U("Action"), U("Button"), id);
    screen->SetMRUList({{U("a.prj"), U("Alpha")}, {U("b.prj"), U("Beta")}}, 40, zarnui::pinxel::kTruncateEnd);
    screen->SetExitActionId(9);
    bool running = false;
    bool finished = false;
    const long answer = Run(*screen,
                            {
                                Do([&] {
                                    running = ZARNWelcomeDlog::WelcomeScreenIsRunning();
                                    UI_Dialog* d = Dialog();
                                    EXPECT_EQ("ZARNWelcomeDlogImpl", d->UI_GetNodeID());
                                    // 600 wide from the wider picture, 300 + 100 + 155 high,
                                    // centred on the parent (340, 260, 600, 400).
                                    EXPECT_EQ(RectT<long>(340, 183, 600, 555), d->UI_GetGlobalStructureRect());
                                    EXPECT_EQ(d->UI_GetLocalRectF(false),
                                              d->GetDialogViewContainer()->UI_GetLocalRectF(true));
                                    struct Case {
                                        const char* name;
                                        unsigned index;
                                        RectT<float> rect;
                                        bool shown;
                                    };
                                    const Case parts[] = {
                                        {"top strip", 0, RectT<float>(0, 0, 600, 300), true},
                                        {"button band", 1, RectT<float>(0, 300, 600, 125), true},
                                        {"bottom strip", 2, RectT<float>(0, 425, 500, 100), true},
                                        {"exit button", 3, RectT<float>(500, 440, 75, 17), true},
                                        {"heading", 4, RectT<float>(47, 106, 400, 20), true},
                                    };
                                    for (const Case& c : parts) {
                                        SCOPED_TRACE(c.name);
                                        EXPECT_EQ(c.rect, Part(c.index)->UI_GetLocalRectF(true));
                                        EXPECT_EQ(c.shown, Part(c.index)->UI_IsShown());
                                    }
                                    const float lefts[] = {30, 177, 324, 471};
                                    for (unsigned i = 0; i < 4; ++i)
                                        EXPECT_EQ(RectT<float>(lefts[i], 5, 145, 115), Button(i)->UI_GetLocalRectF(true));
                                    EXPECT_EQ(RectT<float>(47, 125, 400, 20), Item(0)->UI_GetLocalRectF(true));
                                    EXPECT_EQ(RectT<float>(47, 147, 400, 20), Item(1)->UI_GetLocalRectF(true));
                                }),
                                Painted(),
                                Do([&] {
                                    const WindowPixels pixels(Content());
                                    EXPECT_TRUE(NearColour(pixels.At(590, 290), kTopRgb));
                                    EXPECT_TRUE(NearColour(pixels.At(10, 360), 0xFFFFFF)); // the band
                                    EXPECT_TRUE(NearColour(pixels.At(30 + 20, 305 + 20), kButtonRgb));
                                    EXPECT_TRUE(NearColour(pixels.At(471 + 20, 305 + 20), kButtonRgb));
                                    EXPECT_TRUE(NearColour(pixels.At(10, 470), kBottomRgb));
                                    // Right of the narrower bottom picture: the dialog's own background.
                                    EXPECT_FALSE(NearColour(pixels.At(550, 500), kBottomRgb));
                                }),
                                Do([] { ZARNWelcomeDlog::TerminateRunningWelcomeScreen(7); }),
                            },
                            &finished);
    EXPECT_EQ(7, answer);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(running);
    EXPECT_FALSE(ZARNWelcomeDlog::WelcomeScreenIsRunning());
    UTF16String item = U("unchanged");
    screen->GetSelectedMRUItem(item);
    EXPECT_EQ(U("unchanged"), item);
}

TEST_F(DesktopWelcome, AnActionButtonOutlinesUnderThePointerFillsWhilePressedAndAnswersItsId)
{
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    screen->AddActionBtn(U("Open"), U("Button"), 11);
    int handled = 0;
    screen->AddActionBtn(U("Handler"), U("Button"),
                         boost::make_shared<zarnui::ui::UI_MessageFunction>([&](zarnui::ui::UI_Message*) { ++handled; }));
    const auto openButton = [this] { return static_cast<const UI_Node*>(Button(0)); };
    const auto handlerButton = [this] { return static_cast<const UI_Node*>(Button(1)); };
    const auto middle = [] { return PointT<float>(72, 60); };
    // The pen of the hover outline runs along the frame's top edge (y = 1).
    const auto outlined = [this](const UI_Node* button) {
        for (int y = 0; y <= 2; ++y)
            if (NearColour(PixelOf(button, PointT<float>(72, float(y))), 0xD6D1C4))
                return true;
        return false;
    };
    bool finished = false;
    const long answer = Run(
        *screen,
        {
            Painted(),
            Do([&] {
                EXPECT_FALSE(outlined(Button(0)));
                // Up: the picture's mark at its corner, nothing at (41, 31).
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(2, 2)), kButtonMarkRgb));
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(5, 5)), kButtonRgb));
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(41, 31)), 0xFFFFFF));
            }),
            MoveTo(handlerButton, middle),
            [&] { return outlined(Button(1)); },
            Do([] {
                InjectMouse(MOUSEEVENTF_LEFTDOWN);
                InjectMouse(MOUSEEVENTF_LEFTUP);
            }),
            [&] { return handled == 1; },
            Pause(300),
            Do([&] { EXPECT_TRUE(ZARNWelcomeDlog::WelcomeScreenIsRunning()) << "the handler's button ended it"; }),
            MoveTo(openButton, middle),
            [&] { return outlined(Button(0)) && !outlined(Button(1)); },
            Do([] { InjectMouse(MOUSEEVENTF_LEFTDOWN); }),
            [&] { return NearColour(PixelOf(Button(0), PointT<float>(60, 50)), 0xE0E0D9); },
            Do([&] {
                // Pressed: the frame filled, the picture moved by (2, 2).
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(5, 5)), kButtonMarkRgb));
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(41, 31)), kButtonRgb));
                EXPECT_TRUE(NearColour(PixelOf(Button(0), PointT<float>(44, 34)), 0xE0E0D9));
                // The band around the frame stays white.
                EXPECT_TRUE(NearColour(PixelOf(Band(), PointT<float>(176, 60)), 0xFFFFFF));
                InjectMouse(MOUSEEVENTF_LEFTUP);
            }),
        },
        &finished);
    EXPECT_EQ(11, answer);
    EXPECT_TRUE(finished);
    EXPECT_EQ(1, handled);
}

TEST_F(DesktopWelcome, ARecentItemAnswersOverItsTextWithItsValueAndNothingBesideIt)
{
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    screen->AddActionBtn(U("Open"), U("Button"), 11);
    screen->SetMRUList({{U("Alpha tip"), {U("C:\\work\\alpha.prj"), U("Alpha project")}},
                        {U("Beta tip"), {U("C:\\work\\beta.prj"), U("Beta project")}}},
                       40, zarnui::pinxel::kTruncateEndEllipsis);
    const auto second = [this] { return static_cast<const UI_Node*>(Item(1)); };
    const auto beside = [this] { return PointT<float>(Item(1)->GetHotWidth() + 30, 10); };
    const auto onText = [this] { return PointT<float>(Item(1)->GetHotWidth() / 2, 10); };
    std::deque<Step> steps = {
        [&] { return Item(1)->GetHotWidth() > 20; },
        Do([&] {
            EXPECT_EQ(U("Beta tip"), Item(1)->UI_GetToolTip());
            EXPECT_EQ(U("Beta project"), Item(1)->GetDisplayedText());
        }),
    };
    ExpectChosenBesideThenOnText(*screen, steps, second, beside, onText, U("C:\\work\\beta.prj"));
}

TEST_F(DesktopWelcome, AShortenedRecentItemReactsUpToItsEllipsisAndNotBesideIt)
{
    // Ten W fit before the ellipsis with 9 pixels to spare, less than an
    // eleventh W takes: the item shows "WWWWWWWWWW…" and nothing after it.
    const zarnui::pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str(), nullptr,
                                     11.0f);
    const float narrow = float(long(font->MeasureString(U("WWWWWWWWWW\xE2\x80\xA6").c_str(), -1))) + 9;
    ASSERT_LE(narrow, font->MeasureString(U("WWWWWWWWWWW\xE2\x80\xA6").c_str(), -1));

    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    screen->SetMRUList({{U("C:\\work\\w.prj"), U(std::string(60, 'W').c_str())}}, 40,
                       zarnui::pinxel::kTruncateEndEllipsis);
    const auto first = [this] { return static_cast<const UI_Node*>(Item(0)); };
    // Per row of the item, one past the last column in [from, to) where
    // something covers the strip's picture; -1 where nothing does.
    const auto drawnEnds = [this](int from, int to) {
        const WindowPixels pixels(Content());
        const POINT origin = InContent(Item(0), PointT<float>(0, 0));
        std::vector<int> ends(20, -1);
        for (int y = 0; y < 20; ++y)
            for (int x = from; x < to; ++x)
                if (!NearColour(pixels.At(origin.x + x, origin.y + y), kTopRgb))
                    ends[std::size_t(y)] = x + 1;
        return ends;
    };
    // Where the glyphs end: the rows above the dotted underline (the lowest
    // row drawn, which runs on to the item's end).
    int textEnd = -1;
    const auto beside = [&] { return PointT<float>(float(textEnd + 3), 6); };
    const auto onText = [&] { return PointT<float>(float(textEnd / 2), 6); };
    std::deque<Step> steps = {
        Do([&] {
            Item(0)->UI_SetLocalRectF(RectT<float>(47, 125, narrow, 20));
            Part(0)->UI_Invalidate(nullptr);
        }),
        // Repainted narrow: nothing left where the item used to reach.
        [&] {
            const std::vector<int> right = drawnEnds(int(narrow), 400);
            return Painted()() && Item(0)->GetHotWidth() > 0 &&
                   std::count(right.begin(), right.end(), -1) == 20;
        },
        Do([&] {
            const std::vector<int> ends = drawnEnds(0, int(narrow));
            int lowest = -1;
            for (int y = 0; y < 20; ++y)
                if (ends[std::size_t(y)] >= 0)
                    lowest = y;
            for (int y = 0; y < lowest; ++y)
                textEnd = std::max(textEnd, ends[std::size_t(y)]);
            // The ellipsis is drawn with room left after it.
            ASSERT_GT(textEnd, 100);
            ASSERT_LT(textEnd + 3, int(narrow) - 1);
            // The hot area ends with the drawn text (set 2 right of the
            // item's left edge), not where the whole text would.
            EXPECT_NEAR(float(textEnd), Item(0)->GetHotWidth(), 3.0f);
        }),
    };
    ExpectChosenBesideThenOnText(*screen, steps, first, beside, onText, U("C:\\work\\w.prj"));
}

TEST_F(DesktopWelcome, TheHostsStringIsFilledOnlyWhenARecentItemWasChosen)
{
    enum Choice { kCloseBox, kActionButton, kRecentItem };
    struct Case {
        const char* name;
        bool recentItems;
        long recentId;
        Choice choice;
        long answer;
        const char* item;
    };
    // The close box answers 0, the id a screen without recent items has.
    const Case cases[] = {
        {"close box, no recent items", false, 0, kCloseBox, 0, "kept"},
        {"close box beside recent items", true, 40, kCloseBox, 0, "kept"},
        {"another button", true, 40, kActionButton, 11, "kept"},
        {"a recent item", true, 40, kRecentItem, 40, "C:\\work\\a.prj"},
        {"a recent item whose id is 0", true, 0, kRecentItem, 0, "C:\\work\\a.prj"},
    };
    const HCURSOR recentCursor = LoadCursorW(zarnui::utility::GetLibraryInstance(), MAKEINTRESOURCEW(17));
    const auto click = Do([] {
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
        screen->AddActionBtn(U("Open"), U("Button"), 11);
        if (c.recentItems)
            screen->SetMRUList({{U("C:\\work\\a.prj"), U("Alpha")}}, c.recentId, zarnui::pinxel::kTruncateEndEllipsis);
        std::deque<Step> steps;
        switch (c.choice) {
        case kCloseBox:
            steps = {Do([this] { PostMessageW(Dialog()->GetPlatformWindow(false), WM_SYSCOMMAND, SC_CLOSE, 0); })};
            break;
        case kActionButton:
            steps = {Painted(), MoveTo([this] { return static_cast<const UI_Node*>(Button(0)); },
                                       [] { return PointT<float>(72, 60); }),
                     [this] { return Button(0)->GetControlState(true).IsSet(2); }, click};
            break;
        case kRecentItem:
            steps = {[this] { return Item(0)->GetHotWidth() > 20; },
                     MoveTo([this] { return static_cast<const UI_Node*>(Item(0)); },
                            [this] { return PointT<float>(Item(0)->GetHotWidth() / 2, 10); }),
                     [&] { return GetCursor() == recentCursor; }, click};
            break;
        }
        bool finished = false;
        EXPECT_EQ(c.answer, Run(*screen, steps, &finished));
        EXPECT_TRUE(finished);
        UTF16String item = U("kept");
        screen->GetSelectedMRUItem(item);
        EXPECT_EQ(U(c.item), item);
        PumpFor(20);
    }
}

TEST_F(DesktopWelcome, KeyCommandsIgnoreCapsLockNotShiftAndTheFirstAddedWins)
{
    // An exit label without an exit id: no exit button.
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make("Quit");
    const zarnui::Flags<unsigned char> ctrl(4);
    screen->AddKeyCommand(21, zarnui::ui::kKeyF5, zarnui::ui::KeyboardEvent::kActionKeyDown, ctrl);
    screen->AddKeyCommand(22, zarnui::ui::kKeyF5, zarnui::ui::KeyboardEvent::kActionKeyDown, ctrl);
    screen->AddKeyCommand(23, zarnui::ui::kKeyF6, zarnui::ui::KeyboardEvent::kActionKeyUp, 0);
    const auto stillRunning = [] { EXPECT_TRUE(ZARNWelcomeDlog::WelcomeScreenIsRunning()); };
    bool finished = false;
    const long answer = Run(*screen,
                            {
                                Do([&] { EXPECT_FALSE(Part(3)->UI_IsShown()); }),
                                // Escape and Return do nothing here.
                                Do([] {
                                    TapKey(VK_ESCAPE);
                                    TapKey(VK_RETURN);
                                }),
                                Pause(300),
                                Do(stillRunning),
                                // F6 down alone: the command wants its key-up, which Shift spoils.
                                Do([] {
                                    InjectKey(VK_F6, false);
                                    InjectKey(VK_SHIFT, false);
                                    InjectKey(VK_F6, true);
                                    InjectKey(VK_SHIFT, true);
                                }),
                                Pause(300),
                                Do(stillRunning),
                                Do([] {
                                    InjectKey(VK_CONTROL, false);
                                    InjectKey(VK_SHIFT, false);
                                    TapKey(VK_F5);
                                    InjectKey(VK_SHIFT, true);
                                    InjectKey(VK_CONTROL, true);
                                }),
                                Pause(300),
                                Do(stillRunning),
                                Do([this] {
                                    if (!CapsLockOn())
                                        TapKey(VK_CAPITAL);
                                }),
                                [this] { return CapsLockOn(); },
                                Do([] {
                                    InjectKey(VK_CONTROL, false);
                                    TapKey(VK_F5);
                                    InjectKey(VK_CONTROL, true);
                                }),
                            },
                            &finished);
    EXPECT_EQ(21, answer);
    EXPECT_TRUE(finished);
}

TEST_F(DesktopWelcome, TheCloseBoxAnswersZeroAndTheScreenStaysOnTheScreen)
{
    // A parent at the top-left corner, partly off the screen: the screen's
    // top edge stays at 30, its left edge at 0.
    MakeParent(RectT<long>(-200, 0, 300, 100));
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    ZARNWelcomeDlog::TerminateRunningWelcomeScreen(7); // none runs yet: nothing
    bool finished = false;
    const long answer = Run(*screen,
                            {
                                Do([&] {
                                    EXPECT_EQ(RectT<long>(0, 30, 600, 555), Dialog()->UI_GetGlobalStructureRect());
                                    EXPECT_FALSE(Part(3)->UI_IsShown());
                                    PostMessageW(Dialog()->GetPlatformWindow(false), WM_SYSCOMMAND, SC_CLOSE, 0);
                                }),
                            },
                            &finished);
    EXPECT_EQ(0, answer);
    EXPECT_TRUE(finished);

    // The dialog is gone: more buttons, items and keys change nothing and
    // a second run answers 0 at once.
    screen->AddActionBtn(U("Late"), U("Button"), 5);
    screen->SetMRUList({{U("late.prj"), U("Late")}}, 6, zarnui::pinxel::kTruncateEnd);
    screen->AddKeyCommand(7, zarnui::ui::kKeyF5, zarnui::ui::KeyboardEvent::kActionKeyDown, 0);
    screen->SetExitActionId(8);
    const DWORD start = GetTickCount();
    EXPECT_EQ(0, screen->ExecDlog());
    EXPECT_LT(GetTickCount() - start, 200u);
    EXPECT_FALSE(ZARNWelcomeDlog::WelcomeScreenIsRunning());
}

TEST_F(DesktopWelcome, TheExitButtonAnswersTheExitId)
{
    const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
    screen->SetExitActionId(9);
    const auto exitButton = [this] { return Part(3); };
    bool finished = false;
    const long answer = Run(*screen,
                            {
                                Painted(),
                                MoveTo(exitButton, [this] { return Middle(Part(3)); }),
                                Pause(50),
                                Do([] {
                                    InjectMouse(MOUSEEVENTF_LEFTDOWN);
                                    InjectMouse(MOUSEEVENTF_LEFTUP);
                                }),
                            },
                            &finished);
    EXPECT_EQ(9, answer);
    EXPECT_TRUE(finished);
}

TEST_F(DesktopWelcome, ScreensRunAndDroppedGiveBackWhatTheyTook)
{
    const auto runOnce = [this] {
        const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
        screen->AddActionBtn(U("Open"), U("Button"), 11);
        screen->SetMRUList({{U("a.prj"), U("Alpha")}}, 40, zarnui::pinxel::kTruncateEnd);
        screen->AddKeyCommand(21, zarnui::ui::kKeyF5, zarnui::ui::KeyboardEvent::kActionKeyDown, 4);
        screen->SetExitActionId(9);
        bool finished = false;
        EXPECT_EQ(7, Run(*screen, {Painted(), Do([] { ZARNWelcomeDlog::TerminateRunningWelcomeScreen(7); })},
                         &finished));
        EXPECT_TRUE(finished);
    };
    // The first run makes what a process keeps (the welcome supplier's and
    // the theme's objects).
    runOnce();
    PumpFor(50);
    const NativeObjectSnapshot before;
    for (int i = 0; i < 2; ++i)
        runOnce();
    PumpFor(50);
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
    EXPECT_FALSE(zarnui::sharedui::HasWelcomeImageCache());
}
