#include "XmlLiteLoader_Private.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

namespace zarncore {
namespace xml {

namespace {

// The IIDs are spelled out here: xmllite.h only declares the XmlLite ones,
// and the library links no uuid library for the others.
const GUID kIIDXmlReader = {0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
const GUID kIIDXmlWriter = {0x7279fc88, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
const GUID kIIDUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID kIIDSequentialStream = {0x0c733a30, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};
const GUID kIIDStream = {0x0000000c, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

typedef HRESULT(WINAPI* FactoryFunction)(REFIID, void**, IMalloc*);

struct XmlLiteFunctions {
    FactoryFunction createReader = nullptr;
    FactoryFunction createWriter = nullptr;

    XmlLiteFunctions()
    {
        // Loaded once and never freed: readers may outlive any one caller.
        HMODULE module = LoadLibraryW(L"xmllite.dll");
        if (!module)
            return;
        createReader = reinterpret_cast<FactoryFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
        createWriter = reinterpret_cast<FactoryFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlWriter")));
    }
};

const XmlLiteFunctions& Functions()
{
    static const XmlLiteFunctions functions; // initialised once, thread-safe
    return functions;
}

// A bare reader (no input set), E_NOINTERFACE without XmlLite: only made
// here, so that no text reaches it unchecked.
HRESULT CreateXmlLiteReader(IXmlReader** out)
{
    *out = nullptr;
    FactoryFunction create = Functions().createReader;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlReader, reinterpret_cast<void**>(out), nullptr);
}

// The reader's input: bytes handed out in the blocks the reader asks for,
// or, for a reader that splits UTF-8 characters at the end of a block, in
// blocks that end on an ASCII character outside any reference (the text was
// checked to have one in every block).
class TextStream final : public IStream {
public:
    TextStream(std::string bytes, bool wholeCharacters) : mBytes(std::move(bytes)), mWholeCharacters(wholeCharacters)
    {
    }
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualGUID(iid, kIIDUnknown) || IsEqualGUID(iid, kIIDSequentialStream) || IsEqualGUID(iid, kIIDStream)) {
            *out = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&mReferences)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&mReferences);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    HRESULT STDMETHODCALLTYPE Read(void* into, ULONG wanted, ULONG* got) override
    {
        if (got)
            *got = 0;
        if (!into && wanted != 0)
            return STG_E_INVALIDPOINTER;
        const std::size_t left = mBytes.size() - mAt;
        std::size_t n = wanted < left ? std::size_t(wanted) : left;
        if (mWholeCharacters && n < left)
            n = BlockEnd(n);
        if (n != 0)
            std::memcpy(into, mBytes.data() + mAt, n);
        mAt += n;
        if (got)
            *got = ULONG(n);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override
    {
        LONGLONG base;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = LONGLONG(mAt); break;
        case STREAM_SEEK_END: base = LONGLONG(mBytes.size()); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        const LONGLONG to = base + move.QuadPart;
        if (to < 0 || to > LONGLONG(mBytes.size()))
            return STG_E_INVALIDFUNCTION;
        mAt = std::size_t(to);
        if (now)
            now->QuadPart = ULONGLONG(mAt);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = ULONGLONG(mBytes.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    ~TextStream() {}

    static bool InReference(unsigned char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#';
    }

    // The length of the block from mAt, at most n bytes: up to the last
    // ASCII character that does not leave a reference open.
    std::size_t BlockEnd(std::size_t n) const
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(mBytes.data()) + mAt;
        std::size_t end = n;
        while (end > 0) {
            if (b[end - 1] >= 0x80) {
                --end;
                continue;
            }
            std::size_t start = end;
            while (start > 0 && InReference(b[start - 1]))
                --start;
            if (start > 0 && b[start - 1] == '&') {
                end = start - 1; // before the '&'
                continue;
            }
            return end;
        }
        return n; // nowhere to end well: cannot happen for checked text
    }

    LONG mReferences = 1;
    const std::string mBytes;
    const bool mWholeCharacters;
    std::size_t mAt = 0;
};

// Whether the reader splits UTF-8 characters at the end of the blocks it
// converts, learned once by reading a long run of them.
bool SplitsCharacters()
{
    static const bool splits = [] {
        const std::size_t count = 16384; // several of Wine's 8 KB blocks
        std::string text = "<a>";
        for (std::size_t i = 0; i < count; ++i)
            text += "\xC3\xA9";
        text += "</a>";
        IXmlReader* reader = nullptr;
        if (FAILED(CreateXmlLiteReader(&reader)))
            return false;
        TextStream* stream = new TextStream(text, false);
        const HRESULT set = reader->SetInput(stream);
        stream->Release();
        std::wstring read;
        XmlNodeType type = XmlNodeType_None;
        for (int nodes = 0; SUCCEEDED(set) && nodes < 16 && reader->Read(&type) == S_OK; ++nodes) {
            const WCHAR* value = nullptr;
            UINT length = 0;
            if (type == XmlNodeType_Text && SUCCEEDED(reader->GetValue(&value, &length)) && value)
                read.append(value, length);
        }
        reader->Release();
        return read != std::wstring(count, L'\xE9');
    }();
    return splits;
}

bool IsBlank(wchar_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsXmlCharacter(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether the text from `at` starts with the ASCII word.
bool StartsWith(const std::wstring& text, std::size_t at, const char* word)
{
    for (; *word; ++word, ++at)
        if (at >= text.size() || text[at] != wchar_t(static_cast<unsigned char>(*word)))
            return false;
    return true;
}

// Whether the text ends inside the ASCII word that starts at `at`.
bool EndsInside(const std::wstring& text, std::size_t at, const char* word)
{
    for (; *word; ++word, ++at) {
        if (at >= text.size())
            return true;
        if (text[at] != wchar_t(static_cast<unsigned char>(*word)))
            return false;
    }
    return false;
}

// Where the character at `at` stands.
void PlaceOf(const std::wstring& text, std::size_t at, XmlInputReport& report)
{
    UINT line = 1, position = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            position = 1;
        } else if (text[i] != '\r') {
            ++position;
        }
    }
    report.faultLine = line;
    report.faultPosition = position;
}

HRESULT Refuse(HRESULT why, const std::wstring& text, std::size_t at, XmlInputReport& report)
{
    PlaceOf(text, at, report);
    return why;
}

// The text of UTF-8 bytes; false, with the good part decoded, for bytes
// that are not UTF-8.
bool DecodeUTF8(const char* bytes, std::size_t size, std::wstring& text)
{
    if (size == 0)
        return true;
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, int(size), nullptr, 0);
    if (units > 0) {
        text.resize(std::size_t(units));
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, int(size), &text[0], units);
        return true;
    }
    // Only to tell where: the longest good part, in steps that end before
    // a byte that starts a character, long ones first.
    std::size_t good = 0;
    for (const std::size_t step : {std::size_t(65536), std::size_t(1)}) {
        while (good < size) {
            std::size_t end = size - good > step ? good + step : size;
            while (end < size && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
                ++end;
            if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes + good, int(end - good), nullptr, 0) <= 0)
                break;
            good = end;
        }
    }
    const int goodUnits = good ? MultiByteToWideChar(CP_UTF8, 0, bytes, int(good), nullptr, 0) : 0;
    text.resize(std::size_t(goodUnits));
    if (goodUnits > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes, int(good), &text[0], goodUnits);
    return false;
}

// The first character that XML does not allow, or the text's size.
std::size_t FirstNonXmlCharacter(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (!IsXmlCharacter(c) || (c >= 0xD800 && c <= 0xDFFF))
            return i;
    }
    return text.size();
}

// The end of the markup that starts at `at` and holds no references
// (comment, CDATA section, processing instruction or XML declaration), or
// `at` itself for other text. Unclosed markup reaches the end of the text.
std::size_t SkipLiteralMarkup(const std::wstring& text, std::size_t at)
{
    struct Literal {
        const char* open;
        const wchar_t* close;
    };
    static const Literal literals[] = {{"<!--", L"-->"}, {"<![CDATA[", L"]]>"}, {"<?", L"?>"}};
    for (const Literal& l : literals) {
        if (StartsWith(text, at, l.open)) {
            const std::size_t close = text.find(l.close, at + std::strlen(l.open));
            return close == std::wstring::npos ? text.size() : close + std::wcslen(l.close);
        }
    }
    return at;
}

// Checks the reference at `at` (text[at] is '&'). For a character
// reference beyond U+FFFF, `value` receives the character; otherwise 0.
// The result is the index after the reference, or npos with `why` set.
std::size_t CheckReference(const std::wstring& text, std::size_t at, unsigned long& value, HRESULT& why)
{
    value = 0;
    static const char* const predefined[] = {"&lt;", "&gt;", "&amp;", "&apos;", "&quot;"};
    for (const char* name : predefined)
        if (StartsWith(text, at, name))
            return at + std::strlen(name);
    if (!StartsWith(text, at, "&#")) {
        why = static_cast<HRESULT>(WC_E_UNDECLAREDENTITY);
        return std::wstring::npos;
    }
    std::size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const std::size_t digits = i;
    unsigned long code = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF)
            code = 0x110000; // stays out of range, however many digits follow
    }
    if (i == digits || i >= text.size() || text[i] != ';') {
        why = static_cast<HRESULT>(i == digits ? WC_E_DIGIT : WC_E_SEMICOLON);
        return std::wstring::npos;
    }
    if (!IsXmlCharacter(code)) {
        why = static_cast<HRESULT>(WC_E_XMLCHARACTER);
        return std::wstring::npos;
    }
    if (code > 0xFFFF)
        value = code;
    return i + 1;
}

