// Where one button's paint spends its time: a push button as the repaint
// benchmark draws it and a UI_TextButton, each painted many times in three
// looks (normal, down, mouse over) through a supplier and surface that time
// every call of the drawing layer, onto two GDI+ surfaces: over a shown
// window's device context, as a window paint draws, and into a bitmap, as an
// offscreen layer would. Prints, per look, each call's count per paint, time
// per call and per paint and its share of the paint, and the part of the
// paint spent outside the drawing layer (building paths, releasing objects,
// font metrics, theme lookups) with the unit costs that part is made of, and
// then the costliest operations done through GDI+ alone, so that GDI+'s own
// cost can be told from ours. Last, the fixed part of a paint, which every
// repaint pays before a button draws: a one-pixel repaint between the buttons
// of a window of 1,000, step by step (alone with --fixed-part). A profile,
// with no goal: it fails only when it
// cannot run.
#include "ButtonBenchSupport.h"

#include "DrawingUtils.h"
#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "TimedDrawingLayer.h"
#include "UI_MouseEvent.h"
#include "UI_TextButton.h"
#include "UI_GeometryUtils.h"
#include "ErrorSupport.h"
#include "UI_Theme.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
namespace timed = zarnbench::timed;
using zarnui::MatrixT;
using zarnui::ui::UI_Node;
using zarnui::controls::UI_ControlView;

namespace {

// Both the number of measured paints in Measure and the divisor in PerPaint and CallMicros. A
// tally passed to those two must therefore cover exactly this many paints.
const int kPaints = 400;
const int kWarmUp = 100;
const int kUnitRepeats = 2000;
const RectT<float> kButtonRect(0, 0, 28, 22);
const PointT<float> kPushAt(10, 10);
const PointT<float> kTextAt(50, 10);
// A point in the host's coordinates outside both buttons: the push button spans x 10 to 38, the
// text button x 50 to 78, and both end at y 32.
const PointT<float> kAway(150, 80);

struct Look {
    const char* name;
    bool down;
    bool over;
};

// Run returns a button to kLooks[0] when it has finished with it, so the normal look has to stay
// first.
const Look kLooks[] = {{"normal", false, false}, {"down", true, false}, {"mouse over", false, true}};

// Seconds per paint of the three ways of painting, and the tally of the
// timed one.
struct Profile {
    // Holds the counts and ticks of the timed paints alone; the other two ways of painting go
    // through the real supplier and surface and leave no trace in it.
    timed::Tally tally;
    double timed = 0;       // UI_Draw through the timing supplier and surface
    double plain = 0;       // UI_Draw through the real ones
    double throughTree = 0; // the window's call for one child: state, transform, clip test, UI_Draw
};

// A real surface to paint on and its timing wrapper.
struct Target {
    intrusive_ptr<pinxel::SurfaceInterface> surface;
    intrusive_ptr<timed::TimedSurface> timedSurface;
};

class Bench {
public:
    // Builds the scene in an order that matters: the buttons are in the tree before the window is
    // shown, the window has settled before its client size is read, and the targets come last
    // because they need the device context, the region and the timing supplier.
    Bench() : mSupplier(new pinxel::OSSupplier), mHost(new BenchWindow(mSupplier.get()))
    {
        mHost->UI_CreateWindow(UTF16String(L"button paint profile"), nullptr, RectT<long>(20, 20, 240, 160),
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0);
        HWND hwnd = mHost->GetPlatformWindow();
        if (!hwnd)
            throw std::runtime_error("the window could not be made");
        mPush = intrusive_ptr<BenchButton>(new BenchButton(UTF16String(L"500")));
        mText = intrusive_ptr<zarnui::controls::UI_TextButton>(new zarnui::controls::UI_TextButton);
        mText->SetText(UTF16String(L"500"));
        mText->SetFontSize(11.0f);
        Place(mPush.get(), kPushAt);
        Place(mText.get(), kTextAt);
        // The pointer stays off the window: the looks come from the tree
        // alone, and no native mouse message changes them mid-measurement.
        PointerToCorner();
        mHost->UI_Show(true);
        zarntest::ActivateAndSettle(hwnd);
        UpdateWindow(hwnd);
        zarntest::PumpFor(100);

        RECT client;
        GetClientRect(hwnd, &client);
        // Covers the whole client area in client coordinates, so the surface's clip cuts nothing
        // off either button.
        mRegion = CreateRectRgn(0, 0, client.right, client.bottom);
        mDC = GetDC(hwnd);
        // The timing supplier and both timing surfaces write to the same mTally, which is why
        // Measure resets it for each profile and copies it out at the end.
        mTimedSupplier.reset(new timed::TimedSupplier(mSupplier.get(), &mTally));
        // The two calls below are made on OSSupplier, not on the interface. The cast holds because
        // this constructor itself made mSupplier as an OSSupplier.
        const pinxel::OSSupplier* os = static_cast<const pinxel::OSSupplier*>(mSupplier.get());
        mWindowTarget = MakeTarget(os->NewOSSurface(mDC, mRegion));
        mBitmapTarget = MakeTarget(os->NewBitmapSurface(client.right, client.bottom));
    }
    ~Bench()
    {
        // The surfaces go first because one of them draws on mDC. The device context is then given
        // back while its window still exists, and the window goes last.
        mWindowTarget = Target();
        mBitmapTarget = Target();
        ReleaseDC(mHost->GetPlatformWindow(), mDC);
        DeleteObject(mRegion);
        mHost->DeleteChildren();
        mHost.reset();
    }

    UI_ControlView& PushButton() { return *mPush; }
    UI_ControlView& TextButton() { return *mText; }
    const pinxel::SupplierInterface* Supplier() const { return mSupplier.get(); }
    const Target& WindowTarget() const { return mWindowTarget; }
    const Target& BitmapTarget() const { return mBitmapTarget; }
    HWND Window() const { return mHost->GetPlatformWindow(); }

    // Gives the button the look; raises when the tree does not show it.
    void SetLook(UI_ControlView& button, const Look& look)
    {
        button.SetDownState(look.down);
        const RectT<float> r = button.UI_GetLocalRectF(true);
        const PointT<float> at = look.over ? PointT<float>(r.left + r.width / 2, r.top + r.height / 2) : kAway;
        mHost->UI_UpdateMouseOverState(zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionMouseOver, 0, 0, at,
                                                              0, zarnui::ui::OS_Event(), 0, 1));
        CheckLook(button, look);
    }
    void CheckLook(const UI_ControlView& button, const Look& look) const
    {
        // Builds the exact set of state bits the look should give. The comparison is for equality,
        // so a further bit that GetControlState reports, whatever it means, also stops the run.
        const unsigned long expected =
            (look.down ? UI_ControlView::kStateDown : 0) | (look.over ? UI_ControlView::kStateMouseOver : 0);
        if (button.GetControlState(true).Get() != expected)
            throw std::runtime_error(std::string("the button does not show the look ") + look.name);
    }

