// The gallery row of the library's dialogs: one button per dialog, each
// running its dialog modally over the gallery's window; the status line
// reports how it was answered. The progress dialog runs the way a host runs
// it during a long task: started, stepped and pumped, then ended.
#include "Gallery.h"

#include "UI_Checkbox.h"
#include "UI_ControlMessages.h"
#include "UI_MessageBox.h"
#include "UI_MessageBoxes.h"
#include "UI_PagedDialog.h"
#include "UI_ProgressDialog.h"
#include "UI_StaticText.h"
#include "UI_TabStopRuler.h"
#include "UI_TabStopDialog.h"
#include "UI_TextButton.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <memory>

#include <string>
#include <vector>
#include <windows.h>

namespace gallery {

using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_MessageBox;
using zarnui::dialogs::UI_PageBase;
using zarnui::dialogs::UI_PagedDialog;
using zarnui::dialogs::UI_ProgressDialog;
using zarnui::dialogs::UI_TabStopDialog;
using zarnui::pinxel::SupplierInterface;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;
using zarnui::ui::UI_Node;

namespace {

// Turns each click into one line of status text: the shared click handler calls the button's
// action, which finds the window, runs a dialog to its end and returns the text for the grid to
// report. No dialog is built before its click, so the row can be filled while the window does not
// exist yet. The settings and the tab stops outlive a run because the actions own them; the
// dialogs reach them through pointers. The input box keeps nothing and starts afresh at each
// click.
const PointT<float> kButtonSize(112, 20);

// What the paged dialog's pages set, kept between its runs.
struct GallerySettings {
    bool openLast = false;
    bool rulers = true;
};

// A settings page of the paged dialog: a check box under a line of text,
// showing one of the settings; OK stores it, Cancel leaves it.
class CheckboxPage : public UI_PageBase {
public:
    // The setting is read once, here, so a page shows the value of the moment it was built; the
    // paged dialog's action builds new pages at each click for that reason. The page keeps the
    // pointer, so the setting must outlive it.
    CheckboxPage(unsigned long id, const UTF16String& name, const UTF16String& text, const UTF16String& option,
                 bool* setting)
        : UI_PageBase(id, name), mRoot(new zarnui::ui::UI_SubView), mSetting(setting)
    {
        mRoot->UI_SetLocalRectF(RectT<float>(0, 0, 380, 120));
        intrusive_ptr<UI_StaticText> line(new UI_StaticText);
        line->SetValue(text);
        line->UI_SetLocalRectF(RectT<float>(10, 10, 360, 18));
        line->UI_Show(true);
        mRoot->ChildPushBack(line);
        mBox = intrusive_ptr<UI_Checkbox>(new UI_Checkbox);
        mBox->SetText(option);
        mBox->SetValue(*setting ? zarnui::controls::kCheckboxValueOn : zarnui::controls::kCheckboxValueOff);
        mBox->UI_SetLocalRectF(RectT<float>(10, 40, 300, 18));
        mBox->UI_Show(true);
        mRoot->ChildPushBack(mBox);
    }