// Refuses text with a bad reference; character references beyond U+FFFF
// become their characters.
HRESULT CheckReferences(std::wstring& text, XmlInputReport& report)
{
    std::wstring changed;
    std::size_t copied = 0; // text before this index is in `changed`
    bool anyChange = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t skipped = SkipLiteralMarkup(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text[i] != '&') {
            ++i;
            continue;
        }
        unsigned long value = 0;
        HRESULT why = S_OK;
        const std::size_t after = CheckReference(text, i, value, why);
        if (after == std::wstring::npos)
            return Refuse(why, text, i, report);
        if (value) {
            changed.append(text, copied, i - copied);
            changed += wchar_t(0xD800 + ((value - 0x10000) >> 10));
            changed += wchar_t(0xDC00 + ((value - 0x10000) & 0x3FF));
            copied = after;
            anyChange = true;
        }
        i = after;
    }
    if (anyChange) {
        changed.append(text, copied, std::wstring::npos);
        text.swap(changed);
    }
    return S_OK;
}

// For an XML declaration at `at`: the index after its "?>", or npos when
// it never closes.
std::size_t DeclarationEnd(const std::wstring& text, std::size_t at)
{
    const std::size_t close = text.find(L"?>", at + 5);
    return close == std::wstring::npos ? close : close + 2;
}