    // The three ways of painting take turns, paint by paint, so that a
    // change of the machine's load falls on all three alike.
    Profile Measure(const UI_ControlView& button, const Look& look, const Target& target)
    {
        pinxel::SurfaceInterface* surface = target.surface.get();
        // Two contexts over one real surface: the first reaches it directly, the second through
        // the timing wrapper. They paint the same pixels, so what differs between them is the
        // timing of the calls.
        pinxel::Pinxel plain(const_cast<pinxel::SupplierInterface*>(mSupplier.get()), surface);
        pinxel::Pinxel timedContext(mTimedSupplier.get(), target.timedSurface.get());
        const RectT<float> r = button.UI_GetLocalRectF(true);
        // A pure translation by the button's top left corner, so UI_Draw can work in coordinates
        // that begin at the button's own (0, 0).
        const MatrixT<float> toButton(1, 0, 0, 1, r.left, r.top);
        for (int i = 0; i < kWarmUp; ++i)
            PaintOnce(button, &plain, toButton);
        Profile p;
        // Clears what the previous profile left in the shared tally. From here to the copy below,
        // the timed paints are what fills it.
        mTally.Reset();
        for (int i = 0; i < kPaints; ++i) {
            p.plain += PaintOnce(button, &plain, toButton);
            p.timed += PaintOnce(button, &timedContext, toButton);
            const double start = Seconds();
            // Given the plain context, so the tree's walk adds nothing to the tally. No
            // translation is set up here as PaintOnce does, because the walk applies the child's
            // transform itself.
            mHost->UI_DispatchDrawToChild(&button, &plain);
            p.throughTree += Seconds() - start;
        }
        p.tally = mTally;
        p.plain /= kPaints;
        p.timed /= kPaints;
        p.throughTree /= kPaints;
        // Looks again after the paints: if the state had changed on the way, the means would mix
        // two looks, and the run stops instead.
        CheckLook(button, look);
        return p;
    }

private:
    // Takes a plain pointer and wraps it in a second smart pointer. That works because the count
    // lives in the node itself, so this pointer and the member that already holds the button share
    // it. The caller must hold a reference already.
    void Place(UI_Node* button, const PointT<float>& at)
    {
        button->UI_SetLocalRectF(RectT<float>(at.x, at.y, kButtonRect.width, kButtonRect.height));
        button->UI_Show(true);
        mHost->ChildPushBack(intrusive_ptr<UI_Node>(button));
    }
    // Wraps one real surface for both uses: the plain pointer for untimed paints and the wrapper
    // for timed ones. The argument comes straight from a New... call, and the Target keeps it from
    // then on.
    Target MakeTarget(pinxel::SurfaceInterface* surface)
    {
        Target t;
        t.surface.reset(surface);
        t.timedSurface.reset(new timed::TimedSurface(surface, &mTally));
        return t;
    }
    // Seconds of one UI_Draw in the button's coordinates, as the tree's walk
    // sets them up; the setting up is not timed and goes to the real surface.
    static double PaintOnce(const UI_Node& button, pinxel::Pinxel* context, const MatrixT<float>& toButton)
    {
        pinxel::SurfaceInterface* surface = context->GetSurface();
        // The cast tells the two kinds of context apart: it gives null for a real surface, which
        // is then used as it is. For a timing surface, Inner() gives the real one, so the push,
        // the transform and the pop below are not counted as calls of the button's paint.
        timed::TimedSurface* timedSurface = dynamic_cast<timed::TimedSurface*>(surface);
        pinxel::SurfaceInterface* real = timedSurface ? timedSurface->Inner() : surface;
        real->PushState();
        real->Transform(toButton);
        const double start = Seconds();
        button.UI_Draw(context);
        const double seconds = Seconds() - start;
        // Takes the translation off again. Without it the next paint would start from this one's
        // offset, and the button would wander across the surface.
        real->PopState();
        return seconds;
    }

    // Declared first and so destroyed last, after the timing supplier and surfaces that were given
    // its address. mSupplier must likewise stand before mHost, whose initializer uses it.
    timed::Tally mTally;
    intrusive_ptr<pinxel::SupplierInterface> mSupplier;
    intrusive_ptr<BenchWindow> mHost;
    intrusive_ptr<BenchButton> mPush;
    intrusive_ptr<zarnui::controls::UI_TextButton> mText;
    HRGN mRegion = nullptr;
    HDC mDC = nullptr;
    intrusive_ptr<timed::TimedSupplier> mTimedSupplier;
    Target mWindowTarget;
    Target mBitmapTarget;
};

// The costs a paint pays outside the drawing layer's calls, one at a time,
// in microseconds.
struct UnitCosts {
    double timerPair;   // the timing of one call
    double releasePath;
    double releaseBrush;
    double releasePen;
    double releaseShader;
    double releaseFont;
    double roundedPath; // a rounded rectangle's four lines and four arcs
    double fontMetrics; // ascent and descent, as the label's baseline needs
    double themeColour; // one colour looked up through the theme
};

// Times just the reset, leaving the making of the object out. The figure is the cost of
// destruction when make hands over the sole reference; with another holder left, reset would
// merely lower a count. Each of the 2,000 intervals also contains a little of its own clock
// reading.
template <class Make>
double ReleaseCost(Make make)
{
    double total = 0;
    for (int i = 0; i < kUnitRepeats; ++i) {
        auto object = make();
        const double start = Seconds();
        object.reset();
        total += Seconds() - start;
    }
    return total / kUnitRepeats * 1e6;
}

// Reads the clock once around the whole loop, so the reading is spread over 2,000 calls and hardly
// shows. The result is a mean that includes the loop and the call of f: 0.01 s / 2000 * 1e6 = 5
// us.
template <class F>
double EachCost(F f)
{
    const double start = Seconds();
    for (int i = 0; i < kUnitRepeats; ++i)
        f();
    return (Seconds() - start) / kUnitRepeats * 1e6;
}

UnitCosts MeasureUnitCosts(const pinxel::SupplierInterface* supplier)
{
    // The common base of paths, brushes, pens, shaders and fonts lets the lambdas below return one
    // type, whatever they make.
    typedef intrusive_ptr<zarncore::RefCountedObject> Held;
    const pinxel::ColorRGBA grey(0.5f, 0.5f, 0.5f, 1);
    const pinxel::ColorRGBA colours[3] = {grey, grey, grey};
    const float positions[3] = {0, 0.4f, 1};
    const UTF16String& fontName = zarnui::ui::GetFontName(zarnui::ui::kUIText6);
    UnitCosts u;
    timed::Tally tally;
    // Times an empty scope, and writes to the local tally so that the bench's own stays untouched.
    // The call named is arbitrary, since just the cost of noting it matters.
    u.timerPair = EachCost([&] { timed::ScTimeCall t(&tally, timed::kPushState); });
    // The local PathP ends as the lambda returns, which leaves Held with the last reference.
    // ReleaseCost's reset then really destroys the path.
    u.releasePath = ReleaseCost([&] {
        pinxel::PathP path(supplier);
        zarnui::controls::FormRoundedRect(path, kButtonRect, 2.5f);
        return Held(path.get());
    });
    u.releaseBrush = ReleaseCost([&] { return Held(supplier->NewBrush(grey)); });
    u.releasePen = ReleaseCost([&] { return Held(supplier->NewPen(grey, 1)); });
    u.releaseShader = ReleaseCost([&] {
        return Held(supplier->NewLinearShader(PointT<float>(0, 0), PointT<float>(0, 22), colours, positions, 3));
    });
    u.releaseFont = ReleaseCost([&] { return Held(supplier->NewFont(fontName.c_str(), nullptr, 11)); });
    // Takes the cost of an empty path, made and released, from that of a filled one. What remains
    // is the adding of the lines and arcs, plus whatever a filled path costs more to release than
    // an empty one.
    u.roundedPath = EachCost([&] {
        pinxel::PathP path(supplier);
        zarnui::controls::FormRoundedRect(path, kButtonRect, 2.5f);
    }) - EachCost([&] { pinxel::PathP path(supplier); });
    pinxel::FontP font(supplier, fontName.c_str(), nullptr, 11);
    // Being volatile, it forces the values read below to be used, so the compiler can't drop the
    // calls whose cost is measured.
    volatile float sink = 0;
    u.fontMetrics = EachCost([&] { sink = sink + font->GetAscent() + font->GetDescent(); });
    unsigned id = 29;
    u.themeColour = EachCost([&] {
        sink = sink + zarnui::ui::GetColor(id).red;
        // Steps through the ids so that successive lookups ask for different ones: 29 up to 56
        // first, then 14 up to 56 again and again.
        id = id == 56 ? 14 : id + 1;
    });
    return u;
}

