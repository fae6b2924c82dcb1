// Automation scripts: every kind of action written and read back with its
// header, the keys and value kinds of the file, how events are numbered and
// where reading stops, the key numbers that stand for platform keys,
// numbers kept within what a recording can hold, and a script that is
// replaced only once its successor is completely written.
#include "AutomationTestSupport.h"

#include "ActionSerializer.h"
#include "FileSupport.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "ProcessMemorySupport.h"
#include "PropList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

using namespace zarntest;
using zarncore::PropList;
using zarnui::PointT;
using zarnui::UTF16String;
using namespace zarnui::automateui;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The shortest path that shows both kinds of step: a top-level window, whose index is -1, and a
// child found by its ID and index. Describe prints the two kinds as 0 and 1.
ParentToChildIdContainer TwoSteps(const char* leaf, long index)
{
    ParentToChildIdContainer path;
    path.SetIdList({ChildIdentifier(ChildIdentifier::kTopLevelWindow, "MainWindow", -1),
                    ChildIdentifier(ChildIdentifier::kChild, leaf, index)});
    return path;
}

intrusive_ptr<KeyboardAction> Key(KeyboardAction::ActionType type, short code, unsigned short ch, double t)
{
    intrusive_ptr<KeyboardAction> a(new KeyboardAction);
    a->SetActionType(type);
    a->SetKeyboardCode(code);
    a->SetKeyboardChar(ch);
    a->SetTimestamp(t);
    a->SetNodeIdentifier(TwoSteps("Field", 0));
    return a;
}

intrusive_ptr<MouseAction> Click(double t, PointT<float> at, unsigned long clicks = 1)
{
    intrusive_ptr<MouseAction> a(new MouseAction);
    a->SetActionType(MouseAction::kActionClick);
    a->SetButton(MouseAction::kButtonLeft);
    a->SetNumClicks(clicks);
    a->SetLocation(at);
    a->SetTimestamp(t);
    a->SetNodeIdentifier(TwoSteps("OKButton", 2));
    return a;
}

template <class MenuKind>
intrusive_ptr<MenuKind> Menu(unsigned long id, MenuItemIdentifier::SubMenuList texts, double t)
{
    intrusive_ptr<MenuKind> a(new MenuKind);
    MenuItemIdentifier identifier;
    identifier.SetMenuItemID(id);
    identifier.SetSubMenuList(texts);
    a->SetMenuIdentifier(identifier);
    a->SetTimestamp(t);
    a->SetNodeIdentifier(TwoSteps("Canvas", 0));
    return a;
}

// One action of every kind, and the values that tell them apart.
ActionList EveryKind()
{
    // The order matters to other tests, which address the stored events by number: Event-001 is
    // the key, Event-002 the wheel without a path, Event-004 the click, Event-005 and Event-006
    // the two menus. New kinds belong at the end.
    intrusive_ptr<MouseAction> wheel(new MouseAction);
    wheel->SetActionType(MouseAction::kActionWheel);
    wheel->SetWheelDelta(-3);
    wheel->SetLocation(PointT<float>(800.5f, 600.25f)); // on the screen: no path
    wheel->SetTimestamp(0.75);
    return {Key(KeyboardAction::kActionKeyDown, -37, 0, 0.5),
            wheel,
            Key(KeyboardAction::kActionTypeChar, -1, 0xE9, 1.0),
            Click(1.25, PointT<float>(12.25f, -7.5f), 3),
            Menu<MenuItemAction>(40001, {L"File", L"&Open..."}, 2.0),
            Menu<ContextMenuItemAction>(7, {L"Colour", L"R\u00E9d"}, 2.5)};
}

