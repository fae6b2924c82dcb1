// The tab-stop dialog built from the library's definition, never shown: the
// left justify button starts down, clicks keep exactly one down and hand its
// justification to the ruler (seen through the stops a press on the ruler
// adds to the host's client), each face paints the ruler's marker, a dialog
// without a client, what a host or a definition gets wrong, and rounds that
// give back the client and every native object.
#include "../controls/RecordingDrawing.h"
#include "../ui/DialogTestSupport.h"
#include "../ui/EventTestSupport.h"

#include "TabStopHostSupport.h"

#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "TestSupport.h"
#include "UI_Button.h"
#include "UI_ControlMessages.h"
#include "UI_TabStopDialog.h"
#include "UI_TabStopRuler.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_Button;
using zarnui::controls::UI_ControlView;
using zarnui::controls::UI_OwnerDrawButton;
using zarnui::controls::UI_TabStop;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_TabStopDialog;

namespace {

typedef TabStopInfo::JustificationType Justification;
const char* const kJustifyIDs[] = {"LeftAlign", "CenterAlign", "RightAlign"};

// Hands a message to a control's changed listeners as the control itself
// would, with whatever subject the test chooses.
struct ChangedListenersOf : UI_ControlView {
    static void Send(UI_ControlView& control, zarnui::ui::UI_Message* message)
    {
        SendControlMessages((control.*(&ChangedListenersOf::GetChangedListeners))(), message);
    }
};

// The library's definition, edited: a host's resources that replace texts
// of it, matched as the library's resources are.
class EditedDefinition : public zarnui::utility::ResourceManager {
public:
    explicit EditedDefinition(std::vector<std::pair<std::string, std::string>> edits) : mEdits(std::move(edits)) {}
    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance()).GetBinary(name, type, out);
        std::string text(out->begin(), out->end());
        for (const auto& edit : mEdits) {
            const std::size_t at = text.find(edit.first);
            if (at != std::string::npos)
                text.replace(at, edit.first.size(), edit.second);
        }
        out->assign(text.begin(), text.end());
    }
    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        return zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance()).HasBinary(name, type);
    }
    void DisplayCursor(int) const override {}

private:
    std::vector<std::pair<std::string, std::string>> mEdits;
};

// A host whose resources hold nothing.
class NoResources : public zarnui::utility::ResourceManager {
public:
    void GetBinary(const UTF16String&, const UTF16String&, std::vector<char>*) const override
    {
        zarnui::utility::ThrowUnableToAccessResource();
    }
    bool HasBinary(const UTF16String&, const UTF16String&) const override { return false; }
    void DisplayCursor(int) const override {}
};

// The host's node manager, whose resources a test may replace.
class HostNodeManager : public DialogNodeManager {
public:
    using DialogNodeManager::SetResourceManager;
};

class TabStopDialogTest : public ::testing::Test {
protected:
    TabStopDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()), stops(new HostStops) { EnsureWindowClass(); }
    ~TabStopDialogTest() override { manager.EndInputCapture(true); }

    intrusive_ptr<UI_TabStopDialog> Make(intrusive_ptr<TabStopClientInterface> client)
    {
        return intrusive_ptr<UI_TabStopDialog>(new UI_TabStopDialog(
            client, supplier.get(), UTF16String(L"Tabs"), PointT<float>(60, 50), 0, nullptr));
    }

    static UI_Button* Justify(UI_TabStopDialog& dialog, int index)
    {
        return dialog.GetNodeForIDAs<UI_Button>(kJustifyIDs[index]);
    }
    static std::string Values(UI_TabStopDialog& dialog)
    {
        std::string out;
        for (int i = 0; i < 3; ++i)
            out += std::to_string(int(Justify(dialog, i)->GetValue()));
        return out;
    }
    // A click as the button's capture completes one: a toggle button
    // performs with the state it shows while pressed.
    static void Click(UI_Button& button) { button.PerformAction(!button.GetDownState(), 0); }

    // The justification of the stop a press and release at x in the ruler's
    // top band adds to the client; -1 when no stop came.
    int StopAddedAt(UI_TabStopDialog& dialog, float x)
    {
        const std::size_t before = stops->stops.size();
        const RectT<float> ruler = dialog.GetNodeForID("TabStop")->UI_GetLocalRectF(true);
        dialog.UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, ruler.left + x, ruler.top + 4), false);
        dialog.UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, ruler.left + x, ruler.top + 4), false);
        manager.EndInputCapture(true);
        if (stops->stops.size() != before + 1)
            return -1;
        return int(stops->stops.back().justification);
    }

    HostNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<HostStops> stops;
};

} // namespace

