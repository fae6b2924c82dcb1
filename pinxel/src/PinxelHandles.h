// Owning handles of drawing objects. SharedPImpl holds one reference to an
// object; the named handles make their object through a supplier. PImpl is
// the sole owner of a surface made for one paint.
#pragma once

#include "PinxelInterfaces.h"

namespace zarnui {
namespace utility {

template <class T>
class SharedPImpl {
public:
    SharedPImpl() : mImpl(nullptr) {}
    explicit SharedPImpl(T* p) : mImpl(nullptr) { SetImpl(p); }
    SharedPImpl(const SharedPImpl& other) : mImpl(nullptr) { SetImpl(other.mImpl); }
    SharedPImpl& operator=(const SharedPImpl& other)
    {
        SetImpl(other.mImpl);
        return *this;
    }
    virtual ~SharedPImpl()
    {
        if (mImpl)
            mImpl->ReleaseReference();
    }

    // Holds p instead of the current object; holding p already changes
    // nothing, null empties the handle.
    void SetImpl(T* p)
    {
        if (p == mImpl)
            return;
        if (p)
            p->AddReference();
        T* old = mImpl;
        mImpl = p;
        if (old)
            old->ReleaseReference();
    }

    T* GetImpl() const { return mImpl; }
    T* get() const { return mImpl; }
    T* operator->() const
    {
        ZARN_REQUIRE(mImpl != nullptr);
        return mImpl;
    }
    T& operator*() const
    {
        ZARN_REQUIRE(mImpl != nullptr);
        return *mImpl;
    }
    explicit operator bool() const { return mImpl != nullptr; }

protected:
    T* mImpl;
};

// Sole owner of a surface: destroying or replacing it deletes the surface
// without looking at its reference count.
template <class T>
class PImpl {
public:
    PImpl() {}
    explicit PImpl(T* p) : mImpl(p) {}
    virtual ~PImpl() {}

    PImpl(const PImpl&) = delete;
    PImpl& operator=(const PImpl&) = delete;

    void SetImpl(T* p) { mImpl.reset(p); }
    T* GetImpl() const { return mImpl.get(); }
    T* get() const { return mImpl.get(); }
    T* operator->() const { return mImpl.operator->(); }
    T& operator*() const { return *mImpl; }
    explicit operator bool() const { return bool(mImpl); }

protected:
    ScopedPtr<T> mImpl;
};

} // namespace utility

namespace pinxel {

class SurfaceP : public utility::SharedPImpl<SurfaceInterface> {
public:
    SurfaceP() {}
    explicit SurfaceP(SurfaceInterface* surface) { SetImpl(surface); }
};

class PenP : public utility::SharedPImpl<PenInterface> {
public:
    PenP() {}
    PenP(const SupplierInterface* supplier, const ColorRGBA& colour, float width)
    {
        SetImpl(supplier->NewPen(colour, width));
    }
};

class BrushP : public utility::SharedPImpl<BrushInterface> {
public:
    BrushP() {}
    BrushP(const SupplierInterface* supplier, const ColorRGBA& colour) { SetImpl(supplier->NewBrush(colour)); }
};

class FontP : public utility::SharedPImpl<FontInterface> {
public:
    FontP() {}
    // A null style is the regular style.
    FontP(const SupplierInterface* supplier, const unsigned short* family, const unsigned short* style, float size)
    {
        SetImpl(supplier->NewFont(family, style, size));
    }
};

class PathP : public utility::SharedPImpl<PathInterface> {
public:
    PathP() {}
    explicit PathP(const SupplierInterface* supplier) { SetImpl(supplier->NewPath()); }
};

class LinearShaderP : public utility::SharedPImpl<LinearShaderInterface> {
public:
    LinearShaderP() {}
    LinearShaderP(const SupplierInterface* supplier, const PointT<float>& start, const PointT<float>& end,
                  const ColorRGBA& colour0, const ColorRGBA& colour1)
    {
        SetImpl(supplier->NewLinearShader(start, end, colour0, colour1));
    }
    LinearShaderP(const SupplierInterface* supplier, const PointT<float>& start, const PointT<float>& end,
                  const ColorRGBA* colours, const float* positions, long count)
    {
        SetImpl(supplier->NewLinearShader(start, end, colours, positions, count));
    }
};

class RadialShaderP : public utility::SharedPImpl<RadialShaderInterface> {
public:
    RadialShaderP() {}
    RadialShaderP(const SupplierInterface* supplier, const PointT<float>& centre, const PointT<float>& pointOnCircle,
                  const ColorRGBA& centreColour, const ColorRGBA& surroundColour)
    {
        SetImpl(supplier->NewRadialShader(centre, pointOnCircle, centreColour, surroundColour));
    }
};

class ImageP : public utility::SharedPImpl<ImageInterface> {
public:
    ImageP() {}
    // Takes a reference to the image.
    explicit ImageP(ImageInterface* image) { SetImpl(image); }
};

class FileImageP : public ImageP {
public:
    FileImageP() {}
    FileImageP(const SupplierInterface* supplier, ImageFileType kind, const void* data, long size)
    {
        SetImpl(supplier->NewFileImage(kind, data, size));
    }
};

class BufferImageP : public ImageP {
public:
    BufferImageP() {}
    // The pixels must outlive the image.
    BufferImageP(const SupplierInterface* supplier, long width, long height, long stride, PixelFormat format,
                 void* pixels)
    {
        SetImpl(supplier->NewBufferImage(width, height, stride, format, pixels));
    }
};

} // namespace pinxel
} // namespace zarnui
