// What node buttons cost to paint against native ones: the repaint
// benchmark's window of 1,000 push buttons (40 x 25, 28 x 22 each, labels
// 1..1000), the same window of 1,000 UI_TextButtons, and the same window of
// 1,000 native BUTTON child windows in Tahoma 11; likewise 1,000 checked
// check boxes and 1,000 radio buttons that are on against native ones;
// measured in one run, round after round in turn. Each figure is a median against its native peer:
//   (a) the whole window repainted: at most as long as the native window;
//   (b) one button repainted: at most twice one native button;
//   (c) one pixel between buttons repainted, which walks the tree and draws
//       no button: at most 0.3 ms per 1,000 nodes.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_Checkbox.h"
#include "UI_RadioButton.h"
#include "UI_TextButton.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;

namespace {

const int kColumns = 40;
const int kRows = 25;
const int kButtons = kColumns * kRows;
const int kRounds = 15;
const double kWholeGoal = 1.0;   // node / native, whole window
const double kOneGoal = 2.0;     // node / native, one button
const double kWalkGoalMs = 0.3;  // per 1,000 nodes, a repaint that draws no button
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

RECT ButtonRect(int i)
{
    const LONG left = 4 + (i % kColumns) * 30;
    const LONG top = 4 + (i / kColumns) * 32;
    RECT r = {left, top, left + 28, top + 22};
    return r;
}

// Every window has this frame, so the one on top covers the others exactly.
RECT Frame()
{
    RECT frame = {20, 20, 20 + kColumns * 30 + 4, 20 + kRows * 32 + 4};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// One window under measurement and how it repaints.
class Subject {
public:
    virtual ~Subject() {}
    virtual HWND Window() const = 0;
    virtual double Whole() = 0;
    virtual double One(int i) = 0;
    // Negative when the window has nothing between its buttons to walk.
    virtual double Between(int i) = 0;
};

// A library window holding 1,000 node buttons.
class NodeSubject : public Subject {
public:
    typedef std::function<intrusive_ptr<zarnui::ui::UI_Node>(const UTF16String&)> MakeButton;

    NodeSubject(const pinxel::SupplierInterface* supplier, const wchar_t* title, const MakeButton& make)
        : mHost(new BenchWindow(supplier))
    {
        const RECT frame = Frame();
        mHost->UI_CreateWindow(UTF16String(title), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left,
                                           frame.bottom - frame.top),
                               kStyle, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("a node window could not be made");
        for (int i = 0; i < kButtons; ++i) {
            intrusive_ptr<zarnui::ui::UI_Node> button = make(UTF16String(std::to_wstring(i + 1)));
            const RECT r = ButtonRect(i);
            button->UI_SetLocalRectF(
                RectT<float>(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)));
            button->UI_Show(true);
            mHost->ChildPushBack(button);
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
        const RECT r = ButtonRect(i);
        return Update(&r);
    }
    double Between(int i) override
    {
        // The column of pixels right of a button is left of the next one.
        const RECT b = ButtonRect(i);
        const RECT r = {b.right, b.top, b.right + 1, b.top + 1};
        return Update(&r);
    }

private:
    double Update(const RECT* r) { return TimedRepaint(Window(), r); }

    intrusive_ptr<BenchWindow> mHost;
};

// A plain window holding 1,000 native BUTTON windows of one style (push
// buttons, check boxes or radio buttons) in Tahoma 11.
class NativeSubject : public Subject {
public:
    explicit NativeSubject(DWORD style) : mFont(CreateTahoma11())
    {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        const wchar_t className[] = L"zarnbench native buttons";
        RegisterWhiteWindowClass(className, DefWindowProcW);
        const RECT frame = Frame();
        mParent = CreateWindowExW(0, className, L"1,000 native buttons", kStyle, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
        if (!mParent || !mFont)
            throw std::runtime_error("the native window could not be made");
        for (int i = 0; i < kButtons; ++i) {
            const RECT r = ButtonRect(i);
            HWND button = CreateWindowExW(0, L"BUTTON", std::to_wstring(i + 1).c_str(),
                                          WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                          r.bottom - r.top, mParent, HMENU(INT_PTR(100 + i)), instance, nullptr);
            if (!button)
                throw std::runtime_error("a native button could not be made");
            SendMessageW(button, WM_SETFONT, WPARAM(mFont), FALSE);
            mButtons.push_back(button);
        }
        ShowWindow(mParent, SW_SHOWNOACTIVATE);
    }
    ~NativeSubject() override
    {
        DestroyWindow(mParent);
        DeleteObject(mFont);
    }

    HWND Window() const override { return mParent; }
    const std::vector<HWND>& Buttons() const { return mButtons; }
    double Whole() override
    {
        return Timed([&] {
            RedrawWindow(mParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
    }
    double One(int i) override
    {
        HWND button = mButtons[std::size_t(i)];
        return Timed([&] { RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); });
    }
    double Between(int) override { return -1; }

private:
    HFONT mFont;
    HWND mParent = nullptr;
    std::vector<HWND> mButtons;
};

// What no window can paint below: the same frame, its paint only BeginPaint
// and EndPaint. Its one-pixel repaint is printed beside (c).
class FloorSubject : public Subject {
public:
    FloorSubject()
    {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &FloorSubject::Procedure;
        wc.hInstance = instance;
        wc.lpszClassName = L"zarnbench empty paint";
        RegisterClassW(&wc);
        const RECT frame = Frame();
        mWindow = CreateWindowExW(0, wc.lpszClassName, L"BeginPaint and EndPaint only", kStyle, frame.left,
                                  frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  instance, nullptr);
        if (!mWindow)
            throw std::runtime_error("the plain window could not be made");
        ShowWindow(mWindow, SW_SHOWNOACTIVATE);
    }
    ~FloorSubject() override { DestroyWindow(mWindow); }

    HWND Window() const override { return mWindow; }
    double Whole() override { return 0; }
    double One(int) override { return 0; }
    double Between(int i) override
    {
        const RECT b = ButtonRect(i);
        const RECT r = {b.right, b.top, b.right + 1, b.top + 1};
        return Timed([&] {
            InvalidateRect(mWindow, &r, FALSE);
            UpdateWindow(mWindow);
        });
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND mWindow = nullptr;
};

struct Samples {
    std::vector<double> whole, one, between;
};

void Measure(Subject& subject, int round, Samples* samples)
{
    BringToTop(subject.Window());
    // Buttons spread over the window; each after a whole repaint, so every
    // window starts each measurement from the same state.
    const int i = (round * 397) % kButtons;
    const double whole = subject.Whole();
    Pump();
    // One button and one pixel are each timed the second time in a row: the
    // first repaint after a whole window's waits while the display still
    // takes in that window (under Xvfb up to twice as long, natives alike).
    subject.One(i);
    Pump();
    const double one = subject.One(i);
    Pump();
    subject.Between(i);
    Pump();
    const double between = subject.Between(i);
    Pump();
    if (round < 0)
        return; // warm-up
    samples->whole.push_back(whole);
    samples->one.push_back(one);
    if (between >= 0)
        samples->between.push_back(between);
}

bool Report(const char* name, const Samples& node, const Samples& native, const Samples& floor)
{
    const double whole = Median(node.whole);
    const double one = Median(node.one);
    const double nativeWhole = Median(native.whole);
    const double nativeOne = Median(native.one);
    const double walkMs = Median(node.between) * 1e3 * 1000.0 / kButtons;
    const bool wholeMet = whole / nativeWhole <= kWholeGoal;
    const bool oneMet = one / nativeOne <= kOneGoal;
    const bool walkMet = walkMs <= kWalkGoalMs;
    std::printf("%s\n", name);
    std::printf("  (a) whole window      %9.3f ms  native %8.3f ms  ratio %6.2f  (goal: at most %.1f)  %s\n",
                whole * 1e3, nativeWhole * 1e3, whole / nativeWhole, kWholeGoal, wholeMet ? "met" : "NOT MET");
    std::printf("  (b) one button        %9.3f ms  native %8.3f ms  ratio %6.2f  (goal: at most %.1f)  %s\n",
                one * 1e3, nativeOne * 1e3, one / nativeOne, kOneGoal, oneMet ? "met" : "NOT MET");
    std::printf("  (c) pixel between     %9.3f ms per 1,000 nodes (%.2f of one native button)"
                "  (goal: at most %.1f ms)  %s\n",
                walkMs, Median(node.between) / nativeOne, kWalkGoalMs, walkMet ? "met" : "NOT MET");
    std::printf("      the same pixel in a plain window that only begins and ends its paint: %.3f ms\n",
                Median(floor.between) * 1e3);
    return wholeMet && oneMet && walkMet;
}

bool gGoalsMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    PointerToCorner();

    std::unique_ptr<Subject> pushButtons(
        new NodeSubject(supplier.get(), L"1,000 push buttons", [](const UTF16String& label) {
            return intrusive_ptr<zarnui::ui::UI_Node>(new BenchButton(label));
        }));
    std::unique_ptr<Subject> textButtons(
        new NodeSubject(supplier.get(), L"1,000 text buttons", [](const UTF16String& label) {
            intrusive_ptr<zarnui::controls::UI_TextButton> button(new zarnui::controls::UI_TextButton);
            button->SetText(label);
            button->SetFontSize(11.0f);
            return intrusive_ptr<zarnui::ui::UI_Node>(button);
        }));
    std::unique_ptr<Subject> checkBoxes(
        new NodeSubject(supplier.get(), L"1,000 check boxes", [](const UTF16String& label) {
            intrusive_ptr<zarnui::controls::UI_Checkbox> box(new zarnui::controls::UI_Checkbox);
            box->SetText(label);
            box->SetValue(zarnui::controls::CheckboxValue(1));
            return intrusive_ptr<zarnui::ui::UI_Node>(box);
        }));
    std::unique_ptr<Subject> radioButtons(
        new NodeSubject(supplier.get(), L"1,000 radio buttons", [](const UTF16String& label) {
            return intrusive_ptr<zarnui::ui::UI_Node>(
                new zarnui::controls::UI_RadioButton(label.c_str(), zarnui::controls::RadioValue(1)));
        }));
    std::unique_ptr<Subject> natives(new NativeSubject(BS_PUSHBUTTON));
    std::unique_ptr<Subject> nativeChecks(new NativeSubject(BS_AUTOCHECKBOX));
    std::unique_ptr<Subject> nativeRadios(new NativeSubject(BS_RADIOBUTTON));
    for (HWND box : static_cast<NativeSubject*>(nativeChecks.get())->Buttons())
        SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    for (HWND radio : static_cast<NativeSubject*>(nativeRadios.get())->Buttons())
        SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    std::unique_ptr<Subject> floor(new FloorSubject);
    zarntest::PumpFor(200);

    Subject* subjects[] = {pushButtons.get(), textButtons.get(), natives.get(),     floor.get(),
                           checkBoxes.get(),  nativeChecks.get(), radioButtons.get(), nativeRadios.get()};
    const int kSubjects = int(sizeof subjects / sizeof subjects[0]);
    Samples samples[kSubjects];
    for (int round = -1; round < kRounds; ++round)
        for (int s = 0; s < kSubjects; ++s)
            Measure(*subjects[s], round, &samples[s]);

    std::printf("Paint in a window of %d buttons (%d x %d, 28 x 22 each, labels 1..%d) against the same window of "
                "native BUTTON windows in Tahoma 11, median of %d rounds\n",
                kButtons, kColumns, kRows, kButtons, kRounds);
    const bool push = Report("push buttons (the repaint benchmark's)", samples[0], samples[2], samples[3]);
    const bool text = Report("UI_TextButton, font size 11", samples[1], samples[2], samples[3]);
    // Check boxes and radio buttons, all on, against native ones of the
    // same size and label, also on.
    const bool checks = Report("UI_Checkbox against native check boxes", samples[4], samples[5], samples[3]);
    const bool radios = Report("UI_RadioButton against native radio buttons", samples[6], samples[7], samples[3]);
    gGoalsMet = push && text && checks && radios;
    std::printf("%s\n", gGoalsMet ? "all goals met" : "goals NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalsMet ? 0 : 1);
}