TEST_F(TabStopDialogTest, MadeWithTheLeftButtonDownOverTheHostsStops)
{
    const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
    EXPECT_EQ("100", Values(*dialog));
    EXPECT_EQ("Tabs", dialog->UI_GetNodeID());
    RECT client = {};
    GetClientRect(dialog->GetPlatformWindow(false), &client);
    EXPECT_EQ(350, client.right);
    EXPECT_EQ(149, client.bottom);
    // The definition's OK and Cancel answer the dialog; OK is its default.
    EXPECT_EQ(dialog->GetNodeForID("OKButton"), dialog->GetOkButton());
    EXPECT_EQ(dialog->GetNodeForID("CancelButton"), dialog->GetCancelButton());
    EXPECT_TRUE(dialog->GetOkButton()->GetDefaultAppearance());
    // Labels localised; the odd indents of the definition read back (a
    // centred label does not use them).
    const std::pair<const char*, const wchar_t*> labels[] = {{"OKButton", L"OK"}, {"CancelButton", L"Cancel"}};
    for (const auto& label : labels) {
        UI_TextButton* button = dialog->GetNodeForIDAs<UI_TextButton>(label.first);
        EXPECT_EQ(UTF16String(label.second), button->GetText());
        EXPECT_EQ(-1.07374e+8f, button->GetTextIndent());
    }
    // The popup of the ruler belongs to the dialog, so the modal run lets
    // input reach it.
    UI_TabStop* ruler = dialog->GetNodeForIDAs<UI_TabStop>("TabStop");
    ASSERT_NE(nullptr, ruler->GetJustificationPopupWindow());
    EXPECT_EQ(static_cast<zarnui::ui::UI_Window*>(dialog.get()), ruler->GetJustificationPopupWindow()->GetOwner());
    // The ruler works on the host's stops, with its own first tool.
    EXPECT_EQ(int(TabStopInfo::kJustifyLeft), StopAddedAt(*dialog, 120));
    ASSERT_EQ(1u, stops->stops.size());
    EXPECT_EQ(120.0f, stops->stops[0].position);
}

TEST_F(TabStopDialogTest, ClicksKeepExactlyOneButtonDownAndTellTheRulerItsJustification)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
        const char* values;
        int tool;
    };
    const Case cases[] = {
        {"Right while Left is down", {2}, "001", 2},
        {"Centre", {1}, "010", 1},
        {"the down button clicked again stays down", {0}, "100", 0},
        {"Right, then Right again", {2, 2}, "001", 2},
        {"Centre, Right, back to Left", {1, 2, 0}, "100", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stops->stops.clear();
        const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
        for (int i : c.clicks)
            Click(*Justify(*dialog, i));
        EXPECT_EQ(c.values, Values(*dialog));
        EXPECT_EQ(c.tool, StopAddedAt(*dialog, 80));
    }
}

TEST_F(TabStopDialogTest, ReleasingTheDownButtonTellsTheRulerTheSameJustificationAgain)
{
    const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
    Click(*Justify(*dialog, 2));
    // Someone else changed the ruler's tool behind the buttons' back.
    dialog->GetNodeForIDAs<UI_TabStop>("TabStop")->SetJustificationTool(TabStopInfo::kJustifyCenter);
    Click(*Justify(*dialog, 2));
    EXPECT_EQ("001", Values(*dialog));
    EXPECT_EQ(int(TabStopInfo::kJustifyRight), StopAddedAt(*dialog, 60));
}

TEST_F(TabStopDialogTest, EachFacePaintsTheRulersMarkerFiveRightAndThreeBelowItsCorner)
{
    const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kJustifyIDs[i]);
        Recording face, hand;
        Justify(*dialog, i)->UI_Draw(&face.context);
        DrawTabStopMarker(&hand.context, Justification(i), 5, 1, 3, false, false);
        const std::vector<const SurfaceCall*> drawn = face.surface.Of(SurfaceCall::kStroke);
        const std::vector<const SurfaceCall*> marker = hand.surface.Of(SurfaceCall::kStroke);
        ASSERT_EQ(2u, marker.size());
        // The marker's two strokes in black, one after the other, among the
        // push button's own.
        bool found = false;
        for (std::size_t at = 0; at + 1 < drawn.size() && !found; ++at)
            found = drawn[at]->path == marker[0]->path && drawn[at + 1]->path == marker[1]->path &&
                    drawn[at]->colour == ColorRGBA(0, 0, 0, 1) && drawn[at + 1]->colour == ColorRGBA(0, 0, 0, 1);
        EXPECT_TRUE(found);
        // A push button's frame and face around it.
        EXPECT_FALSE(face.surface.Of(SurfaceCall::kShade).empty() && face.surface.Of(SurfaceCall::kFill).empty());
    }
}

