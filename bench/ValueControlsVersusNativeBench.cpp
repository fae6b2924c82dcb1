// What value sliders and scroll bars cost to paint against their native
// peers: a window of 1,000 UI_Sliders (pointer up, unframed, 60 x 18, values
// spread over 0..1000) against the same window of 1,000 native trackbars
// (pointing up, no tick marks, same places and values), and a window of
// 1,000 horizontal UI_ScrollBars with their arrow buttons (80 x 13, a
// quarter of the content visible, spread over it) against the same window
// of 1,000 native SCROLLBAR controls with the same proportions; measured in
// one run, round after round in turn. Each figure is a median against its
// native peer:
//   (a) the whole window repainted: at most as long as the native window;
//   (b) one control repainted: at most twice one native control;
//   (c) first show, the window made with its 1,000 controls and painted
//       once: at most as long as the native window.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_ScrollBar.h"
#include "UI_Slider.h"
#include "WindowPixels.h"

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_Slider;

namespace {

const int kControls = 1000;
const int kRounds = 15;
const int kFirstShowRounds = 7;
const double kWholeGoal = 1.0;     // node / native, whole window
const double kOneGoal = 2.0;       // node / native, one control
const double kFirstShowGoal = 1.0; // node / native, made and painted once
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

// The content every bar scrolls and the part of it each shows.
const int kContent = 1000;
const int kPage = 250;

// 1,000 controls in rows, a few pixels apart, in one window that fits the
// 1280 x 1024 screen.
struct Layout {
    int columns;
    int width;
    int height;
    int pitchX;
    int pitchY;

