#include "PropList.h"

#include "XmlLiteLoader_Private.h"

#include "ErrorSupport.h"
#include "FileSupport.h"

#include <windows.h>
#include <objbase.h>
#include <xmllite.h>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace zarncore {

namespace proplist {
namespace detail {

SubListHolder::SubListHolder() : mList(new PropList) {}
SubListHolder::SubListHolder(const SubListHolder& other) : mList(new PropList(*other.mList)) {}
SubListHolder::SubListHolder(SubListHolder&& other) noexcept : mList(std::move(other.mList)) {}
SubListHolder& SubListHolder::operator=(const SubListHolder& other)
{
    if (this != &other)
        mList.reset(new PropList(*other.mList));
    return *this;
}
SubListHolder& SubListHolder::operator=(SubListHolder&& other) noexcept
{
    mList = std::move(other.mList);
    return *this;
}
SubListHolder::~SubListHolder() {}

// Deep comparison; std::variant's comparison needs it for every alternative.
bool operator==(const SubListHolder& a, const SubListHolder& b)
{
    return *a.Get() == *b.Get();
}

struct Access {
    static const PropList::Items& Items(const PropList& l) { return l.mItems; }
    static PropList::Items& Items(PropList& l) { return l.mItems; }
};

} // namespace detail
} // namespace proplist

using proplist::detail::Access;
using proplist::detail::SubListHolder;
using proplist::detail::Value;

