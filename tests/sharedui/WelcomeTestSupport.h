// What the welcome screen tests share: PNG pictures made in memory (solid
// colours, so that a pixel read back tells which picture painted it) and a
// host resource manager holding them by name.
#pragma once

#include "ResourceManager.h"
#include "UTFStrings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zarntest {

inline std::uint32_t PngCrc(const std::string& bytes, std::size_t from)
{
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ std::uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline void PutBigEndian(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xFF));
}

inline void PutPngChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    const std::string typed = out.substr(start);
    PutBigEndian(out, PngCrc(typed, 0));
}

// An opaque RGBA PNG of one colour (0xRRGGBB), with an optional square of a
// second colour at its top-left corner. Stored (uncompressed) deflate blocks:
// any decoder reads them, and nothing here needs to be small.
inline std::string MakePng(int width, int height, std::uint32_t rgb, int markSize = 0, std::uint32_t markRgb = 0)
{
    std::string raw;
    raw.reserve(std::size_t(height) * (std::size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = (x < markSize && y < markSize) ? markRgb : rgb;
            raw.push_back(char((c >> 16) & 0xFF));
            raw.push_back(char((c >> 8) & 0xFF));
            raw.push_back(char(c & 0xFF));
            raw.push_back(char(0xFF));
        }
    }
    std::string z;
    z.push_back(char(0x78));
    z.push_back(char(0x01));
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(char(last ? 1 : 0));
        z.push_back(char(n & 0xFF));
        z.push_back(char((n >> 8) & 0xFF));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (char ch : raw) {
        a = (a + std::uint8_t(ch)) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(z, (b << 16) | a);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutPngChunk(png, "IHDR", header);
    PutPngChunk(png, "IDAT", z);
    PutPngChunk(png, "IEND", std::string());
    return png;
}

// The host's resources: PNGs by name (letter case ignored, as the platform's
// resources do), every request counted, the cursors shown logged.
class WelcomeResources : public zarnui::utility::ResourceManager {
public:
    void Put(const std::string& name, const std::string& bytes) { mPngs[Lower(name)] = bytes; }

    void GetBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type,
                   std::vector<char>* out) const override
    {
        ++requests;
        const auto found = mPngs.find(Lower(zarncore::utility::UTF16to8(name)));
        if (Lower(zarncore::utility::UTF16to8(type)) != "png" || found == mPngs.end())
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(found->second.begin(), found->second.end());
    }
    bool HasBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type) const override
    {
        return Lower(zarncore::utility::UTF16to8(type)) == "png" &&
               mPngs.count(Lower(zarncore::utility::UTF16to8(name))) != 0;
    }
    void DisplayCursor(int id) const override { cursors.push_back(id); }

    mutable int requests = 0;
    mutable std::vector<int> cursors;

private:
    static std::string Lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }
    std::map<std::string, std::string> mPngs;
};

// Colours of the test pictures.
const std::uint32_t kTopRgb = 0x1E5AC8;
const std::uint32_t kBottomRgb = 0xC83C28;
const std::uint32_t kButtonRgb = 0x00A000;
const std::uint32_t kButtonMarkRgb = 0xF0C000;

// The pictures of most tests: the strips of the layout case and a 40 x 30
// button picture with a 4 x 4 mark at its corner.
inline void PutWelcomePictures(WelcomeResources& resources)
{
    resources.Put("Top", MakePng(600, 300, kTopRgb));
    resources.Put("Bottom", MakePng(500, 100, kBottomRgb));
    resources.Put("Button", MakePng(40, 30, kButtonRgb, 4, kButtonMarkRgb));
}

} // namespace zarntest
