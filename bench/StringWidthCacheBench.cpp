// How much the string-width cache saves: the time of a surface measurement
// that misses the cache (GDI+ measuring plus the ink search) against one
// that finds its width there, for labels of several lengths.
#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "StringWidthCache.h"

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarnui;
using namespace zarnui::pinxel;

namespace {

const double kGoal = 20; // times faster

double Seconds()
{
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// Distinct labels of the length: a running number, then letters and spaces.
std::vector<UTF16String> Labels(std::size_t count, std::size_t length)
{
    const char* filler = "Label text with words ";
    std::vector<UTF16String> labels;
    for (std::size_t i = 0; i < count; ++i) {
        UTF16String label;
        for (std::size_t n = i + 1; n > 0; n /= 10)
            label.insert(label.begin(), UTF16Char('0' + n % 10));
        label.push_back(' ');
        for (std::size_t k = 0; label.size() < length; ++k)
            label.push_back(UTF16Char(filler[k % 22]));
        label.resize(length);
        labels.push_back(label);
    }
    return labels;
}

struct Result {
    double uncached; // seconds per measurement
    double cached;
};

Result Run(SurfaceInterface& surface, const FontInterface& font, const std::vector<UTF16String>& labels,
           int uncachedRounds, int cachedRounds)
{
    double missing = 0;
    long misses = 0;
    for (int round = 0; round < uncachedRounds; ++round)
        for (const UTF16String& label : labels) {
            MSC::Dispose();
            const double start = Seconds();
            surface.MeasureString(font, label.c_str(), -1);
            missing += Seconds() - start;
            ++misses;
        }

    MSC::Dispose();
    for (const UTF16String& label : labels)
        surface.MeasureString(font, label.c_str(), -1);
    volatile float sink = 0;
    const double start = Seconds();
    for (int round = 0; round < cachedRounds; ++round)
        for (const UTF16String& label : labels)
            sink = sink + surface.MeasureString(font, label.c_str(), -1);
    const double hitting = Seconds() - start;
    const long hits = long(cachedRounds) * long(labels.size());

    Result r;
    r.uncached = missing / double(misses);
    r.cached = hitting / double(hits);
    return r;
}

} // namespace

int main()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }

    int exitCode = 0;
    try {
        intrusive_ptr<SupplierInterface> supplier(NewOSSupplier());
        SurfaceP surface(supplier->NewBitmapSurface(64, 64));
        FontP font(supplier.get(), reinterpret_cast<const unsigned short*>(L"Tahoma"), nullptr, 11);

        // Fewer labels than the cache thins at, so every cached look-up hits.
        const std::size_t labelCount = 100;
        const std::size_t lengths[] = {8, 32, 128};
        std::printf("String-width cache: surface measurement in Tahoma 11 px, %u distinct labels per length\n",
                    unsigned(labelCount));
        std::printf("%8s %14s %14s %10s\n", "length", "uncached (us)", "cached (us)", "speed-up");
        double worst = 0;
        for (std::size_t length : lengths) {
            const std::vector<UTF16String> labels = Labels(labelCount, length);
            const Result r = Run(*surface, *font, labels, 3, 200);
            const double ratio = r.uncached / r.cached;
            worst = worst == 0 ? ratio : std::min(worst, ratio);
            std::printf("%8u %14.2f %14.3f %9.1fx\n", unsigned(length), r.uncached * 1e6, r.cached * 1e6, ratio);
        }
        std::printf("smallest speed-up %.1fx (goal: at least %.0fx) %s\n", worst, kGoal,
                    worst >= kGoal ? "met" : "NOT MET");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        exitCode = 1;
    }

    Gdiplus::GdiplusShutdown(token);
    return exitCode;
}