namespace {

template <class T>
bool GetAs(const PropList::Items& items, const UTF8String& key, T& out)
{
    auto it = items.find(key);
    if (it == items.end())
        return false;
    const T* v = std::get_if<T>(&it->second);
    if (!v)
        return false;
    out = *v;
    return true;
}

template <size_t I, class T>
void Put(PropList::Items& items, const UTF8String& key, T&& v)
{
    Value value(std::in_place_index<I>, std::forward<T>(v));
    auto it = items.find(key);
    if (it == items.end())
        items.emplace(key, std::move(value));
    else
        it->second = std::move(value);
}

template <class T>
bool SameNumber(T a, T b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

PropList::PropList() {}
PropList::PropList(const PropList& other) : mItems(other.mItems) {}
PropList::PropList(PropList&& other) noexcept : mItems(std::move(other.mItems)) {}
PropList& PropList::operator=(const PropList& other)
{
    if (this != &other) {
        // Copy first: the other list may be a sub-list of this one.
        Items copy(other.mItems);
        mItems.swap(copy);
    }
    return *this;
}
PropList& PropList::operator=(PropList&& other) noexcept
{
    if (this != &other) {
        Items taken(std::move(other.mItems));
        mItems.swap(taken);
    }
    return *this;
}
PropList::~PropList() {}

void PropList::swap(PropList& other) noexcept
{
    mItems.swap(other.mItems);
}

bool PropList::Has(const UTF8String& key) const
{
    return mItems.count(key) != 0;
}

PropList::ValueKind PropList::GetKind(const UTF8String& key) const
{
    auto it = mItems.find(key);
    if (it == mItems.end())
        return kNoValue;
    return ValueKind(it->second.index() + 1);
}

bool PropList::Remove(const UTF8String& key)
{
    return mItems.erase(key) != 0;
}

std::vector<UTF8String> PropList::GetKeys() const
{
    std::vector<UTF8String> keys;
    keys.reserve(mItems.size());
    for (const auto& item : mItems)
        keys.push_back(item.first);
    return keys;
}

std::size_t PropList::size() const { return mItems.size(); }
bool PropList::empty() const { return mItems.empty(); }
void PropList::clear() { mItems.clear(); }

bool PropList::Get(const UTF8String& key, double& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, float& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, int& out) const
{
    std::int32_t v;
    if (!GetAs(mItems, key, v))
        return false;
    out = v;
    return true;
}
bool PropList::Get(const UTF8String& key, long& out) const
{
    std::int32_t v;
    if (!GetAs(mItems, key, v))
        return false;
    out = v;
    return true;
}
bool PropList::Get(const UTF8String& key, unsigned int& out) const
{
    std::uint32_t v;
    if (!GetAs(mItems, key, v))
        return false;
    out = v;
    return true;
}
bool PropList::Get(const UTF8String& key, unsigned long& out) const
{
    std::uint32_t v;
    if (!GetAs(mItems, key, v))
        return false;
    out = v;
    return true;
}
bool PropList::Get(const UTF8String& key, unsigned short& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, bool& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, UTF8String& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, UTF16String& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, std::vector<UTF16String>& out) const { return GetAs(mItems, key, out); }
bool PropList::Get(const UTF8String& key, std::vector<std::int32_t>& out) const { return GetAs(mItems, key, out); }

void PropList::SetDouble(const UTF8String& key, double v) { Put<0>(mItems, key, v); }
void PropList::SetFloat(const UTF8String& key, float v) { Put<1>(mItems, key, v); }
void PropList::SetInt32(const UTF8String& key, std::int32_t v) { Put<2>(mItems, key, v); }
void PropList::SetUInt32(const UTF8String& key, std::uint32_t v) { Put<3>(mItems, key, v); }
void PropList::SetUInt16(const UTF8String& key, std::uint16_t v) { Put<4>(mItems, key, v); }
void PropList::SetBool(const UTF8String& key, bool v) { Put<5>(mItems, key, v); }
void PropList::SetString(const UTF8String& key, const UTF8String& v) { Put<6>(mItems, key, v); }
void PropList::SetUString(const UTF8String& key, const UTF16String& v) { Put<7>(mItems, key, v); }
void PropList::SetUStringArray(const UTF8String& key, const std::vector<UTF16String>& v) { Put<8>(mItems, key, v); }
void PropList::SetInt32Array(const UTF8String& key, const std::vector<std::int32_t>& v) { Put<9>(mItems, key, v); }

void PropList::SetSubList(const UTF8String& key, const PropList& v)
{
    // Copied before anything changes: v may live under this very key.
    SubListHolder holder;
    *holder.Get() = v;
    Put<10>(mItems, key, std::move(holder));
}

static_assert(std::is_same<std::variant_alternative_t<PropList::kSubListValue - 1, Value>, SubListHolder>::value,
              "value kinds follow the alternatives");
static_assert(std::is_same<std::variant_alternative_t<PropList::kInt32Value - 1, Value>, std::int32_t>::value,
              "value kinds follow the alternatives");

PropList* PropList::GetSubList(const UTF8String& key)
{
    auto it = mItems.find(key);
    if (it == mItems.end())
        return nullptr;
    SubListHolder* h = std::get_if<SubListHolder>(&it->second);
    return h ? h->Get() : nullptr;
}

const PropList* PropList::GetSubList(const UTF8String& key) const
{
    return const_cast<PropList*>(this)->GetSubList(key);
}

PropList* PropList::NewSubList(const UTF8String& key)
{
    SubListHolder holder;
    PropList* list = holder.Get();
    Put<10>(mItems, key, std::move(holder));
    return list;
}

UTF8String PropList::GetAsXML() const
{
    return proplist::utils::WritePropList(*this);
}

bool PropList::operator==(const PropList& other) const
{
    if (mItems.size() != other.mItems.size())
        return false;
    auto b = other.mItems.begin();
    for (auto a = mItems.begin(); a != mItems.end(); ++a, ++b) {
        if (a->first != b->first || a->second.index() != b->second.index())
            return false;
        const Value& va = a->second;
        const Value& vb = b->second;
        bool same = true;
        switch (va.index()) {
        case 0: same = SameNumber(std::get<0>(va), std::get<0>(vb)); break;
        case 1: same = SameNumber(std::get<1>(va), std::get<1>(vb)); break;
        default: same = va == vb; break;
        }
        if (!same)
            return false;
    }
    return true;
}

} // namespace zarncore

// ---------------------------------------------------------------------------
// Writing

namespace zarncore {
namespace proplist {
namespace utils {

namespace {

[[noreturn]] void NotWritable()
{
    config::ThrowError(config::kErrorLevelError,
                       "$$$/zarn/proplist/Error/NotWritable=The property list cannot be written as XML.",
                       config::kFacilityUtility, kErrorNotWritable);
}

[[noreturn]] void Malformed()
{
    config::ThrowError(config::kErrorLevelError,
                       "$$$/zarn/proplist/Error/MalformedPropList=The property list is not valid.",
                       config::kFacilityUtility, kErrorMalformedPropList);
}

// The characters XML 1.0 documents can hold.
bool IsXmlChar(unsigned cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Throws unless the bytes are well-formed UTF-8 of XML characters.
void CheckUTF8(const std::string& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned c = p[i];
        unsigned cp, min;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; min = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; min = 0x10000; }
        else NotWritable();
        if (n - i <= size_t(extra) && extra > 0)
            NotWritable();
        for (int j = 1; j <= extra; ++j) {
            unsigned cc = p[i + j];
            if ((cc & 0xC0) != 0x80)
                NotWritable();
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || !IsXmlChar(cp))
            NotWritable();
        i += extra + 1;
    }
}

// Whether the text is one the writer writes and the reader reads: XML
// characters, surrogates paired.
bool IsWritable(const UTF16String& s)
{
    return xml::IsXmlText(s.w_str(), s.size());
}

void CheckUTF16(const UTF16String& s)
{
    if (!IsWritable(s))
        NotWritable();
}

// Longest run of non-ASCII bytes the writer leaves in character data: Wine's
// XML reader garbles long ones, and the reading side refuses them there
// (XmlLiteLoader_Private.h), so a longer run is broken by writing one of
// its characters as a reference.
const size_t kLongestWrittenNonAsciiRun = 1024;

class Writer {
public:
    UTF8String out;