void PrintUnitCosts(const UnitCosts& u)
{
    std::printf("Unit costs outside the drawing layer's calls (us, mean of %d)\n", kUnitRepeats);
    std::printf("  %-52s %8.2f\n", "one call's timing (two counter reads)", u.timerPair);
    std::printf("  %-52s %8.2f\n", "rounded rectangle into a new path (4 lines, 4 arcs)", u.roundedPath);
    std::printf("  %-52s %8.2f\n", "release a rounded-rectangle path", u.releasePath);
    std::printf("  %-52s %8.2f\n", "release a solid brush", u.releaseBrush);
    std::printf("  %-52s %8.2f\n", "release a pen", u.releasePen);
    std::printf("  %-52s %8.2f\n", "release a three-stop linear shader", u.releaseShader);
    std::printf("  %-52s %8.2f\n", "release a Tahoma 11 font", u.releaseFont);
    std::printf("  %-52s %8.2f\n", "font ascent and descent", u.fontMetrics);
    std::printf("  %-52s %8.2f\n", "theme colour lookup", u.themeColour);
}

// Holds for a profile from Measure, whose tally spans kPaints paints: a count of 800 gives 800 /
// 400 = 2 calls per paint.
double PerPaint(const Profile& p, timed::Call c) { return double(p.tally.count[c]) / kPaints; }

// Microseconds per paint of one call.
double CallMicros(const Profile& p, int c)
{
    // Goes from clock ticks to microseconds and then to one paint. At 10,000,000 ticks per second,
    // 40,000 ticks are 4,000 us, and over 400 paints that is 10 us per paint.
    return double(p.tally.ticks[c]) * 1e6 / timed::TicksPerSecond() / kPaints;
}

// The drawing layer's costliest calls done straight through GDI+'s flat
// API on a graphics of the same kind, in the button's place and with the
// button's settings (anti-aliased, half-pixel shift), in microseconds per
// call: the natural peers that tell GDI+'s own cost from ours. Each drawing
// operation is timed under the clips a button paint runs under.
enum Drawing { kGradientFill, kSolidFill, kStroke, kText, kDrawingCount };
// The values index the columns of GdiPlusCosts::drawing, and PrintGdiPlusAlone prints them in this
// order under fixed headings. A new value needs a heading there and a branch in MeasureGdiPlus.
enum Clipping {
    kNoClip,
    kClipPath,       // the button's rectangle as a path, as UI_ClipToRect sets it
    kClipRect,       // the same as a rectangle
    kTwoClipPaths,   // the face's clip inside the button's, as the label draws under
    kSavedEachCall,  // the button's clip path, each call between a Save and a Restore as ours are
    kClippingCount
};

struct GdiPlusCosts {
    // Microseconds per call, by operation first and by clip second.
    double drawing[kDrawingCount][kClippingCount];
    double gammaText;      // the text with gamma-corrected compositing, as DrawString sets it
    double contrastText;   // and with text contrast 0 as well
    double cloneFormat;    // the string format cloned and deleted, as every DrawString does
    double smoothingQuery; // the two font-smoothing queries of every DrawString
    double font;           // family by name, font, its family: NewFont
    double clipBounds;     // GetClipBounds
    double saveRestore;    // PushState and PopState
};

// Deletes a flat-API object when the scope ends.
template <class T>
class GdiPlusObject {
public:
    // The flat API's delete functions have their own calling convention, which the pointer type
    // must name for their addresses to fit.
    typedef Gdiplus::GpStatus(WINGDIPAPI* Delete)(T*);
    explicit GdiPlusObject(Delete del) : mDelete(del) {}
    ~GdiPlusObject()
    {
        // The pointer stays null when the creating call failed, so CheckStatus may throw straight
        // after it and nothing is deleted that was not made.
        if (mObject)
            mDelete(mObject);
    }
    // Two copies would delete the same object twice.
    GdiPlusObject(const GdiPlusObject&) = delete;
    GdiPlusObject& operator=(const GdiPlusObject&) = delete;
    // Meant for one creating call on an empty holder: a second call through it would overwrite the
    // pointer without deleting the first object.
    T** out() { return &mObject; }
    T* get() const { return mObject; }

private:
    T* mObject = nullptr;
    Delete mDelete;
};

// Turns a refusal during the preparations into an exception, which ends the benchmark with a
// message naming the step. The timed calls don't pass through here, so no check is part of their
// cost.
void CheckStatus(Gdiplus::GpStatus status, const char* what)
{
    if (status != Gdiplus::Ok)
        throw std::runtime_error(std::string("GDI+ refused ") + what + " (status " + std::to_string(int(status)) +
                                 ")");
}

// The figure FormRoundedRect makes: a line to each corner, the corner's arc.
void AddRoundedRect(Gdiplus::GpPath* path, const RectT<float>& r, float radius)
{
    using namespace Gdiplus::DllExports;
    const float l = r.left;
    const float t = r.top;
    const float R = r.left + r.width;
    const float B = r.top + r.height;
    const float d = 2 * radius;
    GdipStartPathFigure(path);
    // The figure runs clockwise from the lower end of the left edge, with arcs in boxes of side d.
    // For (0, 1, 28, 21) and radius 2.5 the first line goes from (0, 19.5) to (0, 3.5). The arc in
    // the box at (0, 1) of side 5 starts at 180 degrees, which is that point, and sweeps 90 to
    // (2.5, 1), where the top edge begins.
    GdipAddPathLine(path, l, B - radius, l, t + radius);
    GdipAddPathArc(path, l, t, d, d, 180, 90);
    GdipAddPathLine(path, l + radius, t, R - radius, t);
    GdipAddPathArc(path, R - d, t, d, d, 270, 90);
    GdipAddPathLine(path, R, t + radius, R, B - radius);
    GdipAddPathArc(path, R - d, B - d, d, d, 0, 90);
    GdipAddPathLine(path, R - radius, B, l + radius, B);
    GdipAddPathArc(path, l, B - d, d, d, 90, 90);
    // The last arc already ends where the first line began. Closing makes the figure join there,
    // so a pen draws a corner join and not two line ends.
    GdipClosePathFigure(path);
}

