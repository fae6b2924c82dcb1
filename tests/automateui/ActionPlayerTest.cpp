// The player: each action played at its timestamp from the start, one per
// timer notification; inserting in front moves the list to the play time
// and the queue back by its duration; appending goes after the last action;
// stopping keeps the rest for a later start; the end of a playback deletes
// the player only once its timer notification has returned; a script that
// stops at a bad event is answered false with its earlier events queued.
// The queues hold probe actions that log when they are played.
#include "AutomationTestSupport.h"
#include "RecorderTestClock.h"

#include "ActionPlayer.h"
#include "ActionSerializer.h"
#include "KeyboardAction.h"
#include "NativeObjectCountsSupport.h"
#include "ProcessMemorySupport.h"
#include "PropList.h"
#include "TestSupport.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarnui::automateui;

namespace {

double Seconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

struct Played {
    std::string name;
    double at;         // seconds on the machine's clock
    std::size_t queued; // actions still queued while it played
};

// Logs its name when played; `during` runs inside the play.
class ProbeAction : public Action {
public:
    ProbeAction(const char* name, double timestamp, std::vector<Played>* log) : mName(name), mLog(log)
    {
        SetTimestamp(timestamp);
    }
    std::function<void()> during;

    bool Play() override
    {
        ActionPlayer* player = ActionPlayer::GetExistingInstance();
        mLog->push_back(Played{mName, Seconds(), player ? player->GetQueuedActions().size() : 999});
        if (during)
            during();
        return true;
    }
    bool PlayAgainstNode(const intrusive_ptr<zarnui::ui::UI_Node>&) override { return false; }
    bool Serialize(zarncore::PropList&) const override { return false; }
    bool Deserialize(const zarncore::PropList&) override { return false; }

private:
    std::string mName;
    std::vector<Played>* mLog;
};

bool AllowEverything(const Action&) { return true; }

std::vector<double> Timestamps(const ActionList& actions)
{
    std::vector<double> out;
    for (const intrusive_ptr<Action>& a : actions)
        out.push_back(a->GetTimestamp());
    return out;
}

class ActionPlayerTest : public ::testing::Test {
protected:
    ActionPlayerTest() : previous(ActionPlayer::SetPlayPermission(&AllowEverything)) { EnsureLibraryWindowClass(); }
    ~ActionPlayerTest() override
    {
        if (ActionPlayer* player = ActionPlayer::GetExistingInstance())
            player->EndPlaying();
        PumpFor(30); // a player that ended in its notification goes now
        ActionPlayer::SetPlayPermission(previous);
    }

    intrusive_ptr<ProbeAction> Probe(const char* name, double t) { return new ProbeAction(name, t, &log); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Played& p : log)
            out.push_back(p.name);
        return out;
    }

    ActionPlayer::PlayPermission previous;
    std::vector<Played> log;
};

} // namespace

TEST_F(ActionPlayerTest, EachActionPlaysAtItsTimeFromTheStartOnePerNotification)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Probe("late", 0.3)});
    player.AppendActions({Probe("a", 0.0), Probe("b", 0.0)}); // after "late": at 0.3 too
    const double start = Seconds();
    player.StartPlaying();
    EXPECT_TRUE(ActionPlayer::IsPlaying());
    EXPECT_TRUE(log.empty()) << "nothing plays inside StartPlaying";
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 3; }, 3000));
    EXPECT_EQ((std::vector<std::string>{"late", "a", "b"}), Names());
    EXPECT_GE(log[0].at - start, 0.28);
    EXPECT_LT(log[0].at - start, 1.0);
    // Due actions follow with no wait, but each in a notification of its own.
    EXPECT_EQ(2u, log[0].queued);
    EXPECT_EQ(1u, log[1].queued);
    EXPECT_EQ(0u, log[2].queued);
    EXPECT_LT(log[2].at - log[0].at, 0.3);
    // The last one ended playing and, once its notification had returned,
    // the player.
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    ASSERT_TRUE(PumpUntil([] { return ActionPlayer::GetExistingInstance() == nullptr; }, 1000));
}