    void Indent(int depth) { out.append(size_t(depth) * 2, ' '); }

    // Character data of checked UTF-8. A carriage return goes as a reference:
    // a reader turns a literal one into a line feed.
    void Text(const std::string& s)
    {
        size_t run = 0; // non-ASCII bytes written in a row
        for (size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2; // checked UTF-8: c leads
                if (run + length > kLongestWrittenNonAsciiRun) {
                    run = 0;
                    if (length < 4) {
                        Reference(s, i, length);
                        i += length - 1;
                        continue;
                    }
                    // The reader hands references beyond U+FFFF to XmlLite
                    // as the characters themselves (Wine's would cut them
                    // to 16 bits), joining the run again: an empty comment
                    // breaks it instead.
                    out += "<!---->";
                }
                out.append(s, i, length);
                i += length - 1;
                run += length;
                continue;
            }
            run = 0;
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            default: out.push_back(char(c)); break;
            }
        }
    }

    // The character of `length` bytes at s[at] as a character reference.
    void Reference(const std::string& s, size_t at, size_t length)
    {
        unsigned long cp = static_cast<unsigned char>(s[at]) & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
        char buf[16];
        std::snprintf(buf, sizeof buf, "&#%lu;", cp);
        out += buf;
    }

    void String(const char* element, const std::string& s)
    {
        CheckUTF8(s);
        out += '<'; out += element; out += '>';
        Text(s);
        out += "</"; out += element; out += '>';
    }

    void UString(const UTF16String& s)
    {
        CheckUTF16(s);
        out += "<ustring>";
        Text(utility::UTF16to8(s));
        out += "</ustring>";
    }

    template <class T>
    void Number(T v)
    {
        char buf[64];
        std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }

    void Int32(std::int32_t v)
    {
        out += "<int type=\"signed\" size=\"32\">";
        Number(v);
        out += "</int>";
    }

    void List(const PropList& list, int depth, int nesting)
    {
        if (nesting > kMaxNesting)
            NotWritable();
        Indent(depth);
        if (list.empty()) {
            out += "<prop.list/>\n";
            return;
        }
        out += "<prop.list>\n";
        for (const auto& item : Access::Items(list)) {
            Indent(depth + 1);
            out += "<prop.pair>\n";
            Indent(depth + 2);
            String("key", item.first);
            out += '\n';
            WriteValue(item.second, depth + 2, nesting);
            Indent(depth + 1);
            out += "</prop.pair>\n";
        }
        Indent(depth);
        out += "</prop.list>\n";
    }