// What a test compares of an action: every field, as text.
std::string Describe(const Action& a)
{
    // Comparing text lets a failed check print both actions in full. A click reads "1
    // [0:MainWindow:-1 1:OKButton:2 ] mouse 5 1 1 4,5 0": time, path, type, button, clicks,
    // location, wheel.
    std::ostringstream out;
    out << a.GetTimestamp() << " [";
    const ParentToChildIdContainer path = a.GetNodeIdentifier();
    for (const ChildIdentifier& s : path.GetIdList())
        out << s.GetChildType() << ":" << s.GetID() << ":" << s.GetIdIndex() << " ";
    out << "] ";
    if (auto k = dynamic_cast<const KeyboardAction*>(&a))
        out << "key " << k->GetActionType() << " " << k->GetKeyboardCode() << " " << k->GetKeyboardChar();
    else if (auto m = dynamic_cast<const MouseAction*>(&a))
        out << "mouse " << m->GetActionType() << " " << m->GetButton() << " " << m->GetNumClicks() << " "
            << m->GetLocation().x << "," << m->GetLocation().y << " " << m->GetWheelDelta();
    else if (auto c = dynamic_cast<const MenuAction*>(&a)) {
        // Both menu kinds derive from MenuAction, so the cast above cannot tell them apart and the
        // kind is asked for once more.
        out << (dynamic_cast<const ContextMenuItemAction*>(&a) ? "context " : "menu ")
            << c->GetMenuIdentifier().GetMenuItemID();
        for (const UTF16String& t : c->GetMenuIdentifier().GetSubMenuList())
            out << " " << zarncore::utility::UTF16to8(t);
    }
    return out.str();
}

std::vector<std::string> Describe(const ActionList& actions)
{
    std::vector<std::string> out;
    for (const intrusive_ptr<Action>& a : actions)
        out.push_back(Describe(*a));
    return out;
}

PropList Load(const std::wstring& path)
{
    PropList list;
    zarncore::proplist::utils::LoadPropList(path, list);
    return list;
}

// The list at a path of keys ("EventList/Event-001/MouseAction"); null
// when one is missing.
PropList* At(PropList& root, const std::string& keys)
{
    PropList* list = &root;
    std::istringstream parts(keys);
    std::string key;
    // A slash at the end adds no part, because getline finds nothing left to read.
    // "EventList/Event-003/" is therefore the event itself, and an empty text is the root.
    while (list && std::getline(parts, key, '/'))
        list = list->GetSubList(key);
    return list;
}

class ActionScript : public ::testing::Test {
protected:
    TempDir dir;
    const std::wstring path = dir.File(L"script.xml");
    ActionSerializer serializer;

    // Writes the actions, lets the test change the stored lists, saves them
    // again and reads the script back.
    bool Reread(const ActionList& actions, const std::function<void(PropList&)>& change, ActionList& read)
    {
        EXPECT_TRUE(serializer.Serialize(actions, path));
        PropList script = Load(path);
        if (change)
            change(script);
        zarncore::proplist::utils::SavePropList(path, script);
        read.push_back(Click(9, PointT<float>())); // emptied by every read
        // The changed script stays on disk after this returns, and tests load it from path to look
        // at the stored lists.
        return serializer.Deserialize(path, read);
    }
};

} // namespace

TEST_F(ActionScript, EveryKindReadsBackWithItsHeader)
{
    const ActionList actions = EveryKind();
    ScriptHeaderData header;
    header.version = 2.5f;
    header.creationTime = "2027-01-01 08:00";
    header.creationOS = "Windows \xC3\xA9";
    header.creationOSVersion = "6.1";
    ASSERT_TRUE(serializer.Serialize(actions, path, header));
    ActionList read;
    ScriptHeaderData back;
    ASSERT_TRUE(serializer.Deserialize(path, read, back));
    EXPECT_EQ(Describe(actions), Describe(read));
    EXPECT_EQ(2.5f, back.version);
    EXPECT_EQ(header.creationTime, back.creationTime);
    EXPECT_EQ(header.creationOS, back.creationOS);
    EXPECT_EQ(header.creationOSVersion, back.creationOSVersion);

    // Every recording carries the fixed header.
    ASSERT_TRUE(serializer.Serialize(actions, path));
    // back still holds the values of the first header, so the checks that follow also show that a
    // read replaces all four fields.
    ASSERT_TRUE(serializer.Deserialize(path, read, back));
    EXPECT_EQ(1.0f, back.version);
    // These fixed texts are compared letter for letter, so any change to what the writer stores
    // when no header is given shows up here.
    EXPECT_EQ("Creation Time (not implimented)", back.creationTime);
    EXPECT_EQ("Creation OS (not implimented)", back.creationOS);
    EXPECT_EQ("Creation OS Version (not implimented)", back.creationOSVersion);
}

