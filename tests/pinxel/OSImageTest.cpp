// GDI+ images from encoded bytes and pixel buffers, the memory stream that
// feeds the decoder, the allocation retry and the redraw flash delay.
#include "MutatedInputs.h"
#include "PinxelTestSupport.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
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

TEST_F(OSImageTest, MissingBytesRaise)
{
    const std::string png = EncodeImage(std::vector<Gdiplus::ARGB>(4, 0xFF000000), 2, 2, L"image/png");
    struct Case {
        const char* name;
        const void* data;
        long size;
    };
    const Case cases[] = {
        {"null data with a size", nullptr, 100},
        {"null data without one", nullptr, 0},
        {"a size of 0", png.data(), 0},
        {"a negative size", png.data(), -long(png.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError([&] { FileImageP(Supplier(), kImageFilePNG, c.data, c.size); }, kDrawing, 28));
        EXPECT_TRUE(RaisesError([&] { OSImageFileInterface image(c.data, c.size); }, kDrawing, 28));
    }
}

// GDI+ decodes more formats than the library reads, and some of its decoders
// crash the process on malformed files: only bytes that open like PNG or
// JPEG reach it, so a valid BMP or TIFF is refused as surely as a broken GIF.
TEST_F(OSImageTest, BytesOfOtherFormatsNeverReachTheDecoder)
{
    const std::vector<Gdiplus::ARGB> pixels(16, 0xFF336699);
    const std::string png = EncodeImage(pixels, 4, 4, L"image/png");
    const std::string jpeg = EncodeImage(pixels, 4, 4, L"image/jpeg");
    // A 1 x 1 GIF without any colour table: GDI+ under Wine reads address 0.
    const std::string gif("GIF89a\x01\x00\x01\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                          "\x02\x02\x44\x01\x00;",
                          29);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a GIF without colours", gif},
        {"a valid BMP", EncodeImage(pixels, 4, 4, L"image/bmp")},
        {"a valid TIFF", EncodeImage(pixels, 4, 4, L"image/tiff")},
        {"an icon header", std::string("\x00\x00\x01\x00\x01\x00\x10\x10", 8) + png},
        {"a metafile header", std::string("\x01\x00\x00\x00\x6C\x00\x00\x00", 8) + std::string(100, '\0')},
        {"seven bytes of the PNG signature", png.substr(0, 7)},
        {"the PNG signature one byte wrong", "\x89PNG\r\n\x1a\x0b" + png.substr(8)},
        {"two bytes of the JPEG marker", "\xFF\xD8"},
        {"a JPEG behind one byte", " " + jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_TRUE(RaisesError([&] { FileImageP(Supplier(), kImageFilePNG, c.bytes.data(), long(c.bytes.size())); },
                                kDrawing, 28));
        EXPECT_FALSE(IsImageFileData(c.bytes.data(), long(c.bytes.size())));
    }
    // Either signature passes under either kind: the kind is not read.
    for (ImageFileType kind : {kImageFileJPEG, kImageFilePNG}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(4, FileImageP(Supplier(), kind, png.data(), long(png.size()))->GetWidth());
        EXPECT_EQ(4, FileImageP(Supplier(), kind, jpeg.data(), long(jpeg.size()))->GetWidth());
    }
    EXPECT_TRUE(IsImageFileData("\xFF\xD8\xFF", 3));
}

// --- Mutated PNG and JPEG files ---------------------------------------------------------

void Put32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char(v >> (24 - 8 * i));
}

void Put16(std::string& s, std::size_t at, std::uint32_t v)
{
    s[at] = char(v >> 8);
    s[at + 1] = char(v);
}

// PNG's chunk checksum, so that a changed header still passes it.
std::uint32_t Crc32(const std::string& s, std::size_t from, std::size_t count)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        c ^= static_cast<unsigned char>(s[i]);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

struct Mutant {
    std::string bytes;
    std::string how;
};

