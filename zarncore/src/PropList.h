// PropList: typed values and nested lists under UTF-8 keys, the store behind
// layout definitions, preferences, scripts and saved layouts, and its
// prop.map XML form (reading, writing, files).
//
// Keys are kept in byte order of their UTF-8 text (so ".aptype" sorts first
// and capitals before lower case); GetKeys and the XML writer follow it.
//
// Typed reads are strict: Get answers false and leaves `out` untouched both
// when the key is absent and when the value stored under it is of another
// kind (a float is not read as a double, an unsigned 32-bit value not as a
// signed one). GetKind tells what is stored.
//
// Errors (all level 1, facility 105):
//   40 "$$$/zarn/proplist/Error/MalformedPropList=The property list is not valid."
//      text that is no well-formed prop.map XML, truncated, of the wrong shape
//      (unknown element, missing key, duplicate key, bad number text, number
//      out of range for its size, unknown int type or size), nested more
//      than kMaxNesting sub-lists deep, or holding a key or text that the
//      writer would refuse (below), written out or as character references:
//      whatever reads can be written again.
//   41 "$$$/zarn/proplist/Error/NotWritable=The property list cannot be written as XML."
//      a key or text holds characters XML 1.0 cannot carry (control
//      characters other than tab, line feed and carriage return, U+FFFE,
//      U+FFFF, unpaired surrogates, ill-formed UTF-8), or the list is nested
//      deeper than kMaxNesting. Raised instead of writing a file that could
//      not be read back.
//   42 "$$$/zarn/proplist/Error/XmlReaderUnavailable=The XML reader could not be started."
// File errors of LoadPropList and SavePropList are those of FileSupport.h.
#pragma once

#include "Geometry.h"
#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace zarncore {

class PropList;

namespace proplist {

enum {
    kErrorMalformedPropList = 40,
    kErrorNotWritable = 41,
    kErrorXmlReaderUnavailable = 42
};

// Sub-lists below the root list, at most (reading and writing). Layout
// definitions take four lists per node level, and dialogs nest forty levels
// and more.
const int kMaxNesting = 256;

namespace detail {

struct Access;

// Owns one sub-list; copying copies the whole sub-tree.
class ZARNCORE_API SubListHolder {
public:
    SubListHolder();
    SubListHolder(const SubListHolder& other);
    SubListHolder(SubListHolder&& other) noexcept;
    SubListHolder& operator=(const SubListHolder& other);
    SubListHolder& operator=(SubListHolder&& other) noexcept;
    ~SubListHolder();

    PropList* Get() const { return mList.get(); }

private:
    std::unique_ptr<PropList> mList;
};

// The alternatives in the order of PropList::ValueKind (index + 1).
typedef std::variant<double, float, std::int32_t, std::uint32_t, std::uint16_t, bool, UTF8String,
                     UTF16String, std::vector<UTF16String>, std::vector<std::int32_t>, SubListHolder>
    Value;

} // namespace detail
} // namespace proplist

class ZARNCORE_API PropList {
public:
    enum ValueKind {
        kNoValue = 0,
        kDoubleValue,
        kFloatValue,
        kInt32Value,
        kUInt32Value,
        kUInt16Value,
        kBoolValue,
        kStringValue,      // UTF8String
        kUStringValue,     // UTF16String
        kUStringArrayValue,
        kInt32ArrayValue,
        kSubListValue
    };

    PropList();
    PropList(const PropList& other);
    PropList(PropList&& other) noexcept;
    PropList& operator=(const PropList& other);
    PropList& operator=(PropList&& other) noexcept;
    ~PropList();
    void swap(PropList& other) noexcept;

    bool Has(const UTF8String& key) const;
    ValueKind GetKind(const UTF8String& key) const;
    // True when there was something to remove.
    bool Remove(const UTF8String& key);
    std::vector<UTF8String> GetKeys() const;
    std::size_t size() const;
    bool empty() const;
    void clear();

    // Typed reads; see the top of the file.
    bool Get(const UTF8String& key, double& out) const;
    bool Get(const UTF8String& key, float& out) const;
    bool Get(const UTF8String& key, int& out) const;   // signed 32-bit
    bool Get(const UTF8String& key, long& out) const;  // signed 32-bit
    bool Get(const UTF8String& key, unsigned int& out) const;   // unsigned 32-bit
    bool Get(const UTF8String& key, unsigned long& out) const;  // unsigned 32-bit
    bool Get(const UTF8String& key, unsigned short& out) const; // unsigned 16-bit
    bool Get(const UTF8String& key, bool& out) const;
    bool Get(const UTF8String& key, UTF8String& out) const;
    bool Get(const UTF8String& key, UTF16String& out) const;
    bool Get(const UTF8String& key, std::vector<UTF16String>& out) const;
    bool Get(const UTF8String& key, std::vector<std::int32_t>& out) const;