    intrusive_ptr<UI_Node> GetRoot() override { return mRoot; }
    // The only place that writes the setting; a check box value other than on is stored as false.
    void ProcessOK() override { *mSetting = mBox->GetValue() == zarnui::controls::kCheckboxValueOn; }
    // Nothing to undo: until OK, a click changes the check box and not the setting.
    void ProcessCancel() override {}

private:
    intrusive_ptr<zarnui::ui::UI_SubView> mRoot;
    intrusive_ptr<UI_Checkbox> mBox;
    // Not owned; it points into the GallerySettings that the button's action keeps alive.
    bool* mSetting;
};

// The stops the tab-stop dialog edits, kept between its runs.
class DialogStops : public TabStopClientInterface {
public:
    DialogStops()
    {
        mStops.push_back({TabStopInfo::kJustifyLeft, 60});
        mStops.push_back({TabStopInfo::kJustifyRight, 240});
    }
    // An index outside the list throws std::out_of_range; a negative one does too, as it becomes a
    // huge unsigned number.
    TabStopInfo GetTabStop(int index) override { return mStops.at(std::size_t(index)); }
    // An index equal to the count appends. With the two starting stops, index 1 replaces the
    // second, index 2 adds a third and index 3 throws. The stops stay in index order and are not
    // sorted by position.
    void SetTabStop(int index, TabStopInfo::JustificationType type, float position) override
    {
        const TabStopInfo stop = {type, position};
        if (std::size_t(index) == mStops.size())
            mStops.push_back(stop);
        else
            mStops.at(std::size_t(index)) = stop;
    }
    // The index must name an existing stop. Those after it move down by one: removing stop 0 of
    // two makes the old stop 1 the new stop 0.
    void RemoveTabStop(int index) override { mStops.erase(mStops.begin() + index); }
    int GetTabStopCount() override { return int(mStops.size()); }

private:
    std::vector<TabStopInfo> mStops;
};

// The window the button is in, which owns the dialog, and its supplier.
struct Owner {
    // Both pointers are borrowed from the window's tree and are meant for use during one click.
    UI_Node* window;
    const SupplierInterface* supplier;
};

// Call this at the click, not while the row is being filled: the button joins the window's tree
// only after the section's fill function has returned, so before that its root would not be the
// window.
Owner OwnerOf(UI_Node* button)
{
    UI_Node* root = button->UI_GetRootNode();
    return Owner{root, root->UI_GetDrawSupplier()};
}

// A button of the row; the action runs when it is clicked.
void AddDialogButton(SectionGrid& grid, const wchar_t* label, const wchar_t* caption,
                     std::function<UTF16String(UI_Node*)> action)
{
    intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    button->SetText(UTF16String(label));
    button->UI_SetLocalRectF(RectT<float>(0, 0, kButtonSize.x, kButtonSize.y));
    button->UI_Show(true);
    // Plain pointers, because the button holds this listener: a counted pointer to the button
    // inside it would form a cycle and the button would never be freed. The grid must outlive the
    // button.
    SectionGrid* g = &grid;
    UI_TextButton* self = button.get();
    button->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([g, self, action](UI_Message*) {
        // The action returns only after its dialog has closed, so the status line keeps its former
        // text while the dialog is open.
        g->Report(action(self));
    }));
    grid.Add(button, kButtonSize, UTF16String(caption));
}

UTF16String Answered(const wchar_t* what, const wchar_t* how) { return UTF16String(std::wstring(what) + L": " + how); }

} // namespace