TEST_F(ActionScript, KeysAndValueKindsOfTheFile)
{
    ASSERT_TRUE(serializer.Serialize(EveryKind(), path));
    PropList script = Load(path);
    struct Case {
        const char* list;
        const char* key;
        PropList::ValueKind kind;
    };
    // The kinds are checked as well as the names, since a value of another kind may not be
    // accepted: a Timestamp stored as a float, for one, stops the reading. The numbering differs
    // by level: at least three digits for events, two for these node steps, and no leading zeros
    // for menu texts.
    const Case cases[] = {
        {"ScriptHeader", "VersionInfo", PropList::kFloatValue},
        {"ScriptHeader", "CreationTime", PropList::kStringValue},
        {"ScriptHeader", "CreationOS", PropList::kStringValue},
        {"ScriptHeader", "CreationOSVersion", PropList::kStringValue},
        {"EventList/Event-001", "Timestamp", PropList::kDoubleValue},
        {"EventList/Event-001/NodeID/Node-01", "Relationship", PropList::kInt32Value},
        {"EventList/Event-001/NodeID/Node-02", "ID", PropList::kStringValue},
        {"EventList/Event-001/NodeID/Node-02", "IdIndex", PropList::kInt32Value},
        {"EventList/Event-001/KeyboardAction", "KeyboardActionType", PropList::kInt32Value},
        {"EventList/Event-001/KeyboardAction", "OsKeyboardCode", PropList::kInt32Value},
        {"EventList/Event-001/KeyboardAction", "KeyboardCharacter", PropList::kUInt16Value},
        {"EventList/Event-004/MouseAction", "MouseActionType", PropList::kInt32Value},
        {"EventList/Event-004/MouseAction", "MouseButton", PropList::kInt32Value},
        {"EventList/Event-004/MouseAction", "NumClicks", PropList::kUInt32Value},
        {"EventList/Event-004/MouseAction", "LocationX", PropList::kFloatValue},
        {"EventList/Event-004/MouseAction", "LocationY", PropList::kFloatValue},
        {"EventList/Event-004/MouseAction", "MouseWheelDelta", PropList::kInt32Value},
        {"EventList/Event-005/MenuItemAction", "MenuItemID", PropList::kUInt32Value},
        {"EventList/Event-005/MenuItemAction/MenuLocation", "MenuItemID1", PropList::kUStringValue},
        {"EventList/Event-005/MenuItemAction/MenuLocation", "MenuItemID2", PropList::kUStringValue},
        {"EventList/Event-006/ContextMenuItemAction", "MenuItemID", PropList::kUInt32Value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + "/" + c.key);
        PropList* list = At(script, c.list);
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.kind, list->GetKind(c.key));
    }
    EXPECT_EQ(3u, At(script, "EventList/Event-004")->size())
        << "an event holds its timestamp, its path and one kind's list";
    EXPECT_TRUE(At(script, "EventList/Event-002/NodeID")->empty()) << "no path: an empty node list";
    // The file does not hold the platform's code: EveryKind gives -37 for this key, and its script
    // number 48 is what is stored.
    int code = 0;
    At(script, "EventList/Event-001/KeyboardAction")->Get("OsKeyboardCode", code);
    EXPECT_EQ(48, code) << "the Left arrow of the arrow block";
}

