// GDI+ images from encoded bytes and pixel buffers, the memory stream that
// feeds the decoder, the allocation retry and the redraw flash delay.
#include "PinxelTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zarntest {
namespace {

const long kDrawing = 101;

class OSImageTest : public GdiPlusTest {};

TEST_F(OSImageTest, PngBytesDecodeToTheirExactPixels)
{
    const std::vector<Gdiplus::ARGB> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000,
                                               0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    const std::string png = EncodeImage(pixels, 4, 2, L"image/png");
    ASSERT_FALSE(png.empty());
    FileImageP image(Supplier(), kImageFilePNG, png.data(), long(png.size()));
    EXPECT_EQ(4, image->GetWidth());
    EXPECT_EQ(2, image->GetHeight());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixels[std::size_t(i)], PixelAt(*image, i % 4, i / 4));
    }

    // Drawn at its own size onto a surface, pixel for pixel.
    SurfaceP s = NewBitmap(10, 10);
    s->DrawImageAt(*image, PointT<float>(3, 4), 1);
    EXPECT_EQ(0xFF00FF00, PixelAt(s.get(), 4, 4));
    EXPECT_EQ(0xFF102030, PixelAt(s.get(), 3, 5));
    EXPECT_EQ(0x00000000, PixelAt(s.get(), 6, 4));
}

TEST_F(OSImageTest, JpegBytesDecodeNearTheirColour)
{
    const std::vector<Gdiplus::ARGB> pixels(16 * 8, 0xFF3366CC);
    const std::string jpeg = EncodeImage(pixels, 16, 8, L"image/jpeg");
    ASSERT_FALSE(jpeg.empty());
    // The kind is not read: GDI+ tells the format from the bytes.
    FileImageP image(Supplier(), kImageFilePNG, jpeg.data(), long(jpeg.size()));
    EXPECT_EQ(16, image->GetWidth());
    EXPECT_EQ(8, image->GetHeight());
    const Gdiplus::ARGB p = PixelAt(*image, 8, 4);
    EXPECT_EQ(0xFFu, p >> 24);
    EXPECT_NEAR(0x33, int(p >> 16 & 0xFF), 6);
    EXPECT_NEAR(0x66, int(p >> 8 & 0xFF), 6);
    EXPECT_NEAR(0xCC, int(p & 0xFF), 6);
}

TEST_F(OSImageTest, BytesThatAreNoImageRaise)
{
    const std::vector<Gdiplus::ARGB> pixels(4, 0xFF000000);
    std::string truncated = EncodeImage(pixels, 2, 2, L"image/png");
    truncated.resize(20);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"junk", "this is not an image at all"},
        {"empty", ""},
        {"a truncated PNG", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError([&] { FileImageP(Supplier(), kImageFilePNG, c.bytes.data(), long(c.bytes.size())); },
                                kDrawing, 28));
    }
}

TEST_F(OSImageTest, BufferImagesReadTheCallersPixelsInPlace)
{
    // Rows 12 bytes apart for a 2-pixel-wide image: the stride is honoured.
    std::vector<Gdiplus::ARGB> pixels = {0xFFFF0000, 0xFF00FF00, 0xDEADBEEF, 0xFF0000FF, 0xFFFFFFFF, 0xDEADBEEF};
    BufferImageP image(Supplier(), 2, 2, 12, kPixelFormatARGB32, pixels.data());
    EXPECT_EQ(2, image->GetWidth());
    EXPECT_EQ(0xFF0000FF, PixelAt(*image, 0, 1));
    pixels[4] = 0xFF123456;
    EXPECT_EQ(0xFF123456, PixelAt(*image, 1, 1));

    EXPECT_TRUE(RaisesError([&] { BufferImageP(Supplier(), 2, 2, 8, PixelFormat(5), pixels.data()); }, kDrawing, 22));
    EXPECT_TRUE(RaisesError([&] { BufferImageP(Supplier(), 0, 2, 8, kPixelFormatARGB32, pixels.data()); }, kDrawing,
                            29));
}

// --- Memory stream ---------------------------------------------------------------------