// Sets the graphics up, prepares the objects once and then times the operations with them, so that
// making them is not part of the drawing figures. It changes the mode, the hint and the transform
// of g for good and assumes a fresh transform: a second call on the same graphics would shift
// twice.
GdiPlusCosts MeasureGdiPlus(Gdiplus::GpGraphics* g)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    CheckStatus(GdipSetSmoothingMode(g, SmoothingModeAntiAlias), "the smoothing mode");
    CheckStatus(GdipSetTextRenderingHint(g, TextRenderingHintAntiAliasGridFit), "the text hint");
    // Moves the origin to the button's place less half a pixel: (9.5, 9.5). GDI+ by default puts
    // pixel centres on whole coordinates, so the border's edge at 1.5 lands on 11, and its 1-pixel
    // line fills one column rather than half of two.
    CheckStatus(GdipTranslateWorldTransform(g, kPushAt.x - 0.5f, kPushAt.y - 0.5f, MatrixOrderPrepend),
                "the translation");

    GdiPlusObject<GpPath> outer(&GdipDeletePath);
    CheckStatus(GdipCreatePath(FillModeWinding, outer.out()), "a path");
    AddRoundedRect(outer.get(), RectT<float>(0, 1, 28, 21), 2.5f);
    GdiPlusObject<GpPath> border(&GdipDeletePath);
    CheckStatus(GdipCreatePath(FillModeWinding, border.out()), "a path");
    AddRoundedRect(border.get(), RectT<float>(1.5f, 1.5f, 25, 19), 2.0f);
    // The clips are plain rectangles held as paths, because setting a path and setting a rectangle
    // are different GDI+ calls whose costs are compared. The face's clip lies 2 pixels inside the
    // button's on each side: 28 - 4 = 24 and 22 - 4 = 18.
    GdiPlusObject<GpPath> buttonClip(&GdipDeletePath);
    CheckStatus(GdipCreatePath(FillModeWinding, buttonClip.out()), "a path");
    CheckStatus(GdipAddPathRectangle(buttonClip.get(), 0, 0, 28, 22), "a rectangle");
    GdiPlusObject<GpPath> faceClip(&GdipDeletePath);
    CheckStatus(GdipCreatePath(FillModeWinding, faceClip.out()), "a path");
    CheckStatus(GdipAddPathRectangle(faceClip.get(), 2, 2, 24, 18), "a rectangle");

    GdiPlusObject<GpBrush> gradient(&GdipDeleteBrush);
    // The gradient runs upwards, from y 22 to y 1, so position 0 and the darkest colour are at the
    // bottom of the button.
    const GpPointF from(0, 22);
    const GpPointF to(0, 1);
    const ARGB colours[3] = {0xFFB0B0B0, 0xFFD0D0D0, 0xFFF0F0F0};
    const REAL positions[3] = {0, 0.4121f, 1};
    // A line gradient is a kind of brush in GDI+, so it is held and deleted as one, and the casts
    // serve the calls that want the exact type. The two colours given here are replaced by the
    // three-stop blend set next, whose positions must begin at 0 and end at 1.
    CheckStatus(GdipCreateLineBrush(&from, &to, colours[0], colours[2], WrapModeTile,
                                    reinterpret_cast<GpLineGradient**>(gradient.out())),
                "a gradient");
    CheckStatus(GdipSetLinePresetBlend(reinterpret_cast<GpLineGradient*>(gradient.get()), colours, positions, 3),
                "a blend");
    GdiPlusObject<GpBrush> solid(&GdipDeleteBrush);
    CheckStatus(GdipCreateSolidFill(0xFF404040, reinterpret_cast<GpSolidFill**>(solid.out())), "a brush");
    GdiPlusObject<GpPen> pen(&GdipDeletePen);
    CheckStatus(GdipCreatePen1(0xFF404040, 1, UnitWorld, pen.out()), "a pen");
    // The drawing layer's pens: mitred joins, limit 3, flat caps.
    CheckStatus(GdipSetPenMiterLimit(pen.get(), 3.0f), "the miter limit");
    CheckStatus(GdipSetPenLineJoin(pen.get(), LineJoinMiter), "the line join");
    CheckStatus(GdipSetPenLineCap197819(pen.get(), LineCapFlat, LineCapFlat, DashCapFlat), "the line caps");

    const WCHAR* family = reinterpret_cast<const WCHAR*>(zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str());
    GdiPlusObject<GpFontFamily> tahoma(&GdipDeleteFontFamily);
    CheckStatus(GdipCreateFontFamilyFromName(family, nullptr, tahoma.out()), "the font family");
    GdiPlusObject<GpFont> font(&GdipDeleteFont);
    CheckStatus(GdipCreateFont(tahoma.get(), 11, FontStyleRegular, UnitPixel, font.out()), "the font");
    // This format belongs to GDI+ and is shared, so it is kept in a bare pointer and not deleted.
    // The centring is set on a clone, which leaves the shared one unchanged.
    GpStringFormat* typographic = nullptr;
    CheckStatus(GdipStringFormatGetGenericTypographic(&typographic), "the typographic format");
    GdiPlusObject<GpStringFormat> centred(&GdipDeleteStringFormat);
    CheckStatus(GdipCloneStringFormat(typographic, centred.out()), "a format");
    CheckStatus(GdipSetStringFormatAlign(centred.get(), StringAlignmentCenter), "the alignment");
    const WCHAR label[] = L"500";
    // A layout of no width and no height is a mere anchor point: the text is neither wrapped nor
    // cut to it. With centred alignment the label is centred on x = 14, the middle of the 28-pixel
    // button.
    const RectF layout(14, 4, 0, 0);

    // Stands in the order of Drawing, which is also the order of the names and peers in
    // PrintGdiPlusAlone. The lambdas refer to the objects above, so they can't be used beyond this
    // function.
    const std::function<void()> draw[kDrawingCount] = {
        [&] { GdipFillPath(g, gradient.get(), outer.get()); },
        [&] { GdipFillPath(g, solid.get(), outer.get()); },
        [&] { GdipDrawPath(g, pen.get(), border.get()); },
        [&] { GdipDrawString(g, label, 3, font.get(), &layout, centred.get(), solid.get()); },
    };
    GdiPlusCosts c;
    for (int clipping = 0; clipping < kClippingCount; ++clipping) {
        // The clips below are combined by intersection, so without the reset each round would
        // narrow the clip left by the one before.
        CheckStatus(GdipResetClip(g), "the clip");
        if (clipping == kClipRect)
            CheckStatus(GdipSetClipRect(g, 0, 0, 28, 22, CombineModeIntersect), "the clip rectangle");
        else if (clipping != kNoClip)
            CheckStatus(GdipSetClipPath(g, buttonClip.get(), CombineModeIntersect), "the clip path");
        // Comes after the button's path and intersects with it, so the clip in force is the face's
        // 24 x 18 rectangle, reached through two paths.
        if (clipping == kTwoClipPaths)
            CheckStatus(GdipSetClipPath(g, faceClip.get(), CombineModeIntersect), "the clip path");
        for (int d = 0; d < kDrawingCount; ++d) {
            // This column contains the Save and the Restore as well as the drawing. Its difference
            // from the path column is therefore what the pair costs under such a clip.
            if (clipping == kSavedEachCall) {
                c.drawing[d][clipping] = EachCost([&] {
                    GraphicsState state = 0;
                    GdipSaveGraphics(g, &state);
                    draw[d]();
                    GdipRestoreGraphics(g, state);
                });
            } else {
                c.drawing[d][clipping] = EachCost(draw[d]);
            }
        }
    }
    // The costs that follow are taken without a clip, as the heading of their table says. The text
    // figures compare with the first column above.
    CheckStatus(GdipResetClip(g), "the clip");

    // Reading the quality, setting it and putting it back are inside the timing, so the figure is
    // the text drawing plus three calls for its setting. Putting it back also keeps the later
    // measurements on the original setting.
    c.gammaText = EachCost([&] {
        CompositingQuality quality = CompositingQualityDefault;
        GdipGetCompositingQuality(g, &quality);
        GdipSetCompositingQuality(g, CompositingQualityGammaCorrected);
        draw[kText]();
        GdipSetCompositingQuality(g, quality);
    });
    // Wraps the gamma-corrected drawing in the same read, set and restore for the contrast. The
    // difference from gammaText covers both the three further calls and any change in the drawing
    // itself.
    c.contrastText = EachCost([&] {
        UINT contrast = 0;
        GdipGetTextContrast(g, &contrast);
        GdipSetTextContrast(g, 0);
        CompositingQuality quality = CompositingQualityDefault;
        GdipGetCompositingQuality(g, &quality);
        GdipSetCompositingQuality(g, CompositingQualityGammaCorrected);
        draw[kText]();
        GdipSetCompositingQuality(g, quality);
        GdipSetTextContrast(g, contrast);
    });
    c.cloneFormat = EachCost([&] {
        GpStringFormat* clone = nullptr;
        if (GdipCloneStringFormat(typographic, &clone) == Ok)
            GdipDeleteStringFormat(clone);
    });
    c.smoothingQuery = EachCost([&] {
        BOOL smoothing = FALSE;
        UINT type = 0;
        SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
        SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0);
    });
    // The three holders end with the lambda, so deleting the font and both families is part of the
    // figure. GdipGetFamily hands out a family object of its own, which is why it needs a holder
    // too.
    c.font = EachCost([&] {
        GdiPlusObject<GpFontFamily> requested(&GdipDeleteFontFamily);
        GdipCreateFontFamilyFromName(family, nullptr, requested.out());
        GdiPlusObject<GpFont> made(&GdipDeleteFont);
        GdipCreateFont(requested.get(), 11, FontStyleRegular, UnitPixel, made.out());
        GdiPlusObject<GpFontFamily> actual(&GdipDeleteFontFamily);
        GdipGetFamily(made.get(), actual.out());
    });
    c.clipBounds = EachCost([&] {
        GpRect r;
        GdipGetVisibleClipBoundsI(g, &r);
    });
    c.saveRestore = EachCost([&] {
        GraphicsState state = 0;
        GdipSaveGraphics(g, &state);
        GdipRestoreGraphics(g, state);
    });
    return c;
}