bool StartsWithDeclaration(const std::wstring& text, std::size_t at)
{
    // "<?xml-stylesheet ...?>" is a processing instruction.
    return StartsWith(text, at, "<?xml") && (at + 5 >= text.size() || IsBlank(text[at + 5]));
}

// The encoding name of the XML declaration at the start of the text, as
// [from, to); false when there is none.
bool FindDeclaredEncoding(const std::wstring& text, std::size_t& from, std::size_t& to)
{
    if (!StartsWithDeclaration(text, 0))
        return false;
    const std::size_t end = DeclarationEnd(text, 0);
    const std::size_t name = text.find(L"encoding", 5);
    if (end == std::wstring::npos || name == std::wstring::npos || name >= end)
        return false;
    std::size_t i = name + 8;
    while (i < end && IsBlank(text[i]))
        ++i;
    if (i >= end || text[i] != '=')
        return false;
    ++i;
    while (i < end && IsBlank(text[i]))
        ++i;
    if (i >= end || (text[i] != '"' && text[i] != '\''))
        return false;
    from = i + 1;
    to = text.find(text[i], from);
    return to != std::wstring::npos && to < end;
}

// Whether the encoding name is one of those Wine's reader knows, all of
// which the text as handed over satisfies: UTF-8, UTF-16, US-ASCII (any
// case).
bool IsUnicodeName(const std::wstring& text, std::size_t from, std::size_t to)
{
    std::wstring name = text.substr(from, to - from);
    for (wchar_t& c : name)
        if (c >= 'A' && c <= 'Z')
            c = wchar_t(c - 'A' + 'a');
    return name == L"utf-8" || name == L"utf-16" || name == L"us-ascii";
}

// The first bytes as characters, enough to hold an XML declaration.
std::wstring Head(const unsigned char* bytes, std::size_t size)
{
    const std::size_t n = size < 1024 ? size : 1024;
    return std::wstring(bytes, bytes + n);
}

// The first character of a run of more than kLongestNonAsciiRun bytes of
// non-ASCII characters in UTF-8, or the text's size.
std::size_t LongNonAsciiRun(const std::wstring& text)
{
    std::size_t run = 0, start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) {
            run = 0;
            continue;
        }
        if (run == 0)
            start = i;
        run += c < 0x800 ? 2 : (c >= 0xD800 && c <= 0xDFFF) ? 2 : 3; // a surrogate pair is 4
        if (run > kLongestNonAsciiRun)
            return start;
    }
    return text.size();
}

