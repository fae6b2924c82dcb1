/*
 * Turns a host's done and total counts into a bar position, a percentage and a localised estimate
 * of the time left. The constructor fetches the controls from the loaded definition and keeps
 * pointers to those used again; starting a modal run sets mStartTime. From then on SetProgress
 * scales the time elapsed since that moment, RoundedSeconds makes it a whole count and
 * EstimatedTimeText words it. The key and close-box handlers pass on to the base class only where
 * mCancellable allows it.
 */
#include "UI_ProgressDialog.h"

#include "LibraryResources_Private.h"
#include "Localizer.h"
#include "ResourceManager.h"
#include "UI_Button.h"
#include "UI_ProgressBar.h"
#include "UI_StaticText.h"
#include "UTF16StringStream.h"

#include <cstdint>

namespace zarnui {
namespace dialogs {

namespace {

// The unit texts begin with a space because AppendPart writes the count and the unit with nothing
// between them.
const char* const kPrefixKey = "$$$/zarnui/dialogs/ETA=Estimated Time Remaining: ";
const char* const kHourKey = "$$$/zarnui/dialogs/Hour= Hour";
const char* const kHoursKey = "$$$/zarnui/dialogs/Hours= Hours";
const char* const kMinuteKey = "$$$/zarnui/dialogs/Minute= Minute";
const char* const kMinutesKey = "$$$/zarnui/dialogs/Minutes= Minutes";
const char* const kSecondKey = "$$$/zarnui/dialogs/Second= Second";
const char* const kSecondsKey = "$$$/zarnui/dialogs/Seconds= Seconds";
const char* const kSeparatorKey = "$$$/zarnui/dialogs/TimeCommaSpaceSep=, ";

const unsigned long kSecondsPerHour = 3600;
const unsigned long kSecondsPerMinute = 60;
const unsigned long kPercentShowingSecondsOfHours = 5;

// Appends "count unit", after the separator unless it is the first part.
void AppendPart(zarncore::utility::oUTF16StringStream& text, bool& first, unsigned long count, const char* oneKey,
                const char* severalKey)
{
    const zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    if (!first)
        text << localizer.Localize(kSeparatorKey);
    first = false;
    text << count;
    // Only a count of exactly 1 takes the singular. A count of 0 does not get here:
    // EstimatedTimeText skips a unit that has nothing to show.
    text << localizer.Localize(count == 1 ? oneKey : severalKey);
}

// The estimate rounded half up to whole seconds; 0 for one below half a
// second, also for a negative one (done beyond total), which would otherwise
// turn into a huge unsigned count. Estimates beyond 32 bits stay at the
// largest count instead of wrapping.
unsigned long RoundedSeconds(double remaining)
{
    // Adding a half and truncating in the cast below rounds half up: 89.5 becomes 90.0 and gives
    // 90, while 89.4 becomes 89.9 and gives 89.
    const double rounded = remaining + 0.5;
    // Written as a negated comparison so that a NaN, which fails every ordered comparison, also
    // gives 0.
    if (!(rounded >= 1.0))
        return 0;
    // This must come before the cast: converting a double that does not fit the integer type is
    // undefined behaviour.
    if (rounded >= 4294967295.0)
        return 0xFFFFFFFFul;
    return static_cast<unsigned long>(static_cast<std::uint32_t>(rounded));
}

} // namespace

UI_ProgressDialog::UI_ProgressDialog(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                     const UTF16String& extraText, ui::UI_Node* parent, bool frameless,
                                     bool cancellable)
    : UI_ArchivedDialog(supplier, LibraryResources(), "UI_ProgressDialog", title, parent, true, false,
                        PointT<float>(100, 100), ui::UI_NodeFactory(), frameless),
      mCancellable(cancellable)
{
    mCancelButton = GetNodeForIDAs<controls::UI_Button>("CancelButton");
    if (mCancellable)
        SetCancelButton(mCancelButton);
    else
        mCancelButton->SetDisabled(true);
    mProgressBar = GetNodeForIDAs<controls::UI_ProgressBar>("ProgressBar");
    mPercentageField = GetNodeForIDAs<controls::UI_StaticText>("PercentageField");
    // Gives the field a value for the time before the first SetProgress.
    mPercentageField->SetValue(UTF16String(L"0%"));
    mEstimatedTimeField = GetNodeForIDAs<controls::UI_StaticText>("EstimatedTimeField");
    SetExtraText(extraText);
}

UI_ProgressDialog::~UI_ProgressDialog()
{
    // A gesture on the dialog's controls must not outlive them.
    if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get())
        if (manager->GetInputCapture())
            manager->EndInputCapture(true);
    mCancelButton.reset();
    mProgressBar.reset();
    mPercentageField.reset();
    mEstimatedTimeField.reset();
}

void UI_ProgressDialog::RunModal()
{
    // Set before the base call, which returns only once the run is over; set afterwards, the clock
    // would be of no use to SetProgress during the run.
    mStartTime = utility::CurrentTime();
    UI_ArchivedDialog::RunModal();
}

void UI_ProgressDialog::BeginModal()
{
    UI_ArchivedDialog::BeginModal();
    // Here the base call returns with the run begun, so the clock starts after it and the time
    // spent opening the dialog does not count towards the estimate.
    mStartTime = utility::CurrentTime();
}

void UI_ProgressDialog::SetProgress(unsigned long done, unsigned long total)
{
    mProgressBar->SetProgress(done, total);
    const std::uint32_t percent = total ? std::uint32_t(done) * 100u / std::uint32_t(total) : 0;
    zarncore::utility::oUTF16StringStream percentage;
    percentage << static_cast<unsigned long>(percent);
    percentage.put('%');
    mPercentageField->SetValue(percentage.str());
    // The bar and percentage are already up to date here; only the estimate is skipped. It divides
    // by done and needs a valid start time.
    if (done == 0 || total == 0 || !mStartTime.IsValid())
        return;
    const double elapsed = utility::CurrentTime() - mStartTime;
    // Assumes the rest goes at the average rate so far. With 30 of 120 done after 10 seconds, the
    // whole takes 10 * 4 = 40 seconds, so 30 remain.
    const double remaining = elapsed * (double(total) / double(done)) - elapsed;
    mEstimatedTimeField->SetValue(EstimatedTimeText(RoundedSeconds(remaining), percent));
}

// Works from the largest unit down, each step leaving its remainder to the next, and a unit with
// nothing left is omitted. 3725 seconds at 10 percent gives 1 hour, 2 minutes and 5 seconds; at 4
// percent the 5 seconds are dropped. 7200 gives just 2 hours.
UTF16String UI_ProgressDialog::EstimatedTimeText(unsigned long seconds, unsigned long percent)
{
    if (seconds == 0)
        return UTF16String();
    zarncore::utility::oUTF16StringStream text;
    text << zarncore::config::Localizer::Get().Localize(kPrefixKey);
    bool first = true;
    bool dropSeconds = false;
    if (seconds >= kSecondsPerHour) {
        AppendPart(text, first, seconds / kSecondsPerHour, kHourKey, kHoursKey);
        seconds %= kSecondsPerHour;
        dropSeconds = percent < kPercentShowingSecondsOfHours;
    }
    if (seconds >= kSecondsPerMinute) {
        AppendPart(text, first, seconds / kSecondsPerMinute, kMinuteKey, kMinutesKey);
        seconds %= kSecondsPerMinute;
    }
    if (seconds > 0 && !dropSeconds)
        AppendPart(text, first, seconds, kSecondKey, kSecondsKey);
    return text.str();
}

void UI_ProgressDialog::SetExtraText(const UTF16String& text)
{
    // Looked up on each call, so there is no pointer to this field for the destructor to release.
    GetNodeForIDAs<controls::UI_StaticText>("ExtraMessageField")->SetValue(text);
}

// Empty whatever mCancellable says: the base class's handling of Return is not reached.
void UI_ProgressDialog::OnReturnKey() {}

void UI_ProgressDialog::OnEscapeKey()
{
    if (mCancellable)
        UI_ArchivedDialog::OnEscapeKey();
}

void UI_ProgressDialog::OnCloseButton()
{
    if (mCancellable)
        UI_ArchivedDialog::OnCloseButton();
}

} // namespace dialogs
} // namespace zarnui
