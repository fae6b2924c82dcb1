// What typing into a text edit costs against typing into a bare native edit:
// 1,000 characters posted one by one as WM_CHAR to the focused native edit
// window, each pumped until it reached the listener, into
//   - a UI_TextEdit (200 x 20, single line) in a library window, its
//     interactive-change listener counting the changes, and
//   - a native EDIT control of the same size and style in a plain window of
//     the same frame, its EN_CHANGE to the parent counting them.
// The text is emptied and the focus given before each round; rounds take
// turns, and the figure is the median of the rounds. Goal: the text edit at
// most twice the native edit's time. Each character's repaint is left out
// of the goal (the pump stops once the listener heard of it); a second line
// gives the same typing with every repaint drained, as information.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_EditText_WIN.h"
#include "OS_LibraryInstance.h"
#include "UI_MessageHandler.h"
#include "UI_TextEdit.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;

namespace {

const int kCharacters = 1000;
const int kRounds = 9;
const double kGoal = 2.0; // text edit / native edit
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
const RECT kEditRect = {10, 10, 210, 30};

RECT Frame()
{
    RECT frame = {20, 20, 20 + 240, 20 + 60};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// A printable character for each position, so the text is not one letter.
wchar_t CharacterAt(int i)
{
    return wchar_t(L'a' + i % 26);
}

class Subject {
public:
    virtual ~Subject() {}
    virtual HWND Window() const = 0;
    // The native edit window the characters are posted to.
    virtual HWND EditWindow() const = 0;
    virtual void Prepare() = 0;
    virtual std::size_t TextLength() const = 0;
    long heard = 0;
};

// Types the characters; with drain, every message the character caused
// (its repaint included) is handled before the next one is posted.
double Type(Subject& subject, bool drain)
{
    HWND edit = subject.EditWindow();
    const double start = Seconds();
    for (int i = 0; i < kCharacters; ++i) {
        const long expected = subject.heard + 1;
        PostMessageW(edit, WM_CHAR, WPARAM(CharacterAt(i)), 1);
        const double limit = Seconds() + 2.0;
        MSG msg;
        while (subject.heard < expected) {
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            } else if (Seconds() > limit) {
                throw std::runtime_error("a posted character never reached the listener");
            }
        }
        if (drain)
            Pump();
    }
    const double elapsed = Seconds() - start;
    if (subject.TextLength() != std::size_t(kCharacters))
        throw std::runtime_error("the edit does not hold every character typed");
    return elapsed;
}

class HostedTextEdit : public zarnui::controls::UI_TextEdit {
public:
    HostedTextEdit() : UI_TextEdit(0, zarnui::controls::kEditTextAlignLeft) {}
    HWND Native() const
    {
        return static_cast<const zarnui::controls::OS_EditText_WIN*>(GetTextEdit())->GetItem()->GetPlatformWindow(
            false);
    }
};

class TextEditSubject : public Subject {
public:
    explicit TextEditSubject(const pinxel::SupplierInterface* supplier)
        : mHost(new BenchWindow(supplier)), mEdit(new HostedTextEdit)
    {
        const RECT frame = Frame();
        mHost->UI_CreateWindow(UTF16String(L"text edit typing"), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                               kStyle, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("the library window could not be made");
        long* heard = &this->heard;
        mListener = boost::make_shared<zarnui::ui::UI_MessageFunction>([heard](zarnui::ui::UI_Message*) { ++*heard; });
        mEdit->NotifyWhenChangedInteractively(mListener);
        mEdit->UI_SetLocalRectF(RectT<float>(float(kEditRect.left), float(kEditRect.top),
                                             float(kEditRect.right - kEditRect.left),
                                             float(kEditRect.bottom - kEditRect.top)));
        mEdit->UI_Show(true);
        mHost->ChildPushBack(mEdit);
        mHost->UI_Show(true);
    }
    ~TextEditSubject() override
    {
        mHost->DeleteChildren();
        mEdit.reset();
        mHost.reset();
    }

    HWND Window() const override { return mHost->GetPlatformWindow(); }
    HWND EditWindow() const override { return mEdit->Native(); }
    void Prepare() override
    {
        mEdit->SetValue(UTF16String());
        zarntest::ActivateAndSettle(Window());
        mEdit->UI_GainKeyboardFocus();
        if (!zarntest::PumpUntil([&] { return GetFocus() == EditWindow(); }))
            throw std::runtime_error("the text edit did not take the focus");
        zarntest::PumpFor(30);
    }
    std::size_t TextLength() const override { return mEdit->GetValue().size(); }

private:
    intrusive_ptr<BenchWindow> mHost;
    intrusive_ptr<HostedTextEdit> mEdit;
    zarnui::ui::UI_MessageFunctionP mListener;
};

// A plain window holding a native EDIT of the same style as the text edit's
// single-line one (ES_AUTOHSCROLL | ES_WANTRETURN) in Tahoma 11; EN_CHANGE to
// the parent is its listener.
class NativeSubject : public Subject {
public:
    NativeSubject()
        : mFont(CreateTahoma11())
    {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        const wchar_t className[] = L"zarnbench native edit host";
        RegisterWhiteWindowClass(className, &NativeSubject::Procedure);
        const RECT frame = Frame();
        mParent = CreateWindowExW(0, className, L"native edit typing", kStyle, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  this);
        if (!mParent || !mFont)
            throw std::runtime_error("the native window could not be made");
        SetWindowLongPtrW(mParent, GWLP_USERDATA, LONG_PTR(this));
        mEdit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_WANTRETURN,
                                kEditRect.left, kEditRect.top, kEditRect.right - kEditRect.left,
                                kEditRect.bottom - kEditRect.top, mParent, HMENU(INT_PTR(100)), instance, nullptr);
        if (!mEdit)
            throw std::runtime_error("the native edit could not be made");
        SendMessageW(mEdit, WM_SETFONT, WPARAM(mFont), FALSE);
        ShowWindow(mParent, SW_SHOWNOACTIVATE);
    }
    ~NativeSubject() override
    {
        DestroyWindow(mParent);
        DeleteObject(mFont);
    }

