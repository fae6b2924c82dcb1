// The push-button frame and label: in every control state each layer shows
// the theme colours it is made of (pixels read back from GDI+ surfaces,
// sampled inside each layer), the face content is clipped as the frame
// requires, and the label sits on its baseline with its shadow.
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "PushButtonDrawing.h"
#include "UI_ColorChangeMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zarntest {
namespace {

using controls::DrawButtonFace;
using zarnui::utils::FourEdgeTupleT;

typedef FourEdgeTupleT<bool> Edges;
typedef std::map<unsigned, unsigned> ColourMap;

const unsigned long kDown = 1, kOver = 2, kDisabled = 4, kFocus = 8;
const UTF16Char kOK[] = {'O', 'K', 0};

// The button of the frame tests: R = (10, 10, 60, 44) in an 80 x 64 canvas.
// R1 = (10, 11, 60, 43), R2 = (11, 11, 58, 42), R3 = (12, 12, 56, 40),
// face R4 = (13, 13, 54, 38) normally, (12, 13, 56, 38) while down, R3 when
// disabled and up.
const RectT<float> kButton(10, 10, 60, 44);

// A face that records its arguments and paints everything it may in one
// colour; it can fail instead.
class RecordingFace : public DrawButtonFace {
public:
    mutable int calls = 0;
    mutable Flags<unsigned long> state;
    mutable RectT<float> rect;
    mutable PointT<float> offset;
    mutable Pinxel* context = nullptr;
    mutable const ColourMap* colourMap = nullptr;
    bool paint = true;
    bool raise = false;
    ColorRGBA colour = ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f);

    void operator()(Flags<unsigned long> s, const RectT<float>& r, const PointT<float>& o, Pinxel* c,
                    const ColourMap* m) const override
    {
        ++calls;
        state = s;
        rect = r;
        offset = o;
        context = c;
        colourMap = m;
        if (raise)
            throw std::runtime_error("face failed");
        if (paint)
            c->GetSurface()->FillRect(colour, RectT<float>(-100, -100, 400, 400));
    }
};

// What a pixel of the frame should show.
struct Expect {
    enum Kind { kNothing, kColour, kLayer } kind;
    unsigned first;  // the colour id, or the layer's first colour
    unsigned second; // the layer's second colour
};

Expect None() { return Expect{Expect::kNothing, 0, 0}; }
Expect Id(unsigned id) { return Expect{Expect::kColour, id, 0}; }
Expect Layer(unsigned first, unsigned second) { return Expect{Expect::kLayer, first, second}; }

// A layer without gradients: c2 + (c1 - c2) x brightness.
Argb Expected(const Expect& e, float brightness)
{
    switch (e.kind) {
    case Expect::kColour:
        return ToArgb(TestColour(e.first));
    case Expect::kLayer:
        return ToArgb(controls::BlendColors(TestColour(e.second), TestColour(e.first), brightness));
    default:
        return 0;
    }
}

std::string Describe(const Expect& e)
{
    switch (e.kind) {
    case Expect::kColour:
        return "colour " + std::to_string(e.first);
    case Expect::kLayer:
        return "layer " + std::to_string(e.first) + "/" + std::to_string(e.second);
    default:
        return "nothing";
    }
}

class PushButtonPixelsTest : public GdiDrawingTest {
protected:
    // Draws the button into a new canvas.
    Canvas& Draw(Flags<unsigned long> state, bool defaultAppearance = false, bool squareLeft = false,
                 const DrawButtonFace* face = nullptr, bool drawFrame = true, const ColourMap* map = nullptr)
    {
        mCanvas.reset(new Canvas(Supplier(), 80, 64));
        Pinxel context(Supplier(), mCanvas->Surface());
        RecordingFace nothing;
        nothing.paint = false;
        controls::DrawPushButton(state, drawFrame, defaultAppearance, kButton, PointT<float>(0, 0), &context,
                                 squareLeft, face ? *face : nothing, map);
        return *mCanvas;
    }

    std::unique_ptr<Canvas> mCanvas;
};

// --- Layers and outlines in every state -----------------------------------------------------