// GDI+ alone on a graphics over the window's device context and on one
// over a bitmap of the window's size.
void MeasureGdiPlusAlone(HWND hwnd, GdiPlusCosts* dc, GdiPlusCosts* bitmap)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    RECT client;
    GetClientRect(hwnd, &client);
    HDC windowDC = GetDC(hwnd);
    try {
        // The graphics lives inside the try block, so it is deleted before the device context is
        // released, both on the normal way out and when a step throws.
        GdiPlusObject<GpGraphics> g(&GdipDeleteGraphics);
        CheckStatus(GdipCreateFromHDC(windowDC, g.out()), "the device context");
        *dc = MeasureGdiPlus(g.get());
    } catch (...) {
        ReleaseDC(hwnd, windowDC);
        throw;
    }
    ReleaseDC(hwnd, windowDC);
    // Declared before the graphics drawn on it, so the graphics is deleted first.
    GdiPlusObject<GpImage> image(&GdipDisposeImage);
    // With a stride of 0 and no pixel pointer GDI+ allocates the pixels itself. The format is 32
    // bits with premultiplied alpha.
    CheckStatus(GdipCreateBitmapFromScan0(client.right, client.bottom, 0, PixelFormat32bppPARGB, nullptr,
                                          reinterpret_cast<GpBitmap**>(image.out())),
                "a bitmap");
    GdiPlusObject<GpGraphics> g(&GdipDeleteGraphics);
    CheckStatus(GdipGetImageGraphicsContext(image.get(), g.out()), "the bitmap's graphics");
    *bitmap = MeasureGdiPlus(g.get());
}

// The drawing layer's time per call, the median over the profiles that make
// the call; 0 when none does.
double OursPerCall(const std::vector<Profile>& profiles, timed::Call c)
{
    // Divides the time per paint by the calls per paint: 12 us over 2 calls gives 6 us. Profiles
    // without the call are left out, which also keeps the divisor above zero. When six profiles
    // make the call, Median picks index 3, the fourth smallest, and not the mean of the middle
    // two.
    std::vector<double> perCall;
    for (const Profile& p : profiles)
        if (p.tally.count[c])
            perCall.push_back(CallMicros(p, c) / PerPaint(p, c));
    return perCall.empty() ? 0.0 : Median(perCall);
}

void PrintGdiPlusAlone(const GdiPlusCosts& dc, const GdiPlusCosts& bitmap, const std::vector<Profile>& oursDC,
                       const std::vector<Profile>& oursBitmap)
{
    // Both this table and kPeers are indexed by Drawing, as the draw array in MeasureGdiPlus is. A
    // change of order must be made in all of them.
    static const char* const kDrawingNames[kDrawingCount] = {
        "FillPath, 3-stop gradient, rounded 28 x 21", "FillPath, solid, the same path",
        "DrawPath, 1 px pen, rounded 25 x 19", "DrawString \"500\", Tahoma 11, centred"};
    static const timed::Call kPeers[kDrawingCount] = {timed::kShadePath, timed::kFillPath, timed::kStrokePath,
                                                      timed::kDrawString};
    std::printf("\nGDI+ alone: the same operations through the flat API in the button's place, us per call (mean"
                " of %d),\nbeside the drawing-layer call they serve, us per call (median of the profiles above)\n",
                kUnitRepeats);
    std::printf("  clips: none; the button's rectangle as a path; as a rectangle; the face's path inside the"
                " button's;\n  the button's path with each call between a Save and a Restore\n");
    // Index 0 is the device context and index 1 the bitmap in all three arrays, so t picks figures
    // and names that belong together.
    const GdiPlusCosts* const costs[2] = {&dc, &bitmap};
    const std::vector<Profile>* const ours[2] = {&oursDC, &oursBitmap};
    const char* const names[2] = {"DC", "bitmap"};
    for (int t = 0; t < 2; ++t) {
        std::printf("  %-44s %7s %7s %7s %7s %7s | %-11s %7s\n", names[t], "none", "path", "rect", "2 paths",
                    "saved", "our call", names[t]);
        for (int d = 0; d < kDrawingCount; ++d) {
            std::printf("  %-44s", kDrawingNames[d]);
            for (int clipping = 0; clipping < kClippingCount; ++clipping)
                std::printf(" %7.2f", costs[t]->drawing[d][clipping]);
            std::printf(" | %-11s %7.2f\n", timed::CallName(kPeers[d]), OursPerCall(*ours[t], kPeers[d]));
        }
    }
    struct Row {
        const char* name;
        // A pointer to a member, so that one row can read its figure from both the device
        // context's costs and the bitmap's.
        double GdiPlusCosts::*cost;
        // kCallCount, which is no call, marks a row without a single counterpart in the drawing
        // layer.
        timed::Call peer;
    };
    const Row rows[] = {
        {"DrawString with gamma-corrected compositing", &GdiPlusCosts::gammaText, timed::kCallCount},
        {"  and with text contrast 0 as well", &GdiPlusCosts::contrastText, timed::kCallCount},
        {"string format cloned and deleted", &GdiPlusCosts::cloneFormat, timed::kCallCount},
        {"two font-smoothing queries (user32)", &GdiPlusCosts::smoothingQuery, timed::kCallCount},
        {"family by name, font, its family; deleted", &GdiPlusCosts::font, timed::kNewFont},
        {"GetVisibleClipBoundsI", &GdiPlusCosts::clipBounds, timed::kGetClipBounds},
        {"Save and Restore", &GdiPlusCosts::saveRestore, timed::kCallCount},
    };
    std::printf("  %-44s %7s %7s | %-15s %7s %7s\n", "no clip", "DC", "bitmap", "our call", "DC", "bitmap");
    for (const Row& r : rows) {
        std::printf("  %-44s %7.2f %7.2f", r.name, dc.*r.cost, bitmap.*r.cost);
        // A row with a peer prints that call's figures beside its own. Save and Restore correspond
        // to two calls, so that row is recognised by its member pointer and gets the sum of both;
        // the remaining rows end after GDI+'s figures.
        if (r.peer != timed::kCallCount)
            std::printf(" | %-15s %7.2f %7.2f", timed::CallName(r.peer), OursPerCall(oursDC, r.peer),
                        OursPerCall(oursBitmap, r.peer));
        else if (r.cost == &GdiPlusCosts::saveRestore)
            std::printf(" | %-15s %7.2f %7.2f", "Push+PopState",
                        OursPerCall(oursDC, timed::kPushState) + OursPerCall(oursDC, timed::kPopState),
                        OursPerCall(oursBitmap, timed::kPushState) + OursPerCall(oursBitmap, timed::kPopState));
        std::printf("\n");
    }
}

