// A drawing back end of the tests' own that records what the drawing
// routines ask of it: the figures of each path, the colours of brushes and
// pens, the stops of gradients and every surface call in order. Its objects
// count how many of them are alive, and the surface can be told to fail a
// kind of call, so tests see that states are restored and objects released
// while an error passes.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarntest {

using namespace zarnui;
using namespace zarnui::pinxel;

// Counts the live drawing objects of the recording back end.
struct LiveObject {
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    LiveObject() { ++Count(); }
    LiveObject(const LiveObject&) { ++Count(); }
    ~LiveObject() { --Count(); }
};

struct PathOp {
    enum Kind { kMove, kLine, kBezier, kRect, kArc, kClose };
    Kind kind;
    std::vector<float> v; // points as x, y pairs; a rect as l, t, w, h; an arc as cx, cy, r, start, sweep

    bool operator==(const PathOp& o) const { return kind == o.kind && v == o.v; }
};

inline PathOp Move(float x, float y) { return PathOp{PathOp::kMove, {x, y}}; }
inline PathOp Line(float x, float y) { return PathOp{PathOp::kLine, {x, y}}; }
inline PathOp Bezier(float x1, float y1, float x2, float y2, float x3, float y3)
{
    return PathOp{PathOp::kBezier, {x1, y1, x2, y2, x3, y3}};
}
inline PathOp Rect(float l, float t, float w, float h) { return PathOp{PathOp::kRect, {l, t, w, h}}; }
inline PathOp Arc(float cx, float cy, float r, float start, float sweep)
{
    return PathOp{PathOp::kArc, {cx, cy, r, start, sweep}};
}
inline PathOp Close() { return PathOp{PathOp::kClose, {}}; }

inline void PrintTo(const PathOp& op, std::ostream* os)
{
    static const char* const kNames[] = {"Move", "Line", "Bezier", "Rect", "Arc", "Close"};
    *os << kNames[op.kind] << "(";
    for (std::size_t i = 0; i < op.v.size(); ++i)
        *os << (i ? ", " : "") << op.v[i];
    *os << ")";
}

class RecPath : public PathInterface, LiveObject {
public:
    using PathInterface::AddRect;
    using PathInterface::BezierTo;
    using PathInterface::LineTo;
    using PathInterface::MoveTo;

    std::vector<PathOp> ops;

    void MoveTo(const PointT<float>& p) override { ops.push_back(Move(p.x, p.y)); }
    void LineTo(const PointT<float>& p) override { ops.push_back(Line(p.x, p.y)); }
    void BezierTo(const PointT<float>& a, const PointT<float>& b, const PointT<float>& c) override
    {
        ops.push_back(Bezier(a.x, a.y, b.x, b.y, c.x, c.y));
    }
    void AddRect(const RectT<float>& r) override { ops.push_back(Rect(r.left, r.top, r.width, r.height)); }
    void AddArc(const PointT<float>& c, float r, float start, float sweep) override
    {
        ops.push_back(Arc(c.x, c.y, r, start, sweep));
    }
    void Close() override { ops.push_back(zarntest::Close()); }
};

class RecBrush : public BrushInterface, LiveObject {
public:
    explicit RecBrush(const ColorRGBA& c) : colour(c) {}
    ColorRGBA colour;
};

class RecPen : public PenInterface, LiveObject {
public:
    RecPen(const ColorRGBA& c, float w) : colour(c), width(w) {}
    ColorRGBA colour;
    float width;

    void SetWidth(float w) override { width = w; }
    float GetWidth() const override { return width; }
    void SetMiterLimit(float) override {}
    float GetMiterLimit() const override { return 10; }
    void SetLineJoin(LineJoin) override {}
    LineJoin GetLineJoin() const override { return kLineJoinMiter; }
    void SetLineCap(LineCap) override {}
    LineCap GetLineCap() const override { return kLineCapFlat; }
    void SetDashArray(const float*, long) override {}
    void GetDashArray(long, float*) const override {}
    long GetDashCount() const override { return 0; }
};

struct GradientData {
    PointT<float> start, end;
    std::vector<ColorRGBA> colours;
    std::vector<float> positions;
};

class RecShader : public LinearShaderInterface, LiveObject {
public:
    GradientData data;
};

class RecFont : public FontInterface, LiveObject {
public:
    RecFont(float a, float d) : ascent(a), descent(d) {}
    std::u16string family;
    bool styled = false;
    float size = 0;
    float ascent, descent;