// The text as XmlLite gets it: UTF-8 behind a byte-order mark, checked and
// changed as the header says.
// A text whose declaration names an encoding other than UTF-8, UTF-16 or
// US-ASCII, with no byte-order mark: handed over as it is, to be decoded by
// the reader (Wine's refuses the name before it reads on). Only what would
// end the process before that is refused.
HRESULT PrepareOtherEncoding(const unsigned char* bytes, std::size_t size, std::string& out,
                             XmlInputReport& report)
{
    const unsigned char* zero = static_cast<const unsigned char*>(std::memchr(bytes, 0, size));
    if (zero)
        return Refuse(static_cast<HRESULT>(WC_E_XMLCHARACTER), std::wstring(bytes, zero), std::size_t(zero - bytes),
                      report);
    const std::wstring head = Head(bytes, size);
    std::size_t after = DeclarationEnd(head, 0);
    while (after != std::wstring::npos && after < head.size() && IsBlank(head[after]))
        ++after;
    if (after == std::wstring::npos || (after == head.size() && head.size() == size))
        return Refuse(static_cast<HRESULT>(MX_E_INPUTEND), head, head.size(), report);
    out.assign(reinterpret_cast<const char*>(bytes), size);
    return S_OK;
}

HRESULT PrepareText(const unsigned char* bytes, std::size_t size, std::string& out, XmlInputReport& report)
{
    std::wstring text;
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        const bool bigEndian = bytes[0] == 0xFE;
        const std::size_t units = (size - 2) / 2;
        text.resize(units);
        for (std::size_t i = 0; i < units; ++i) {
            const unsigned char* u = bytes + 2 + 2 * i;
            text[i] = wchar_t(bigEndian ? (u[0] << 8) | u[1] : (u[1] << 8) | u[0]);
        }
        if ((size - 2) % 2 != 0)
            return Refuse(static_cast<HRESULT>(MX_E_INPUTEND), text, text.size(), report);
    } else {
        const std::size_t bom = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        std::size_t from = 0, to = 0;
        const std::wstring head = Head(bytes, size);
        if (bom == 0 && FindDeclaredEncoding(head, from, to) && !IsUnicodeName(head, from, to))
            return PrepareOtherEncoding(bytes, size, out, report);
        if (!DecodeUTF8(reinterpret_cast<const char*>(bytes) + bom, size - bom, text))
            return Refuse(static_cast<HRESULT>(MX_E_ENCODING), text, text.size(), report);
    }
    // The text names another encoding than its byte-order mark says.
    std::size_t encodingFrom = 0, encodingTo = 0;
    const bool namesEncoding = FindDeclaredEncoding(text, encodingFrom, encodingTo);
    if (namesEncoding && !IsUnicodeName(text, encodingFrom, encodingTo))
        return Refuse(static_cast<HRESULT>(MX_E_ENCODINGSWITCH), text, encodingFrom, report);

    const std::size_t bad = FirstNonXmlCharacter(text);
    if (bad != text.size())
        return Refuse(static_cast<HRESULT>(WC_E_XMLCHARACTER), text, bad, report);

    std::size_t at = 0;
    UINT lines = 0, positions = 0;
    while (at < text.size() && IsBlank(text[at])) {
        const wchar_t c = text[at];
        if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
            ++lines;
            positions = 0;
        } else if (c != '\r') {
            ++positions;
        }
        ++at;
    }
    // Text that ends inside "<?xml", inside the declaration, or with nothing
    // but white space after it holds no root element.
    if (at == text.size() || EndsInside(text, at, "<?xml"))
        return Refuse(static_cast<HRESULT>(MX_E_INPUTEND), text, text.size(), report);
    const bool declaration = StartsWithDeclaration(text, at);
    if (declaration) {
        std::size_t after = DeclarationEnd(text, at);
        if (after != std::wstring::npos)
            while (after < text.size() && IsBlank(text[after]))
                ++after;
        if (after == std::wstring::npos || after == text.size())
            return Refuse(static_cast<HRESULT>(MX_E_INPUTEND), text, text.size(), report);
    }

    const HRESULT references = CheckReferences(text, report);
    if (FAILED(references))
        return references;
    // White space before a declaration stays: that text is not well formed.
    if (at != 0 && !declaration) {
        text.erase(0, at);
        report.droppedLines = lines;
        report.droppedPositions = positions;
    }
    if (SplitsCharacters()) {
        const std::size_t run = LongNonAsciiRun(text);
        if (run != text.size()) {
            XmlInputReport place;
            PlaceOf(text, run, place);
            report.faultLine = place.faultLine + report.droppedLines;
            report.faultPosition = place.faultPosition + (place.faultLine <= 1 ? report.droppedPositions : 0);
            return static_cast<HRESULT>(MX_E_ENCODING);
        }
    }

    // Handed over as UTF-8, the text names UTF-8. Nothing else has changed
    // in front of the name: a declaration stands at the start.
    if (namesEncoding && (encodingTo - encodingFrom != 5 || text.compare(encodingFrom, 5, L"UTF-8") != 0))
        text.replace(encodingFrom, encodingTo - encodingFrom, L"UTF-8");

    const int length = text.empty() ? 0
                                    : WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                                          nullptr, nullptr);
    out.assign("\xEF\xBB\xBF");
    out.resize(3 + std::size_t(length));
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &out[3], length, nullptr, nullptr);
    return S_OK;
}

} // namespace

