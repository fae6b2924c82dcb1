#include "OSImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus::DllExports;

// --- OSImageInterface -----------------------------------------------------------

OSImageInterface::OSImageInterface() {}

OSImageInterface::OSImageInterface(Gdiplus::GpBitmap* bitmap) : mImage(bitmap) {}

OSImageInterface::~OSImageInterface() {}

long OSImageInterface::GetWidth() const
{
    UINT width = 0;
    mImage.Record(GdipGetImageWidth(mImage.get(), &width));
    return long(width);
}

long OSImageInterface::GetHeight() const
{
    UINT height = 0;
    mImage.Record(GdipGetImageHeight(mImage.get(), &height));
    return long(height);
}

// --- IMemoryStream ---------------------------------------------------------------

IMemoryStream::IMemoryStream(const void* data, std::size_t size)
    : mBytes(nullptr), mLength(size), mPosition(0)
{
    if (size > 0) {
        mBytes = new unsigned char[size];
        std::memcpy(mBytes, data, size);
    }
}

IMemoryStream::~IMemoryStream() { delete[] mBytes; }

HRESULT STDMETHODCALLTYPE IMemoryStream::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISequentialStream) || IsEqualIID(iid, IID_IStream)) {
        *out = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE IMemoryStream::AddRef() { return 1; }
ULONG STDMETHODCALLTYPE IMemoryStream::Release() { return 1; }

HRESULT STDMETHODCALLTYPE IMemoryStream::Read(void* buffer, ULONG count, ULONG* readCount)
{
    if (readCount)
        *readCount = 0;
    if (!buffer)
        return E_POINTER;
    if (!mBytes || mLength == 0)
        return E_UNEXPECTED;
    if (mPosition >= mLength)
        return S_FALSE;
    const unsigned long long n = std::min<unsigned long long>(count, mLength - mPosition);
    // Reading nothing leaves the position: a stream never rewinds on its own.
    if (n == 0)
        return S_FALSE;
    std::memcpy(buffer, mBytes + mPosition, std::size_t(n));
    if (readCount)
        *readCount = ULONG(n);
    mPosition += n;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE IMemoryStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition)
{
    long long base;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = (long long)mPosition;
        break;
    case STREAM_SEEK_END:
        base = (long long)mLength;
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    const long long by = offset.QuadPart;
    // Before the start (or beyond what a position can hold) is refused and
    // the position stays where it was.
    if ((by > 0 && base > LLONG_MAX - by) || base + by < 0)
        return STG_E_INVALIDFUNCTION;
    mPosition = (unsigned long long)(base + by);
    if (newPosition)
        newPosition->QuadPart = mPosition;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE IMemoryStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return E_POINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->cbSize.QuadPart = mLength;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE IMemoryStream::Write(const void*, ULONG, ULONG*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE IMemoryStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::Revert() { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE IMemoryStream::Clone(IStream**) { return E_NOTIMPL; }

// --- OSImageFileInterface ----------------------------------------------------------

OSImageFileInterface::OSImageFileInterface(const void* data, long size)
{
    // GDI+ also decodes GIF, TIFF, BMP, icons and metafiles, and some of its
    // decoders crash the process on malformed files (under Wine a 1 x 1 GIF
    // without a colour table does): only the kinds the library reads get
    // that far.
    if (!IsImageFileData(data, size))
        CheckGdiplusStatus(Gdiplus::UnknownImageFormat, errors::kUnableToReadImageFileKey,
                           errors::kUnableToReadImageFile);
    mStream.reset(new IMemoryStream(data, std::size_t(size)));
    GdiPlusPtr<Gdiplus::GpBitmap> bitmap;
    const Gdiplus::GpStatus status = GdipCreateBitmapFromStream(mStream.get(), bitmap.out());
    CheckGdiplusStatus(status, errors::kUnableToReadImageFileKey, errors::kUnableToReadImageFile);
    if (!bitmap)
        CheckGdiplusStatus(Gdiplus::InvalidParameter, errors::kUnableToReadImageFileKey,
                           errors::kUnableToReadImageFile);
    mImage.reset(bitmap.release());
}

OSImageFileInterface::~OSImageFileInterface()
{
    // GDI+ may read the stream until the image is gone.
    mImage.reset();
}

// --- OSImageBufferInterface ----------------------------------------------------------

OSImageBufferInterface::OSImageBufferInterface(long width, long height, long stride, PixelFormat format,
                                               void* pixels)
{
    const Gdiplus::PixelFormat gdiplusFormat = ToGdiplusPixelFormat(format);
    GdiPlusPtr<Gdiplus::GpBitmap> bitmap;
    const Gdiplus::GpStatus status = GdipCreateBitmapFromScan0(INT(width), INT(height), INT(pixels ? stride : 0),
                                                               gdiplusFormat, static_cast<BYTE*>(pixels), bitmap.out());
    CheckGdiplusStatus(status == Gdiplus::Ok && !bitmap ? Gdiplus::OutOfMemory : status,
                       errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
    mImage.reset(bitmap.release());
}

// --- RetryOnLowMemory ------------------------------------------------------------------

void RetryOnLowMemory(std::size_t bytes, const boost::function<void()>& action, int attempts)
{
    if (attempts <= 0)
        return;
    const std::size_t step = std::size_t(std::floor(double(bytes) * 0.1 + 0.5));
    const std::size_t cap = 0x200000;
    std::size_t extra = 0;
    zarncore::config::ErrorManager& manager = zarncore::config::ErrorManager::Get();
    for (int attempt = 1; attempt < attempts; ++attempt) {
        boost::shared_ptr<zarncore::config::DeferredErrorReporter> reporter = manager.GetDeferredErrorReporter(true);
        try {
            action();
        } catch (...) {
            const std::size_t wanted = bytes > SIZE_MAX - extra ? SIZE_MAX : bytes + extra;
            const bool freed = manager.FreeMemory(wanted);
            if (reporter) {
                reporter->SetReportErrorWhenFinished(false);
                reporter->Finish();
            }
            if (!freed)
                throw;
            extra = std::min(extra + step, cap);
            continue;
        }
        if (reporter)
            reporter->Finish();
        return;
    }
    action();
}

// --- Redraw flash delay -------------------------------------------------------------------

namespace {
unsigned long gRedrawDebugFlashDelay = 0;
}

void SetRedrawDebugFlashDelay(unsigned long milliseconds) { gRedrawDebugFlashDelay = milliseconds; }
unsigned long GetRedrawDebugFlashDelay() { return gRedrawDebugFlashDelay; }

} // namespace pinxel
} // namespace zarnui