// Every cut of the file, bytes flipped (half of them in the headers), ranges
// duplicated, a mix of those, and the header's width and height set to
// sizes from nothing to far beyond memory (for PNG with and without a valid
// checksum).
std::vector<Mutant> MutantsOf(const std::string& base, bool png, std::uint32_t seed)
{
    std::vector<Mutant> out;
    std::mt19937 random(seed);
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    auto flip = [&](std::string& s) {
        const std::size_t at = below(2) ? below(std::min<std::size_t>(s.size(), 80)) : below(s.size());
        s[at] ^= char(1 + below(255));
    };
    auto duplicate = [&](std::string& s) {
        const std::size_t from = below(s.size());
        const std::size_t length = 1 + below(std::min<std::size_t>(64, s.size() - from));
        s.insert(below(s.size() + 1), s.substr(from, length));
    };
    for (std::size_t cut = 0; cut < base.size(); ++cut)
        out.push_back({base.substr(0, cut), "cut at " + std::to_string(cut)});
    for (int i = 0; i < 1000; ++i) {
        std::string s = base;
        for (int n = 1 + int(below(4)); n > 0; --n)
            flip(s);
        out.push_back({s, "flipped bytes, copy " + std::to_string(i)});
    }
    for (int i = 0; i < 300; ++i) {
        std::string s = base;
        duplicate(s);
        out.push_back({s, "duplicated range, copy " + std::to_string(i)});
    }
    for (int i = 0; i < 300; ++i) {
        std::string s = base;
        for (int n = 1 + int(below(3)); n > 0; --n) {
            switch (below(3)) {
            case 0: flip(s); break;
            case 1: duplicate(s); break;
            default: s.resize(1 + below(s.size())); break;
            }
        }
        out.push_back({s, "mixed, copy " + std::to_string(i)});
    }
    const std::uint32_t sizes[] = {0, 1, 255, 8000, 16384, 65535, 100000, 0x7FFFFFFFu, 0xFFFFFFFFu};
    const std::size_t frame = base.find("\xFF\xC0");
    for (std::uint32_t w : sizes)
        for (std::uint32_t h : sizes) {
            const std::string size = std::to_string(w) + " x " + std::to_string(h);
            std::string s = base;
            if (png) {
                Put32(s, 16, w); // IHDR
                Put32(s, 20, h);
                out.push_back({s, "header " + size});
                Put32(s, 29, Crc32(s, 12, 17));
                out.push_back({s, "header with its checksum " + size});
            } else if (frame != std::string::npos && w <= 0xFFFF && h <= 0xFFFF) {
                Put16(s, frame + 5, h); // baseline frame header
                Put16(s, frame + 7, w);
                out.push_back({s, "frame " + size});
            }
        }
    return out;
}

// A few thousand damaged copies of a PNG and a JPEG each decode or raise
// 101/28, and none takes long; what decodes answers its size.
TEST_F(OSImageTest, MutatedFilesDecodeOrRaise)
{
    std::vector<Gdiplus::ARGB> pixels(16 * 8);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | std::uint32_t(i * 0x010203u);
    struct Case {
        const char* name;
        const wchar_t* mimeType;
        bool png;
    };
    const Case cases[] = {{"PNG", L"image/png", true}, {"JPEG", L"image/jpeg", false}};
    // Generous: a header claiming 8000 x 16384 pixels decodes into half a
    // gigabyte in a few seconds.
    zarntest::HangGuard guard(std::chrono::seconds(60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = EncodeImage(pixels, 16, 8, c.mimeType);
        ASSERT_GT(base.size(), 100u);
        int decoded = 0, raised = 0;
        for (const Mutant& m : MutantsOf(base, c.png, 20240611u)) {
            guard.Start(std::string(c.name) + ", " + m.how);
            try {
                OSImageFileInterface image(m.bytes.data(), long(m.bytes.size()));
                EXPECT_GT(image.GetWidth(), 0) << m.how;
                ++decoded;
            } catch (const zarncore::config::ZarnError& e) {
                ASSERT_EQ(kDrawing, e.GetFacility()) << m.how;
                ASSERT_EQ(28, e.GetCode()) << m.how;
                ++raised;
            }
            guard.Done();
        }
        EXPECT_GT(decoded, 0);
        EXPECT_GT(raised, 0);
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