struct StreamFixture {
    StreamFixture() : stream(bytes, sizeof bytes)
    {
        for (int i = 0; i < 10; ++i)
            bytes[i] = (unsigned char)(i + 1);
    }
    unsigned long long Seek(long long offset, DWORD origin, HRESULT* hr = nullptr)
    {
        LARGE_INTEGER by;
        by.QuadPart = offset;
        ULARGE_INTEGER at;
        at.QuadPart = 999;
        const HRESULT result = stream.Seek(by, origin, &at);
        if (hr)
            *hr = result;
        return at.QuadPart;
    }
    unsigned long long Position() { return Seek(0, STREAM_SEEK_CUR); }

    unsigned char bytes[10] = {};
    IMemoryStream stream;
};

TEST(IMemoryStream, ReadsAndSeeksWithinItsBytes)
{
    // The stream copies the bytes; filled after construction, they are not its own.
    unsigned char source[10];
    for (int i = 0; i < 10; ++i)
        source[i] = (unsigned char)(i + 1);
    IMemoryStream stream(source, sizeof source);
    std::memset(source, 0, sizeof source);

    LARGE_INTEGER by;
    by.QuadPart = -4;
    ULARGE_INTEGER at;
    ASSERT_EQ(S_OK, stream.Seek(by, STREAM_SEEK_END, &at));
    EXPECT_EQ(6u, at.QuadPart);
    unsigned char buffer[8] = {};
    ULONG read = 99;
    EXPECT_EQ(S_OK, stream.Read(buffer, 8, &read));
    EXPECT_EQ(4u, read);
    EXPECT_EQ(7, buffer[0]);
    EXPECT_EQ(10, buffer[3]);
    EXPECT_EQ(S_FALSE, stream.Read(buffer, 8, &read));
    EXPECT_EQ(0u, read);

    STATSTG stat;
    std::memset(&stat, 0xAB, sizeof stat);
    EXPECT_EQ(S_OK, stream.Stat(&stat, STATFLAG_NONAME));
    EXPECT_EQ(10u, stat.cbSize.QuadPart);
    EXPECT_EQ(nullptr, stat.pwcsName);
    EXPECT_EQ(0u, stat.type);
}