    float GetAscent() const override { return ascent; }
    float GetDescent() const override { return descent; }
    float MeasureString(const unsigned short* text, long length) const override
    {
        long n = 0;
        while (length < 0 ? text[n] != 0 : n < length)
            ++n;
        return 10.0f * float(n);
    }
    float MeasureStringWithParameter(const unsigned short* text, float, long length) const override
    {
        return MeasureString(text, length);
    }
};

class RecSupplier : public SupplierInterface {
public:
    // The metrics of the fonts it makes.
    float ascent = 9;
    float descent = 3;
    mutable int fontsMade = 0;

    SurfaceInterface* NewLayerSurface(SurfaceInterface*, int, const RectT<long>*) const override { return nullptr; }
    SurfaceInterface* NewBitmapSurface(long, long) const override { return nullptr; }
    SurfaceInterface* NewImageSurface(long, long, long, PixelFormat, void*) const override { return nullptr; }
    PenInterface* NewPen(const ColorRGBA& c, float w) const override { return new RecPen(c, w); }
    BrushInterface* NewBrush(const ColorRGBA& c) const override { return new RecBrush(c); }
    bool SupportsLinearShaders() const override { return GetShadersEnabled(); }
    LinearShaderInterface* NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                           const ColorRGBA* colours, const float* positions,
                                           long count) const override
    {
        RecShader* s = new RecShader;
        s->data.start = start;
        s->data.end = end;
        s->data.colours.assign(colours, colours + count);
        s->data.positions.assign(positions, positions + count);
        return s;
    }
    using SupplierInterface::NewLinearShader;
    bool SupportsRadialShaders() const override { return GetShadersEnabled(); }
    RadialShaderInterface* NewRadialShader(const PointT<float>&, const PointT<float>&, const ColorRGBA&,
                                           const ColorRGBA&) const override
    {
        return nullptr;
    }
    bool HasCapability() const override { return false; }
    FontInterface* NewFont(const unsigned short* family, const unsigned short* style, float size) const override
    {
        ++fontsMade;
        RecFont* f = new RecFont(ascent, descent);
        for (const unsigned short* p = family; p && *p; ++p)
            f->family.push_back(char16_t(*p));
        f->styled = style != nullptr;
        f->size = size;
        return f;
    }
    ImageInterface* NewFileImage(ImageFileType, const void*, long) const override { return nullptr; }
    ImageInterface* NewBufferImage(long, long, long, PixelFormat, void*) const override { return nullptr; }
    PathInterface* NewPath() const override { return new RecPath; }
};

// One surface call with what it was given.
struct SurfaceCall {
    enum Kind { kPush, kPop, kFill, kStroke, kShade, kClip, kTransform, kText, kAntiAlias };
    Kind kind;
    std::vector<PathOp> path;
    ColorRGBA colour;                 // brush of a fill or text, pen of a stroke
    float width = 0;                  // pen width; text width
    GradientData shader;              // a shade's gradient
    FillType fill = kFillAlternate;
    MatrixT<float> matrix = MatrixT<float>(true); // the argument of a transform; the transform in force otherwise
    std::u16string text;
    PointT<float> point;
    TextAlignment align = kTextAlignLeft;
    TextTruncation truncation = kTruncateNone;
    std::u16string fontFamily;
    float fontSize = 0;
    bool fontStyled = false;
    int depth = 0; // saved states in force
};

class RecSurface : public SurfaceInterface {
public:
    std::vector<SurfaceCall> calls;
    MatrixT<float> transform = MatrixT<float>(true);
    std::vector<MatrixT<float>> saved;
    AntiAliasPolicy antiAlias = kAntiAliasNone;
    // Calls of this kind raise, once set.
    bool failing = false;
    SurfaceCall::Kind failKind = SurfaceCall::kFill;

    int Depth() const { return int(saved.size()); }
    std::vector<const SurfaceCall*> Of(SurfaceCall::Kind kind) const
    {
        std::vector<const SurfaceCall*> out;
        for (const SurfaceCall& c : calls)
            if (c.kind == kind)
                out.push_back(&c);
        return out;
    }

