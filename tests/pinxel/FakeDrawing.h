// Drawing objects of a back end of the tests' own: they record what the
// generic operations ask of them, so the truncation, clip searches and image
// scaling can be checked without GDI+.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace zarntest {

using namespace zarnui;
using namespace zarnui::pinxel;

// Every character is 10 wide unless given a width of its own.
class FakeFont : public FontInterface {
public:
    std::map<UTF16Char, float> widths;
    mutable int measureCount = 0;

    float Width(UTF16Char c) const
    {
        auto it = widths.find(c);
        return it == widths.end() ? 10.0f : it->second;
    }
    float GetAscent() const override { return 9; }
    float GetDescent() const override { return 3; }
    float MeasureString(const unsigned short* text, long length) const override
    {
        ++measureCount;
        float w = 0;
        for (long i = 0; length < 0 ? text[i] != 0 : i < length; ++i)
            w += Width(text[i]);
        return w;
    }
    float MeasureStringWithParameter(const unsigned short* text, float, long length) const override
    {
        return MeasureString(text, length);
    }
};

class FakeImage : public ImageInterface {
public:
    FakeImage(long w = 10, long h = 10, bool* deleted = nullptr) : width(w), height(h), deletedFlag(deleted) {}
    ~FakeImage() override
    {
        if (deletedFlag)
            *deletedFlag = true;
    }
    long GetWidth() const override { return width; }
    long GetHeight() const override { return height; }

    long width, height;
    bool* deletedFlag;
};

class FakePath : public PathInterface {
public:
    using PathInterface::AddRect;
    using PathInterface::BezierTo;
    using PathInterface::LineTo;
    using PathInterface::MoveTo;

    std::vector<RectT<float>> rects;
    std::vector<PointT<float>> points;

    void MoveTo(const PointT<float>& p) override { points.push_back(p); }
    void LineTo(const PointT<float>& p) override { points.push_back(p); }
    void BezierTo(const PointT<float>& c1, const PointT<float>& c2, const PointT<float>& e) override
    {
        points.push_back(c1);
        points.push_back(c2);
        points.push_back(e);
    }
    void AddRect(const RectT<float>& r) override { rects.push_back(r); }
    void AddArc(const PointT<float>&, float, float, float) override {}
    void Close() override {}
};

class FakeBrush : public BrushInterface {};

class FakeSupplier : public SupplierInterface {
public:
    mutable std::vector<ColorRGBA> shaderColours;
    mutable std::vector<float> shaderPositions;

    SurfaceInterface* NewLayerSurface(SurfaceInterface*, int, const RectT<long>*) const override { return nullptr; }
    SurfaceInterface* NewBitmapSurface(long, long) const override { return nullptr; }
    SurfaceInterface* NewImageSurface(long, long, long, PixelFormat, void*) const override { return nullptr; }
    PenInterface* NewPen(const ColorRGBA&, float) const override { return nullptr; }
    BrushInterface* NewBrush(const ColorRGBA&) const override { return new FakeBrush; }
    bool SupportsLinearShaders() const override { return GetShadersEnabled(); }
    LinearShaderInterface* NewLinearShader(const PointT<float>&, const PointT<float>&, const ColorRGBA* colours,
                                           const float* positions, long count) const override
    {
        shaderColours.assign(colours, colours + count);
        shaderPositions.assign(positions, positions + count);
        return nullptr;
    }
    using SupplierInterface::NewLinearShader;
    bool SupportsRadialShaders() const override { return GetShadersEnabled(); }
    RadialShaderInterface* NewRadialShader(const PointT<float>&, const PointT<float>&, const ColorRGBA&,
                                           const ColorRGBA&) const override
    {
        return nullptr;
    }
    bool HasCapability() const override { return false; }
    FontInterface* NewFont(const unsigned short*, const unsigned short*, float) const override { return nullptr; }
    ImageInterface* NewFileImage(ImageFileType, const void*, long) const override { return nullptr; }
    ImageInterface* NewBufferImage(long, long, long, PixelFormat, void*) const override { return nullptr; }
    PathInterface* NewPath() const override { return new FakePath; }
};

// A surface whose clip is one rectangle; it keeps the transform as GDI+
// does (a new matrix applies before the current one) and records the rest.
class FakeSurface : public SurfaceInterface {
public:
    RectT<long> clip = RectT<long>(0, 0, 100, 100);
    MatrixT<float> transform = MatrixT<float>(true);
    std::vector<MatrixT<float>> saved;
    int pushes = 0, pops = 0;
    mutable int clipTests = 0;
    std::vector<RectT<float>> clipRects;
    std::vector<UTF16String> measured;
    std::vector<UTF16String> drawn;
    struct ImageDraw {
        MatrixT<float> transform;
        PointT<float> point;
        float opacity;
    };
    std::vector<ImageDraw> images;
    bool failImageDraw = false;
    AntiAliasPolicy antiAlias = kAntiAlias;

    void PushState() override
    {
        ++pushes;
        saved.push_back(transform);
    }
    void PopState() override
    {
        ++pops;
        transform = saved.back();
        saved.pop_back();
    }
    void FillRect(const ColorRGBA&, const RectT<float>&) override {}
    void FillPath(const BrushInterface&, const PathInterface&, FillType) override {}
    void StrokePath(const PenInterface&, const PathInterface&) override {}
    void ShadePath(const ShaderInterface&, const PathInterface&, FillType) override {}
    void ClipToPath(const PathInterface& path, FillType) override
    {
        const FakePath& p = dynamic_cast<const FakePath&>(path);
        clipRects.insert(clipRects.end(), p.rects.begin(), p.rects.end());
    }
    RectT<long> GetClipBounds() const override { return clip; }
    bool IsWithinClipBounds(const RectT<long>& r) const override
    {
        ++clipTests;
        return SurfaceInterface::IsWithinClipBounds(r);
    }
    void Transform(const MatrixT<float>& m) override
    {
        MatrixT<float> t = m;
        t *= transform;
        transform = t;
    }
    void GetTransform(MatrixT<float>& m) const override { m = transform; }
    float MeasureString(const FontInterface& font, const unsigned short* text, long length) override
    {
        measured.push_back(UTF16String(text, std::size_t(length)));
        return font.MeasureString(text, length);
    }
    float MeasureStringWithFont(const FontInterface& font, const unsigned short* text, float w, long length) override
    {
        return font.MeasureStringWithParameter(text, w, length);
    }
    void DrawImageAt(const ImageInterface&, const PointT<float>& p, float opacity) override
    {
        if (failImageDraw)
            throw std::runtime_error("image draw failed");
        images.push_back(ImageDraw{transform, p, opacity});
    }
    intrusive_ptr<ImageInterface> GetImage() override { return nullptr; }
    void SetInterpolationPolicy(InterpolationPolicy) override {}
    InterpolationPolicy GetInterpolationPolicy() const override { return kInterpolationNearestNeighbor; }
    void SetAntiAliasPolicy(AntiAliasPolicy p) override { antiAlias = p; }
    AntiAliasPolicy GetAntiAliasPolicy() const override { return antiAlias; }
    void Flush() override {}
    void DoDrawString(const BrushInterface&, const FontInterface&, const unsigned short* text, const PointT<float>&,
                      TextAlignment) override
    {
        drawn.push_back(UTF16String(text));
    }
    void DoDrawMultiLineString(const BrushInterface&, const FontInterface&, const unsigned short* text,
                               const RectT<float>&, TextAlignment) override
    {
        drawn.push_back(UTF16String(text));
    }
};

} // namespace zarntest
