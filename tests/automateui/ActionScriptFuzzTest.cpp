// Hostile scripts: a few thousand mutated copies of a valid script (bytes
// flipped, cut, ranges duplicated, markup and references inserted, huge
// texts), numbers that no recording holds (huge, negative, not a number),
// deep nesting and document types. Every read must answer true or false in
// good time, inject nothing, and queue only numbers a recording can hold.
#include "AutomationTestSupport.h"

#include "ActionSerializer.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "MutatedInputs.h"
#include "PropList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace zarntest;
using zarncore::PropList;
using zarnui::PointT;
using zarnui::UTF16String;
using namespace zarnui::automateui;

namespace {

// Two mouse actions, two keyboard actions and one of each menu kind, so that the number keys of
// every kind are there for the tests to replace. The context action gets no node, which covers the
// empty path.
ActionList SampleScript()
{
    ParentToChildIdContainer path;
    path.SetIdList({ChildIdentifier(ChildIdentifier::kTopLevelWindow, "MainWindow", -1),
                    ChildIdentifier(ChildIdentifier::kChild, "Panel", 0),
                    ChildIdentifier(ChildIdentifier::kChild, "OKButton", 2)});
    ActionList actions;
    intrusive_ptr<MouseAction> click(new MouseAction);
    click->SetActionType(MouseAction::kActionClick);
    click->SetButton(MouseAction::kButtonLeft);
    click->SetNumClicks(2);
    click->SetLocation(PointT<float>(12.5f, 7.25f));
    click->SetTimestamp(0.5);
    click->SetNodeIdentifier(path);
    actions.push_back(click);
    intrusive_ptr<MouseAction> wheel(new MouseAction(*click));
    wheel->SetActionType(MouseAction::kActionWheel);
    wheel->SetWheelDelta(-3);
    wheel->SetTimestamp(1.5);
    actions.push_back(wheel);
    intrusive_ptr<KeyboardAction> key(new KeyboardAction);
    key->SetActionType(KeyboardAction::kActionKeyStroke);
    key->SetKeyboardCode(-37);
    key->SetTimestamp(2.25);
    key->SetNodeIdentifier(path);
    actions.push_back(key);
    intrusive_ptr<KeyboardAction> typed(new KeyboardAction(*key));
    typed->SetActionType(KeyboardAction::kActionTypeChar);
    typed->SetKeyboardCode(-1);
    typed->SetKeyboardChar(0xE9);
    actions.push_back(typed);
    intrusive_ptr<MenuItemAction> menu(new MenuItemAction);
    MenuItemIdentifier identifier;
    identifier.SetMenuItemID(40001);
    identifier.SetSubMenuList({L"File", L"&Open..."});
    menu->SetMenuIdentifier(identifier);
    menu->SetTimestamp(3.0);
    menu->SetNodeIdentifier(path);
    actions.push_back(menu);
    intrusive_ptr<ContextMenuItemAction> context(new ContextMenuItemAction);
    context->SetMenuIdentifier(identifier);
    context->SetTimestamp(4.0);
    actions.push_back(context);
    return actions;
}

// What every queued action must keep to, whatever the file said.
::testing::AssertionResult WithinBounds(const ActionList& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action* a = actions[i].get();
        if (!a)
            return ::testing::AssertionFailure() << "a null action at " << i;
        const double t = a->GetTimestamp();
        // Both comparisons have to succeed, so a timestamp that is not a number fails too; the
        // locations below use the same negated form. 86400 is a day in seconds.
        if (!(t >= 0.0 && t <= 86400.0))
            return ::testing::AssertionFailure() << "timestamp " << t << " at " << i;
        if (const MouseAction* m = dynamic_cast<const MouseAction*>(a)) {
            const PointT<float> p = m->GetLocation();
            if (m->GetNumClicks() > 10 || m->GetWheelDelta() < -1000 || m->GetWheelDelta() > 1000 ||
                !(std::fabs(p.x) <= 32767.0f) || !(std::fabs(p.y) <= 32767.0f))
                return ::testing::AssertionFailure() << "mouse numbers out of bounds at " << i << ": clicks "
                                                     << m->GetNumClicks() << ", wheel " << m->GetWheelDelta()
                                                     << ", location " << p.x << ", " << p.y;
        } else if (const KeyboardAction* k = dynamic_cast<const KeyboardAction*>(a)) {
            const short code = k->GetKeyboardCode();
            // -1 means no key and is allowed. Any other code has to have a script number, because
            // 0 is what the conversion answers for a code without one.
            if (code != -1 && KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(code) == 0)
                return ::testing::AssertionFailure() << "a key no script number stands for: " << code;
        } else if (!dynamic_cast<const MenuAction*>(a)) {
            return ::testing::AssertionFailure() << "an action of no known kind at " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each read goes through the same steps: write the bytes to the file, start the guard,
// deserialize, then check the queue and the spy. The spy lives as long as the test, so it sees
// input sent by any of its reads.
class ActionScriptFuzz : public ::testing::Test {
protected:
    TempDir dir;
    const std::wstring path = dir.File(L"script.xml");
    ActionSerializer serializer;
    InjectorSpy spy; // any record sent fails the test
    HangGuard guard{std::chrono::seconds(20)};

    std::string Base()
    {
        EXPECT_TRUE(serializer.Serialize(SampleScript(), path));
        return ReadFileBytes(path);
    }

    // Reads the bytes as a script; true when the read answered true.
    bool Read(const std::string& bytes, const std::string& description)
    {
        WriteFileBytes(path, bytes);
        ActionList actions;
        guard.Start(description);
        bool answer = false;
        try {
            answer = serializer.Deserialize(path, actions);
        } catch (const std::exception& e) {
            // An exception is turned into a test failure here, so that the guard is still told the
            // read is over and the report names the input.
            ADD_FAILURE() << description << ": raised " << e.what();
        }
        guard.Done();
        // Checked even when the read answered false, since the events before a bad one stay in the
        // queue.
        EXPECT_TRUE(WithinBounds(actions)) << description;
        EXPECT_EQ(0u, spy.calls) << description << ": input was injected";
        return answer;
    }
};

} // namespace

TEST_F(ActionScriptFuzz, MutatedCopiesAnswerInGoodTimeAndQueueOnlyBoundedNumbers)
{
    const std::string base = Base();
    ASSERT_TRUE(Read(base, "the script itself"));
    MutatedInputs inputs(base, 20270101u);
    int readTrue = 0;
    const int kCopies = 3000;
    for (int i = 0; i < kCopies; ++i) {
        const std::string text = inputs.Next();
        readTrue += Read(text, inputs.Description());
        // Stops at the first failing copy, so the report is about one input and not thousands;
        // HasFailure also sees the non-fatal failures that Read adds.
        if (HasFatalFailure() || testing::Test::HasFailure())
            break;
    }
    // Most small mutations break the XML; some land in texts and still read.
    EXPECT_GT(readTrue, 0);
    // Together with the check above: if all copies read, the mutations changed nothing that
    // matters, and if none did, the code behind the XML parser was hardly reached.
    EXPECT_LT(readTrue, kCopies);
}

// Every number of the script replaced, in the file's own text, by one that
// no recording writes.
TEST_F(ActionScriptFuzz, NumberTextsNoRecordingWrites)
{
    const std::string base = Base();
    // Several of these miss a type by its range: 1e400 is too large for a double, 1e-46 too small
    // for a float, -2147483649 is one below the signed 32-bit minimum, 4294967296 one above the
    // unsigned maximum, and the row of nines exceeds 64 bits.
    const char* const numbers[] = {"nan", "-nan", "inf", "-inf", "1e400", "-1e400", "1e38", "-3.4e38",
                                   "99999999999999999999", "-2147483649", "4294967296", "-1", "-0", "",
                                   "0x10", "1e-46", " 7 ", "+5"};
    int replaced = 0;
    for (const char* element : {"<float", "<int"}) {
        for (std::size_t at = base.find(element); at != std::string::npos; at = base.find(element, at + 1)) {
            // The start tag ends at open and the next tag begins at close; the text between them
            // is all that is exchanged. A number stored as 12.5 thus becomes nan inside the same
            // element.
            const std::size_t open = base.find('>', at);
            const std::size_t close = base.find('<', open);
            for (const char* number : numbers)
                Read(base.substr(0, open + 1) + number + base.substr(close),
                     std::string(element) + " at " + std::to_string(at) + " as \"" + number + "\"");
            ++replaced;
        }
    }
    // If the element names changed, both searches would find nothing and the test would pass
    // without a single read; the count rules that out.
    EXPECT_GT(replaced, 20) << "every number of the sample was tried";
}

// The same with values of the right kinds, as another writer might store
// them: each number key of each event set to extremes.
TEST_F(ActionScriptFuzz, ExtremeValuesOfEveryNumberKey)
{
    ASSERT_TRUE(serializer.Serialize(SampleScript(), path));
    PropList script;
    zarncore::proplist::utils::LoadPropList(path, script);
    // Beside values far out of range, the four tables hold some just past a limit: 86400.5 for the
    // timestamp, 32767.5 for a location, 1001 for the wheel and 11 for the clicks. The smallest
    // int is written as a difference because 2147483648 does not fit an int.
    const double doubles[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, -0.0, 86400.5, 1e-320};
    const float floats[] = {std::nanf(""), HUGE_VALF, -HUGE_VALF, 3.4e38f, -3.4e38f, 32767.5f, -32768.0f};
    const std::int32_t ints[] = {-2147483647 - 1, 2147483647, -1, 0, 1001, -1001, 128, 4};
    const std::uint32_t uints[] = {0u, 11u, 4294967295u, 2147483648u};
    int tried = 0;
    // Visits the lists below the script and changes one value at a time. It is a std::function so
    // that it can call itself by name for the sub lists.
    std::function<void(PropList&, const std::string&)> walk = [&](PropList& list, const std::string& where) {
        for (const zarnui::UTF8String& key : list.GetKeys()) {
            const std::string name = where + "/" + key;
            auto tryValue = [&](auto set, const std::string& value) {
                // The list is a part of the script, so setting the value in place changes what is
                // written out, and assigning the copy afterwards undoes it. Without that, extremes
                // would pile up and a failure could not be traced to its key.
                PropList copy = list;
                set(list);
                WriteFileBytes(path, zarncore::proplist::utils::WritePropList(script));
                ActionList actions;
                guard.Start(name + " = " + value);
                serializer.Deserialize(path, actions);
                guard.Done();
                EXPECT_TRUE(WithinBounds(actions)) << name << " = " << value;
                list = copy;
                ++tried;
            };
            switch (list.GetKind(key)) {
            case PropList::kSubListValue: walk(*list.GetSubList(key), name); break;
            case PropList::kDoubleValue:
                for (double v : doubles)
                    tryValue([&](PropList& l) { l.SetDouble(key, v); }, std::to_string(v));
                break;
            case PropList::kFloatValue:
                for (float v : floats)
                    tryValue([&](PropList& l) { l.SetFloat(key, v); }, std::to_string(v));
                break;
            case PropList::kInt32Value:
                for (std::int32_t v : ints)
                    tryValue([&](PropList& l) { l.SetInt32(key, v); }, std::to_string(v));
                break;
            case PropList::kUInt32Value:
                for (std::uint32_t v : uints)
                    tryValue([&](PropList& l) { l.SetUInt32(key, v); }, std::to_string(v));
                break;
            default: break;
            }
        }
    };
    walk(script, "");
    EXPECT_GT(tried, 100);
    EXPECT_EQ(0u, spy.calls);
}

TEST_F(ActionScriptFuzz, DeepNestingAndDocumentTypes)
{
    const std::string base = Base();
    const std::size_t events = base.find("<key>EventList</key>");
    ASSERT_NE(std::string::npos, events);
    // Text inserted here lands just after the opening tag of the event list. Its key Deep names no
    // event, so at a depth the core accepts the real events still read.
    const std::size_t inside = base.find("<prop.list>", events) + std::strlen("<prop.list>");
    auto nested = [](int depth, bool closed) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<prop.pair><key>Deep</key><prop.list>";
            close += "</prop.list></prop.pair>";
        }
        return open + (closed ? close : std::string());
    };
    // A document type has to follow the XML declaration, so it is inserted after the closing ?> or
    // at the very start when there is none.
    const std::size_t declarationEnd = base.find("?>") == std::string::npos ? 0 : base.find("?>") + 2;
    // a stands for ten letters, and each entity from b to j for ten times the one before it. That
    // is nine steps, so j would stand for 10^9 copies of a, or 10^10 letters, from a text of under
    // a thousand bytes.
    std::string laughs = "<!DOCTYPE prop.map [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c)
        laughs += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        std::string refs;
        for (int i = 0; i < 10; ++i)
            refs += std::string("&") + char(c - 1) + ";";
        const std::string from = std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
        laughs.replace(laughs.find(from), from.size(), std::string("<!ENTITY ") + c + " \"" + refs + "\">");
    }
    laughs += "]>";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"events nested 200 deep", base.substr(0, inside) + nested(200, true) + base.substr(inside)},
        {"events nested 300 deep", base.substr(0, inside) + nested(300, true) + base.substr(inside)},
        {"100,000 open lists", base.substr(0, inside) + nested(100000, false) + base.substr(inside)},
        {"a document type with an entity",
         base.substr(0, declarationEnd) + "<!DOCTYPE prop.map [<!ENTITY e 'MainWindow'>]>" + base.substr(declarationEnd)},
        {"entities that expand a billion times", base.substr(0, declarationEnd) + laughs + base.substr(declarationEnd)},
        {"an external entity",
         base.substr(0, declarationEnd) + "<!DOCTYPE prop.map SYSTEM \"file:///c:/windows/win.ini\">" +
             base.substr(declarationEnd)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.text, c.name);
    }
    // Within the core's nesting limit the script reads with its events;
    // past it the whole file is refused.
    EXPECT_TRUE(Read(cases[0].text, cases[0].name));
    // These two cases are read again by their place in the table, so a new case has to go after
    // them. In the loop either answer was accepted; here 200 levels must read and 300 must not.
    EXPECT_FALSE(Read(cases[1].text, cases[1].name));
}
