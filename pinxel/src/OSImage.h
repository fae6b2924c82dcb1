// GDI+ images: decoded from encoded bytes, over a caller's pixel buffer, or
// the bitmap a surface draws into; the memory stream that hands encoded
// bytes to GDI+; the allocation retry under which bitmaps are made.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

#include <boost/function.hpp>

#include <cstddef>

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSImageInterface : public ImageInterface {
public:
    // Takes over a bitmap (a surface's).
    explicit OSImageInterface(Gdiplus::GpBitmap* bitmap);
    ~OSImageInterface() override;

    long GetWidth() const override;
    long GetHeight() const override;

    Gdiplus::GpImage* GetGdiplusImage() const { return mImage.get(); }
    // Every image the library makes is a bitmap.
    Gdiplus::GpBitmap* GetGdiplusBitmap() const { return static_cast<Gdiplus::GpBitmap*>(mImage.get()); }

protected:
    OSImageInterface();

    GdiPlusPtr<Gdiplus::GpImage> mImage;
};

// A minimal read-only COM stream over its own copy of some bytes. It is not
// reference counted: its one owner deletes it, AddRef and Release change
// nothing. No position outside the bytes' start can be reached, so a reader
// never gets bytes from before it.
class ZARNUI_API IMemoryStream : public IStream {
public:
    IMemoryStream(const void* data, std::size_t size);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* readCount) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

    virtual ~IMemoryStream();

    IMemoryStream(const IMemoryStream&) = delete;
    IMemoryStream& operator=(const IMemoryStream&) = delete;

private:
    unsigned char* mBytes;
    unsigned long long mLength;
    unsigned long long mPosition;
};

// An image decoded from PNG or JPEG bytes; it keeps the stream it was
// decoded from.
class ZARNUI_API OSImageFileInterface : public OSImageInterface {
public:
    // Null data, a size of 0 or less, bytes that are neither PNG nor JPEG
    // and bytes that do not decode raise "Unable to read image file."
    // (101/28).
    OSImageFileInterface(const void* data, long size);
    ~OSImageFileInterface() override;

private:
    ScopedPtr<IMemoryStream> mStream;
};

// An image over the caller's pixels, read in place; rows are stride bytes
// apart. The buffer must outlive the image.
class ZARNUI_API OSImageBufferInterface : public OSImageInterface {
public:
    // 101/22 for an unsupported format, 101/29 when GDI+ refuses the buffer.
    OSImageBufferInterface(long width, long height, long stride, PixelFormat format, void* pixels);
};

// Runs the action; when it raises and there are attempts left, asks the
// error manager to free memory (more each time) and runs it again. The
// last attempt's error, or an error after which nothing could be freed,
// reaches the caller.
ZARNUI_API void RetryOnLowMemory(std::size_t bytes, const boost::function<void()>& action, int attempts);

// Non-zero: the window paint shows each repainted area this many
// milliseconds before drawing it. 0 when the library loads.
ZARNUI_API void SetRedrawDebugFlashDelay(unsigned long milliseconds);
ZARNUI_API unsigned long GetRedrawDebugFlashDelay();

} // namespace pinxel
} // namespace zarnui
