// Errors of the zarn family: ThrowError raises ZarnError (level, localisation
// key, facility, code); the ErrorManager runs code under a guard that reports
// and stops every exception, so none crosses into the platform's frames;
// contract checks report the failed expression and raise 105/25.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <exception>
#include <vector>

namespace zarncore {
namespace config {

enum ErrorLevel {
    kErrorLevelContract = 0, // a broken input contract: a programming error
    kErrorLevelError = 1     // an ordinary run-time failure
};

// Facilities, as every error of the family numbers them.
enum {
    kFacilityDrawing = 101,
    kFacilityUI = 103,
    kFacilityUtility = 105,
    kFacilityThreads = 106,
    kFacilityGeometry = 107
};

// Text put in place of "^0" to "^3" in an error's message; empty values
// change nothing.
class ZARNCORE_API ReplacementValue {
public:
    ReplacementValue() {}
    ReplacementValue(const UTF16String& text) : mText(text) {}
    ReplacementValue(const char* utf8);
    const UTF16String& GetText() const { return mText; }
    bool IsEmpty() const { return mText.empty(); }

private:
    UTF16String mText;
};

// The one exception type of the family.
class ZARNCORE_API ZarnError : public std::exception {
public:
    ZarnError(ErrorLevel level, const char* key, long facility, long code, bool report,
              const UTF16String& message);
    ~ZarnError() override;

    ErrorLevel GetLevel() const { return mLevel; }
    // The whole localisation key, "$$$/path=default text".
    const UTF8String& GetKey() const { return mKey; }
    long GetFacility() const { return mFacility; }
    long GetCode() const { return mCode; }
    bool GetReport() const { return mReport; }
    // The localised message, replacements applied.
    const UTF16String& GetMessage() const { return mMessage; }
    const char* what() const noexcept override;

private:
    ErrorLevel mLevel;
    UTF8String mKey;
    long mFacility;
    long mCode;
    bool mReport;
    UTF16String mMessage;
    UTF8String mWhat;
};

[[noreturn]] ZARNCORE_API void ThrowError(ErrorLevel level, const char* key, long facility, long code,
                                          bool report = true,
                                          const ReplacementValue& v0 = ReplacementValue(),
                                          const ReplacementValue& v1 = ReplacementValue(),
                                          const ReplacementValue& v2 = ReplacementValue(),
                                          const ReplacementValue& v3 = ReplacementValue());

// What the error manager hands to the host's report sink.
struct ErrorReport {
    ErrorLevel level = kErrorLevelError;
    UTF8String key;       // empty for an exception that is not a ZarnError
    long facility = 0;
    long code = 0;
    UTF16String message;
};

class ErrorManager;

// Holds the reports of errors raised while it is open; finishing it either
// delivers them or, when told not to report, drops them.
class ZARNCORE_API DeferredErrorReporter {
public:
    explicit DeferredErrorReporter(ErrorManager& manager);
    ~DeferredErrorReporter();
    void SetReportErrorWhenFinished(bool report) { mReport = report; }
    void Finish();

private:
    friend class ErrorManager;
    ErrorManager& mManager;
    std::vector<ErrorReport> mHeld;
    bool mReport;
    bool mFinished;
};

// The process-wide error manager.
class ZARNCORE_API ErrorManager {
public:
    typedef boost::function<void(const ErrorReport&)> ReportSink;
    typedef boost::function<bool(std::size_t)> FreeMemoryFunction;

    static ErrorManager& Get();

    // Runs the function; any exception it raises is reported and stopped
    // here. True when the function returned normally.
    bool GuardedCall(const boost::function<void()>& function);

    // Turns the exception in flight into a report (call inside a catch).
    void ReportCurrentException();
    void Report(const ErrorReport& report);

    // The host's sink; the manager also keeps the reports it delivered so
    // that a host without a sink can read them.
    void SetReportSink(const ReportSink& sink) { mSink = sink; }
    std::size_t GetReportCount() const { return mReports.size(); }
    const std::vector<ErrorReport>& GetReports() const { return mReports; }
    void ClearReports() { mReports.clear(); }

    // Brackets a window paint.
    void BeginPaint() { ++mPaintDepth; }
    void EndPaint() { if (mPaintDepth > 0) --mPaintDepth; }
    bool IsPainting() const { return mPaintDepth > 0; }

    boost::shared_ptr<DeferredErrorReporter> GetDeferredErrorReporter(bool create);

    // Asks the host to release memory after an allocation failed; false when
    // nothing could be freed (the default without a host function).
    bool FreeMemory(std::size_t bytes);
    void SetFreeMemoryFunction(const FreeMemoryFunction& f) { mFreeMemory = f; }

    // Contract violations show a dialog only when the host asks for it here.
    void SetContractDialogsEnabled(bool enabled) { mContractDialogs = enabled; }
    bool AreContractDialogsEnabled() const { return mContractDialogs; }

private:
    friend class DeferredErrorReporter;
    ErrorManager();
    void Deliver(const ErrorReport& report);

    ReportSink mSink;
    FreeMemoryFunction mFreeMemory;
    std::vector<ErrorReport> mReports;
    std::vector<DeferredErrorReporter*> mDeferred;
    int mPaintDepth;
    bool mContractDialogs;
};

} // namespace config

namespace debug {

// Reports a failed input contract (to the error manager and, when the host
// enabled it, in a dialog) and answers whether to break into the debugger.
ZARNCORE_API bool BreakAfterContractDialog(const char* expression, const char* sourcePath, long line);
ZARNCORE_API void ZARN_DebugBreak();
// The whole contract failure: the report, an optional break, then 105/25.
[[noreturn]] ZARNCORE_API void ContractViolation(const char* expression, const char* sourcePath, long line);

} // namespace debug
} // namespace zarncore

#define ZARN_REQUIRE(expr) \
    do { if (!(expr)) ::zarncore::debug::ContractViolation(#expr, __FILE__, __LINE__); } while (0)