    void PushState() override
    {
        Record(SurfaceCall::kPush);
        saved.push_back(transform);
    }
    void PopState() override
    {
        Record(SurfaceCall::kPop);
        if (saved.empty())
            throw std::logic_error("pop without push");
        transform = saved.back();
        saved.pop_back();
    }
    void FillRect(const ColorRGBA& c, const RectT<float>& r) override
    {
        SurfaceCall& call = Record(SurfaceCall::kFill);
        call.colour = c;
        call.path.push_back(Rect(r.left, r.top, r.width, r.height));
    }
    void FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill) override
    {
        SurfaceCall& call = Record(SurfaceCall::kFill);
        call.colour = dynamic_cast<const RecBrush&>(brush).colour;
        call.path = dynamic_cast<const RecPath&>(path).ops;
        call.fill = fill;
    }
    void StrokePath(const PenInterface& pen, const PathInterface& path) override
    {
        SurfaceCall& call = Record(SurfaceCall::kStroke);
        const RecPen& p = dynamic_cast<const RecPen&>(pen);
        call.colour = p.colour;
        call.width = p.width;
        call.path = dynamic_cast<const RecPath&>(path).ops;
    }
    void ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fill) override
    {
        SurfaceCall& call = Record(SurfaceCall::kShade);
        call.shader = dynamic_cast<const RecShader&>(shader).data;
        call.path = dynamic_cast<const RecPath&>(path).ops;
        call.fill = fill;
    }
    void ClipToPath(const PathInterface& path, FillType fill) override
    {
        SurfaceCall& call = Record(SurfaceCall::kClip);
        call.path = dynamic_cast<const RecPath&>(path).ops;
        call.fill = fill;
    }
    RectT<long> GetClipBounds() const override { return RectT<long>(0, 0, 1000, 1000); }
    // Like GDI+: the new matrix applies before the current one.
    void Transform(const MatrixT<float>& m) override
    {
        SurfaceCall& call = Record(SurfaceCall::kTransform);
        call.matrix = m;
        MatrixT<float> t = m;
        t *= transform;
        transform = t;
    }
    void GetTransform(MatrixT<float>& m) const override { m = transform; }
    void DrawString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                    const PointT<float>& point, TextAlignment alignment, TextTruncation truncation,
                    float width) override
    {
        SurfaceCall& call = Record(SurfaceCall::kText);
        call.colour = dynamic_cast<const RecBrush&>(brush).colour;
        const RecFont& f = dynamic_cast<const RecFont&>(font);
        call.fontFamily = f.family;
        call.fontSize = f.size;
        call.fontStyled = f.styled;
        for (const unsigned short* p = text; *p; ++p)
            call.text.push_back(char16_t(*p));
        call.point = point;
        call.align = alignment;
        call.truncation = truncation;
        call.width = width;
    }
    float MeasureString(const FontInterface& font, const unsigned short* text, long length) override
    {
        return font.MeasureString(text, length);
    }
    float MeasureStringWithFont(const FontInterface& font, const unsigned short* text, float w, long length) override
    {
        return font.MeasureStringWithParameter(text, w, length);
    }
    void DrawImageAt(const ImageInterface&, const PointT<float>&, float) override {}
    intrusive_ptr<ImageInterface> GetImage() override { return nullptr; }
    void SetInterpolationPolicy(InterpolationPolicy) override {}
    InterpolationPolicy GetInterpolationPolicy() const override { return kInterpolationNearestNeighbor; }
    void SetAntiAliasPolicy(AntiAliasPolicy p) override
    {
        Record(SurfaceCall::kAntiAlias).width = float(p);
        antiAlias = p;
    }
    AntiAliasPolicy GetAntiAliasPolicy() const override { return antiAlias; }
    void Flush() override {}
    void DoDrawString(const BrushInterface&, const FontInterface&, const unsigned short*, const PointT<float>&,
                      TextAlignment) override
    {
    }
    void DoDrawMultiLineString(const BrushInterface&, const FontInterface&, const unsigned short*,
                               const RectT<float>&, TextAlignment) override
    {
    }

private:
    SurfaceCall& Record(SurfaceCall::Kind kind)
    {
        if (failing && kind == failKind)
            throw std::runtime_error("surface call failed");
        calls.push_back(SurfaceCall());
        SurfaceCall& call = calls.back();
        call.kind = kind;
        call.matrix = transform;
        call.depth = Depth();
        return call;
    }
};

// A recording supplier and surface with the context over them.
struct Recording {
    RecSupplier supplier;
    RecSurface surface;
    Pinxel context{&supplier, &surface};

    Recording()
    {
        // Borrowed by the context, never owned by a handle.
        supplier.SetKeepAlive(true);
        surface.SetKeepAlive(true);
    }
};

} // namespace zarntest