bool IsXmlText(const wchar_t* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (!IsXmlCharacter(c) || (c >= 0xD800 && c <= 0xDFFF))
            return false;
    }
    return true;
}

HRESULT XmlReadGuard::Read(IXmlReader* reader, XmlNodeType* type)
{
    if (mNodesLeft == 0)
        return static_cast<HRESULT>(MX_E_INPUTEND);
    --mNodesLeft;
    const HRESULT hr = reader->Read(type);
    if (hr != S_OK)
        return hr;
    Place place = {0, 0};
    reader->GetLineNumber(&place.line);
    reader->GetLinePosition(&place.position);
    if (mAny && *type == mType && place == mPlace)
        return static_cast<HRESULT>(MX_E_INPUTEND);
    mAny = true;
    mType = *type;
    mPlace = place;
    if (*type == XmlNodeType_Element && !reader->IsEmptyElement()) {
        mOpen.push_back(place);
    } else if (*type == XmlNodeType_EndElement) {
        if (mOpen.empty() || mOpen.back() == place)
            return static_cast<HRESULT>(MX_E_INPUTEND);
        mOpen.pop_back();
    }
    return hr;
}

HRESULT CreateXmlLiteWriter(IXmlWriter** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    FactoryFunction create = Functions().createWriter;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlWriter, reinterpret_cast<void**>(out), nullptr);
}

HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out,
                                     XmlInputReport* report, unsigned maxElementDepth)
{
    XmlInputReport ignored;
    XmlInputReport& notes = report ? *report : ignored;
    notes = XmlInputReport();
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!bytes && size != 0)
        return E_POINTER;
    if (size > 0x7fffffffu)
        return E_OUTOFMEMORY;
    if (!Functions().createReader)
        return E_NOINTERFACE;

    std::string text;
    HRESULT hr;
    try {
        hr = PrepareText(static_cast<const unsigned char*>(bytes), size, text, notes);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(hr))
        return hr;

    IXmlReader* reader = nullptr;
    hr = CreateXmlLiteReader(&reader);
    if (FAILED(hr))
        return hr;
    hr = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (SUCCEEDED(hr))
        hr = reader->SetProperty(XmlReaderProperty_MaxElementDepth, maxElementDepth);
    if (SUCCEEDED(hr)) {
        TextStream* stream = new (std::nothrow) TextStream(std::move(text), SplitsCharacters());
        if (!stream) {
            hr = E_OUTOFMEMORY;
        } else {
            hr = reader->SetInput(stream); // the reader keeps its own reference
            stream->Release();
        }
    }
    if (FAILED(hr)) {
        reader->Release();
        return hr;
    }
    *out = reader;
    return S_OK;
}

XmlFileResult ReadXmlFile(const wchar_t* path, std::string& bytes)
{
    bytes.clear();
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kXmlFileNotOpened;
    XmlFileResult result = kXmlFileNotRead;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && std::uint64_t(size.QuadPart) <= kMaxXmlFileSize) {
        try {
            bytes.resize(std::size_t(size.QuadPart));
            std::size_t got = 0;
            bool failed = false;
            while (got < bytes.size()) {
                DWORD n = 0;
                if (!ReadFile(file, &bytes[got], DWORD(bytes.size() - got), &n, nullptr)) {
                    failed = true;
                    break;
                }
                if (n == 0)
                    break; // shorter than it said: what is there is the text
                got += n;
            }
            bytes.resize(got);
            if (!failed)
                result = kXmlFileRead;
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    CloseHandle(file);
    if (result != kXmlFileRead)
        bytes.clear();
    return result;
}

} // namespace xml
} // namespace zarncore