    RECT At(int i) const
    {
        const LONG left = 4 + (i % columns) * pitchX;
        const LONG top = 4 + (i / columns) * pitchY;
        RECT r = {left, top, left + width, top + height};
        return r;
    }
};

const Layout kSliders = {20, 60, int(UI_Slider::GetRecommendedSize(zarnui::controls::kSliderXPointerUp, false)),
                         62, 19};
const Layout kBars = {15, 80, int(UI_ScrollBar::GetDefaultSize()), 82, 14};

// Every window has this client, so the one on top covers the others
// exactly; it holds either layout.
const LONG kClientWidth = 1244;
const LONG kClientHeight = 958;

RECT Frame()
{
    RECT frame = {8, 8, 8 + kClientWidth, 8 + kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

int SliderValue(int i)
{
    return (i * 37) % (kContent + 1);
}

// Where bar i's visible part starts.
int BarStart(int i)
{
    return (i * 37) % (kContent - kPage + 1);
}

typedef std::function<intrusive_ptr<zarnui::ui::UI_Node>(int)> MakeNode;

intrusive_ptr<zarnui::ui::UI_Node> MakeSlider(int i)
{
    intrusive_ptr<UI_Slider> slider(new UI_Slider(zarnui::controls::kSliderXPointerUp, false));
    const RECT r = kSliders.At(i);
    slider->UI_SetLocalRectF(
        RectT<float>(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)));
    slider->SetExtent(UI_Slider::Range(0, kContent));
    slider->SetValue(SliderValue(i));
    if (!slider->IsSlideable())
        throw std::runtime_error("a slider shows no thumb");
    return slider;
}

intrusive_ptr<zarnui::ui::UI_Node> MakeBar(int i)
{
    intrusive_ptr<UI_ScrollBar> bar(new UI_ScrollBar(UI_ScrollBar::kScrollBarHorizontal));
    const RECT r = kBars.At(i);
    bar->UI_SetLocalRectF(RectT<float>(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)));
    bar->SetExtent(UI_ScrollBar::Range(0, kContent));
    bar->SetValue(UI_ScrollBar::Range(float(BarStart(i)), float(BarStart(i) + kPage)));
    if (!bar->IsSlideable())
        throw std::runtime_error("a scroll bar shows no thumb");
    return bar;
}

// How a native peer is made: its class, its style, and what gives control i
// its value.
struct NativeKind {
    const wchar_t* className;
    DWORD style;
    const Layout* layout;
    void (*setUp)(HWND control, int i);
};

void SetUpTrackbar(HWND trackbar, int i)
{
    SendMessageW(trackbar, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(trackbar, TBM_SETRANGEMAX, FALSE, kContent);
    SendMessageW(trackbar, TBM_SETPOS, TRUE, SliderValue(i));
    if (SendMessageW(trackbar, TBM_GETPOS, 0, 0) != SliderValue(i))
        throw std::runtime_error("a native trackbar did not take its value");
}

void SetUpScrollBar(HWND bar, int i)
{
    // nMax is the last position: 0..999 with a page of 250 shows the same
    // quarter as the node bar's (s, s + 250) of (0, 1000).
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = kContent - 1;
    info.nPage = kPage;
    info.nPos = BarStart(i);
    SetScrollInfo(bar, SB_CTL, &info, FALSE);
    SCROLLINFO back = {};
    back.cbSize = sizeof back;
    back.fMask = SIF_ALL;
    if (!GetScrollInfo(bar, SB_CTL, &back) || back.nPos != BarStart(i) || back.nPage != UINT(kPage))
        throw std::runtime_error("a native scroll bar did not take its proportions");
}

const NativeKind kTrackbars = {TRACKBAR_CLASSW, TBS_HORZ | TBS_TOP | TBS_NOTICKS, &kSliders, &SetUpTrackbar};
const NativeKind kScrollBars = {L"SCROLLBAR", SBS_HORZ, &kBars, &SetUpScrollBar};

const wchar_t kNativeParentClass[] = L"zarnbench native value controls";

// Fills a hidden parent with the 1,000 native controls of a kind.
std::vector<HWND> AddNatives(HWND parent, const NativeKind& kind)
{
    std::vector<HWND> controls;
    for (int i = 0; i < kControls; ++i) {
        const RECT r = kind.layout->At(i);
        HWND control = CreateWindowExW(0, kind.className, L"", WS_CHILD | WS_VISIBLE | kind.style, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, parent, HMENU(INT_PTR(100 + i)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (!control)
            throw std::runtime_error("a native control could not be made");
        kind.setUp(control, i);
        controls.push_back(control);
    }
    return controls;
}

// Paints what is invalid in the window and in all its child windows.
void UpdateAll(HWND hwnd)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// One window under measurement and how it repaints.
class Subject {
public:
    virtual ~Subject() {}
    virtual HWND Window() const = 0;
    virtual double Whole() = 0;
    virtual double One(int i) = 0;
};

// A library window holding 1,000 nodes.
class NodeSubject : public Subject {
public:
    NodeSubject(const pinxel::SupplierInterface* supplier, const wchar_t* title, const Layout& layout,
                const MakeNode& make)
        : mLayout(layout), mHost(new BenchWindow(supplier))
    {
        const RECT frame = Frame();
        mHost->UI_CreateWindow(UTF16String(title), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left,
                                           frame.bottom - frame.top),
                               kStyle, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("a node window could not be made");
        for (int i = 0; i < kControls; ++i) {
            intrusive_ptr<zarnui::ui::UI_Node> node = make(i);
            node->UI_Show(true);
            mHost->ChildPushBack(node);
        }
        mHost->UI_Show(true);
    }
    ~NodeSubject() override
    {
        mHost->DeleteChildren();
        mHost.reset();
    }

    HWND Window() const override { return mHost->GetPlatformWindow(); }
    double Whole() override { return Update(nullptr); }
    double One(int i) override
    {
        const RECT r = mLayout.At(i);
        return Update(&r);
    }

private:
    double Update(const RECT* r) { return TimedRepaint(Window(), r); }

    const Layout& mLayout;
    intrusive_ptr<BenchWindow> mHost;
};

// A plain white window holding 1,000 native controls of a kind.
class NativeSubject : public Subject {
public:
    NativeSubject(const wchar_t* title, const NativeKind& kind)
    {
        const RECT frame = Frame();
        mParent = CreateWindowExW(0, kNativeParentClass, title, kStyle, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        if (!mParent)
            throw std::runtime_error("the native window could not be made");
        mControls = AddNatives(mParent, kind);
        ShowWindow(mParent, SW_SHOWNOACTIVATE);
    }
    ~NativeSubject() override { DestroyWindow(mParent); }

    HWND Window() const override { return mParent; }
    double Whole() override
    {
        return Timed([&] {
            RedrawWindow(mParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
    }
    double One(int i) override
    {
        HWND control = mControls[std::size_t(i)];
        return Timed([&] { RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); });
    }

private:
    HWND mParent = nullptr;
    std::vector<HWND> mControls;
};

struct Samples {
    std::vector<double> whole, one, firstShow, made;
};

// A control that painted nothing would make any figure look good: the
// rectangles of the first and the last control must each show at least
// three colours.
void CheckPainted(HWND hwnd, const Layout& layout)
{
    const zarntest::WindowPixels pixels(hwnd);
    for (int i : {0, kControls - 1}) {
        const RECT r = layout.At(i);
        std::set<unsigned> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(pixels.At(x, y));
        if (colours.size() < 3)
            throw std::runtime_error("a control painted nothing");
    }
}

void Measure(Subject& subject, const Layout& layout, int round, Samples* samples)
{
    BringToTop(subject.Window());
    // Controls spread over the window; each after a whole repaint, so every
    // window starts each measurement from the same state.
    const int i = (round * 397 + 1000) % kControls;
    const double whole = subject.Whole();
    Pump();
    if (round < 0)
        CheckPainted(subject.Window(), layout);
    // One control is timed the second time in a row: the first repaint
    // after a whole window's waits while the display still takes in that
    // window.
    subject.One(i);
    Pump();
    const double one = subject.One(i);
    Pump();
    if (round < 0)
        return; // warm-up
    samples->whole.push_back(whole);
    samples->one.push_back(one);
}

// The first show: a child window covering the client of a shown top-level
// frame, made hidden, given its 1,000 controls, shown and painted once.
// Child windows come and go at once under Xvfb, so each round makes and
// destroys its own; the destruction is not timed.
class FirstShowFrame {
public:
    FirstShowFrame()
    {
        const RECT frame = Frame();
        mFrame = CreateWindowExW(0, kNativeParentClass, L"first show", kStyle | WS_CLIPCHILDREN, frame.left,
                                 frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (!mFrame)
            throw std::runtime_error("the first-show frame could not be made");
        ShowWindow(mFrame, SW_SHOWNOACTIVATE);
        UpdateWindow(mFrame);
    }
    ~FirstShowFrame() { DestroyWindow(mFrame); }

    HWND Window() const { return mFrame; }

    // Seconds to the window shown and painted, and to its controls made.
    struct Times {
        double total;
        double made;
    };

    Times Node(const pinxel::SupplierInterface* supplier, const MakeNode& make, const Layout& layout)
    {
        BringToTop(mFrame);
        intrusive_ptr<BenchWindow> host(new BenchWindow(supplier));
        HWND hwnd = nullptr;
        double made = 0;
        const double start = Seconds();
        const double total = Timed([&] {
            host->UI_CreateWindow(UTF16String(L"first show"), mFrame, RectT<long>(0, 0, kClientWidth, kClientHeight),
                                  WS_CHILD, 0);
            hwnd = host->GetPlatformWindow();
            if (!hwnd)
                throw std::runtime_error("a node window could not be made");
            for (int i = 0; i < kControls; ++i) {
                intrusive_ptr<zarnui::ui::UI_Node> node = make(i);
                node->UI_Show(true);
                host->ChildPushBack(node);
            }
            made = Seconds() - start;
            host->UI_Show(true);
            UpdateAll(hwnd);
        });
        CheckShown(hwnd, layout);
        host->DeleteChildren();
        host.reset();
        Pump();
        return Times{total, made};
    }

    Times Native(const NativeKind& kind)
    {
        BringToTop(mFrame);
        HWND parent = nullptr;
        double made = 0;
        const double start = Seconds();
        const double total = Timed([&] {
            parent = CreateWindowExW(0, kNativeParentClass, L"", WS_CHILD, 0, 0, kClientWidth, kClientHeight, mFrame,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
            if (!parent)
                throw std::runtime_error("a native window could not be made");
            AddNatives(parent, kind);
            made = Seconds() - start;
            ShowWindow(parent, SW_SHOWNA);
            UpdateAll(parent);
        });
        CheckShown(parent, *kind.layout);
        DestroyWindow(parent);
        Pump();
        return Times{total, made};
    }

private:
    // Nothing left to paint: the whole window was painted inside the time.
    static void CheckShown(HWND hwnd, const Layout& layout)
    {
        if (!IsWindowVisible(hwnd) || GetUpdateRect(hwnd, nullptr, FALSE))
            throw std::runtime_error("the first show left the window unpainted");
        CheckPainted(hwnd, layout);
    }

    HWND mFrame = nullptr;
};

bool Line(const char* what, double node, double native, double goal)
{
    const bool met = node / native <= goal;
    std::printf("  %-22s %9.3f ms  native %9.3f ms  ratio %6.2f  (goal: at most %.1f)  %s\n", what, node * 1e3,
                native * 1e3, node / native, goal, met ? "met" : "NOT MET");
    return met;
}

bool Report(const char* name, const Samples& node, const Samples& native)
{
    std::printf("%s\n", name);
    const bool whole = Line("(a) whole window", Median(node.whole), Median(native.whole), kWholeGoal);
    const bool one = Line("(b) one control", Median(node.one), Median(native.one), kOneGoal);
    const bool first = Line("(c) first show", Median(node.firstShow), Median(native.firstShow), kFirstShowGoal);
    std::printf("      of which making the controls: %.3f ms, native %.3f ms; the first paint: %.3f ms, "
                "native %.3f ms\n",
                Median(node.made) * 1e3, Median(native.made) * 1e3,
                (Median(node.firstShow) - Median(node.made)) * 1e3,
                (Median(native.firstShow) - Median(native.made)) * 1e3);
    return whole && one && first;
}

bool gGoalsMet = false;

void Run()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&controls))
        throw std::runtime_error("the common controls did not start");
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    RegisterWhiteWindowClass(kNativeParentClass, DefWindowProcW);
    PointerToCorner();

    std::unique_ptr<Subject> sliders(new NodeSubject(supplier.get(), L"1,000 sliders", kSliders, &MakeSlider));
    std::unique_ptr<Subject> trackbars(new NativeSubject(L"1,000 native trackbars", kTrackbars));
    std::unique_ptr<Subject> bars(new NodeSubject(supplier.get(), L"1,000 scroll bars", kBars, &MakeBar));
    std::unique_ptr<Subject> nativeBars(new NativeSubject(L"1,000 native scroll bars", kScrollBars));
    FirstShowFrame firstShow;
    zarntest::PumpFor(200);

    Subject* subjects[] = {sliders.get(), trackbars.get(), bars.get(), nativeBars.get()};
    const Layout* layouts[] = {&kSliders, &kSliders, &kBars, &kBars};
    const int kSubjects = int(sizeof subjects / sizeof subjects[0]);
    Samples samples[kSubjects];
    for (int round = -1; round < kRounds; ++round)
        for (int s = 0; s < kSubjects; ++s)
            Measure(*subjects[s], *layouts[s], round, &samples[s]);
    for (int round = -1; round < kFirstShowRounds; ++round) {
        const FirstShowFrame::Times times[kSubjects] = {
            firstShow.Node(supplier.get(), &MakeSlider, kSliders), firstShow.Native(kTrackbars),
            firstShow.Node(supplier.get(), &MakeBar, kBars), firstShow.Native(kScrollBars)};
        if (round < 0)
            continue; // warm-up
        for (int s = 0; s < kSubjects; ++s) {
            samples[s].firstShow.push_back(times[s].total);
            samples[s].made.push_back(times[s].made);
        }
    }

    std::printf("Paint in a window of %d controls against the same window of native controls, medians of %d "
                "rounds ((c): %d)\n",
                kControls, kRounds, kFirstShowRounds);
    std::printf("  sliders: %d x %d each, %d columns, pointer up, unframed, values 0..%d spread; natives: "
                "trackbars pointing up, no tick marks\n",
                kSliders.width, kSliders.height, kSliders.columns, kContent);
    std::printf("  scroll bars: %d x %d each, %d columns, horizontal with arrow buttons, %d of %d visible; "
                "natives: SBS_HORZ scroll bars, same page and range\n",
                kBars.width, kBars.height, kBars.columns, kPage, kContent);
    const bool sliderGoals = Report("UI_Slider against native trackbars", samples[0], samples[1]);
    const bool barGoals = Report("UI_ScrollBar against native scroll bars", samples[2], samples[3]);
    gGoalsMet = sliderGoals && barGoals;
    std::printf("%s\n", gGoalsMet ? "all goals met" : "goals NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalsMet ? 0 : 1);
}