void FillDialogs(SectionGrid& grid)
{
    AddDialogButton(grid, L"Message box", L"Yes, No and Cancel", [](UI_Node* b) {
        const Owner o = OwnerOf(b);
        const UI_MessageBox::Button answer = zarnui::dialogs::messagebox::Messagebox(
            o.supplier, UTF16String(L"Gallery"), UTF16String(L"Save the changes to the gallery?"),
            UI_MessageBox::kButtonYes | UI_MessageBox::kButtonNo | UI_MessageBox::kButtonCancel,
            UI_MessageBox::kButtonYes, UI_MessageBox::kIconCaution, intrusive_ptr<UI_Node>(o.window));
        // Any answer but Yes and No counts as Cancel.
        return Answered(L"Message box", answer == UI_MessageBox::kButtonYes  ? L"Yes"
                                        : answer == UI_MessageBox::kButtonNo ? L"No"
                                                                             : L"Cancel");
    });
    AddDialogButton(grid, L"Input box", L"OK needs a name", [](UI_Node* b) {
        const Owner o = OwnerOf(b);
        // Serves as the suggested text and, after OK, as the answer; after Cancel it is not read.
        UTF16String name(L"Untitled");
        const bool ok = zarnui::dialogs::SimpleInputBox(o.supplier, UTF16String(L"Gallery"),
                                                        UTF16String(L"Name of the new page:"), name, false, o.window,
                                                        false, 260, 0);
        return ok ? UTF16String(L"Input box: OK, \"" + std::wstring(name.begin(), name.end()) + L"\"")
                  : Answered(L"Input box", L"Cancel");
    });
    // Shared, because the action outlives this function and std::function may copy it: every copy
    // must see the same settings, and the pages' pointers into them must stay valid.
    std::shared_ptr<GallerySettings> settings(new GallerySettings);
    AddDialogButton(grid, L"Paged dialog", L"Two settings pages", [settings](UI_Node* b) {
        const Owner o = OwnerOf(b);
        intrusive_ptr<UI_PagedDialog> dialog(new UI_PagedDialog(o.supplier, UTF16String(L"Preferences"), o.window));
        dialog->AddPage(intrusive_ptr<UI_PageBase>(
            new CheckboxPage(1, UTF16String(L"General"), UTF16String(L"Settings for every document."),
                             UTF16String(L"Open the last document at start"), &settings->openLast)));
        dialog->AddPage(intrusive_ptr<UI_PageBase>(
            new CheckboxPage(2, UTF16String(L"Display"), UTF16String(L"How documents look on screen."),
                             UTF16String(L"Show rulers"), &settings->rulers)));
        // This is the id given to the General page above, written in the type of the page ids.
        dialog->SetActivePage(1ul);
        dialog->RunModalAndProcessResponse();
        // Response 1 is taken as OK. The rulers text comes from the stored setting, not from the
        // check box, so after a Cancel it tells the value from before the run.
        std::wstring text = dialog->GetResponse() == 1 ? L"Paged dialog: OK" : L"Paged dialog: Cancel";
        text += std::wstring(L", rulers ") + (settings->rulers ? L"shown" : L"hidden");
        return UTF16String(text);
    });
    AddDialogButton(grid, L"Progress dialog", L"Cancellable", [](UI_Node* b) {
        const Owner o = OwnerOf(b);
        intrusive_ptr<UI_ProgressDialog> dialog(new UI_ProgressDialog(
            o.supplier, UTF16String(L"Copying"), UTF16String(L"Copying 100 files"), o.window, false, true));
        dialog->BeginModal();
        const unsigned long total = 100;
        unsigned long done = 0;
        // The end is included so that the bar gets to 100 of 100: that makes 101 steps, at least a
        // second and a half with the 15 ms sleeps. The test before each step stops the work once
        // the user has ended the dialog.
        for (; done <= total && !dialog->HasEnded(); ++done) {
            dialog->SetProgress(done, total);
            // Lets the dialog handle its waiting messages; without this call in each step a click
            // on Cancel would go unnoticed while the loop runs.
            dialog->ModalDuring();
            Sleep(15);
        }
        // Read before EndModal, so that an ended dialog here means the user ended it and not this
        // function.
        const bool cancelled = dialog->HasEnded();
        // BeginModal needs its EndModal only when the dialog has not ended already.
        if (!cancelled)
            dialog->EndModal();
        return cancelled ? UTF16String(L"Progress dialog: cancelled at " + std::to_wstring(done * 100 / total) + L"%")
                         : UTF16String(L"Progress dialog: done");
    });
    // One object for all runs, held by the action, so the next run starts from the stops the last
    // one left.
    intrusive_ptr<DialogStops> stops(new DialogStops);
    AddDialogButton(grid, L"Tab stops", L"Tab-stop ruler", [stops](UI_Node* b) {
        const Owner o = OwnerOf(b);
        intrusive_ptr<UI_TabStopDialog> dialog(new UI_TabStopDialog(stops, o.supplier, UTF16String(L"Tab Stops"),
                                                                    PointT<float>(0, 0), 0, o.window));
        dialog->RunModal();
        // The stops are counted after the dialog has closed, so the number is what the run left in
        // the list: 2 if the starting stops were not added to or removed.
        return UTF16String(std::wstring(dialog->GetResponse() == 1 ? L"Tab stops: OK, " : L"Tab stops: Cancel, ") +
                           std::to_wstring(stops->GetTabStopCount()) + L" stops");
    });
}

} // namespace gallery
