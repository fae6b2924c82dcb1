// The tab-stop dialog run modally on the desktop and used as a user would,
// from inside its loop on a thread timer with a watchdog: clicks on the
// justify buttons keep exactly one down, clicks on the ruler add stops of
// that justification to the host's client, the ruler's popup takes input
// during the run, each face shows the ruler's marker where one drawn by hand
// lands, the window can only be widened, the answers, and shown dialogs that
// give back every native object.
#include "../ui/DialogTestSupport.h"

#include "TabStopHostSupport.h"

#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "UI_Button.h"
#include "UI_TabStopDialog.h"
#include "UI_TabStopRuler.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_Button;
using zarnui::controls::UI_TabStop;
using zarnui::dialogs::UI_TabStopDialog;
typedef DialogDriver::Step Step;
typedef intrusive_ptr<UI_TabStopDialog> DialogP;

namespace {

typedef TabStopInfo::JustificationType Justification;
const char* const kJustifyIDs[] = {"LeftAlign", "CenterAlign", "RightAlign"};

HWND Handle(const UI_TabStopDialog& dialog) { return dialog.GetPlatformWindow(false); }

// The node's rectangle in the dialog's client pixels: its own rectangle
// moved by those of its parents up to the content container.
RECT ClientRect(const UI_TabStopDialog& dialog, const zarnui::ui::UI_Node& node)
{
    const RectT<float> r = node.UI_GetLocalRectF(true);
    float x = r.left, y = r.top;
    for (const zarnui::ui::UI_Node* up = node.UI_GetParentNode();
         up && up != dialog.GetDialogViewContainer().get(); up = up->UI_GetParentNode()) {
        const RectT<float> u = up->UI_GetLocalRectF(true);
        x += u.left;
        y += u.top;
    }
    const RECT out = {LONG(x), LONG(y), LONG(x + r.width), LONG(y + r.height)};
    return out;
}

// A point of a node of the dialog, in screen pixels.
POINT ScreenPoint(const UI_TabStopDialog& dialog, const zarnui::ui::UI_Node& node, int x, int y)
{
    const RECT r = ClientRect(dialog, node);
    POINT s = {r.left + x, r.top + y};
    ClientToScreen(Handle(dialog), &s);
    return s;
}

// Where the ruler's marker of the justification lands when drawn by hand
// at (5, 3) of an 18 x 18 face, as rows of '#' (drawn) and '.'.
std::string MarkerDrawnByHand(zarnui::pinxel::SupplierInterface* supplier, Justification type)
{
    const int size = 18;
    std::vector<std::uint32_t> pixels(size * size, 0);
    {
        zarnui::pinxel::SurfaceP surface;
        surface.SetImpl(supplier->NewImageSurface(size, size, size * 4, zarnui::pinxel::kPixelFormatARGB32,
                                                  pixels.data()));
        zarnui::pinxel::Pinxel context(supplier, surface.get());
        zarnui::controls::DrawTabStopMarker(&context, type, 5, 1, 3, false, false);
        surface->Flush();
    }
    std::string rows;
    for (int y = 3; y < size - 3; ++y, rows += '\n')
        for (int x = 3; x < size - 3; ++x)
            rows += (pixels[std::size_t(y * size + x)] >> 24) != 0 ? '#' : '.';
    return rows;
}

// The black pixels inside a face of the window, in the same rows; the frame
// (the outer 3 pixels) is left out.
std::string BlackInFace(const WindowPixels& pixels, const RECT& face)
{
    std::string rows;
    for (int y = face.top + 3; y < face.bottom - 3; ++y, rows += '\n')
        for (int x = face.left + 3; x < face.right - 3; ++x)
            rows += (pixels.At(x, y) & 0xFFFFFF) == 0 ? '#' : '.';
    return rows;
}

// The dark pixels inside a button, its frame left out: a label's ink.
int DarkPixels(const WindowPixels& pixels, const RECT& button)
{
    int n = 0;
    for (int y = button.top + 3; y < button.bottom - 3; ++y)
        for (int x = button.left + 3; x < button.right - 3; ++x) {
            const unsigned p = pixels.At(x, y);
            n += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        }
    return n;
}

class DesktopTabStopDialogTest : public ::testing::Test {
protected:
    DesktopTabStopDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()), stops(new HostStops)
    {
        EnsureWindowClass();
    }
    ~DesktopTabStopDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    DialogP Make()
    {
        return DialogP(new UI_TabStopDialog(stops, supplier.get(), UTF16String(L"zarnui tab stops"),
                                            PointT<float>(0, 0), 0, nullptr));
    }
    static UI_Button* Justify(UI_TabStopDialog& dialog, int index)
    {
        return dialog.GetNodeForIDAs<UI_Button>(kJustifyIDs[index]);
    }
    static std::string Values(UI_TabStopDialog& dialog)
    {
        std::string out;
        for (int i = 0; i < 3; ++i)
            out += std::to_string(int(Justify(dialog, i)->GetValue()));
        return out;
    }
    static UI_TabStop& Ruler(UI_TabStopDialog& dialog) { return *dialog.GetNodeForIDAs<UI_TabStop>("TabStop"); }