TEST_F(ActionPlayerTest, StoppingKeepsTheRestWhichALaterStartPlaysFromItsOwnStart)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Probe("first", 0.0), Probe("second", 0.4)});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 1; }, 2000));
    player.StopPlaying();
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    PumpFor(600);
    EXPECT_EQ(1u, log.size()) << "a stopped player plays nothing";
    ASSERT_EQ(1u, player.GetQueuedActions().size());

    const double restart = Seconds();
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 2; }, 2000));
    EXPECT_GE(log[1].at - restart, 0.38);
}

TEST_F(ActionPlayerTest, StartingAnEmptyQueueEndsAtOnceAndTellsTheListenersTwice)
{
    std::vector<bool> states;
    ActionPlayer::StateChangedFunctionP listener(
        new boost::function<void()>([&] { states.push_back(ActionPlayer::IsPlaying()); }));
    ActionPlayer::NotifyWhenChanged(listener);
    ActionPlayer::GetInstance().StartPlaying();
    EXPECT_EQ((std::vector<bool>{true, false}), states);
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    EXPECT_EQ(nullptr, ActionPlayer::GetExistingInstance());
    listener->clear();
}

TEST_F(ActionPlayerTest, InsertingMovesTheListToThePlayTimeAndTheQueueBackByItsDuration)
{
    TestClock clock;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Probe("queued", 5.0)});

    // While not playing: the list as it is, in front, nothing armed.
    ActionList idle = {Probe("i0", 0.5), Probe("i1", 1.0)};
    player.InsertActions(idle);
    EXPECT_EQ((std::vector<double>{0.5, 1.0, 6.0}), Timestamps(player.GetQueuedActions()));
    PumpFor(50);
    EXPECT_TRUE(log.empty());

    player.StartPlaying();
    clock.Advance(3000);
    ActionList list = {Probe("x0", 0.0), Probe("x1", 1.0)};
    player.InsertActions(list);
    EXPECT_EQ((std::vector<double>{3.0, 4.0, 1.5, 2.0, 7.0}), Timestamps(player.GetQueuedActions()));
    EXPECT_EQ(list.front(), player.GetQueuedActions().front()) << "the list itself goes in, in its order";

    // The trigger was armed again for the new first action, due now.
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }, 1000));
    EXPECT_EQ("x0", log.front().name);
    player.StopPlaying();
}

TEST_F(ActionPlayerTest, AppendingGoesAfterTheLastQueuedActionOrThePlayTime)
{
    TestClock clock;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Probe("u0", 0.0), Probe("u1", 0.5)});
    EXPECT_EQ((std::vector<double>{0.0, 0.5}), Timestamps(player.GetQueuedActions()))
        << "an empty queue while not playing: unchanged";
    player.AppendActions({Probe("seven", 6.5)}); // after 0.5: 7.0
    player.AppendActions({Probe("a0", 0.0), Probe("a1", 0.5)});
    EXPECT_EQ((std::vector<double>{0.0, 0.5, 7.0, 7.0, 7.5}), Timestamps(player.GetQueuedActions()));
    player.AppendActions({});
    EXPECT_EQ(5u, player.GetQueuedActions().size());
}

TEST_F(ActionPlayerTest, EndingInsideTheTimerNotificationDefersTheDeletion)
{
    struct Case {
        const char* name;
        std::function<void()> during;
    };
    const Case cases[] = {
        {"the last action ends playing", nullptr},
        {"an action shuts the player down", [] { ActionPlayer::GetInstance().ShutDown(); }},
        {"an action ends playing", [] { ActionPlayer::GetInstance().EndPlaying(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ActionPlayer& player = ActionPlayer::GetInstance();
        intrusive_ptr<ProbeAction> probe = Probe("only", 0.0);
        probe->during = c.during;
        // With an action after it, only the action itself can end playing.
        if (c.during)
            player.AppendActions({probe, Probe("never", 5.0)});
        else
            player.AppendActions({probe});
        player.StartPlaying();
        ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }, 2000));
        EXPECT_FALSE(ActionPlayer::IsPlaying());
        ASSERT_TRUE(PumpUntil([] { return ActionPlayer::GetExistingInstance() == nullptr; }, 1000));
        PumpFor(50);
        EXPECT_EQ(1u, log.size());
        // A new player starts afresh.
        EXPECT_TRUE(ActionPlayer::GetInstance().GetQueuedActions().empty());
        ActionPlayer::GetInstance().EndPlaying();
    }
    // Shut down from outside a notification while playing: gone at once,
    // and no longer playing.
    ActionPlayer::GetInstance().AppendActions({Probe("later", 5.0)});
    ActionPlayer::GetInstance().StartPlaying();
    ASSERT_TRUE(ActionPlayer::IsPlaying());
    ActionPlayer::GetInstance().ShutDown();
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    EXPECT_EQ(nullptr, ActionPlayer::GetExistingInstance());
}

