// The progress dialog built from the library's definition, never shown: what
// it shows when made, the percentage and the time estimate SetProgress
// writes (with the run's start set back instead of waited for), the words of
// the time line and their translations, the gesture it ends when it goes,
// definitions it refuses and create-destroy rounds that give back every
// native object.
#include "../ui/DialogTestSupport.h"
#include "../ui/EventTestSupport.h"
#include "ArchivedDefinitionSupport.h"

#include "Localizer.h"
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "OS_Time.h"
#include "TestSupport.h"
#include "UI_Button.h"
#include "UI_ProgressBar.h"
#include "UI_ProgressDialog.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarncore::utility::UTF16to8;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::UI_ProgressBar;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_ProgressDialog;
using zarnui::utility::OS_Time;

namespace {

// The host's node manager, whose resources a test may swap.
class ProgressNodeManager : public zarnui::ui::OS_NodeManager {
public:
    using UI_NodeManager::SetResourceManager;
    void UseLibraryResources()
    {
        SetResourceManager(new zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance()));
    }
};

// The dialog with its clock and its wording open to the tests.
class ProbedProgressDialog : public UI_ProgressDialog {
public:
    ProbedProgressDialog(const zarnui::pinxel::SupplierInterface* supplier, bool cancellable,
                         const wchar_t* extra = L"Copying files", bool frameless = false)
        : UI_ProgressDialog(supplier, UTF16String(L"zarnui progress"), UTF16String(extra), nullptr, frameless,
                            cancellable)
    {
    }
    using UI_ProgressDialog::EstimatedTimeText;

    // As if the modal run had begun that long ago.
    void StartedSecondsAgo(double seconds)
    {
        const OS_Time now = zarnui::utility::CurrentTime();
        SetStartTime(OS_Time(true, now.GetTick() - std::uint32_t(seconds * 1000 + 0.5), now.GetFrequency(),
                             now.GetCounter() - std::int64_t(seconds * double(now.GetFrequency()))));
    }
    std::string Text(const char* id) { return UTF16to8(GetNodeForIDAs<UI_StaticText>(id)->GetValue()); }
    void SetText(const char* id, const char* text)
    {
        GetNodeForIDAs<UI_StaticText>(id)->SetValue(zarncore::utility::UTF8to16(text));
    }
};

typedef intrusive_ptr<ProbedProgressDialog> DialogP;

std::string ETA(const char* rest) { return std::string("Estimated Time Remaining: ") + rest; }

// The library's own definition, as its resources hand it out.
std::string LibraryDefinition()
{
    std::vector<char> bytes;
    zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance())
        .GetBinary(UTF16String(L"UI_ProgressDialog"), UTF16String(L"xml"), &bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Hands out one text for every definition of type "xml" it is asked for.
class OneDefinitionResources : public zarnui::utility::ResourceManager {
public:
    explicit OneDefinitionResources(std::string text) : mText(std::move(text)) {}
    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        if (!HasBinary(name, type))
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(mText.begin(), mText.end());
    }
    bool HasBinary(const UTF16String&, const UTF16String& type) const override
    {
        return !mText.empty() && _stricmp(UTF16to8(type).c_str(), "xml") == 0;
    }
    void DisplayCursor(int) const override {}

private:
    std::string mText;
};

class ProgressDialogTest : public ::testing::Test {
protected:
    ProgressDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    ~ProgressDialogTest() override
    {
        zarncore::config::Localizer::Get().ClearTranslations();
        manager.EndInputCapture(true);
    }

    DialogP Make(bool cancellable = false) { return DialogP(new ProbedProgressDialog(supplier.get(), cancellable)); }

    GdiPlusRunning gdiplus;
    ProgressNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
};

} // namespace

