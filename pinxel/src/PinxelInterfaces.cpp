#include "PinxelInterfaces.h"

#include <cstring>

namespace zarnui {
namespace pinxel {

bool IsImageFileData(const void* data, long size)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char kJpeg[3] = {0xFF, 0xD8, 0xFF};
    if (!data || size <= 0)
        return false;
    const std::size_t n = std::size_t(size);
    return (n >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) ||
           (n >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0);
}

SupplierInterface::SupplierInterface() : mShadersEnabled(true) {}
SupplierInterface::SupplierInterface(const SupplierInterface& other)
    : RefCountedObject(other), mShadersEnabled(other.mShadersEnabled)
{
}
SupplierInterface& SupplierInterface::operator=(const SupplierInterface& other)
{
    mShadersEnabled = other.mShadersEnabled;
    return *this;
}
SupplierInterface::~SupplierInterface() {}

LinearShaderInterface* SupplierInterface::NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                          const ColorRGBA& colour0,
                                                          const ColorRGBA& colour1) const
{
    const ColorRGBA colours[2] = {colour0, colour1};
    const float positions[2] = {0.0f, 1.0f};
    return NewLinearShader(start, end, colours, positions, 2);
}

SurfaceInterface::SurfaceInterface() {}
SurfaceInterface::SurfaceInterface(const SurfaceInterface& other) : RefCountedObject(other) {}
SurfaceInterface::~SurfaceInterface() {}

PenInterface::PenInterface() {}
PenInterface::PenInterface(const PenInterface& other) : RefCountedObject(other) {}
PenInterface::~PenInterface() {}

BrushInterface::BrushInterface() {}
BrushInterface::BrushInterface(const BrushInterface& other) : RefCountedObject(other) {}
BrushInterface::~BrushInterface() {}

ShaderInterface::ShaderInterface() {}
ShaderInterface::ShaderInterface(const ShaderInterface& other) : RefCountedObject(other) {}
ShaderInterface::~ShaderInterface() {}

LinearShaderInterface::LinearShaderInterface() {}
LinearShaderInterface::LinearShaderInterface(const LinearShaderInterface& other) : ShaderInterface(other) {}
LinearShaderInterface::~LinearShaderInterface() {}

RadialShaderInterface::RadialShaderInterface() {}
RadialShaderInterface::RadialShaderInterface(const RadialShaderInterface& other) : ShaderInterface(other) {}
RadialShaderInterface::~RadialShaderInterface() {}

FontInterface::FontInterface() {}
FontInterface::FontInterface(const FontInterface& other) : RefCountedObject(other) {}
FontInterface::~FontInterface() {}

ImageInterface::ImageInterface() {}
ImageInterface::ImageInterface(const ImageInterface& other) : RefCountedObject(other) {}
ImageInterface::~ImageInterface() {}

PathInterface::PathInterface() {}
PathInterface::PathInterface(const PathInterface& other) : RefCountedObject(other) {}
PathInterface::~PathInterface() {}

namespace {

PointT<float> ToFloat(const PointT<long>& p) { return PointT<float>(float(p.x), float(p.y)); }

} // namespace

void PathInterface::MoveTo(const PointT<long>& p) { MoveTo(ToFloat(p)); }
void PathInterface::LineTo(const PointT<long>& p) { LineTo(ToFloat(p)); }
void PathInterface::BezierTo(const PointT<long>& control1, const PointT<long>& control2, const PointT<long>& end)
{
    BezierTo(ToFloat(control1), ToFloat(control2), ToFloat(end));
}
void PathInterface::AddRect(const RectT<long>& r)
{
    AddRect(RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height)));
}

} // namespace pinxel
} // namespace zarnui
