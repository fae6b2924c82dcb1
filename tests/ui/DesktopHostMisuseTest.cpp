// A modal dialog whose host lets go of it from inside its own loop: the loop
// keeps the dialog until modal mode has ended, and only then does it go.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;

namespace {

// Logs the end of modal mode and its own end.
class ReleasedDialog : public TestDialog {
public:
    explicit ReleasedDialog(std::vector<std::string>* events) : mEvents(events) {}
    ~ReleasedDialog() override { mEvents->push_back("destroyed"); }
    void EndModal() override
    {
        mEvents->push_back("end modal");
        TestDialog::EndModal();
    }

private:
    std::vector<std::string>* mEvents;
};

} // namespace

TEST(DesktopHostMisuse, ADialogReleasedByItsAnswerInsideRunModalGoesAfterModalModeEnded)
{
    EnsureWindowClass();
    DialogNodeManager manager;
    std::vector<std::string> events;
    intrusive_ptr<ReleasedDialog> dialog(new ReleasedDialog(&events));
    ReleasedDialog* raw = dialog.get();
    dialog->SetPostCloseCallback(boost::make_shared<UI_Dialog::PostCloseFunction>([&](UI_Dialog::Response) {
        events.push_back("answered");
        dialog.reset(); // the host's only reference
        return false;
    }));
    DialogDriver driver(raw, {[raw] {
                              PostMessageW(raw->Handle(), WM_CLOSE, 0, 0);
                              return true;
                          }});
    raw->RunModal();
    EXPECT_FALSE(driver.watchdogFired);
    EXPECT_EQ(events, (std::vector<std::string>{"answered", "end modal", "destroyed"}));
    EXPECT_FALSE(manager.HasModalWindow());
}