TEST_F(ProgressDialogTest, MadeItShowsNoProgressYetAndTheExtraTextTheHostMayReplace)
{
    struct Case {
        const char* name;
        bool cancellable, frameless, supplier;
    };
    const Case cases[] = {{"not cancellable", false, false, true},
                          {"cancellable", true, false, true},
                          {"frameless", false, true, true},
                          {"without a drawing supplier", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogP dialog(new ProbedProgressDialog(c.supplier ? supplier.get() : nullptr, c.cancellable,
                                                      L"Copying files", c.frameless));
        RECT client = {};
        GetClientRect(dialog->GetPlatformWindow(false), &client);
        EXPECT_EQ(client.right, 363);
        EXPECT_EQ(client.bottom, 124);
        EXPECT_EQ((GetWindowLongW(dialog->GetPlatformWindow(false), GWL_STYLE) & WS_CAPTION) != 0, !c.frameless);
        EXPECT_EQ(dialog->UI_GetNodeID(), "zarnui progress");
        EXPECT_EQ(dialog->Text("PercentageField"), "0%");
        EXPECT_EQ(dialog->Text("EstimatedTimeField"), "");
        EXPECT_EQ(dialog->Text("ExtraMessageField"), "Copying files");
        const UI_ProgressBar* bar = dialog->GetNodeForIDAs<UI_ProgressBar>("ProgressBar");
        EXPECT_EQ(bar->GetAmount(), 0u);
        EXPECT_EQ(bar->GetTotal(), 100u);
        // Shown either way; live and answering the dialog only when the user
        // may cancel.
        UI_TextButton* cancel = dialog->GetNodeForIDAs<UI_TextButton>("CancelButton");
        EXPECT_EQ(cancel->GetText(), UTF16String(L"Cancel"));
        EXPECT_TRUE(cancel->UI_IsShown());
        EXPECT_EQ(cancel->IsDisabled(), !c.cancellable);
        EXPECT_EQ(dialog->GetCancelButton().get(), c.cancellable ? cancel : nullptr);
        EXPECT_FALSE(cancel->GetDefaultAppearance());

        dialog->SetExtraText(UTF16String(L"Step 2 of 3: \u00dcbertragen"));
        EXPECT_EQ(dialog->Text("ExtraMessageField"), "Step 2 of 3: \xc3\x9c" "bertragen");
        dialog->SetExtraText(UTF16String());
        EXPECT_EQ(dialog->Text("ExtraMessageField"), "");
        dialog->StartedSecondsAgo(30);
        dialog->SetProgress(25, 100);
        EXPECT_EQ(dialog->Text("EstimatedTimeField"), ETA("1 Minute, 30 Seconds"));
    }
}

TEST_F(ProgressDialogTest, SetProgressShowsTheTruncatedPercentageAndTheTimeLeftAtTheRateSoFar)
{
    struct Case {
        const char* name;
        double startedAgo; // below 0: the run has not begun
        unsigned long done, total;
        const char* percent;
        std::string timeLine; // the time line had read "earlier" before
    };
    const Case cases[] = {
        {"nothing done yet", 30, 0, 100, "0%", "earlier"},
        {"a quarter after 30 s", 30, 25, 100, "25%", ETA("1 Minute, 30 Seconds")},
        {"truncated, never rounded", 30, 155, 1000, "15%", ETA("2 Minutes, 44 Seconds")},
        {"99.9 percent", 3600, 999, 1000, "99%", ETA("4 Seconds")},
        {"under half a second left", 0.2, 1, 3, "33%", ""},
        {"all done", 30, 100, 100, "100%", ""},
        {"done beyond the total", 30, 150, 100, "150%", ""},
        {"a total of 0", 30, 5, 0, "0%", "earlier"},
        {"before the run began", -1, 25, 100, "25%", "earlier"},
        {"an hour's estimate under 5 percent", 181, 4, 100, "4%", ETA("1 Hour, 12 Minutes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogP dialog = Make();
        dialog->SetText("EstimatedTimeField", "earlier");
        if (c.startedAgo >= 0)
            dialog->StartedSecondsAgo(c.startedAgo);
        dialog->SetProgress(c.done, c.total);
        EXPECT_EQ(dialog->Text("PercentageField"), c.percent);
        EXPECT_EQ(dialog->Text("EstimatedTimeField"), c.timeLine);
        const UI_ProgressBar* bar = dialog->GetNodeForIDAs<UI_ProgressBar>("ProgressBar");
        EXPECT_EQ(bar->GetAmount(), c.done);
        EXPECT_EQ(bar->GetTotal(), c.total);
    }
}

TEST_F(ProgressDialogTest, TheTimeLineCountsHoursMinutesAndSecondsAndLeavesSecondsOutEarlyInLongRuns)
{
    struct Case {
        unsigned long seconds, percent;
        std::string text;
    };
    const Case cases[] = {
        {3725, 4, ETA("1 Hour, 2 Minutes")},
        {3725, 5, ETA("1 Hour, 2 Minutes, 5 Seconds")},
        {3605, 4, ETA("1 Hour")},
        {3605, 5, ETA("1 Hour, 5 Seconds")},
        {7200, 0, ETA("2 Hours")},
        {7200, 60, ETA("2 Hours")},
        {7261, 99, ETA("2 Hours, 1 Minute, 1 Second")},
        {60, 0, ETA("1 Minute")},
        {59, 0, ETA("59 Seconds")},
        {3599, 0, ETA("59 Minutes, 59 Seconds")},
        {1, 50, ETA("1 Second")},
        {4294967295ul, 0, ETA("1193046 Hours, 28 Minutes")},
        {0, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.percent) + "%");
        EXPECT_EQ(UTF16to8(ProbedProgressDialog::EstimatedTimeText(c.seconds, c.percent)), c.text);
    }
}

TEST_F(ProgressDialogTest, TranslationsOfTheWordsWinInTheTimeLine)
{
    zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    localizer.SetTranslation("zarnui/dialogs/ETA", UTF16String(L"Restzeit: "));
    localizer.SetTranslation("zarnui/dialogs/Hour", UTF16String(L" Stunde"));
    localizer.SetTranslation("zarnui/dialogs/Minutes", UTF16String(L" Minuten"));
    localizer.SetTranslation("zarnui/dialogs/Second", UTF16String(L" Sekunde"));
    localizer.SetTranslation("zarnui/dialogs/TimeCommaSpaceSep", UTF16String(L" und "));
    localizer.SetTranslation("zarnui/dialogs/Cancel", UTF16String(L"Abbrechen"));
    EXPECT_EQ(UTF16to8(ProbedProgressDialog::EstimatedTimeText(3721, 50)),
              "Restzeit: 1 Stunde und 2 Minuten und 1 Sekunde");
    // The words without a translation keep their own.
    EXPECT_EQ(UTF16to8(ProbedProgressDialog::EstimatedTimeText(7260, 50)), "Restzeit: 2 Hours und 1 Minute");

    const DialogP dialog = Make(true);
    EXPECT_EQ(dialog->GetNodeForIDAs<UI_TextButton>("CancelButton")->GetText(), UTF16String(L"Abbrechen"));
    dialog->StartedSecondsAgo(30);
    dialog->SetProgress(25, 100);
    EXPECT_EQ(dialog->Text("EstimatedTimeField"), "Restzeit: 1 Minute und 30 Seconds");
}

TEST_F(ProgressDialogTest, DestroyingItEndsTheGestureInProgress)
{
    struct Gesture : zarnui::ui::InputCapture {
        Gesture(intrusive_ptr<zarnui::ui::UI_Node> n, std::vector<std::string>* l)
            : InputCapture(n, Mouse(MouseEvent::kActionDown, 5, 5)), log(l)
        {
        }
        std::vector<std::string>* log;
        void End() override { log->push_back(HasBeenCancelled() ? "cancelled" : "done"); }
    };
    struct Case {
        const char* name;
        bool cancelledBefore; // marked ended by its owner but still installed
    };
    const Case cases[] = {{"running", false}, {"marked ended", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        DialogP dialog = Make(true);
        const intrusive_ptr<zarnui::ui::InputCapture> gesture(
            new Gesture(dialog->GetNodeForID("CancelButton"), &log));
        manager.BeginInputCapture(gesture);
        if (c.cancelledBefore)
            gesture->Cancel();
        dialog.reset();
        EXPECT_EQ(log, std::vector<std::string>{"cancelled"});
        EXPECT_FALSE(manager.HasInputCapture());
    }
}

TEST_F(ProgressDialogTest, ADefinitionWithoutTheDialogsControlsIsRefusedAndLeavesNothingBehind)
{
    const std::string library = LibraryDefinition();
    ASSERT_NE(library.find("<string>ProgressBar</string>"), std::string::npos);
    struct Case {
        const char* name;
        std::string definition; // empty: there is none
        long code;
    };
    const Case cases[] = {
        {"no definition", "", 20},
        {"another definition", Definition(), 21},
        {"the bar's id on a text",
         Replaced(Replaced(Replaced(library, "<string>ProgressBar</string>", "<string>swap</string>"),
                           "<string>PercentageField</string>", "<string>ProgressBar</string>"),
                  "<string>swap</string>", "<string>PercentageField</string>"),
         21},
        {"no extra line", Replaced(library, "<string>ExtraMessageField</string>", "<string>Other</string>"),
         21},
    };
    // One warm-up dialog: fonts and caches the library keeps for good.
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.SetResourceManager(new OneDefinitionResources(c.definition));
        const NativeObjectSnapshot before;
        // Cancellable: the refusal comes after the dialog took its Cancel
        // button.
        EXPECT_TRUE(RaisesError([&] { Make(true); }, 105, c.code));
        EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
    }
    manager.UseLibraryResources();
    EXPECT_TRUE(Make());
}

TEST_F(ProgressDialogTest, ManyDialogsMadeUpdatedAndDestroyedGiveBackEveryNativeObject)
{
    Make()->SetProgress(1, 2);
    const NativeObjectSnapshot before;
    for (int round = 0; round < 30; ++round) {
        const DialogP dialog = Make(round % 2 == 0);
        dialog->StartedSecondsAgo(10);
        for (unsigned long done = 0; done <= 100; done += 20) {
            dialog->SetProgress(done, 100);
            dialog->SetExtraText(UTF16String(L"Step ") + zarncore::utility::UTF8to16(std::to_string(done)));
        }
    }
    EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
}