TEST_F(PushButtonPixelsTest, EachStatePaintsItsThemeColoursInEachLayer)
{
    const float brightness = 0.25f;
    ScTestTheme theme(brightness);
    mSupplier->SetShadersEnabled(false); // each layer one solid colour

    // Sample points: above R1, the outer layer's left column and bottom row,
    // R2's outline on top and left, R3's left column, top row and bottom
    // row (the highlight, the disabled ring or, while down, the face and
    // the bands), and the face's centre.
    struct Point {
        const char* name;
        int x, y;
    } const points[] = {{"top line", 40, 10},  {"outer left", 10, 32},   {"outer bottom", 40, 53},
                        {"border top", 40, 11}, {"border left", 11, 32}, {"inner left", 12, 32},
                        {"inner top", 40, 12},  {"inner bottom", 40, 51}, {"face", 40, 32}};
    struct Case {
        const char* name;
        unsigned long state;
        bool defaultAppearance;
        Expect expected[9];
    } const cases[] = {
        {"normal", 0, false,
         {None(), Layer(14, 15), Layer(14, 15), Id(20), Id(20), Layer(25, 26), Layer(25, 26), Layer(25, 26),
          Layer(29, 30)}},
        {"mouse over", kOver, false,
         {None(), Layer(14, 15), Layer(14, 15), Id(22), Id(22), Layer(27, 28), Layer(27, 28), Layer(27, 28),
          Layer(33, 34)}},
        {"down", kDown, false,
         {None(), Layer(14, 15), Layer(14, 15), Id(21), Id(21), Layer(31, 32), Id(41), Id(42), Layer(31, 32)}},
        {"down, mouse over", kDown | kOver, false,
         {None(), Layer(14, 15), Layer(14, 15), Id(23), Id(23), Layer(35, 36), Id(43), Id(44), Layer(35, 36)}},
        {"disabled", kDisabled, false,
         {None(), Layer(16, 17), Layer(16, 17), Id(47), Id(47), Id(48), Id(48), Id(48), Layer(37, 38)}},
        {"disabled, mouse over", kDisabled | kOver, false,
         {None(), Layer(16, 17), Layer(16, 17), Id(47), Id(47), Id(48), Id(48), Id(48), Layer(37, 38)}},
        {"disabled, down", kDisabled | kDown, false,
         {None(), Layer(16, 17), Layer(16, 17), Id(24), Id(24), Layer(39, 40), Id(45), Id(46), Layer(39, 40)}},
        {"disabled, down, mouse over", kDisabled | kDown | kOver, false,
         {None(), Layer(16, 17), Layer(16, 17), Id(24), Id(24), Layer(39, 40), Id(45), Id(46), Layer(39, 40)}},
        {"focus", kFocus, false,
         {Id(18), Id(18), Id(18), Id(20), Id(20), Layer(25, 26), Layer(25, 26), Layer(25, 26), Layer(29, 30)}},
        {"focus, disabled", kFocus | kDisabled, false,
         {Id(18), Id(18), Id(18), Id(47), Id(47), Id(48), Id(48), Id(48), Layer(37, 38)}},
        {"default", 0, true,
         {Id(19), Id(19), Id(19), Id(20), Id(20), Layer(25, 26), Layer(25, 26), Layer(25, 26), Layer(29, 30)}},
        {"default, disabled", kDisabled, true,
         {Id(309), Id(309), Id(309), Id(47), Id(47), Id(48), Id(48), Id(48), Layer(37, 38)}},
        {"default with focus", kFocus | kDown, true,
         {Id(18), Id(18), Id(18), Id(21), Id(21), Layer(31, 32), Id(41), Id(42), Layer(31, 32)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = Draw(c.state, c.defaultAppearance);
        for (std::size_t i = 0; i < 9; ++i) {
            const Argb pixel = canvas.Pixel(points[i].x, points[i].y);
            EXPECT_EQ(ArgbText(Expected(c.expected[i], brightness)), ArgbText(pixel))
                << points[i].name << ": expected " << Describe(c.expected[i]);
        }
    }
}

TEST_F(PushButtonPixelsTest, LayersRunTheirGradientsInTheirDirectionWithTheirMiddleStop)
{
    // Red runs from 0x20 (first colour) over 0x80 (the middle stop) to 0xE0.
    struct Case {
        const char* name;
        unsigned long state;
        int x;                 // column sampled
        float top, height;     // the layer's rectangle, vertically
        float middle;
        bool bottomToTop;
        unsigned pairGreen;    // green of the layer's pair: its first colour id
    } const cases[] = {
        {"outer", 0, 10, 11, 43, 0.4121f, true, 14},
        {"outer, disabled", kDisabled, 10, 11, 43, 0.4121f, true, 16},
        {"face", 0, 40, 13, 38, 0.4011f, true, 29},
        {"face, down", kDown, 40, 13, 38, 0.7582f, false, 31},
        {"face, mouse over", kOver, 40, 13, 38, 0.4011f, true, 33},
        {"face, down, mouse over", kDown | kOver, 40, 13, 38, 0.6293f, false, 35},
        {"face, disabled", kDisabled, 40, 12, 40, 0.7582f, false, 37},
        {"face, disabled, down", kDisabled | kDown, 40, 13, 38, 0.6293f, false, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = Draw(c.state);
        for (int y = int(c.top) + 3; y < int(c.top + c.height) - 3; y += 4) {
            SCOPED_TRACE(y);
            const double centre = y + 0.5;
            const double pos = c.bottomToTop ? (c.top + c.height - centre) / c.height : (centre - c.top) / c.height;
            const double slope = 0x60 / ((pos < c.middle ? c.middle : 1 - c.middle) * c.height);
            const double red = pos < c.middle ? 0x20 + 0x60 * pos / c.middle
                                              : 0x80 + 0x60 * (pos - c.middle) / (1 - c.middle);
            const Argb p = canvas.Pixel(c.x, y);
            EXPECT_NEAR(red, RedOf(p), slope * 0.6 + 3) << ArgbText(p);
            EXPECT_EQ(c.pairGreen, p >> 8 & 0xFF) << ArgbText(p);
        }
    }
}

TEST_F(PushButtonPixelsTest, SquareLeftCornersSquareTheLayersOnTheLeftOnly)
{
    // Wine's GDI+ strokes arcs this small with square corners, so the
    // outlines' corners are checked on the recorded paths only; fills keep
    // their arcs.
    mSupplier->SetShadersEnabled(false);
    const std::string outer = ArgbText(Expected(Layer(14, 15), 0.5f));
    const std::string none = ArgbText(0);
    for (bool square : {false, true}) {
        SCOPED_TRACE(square);
        Canvas& canvas = Draw(0, false, square);
        // The corner pixels of the outer layer R1 (radius 2.5).
        EXPECT_EQ(square ? outer : none, ArgbText(canvas.Pixel(10, 11)));
        EXPECT_EQ(square ? outer : none, ArgbText(canvas.Pixel(10, 53)));
        EXPECT_EQ(none, ArgbText(canvas.Pixel(69, 11)));
        EXPECT_EQ(none, ArgbText(canvas.Pixel(69, 53)));
        EXPECT_EQ(outer, ArgbText(canvas.Pixel(10, 14)));
    }
}

// --- The face -------------------------------------------------------------------------------

TEST_F(PushButtonPixelsTest, FaceIsClippedInsideTheFrameAndPaintedUnderTheBorder)
{
    mSupplier->SetShadersEnabled(false);
    RecordingFace face;
    Canvas& canvas = Draw(0, false, false, &face);
    const Argb blue = 0xFF0000FF;
    EXPECT_EQ(ArgbText(blue), ArgbText(canvas.Pixel(40, 32)));
    EXPECT_EQ(ArgbText(blue), ArgbText(canvas.Pixel(12, 12)));
    EXPECT_EQ(ArgbText(blue), ArgbText(canvas.Pixel(67, 51)));
    // Outside R3: the layers below and the border drawn after the face.
    EXPECT_EQ(ArgbText(Expected(Layer(14, 15), 0.5f)), ArgbText(canvas.Pixel(10, 32)));
    EXPECT_EQ(0u, canvas.Pixel(40, 10));
    EXPECT_EQ(0u, canvas.Pixel(5, 5));
    EXPECT_EQ(ArgbText(ToArgb(TestColour(20))), ArgbText(canvas.Pixel(40, 11)));
}

TEST_F(PushButtonPixelsTest, WithoutTheFrameOnlyTheFacePaintsClippedToTheWholeButton)
{
    RecordingFace face;
    Canvas& canvas = Draw(kFocus | kDown, true, false, &face, false);
    const Argb blue = 0xFF0000FF;
    for (auto p : {std::make_pair(10, 10), std::make_pair(69, 53), std::make_pair(40, 11), std::make_pair(40, 32)})
        EXPECT_EQ(ArgbText(blue), ArgbText(canvas.Pixel(p.first, p.second))) << p.first << "," << p.second;
    for (auto p : {std::make_pair(9, 32), std::make_pair(70, 32), std::make_pair(40, 9), std::make_pair(40, 54)})
        EXPECT_EQ(0u, canvas.Pixel(p.first, p.second)) << p.first << "," << p.second;
}

TEST_F(PushButtonPixelsTest, ColourMapReplacesIdsBeforeTheThemeLookup)
{
    mSupplier->SetShadersEnabled(false);
    const ColourMap map = {{20, 100}, {29, 200}, {30, 201}, {14, 7}};
    Canvas& canvas = Draw(0, false, false, nullptr, true, &map);
    EXPECT_EQ(ArgbText(ToArgb(TestColour(100))), ArgbText(canvas.Pixel(40, 11)));
    EXPECT_EQ(ArgbText(Expected(Layer(200, 201), 0.5f)), ArgbText(canvas.Pixel(40, 32)));
    EXPECT_EQ(ArgbText(Expected(Layer(7, 15), 0.5f)), ArgbText(canvas.Pixel(10, 32)));
    EXPECT_EQ(ArgbText(Expected(Layer(25, 26), 0.5f)), ArgbText(canvas.Pixel(12, 32)));
}

// --- Recorded -------------------------------------------------------------------------------

// The bounds of the points of a recorded figure.
RectT<float> Bounds(const std::vector<PathOp>& ops)
{
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (const PathOp& op : ops)
        if (op.kind == PathOp::kMove || op.kind == PathOp::kLine) {
            l = std::min(l, op.v[0]);
            r = std::max(r, op.v[0]);
            t = std::min(t, op.v[1]);
            b = std::max(b, op.v[1]);
        }
    return RectT<float>(l, t, r - l, b - t);
}

std::vector<float> ArcRadii(const std::vector<PathOp>& ops)
{
    std::vector<float> radii;
    for (const PathOp& op : ops)
        if (op.kind == PathOp::kArc)
            radii.push_back(op.v[2]);
    return radii;
}

TEST(PushButtonRecordedTest, FaceLayerInsetAndRadiusFollowTheState)
{
    ScTestTheme theme;
    struct Case {
        const char* name;
        unsigned long state;
        RectT<float> face;
        float radius;
    } const cases[] = {
        {"up", 0, RectT<float>(13, 13, 54, 38), 0.5f},
        {"up, focus", kFocus | kOver, RectT<float>(13, 13, 54, 38), 0.5f},
        {"down", kDown, RectT<float>(12, 13, 56, 38), 1.3f},
        {"disabled", kDisabled, RectT<float>(12, 12, 56, 40), 0.5f},
        {"disabled, down", kDisabled | kDown, RectT<float>(12, 13, 56, 38), 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        RecordingFace face;
        controls::DrawPushButton(c.state, true, false, kButton, PointT<float>(0, 0), &rec.context, false, face,
                                 nullptr);
        // The face layer is the last gradient.
        const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
        ASSERT_FALSE(shades.empty());
        EXPECT_EQ(c.face, Bounds(shades.back()->path));
        EXPECT_EQ(std::vector<float>(4, c.radius), ArcRadii(shades.back()->path));
        EXPECT_EQ(shades.back()->shader.start.x, c.face.left);
    }
}

TEST(PushButtonRecordedTest, OrderIsLayersThenClippedFaceThenBorder)
{
    ScTestTheme theme;
    Recording rec;
    RecordingFace face;
    const ColourMap map = {{1, 2}};
    controls::DrawPushButton(Flags<unsigned long>(kOver), true, false, kButton, PointT<float>(3, 4), &rec.context,
                             false, face, &map);
    std::vector<SurfaceCall::Kind> kinds;
    for (const SurfaceCall& call : rec.surface.calls)
        kinds.push_back(call.kind);
    // Outer, highlight and face layers; the face in a saved state clipped
    // to R3; the border.
    EXPECT_EQ(std::vector<SurfaceCall::Kind>({SurfaceCall::kShade, SurfaceCall::kShade, SurfaceCall::kShade,
                                              SurfaceCall::kPush, SurfaceCall::kClip, SurfaceCall::kFill,
                                              SurfaceCall::kPop, SurfaceCall::kStroke}),
              kinds);
    const SurfaceCall& clip = rec.surface.calls[4];
    EXPECT_EQ(std::vector<PathOp>({Rect(12, 12, 56, 40)}), clip.path);
    EXPECT_EQ(kFillWinding, clip.fill);
    EXPECT_EQ(1, face.calls);
    EXPECT_EQ(kOver, face.state.Get());
    EXPECT_EQ(kButton, face.rect);
    EXPECT_EQ(PointT<float>(3, 4), face.offset);
    EXPECT_EQ(&rec.context, face.context);
    EXPECT_EQ(&map, face.colourMap);

    const SurfaceCall& border = rec.surface.calls.back();
    EXPECT_FLOAT_EQ(1, border.width);
    EXPECT_EQ(RectT<float>(11.5f, 11.5f, 57, 41), Bounds(border.path));
    EXPECT_EQ(std::vector<float>(4, 2.0f), ArcRadii(border.path));
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(PushButtonRecordedTest, SquareLeftCornersReachEveryLayerAndOutlineButNotTheBands)
{
    ScTestTheme theme;
    for (unsigned long state : {0ul, kDown, kDisabled, kFocus, kDown | kDisabled | kOver}) {
        for (bool square : {false, true}) {
            SCOPED_TRACE(testing::Message() << "state " << state << (square ? ", square" : ""));
            Recording rec;
            RecordingFace face;
            face.paint = false;
            controls::DrawPushButton(state, true, true, kButton, PointT<float>(0, 0), &rec.context, square, face,
                                     nullptr);
            int bands = 0;
            for (const SurfaceCall& call : rec.surface.calls) {
                if (call.path.empty() || call.kind == SurfaceCall::kClip)
                    continue;
                const bool band = call.depth > 0;
                bands += band ? 1 : 0;
                std::vector<float> starts;
                for (const PathOp& op : call.path)
                    if (op.kind == PathOp::kArc)
                        starts.push_back(op.v[3]);
                if (band) {
                    EXPECT_EQ(4u, starts.size());
                } else if (square) {
                    // Only the top-right (270) and bottom-right (0) corners.
                    EXPECT_EQ(std::vector<float>({270, 0}), starts);
                    const RectT<float> b = Bounds(call.path);
                    EXPECT_EQ(Move(b.left, b.top + b.height), call.path.front());
                } else {
                    EXPECT_EQ(std::vector<float>({180, 270, 0, 90}), starts);
                }
            }
            EXPECT_EQ((state & kDown) ? 2 : 0, bands);
        }
    }
}

TEST(PushButtonRecordedTest, PressedBandsLieAlongTheInsideOfTheTopAndBottomEdges)
{
    ScTestTheme theme;
    Recording rec;
    RecordingFace face;
    face.paint = false;
    controls::DrawPushButton(Flags<unsigned long>(kDown | kOver), true, false, kButton, PointT<float>(0, 0),
                             &rec.context, false, face, nullptr);
    std::vector<const SurfaceCall*> bands;
    for (const SurfaceCall* fill : rec.surface.Of(SurfaceCall::kFill))
        if (fill->depth > 0)
            bands.push_back(fill);
    ASSERT_EQ(2u, bands.size());
    EXPECT_EQ(TestColour(43), bands[0]->colour);
    EXPECT_EQ(TestColour(44), bands[1]->colour);
    // Anchored at R3's right edge, 1 + 1.3 inside its top and bottom; the
    // length is R3's width, so the band reaches R3's left edge.
    struct Probe {
        const SurfaceCall* band;
        float v;          // across the band, before the transform
        PointT<float> at; // where the far end of its outer edge lands
    };
    // The outer edge of the straight part ends 1.3 before R3's left edge,
    // 1 + 1.3 - 2.6 above R3's top (below its bottom).
    for (const Probe& p : {Probe{bands[0], 2.6f, PointT<float>(13.3f, 11.7f)},
                           Probe{bands[1], 2.6f, PointT<float>(13.3f, 52.3f)}}) {
        const std::vector<PathOp>& ops = p.band->path;
        ASSERT_FALSE(ops.empty());
        const float ax = ops.front().v[0], ay = ops.front().v[1];
        EXPECT_FLOAT_EQ(68, ax);
        PointT<float> end(ax + p.v, ay + 56 - 1.3f);
        p.band->matrix.TransformPoint(&end);
        EXPECT_NEAR(p.at.x, end.x, 1e-3);
        EXPECT_NEAR(p.at.y, end.y, 1e-3);
        EXPECT_EQ(std::vector<float>(4, 1.3f), ArcRadii(ops));
    }
    EXPECT_NEAR(14.3f, bands[0]->path.front().v[1], 1e-5);
    EXPECT_NEAR(49.7f, bands[1]->path.front().v[1], 1e-5);
}

TEST(PushButtonRecordedTest, WithoutTheFrameOnlyTheFaceRunsClippedToTheButton)
{
    ScTestTheme theme;
    Recording rec;
    RecordingFace face;
    controls::DrawButtonFrame(&rec.context, kButton, PointT<float>(1, 2), Flags<unsigned long>(kDown | kFocus), false,
                              true, Edges(true, true, true, true), nullptr, &face);
    std::vector<SurfaceCall::Kind> kinds;
    for (const SurfaceCall& call : rec.surface.calls)
        kinds.push_back(call.kind);
    EXPECT_EQ(std::vector<SurfaceCall::Kind>(
                  {SurfaceCall::kPush, SurfaceCall::kClip, SurfaceCall::kFill, SurfaceCall::kPop}),
              kinds);
    EXPECT_EQ(std::vector<PathOp>({Rect(10, 10, 60, 44)}), rec.surface.calls[1].path);
    EXPECT_EQ(1, face.calls);

    // Neither a frame nor a face: nothing at all.
    Recording empty;
    controls::DrawButtonFrame(&empty.context, kButton, PointT<float>(), Flags<unsigned long>(), false, false,
                              Edges(true, true, true, true), nullptr, nullptr);
    EXPECT_TRUE(empty.surface.calls.empty());
}

TEST(PushButtonRecordedTest, TinyButtonsSkipTheLayersWithNoRoom)
{
    ScTestTheme theme;
    Recording rec;
    RecordingFace face;
    face.paint = false;
    // 5 x 5: R3 is 1 x 1, the normal face (R3 inset by 1) has no room.
    controls::DrawPushButton(Flags<unsigned long>(), true, false, RectT<float>(0, 0, 5, 5), PointT<float>(),
                             &rec.context, false, face, nullptr);
    EXPECT_EQ(2u, rec.surface.Of(SurfaceCall::kShade).size());
    EXPECT_EQ(1, face.calls);
}

TEST(PushButtonRecordedTest, ErrorsPassWithTheStateRestoredAndNothingLeft)
{
    ScTestTheme theme;
    {
        SCOPED_TRACE("failing face");
        Recording rec;
        RecordingFace face;
        face.raise = true;
        EXPECT_THROW(controls::DrawPushButton(Flags<unsigned long>(kDown), true, false, kButton, PointT<float>(),
                                              &rec.context, false, face, nullptr),
                     std::runtime_error);
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_TRUE(rec.surface.Of(SurfaceCall::kStroke).empty()); // the border never came
        EXPECT_EQ(0, LiveObject::Count());
    }
    {
        SCOPED_TRACE("failing band");
        Recording rec;
        rec.surface.failing = true;
        rec.surface.failKind = SurfaceCall::kFill; // with gradients only the bands fill
        RecordingFace face;
        face.paint = false;
        EXPECT_THROW(controls::DrawPushButton(Flags<unsigned long>(kDown), true, false, kButton, PointT<float>(),
                                              &rec.context, false, face, nullptr),
                     std::runtime_error);
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(MatrixT<float>(true), rec.surface.transform);
        EXPECT_EQ(0, LiveObject::Count());
    }
    {
        SCOPED_TRACE("failing label");
        Recording rec;
        rec.surface.failing = true;
        rec.surface.failKind = SurfaceCall::kText;
        EXPECT_THROW(controls::DrawButtonLabelSmooth(&rec.context, Flags<unsigned long>(), kButton, PointT<float>(),
                                                     kOK, 11, 0, kTextAlignCenter, nullptr),
                     std::runtime_error);
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(0, LiveObject::Count());
    }
}

// --- Labels ---------------------------------------------------------------------------------

TEST(PushButtonLabelTest, StateChoosesTheTextAndShadowColours)
{
    ScTestTheme theme;
    struct Case {
        const char* name;
        unsigned long state;
        unsigned text, shadow;
    } const cases[] = {
        {"up", 0, 49, 55},
        {"down", kDown, 50, 55},
        {"over", kOver, 51, 55},
        {"over and down", kOver | kDown, 52, 55},
        {"focus", kFocus, 49, 55},
        {"disabled", kDisabled, 53, 56},
        {"disabled, over", kDisabled | kOver, 53, 56},
        {"disabled, down", kDisabled | kDown, 54, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        controls::DrawButtonLabel(&rec.context, c.state, kButton, PointT<float>(), kOK, 11, 0, kTextAlignCenter, 1.0f,
                                  nullptr);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(TestColour(c.shadow), texts[0]->colour);
        EXPECT_EQ(TestColour(c.text), texts[1]->colour);
    }
}

TEST(PushButtonLabelTest, AnchorFollowsAlignmentIndentAndOffsetOnTheLabelBaseline)
{
    ScTestTheme theme;
    const RectT<float> r(10, 20, 100, 15); // label baseline 31 for ascent 9, descent 3
    struct Case {
        TextAlignment align;
        float x;
    } const cases[] = {{kTextAlignLeft, 16}, {kTextAlignCenter, 62}, {kTextAlignRight, 108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        Recording rec;
        controls::DrawButtonLabel(&rec.context, Flags<unsigned long>(), r, PointT<float>(2, 3), kOK, 13, 4, c.align,
                                  1.0f, nullptr);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(PointT<float>(c.x, 35), texts[0]->point); // shadow one unit below
        EXPECT_EQ(PointT<float>(c.x, 34), texts[1]->point);
        for (const SurfaceCall* t : texts) {
            EXPECT_EQ(u"OK", t->text);
            EXPECT_EQ(u"Tahoma", t->fontFamily);
            EXPECT_FALSE(t->fontStyled);
            EXPECT_FLOAT_EQ(13, t->fontSize);
            EXPECT_EQ(c.align, t->align);
            EXPECT_EQ(kTruncateNone, t->truncation);
            EXPECT_FLOAT_EQ(0, t->width);
            EXPECT_EQ(1, t->depth);
        }
        EXPECT_EQ(0, rec.surface.Depth());
    }
}

TEST(PushButtonLabelTest, DarkThemePutsTheShadowAbove)
{
    ScTestTheme theme;
    theme.Get().SetColor(ui::kUIColorIconReference, ColorRGBA(0.9f, 0.9f, 0.9f, 1.0f));
    Recording rec;
    controls::DrawButtonLabel(&rec.context, Flags<unsigned long>(), RectT<float>(10, 20, 100, 15), PointT<float>(),
                              kOK, 11, 0, kTextAlignCenter, 1.0f, nullptr);
    const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_FLOAT_EQ(30, texts[0]->point.y);
    EXPECT_FLOAT_EQ(31, texts[1]->point.y);
}

TEST(PushButtonLabelTest, OpacityScalesBothAlphasAndOneKeepsTheThemes)
{
    ScTestTheme theme;
    theme.Get().SetColor(49, ColorRGBA(0.1f, 0.2f, 0.3f, 0.8f));
    theme.Get().SetColor(55, ColorRGBA(0.4f, 0.5f, 0.6f, 0.6f));
    for (float opacity : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(opacity);
        Recording rec;
        controls::DrawButtonLabel(&rec.context, Flags<unsigned long>(), kButton, PointT<float>(), kOK, 11, 0,
                                  kTextAlignLeft, opacity, nullptr);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(2u, texts.size());
        EXPECT_FLOAT_EQ(0.6f * opacity, texts[0]->colour.alpha);
        EXPECT_FLOAT_EQ(0.8f * opacity, texts[1]->colour.alpha);
        EXPECT_FLOAT_EQ(0.1f, texts[1]->colour.red);
    }
}

TEST(PushButtonLabelTest, ColourMapNullTextAndZeroSize)
{
    ScTestTheme theme;
    const ColourMap map = {{49, 120}, {55, 121}};
    Recording rec;
    controls::DrawButtonLabel(&rec.context, Flags<unsigned long>(), kButton, PointT<float>(), kOK, 11, 0,
                              kTextAlignLeft, 1.0f, &map);
    const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(TestColour(121), texts[0]->colour);
    EXPECT_EQ(TestColour(120), texts[1]->colour);

    Recording none;
    controls::DrawButtonLabel(&none.context, Flags<unsigned long>(), kButton, PointT<float>(), nullptr, 11, 0,
                              kTextAlignLeft, 1.0f, nullptr);
    controls::DrawButtonLabel(&none.context, Flags<unsigned long>(), kButton, PointT<float>(), kOK, 0, 0,
                              kTextAlignLeft, 1.0f, nullptr);
    controls::DrawLabelWithShadow(kButton, &none.context, nullptr, 55, 49, PointT<float>(), 11, 0, kTextAlignLeft,
                                  1.0f, nullptr);
    EXPECT_TRUE(none.surface.calls.empty());
    EXPECT_EQ(0, none.supplier.fontsMade);
}

TEST(PushButtonLabelTest, SmoothLabelDrawsAntiAliasedAndOpaqueInASavedState)
{
    ScTestTheme theme;
    theme.Get().SetColor(49, ColorRGBA(0.1f, 0.2f, 0.3f, 0.8f));
    Recording rec;
    controls::DrawButtonLabelSmooth(&rec.context, Flags<unsigned long>(), kButton, PointT<float>(), kOK, 11, 0,
                                    kTextAlignCenter, nullptr);
    std::vector<SurfaceCall::Kind> kinds;
    for (const SurfaceCall& call : rec.surface.calls)
        kinds.push_back(call.kind);
    EXPECT_EQ(std::vector<SurfaceCall::Kind>({SurfaceCall::kPush, SurfaceCall::kAntiAlias, SurfaceCall::kPush,
                                              SurfaceCall::kText, SurfaceCall::kText, SurfaceCall::kPop,
                                              SurfaceCall::kPop}),
              kinds);
    EXPECT_FLOAT_EQ(float(kAntiAlias), rec.surface.calls[1].width);
    EXPECT_FLOAT_EQ(0.8f, rec.surface.calls[4].colour.alpha);
}

class PushButtonLabelPixelsTest : public GdiDrawingTest {};

TEST_F(PushButtonLabelPixelsTest, LabelAndItsShadowOnAGdiPlusSurface)
{
    const UTF16Char text[] = {'H', 'H', 'H', 0};
    const RectT<float> r(5, 5, 90, 30);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark theme" : "light theme");
        ScTestTheme theme;
        if (dark)
            theme.Get().SetColor(ui::kUIColorIconReference, ColorRGBA(1, 1, 1, 1));
        Canvas canvas(Supplier(), 100, 40);
        Pinxel context(Supplier(), canvas.Surface());
        controls::DrawButtonLabel(&context, Flags<unsigned long>(kOver), r, PointT<float>(), text, 20, 0,
                                  kTextAlignCenter, 1.0f, nullptr);
        const Argb textColour = ToArgb(TestColour(51));
        const Argb shadowColour = ToArgb(TestColour(55));
        int textTop = -1, textBottom = -1, shadowTop = -1, shadowBottom = -1;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const Argb p = canvas.Pixel(x, y);
                if (p == textColour) {
                    textTop = textTop < 0 ? y : textTop;
                    textBottom = y;
                } else if (p == shadowColour) {
                    shadowTop = shadowTop < 0 ? y : shadowTop;
                    shadowBottom = y;
                }
            }
        ASSERT_GE(textTop, 0);
        ASSERT_GE(shadowTop, 0);
        if (dark) {
            EXPECT_EQ(textTop - 1, shadowTop);
        } else {
            EXPECT_EQ(textBottom + 1, shadowBottom);
        }
        FontP font(Supplier(), ui::GetFontName(ui::kUIText6).c_str(), nullptr, 20);
        EXPECT_NEAR(controls::GetLabelBaseline(font, r) - 1, textBottom, 1);
    }
}

} // namespace
} // namespace zarntest