    // Runs the dialog while the steps act on it, after it came to the front
    // and took the focus; true when every step was done without the watchdog.
    ::testing::AssertionResult Run(UI_TabStopDialog& dialog, std::deque<Step> steps)
    {
        const HWND hwnd = Handle(dialog);
        steps.push_front([hwnd] { return BringToFront(hwnd) && (GetFocus() == hwnd || IsChild(hwnd, GetFocus())); });
        DialogDriver driver(&dialog, std::move(steps), 20000);
        dialog.RunModal();
        if (driver.watchdogFired)
            return ::testing::AssertionFailure() << "the watchdog ended the dialog";
        if (!driver.Finished())
            return ::testing::AssertionFailure() << "the dialog ended before the last step";
        return ::testing::AssertionSuccess();
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<HostStops> stops;
};

} // namespace

TEST_F(DesktopTabStopDialogTest, ClicksOnTheButtonsChooseTheJustificationOfTheStopsAClickOnTheRulerAdds)
{
    const DialogP dialog = Make();
    UI_TabStopDialog& d = *dialog;
    std::vector<std::string> seen;
    auto clickButton = [&d](int i) { return Do([&d, i] { ClickAt(ScreenPoint(d, *Justify(d, i), 9, 9)); }); };
    auto clickRuler = [&d](int x) { return Do([&d, x] { ClickAt(ScreenPoint(d, Ruler(d), x, 4)); }); };
    auto settle = [&d, &seen](const char* what) {
        return Do([&d, &seen, what] { seen.push_back(std::string(what) + " " + Values(d)); });
    };
    ASSERT_TRUE(Run(d, {Pause(200), clickButton(2), Pause(150), settle("right"), clickRuler(100), Pause(150),
                        settle("ruler"), clickButton(2), Pause(150), settle("right again"), clickRuler(200),
                        Pause(150), settle("ruler"), clickButton(1), Pause(150), clickRuler(300), Pause(150),
                        settle("centre, ruler"), Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_EQ(std::vector<std::string>({"right 001", "ruler 001", "right again 001", "ruler 001",
                                        "centre, ruler 010"}),
              seen);
    ASSERT_EQ(3u, stops->stops.size());
    const Justification expected[] = {TabStopInfo::kJustifyRight, TabStopInfo::kJustifyRight,
                                      TabStopInfo::kJustifyCenter};
    const float positions[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], stops->stops[std::size_t(i)].justification);
        EXPECT_NEAR(positions[i], stops->stops[std::size_t(i)].position, 1.0f);
    }
    EXPECT_EQ(zarnui::ui::UI_Dialog::kResponseCancel, dialog->GetResponse());
}

TEST_F(DesktopTabStopDialogTest, TheRulersPopupTakesClicksWhileTheDialogRuns)
{
    stops->stops = {{TabStopInfo::kJustifyLeft, 120}};
    const DialogP dialog = Make();
    UI_TabStopDialog& d = *dialog;
    auto popupShown = [&d] {
        zarnui::ui::UI_Window* popup = Ruler(d).GetJustificationPopupWindow();
        return popup && IsWindowVisible(popup->GetPlatformWindow(false));
    };
    ASSERT_TRUE(Run(d, {Pause(200), Do([&d] { ClickAt(ScreenPoint(d, Ruler(d), 123, 4)); }), popupShown,
                        Pause(100),
                        Do([&d] {
                            // The right third of the popup's three cells.
                            RECT r = {};
                            GetWindowRect(Ruler(d).GetJustificationPopupWindow()->GetPlatformWindow(false), &r);
                            ClickAt(POINT{r.right - 6, (r.top + r.bottom) / 2});
                        }),
                        Pause(200), Do([&d] { ClickAt(ScreenPoint(d, Ruler(d), 123, 4)); }), popupShown, Pause(100),
                        Do([] { TapKey(VK_ESCAPE); })}));
    // Opened again and left open, the popup still goes with the dialog.
    PumpFor(100);
    EXPECT_FALSE(popupShown());
    ASSERT_EQ(1u, stops->stops.size());
    EXPECT_EQ(TabStopInfo::kJustifyRight, stops->stops[0].justification);
    EXPECT_EQ(120.0f, stops->stops[0].position);
}

TEST_F(DesktopTabStopDialogTest, EachFaceShowsTheRulersMarkerWhereOneDrawnByHandLands)
{
    const DialogP dialog = Make();
    UI_TabStopDialog& d = *dialog;
    std::vector<std::string> faces, down;
    std::vector<int> labelInk;
    auto readFaces = [&](bool record) {
        return Do([&, record] {
            const WindowPixels pixels(Handle(d));
            for (int i = 0; i < 3; ++i)
                faces.push_back(BlackInFace(pixels, ClientRect(d, *Justify(d, i))));
            for (const char* id : {"OKButton", "CancelButton"})
                labelInk.push_back(DarkPixels(pixels, ClientRect(d, *d.GetNodeForID(id))));
            if (record)
                down.push_back(Values(d));
        });
    };
    // Up and down faces alike: once with the left button down, once with
    // the right one.
    ASSERT_TRUE(Run(d, {Pause(300), readFaces(true),
                        Do([&d] { ClickAt(ScreenPoint(d, *Justify(d, 2), 9, 9)); }), Pause(50),
                        Do([] { InjectMouse(MOUSEEVENTF_MOVE, 5, 5); }), Pause(300), readFaces(true),
                        Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_EQ(std::vector<std::string>({"100", "001"}), down);
    // The labels of OK and Cancel show, whatever their odd text indent.
    ASSERT_EQ(4u, labelInk.size());
    for (int ink : labelInk)
        EXPECT_GT(ink, 10);
    ASSERT_EQ(6u, faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(kJustifyIDs[i % 3]);
        const std::string byHand = MarkerDrawnByHand(supplier.get(), Justification(i % 3));
        // A stem of 8 pixels at least: the hand drawing itself worked.
        ASSERT_GE(std::count(byHand.begin(), byHand.end(), '#'), 8);
        EXPECT_EQ(byHand, faces[i]);
    }
}

TEST_F(DesktopTabStopDialogTest, TheWindowOnlyWidens)
{
    const DialogP dialog = Make();
    const HWND hwnd = Handle(*dialog);
    struct Size {
        long width, height;
    };
    Size minimum = {}, maximum = {}, narrowed = {}, widened = {};
    // The frame around the client area: what the tracking sizes add.
    auto frame = [hwnd] {
        RECT w = {}, c = {};
        GetWindowRect(hwnd, &w);
        GetClientRect(hwnd, &c);
        return Size{(w.right - w.left) - c.right, (w.bottom - w.top) - c.bottom};
    };
    auto clientAfterSizing = [hwnd](int width, int height) {
        SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT c = {};
        GetClientRect(hwnd, &c);
        return Size{c.right, c.bottom};
    };
    ASSERT_TRUE(Run(*dialog, {Pause(200), Do([&] {
                                  MINMAXINFO info = {};
                                  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, LPARAM(&info));
                                  const Size f = frame();
                                  minimum = {info.ptMinTrackSize.x - f.width, info.ptMinTrackSize.y - f.height};
                                  maximum = {info.ptMaxTrackSize.x - f.width, info.ptMaxTrackSize.y - f.height};
                                  narrowed = clientAfterSizing(100, 60);
                                  widened = clientAfterSizing(900, 500);
                              }),
                              Pause(100), Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_EQ(215, minimum.width);
    EXPECT_EQ(149, minimum.height);
    EXPECT_EQ(16000, maximum.width);
    EXPECT_EQ(149, maximum.height);
    // Sizing the frame keeps within the limits: narrower and lower than the
    // minimum stops at it, a wider window keeps the height.
    EXPECT_EQ(215, narrowed.width);
    EXPECT_EQ(149, narrowed.height);
    EXPECT_EQ(149, widened.height);
    EXPECT_GT(widened.width, 350);
    // The ruler follows the right edge; OK and Cancel keep their distance
    // from it.
    EXPECT_EQ(float(widened.width), Ruler(*dialog).UI_GetLocalRectF(false).width);
}

TEST_F(DesktopTabStopDialogTest, OKAnswersOneAndEveryOtherWayOutZero)
{
    struct Case {
        const char* name;
        std::function<void(UI_TabStopDialog&)> act;
        zarnui::ui::UI_Dialog::Response response;
    };
    auto click = [](const char* id) {
        return [id](UI_TabStopDialog& d) { ClickAt(ScreenPoint(d, *d.GetNodeForID(id), 20, 9)); };
    };
    const Case cases[] = {
        {"OK", click("OKButton"), zarnui::ui::UI_Dialog::kResponseOK},
        {"Return", [](UI_TabStopDialog&) { TapKey(VK_RETURN); }, zarnui::ui::UI_Dialog::kResponseOK},
        {"Cancel", click("CancelButton"), zarnui::ui::UI_Dialog::kResponseCancel},
        {"Escape", [](UI_TabStopDialog&) { TapKey(VK_ESCAPE); }, zarnui::ui::UI_Dialog::kResponseCancel},
        {"close box", [](UI_TabStopDialog& d) { PostMessageW(Handle(d), WM_CLOSE, 0, 0); },
         zarnui::ui::UI_Dialog::kResponseCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogP dialog = Make();
        // Answered the other way unless the action answers.
        dialog->SetResponse(c.response == zarnui::ui::UI_Dialog::kResponseOK ? zarnui::ui::UI_Dialog::kResponseCancel
                                                                            : zarnui::ui::UI_Dialog::kResponseOK);
        UI_TabStopDialog& d = *dialog;
        const auto act = c.act;
        EXPECT_TRUE(Run(d, {Pause(150), Do([&d, act] { act(d); })}));
        EXPECT_EQ(c.response, dialog->GetResponse());
    }
}

TEST_F(DesktopTabStopDialogTest, ShownAndUsedDialogsGiveBackEveryNativeObject)
{
    auto round = [this] {
        const DialogP dialog = Make();
        UI_TabStopDialog& d = *dialog;
        return Run(d, {Pause(150), Do([&d] { ClickAt(ScreenPoint(d, *Justify(d, 1), 9, 9)); }), Pause(100),
                       Do([] { TapKey(VK_ESCAPE); })});
    };
    ASSERT_TRUE(round()); // fonts and caches settle once
    PumpFor(100);
    const NativeObjectSnapshot before;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(round());
    PumpFor(100);
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}
