// Message boxes that are never shown: which buttons a mask makes and in what
// order, the default button, where the layout puts the icon, the message and
// the row (with and without an icon, widened by a minimum size, with no
// button at all), the tab order, the answers, the icons' pictures, what a
// host gets wrong, and create-destroy rounds that give back every native
// object.
#include "../ui/DialogTestSupport.h"

#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "SmartLayout.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "UI_Checkbox.h"
#include "UI_MessageBox.h"
#include "UI_MessageBoxes.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_MessageBox;
typedef RectT<float> RF;

namespace {

typedef UI_MessageBox MB;
const MB::Button kAll[] = {MB::kButtonOK,    MB::kButtonYes,   MB::kButtonYesToAll,
                           MB::kButtonNo,    MB::kButtonNoToAll, MB::kButtonAbort,
                           MB::kButtonRetry, MB::kButtonIgnore, MB::kButtonCancel};

// Opens the protected steps a subclass may call, and logs the Yes handler
// to show that the buttons reach overrides.
class OpenBox : public UI_MessageBox {
public:
    OpenBox(const zarnui::pinxel::SupplierInterface* supplier, int buttons, Button defaultButton, Icon icon,
            float minimumWidth = 0, float minimumHeight = 0,
            const UTF16String& message = UTF16String(L"Replace the file?"))
        : UI_MessageBox(supplier, UTF16String(L"zarnui test box"), message, buttons, defaultButton, icon,
                        intrusive_ptr<zarnui::ui::UI_Node>(), 0, minimumWidth, minimumHeight)
    {
    }
    using UI_MessageBox::UpdateTabOrder;
    std::vector<std::string> log;

protected:
    void YesButtonChanged(zarnui::controls::UI_ControlChangedMessage* message) override
    {
        log.push_back("yes");
        UI_MessageBox::YesButtonChanged(message);
    }
};
typedef intrusive_ptr<OpenBox> OpenBoxP;

std::string Text(const UTF16String& s) { return zarncore::utility::UTF16to8(s); }

// Texts of the container's buttons in child order.
std::vector<std::string> ButtonTexts(MB& box)
{
    std::vector<std::string> out;
    auto container = box.GetDialogViewContainer();
    for (unsigned i = 0; i < container->ChildSize(); ++i)
        if (auto* b = dynamic_cast<UI_TextButton*>(container->ChildGet(i).get()))
            out.push_back(Text(b->GetText()));
    return out;
}


class MessageBoxTest : public ::testing::Test {
protected:
    MessageBoxTest() : supplier(zarnui::pinxel::NewOSSupplier()) {}

    OpenBoxP Make(int buttons, MB::Button defaultButton, MB::Icon icon = MB::kIconNone, float minimumWidth = 0,
                  float minimumHeight = 0, const UTF16String& message = UTF16String(L"Replace the file?"))
    {
        return OpenBoxP(
            new OpenBox(supplier.get(), buttons, defaultButton, icon, minimumWidth, minimumHeight, message));
    }

