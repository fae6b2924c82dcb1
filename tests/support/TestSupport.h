// Helpers shared by the tests.
#pragma once

#include "ErrorSupport.h"
#include "Geometry.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Points and rectangles print as numbers in failure messages.
namespace zarncore {
template <class T>
void PrintTo(const PointT<T>& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
template <class T>
void PrintTo(const RectT<T>& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
} // namespace zarncore

namespace zarntest {

// A folder of its own under the system's temporary folder, removed with its
// content when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::wstring& Path() const { return mPath; }
    std::wstring File(const wchar_t* name) const { return mPath + L"\\" + name; }

private:
    std::wstring mPath;
};

// Runs f and checks that it raises ZarnError with the facility and code.
template <class F>
::testing::AssertionResult RaisesError(F f, long facility, long code)
{
    try {
        f();
    } catch (const zarncore::config::ZarnError& e) {
        if (e.GetFacility() == facility && e.GetCode() == code)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised " << e.GetFacility() << "/" << e.GetCode()
                                             << " (" << e.what() << ")";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "raised a foreign exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

} // namespace zarntest