    // Named writes: add the value or replace whatever the key held.
    void SetDouble(const UTF8String& key, double v);
    void SetFloat(const UTF8String& key, float v);
    void SetInt32(const UTF8String& key, std::int32_t v);
    void SetUInt32(const UTF8String& key, std::uint32_t v);
    void SetUInt16(const UTF8String& key, std::uint16_t v);
    void SetBool(const UTF8String& key, bool v);
    void SetString(const UTF8String& key, const UTF8String& v);
    void SetUString(const UTF8String& key, const UTF16String& v);
    void SetUStringArray(const UTF8String& key, const std::vector<UTF16String>& v);
    void SetInt32Array(const UTF8String& key, const std::vector<std::int32_t>& v);
    // Stores a copy of the list as a sub-list.
    void SetSubList(const UTF8String& key, const PropList& v);

    // The same by argument type. An int literal is signed 32-bit, an unsigned
    // one unsigned 32-bit; narrow text is a UTF8String, wide text a
    // UTF16String (never a bool). 64-bit integers are ambiguous on purpose.
    void Set(const UTF8String& key, double v) { SetDouble(key, v); }
    void Set(const UTF8String& key, float v) { SetFloat(key, v); }
    void Set(const UTF8String& key, int v) { SetInt32(key, v); }
    void Set(const UTF8String& key, long v) { SetInt32(key, std::int32_t(v)); }
    void Set(const UTF8String& key, unsigned int v) { SetUInt32(key, v); }
    void Set(const UTF8String& key, unsigned long v) { SetUInt32(key, std::uint32_t(v)); }
    void Set(const UTF8String& key, unsigned short v) { SetUInt16(key, v); }
    void Set(const UTF8String& key, bool v) { SetBool(key, v); }
    void Set(const UTF8String& key, const char* v) { SetString(key, UTF8String(v)); }
    void Set(const UTF8String& key, const UTF8String& v) { SetString(key, v); }
    void Set(const UTF8String& key, const wchar_t* v) { SetUString(key, UTF16String(v)); }
    void Set(const UTF8String& key, const UTF16Char* v) { SetUString(key, UTF16String(v)); }
    void Set(const UTF8String& key, const UTF16String& v) { SetUString(key, v); }
    void Set(const UTF8String& key, const std::vector<UTF16String>& v) { SetUStringArray(key, v); }
    void Set(const UTF8String& key, const std::vector<std::int32_t>& v) { SetInt32Array(key, v); }
    void Set(const UTF8String& key, const PropList& v) { SetSubList(key, v); }

    // The sub-list under the key; null when the key is absent or holds
    // another kind. The pointer stays valid until the key is replaced or
    // removed or this list goes.
    PropList* GetSubList(const UTF8String& key);
    const PropList* GetSubList(const UTF8String& key) const;
    // A new empty sub-list owned by this list, replacing what the key held.
    PropList* NewSubList(const UTF8String& key);

    // The list as prop.map XML text (proplist::utils::WritePropList).
    UTF8String GetAsXML() const;

    // Same keys with the same kinds and values, sub-lists compared deeply;
    // two NaNs count as equal.
    bool operator==(const PropList& other) const;
    bool operator!=(const PropList& other) const { return !(*this == other); }

    typedef std::map<UTF8String, proplist::detail::Value> Items;

private:
    friend struct proplist::detail::Access;
    Items mItems;
};

inline void swap(PropList& a, PropList& b) noexcept { a.swap(b); }

namespace proplist {
namespace utils {

// Parses prop.map XML text: UTF-8, or UTF-16 behind its byte-order mark.
// On any error `out` is left as it was.
ZARNCORE_API void ReadPropList(const UTF8String& text, PropList& out);
ZARNCORE_API UTF8String WritePropList(const PropList& list);
// Raises 105/40 when the list nests sub-lists deeper than kMaxNesting, as
// reading text that deep does: for lists built in code that are to be read
// like text. Walks without recursion.
ZARNCORE_API void RequireReadableNesting(const PropList& list);

// A missing or unreadable file raises the file errors of FileSupport.h
// (105/50, 105/51; a file larger than 64 MB is not read: 105/51); its
// content is then read as ReadPropList does.
ZARNCORE_API void LoadPropList(const UTF16String& path, PropList& out);
// Writes the XML text into a temporary file beside the target and only then
// moves it over the target. On failure (105/52) the temporary file is gone
// and an existing target is left as it was.
ZARNCORE_API void SavePropList(const UTF16String& path, const PropList& list);

// Rectangles and points as sub-lists under a key. A read answers true only
// when the sub-list holds every member with its kind; otherwise false and the
// value is untouched.
// Integer rectangle: "height", "left", "top", "width", signed 32-bit each.
ZARNCORE_API bool ReadRect32(const UTF8String& key, RectT<long>& rect, const PropList& list);
ZARNCORE_API void WriteRect32(const UTF8String& key, const RectT<long>& rect, PropList& list);
// Float rectangle: ".aptype" = 1 (signed 32-bit; not checked on reading),
// then "height", "left", "top", "width" as floats.
ZARNCORE_API bool ReadRectF32(const UTF8String& key, RectT<float>& rect, const PropList& list);
ZARNCORE_API void WriteRectF32(const UTF8String& key, const RectT<float>& rect, PropList& list);
// Float point: "x", "y" as floats.
ZARNCORE_API bool ReadPointF32(const UTF8String& key, PointT<float>& point, const PropList& list);
ZARNCORE_API void WritePointF32(const UTF8String& key, const PointT<float>& point, PropList& list);

} // namespace utils
} // namespace proplist
} // namespace zarncore