    static PointT<long> Client(MB& box)
    {
        RECT r;
        GetClientRect(box.GetPlatformWindow(false), &r);
        return PointT<long>(r.right, r.bottom);
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
};

} // namespace

TEST_F(MessageBoxTest, TheMaskChoosesTheButtonsInTableOrder)
{
    struct Case {
        const char* name;
        int mask;
        MB::Button defaultButton;
        std::vector<std::string> row;
        const char* withDefaultLook; // null: none
    };
    const Case cases[] = {
        {"OK and Cancel", 257, MB::kButtonOK, {"OK", "Cancel"}, "OK"},
        {"default outside the mask", 257, MB::kButtonYes, {"OK", "Cancel"}, nullptr},
        {"Yes, No, Cancel", 2 | 8 | 256, MB::kButtonNo, {"Yes", "No", "Cancel"}, "No"},
        {"all nine", 511, MB::kButtonIgnore,
         {"OK", "Yes", "Yes To All", "No", "No To All", "Abort", "Retry", "Ignore", "Cancel"}, "Ignore"},
        {"bits beyond the nine ignored", 8 | 512 | 4096, MB::kButtonNo, {"No"}, "No"},
        {"no button", 0, MB::kButtonOK, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoxP box = Make(c.mask, c.defaultButton);
        EXPECT_EQ(c.row, ButtonTexts(*box));
        EXPECT_EQ("UI_MessageBox", box->UI_GetNodeID());
        for (MB::Button b : kAll) {
            intrusive_ptr<UI_TextButton> button = box->GetSpecificButton(b);
            ASSERT_EQ((c.mask & b) != 0, bool(button)) << b;
            if (!button)
                continue;
            // The id is the label as the user reads it.
            EXPECT_EQ(Text(button->GetText()), button->UI_GetNodeID());
            EXPECT_EQ(c.withDefaultLook && Text(button->GetText()) == c.withDefaultLook,
                      button->GetDefaultAppearance());
            EXPECT_TRUE(button->UI_WantsKeyboardFocus());
            EXPECT_TRUE(box->GetSpecificButtonButtonLayoutDecorator(b));
        }
        EXPECT_EQ(MB::kButtonCancel, box->GetResponse());
        EXPECT_EQ("Message", box->GetMessageStaticText()->UI_GetNodeID());
        EXPECT_EQ("Replace the file?", Text(box->GetMessageStaticText()->GetValue()));
    }
}

TEST_F(MessageBoxTest, LayoutPlacesIconMessageAndCentredRow)
{
    struct Case {
        const char* name;
        MB::Icon icon;
        int mask;
        float minimumWidth, minimumHeight;
    };
    const Case cases[] = {
        {"note icon, two buttons", MB::kIconNote, 257, 0, 0},
        {"no icon", MB::kIconNone, 257, 0, 0},
        {"minimum size beyond the layout", MB::kIconStop, 257, 700, 300},
        {"one button", MB::kIconCaution, 1, 0, 0},
        {"no button", MB::kIconNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wider than any row of the cases: only a minimum size leaves room
        // to spare, which the layouts hand on a unit at a time.
        OpenBoxP box = Make(c.mask, MB::kButtonOK, c.icon, c.minimumWidth, c.minimumHeight,
                            UTF16String(L"A file of that name is already in this folder. Replace it?"));
        const float slack = c.minimumWidth > 0 ? 2.0f : 0.0f;
        box->UpdateSmartLayout();
        const PointT<float> natural = box->GetSmartLayout()->GetInitialSize();
        const PointT<long> client = Client(*box);
        EXPECT_EQ(long(std::max(natural.x, c.minimumWidth)), client.x);
        EXPECT_EQ(long(std::max(natural.y, c.minimumHeight)), client.y);

        const RF text = box->GetMessageStaticText()->UI_GetLocalRectF(true);
        EXPECT_FLOAT_EQ(15.0f, text.top);
        if (c.icon == MB::kIconNone) {
            EXPECT_FALSE(box->GetIconImage());
            EXPECT_FALSE(box->GetIconLayoutDecorator());
            EXPECT_FLOAT_EQ(15.0f, text.left);
        } else {
            ASSERT_TRUE(box->GetIconImage());
            EXPECT_TRUE(box->GetIconLayoutDecorator());
            const RF icon = box->GetIconImage()->UI_GetLocalRectF(true);
            EXPECT_NEAR(15.0f, icon.left, slack);
            EXPECT_FLOAT_EQ(32.0f, icon.width);
            EXPECT_FLOAT_EQ(32.0f, icon.height);
            // 20 units between the icon and the message.
            EXPECT_NEAR(icon.left + icon.width + 20.0f, text.left, slack);
        }

        std::vector<RF> row;
        for (MB::Button b : kAll)
            if (intrusive_ptr<UI_TextButton> button = box->GetSpecificButton(b))
                row.push_back(button->UI_GetLocalRectF(true));
        if (row.empty()) {
            // Without a row the box ends 15 units below the message, plus
            // the margin.
            EXPECT_FLOAT_EQ(text.top + text.height + 15.0f + 15.0f, natural.y);
            continue;
        }
        for (size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(row[i].width, 80.0f);
            EXPECT_GE(row[i].height, 19.0f);
            EXPECT_GE(row[i].top, text.top + text.height + 15.0f);
            if (i > 0) {
                EXPECT_FLOAT_EQ(row[i - 1].left + row[i - 1].width + 25.0f, row[i].left);
            }
        }
        // Centred in the content (a wider minimum moves it along), the
        // margin kept below it.
        const float left = row.front().left;
        const float right = row.back().left + row.back().width;
        EXPECT_NEAR(float(client.x) / 2, (left + right) / 2, 1.0f);
        EXPECT_LE(row.front().top + row.front().height + 15.0f, float(client.y) + 0.5f);
    }
}

TEST_F(MessageBoxTest, RegisteredControlsJoinTheTabOrderWhereAsked)
{
    OpenBoxP box = Make(2 | 8 | 256, MB::kButtonNo);
    auto container = box->GetDialogViewContainer();
    auto add = [&](const char* id) {
        intrusive_ptr<UI_Checkbox> c(new UI_Checkbox);
        c->UI_SetNodeID(id);
        container->ChildPushBack(c);
        return c;
    };
    auto first = add("first");
    auto last = add("last");
    auto beyond = add("beyond");
    intrusive_ptr<UI_Checkbox> outside(new UI_Checkbox); // never in the container
    box->RegisterForKeyboardFocus(first, 0, false);
    box->RegisterForKeyboardFocus(last, -1, false);
    box->RegisterForKeyboardFocus(outside, 2, false);
    box->RegisterForKeyboardFocus(beyond, 99, true); // not entered
    box->RegisterForKeyboardFocus(intrusive_ptr<UI_Checkbox>(), 0, true);
    EXPECT_TRUE(beyond->UI_WantsKeyboardFocus());
    EXPECT_TRUE(outside->UI_WantsKeyboardFocus());

    box->UpdateTabOrder();
    std::vector<std::string> ids;
    for (unsigned i = 0; i < container->ChildSize(); ++i)
        ids.push_back(container->ChildGet(i)->UI_GetNodeID());
    // The list reads first, Yes, outside, No, Cancel, last: the control
    // outside the container keeps its place in the count.
    const std::vector<std::string> expected = {"first", "Yes", "Message", "No", "Cancel", "last", "beyond"};
    EXPECT_EQ(expected, ids);
}

TEST_F(MessageBoxTest, AnswersFollowButtonsDefaultAndCancel)
{
    struct Case {
        const char* name;
        int mask;
        MB::Button defaultButton;
        std::function<void(OpenBox&)> act;
        MB::Button response;
        std::vector<std::string> log;
    };
    auto press = [](MB::Button b) {
        return [b](OpenBox& box) { box.GetSpecificButton(b)->PerformAction(true, 0); };
    };
    const Case cases[] = {
        {"Retry pressed", 32 | 64 | 128, MB::kButtonRetry, press(MB::kButtonRetry), MB::kButtonRetry, {}},
        {"Yes reaches the override", 2 | 8, MB::kButtonNo, press(MB::kButtonYes), MB::kButtonYes, {"yes"}},
        {"default answer outside the mask", 257, MB::kButtonNoToAll, [](OpenBox& b) { b.DefaultCloseOk(); },
         MB::kButtonNoToAll, {}},
        {"cancel without a Cancel button", 1, MB::kButtonOK, [](OpenBox& b) { b.DefaultCloseCancel(); },
         MB::kButtonCancel, {}},
        {"disabled button gives nothing", 257, MB::kButtonOK,
         [](OpenBox& b) {
             b.GetSpecificButton(MB::kButtonOK)->SetDisabled(true);
             b.GetSpecificButton(MB::kButtonOK)->PerformAction(true, 0);
         },
         MB::kButtonCancel, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoxP box = Make(c.mask, c.defaultButton);
        c.act(*box);
        EXPECT_EQ(c.response, box->GetResponse());
        EXPECT_EQ(c.log, box->log);
    }

    // A button a host keeps after the box went answers nothing.
    intrusive_ptr<UI_TextButton> kept;
    {
        OpenBoxP box = Make(257, MB::kButtonOK);
        kept = box->GetSpecificButton(MB::kButtonOK);
        box->GetDialogViewContainer()->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(kept));
    }
    kept->PerformAction(true, 0);
}

TEST_F(MessageBoxTest, IconsDrawTheLibrarysPictures)
{
    const MB::Icon kinds[] = {MB::kIconStop, MB::kIconCaution, MB::kIconNote};
    for (MB::Icon kind : kinds) {
        SCOPED_TRACE(kind);
        intrusive_ptr<zarnui::controls::UI_StaticImage> icon =
            zarnui::dialogs::messagebox::CreateMessageboxIcon(kind, supplier.get());
        ASSERT_TRUE(icon);
        EXPECT_EQ(RectT<long>(0, 0, 32, 32), icon->GetImageRect());
        EXPECT_EQ(RectT<long>(0, 0, 32, 32),
                  zarnui::dialogs::messagebox::CreateMessageboxIcon_NoBrand(kind, supplier.get())->GetImageRect());
    }
    EXPECT_FALSE(zarnui::dialogs::messagebox::CreateMessageboxIcon(MB::kIconNone, supplier.get()));
    // A kind outside the enumeration, or no supplier to decode with: an icon
    // without a picture.
    EXPECT_EQ(RectT<long>(0, 0, 0, 0),
              zarnui::dialogs::messagebox::CreateMessageboxIcon(MB::Icon(7), supplier.get())->GetImageRect());
    EXPECT_EQ(RectT<long>(0, 0, 0, 0),
              zarnui::dialogs::messagebox::CreateMessageboxIcon(MB::kIconStop, nullptr)->GetImageRect());
}

TEST_F(MessageBoxTest, RefusesMinimumSizesThatAreNoSizes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float sizes[][2] = {{-1, 0}, {0, -0.5f}, {nan, 0}, {0, inf}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s[0]);
        SCOPED_TRACE(s[1]);
        EXPECT_TRUE(RaisesError([&] { Make(257, MB::kButtonOK, MB::kIconNone, s[0], s[1]); }, 105, 25));
        UTF16String value(L"kept");
        EXPECT_TRUE(RaisesError(
            [&] {
                zarnui::dialogs::SimpleInputBox(supplier.get(), UTF16String(L"t"), UTF16String(L"p"), value, false,
                                                nullptr, true, s[0], s[1]);
            },
            105, 25));
        EXPECT_EQ(UTF16String(L"kept"), value);
        EXPECT_FALSE(manager.HasModalWindow());
    }
}

TEST_F(MessageBoxTest, MnemonicCharactersUpperCase)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {{L"y", L"Y"}, {L"Y", L"Y"}, {L"\x00E4", L"\x00C4"}, {L"1", L"1"}, {L"", L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(UTF16String(c.in)));
        EXPECT_EQ(UTF16String(c.out), zarncore::utility::UpperCase(UTF16String(c.in)));
    }
}

TEST_F(MessageBoxTest, CreatedAndDestroyedBoxesGiveBackTheirObjects)
{
    auto round = [this] {
        OpenBoxP box = Make(511, MB::kButtonOK, MB::kIconCaution);
        box->UpdateSmartLayout();
    };
    round(); // the image cache and fonts settle once
    const NativeObjectSnapshot before;
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}