// What the outside is made of, from the unit costs: every object the paint
// made is released in it, every path is built, every font's metrics read,
// and part of each call's timing falls outside its call.
double OutsideEstimate(const Profile& p, const UnitCosts& u)
{
    long calls = 0;
    for (int c = 0; c < timed::kCallCount; ++c)
        calls += p.tally.count[c];
    // Multiplies how often a paint makes each kind of object by what its kind costs. With 2 paths
    // at 3 us to build and 1 us to release, and 20 calls at 0.1 us of timing, the sum is 8 + 2 =
    // 10 us. The font's metrics are counted once per font made.
    return PerPaint(p, timed::kNewPath) * (u.roundedPath + u.releasePath) +
           PerPaint(p, timed::kNewBrush) * u.releaseBrush + PerPaint(p, timed::kNewPen) * u.releasePen +
           PerPaint(p, timed::kNewLinearShader) * u.releaseShader +
           PerPaint(p, timed::kNewFont) * (u.releaseFont + u.fontMetrics) + double(calls) / kPaints * u.timerPair;
}

// One table for a button in one look: the window's device context and the
// bitmap side by side.
void PrintProfile(const char* button, const Look& look, const Profile& dc, const Profile& bitmap,
                  const UnitCosts& u)
{
    const Profile* const profiles[2] = {&dc, &bitmap};
    std::printf("\n%s, %s: %d paints each onto the window's device context (DC) and a bitmap\n", button,
                look.name, kPaints);
    std::printf("  %-30s %9s | %8s %9s %6s | %8s %9s %6s\n", "call", "per paint", "us/call", "us/paint", "share",
                "us/call", "us/paint", "share");
    std::printf("  %-30s %9s | %25s | %25s\n", "", "", "DC", "bitmap");
    // Collects the calls that at least one target made, then puts them in falling order of their
    // time on the device context. The bitmap's figures follow that same order, so its column need
    // not fall.
    std::vector<int> calls;
    for (int c = 0; c < timed::kCallCount; ++c)
        if (dc.tally.count[c] > 0 || bitmap.tally.count[c] > 0)
            calls.push_back(c);
    std::sort(calls.begin(), calls.end(), [&](int a, int b) { return CallMicros(dc, a) > CallMicros(dc, b); });
    for (int c : calls) {
        const double count = PerPaint(dc, timed::Call(c));
        std::printf("  %-30s %9.2f", timed::CallName(timed::Call(c)), count);
        for (const Profile* p : profiles) {
            const double micros = CallMicros(*p, c);
            std::printf(" | %8.2f %9.1f %5.1f%%", micros / PerPaint(*p, timed::Call(c)), micros,
                        100 * micros / (p->timed * 1e6));
        }
        // The count column shows the device context's figure. Where the bitmap's paints made a
        // different number of calls, that number is added at the end of the row.
        if (dc.tally.count[c] != bitmap.tally.count[c])
            std::printf("  (bitmap: %.2f per paint)", PerPaint(bitmap, timed::Call(c)));
        std::printf("\n");
    }
    struct Line {
        const char* name;
        // Holds a function object rather than a plain function pointer because one of the lines
        // captures the unit costs.
        std::function<double(const Profile&)> micros;
        // Whether a percentage is printed. The percentages are of the timed UI_Draw, the whole in
        // which the drawing-layer calls and the rest are parts.
        bool share;
    };
    const Line lines[] = {
        {"all drawing-layer calls",
         [](const Profile& p) { return double(p.tally.TotalTicks()) * 1e6 / timed::TicksPerSecond() / kPaints; },
         true},
        {"outside the drawing layer",
         [](const Profile& p) {
             // The remainder of the timed paint once the measured calls are taken off: of 50 us
             // with 35 us in calls, 15 us or 30% are left.
             return p.timed * 1e6 - double(p.tally.TotalTicks()) * 1e6 / timed::TicksPerSecond() / kPaints;
         },
         true},
        {"  at most, from unit costs", [&](const Profile& p) { return OutsideEstimate(p, u); }, true},
        {"whole UI_Draw, timed", [](const Profile& p) { return p.timed * 1e6; }, false},
        {"whole UI_Draw, not timed", [](const Profile& p) { return p.plain * 1e6; }, false},
        {"through the tree's walk", [](const Profile& p) { return p.throughTree * 1e6; }, false},
    };
    for (const Line& line : lines) {
        std::printf("  %-30s %9s", line.name, "");
        for (const Profile* p : profiles) {
            const double micros = line.micros(*p);
            if (line.share)
                std::printf(" | %8s %9.1f %5.1f%%", "", micros, 100 * micros / (p->timed * 1e6));
            else
                std::printf(" | %8s %9.1f %6s", "", micros, "");
        }
        std::printf("\n");
    }
}

// --- The fixed part of a paint ------------------------------------------------------------------
//
// What a window paint costs before any button draws: the versus-native
// benchmark's window of 1,000 push buttons repainted one pixel between two
// buttons, step by step. The steps a paint takes are repeated here one at a
// time on the same window with the same one-pixel region, each timed on its
// own (mean of kFixedRepeats), and the drawing-layer calls of the tree's
// part counted through the timing surface.

const int kFixedColumns = 40;
const int kFixedRows = 25;
// The divisor for the tally as well as for the steps: FixedPartBench::Measure makes this many root
// draws and ProfileFixedPart divides by it.
const int kFixedRepeats = 300;

struct FixedStep {
    const char* name;
    double micros;
};

