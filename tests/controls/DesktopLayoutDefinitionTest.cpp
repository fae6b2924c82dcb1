// A tree read from a layout definition in the library's resources works in a
// real window as the same controls made in code do: a text button and a
// check box in a layout view paint pixel for pixel what their twins made in
// code paint beside them, the button found through the id map reaches the
// host's listener when clicked, the check box toggles under a click, and
// trees built from the definition and destroyed again give back every
// native object and node.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"

#include "ResourceManager.h"
#include "UI_ButtonAdapters.h"
#include "UI_Checkbox.h"
#include "UI_LayoutView.h"
#include "UI_NodeArchive.h"
#include "UI_StructuralAdapters.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace zarntest;
using namespace zarnui::ui;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_TextButton;

namespace {

int gLiveNodes = 0;
typedef LiveCounted<UI_LayoutView, &gLiveNodes> CountedView;
typedef LiveCounted<UI_TextButton, &gLiveNodes> CountedButton;
typedef LiveCounted<UI_Checkbox, &gLiveNodes> CountedCheckbox;

const wchar_t kFormName[] = L"form";

// A row of a text button "Apply" and a check box "Remember me"; the
// nodes are the caller's, so that a leak round can count them.
struct Form {
    intrusive_ptr<UI_LayoutView> view;
    intrusive_ptr<UI_TextButton> button;
    intrusive_ptr<UI_Checkbox> box;
};

Form MakeForm(UI_LayoutView* view, UI_TextButton* button, UI_Checkbox* box)
{
    Form form = {view, button, box};
    form.view->UI_SetLocalRectF(RectT<float>(0, 0, 220, 30));
    form.button->UI_SetNodeID("apply");
    form.button->SetText(UTF16String(L"Apply"));
    form.button->UI_SetLocalRectF(RectT<float>(4, 4, 80, 22));
    form.box->UI_SetNodeID("remember");
    form.box->SetText(UTF16String(L"Remember me"));
    form.box->SetValue(zarnui::controls::kCheckboxValueOff);
    form.box->UI_SetLocalRectF(RectT<float>(96, 7, 120, 16));
    for (UI_Node* node : {static_cast<UI_Node*>(view), static_cast<UI_Node*>(button), static_cast<UI_Node*>(box)})
        node->UI_Show(true);
    form.view->ChildPushBack(form.button);
    form.view->ChildPushBack(form.box);
    return form;
}

Form MakeFormInCode() { return MakeForm(new UI_LayoutView, new UI_TextButton, new UI_Checkbox); }

// The form written through the adapters, every node under a class name that
// a host's factory may answer with a node of its own.
std::string FormDefinition()
{
    MakeLibraryAdapters();
    const Form form = MakeFormInCode();
    intrusive_ptr<UI_NodeTag> root(new UI_NodeTag(form.view, GetUI_LayoutViewAdapter(), UTF16String(L"view")));
    intrusive_ptr<UI_NodeTag> button(new UI_NodeTag(form.button, GetUI_TextButtonAdapter(), UTF16String(L"button")));
    intrusive_ptr<UI_NodeTag> box(new UI_NodeTag(form.box, GetUI_CheckboxAdapter(), UTF16String(L"box")));
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive(nullptr, true));
    archive->BuildFromRootNode(root, UI_NodeIDNames());
    return archive->GetAsXML();
}

// The library's resources as a host hands them in: one definition of type
// "xml" under its name.
class FormResources : public zarnui::utility::ResourceManager {
public:
    FormResources() : mDefinition(FormDefinition()) {}
    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        if (name != UTF16String(kFormName) || type != UTF16String(L"xml"))
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(mDefinition.begin(), mDefinition.end());
    }
    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        return name == UTF16String(kFormName) && type == UTF16String(L"xml");
    }
    void DisplayCursor(int) const override {}

private:
    std::string mDefinition;
};

// Makes counted nodes for the class names of the definition.
intrusive_ptr<UI_Node> CountedNodeFor(const UTF16String& className)
{
    if (className == UTF16String(L"view"))
        return intrusive_ptr<UI_Node>(new CountedView);
    if (className == UTF16String(L"button"))
        return intrusive_ptr<UI_Node>(new CountedButton);
    if (className == UTF16String(L"box"))
        return intrusive_ptr<UI_Node>(new CountedCheckbox);
    return intrusive_ptr<UI_Node>();
}

template <class T>
T* Find(const UI_NodeIDMap& ids, const char* id)
{
    const UI_NodeIDMap::const_iterator found = ids.find(id);
    return found == ids.end() ? nullptr : dynamic_cast<T*>(found->second);
}

const RectT<float> kReadAt(10, 10, 0, 0);
const RectT<float> kMadeAt(10, 60, 0, 0);

