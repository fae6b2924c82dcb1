#include "ErrorSupport.h"

#include "Localizer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace zarncore {
namespace config {

namespace {

const char kUnknownErrorKey[] = "$$$/zarn/utility/Error/Unknown=An unknown error has occurred.";
const char kOutOfMemoryKey[] = "$$$/zarn/utility/Error/OutOfMemory=Out of memory.";

UTF16String ApplyReplacements(UTF16String text, const ReplacementValue* values[4])
{
    for (int i = 0; i < 4; ++i) {
        if (values[i]->IsEmpty())
            continue;
        const UTF16Char marker[3] = {UTF16Char('^'), UTF16Char('0' + i), 0};
        size_t pos = 0;
        while ((pos = text.find(marker, pos)) != UTF16String::npos) {
            text.replace(pos, 2, values[i]->GetText());
            pos += values[i]->GetText().size();
        }
    }
    return text;
}

} // namespace

ReplacementValue::ReplacementValue(const char* utf8) : mText(utility::UTF8to16(utf8)) {}

ZarnError::ZarnError(ErrorLevel level, const char* key, long facility, long code, bool report,
                     const UTF16String& message)
    : mLevel(level), mKey(key ? key : ""), mFacility(facility), mCode(code), mReport(report),
      mMessage(message), mWhat(utility::UTF16to8(message))
{
}

ZarnError::~ZarnError() {}

const char* ZarnError::what() const noexcept
{
    return mWhat.c_str();
}

void ThrowError(ErrorLevel level, const char* key, long facility, long code, bool report,
                const ReplacementValue& v0, const ReplacementValue& v1, const ReplacementValue& v2,
                const ReplacementValue& v3)
{
    const ReplacementValue* values[4] = {&v0, &v1, &v2, &v3};
    UTF16String message = ApplyReplacements(Localizer::Get().Localize(key), values);
    throw ZarnError(level, key, facility, code, report, message);
}

// --- DeferredErrorReporter ---------------------------------------------------

DeferredErrorReporter::DeferredErrorReporter(ErrorManager& manager)
    : mManager(manager), mReport(true), mFinished(false)
{
    mManager.mDeferred.push_back(this);
}

DeferredErrorReporter::~DeferredErrorReporter()
{
    Finish();
}

void DeferredErrorReporter::Finish()
{
    if (mFinished)
        return;
    mFinished = true;
    auto& stack = mManager.mDeferred;
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    std::vector<ErrorReport> held;
    held.swap(mHeld);
    if (mReport)
        for (const ErrorReport& r : held)
            mManager.Report(r);
}

// --- ErrorManager --------------------------------------------------------------

ErrorManager::ErrorManager() : mPaintDepth(0), mContractDialogs(false) {}

ErrorManager& ErrorManager::Get()
{
    static ErrorManager instance;
    return instance;
}

bool ErrorManager::GuardedCall(const boost::function<void()>& function)
{
    try {
        if (function)
            function();
        return true;
    } catch (...) {
        try {
            ReportCurrentException();
        } catch (...) {
            // Reporting must never let anything escape the guard.
        }
        return false;
    }
}

void ErrorManager::ReportCurrentException()
{
    ErrorReport report;
    try {
        throw;
    } catch (const ZarnError& e) {
        if (!e.GetReport())
            return;
        report.level = e.GetLevel();
        report.key = e.GetKey();
        report.facility = e.GetFacility();
        report.code = e.GetCode();
        report.message = e.GetMessage();
    } catch (const std::bad_alloc&) {
        report.key = kOutOfMemoryKey;
        report.facility = kFacilityUtility;
        report.message = Localizer::Get().Localize(kOutOfMemoryKey);
    } catch (const std::exception& e) {
        report.message = utility::UTF8to16(e.what());
    } catch (...) {
        report.message = Localizer::Get().Localize(kUnknownErrorKey);
    }
    Report(report);
}

void ErrorManager::Report(const ErrorReport& report)
{
    if (!mDeferred.empty()) {
        mDeferred.back()->mHeld.push_back(report);
        return;
    }
    Deliver(report);
}

void ErrorManager::Deliver(const ErrorReport& report)
{
    mReports.push_back(report);
    if (mSink) {
        mSink(report);
    } else {
        char head[64];
        std::snprintf(head, sizeof head, "zarn error %ld/%ld: ", report.facility, report.code);
        OutputDebugStringA((head + utility::UTF16to8(report.message) + "\n").c_str());
    }
}

boost::shared_ptr<DeferredErrorReporter> ErrorManager::GetDeferredErrorReporter(bool create)
{
    if (!create)
        return boost::shared_ptr<DeferredErrorReporter>();
    return boost::shared_ptr<DeferredErrorReporter>(new DeferredErrorReporter(*this));
}

bool ErrorManager::FreeMemory(std::size_t bytes)
{
    return mFreeMemory ? mFreeMemory(bytes) : false;
}

} // namespace config

namespace debug {

bool BreakAfterContractDialog(const char* expression, const char* sourcePath, long line)
{
    config::ErrorManager& manager = config::ErrorManager::Get();
    char text[1024];
    std::snprintf(text, sizeof text, "Input contract violated: %s\n%s, line %ld",
                  expression ? expression : "", sourcePath ? sourcePath : "", line);
    OutputDebugStringA(text);
    if (!manager.AreContractDialogsEnabled())
        return false;
    const UTF16String wide = utility::UTF8to16(text);
    const int choice = MessageBoxW(nullptr, wide.w_str(), L"Contract violation",
                                   MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_TASKMODAL);
    return choice == IDRETRY;
}

void ZARN_DebugBreak()
{
    if (IsDebuggerPresent())
        DebugBreak();
}

void ContractViolation(const char* expression, const char* sourcePath, long line)
{
    if (BreakAfterContractDialog(expression, sourcePath, line))
        ZARN_DebugBreak();
    config::ThrowError(config::kErrorLevelContract,
                       "$$$/zarn/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!",
                       config::kFacilityUtility, 25, true);
}

} // namespace debug
} // namespace zarncore