class FixedPartBench {
public:
    explicit FixedPartBench(const pinxel::SupplierInterface* supplier)
        : mSupplier(supplier), mHost(new BenchWindow(supplier))
    {
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        // The client area wanted is 40 * 30 + 4 = 1204 by 25 * 32 + 4 = 804, which holds the last
        // button's right edge at 1202 and bottom at 794. AdjustWindowRectEx then grows the
        // rectangle outwards by the caption and borders, so the client area keeps that size.
        RECT frame = {20, 20, 20 + kFixedColumns * 30 + 4, 20 + kFixedRows * 32 + 4};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        mHost->UI_CreateWindow(UTF16String(L"fixed part of a paint"), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left,
                                           frame.bottom - frame.top),
                               style, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("the window could not be made");
        for (int i = 0; i < kFixedColumns * kFixedRows; ++i) {
            intrusive_ptr<BenchButton> button(new BenchButton(UTF16String(std::to_wstring(i + 1))));
            button->UI_SetLocalRectF(RectT<float>(float(4 + (i % kFixedColumns) * 30),
                                                  float(4 + (i / kFixedColumns) * 32), 28, 22));
            button->UI_Show(true);
            mHost->ChildPushBack(button);
        }
        mHost->UI_Show(true);
        zarntest::ActivateAndSettle(mHost->GetPlatformWindow());
        UpdateWindow(mHost->GetPlatformWindow());
        zarntest::PumpFor(100);
        // The column right of the 500th button, left of the 501st.
        const long x = 4 + (499 % kFixedColumns) * 30 + 28;
        const long y = 4 + (499 / kFixedColumns) * 32;
        // For index 499 the column is 19 and the row 12, so x = 4 + 570 + 28 = 602 and y = 4 + 384
        // = 388. The next button starts at x 604, so the pixel from 602 to 603 touches neither; a
        // RECT's right and bottom edges are not part of it.
        mPixel = {x, y, x + 1, y + 1};
    }
    ~FixedPartBench()
    {
        mHost->DeleteChildren();
        mHost.reset();
    }

    // Returns the steps in the order they are printed; a name with leading spaces is a part of a
    // step above it. The tally is filled separately at the end, by root draws that are counted but
    // don't appear among the steps.
    std::vector<FixedStep> Measure(timed::Tally* walkTally)
    {
        HWND hwnd = mHost->GetPlatformWindow();
        std::vector<FixedStep> steps;
        // UpdateWindow sends WM_PAINT straight to the window procedure, past the queue, so the
        // paint is over when it returns. It needs the invalid pixel to have something to paint,
        // hence the pair in each pass.
        steps.push_back({"whole paint: InvalidateRect + UpdateWindow", Each([&] {
                             InvalidateRect(hwnd, &mPixel, FALSE);
                             UpdateWindow(hwnd);
                         })});
        // Validating takes the pixel out of the update region again, so no paint follows and the
        // cost of marking it stands alone.
        steps.push_back({"InvalidateRect + ValidateRect (the invalidation)", Each([&] {
                             InvalidateRect(hwnd, &mPixel, FALSE);
                             ValidateRect(hwnd, &mPixel);
                         })});
        // WM_NULL asks for nothing, so what is timed is the way through the window procedure and
        // back.
        steps.push_back({"a message through the window procedure (WM_NULL)", Each([&] {
                             SendMessageW(hwnd, WM_NULL, 0, 0);
                         })});
        steps.push_back({"  GetPropW of the window's property", Each([&] {
                             GetPropW(hwnd, L"zarnui::ui::OS_Window::property");
                         })});
        steps.push_back({"  GetWindowThreadProcessId", Each([&] { GetWindowThreadProcessId(hwnd, nullptr); })});
        steps.push_back({"  GetWindowLongPtrW", Each([&] { GetWindowLongPtrW(hwnd, GWLP_USERDATA); })});
        steps.push_back({"  a guarded call of nothing", Each([&] {
                             zarncore::config::ErrorManager::Get().GuardedCall([] {});
                         })});
        steps.push_back({"  the paint bracket", Each([&] {
                             zarncore::config::ErrorManager::Get().BeginPaint();
                             zarncore::config::ErrorManager::Get().EndPaint();
                         })});
        // With an empty update region UpdateWindow sends no message. This relies on the steps
        // before having left nothing invalid.
        steps.push_back({"UpdateWindow with nothing to paint", Each([&] { UpdateWindow(hwnd); })});
        // GetUpdateRgn copies into a region that must already exist, so one is made first; its
        // initial shape is overwritten.
        steps.push_back({"region made, update region read, region deleted", Each([&] {
                             HRGN region = CreateRectRgn(0, 0, 1, 1);
                             GetUpdateRgn(hwnd, region, FALSE);
                             DeleteObject(region);
                         })});
        // BeginPaint empties the update region, so each pass has to invalidate the pixel afresh to
        // get the same work. EndPaint must follow to give the paint's device context back.
        steps.push_back({"InvalidateRect + BeginPaint + EndPaint", Each([&] {
                             InvalidateRect(hwnd, &mPixel, FALSE);
                             PAINTSTRUCT paint;
                             BeginPaint(hwnd, &paint);
                             EndPaint(hwnd, &paint);
                         })});

        HDC dc = GetDC(hwnd);
        // The clip of the surfaces made below is this one pixel, so the drawing steps meet the
        // same clip as the one-pixel repaint.
        HRGN region = CreateRectRgn(mPixel.left, mPixel.top, mPixel.right, mPixel.bottom);
        const pinxel::OSSupplier* os = static_cast<const pinxel::OSSupplier*>(mSupplier);
        steps.push_back({"surface on the device context, clipped to the region", Each([&] {
                             // The surface goes away at the end of the lambda, so the figure
                             // covers releasing it as well as making it.
                             intrusive_ptr<pinxel::SurfaceInterface> s(os->NewOSSurface(dc, region));
                         })});
        // One surface that lives through the remaining steps, so that its making is not part of
        // them.
        intrusive_ptr<pinxel::SurfaceInterface> surface(os->NewOSSurface(dc, region));
        pinxel::Pinxel context(const_cast<pinxel::SupplierInterface*>(mSupplier), surface.get());
        steps.push_back({"GetClipBounds", Each([&] { surface->GetClipBounds(); })});
        const RectT<long> local = mHost->UI_GetLocalRect(false);
        steps.push_back({"IsWithinClipBounds of the window", Each([&] { surface->IsWithinClipBounds(local); })});
        steps.push_back({"UI_ClipOSControls (every node asked)", Each([&] { mHost->UI_ClipOSControls(&context); })});
        // The walk goes over the window's 1,000 buttons though none of them touches the clipped
        // pixel. The figure is therefore the price of finding that nothing needs drawing.
        steps.push_back({"UI_DispatchDrawToChildren (the walk)", Each([&] {
                             mHost->UI_DispatchDrawToChildren(&context);
                         })});
        steps.push_back({"UI_DispatchDrawFromRoot (all the tree's part)", Each([&] {
                             // The push and pop keep state set by one root draw from carrying over
                             // into the next, so the passes start alike.
                             surface->PushState();
                             mHost->UI_DispatchDrawFromRoot(pinxel::ColorRGBA(1, 1, 1, 1), &context, false);
                             surface->PopState();
                         })});

        // The walk's parts per child, for all 1,000 children.
        std::vector<intrusive_ptr<UI_Node>> children(mHost->ChildBegin(), mHost->ChildEnd());
        steps.push_back({"  child list copied", Each([&] {
                             // The copy ends with the lambda, so taking and dropping a reference
                             // to each child are both timed.
                             std::vector<intrusive_ptr<UI_Node>> copy(mHost->ChildBegin(), mHost->ChildEnd());
                         })});
        // The results of the steps below are added to this volatile, which keeps the compiler from
        // removing the calls.
        volatile float sink = 0;
        steps.push_back({"  UI_GetSelfToParentMatrix of every child", Each([&] {
                             for (const intrusive_ptr<UI_Node>& c : children)
                                 sink = sink + c->UI_GetSelfToParentMatrix().xOffset;
                         })});
        steps.push_back({"  UI_GetLocalRectF of every child", Each([&] {
                             for (const intrusive_ptr<UI_Node>& c : children)
                                 sink = sink + c->UI_GetLocalRectF(false).width;
                         })});
        steps.push_back({"  UI_ReceivesEventsFromOS, UI_IsShown of every child", Each([&] {
                             for (const intrusive_ptr<UI_Node>& c : children)
                                 sink = sink + float(c->UI_ReceivesEventsFromOS() || !c->UI_IsShown());
                         })});

        // What the walk no longer does per child: rounding a rectangle to
        // whole pixels (float to integer conversions, slow in this runtime).
        steps.push_back({"  a rectangle rounded to pixels, once per child", Each([&] {
                             for (const intrusive_ptr<UI_Node>& c : children) {
                                 RectT<long> outer;
                                 // The volatile sink serves as the left edge, so the rectangle is
                                 // not a constant and the rounding has to be done anew in each
                                 // pass.
                                 zarnui::RoundRectToLong(outer, RectT<float>(sink, 1.5f, 29, 23), zarnui::kRoundOutward);
                                 sink = sink + float(outer.width) + float(c.get() != nullptr);
                             }
                         })});
        // The drawing-layer calls of one root draw.
        timed::TimedSupplier timedSupplier(mSupplier, walkTally);
        // Wraps the same clipped surface that the steps used, so the calls counted are those of a
        // one-pixel repaint.
        intrusive_ptr<timed::TimedSurface> timedSurface(new timed::TimedSurface(surface.get(), walkTally));
        pinxel::Pinxel timedContext(&timedSupplier, timedSurface.get());
        // Clears the tally directly before the counted draws, so that it covers exactly
        // kFixedRepeats of them.
        walkTally->Reset();
        for (int i = 0; i < kFixedRepeats; ++i) {
            // Made on the real surface and not on the wrapper, so this pair is not counted among
            // the root draw's calls.
            surface->PushState();
            mHost->UI_DispatchDrawFromRoot(pinxel::ColorRGBA(1, 1, 1, 1), &timedContext, false);
            surface->PopState();
        }
        // Lets go of the wrapper first, then of the surface, and after that of the region and the
        // device context the surface was made from.
        timedSurface.reset();
        surface.reset();
        DeleteObject(region);
        ReleaseDC(hwnd, dc);
        return steps;
    }

private:
    template <class F>
    static double Each(F f)
    {
        // Runs f 30 times unmeasured first, so that one-off work of the first calls stays out of
        // the mean.
        for (int i = 0; i < kFixedRepeats / 10; ++i)
            f();
        const double start = Seconds();
        for (int i = 0; i < kFixedRepeats; ++i)
            f();
        // Inside the timed span on purpose of the figure: GDI may batch its calls, and the flush
        // makes the work that was queued count.
        GdiFlush();
        return (Seconds() - start) / kFixedRepeats * 1e6;
    }