    HWND Window() const override { return mParent; }
    HWND EditWindow() const override { return mEdit; }
    void Prepare() override
    {
        SetWindowTextW(mEdit, L"");
        zarntest::ActivateAndSettle(mParent);
        SetFocus(mEdit);
        if (!zarntest::PumpUntil([&] { return GetFocus() == mEdit; }))
            throw std::runtime_error("the native edit did not take the focus");
        zarntest::PumpFor(30);
        heard = 0;
    }
    std::size_t TextLength() const override { return std::size_t(GetWindowTextLengthW(mEdit)); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            if (NativeSubject* self = reinterpret_cast<NativeSubject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
                ++self->heard;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HFONT mFont;
    HWND mParent = nullptr;
    HWND mEdit = nullptr;
};

struct Samples {
    std::vector<double> typing, drained;
};

void Measure(Subject& subject, int round, Samples* samples)
{
    BringToTop(subject.Window());
    subject.Prepare();
    const double typing = Type(subject, false);
    Pump();
    subject.Prepare();
    const double drained = Type(subject, true);
    Pump();
    if (round < 0)
        return; // warm-up
    samples->typing.push_back(typing);
    samples->drained.push_back(drained);
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    PointerToCorner();

    std::unique_ptr<Subject> library(new TextEditSubject(supplier.get()));
    std::unique_ptr<Subject> native(new NativeSubject);
    zarntest::PumpFor(200);

    Subject* subjects[] = {library.get(), native.get()};
    Samples samples[2];
    for (int round = -1; round < kRounds; ++round)
        for (int s = 0; s < 2; ++s)
            Measure(*subjects[s], round, &samples[s]);

    const double edit = Median(samples[0].typing);
    const double bare = Median(samples[1].typing);
    const double editDrained = Median(samples[0].drained);
    const double bareDrained = Median(samples[1].drained);
    gGoalMet = edit / bare <= kGoal;
    std::printf("Typing %d characters posted one by one (WM_CHAR to the focused native edit, pumped until the "
                "listener heard each), single-line, 200 x 20, median of %d rounds\n",
                kCharacters, kRounds);
    std::printf("  UI_TextEdit, interactive listener %9.2f ms (%6.1f us a character)\n", edit * 1e3,
                edit * 1e6 / kCharacters);
    std::printf("  native EDIT, EN_CHANGE to parent  %9.2f ms (%6.1f us a character)\n", bare * 1e3,
                bare * 1e6 / kCharacters);
    std::printf("  ratio %6.2f  (goal: at most %.1f)  %s\n", edit / bare, kGoal, gGoalMet ? "met" : "NOT MET");
    std::printf("  with each character's repaint drained (information): text edit %.2f ms, native %.2f ms, "
                "ratio %.2f\n",
                editDrained * 1e3, bareDrained * 1e3, editDrained / bareDrained);
    std::printf("%s\n", gGoalMet ? "goal met" : "goal NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