TEST_F(ActionPlayerTest, LoadingAnswersTheReadersResult)
{
    TempDir dir;
    const std::wstring path = dir.File(L"script.xml");
    ActionList keys;
    for (short code : {'A', 'B', 'C'}) {
        intrusive_ptr<KeyboardAction> key(new KeyboardAction);
        key->SetActionType(KeyboardAction::kActionKeyStroke);
        key->SetKeyboardCode(code);
        keys.push_back(key);
    }
    ASSERT_TRUE(ActionSerializer().Serialize(keys, path));
    ActionPlayer& player = ActionPlayer::GetInstance();
    EXPECT_TRUE(player.LoadActionsFromFile(path));
    EXPECT_EQ(3u, player.GetQueuedActions().size());

    // The second event loses its timestamp: the first stays queued.
    zarncore::PropList script;
    zarncore::proplist::utils::LoadPropList(path, script);
    zarncore::PropList* events = script.GetSubList("EventList");
    ASSERT_TRUE(events);
    zarncore::PropList* second = events->GetSubList("Event-002");
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->Remove("Timestamp"));
    zarncore::proplist::utils::SavePropList(path, script);
    EXPECT_FALSE(player.LoadActionsFromFile(path));
    EXPECT_EQ(1u, player.GetQueuedActions().size());

    EXPECT_FALSE(player.LoadActionsFromFile(dir.File(L"missing.xml")));
    EXPECT_TRUE(player.GetQueuedActions().empty());
}

TEST_F(ActionPlayerTest, PlayersMadeAndEndedManyTimesGiveTheirWindowsAndMemoryBack)
{
    // One round: a player made, fed, played to its end inside its timer
    // notification (the deferred deletion), and one ended from outside.
    const auto round = [this] {
        ActionPlayer::GetInstance().AppendActions({Probe("x", 0.0)});
        ActionPlayer::GetInstance().StartPlaying();
        PumpUntil([] { return ActionPlayer::GetExistingInstance() == nullptr; }, 1000);
        PumpFor(15);
        ActionPlayer::GetInstance().AppendActions({Probe("y", 9.0)});
        ActionPlayer::GetInstance().EndPlaying();
    };
    for (int i = 0; i < 3; ++i)
        round();
    const NativeObjectSnapshot objects;
    const SIZE_T before = PrivateBytes();
    for (int i = 0; i < 40; ++i)
        round();
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(objects));
    EXPECT_EQ(nullptr, ActionPlayer::GetExistingInstance());
    EXPECT_LT(PrivateBytes(), before + 512 * 1024);
    EXPECT_EQ(43, std::count_if(log.begin(), log.end(), [](const Played& p) { return p.name == "x"; }));
}

TEST_F(ActionPlayerTest, AListWithANullActionOrATimeThatIsNoNumberChangesNothing)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Probe("queued", 2.0)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        ActionList list;
    };
    const Case cases[] = {
        {"a null action after a good one", {Probe("good", 1.0), intrusive_ptr<Action>()}},
        {"a time that is not a number", {Probe("good", 1.0), Probe("nan", nan)}},
        {"an infinite time", {Probe("inf", inf)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError([&] { player.InsertActions(c.list); }, 105, 25));
        EXPECT_TRUE(RaisesError([&] { player.AppendActions(c.list); }, 105, 25));
        EXPECT_EQ(std::vector<double>{2.0}, Timestamps(player.GetQueuedActions()));
        // Appending would have moved it to 3.0.
        if (std::isfinite(c.list.front()->GetTimestamp())) {
            EXPECT_EQ(1.0, c.list.front()->GetTimestamp());
        }
    }
}