    // A plain pointer that owns nothing: the supplier must outlive this bench, as both callers in
    // Run see to.
    const pinxel::SupplierInterface* mSupplier;
    intrusive_ptr<BenchWindow> mHost;
    RECT mPixel;
};

void ProfileFixedPart(const pinxel::SupplierInterface* supplier)
{
    FixedPartBench bench(supplier);
    timed::Tally tally;
    const std::vector<FixedStep> steps = bench.Measure(&tally);
    std::printf("\nThe fixed part of a paint: one pixel between two buttons repainted in a window of %d push"
                " buttons\n(%d x %d), each step on its own, us (mean of %d)\n",
                kFixedColumns * kFixedRows, kFixedColumns, kFixedRows, kFixedRepeats);
    for (const FixedStep& s : steps)
        std::printf("  %-56s %9.2f\n", s.name, s.micros);
    std::printf("  drawing-layer calls of one UI_DispatchDrawFromRoot:\n");
    for (int c = 0; c < timed::kCallCount; ++c) {
        // Leaves out the calls that were not made, which also keeps perDraw above zero for the
        // division below.
        if (!tally.count[c])
            continue;
        // A count of 600 over 300 draws is 2 per draw. The time per call then follows from the
        // time per draw divided by this.
        const double perDraw = double(tally.count[c]) / kFixedRepeats;
        const double micros = double(tally.ticks[c]) * 1e6 / timed::TicksPerSecond() / kFixedRepeats;
        std::printf("    %-30s %7.2f per draw %9.2f us per draw %8.2f us per call\n",
                    timed::CallName(timed::Call(c)), perDraw, micros, micros / perDraw);
    }
}

// Set by main before the run starts, because Run is passed on as a plain function and can take no
// argument.
bool gFixedPartOnly = false;

// Everything made here is local, so windows, surfaces and supplier are gone when it returns.
// RunWithOleAndGdiPlus shuts GDI+ down after that, and objects that use GDI+ must not outlive it.
void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    if (gFixedPartOnly) {
        intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
        ProfileFixedPart(supplier.get());
        return;
    }
    Bench bench;
    // Measured once, before the profiles, and used for the estimate in each of the tables.
    const UnitCosts units = MeasureUnitCosts(bench.Supplier());

    struct Subject {
        const char* name;
        UI_ControlView* button;
    };
    const Subject subjects[] = {{"push button (the repaint benchmark's), label \"500\"", &bench.PushButton()},
                                {"UI_TextButton, label \"500\", font size 11", &bench.TextButton()}};
    std::printf("One 28 x 22 button painted onto GDI+ surfaces: over a shown window's device context, as a\n"
                "window paint draws, and into a bitmap of the window's size; drawing-layer calls timed one by\n"
                "one, the rest of UI_Draw counted outside them\n");
    PrintUnitCosts(units);
    std::vector<Profile> allDC, allBitmap;
    for (const Subject& s : subjects) {
        for (const Look& look : kLooks) {
            bench.SetLook(*s.button, look);
            // Both targets are measured in one setting of the look, one right after the other, so
            // the two halves of the table describe the same button state.
            const Profile dc = bench.Measure(*s.button, look, bench.WindowTarget());
            const Profile bitmap = bench.Measure(*s.button, look, bench.BitmapTarget());
            PrintProfile(s.name, look, dc, bitmap, units);
            allDC.push_back(dc);
            allBitmap.push_back(bitmap);
        }
        // Takes the finished button out of its last look, mouse over, before the other one is
        // profiled.
        bench.SetLook(*s.button, kLooks[0]);
        Pump();
    }
    GdiPlusCosts dc, bitmap;
    // Comes after the profiles because its table sets GDI+'s figures beside the medians over all
    // six of them for each target.
    MeasureGdiPlusAlone(bench.Window(), &dc, &bitmap);
    PrintGdiPlusAlone(dc, bitmap, allDC, allBitmap);
    ProfileFixedPart(bench.Supplier());
}

} // namespace

// --fixed-part: only the fixed part of a paint.
int main(int argc, char** argv)
{
    // Other arguments are ignored. With no goal to miss, the exit code is 0 unless OLE did not
    // start or the run threw.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--fixed-part")
            gFixedPartOnly = true;
    return zarnbench::RunWithOleAndGdiPlus(&Run);
}