// The form read from the resources at kReadAt, and beside it, at kMadeAt,
// the same form made in code and given the rectangles the read form's layout
// chose.
class DesktopLayoutDefinition : public DesktopHostFixture {
protected:
    DesktopLayoutDefinition()
    {
        CreateHost(L"layout definition");
        ids["stale"] = nullptr;
        read = UI_NodeBuilder::LoadViewFromXML(resources, supplier.get(), UTF16String(kFormName), ids,
                                               UI_NodeFactory());
        button = Find<UI_TextButton>(ids, "apply");
        box = Find<UI_Checkbox>(ids, "remember");
        if (read && button && box) {
            made = MakeFormInCode();
            made.button->UI_SetLocalRectF(button->UI_GetLocalRectF(true));
            made.box->UI_SetLocalRectF(box->UI_GetLocalRectF(true));
            const RectT<float> size = read->UI_GetLocalRectF(false);
            AddToHost(read, RectT<float>(kReadAt.left, kReadAt.top, size.width, size.height));
            AddToHost(made.view, RectT<float>(kMadeAt.left, kMadeAt.top, size.width, size.height));
            button->NotifyWhenChanged(ChangedLogger(&log));
        }
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 400, 250);
        PumpFor(50);
    }
    ~DesktopLayoutDefinition() override
    {
        ids.clear();
        CloseHost();
    }

    // What the pixels inside the control at the offset show against those
    // inside its twin: how many differ from the twin's and how many from the
    // window's white.
    struct Comparison {
        long differFromTwin = 0;
        long differFromWhite = 0;
    };
    Comparison Compare(const UI_Node& control) const
    {
        const RectT<float> r = control.UI_GetLocalRectF(true);
        Comparison c;
        for (long y = 0; y < long(r.height); ++y)
            for (long x = 0; x < long(r.width); ++x) {
                const int rx = int(kReadAt.left + r.left) + int(x), ry = int(kReadAt.top + r.top) + int(y);
                const int mx = int(kMadeAt.left + r.left) + int(x), my = int(kMadeAt.top + r.top) + int(y);
                const unsigned pixel = pixels->At(rx, ry);
                c.differFromTwin += pixel != pixels->At(mx, my);
                c.differFromWhite += pixel != 0xFFFFFFu;
            }
        return c;
    }

    FormResources resources;
    UI_NodeIDMap ids;
    intrusive_ptr<UI_Node> read;
    UI_TextButton* button = nullptr;
    UI_Checkbox* box = nullptr;
    Form made;
    Log log;
};

} // namespace

TEST_F(DesktopLayoutDefinition, TheReadFormPaintsAsTheFormMadeInCode)
{
    ASSERT_TRUE(read);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(0u, ids.count("stale")); // the map holds the new tree's ids only
    EXPECT_EQ(UTF16String(L"Apply"), button->GetText());
    EXPECT_EQ(UTF16String(L"Remember me"), box->GetText());
    Capture();
    const struct {
        const char* name;
        const UI_Node* control;
    } cases[] = {{"text button", button}, {"check box", box}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectT<float> r = c.control->UI_GetLocalRectF(false);
        ASSERT_GT(r.width * r.height, 100.0f);
        const Comparison comparison = Compare(*c.control);
        EXPECT_EQ(0, comparison.differFromTwin);
        // Frame, face, box and label: a good part of the control is ink.
        EXPECT_GT(comparison.differFromWhite, long(r.width * r.height / 20));
    }
}

TEST_F(DesktopLayoutDefinition, AClickOnTheButtonReachesTheHostAndAClickOnTheBoxTogglesIt)
{
    ASSERT_TRUE(read);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, box);
    const RectT<float> b = button->UI_GetLocalRectF(false);
    MovePointerOnto(*button, b.width / 2, b.height / 2);
    PressUntilCaptured(manager);
    ReleaseUntilUncaptured(manager);
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(0u, log[0].find("changed "));

    const zarnui::controls::CheckboxValue before = box->GetValue();
    MovePointerOnto(*box, 7, 8);
    PressUntilCaptured(manager);
    ReleaseUntilUncaptured(manager);
    ASSERT_TRUE(PumpUntil([&] { return box->GetValue() != before; }));
    EXPECT_EQ(zarnui::controls::kCheckboxValueOn, box->GetValue());
}

TEST_F(DesktopLayoutDefinition, TreesBuiltFromTheDefinitionAndDestroyedGiveBackWhatTheyTook)
{
    const int kRounds = 200;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        UI_NodeIDMap roundIDs;
        intrusive_ptr<UI_Node> tree = UI_NodeBuilder::LoadViewFromXML(
            resources, supplier.get(), UTF16String(kFormName), roundIDs, &CountedNodeFor);
        ASSERT_TRUE(tree);
        ASSERT_EQ(3, gLiveNodes);
        ASSERT_NE(nullptr, Find<CountedButton>(roundIDs, "apply"));
        window->ChildPushBack(tree);
        tree.reset();
        roundIDs.clear();
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveNodes, rounds)) << "round " << round;
    }
}