// Decided: a dialog without a client is no mistake. Its ruler shows the bare
// scale and ignores presses until the host hands it a client.
TEST_F(TabStopDialogTest, WithoutAClientTheRulerWaitsForOne)
{
    const intrusive_ptr<UI_TabStopDialog> dialog = Make(intrusive_ptr<TabStopClientInterface>());
    Click(*Justify(*dialog, 1));
    EXPECT_EQ(-1, StopAddedAt(*dialog, 90));
    Recording drawn;
    dialog->GetNodeForIDAs<UI_TabStop>("TabStop")->UI_Draw(&drawn.context);
    EXPECT_FALSE(drawn.surface.calls.empty());

    dialog->GetNodeForIDAs<UI_TabStop>("TabStop")->SetClientInterface(stops);
    EXPECT_EQ(int(TabStopInfo::kJustifyCenter), StopAddedAt(*dialog, 90));
}

TEST_F(TabStopDialogTest, MistakesRaiseAndLeaveTheButtonsAsTheyWere)
{
    const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
    Click(*Justify(*dialog, 2));
    UI_TextButton* ok = dialog->GetNodeForIDAs<UI_TextButton>("OKButton");
    const intrusive_ptr<UI_OwnerDrawButton> stranger(new UI_OwnerDrawButton);
    stranger->SetValue(zarnui::controls::kButtonValueDown);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a change of a text button",
         [&] {
             zarnui::controls::UI_ControlChangedMessage message(*ok);
             ChangedListenersOf::Send(*Justify(*dialog, 0), &message);
         }},
        {"a change of an owner-drawn button that is none of the three",
         [&] {
             zarnui::controls::UI_ControlChangedMessage message(*stranger);
             ChangedListenersOf::Send(*Justify(*dialog, 0), &message);
         }},
        {"no message", [&] { ChangedListenersOf::Send(*Justify(*dialog, 1), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 21));
        EXPECT_EQ("001", Values(*dialog));
        EXPECT_EQ(int(TabStopInfo::kJustifyRight), StopAddedAt(*dialog, 40 + 40 * int(&c - cases)));
    }
}

TEST_F(TabStopDialogTest, ADialogThatCannotBeMadeRaisesAndGivesEverythingBack)
{
    Make(stops); // fonts and caches the library keeps for good
    const NativeObjectSnapshot before;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    typedef std::vector<std::pair<std::string, std::string>> Edits;
    struct Case {
        const char* name;
        zarnui::utility::ResourceManager* resources;
        PointT<float> position;
        long code;
    };
    const Case cases[] = {
        {"resources without the definition", new NoResources, PointT<float>(0, 0), 20},
        {"a definition without the right button",
         new EditedDefinition(Edits{{"<string>RightAlign</string>", "<string>Right</string>"}}), PointT<float>(0, 0),
         21},
        {"the ruler's id on a button",
         new EditedDefinition(Edits{{"<string>TabStop</string>", "<string>Ruler</string>"},
                                    {"<string>CenterAlign</string>", "<string>TabStop</string>"}}),
         PointT<float>(0, 0), 21},
        {"a position that is no number", new EditedDefinition(Edits()), PointT<float>(nan, 0), 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.SetResourceManager(c.resources);
        EXPECT_TRUE(RaisesError(
            [&] { UI_TabStopDialog dialog(stops, supplier.get(), UTF16String(L"Tabs"), c.position, 0, nullptr); },
            105, c.code));
    }
    manager.SetResourceManager(new zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance()));
    stops.reset();
    EXPECT_EQ(0, HostStops::Live());
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

TEST_F(TabStopDialogTest, ManyDialogsMadeUsedAndDestroyedGiveBackTheClientAndEveryNativeObject)
{
    Make(stops);
    const NativeObjectSnapshot before;
    for (int round = 0; round < 25; ++round) {
        const intrusive_ptr<UI_TabStopDialog> dialog = Make(stops);
        Click(*Justify(*dialog, round % 3));
        Recording drawn;
        Justify(*dialog, 1)->UI_Draw(&drawn.context);
        dialog->SetContentSize(PointT<float>(300 + round, 149));
    }
    stops.reset();
    EXPECT_EQ(0, HostStops::Live());
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

// Without a drawing supplier the ruler has no popup for the dialog to own;
// the buttons work all the same.
TEST_F(TabStopDialogTest, WithoutADrawingSupplierTheButtonsStillChooseTheJustification)
{
    const intrusive_ptr<UI_TabStopDialog> dialog(
        new UI_TabStopDialog(stops, nullptr, UTF16String(L"Tabs"), PointT<float>(0, 0), 0, nullptr));
    EXPECT_EQ(nullptr, dialog->GetNodeForIDAs<UI_TabStop>("TabStop")->GetJustificationPopupWindow());
    Click(*Justify(*dialog, 2));
    EXPECT_EQ("001", Values(*dialog));
    EXPECT_EQ(int(TabStopInfo::kJustifyRight), StopAddedAt(*dialog, 70));
}