TEST_F(ActionScript, EventsAreNumberedWithAtLeastThreeDigitsAndReadUntilTheFirstGap)
{
    // A thousand events are needed to reach the first number with four digits. The timestamps run
    // in steps of 0.01 up to 9.99, all different, so an exchange of events would show.
    ActionList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand.push_back(Key(KeyboardAction::kActionKeyStroke, 65, 0, i * 0.01));
    ActionList read;
    ASSERT_TRUE(Reread(thousand, nullptr, read));
    ASSERT_EQ(1000u, read.size());
    EXPECT_EQ(Describe(thousand), Describe(read));
    PropList script = Load(path);
    // The edges of each width: Event-099 still has its leading zero, Event-999 fills the three
    // digits, and Event-1000 grows to four.
    for (const char* key : {"Event-001", "Event-099", "Event-999", "Event-1000"})
        EXPECT_NE(nullptr, At(script, std::string("EventList/") + key)) << key;
    EXPECT_EQ(1000u, At(script, "EventList")->size());

    ActionList six;
    for (int i = 0; i < 6; ++i)
        six.push_back(Key(KeyboardAction::kActionKeyStroke, 65, 0, i));
    struct Case {
        const char* name;
        std::function<void(PropList&)> change;
        std::size_t events;
    };
    // A missing number is the end of the list and no error: without Event-005 the reader answers
    // true with four events, and Event-006 stays unread. Keys such as Event-1 are not accepted in
    // place of Event-001, so there the first gap comes at once and nothing is queued.
    const Case cases[] = {
        {"Event-005 missing", [](PropList& s) { At(s, "EventList")->Remove("Event-005"); }, 4},
        {"keys without leading zeros",
         [](PropList& s) {
             PropList* events = At(s, "EventList");
             for (int n = 1; n <= 6; ++n) {
                 const std::string from = "Event-00" + std::to_string(n);
                 // The list is stored under its new key before the old one is removed, because the
                 // argument refers to the list still held under the old key.
                 events->SetSubList("Event-" + std::to_string(n), *events->GetSubList(from));
                 events->Remove(from);
             }
         },
         0},
        {"an empty event list", [](PropList& s) { At(s, "EventList")->clear(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Reread(six, c.change, read));
        EXPECT_EQ(c.events, read.size());
    }
}

// Event 3 of five is changed; reading stops at a bad event with the ones
// before it queued.
TEST_F(ActionScript, ReadingStopsAtTheFirstEventThatDoesNotRead)
{
    const ActionList five = {Key(KeyboardAction::kActionKeyDown, 65, 0, 1),
                             Click(2, PointT<float>(1, 2)),
                             Key(KeyboardAction::kActionKeyUp, 65, 'a', 3),
                             Click(4, PointT<float>(3, 4)),
                             Menu<MenuItemAction>(5, {L"File", L"Open"}, 5)};
    // The copies share their action objects with five; only the third place is given another
    // pointer, so five itself stays as it is.
    ActionList withMenuThird = five;
    withMenuThird[2] = Menu<ContextMenuItemAction>(9, {L"Edit", L"Paste"}, 3);
    ActionList withMouseThird = five;
    withMouseThird[2] = Click(3, PointT<float>(5, 6));
    // Makes a change that removes one key from the third event. The inner lambda copies both
    // pointers, as it runs long after this call has returned; they point to literals, so they stay
    // valid. An empty list name means the event itself, through At.
    auto remove = [](const char* list, const char* key) {
        return [=](PropList& s) { At(s, std::string("EventList/Event-003/") + list)->Remove(key); };
    };
    struct Case {
        const char* name;
        const ActionList* actions;
        std::function<void(PropList&)> change;
        bool result;
        std::size_t events;
        std::string third; // what the third action reads as, when it reads
    };
    // Unlike a missing event, a bad one makes the read answer false, with the two events before it
    // queued. Some absences are filled in and do not stop the reading: KeyboardCharacter becomes
    // 0, IdIndex becomes -1, and MenuLocation may be empty. Without MenuItemID1 the remaining
    // MenuItemID2 is not used, as texts are read up to the first gap, like events. An event with
    // both a keyboard and a mouse list is read as the keyboard action.
    const Case cases[] = {
        {"keyboard without KeyboardCharacter", &five, remove("KeyboardAction", "KeyboardCharacter"), true, 5,
         "3 [0:MainWindow:-1 1:Field:0 ] key 2 65 0"},
        {"keyboard without OsKeyboardCode", &five, remove("KeyboardAction", "OsKeyboardCode"), false, 2, ""},
        {"keyboard without KeyboardActionType", &five, remove("KeyboardAction", "KeyboardActionType"), false, 2, ""},
        {"no Timestamp", &five, remove("", "Timestamp"), false, 2, ""},
        {"a Timestamp of another kind",
         &five, [](PropList& s) { At(s, "EventList/Event-003")->SetFloat("Timestamp", 3.0f); }, false, 2, ""},
        {"no NodeID", &five, remove("", "NodeID"), false, 2, ""},
        {"a node step without ID", &five, remove("NodeID/Node-02", "ID"), false, 2, ""},
        {"a node step without IdIndex", &five, remove("NodeID/Node-02", "IdIndex"), true, 5,
         "3 [0:MainWindow:-1 1:Field:-1 ] key 2 65 97"},
        {"no kind at all", &five, remove("", "KeyboardAction"), false, 2, ""},
        {"both kinds: read as keyboard",
         &five,
         [](PropList& s) { At(s, "EventList/Event-003")->SetSubList("MouseAction", *At(s, "EventList/Event-002/MouseAction")); },
         true, 5, "3 [0:MainWindow:-1 1:Field:0 ] key 2 65 97"},
        {"mouse without LocationY", &withMouseThird, remove("MouseAction", "LocationY"), false, 2, ""},
        {"mouse without MouseWheelDelta", &withMouseThird, remove("MouseAction", "MouseWheelDelta"), false, 2, ""},
        {"menu with an empty MenuLocation",
         &withMenuThird, [](PropList& s) { At(s, "EventList/Event-003/ContextMenuItemAction/MenuLocation")->clear(); },
         true, 5, "3 [0:MainWindow:-1 1:Canvas:0 ] context 9"},
        {"menu texts after a gap are not read", &withMenuThird,
         remove("ContextMenuItemAction/MenuLocation", "MenuItemID1"), true, 5,
         "3 [0:MainWindow:-1 1:Canvas:0 ] context 9"},
        {"menu without MenuLocation", &withMenuThird, remove("ContextMenuItemAction", "MenuLocation"), false, 2, ""},
        {"menu without MenuItemID", &withMenuThird, remove("ContextMenuItemAction", "MenuItemID"), false, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionList read;
        EXPECT_EQ(c.result, Reread(*c.actions, c.change, read));
        ASSERT_EQ(c.events, read.size());
        EXPECT_EQ(Describe(*(*c.actions)[0]), Describe(*read[0]));
        EXPECT_EQ(Describe(*(*c.actions)[1]), Describe(*read[1]));
        if (!c.third.empty()) {
            EXPECT_EQ(c.third, Describe(*read[2]));
        }
    }
}

TEST_F(ActionScript, KeysAreStoredByTheirScriptNumbers)
{
    // Every number that stands for a key gives that key back, and the key
    // the number again, except that both Alt numbers read as Alt and Alt is
    // written as the first.
    for (long n = 1; n <= 127; ++n) {
        const short key = KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(n);
        if (key == -1)
            continue;
        // Both 65 and 66 give Alt. Going back, Alt gives 65, so 66 is the one number that does not
        // return to itself.
        EXPECT_EQ(n == 66 ? 65 : n, KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(key)) << n;
    }
    for (long outside : {0L, 128L, -1L, 100000L})
        EXPECT_EQ(-1, KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(outside)) << outside;

    struct Case {
        const char* name;
        short key;
        int stored;
        short readBack;
    };
    // The sign of a key code tells twins apart: -40 is Down of the arrow block and stored as 51,
    // 40 is Down of the numeric pad and stored as 55. A key without a script number, like 91, is
    // stored as 0 and reads back as -1; its event is still kept and does not stop the reading. The
    // checks after the loop use the first and the third case by their place.
    const Case cases[] = {
        {"Alt", 18, 65, 18},
        {"left Windows key", 91, 0, -1},
        {"no key", -1, 0, -1},
        {"Enter of the numeric pad", -13, 5, -13},
        {"Down of the arrow block", -40, 51, -40},
        {"Down of the numeric pad", 40, 55, 40},
        {"slash and question mark", 191, 127, 191},
    };
    ActionList actions;
    for (const Case& c : cases)
        actions.push_back(Key(KeyboardAction::kActionKeyDown, c.key, 0, 1));
    ActionList read;
    ASSERT_TRUE(Reread(actions, nullptr, read));
    PropList script = Load(path);
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The text is 34 characters long plus its terminating null, so 40 is enough. Three digits
        // keep the number in step with the writer's keys.
        char key[40];
        std::snprintf(key, sizeof key, "EventList/Event-%03u/KeyboardAction", unsigned(i + 1));
        // Starts at a value no case expects, so a stored number that cannot be fetched shows as a
        // mismatch.
        int stored = -99;
        At(script, key)->Get("OsKeyboardCode", stored);
        EXPECT_EQ(c.stored, stored);
        EXPECT_EQ(c.readBack, dynamic_cast<KeyboardAction&>(*read[i]).GetKeyboardCode());
    }
    // A key the script could not name plays nothing: its -1 is no key, not
    // the left mouse button's code 1; codes that are no key are refused too.
    InjectorSpy spy;
    // The third action was recorded without a key. It must answer false and also send nothing,
    // which is checked together with the refused codes after the loop.
    EXPECT_FALSE(read[2]->PlayWithoutNode());
    for (short code : {short(0), short(1), short(-1), short(2), short(4), short(7), short(255), short(-32768)})
        EXPECT_FALSE(KeyboardAction::PerformKeyStroke(code)) << code;
    EXPECT_TRUE(spy.sent.empty());
    // Alt is a real key, so the same call does send input now. This shows that the spy sees what
    // is played, and so that the empty list above means something.
    EXPECT_TRUE(read[0]->PlayWithoutNode());
    ASSERT_EQ(spy.sent.size(), 1u);
    EXPECT_EQ(spy.sent[0].key, 18u);
}

// A script is a file anybody can write: its numbers are kept to what a
// recording can hold, so that a player never sends millions of clicks,
// turns the wheel a million steps, or waits for years.
TEST_F(ActionScript, NumbersAreKeptWithinWhatARecordingCanHold)
{
    const ActionList one = {Click(1.0, PointT<float>(4, 5))};
    struct Case {
        const char* name;
        std::function<void(PropList&)> set;
        bool reads;
        std::string expected; // the action as read
    };
    // Wraps a change to one list into a change to the whole script. f is captured by value, since
    // it is a parameter of the wrapper and gone by the time the change runs.
    auto mouse = [](std::function<void(PropList&)> f) {
        return [f](PropList& s) { f(*At(s, "EventList/Event-001/MouseAction")); };
    };
    auto event = [](std::function<void(PropList&)> f) {
        return [f](PropList& s) { f(*At(s, "EventList/Event-001")); };
    };
    // Hides the fixture's path inside this test: here it is the node part of the expected text,
    // while Reread still uses the file name of the fixture.
    const std::string path = "[0:MainWindow:-1 1:OKButton:2 ] ";
    // Finite numbers are moved to the nearest limit and the event is kept: 11 clicks become 10, a
    // wheel of 5000 becomes 1000, -1e30 becomes -32767, -5 s becomes 0 and 1e12 s becomes 86400.
    // Infinity and not a number are refused instead; as the event is the first one, the queue is
    // then empty.
    const Case cases[] = {
        {"3 clicks", mouse([](PropList& m) { m.SetUInt32("NumClicks", 3); }), true, "1 " + path + "mouse 5 1 3 4,5 0"},
        {"11 clicks", mouse([](PropList& m) { m.SetUInt32("NumClicks", 11); }), true, "1 " + path + "mouse 5 1 10 4,5 0"},
        {"4294967295 clicks", mouse([](PropList& m) { m.SetUInt32("NumClicks", 4294967295u); }), true,
         "1 " + path + "mouse 5 1 10 4,5 0"},
        {"wheel 1000", mouse([](PropList& m) { m.SetInt32("MouseWheelDelta", 1000); }), true,
         "1 " + path + "mouse 5 1 1 4,5 1000"},
        {"wheel 5000", mouse([](PropList& m) { m.SetInt32("MouseWheelDelta", 5000); }), true,
         "1 " + path + "mouse 5 1 1 4,5 1000"},
        {"wheel most negative", mouse([](PropList& m) { m.SetInt32("MouseWheelDelta", -2147483647 - 1); }), true,
         "1 " + path + "mouse 5 1 1 4,5 -1000"},
        {"location 1e9, -1e30", mouse([](PropList& m) { m.SetFloat("LocationX", 1e9f); m.SetFloat("LocationY", -1e30f); }),
         true, "1 " + path + "mouse 5 1 1 32767,-32767 0"},
        {"location -32767.5", mouse([](PropList& m) { m.SetFloat("LocationX", -32767.5f); }), true,
         "1 " + path + "mouse 5 1 1 -32767,5 0"},
        {"location not a number", mouse([](PropList& m) { m.SetFloat("LocationX", kNaN); }), false, ""},
        {"location infinite", mouse([](PropList& m) { m.SetFloat("LocationY", -kInf); }), false, ""},
        {"timestamp negative", event([](PropList& e) { e.SetDouble("Timestamp", -5); }), true,
         "0 " + path + "mouse 5 1 1 4,5 0"},
        {"timestamp a day and more", event([](PropList& e) { e.SetDouble("Timestamp", 1e12); }), true,
         "86400 " + path + "mouse 5 1 1 4,5 0"},
        {"timestamp not a number", event([](PropList& e) { e.SetDouble("Timestamp", std::nan("")); }), false, ""},
        {"timestamp infinite", event([](PropList& e) { e.SetDouble("Timestamp", HUGE_VAL); }), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionList read;
        EXPECT_EQ(c.reads, Reread(one, c.set, read));
        ASSERT_EQ(c.reads ? 1u : 0u, read.size());
        if (c.reads) {
            EXPECT_EQ(c.expected, Describe(*read[0]));
        }
    }
}

TEST_F(ActionScript, ScriptsThatCannotBeReadAnswerFalse)
{
    // Filled in beforehand, as is the queue, to tell apart what a failed read leaves alone and
    // what it clears: the header stays when there is no file, while the queue is emptied.
    ScriptHeaderData header;
    header.version = 7.0f;
    header.creationOS = "kept";
    ActionList read = EveryKind();
    EXPECT_FALSE(serializer.Deserialize(dir.File(L"none.xml"), read, header));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(7.0f, header.version);
    EXPECT_EQ("kept", header.creationOS);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each lacks one of the two lists a script needs. Both are complete property lists, so it is
    // the missing list that makes the read fail and not the XML.
    PropList noHeader, noEvents;
    noHeader.NewSubList("EventList");
    noEvents.NewSubList("ScriptHeader")->SetFloat("VersionInfo", 3.0f);
    const Case cases[] = {
        {"an empty file", ""},
        {"no property list", "this is no script"},
        {"a property list cut short", zarncore::proplist::utils::WritePropList(noEvents).substr(0, 40)},
        {"no ScriptHeader", zarncore::proplist::utils::WritePropList(noHeader)},
        {"no EventList", zarncore::proplist::utils::WritePropList(noEvents)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.bytes);
        read = EveryKind();
        EXPECT_FALSE(serializer.Deserialize(path, read));
        EXPECT_TRUE(read.empty());
    }
    // The header is taken once it is found, even when the events are not.
    WriteFileBytes(path, zarncore::proplist::utils::WritePropList(noEvents));
    EXPECT_FALSE(serializer.Deserialize(path, read, header));
    EXPECT_EQ(3.0f, header.version);
    // The header is replaced as a whole and not merged: the file has no CreationOS, so the text
    // "kept" gives way to an empty one.
    EXPECT_EQ("", header.creationOS);
}

namespace {
// An action whose lists cannot be written.
class UnwritableAction : public KeyboardAction {
public:
    // Leaves the list untouched and reports failure; everything else behaves as in KeyboardAction,
    // so the writing is the only difference.
    bool Serialize(PropList&) const override { return false; }
};
} // namespace

TEST_F(ActionScript, AScriptIsReplacedOnlyWhenItsSuccessorIsCompletelyWritten)
{
    const ActionList before = {Click(1, PointT<float>(1, 1))};
    ASSERT_TRUE(serializer.Serialize(before, path));
    const std::string old = ReadFileBytes(path);

    ScriptHeaderData unwritable;
    // XML 1.0 has no way to carry the control character 7, not even as a character reference.
    unwritable.creationTime = "bell \x07";
    ActionList withNull = EveryKind();
    // Placed third, behind two good actions, while the unwritable one below goes last: a failure
    // late in the queue must not leave a script that is half new.
    withNull.insert(withNull.begin() + 2, intrusive_ptr<Action>());
    ActionList withUnwritable = EveryKind();
    withUnwritable.push_back(new UnwritableAction);
    struct Case {
        const char* name;
        std::function<bool()> write;
        long reported; // the code of the error the sink gets; 0 for none
    };
    const std::wstring elsewhere = dir.File(L"missing folder\\script.xml");
    // The failures differ in how they are told. A null or unwritable action is known by the false
    // answer alone, while the text and the folder also bring one report to the sink.
    const Case cases[] = {
        {"a text XML cannot carry", [&] { return serializer.Serialize(EveryKind(), path, unwritable); }, 41},
        {"a null action in the queue", [&] { return serializer.Serialize(withNull, path); }, 0},
        {"an action that cannot write itself", [&] { return serializer.Serialize(withUnwritable, path); }, 0},
        {"a folder that is not there", [&] { return serializer.Serialize(EveryKind(), elsewhere); }, 52},
    };
    zarncore::config::ErrorManager& errors = zarncore::config::ErrorManager::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.ClearReports();
        EXPECT_FALSE(c.write());
        EXPECT_EQ(old, ReadFileBytes(path));
        if (c.reported) {
            ASSERT_EQ(1u, errors.GetReportCount());
            EXPECT_EQ(105, errors.GetReports()[0].facility);
            EXPECT_EQ(c.reported, errors.GetReports()[0].code);
        } else {
            EXPECT_EQ(0u, errors.GetReportCount());
        }
    }
    EXPECT_FALSE(zarncore::filesupport::FileUtils::FileExists(elsewhere));
    // The manager is reached through a shared instance, so no report is left behind for a later
    // test.
    errors.ClearReports();

    // The queue that could not be written above now goes through, which shows that nothing left
    // over from a failed attempt stands in the way.
    ASSERT_TRUE(serializer.Serialize(EveryKind(), path));
    ActionList read;
    ASSERT_TRUE(serializer.Deserialize(path, read));
    EXPECT_EQ(Describe(EveryKind()), Describe(read));
}

// Scripts are read and written many times in a session (a test suite that
// records and replays): the actions, paths and lists go again each time.
TEST_F(ActionScript, ReadingAndWritingGivesBackItsMemory)
{
    ActionList actions;
    for (int i = 0; i < 40; ++i) {
        const ActionList kinds = EveryKind();
        actions.insert(actions.end(), kinds.begin(), kinds.end());
    }
    auto round = [&] {
        ASSERT_TRUE(serializer.Serialize(actions, path));
        ActionList read;
        ASSERT_TRUE(serializer.Deserialize(path, read));
        ASSERT_EQ(actions.size(), read.size());
        ActionList partial; // a file cut short reads nothing and keeps nothing
        // The file is read completely before it is written again, as the argument is evaluated
        // first. 9000 bytes end well inside the 240 actions, so the XML breaks off in the middle
        // of the events.
        WriteFileBytes(path, ReadFileBytes(path).substr(0, 9000));
        EXPECT_FALSE(serializer.Deserialize(path, partial));
    };
    // The first rounds let one-time memory such as heap growth settle, so that the comparison
    // starts from a steady level.
    for (int i = 0; i < 5; ++i)
        round();
    const SIZE_T before = PrivateBytes();
    for (int i = 0; i < 60; ++i)
        round();
    const SIZE_T after = PrivateBytes();
    // The allowance of 524,288 bytes over 60 rounds of 240 actions is about 36 bytes per action
    // and round, so losing even one modest object for each action would go over it. The difference
    // is unsigned, but it is printed only when after is the larger.
    EXPECT_LT(after, before + 512 * 1024) << "grew by " << (after - before) / 1024 << " KB in 60 rounds of "
                                          << actions.size() << " actions";
}