TEST(IMemoryStream, RulesOfReadAndSeek)
{
    struct Case {
        const char* name;
        long long start;         // position before the call
        long long offset;        // seek offset, or the read count for reads
        int origin;              // -1: a read
        HRESULT result;
        unsigned long long after; // position afterwards
    };
    const Case cases[] = {
        {"seek set", 3, 7, STREAM_SEEK_SET, S_OK, 7},
        {"seek current by 0 reports without moving", 4, 0, STREAM_SEEK_CUR, S_OK, 4},
        {"seek current back", 4, -3, STREAM_SEEK_CUR, S_OK, 1},
        {"seek past the end is allowed", 4, 5, STREAM_SEEK_END, S_OK, 15},
        {"seek before the start is refused", 4, -5, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 4},
        {"seek to a negative position is refused", 4, -1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 4},
        {"seek from before the end's start is refused", 4, -11, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 4},
        {"unknown origin is refused", 4, 1, 3, STG_E_INVALIDFUNCTION, 4},
        {"read of zero bytes keeps the position", 5, 0, -1, S_FALSE, 5},
        {"read at the end", 10, 4, -1, S_FALSE, 10},
        {"read past the end", 12, 4, -1, S_FALSE, 12},
        {"read in the middle", 5, 3, -1, S_OK, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamFixture f;
        f.Seek(c.start, STREAM_SEEK_SET);
        if (c.origin < 0) {
            unsigned char buffer[16];
            ULONG read = 99;
            EXPECT_EQ(c.result, f.stream.Read(buffer, ULONG(c.offset), &read));
            EXPECT_EQ(c.result == S_OK ? ULONG(c.offset) : 0u, read);
        } else {
            HRESULT hr = E_FAIL;
            f.Seek(c.offset, DWORD(c.origin), &hr);
            EXPECT_EQ(c.result, hr);
        }
        EXPECT_EQ(c.after, f.Position());
    }
}

TEST(IMemoryStream, ComInterfacesAndRefusals)
{
    StreamFixture f;
    void* out = nullptr;
    EXPECT_EQ(S_OK, f.stream.QueryInterface(IID_IStream, &out));
    EXPECT_EQ(static_cast<IStream*>(&f.stream), out);
    EXPECT_EQ(S_OK, f.stream.QueryInterface(IID_ISequentialStream, &out));
    EXPECT_EQ(S_OK, f.stream.QueryInterface(IID_IUnknown, &out));
    EXPECT_EQ(E_NOINTERFACE, f.stream.QueryInterface(IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(1u, f.stream.AddRef());
    EXPECT_EQ(1u, f.stream.Release());
    ULONG n = 0;
    EXPECT_EQ(E_POINTER, f.stream.Read(nullptr, 4, &n));
    EXPECT_EQ(E_NOTIMPL, f.stream.Write("x", 1, &n));
    IStream* clone = nullptr;
    EXPECT_EQ(E_NOTIMPL, f.stream.Clone(&clone));

    IMemoryStream empty(nullptr, 0);
    unsigned char buffer[4];
    EXPECT_EQ(E_UNEXPECTED, empty.Read(buffer, 4, &n));
}

// --- Allocation retry -----------------------------------------------------------------

class RetryTest : public ::testing::Test {
protected:
    ~RetryTest() override { zarncore::config::ErrorManager::Get().SetFreeMemoryFunction(
        zarncore::config::ErrorManager::FreeMemoryFunction()); }

    void AnswerFreeMemory(bool answer)
    {
        zarncore::config::ErrorManager::Get().SetFreeMemoryFunction([this, answer](std::size_t bytes) {
            asked.push_back(bytes);
            return answer;
        });
    }

    std::vector<std::size_t> asked;
};

TEST_F(RetryTest, AsksForMoreMemoryBeforeEachFurtherAttempt)
{
    struct Case {
        const char* name;
        bool freed;
        int failures; // attempts that raise before one succeeds
        int runs;
        bool raises;
        std::vector<std::size_t> asked;
    };
    const Case cases[] = {
        {"always failing, memory freed", true, 99, 3, true, {4000000, 4400000}},
        {"nothing can be freed", false, 99, 1, true, {4000000}},
        {"second attempt succeeds", true, 1, 2, false, {4000000}},
        {"first attempt succeeds", true, 0, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        AnswerFreeMemory(c.freed);
        int runs = 0;
        auto action = [&] {
            if (runs++ < c.failures)
                zarncore::config::ThrowError(zarncore::config::kErrorLevelError, errors::kUnableToCreateImageBufferKey,
                                             101, 29);
        };
        if (c.raises)
            EXPECT_TRUE(RaisesError([&] { RetryOnLowMemory(4000000, action, 3); }, kDrawing, 29));
        else
            EXPECT_NO_THROW(RetryOnLowMemory(4000000, action, 3));
        EXPECT_EQ(c.runs, runs);
        EXPECT_EQ(c.asked, asked);
    }

    // What is asked beyond the bytes themselves never exceeds 2 MB.
    asked.clear();
    AnswerFreeMemory(true);
    EXPECT_THROW(RetryOnLowMemory(100000000, [] { throw std::runtime_error("no"); }, 4), std::runtime_error);
    EXPECT_EQ((std::vector<std::size_t>{100000000, 102097152, 102097152}), asked);

    int runs = 0;
    RetryOnLowMemory(10, [&] { ++runs; }, 0);
    EXPECT_EQ(0, runs);
}

TEST_F(RetryTest, ABitmapTooLargeForMemoryRaisesAfterTheRetries)
{
    intrusive_ptr<SupplierInterface> supplier(NewOSSupplier());
    AnswerFreeMemory(true);
    EXPECT_TRUE(RaisesError([&] { SurfaceP(supplier->NewBitmapSurface(30000, 30000)); }, kDrawing, 29));
    EXPECT_EQ((std::vector<std::size_t>{3600000000u, 3602097152u}), asked);
}

TEST(RedrawDebugFlashDelay, ReadsWhatWasSet)
{
    EXPECT_EQ(0u, GetRedrawDebugFlashDelay());
    SetRedrawDebugFlashDelay(250);
    EXPECT_EQ(250u, GetRedrawDebugFlashDelay());
    SetRedrawDebugFlashDelay(0);
    EXPECT_EQ(0u, GetRedrawDebugFlashDelay());
}

} // namespace
} // namespace zarntest
