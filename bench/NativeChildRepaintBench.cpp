// What a native child control costs the repaints of the window around it: a
// window with a grid of push buttons (UI_TextButton, 76 x 24, 7 to a row, 84
// of them) repainted whole, without a native child, with one UI_TextEdit
// (whose native edit is a child window) and with four, and a 256 x 256 area
// far from the edits repainted the same way. The edits stand in a strip of
// their own below the grid, so the buttons' drawing is the same in every
// window and what differs is what the text edits cost. Goal, on medians
// measured in one run, round after round in turn: a whole repaint with one
// text edit at most 1.2 times one without. Before the rounds each window's
// pixels are read back after a whole repaint and must show the edits' own
// white where the edits stand. Beside
// them, as information, one text edit in a window with WS_CLIPCHILDREN, whose
// whole repaints leave the native edit alone, and each window's own paint
// time apart from what the native edits' repaints add.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"
#include "WindowPixels.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_TextEdit;

namespace {

const int kColumns = 7;
const int kRows = 12;
const float kPitchX = 80;
const float kPitchY = 28;
const long kClientWidth = 8 + kColumns * 80 + 8;
const long kClientHeight = 8 + kRows * 28 + 40;
const float kEditTop = 8 + kRows * kPitchY + 8;
const float kEditWidth = 120;
const float kEditHeight = 20;
const int kRounds = 15;
const int kRepaintsPerRound = 20;
const double kGoal = 1.2; // whole repaint with one text edit / without
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
const RECT kFarArea = {8, 8, 8 + 256, 8 + 256};

RECT Frame()
{
    RECT frame = {20, 20, 20 + kClientWidth, 20 + kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// The bench's window, timing its own paints: what the tree's drawing costs
// apart from what the native children and the platform add.
class TimedPaintWindow : public BenchWindow {
public:
    explicit TimedPaintWindow(const pinxel::SupplierInterface* supplier) : BenchWindow(supplier) {}
    bool UI_Paint() const override
    {
        const double start = Seconds();
        const bool painted = BenchWindow::UI_Paint();
        GdiFlush();
        painting += Seconds() - start;
        return painted;
    }
    mutable double painting = 0;
};

// A window of the grid and edits text edits in the strip below it.
class Subject {
public:
    Subject(const pinxel::SupplierInterface* supplier, int edits, DWORD style = kStyle) : mEdits(edits)
    {
        const std::wstring title = std::to_wstring(edits) + L" text edits beside push buttons";
        const RECT frame = Frame();
        mHost.reset(new TimedPaintWindow(supplier));
        mHost->UI_CreateWindow(UTF16String(title.c_str()), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                               style, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("a window could not be made");
        for (int i = 0; i < kColumns * kRows; ++i) {
            intrusive_ptr<UI_TextButton> button(new UI_TextButton);
            button->SetText(UTF16String(std::to_wstring(i + 1)));
            button->UI_SetLocalRectF(RectT<float>(8 + float(i % kColumns) * kPitchX,
                                                  8 + float(i / kColumns) * kPitchY, 76, 24));
            button->UI_Show(true);
            mHost->ChildPushBack(button);
        }
        for (int i = 0; i < edits; ++i) {
            intrusive_ptr<UI_TextEdit> edit(new UI_TextEdit(0, zarnui::controls::kEditTextAlignLeft));
            edit->UI_SetLocalRectF(EditRect(i));
            edit->UI_Show(true);
            mHost->ChildPushBack(edit);
        }
        mHost->UI_Show(true);
    }
    ~Subject()
    {
        mHost->DeleteChildren();
        mHost.reset();
    }

    static RectT<float> EditRect(int i) { return RectT<float>(8 + float(i) * (kEditWidth + 16), kEditTop, kEditWidth, kEditHeight); }
    int Edits() const { return mEdits; }
    HWND Window() const { return mHost->GetPlatformWindow(); }

    // The edits' insides show the native edit's white after a whole repaint
    // over a window first filled black: the native edits painted themselves
    // and nothing covered them afterwards.
    void CheckEditsShow()
    {
        HDC dc = GetDC(Window());
        RECT all = {0, 0, kClientWidth, kClientHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(Window(), dc);
        RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        zarntest::PumpFor(50);
        const zarntest::WindowPixels pixels(Window());
        for (int i = 0; i < mEdits; ++i) {
            const RectT<float> r = EditRect(i);
            const int x = int(r.left + r.width / 2), y = int(r.top + r.height / 2);
            if (pixels.At(x, y) != 0xFFFFFF)
                throw std::runtime_error("a text edit's inside is not white after a repaint");
        }
    }

    // The window's own paint time since the last call.
    double PaintingSoFar()
    {
        const double t = mHost->painting;
        mHost->painting = 0;
        return t;
    }

    std::vector<double> whole;
    std::vector<double> wholePaint;
    std::vector<double> distant;

private:
    int mEdits;
    intrusive_ptr<TimedPaintWindow> mHost;
};

void RunRound(Subject& s, bool measured)
{
    BringToTop(s.Window());
    Pump();
    for (int i = 0; i < kRepaintsPerRound; ++i) {
        s.PaintingSoFar();
        const double whole = TimedRepaint(s.Window(), nullptr);
        const double wholePaint = s.PaintingSoFar();
        Pump();
        const double distant = TimedRepaint(s.Window(), &kFarArea);
        Pump();
        if (measured) {
            s.whole.push_back(whole);
            s.wholePaint.push_back(wholePaint);
            s.distant.push_back(distant);
        }
    }
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    PointerToCorner();
    std::vector<std::unique_ptr<Subject>> subjects;
    for (int edits : {0, 1, 4})
        subjects.emplace_back(new Subject(supplier.get(), edits));
    // Beside them one text edit in a window that clips its children itself,
    // whose whole repaints leave the native edit unpainted.
    subjects.emplace_back(new Subject(supplier.get(), 1, kStyle | WS_CLIPCHILDREN));
    zarntest::ActivateAndSettle(subjects.front()->Window());
    zarntest::PumpFor(300);
    for (auto& s : subjects) {
        BringToTop(s->Window());
        s->CheckEditsShow();
        RunRound(*s, false);
    }
    for (int round = 0; round < kRounds; ++round)
        for (auto& s : subjects)
            RunRound(*s, true);

    const double without = Median(subjects[0]->whole);
    const double withOne = Median(subjects[1]->whole);
    const double ratio = withOne / without;
    gGoalMet = ratio <= kGoal;
    std::printf("Repaints of a window of %d push buttons (76 x 24, %d to a row, client %ld x %ld) beside text "
                "edits (%.0f x %.0f), one run, %d rounds of %d repaints each, medians\n",
                kColumns * kRows, kColumns, kClientWidth, kClientHeight, double(kEditWidth), double(kEditHeight),
                kRounds, kRepaintsPerRound);
    for (std::size_t i = 0; i < 3; ++i) {
        const Subject* s = subjects[i].get();
        std::printf("  %d text edits: whole window %8.3f ms (the window's own paint %8.3f ms), a far 256 x 256 "
                    "area %8.3f ms\n",
                    s->Edits(), Median(s->whole) * 1e3, Median(s->wholePaint) * 1e3, Median(s->distant) * 1e3);
    }
    std::printf("  whole repaint with 1 text edit / without: %.2f (goal: at most %.1f) %s\n", ratio, kGoal,
                gGoalMet ? "met" : "NOT MET");
    std::printf("  whole repaint with 4 text edits / without: %.2f; far area with 1 / without: %.2f, with 4 / "
                "without: %.2f\n",
                Median(subjects[2]->whole) / without, Median(subjects[1]->distant) / Median(subjects[0]->distant),
                Median(subjects[2]->distant) / Median(subjects[0]->distant));
    std::printf("  1 text edit in a window with WS_CLIPCHILDREN: whole window %8.3f ms (the window's own paint "
                "%8.3f ms), / without an edit: %.2f\n",
                Median(subjects[3]->whole) * 1e3, Median(subjects[3]->wholePaint) * 1e3,
                Median(subjects[3]->whole) / without);
    subjects.clear();
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