    void WriteValue(const detail::Value& v, int depth, int nesting)
    {
        if (const SubListHolder* sub = std::get_if<SubListHolder>(&v)) {
            List(*sub->Get(), depth, nesting + 1);
            return;
        }
        Indent(depth);
        switch (v.index()) {
        case 0: out += "<float size=\"64\">"; Number(std::get<0>(v)); out += "</float>"; break;
        case 1: out += "<float>"; Number(std::get<1>(v)); out += "</float>"; break;
        case 2: Int32(std::get<2>(v)); break;
        case 3: out += "<int type=\"unsigned\" size=\"32\">"; Number(std::get<3>(v)); out += "</int>"; break;
        case 4: out += "<int type=\"unsigned\" size=\"16\">"; Number(std::get<4>(v)); out += "</int>"; break;
        case 5: out += std::get<5>(v) ? "<true/>" : "<false/>"; break;
        case 6: String("string", std::get<6>(v)); break;
        case 7: UString(std::get<7>(v)); break;
        case 8:
            out += "<array>\n";
            Indent(depth + 1);
            out += "<array.type><ustring/></array.type>\n";
            for (const UTF16String& s : std::get<8>(v)) {
                Indent(depth + 1);
                UString(s);
                out += '\n';
            }
            Indent(depth);
            out += "</array>";
            break;
        case 9:
            out += "<array>\n";
            Indent(depth + 1);
            out += "<array.type><int type=\"signed\" size=\"32\"/></array.type>\n";
            for (std::int32_t i : std::get<9>(v)) {
                Indent(depth + 1);
                Int32(i);
                out += '\n';
            }
            Indent(depth);
            out += "</array>";
            break;
        }
        out += '\n';
    }
};

} // namespace

UTF8String WritePropList(const PropList& list)
{
    Writer w;
    w.out = "<?xml version='1.0'?>\n<prop.map version=\"4\">\n";
    w.List(list, 1, 0);
    w.out += "</prop.map>\n";
    return w.out;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

[[noreturn]] void ReaderUnavailable()
{
    config::ThrowError(config::kErrorLevelError,
                       "$$$/zarn/proplist/Error/XmlReaderUnavailable=The XML reader could not be started.",
                       config::kFacilityUtility, kErrorXmlReaderUnavailable);
}

template <class T>
class ComRef {
public:
    ComRef() : mPtr(nullptr) {}
    explicit ComRef(T* p) : mPtr(p) {}
    ~ComRef() { if (mPtr) mPtr->Release(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** Out() { return &mPtr; }
    T* Get() const { return mPtr; }
    T* operator->() const { return mPtr; }

private:
    T* mPtr;
};

// One node of the input at a time, with what the parser needs of it.
class XmlInput {
public:
    XmlInput(IXmlReader* reader, size_t inputSize)
        : type(XmlNodeType_None), isEmpty(false), mReader(reader), mGuard(inputSize)
    {
    }

    XmlNodeType type;
    bool isEmpty;
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::wstring value;

    // The next node of any kind; false at the end of the input.
    bool Read()
    {
        XmlNodeType t = XmlNodeType_None;
        HRESULT hr = mGuard.Read(mReader, &t);
        if (FAILED(hr))
            Malformed();
        if (hr != S_OK) {
            type = XmlNodeType_None;
            return false;
        }
        type = t;
        name.clear();
        value.clear();
        attributes.clear();
        isEmpty = false;
        if (t == XmlNodeType_Element) {
            isEmpty = mReader->IsEmptyElement() != FALSE;
            name = QualifiedName();
            hr = mReader->MoveToFirstAttribute();
            while (hr == S_OK) {
                std::wstring n = QualifiedName();
                attributes.emplace_back(n, ValueText());
                hr = mReader->MoveToNextAttribute();
            }
            if (FAILED(hr) || FAILED(mReader->MoveToElement()))
                Malformed();
        } else if (t == XmlNodeType_EndElement) {
            name = QualifiedName();
        } else if (t == XmlNodeType_Text || t == XmlNodeType_CDATA || t == XmlNodeType_Whitespace) {
            value = ValueText();
        }
        return true;
    }

    // The next element start or end, past white space, comments and
    // processing instructions; XmlNodeType_None at the end of the input.
    XmlNodeType NextStructural()
    {
        while (Read()) {
            switch (type) {
            case XmlNodeType_Element:
            case XmlNodeType_EndElement:
                return type;
            case XmlNodeType_Whitespace:
            case XmlNodeType_Comment:
            case XmlNodeType_ProcessingInstruction:
            case XmlNodeType_XmlDeclaration:
                break;
            default:
                Malformed(); // text between elements, a DTD, ...
            }
        }
        return XmlNodeType_None;
    }

    void ExpectElement(const wchar_t* expected)
    {
        if (NextStructural() != XmlNodeType_Element || name != expected)
            Malformed();
    }

    void ExpectEnd()
    {
        if (NextStructural() != XmlNodeType_EndElement)
            Malformed();
    }

    // The text content of the element just read; child elements are errors,
    // and so is text that the writer could not write again.
    UTF16String ReadText()
    {
        UTF16String text;
        if (isEmpty)
            return text;
        while (Read()) {
            switch (type) {
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                text.append(reinterpret_cast<const UTF16Char*>(value.data()), value.size());
                break;
            case XmlNodeType_Comment:
            case XmlNodeType_ProcessingInstruction:
                break;
            case XmlNodeType_EndElement:
                if (!IsWritable(text))
                    Malformed();
                return text;
            default:
                Malformed();
            }
        }
        Malformed();
    }

    const std::wstring* Attribute(const wchar_t* n) const
    {
        for (const auto& a : attributes)
            if (a.first == n)
                return &a.second;
        return nullptr;
    }

    bool AttributeIs(const wchar_t* n, const wchar_t* v) const
    {
        const std::wstring* a = Attribute(n);
        return a && *a == v;
    }

private:
    std::wstring QualifiedName()
    {
        const wchar_t* s = nullptr;
        UINT n = 0;
        if (FAILED(mReader->GetQualifiedName(&s, &n)) || !s)
            Malformed();
        return std::wstring(s, n);
    }

    std::wstring ValueText()
    {
        const wchar_t* s = nullptr;
        UINT n = 0;
        if (FAILED(mReader->GetValue(&s, &n)) || !s)
            Malformed();
        return std::wstring(s, n);
    }

    IXmlReader* mReader;
    xml::XmlReadGuard mGuard;
};

bool IsXmlSpace(UTF16Char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Number text without the white space around it, as ASCII.
std::string NumberText(const UTF16String& text)
{
    size_t b = 0, e = text.size();
    while (b < e && IsXmlSpace(text[b]))
        ++b;
    while (e > b && IsXmlSpace(text[e - 1]))
        --e;
    if (b == e)
        Malformed();
    std::string out;
    for (size_t i = b; i < e; ++i) {
        if (text[i] > 0x7E)
            Malformed();
        out.push_back(char(text[i]));
    }
    return out;
}

template <class T>
T ParseNumber(const UTF16String& text)
{
    std::string s = NumberText(text);
    T v = T();
    std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        Malformed();
    return v;
}

enum IntKind { kSigned32, kUnsigned32, kUnsigned16 };

IntKind IntKindOf(const XmlInput& in)
{
    if (in.AttributeIs(L"type", L"signed") && in.AttributeIs(L"size", L"32"))
        return kSigned32;
    if (in.AttributeIs(L"type", L"unsigned") && in.AttributeIs(L"size", L"32"))
        return kUnsigned32;
    if (in.AttributeIs(L"type", L"unsigned") && in.AttributeIs(L"size", L"16"))
        return kUnsigned16;
    Malformed();
}

// Reads a document into a list. Sub-lists are kept on a work list of their
// own, not on the call stack: how deep they nest comes from the input.
class Parser {
public:
    explicit Parser(XmlInput& in) : mIn(in) {}

    void Document(PropList& out)
    {
        if (mIn.NextStructural() != XmlNodeType_Element || mIn.name != L"prop.map" || mIn.isEmpty)
            Malformed();
        const std::wstring* version = mIn.Attribute(L"version");
        if (version && *version != L"4")
            Malformed();
        mIn.ExpectElement(L"prop.list");
        Lists(out);
        mIn.ExpectEnd();
        if (mIn.NextStructural() != XmlNodeType_None)
            Malformed();
    }

private:
    // The element just read is the root prop.list; reads it and every
    // sub-list in it up to its end.
    void Lists(PropList& root)
    {
        if (mIn.isEmpty)
            return;
        std::vector<PropList*> open(1, &root); // the lists whose end is still to come
        while (!open.empty()) {
            XmlNodeType t = mIn.NextStructural();
            if (t == XmlNodeType_EndElement) {
                open.pop_back();
                if (!open.empty())
                    mIn.ExpectEnd(); // the prop.pair that held the sub-list
                continue;
            }
            if (t != XmlNodeType_Element || mIn.name != L"prop.pair" || mIn.isEmpty)
                Malformed();
            mIn.ExpectElement(L"key");
            UTF8String key = utility::UTF16to8(mIn.ReadText());
            PropList::Items& items = Access::Items(*open.back());
            if (items.count(key))
                Malformed();
            if (mIn.NextStructural() != XmlNodeType_Element)
                Malformed();
            if (mIn.name == L"prop.list") {
                // open holds the root and the sub-lists above this one.
                if (open.size() > size_t(kMaxNesting))
                    Malformed();
                SubListHolder holder;
                PropList* sub = holder.Get();
                items.emplace(key, Value(std::in_place_index<10>, std::move(holder)));
                if (mIn.isEmpty)
                    mIn.ExpectEnd();
                else
                    open.push_back(sub);
                continue;
            }
            items.emplace(key, ParseValue());
            mIn.ExpectEnd();
        }
    }

    // The value whose element was just read, other than a sub-list.
    detail::Value ParseValue()
    {
        const std::wstring& n = mIn.name;
        if (n == L"int") {
            IntKind kind = IntKindOf(mIn);
            return Int(kind, mIn.ReadText());
        }
        if (n == L"float") {
            const std::wstring* size = mIn.Attribute(L"size");
            if (!size || *size == L"32")
                return detail::Value(std::in_place_index<1>, ParseNumber<float>(mIn.ReadText()));
            if (*size == L"64")
                return detail::Value(std::in_place_index<0>, ParseNumber<double>(mIn.ReadText()));
            Malformed();
        }
        if (n == L"true" || n == L"false") {
            bool v = n == L"true";
            UTF16String text = mIn.ReadText();
            for (UTF16Char c : text)
                if (!IsXmlSpace(c))
                    Malformed();
            return detail::Value(std::in_place_index<5>, v);
        }
        if (n == L"string")
            return detail::Value(std::in_place_index<6>, utility::UTF16to8(mIn.ReadText()));
        if (n == L"ustring")
            return detail::Value(std::in_place_index<7>, mIn.ReadText());
        if (n == L"array")
            return Array();
        Malformed();
    }

    detail::Value Int(IntKind kind, const UTF16String& text)
    {
        long long v = ParseNumber<long long>(text);
        switch (kind) {
        case kSigned32:
            if (v < INT32_MIN || v > INT32_MAX)
                Malformed();
            return detail::Value(std::in_place_index<2>, std::int32_t(v));
        case kUnsigned32:
            if (v < 0 || v > UINT32_MAX)
                Malformed();
            return detail::Value(std::in_place_index<3>, std::uint32_t(v));
        default:
            if (v < 0 || v > UINT16_MAX)
                Malformed();
            return detail::Value(std::in_place_index<4>, std::uint16_t(v));
        }
    }

    detail::Value Array()
    {
        if (mIn.isEmpty)
            Malformed();
        mIn.ExpectElement(L"array.type");
        if (mIn.isEmpty)
            Malformed();
        if (mIn.NextStructural() != XmlNodeType_Element)
            Malformed();
        bool strings;
        if (mIn.name == L"ustring")
            strings = true;
        else if (mIn.name == L"int" && IntKindOf(mIn) == kSigned32)
            strings = false;
        else
            Malformed();
        if (!mIn.ReadText().empty())
            Malformed();
        mIn.ExpectEnd(); // array.type

        std::vector<UTF16String> texts;
        std::vector<std::int32_t> ints;
        for (;;) {
            XmlNodeType t = mIn.NextStructural();
            if (t == XmlNodeType_EndElement)
                break;
            if (t != XmlNodeType_Element)
                Malformed();
            if (strings) {
                if (mIn.name != L"ustring")
                    Malformed();
                texts.push_back(mIn.ReadText());
            } else {
                if (mIn.name != L"int" || IntKindOf(mIn) != kSigned32)
                    Malformed();
                ints.push_back(std::get<2>(Int(kSigned32, mIn.ReadText())));
            }
        }
        if (strings)
            return detail::Value(std::in_place_index<8>, std::move(texts));
        return detail::Value(std::in_place_index<9>, std::move(ints));
    }

    XmlInput& mIn;
};

} // namespace

void RequireReadableNesting(const PropList& list)
{
    // The lists still to visit, each with the number of lists above it.
    std::vector<std::pair<const PropList*, int>> pending(1, std::make_pair(&list, 0));
    while (!pending.empty()) {
        const std::pair<const PropList*, int> next = pending.back();
        pending.pop_back();
        for (const auto& item : Access::Items(*next.first))
            if (const SubListHolder* sub = std::get_if<SubListHolder>(&item.second)) {
                if (next.second + 1 > kMaxNesting)
                    Malformed();
                pending.push_back(std::make_pair(sub->Get(), next.second + 1));
            }
    }
}

void ReadPropList(const UTF8String& text, PropList& out)
{
    ComRef<IXmlReader> reader;
    // Every sub-list is two elements below its parent list (the pair and the
    // list), under the document's two and above a pair's key and value.
    const unsigned elementDepth = 2 * unsigned(kMaxNesting) + 8;
    const HRESULT created =
        xml::CreateXmlLiteReaderOverBytes(text.data(), text.size(), reader.Out(), nullptr, elementDepth);
    if (created == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (xml::IsRefusedXmlText(created))
        Malformed();
    if (FAILED(created) || !reader.Get())
        ReaderUnavailable();

    XmlInput in(reader.Get(), text.size());
    PropList parsed;
    Parser(in).Document(parsed);
    out.swap(parsed);
}

// ---------------------------------------------------------------------------
// Files

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : mHandle(h) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return mHandle; }
    bool IsValid() const { return mHandle != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        bool ok = true;
        if (IsValid())
            ok = CloseHandle(mHandle) != FALSE;
        mHandle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE mHandle;
};

UTF16String FullPathOf(const UTF16String& path)
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetFullPathNameW(path.w_str(), DWORD(buf.size()), buf.data(), nullptr);
        if (n == 0)
            filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);
        if (n < buf.size())
            return UTF16String(buf.data(), n);
        buf.resize(n + 1);
    }
}

// Removes the temporary file unless told it has become the target.
class TemporaryFile {
public:
    TemporaryFile() : mKeep(false) {}
    ~TemporaryFile()
    {
        if (!mKeep && !mPath.empty())
            DeleteFileW(mPath.w_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    UTF16String mPath;
    bool mKeep;
};

void WriteAll(HANDLE h, const UTF8String& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        DWORD chunk = left > (1u << 20) ? DWORD(1u << 20) : DWORD(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr) || written == 0)
            filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);
        p += written;
        left -= written;
    }
}

} // namespace

void LoadPropList(const UTF16String& path, PropList& out)
{
    std::string text;
    switch (xml::ReadXmlFile(path.w_str(), text)) {
    case xml::kXmlFileRead:
        break;
    case xml::kXmlFileNotOpened:
        filesupport::ThrowFileError(filesupport::kErrorUnableToOpenFile);
    default:
        filesupport::ThrowFileError(filesupport::kErrorUnableToReadFile);
    }
    ReadPropList(text, out);
}

void SavePropList(const UTF16String& path, const PropList& list)
{
    // The text first: a list that cannot be written leaves the disk alone.
    const UTF8String text = WritePropList(list);
    if (path.empty())
        filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);
    const UTF16String target = FullPathOf(path);

    // Beside the target, so that the final move stays on one volume.
    TemporaryFile temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[40];
        swprintf(suffix, 40, L".%lx-%x.tmp", GetCurrentProcessId(), counter++);
        UTF16String candidate = target + UTF16String(suffix);
        h = CreateFileW(candidate.w_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            temp.mPath = candidate;
        else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    FileHandle file(h);
    if (!file.IsValid())
        filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);

    WriteAll(file.Get(), text);
    if (!FlushFileBuffers(file.Get()) || !file.Close())
        filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);
    if (!MoveFileExW(temp.mPath.w_str(), target.w_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        filesupport::ThrowFileError(filesupport::kErrorUnableToWriteFile);
    temp.mKeep = true;
}

// ---------------------------------------------------------------------------
// Rectangles and points

namespace {

template <class T>
bool ReadMembers(const PropList* sub, const char* const* keys, T* const* fields, int count)
{
    if (!sub)
        return false;
    T values[4];
    for (int i = 0; i < count; ++i)
        if (!sub->Get(keys[i], values[i]))
            return false;
    for (int i = 0; i < count; ++i)
        *fields[i] = values[i];
    return true;
}

const char* const kRectKeys[4] = {"height", "left", "top", "width"};

} // namespace

bool ReadRect32(const UTF8String& key, RectT<long>& rect, const PropList& list)
{
    long* fields[4] = {&rect.height, &rect.left, &rect.top, &rect.width};
    return ReadMembers(list.GetSubList(key), kRectKeys, fields, 4);
}

void WriteRect32(const UTF8String& key, const RectT<long>& rect, PropList& list)
{
    PropList sub;
    sub.SetInt32("height", std::int32_t(rect.height));
    sub.SetInt32("left", std::int32_t(rect.left));
    sub.SetInt32("top", std::int32_t(rect.top));
    sub.SetInt32("width", std::int32_t(rect.width));
    list.SetSubList(key, sub);
}

bool ReadRectF32(const UTF8String& key, RectT<float>& rect, const PropList& list)
{
    float* fields[4] = {&rect.height, &rect.left, &rect.top, &rect.width};
    return ReadMembers(list.GetSubList(key), kRectKeys, fields, 4);
}

void WriteRectF32(const UTF8String& key, const RectT<float>& rect, PropList& list)
{
    PropList sub;
    sub.SetInt32(".aptype", 1);
    sub.SetFloat("height", rect.height);
    sub.SetFloat("left", rect.left);
    sub.SetFloat("top", rect.top);
    sub.SetFloat("width", rect.width);
    list.SetSubList(key, sub);
}

bool ReadPointF32(const UTF8String& key, PointT<float>& point, const PropList& list)
{
    static const char* const keys[2] = {"x", "y"};
    float* fields[2] = {&point.x, &point.y};
    return ReadMembers(list.GetSubList(key), keys, fields, 2);
}

void WritePointF32(const UTF8String& key, const PointT<float>& point, PropList& list)
{
    PropList sub;
    sub.SetFloat("x", point.x);
    sub.SetFloat("y", point.y);
    list.SetSubList(key, sub);
}

} // namespace utils
} // namespace proplist
} // namespace zarncore
