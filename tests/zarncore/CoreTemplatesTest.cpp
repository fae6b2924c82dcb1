// Reference counting, the sole-owner pointer, the scope counter, the checked
// downcast and the notification list.
#include "CoreTemplates.h"
#include "RefCountedObject.h"
#include "TestSupport.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

using namespace zarncore;
using zarntest::RaisesError;

namespace {

// Counts its destructions, so that a double delete shows as 2.
class Counted : public RefCountedObject {
public:
    explicit Counted(int* destroyed, bool selfReferenceOnDestruction = false)
        : mDestroyed(destroyed), mSelfReference(selfReferenceOnDestruction)
    {
    }
    ~Counted() override
    {
        if (mSelfReference) {
            // What a destructor that notifies others about its object does.
            boost::intrusive_ptr<Counted> self(this);
            boost::intrusive_ptr<Counted> another = self;
        }
        ++*mDestroyed;
    }

private:
    int* mDestroyed;
    bool mSelfReference;
};

} // namespace

TEST(RefCountedObject, LastReleaseDeletes)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> a(new Counted(&destroyed));
    EXPECT_EQ(a->GetReferenceCount(), 1);
    boost::intrusive_ptr<Counted> b = a;
    EXPECT_EQ(a->GetReferenceCount(), 2);
    a.reset();
    EXPECT_EQ(destroyed, 0);
    b.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, CopyStartsWithoutReferences)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> a(new Counted(&destroyed));
    Counted copy(*a);
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    EXPECT_EQ(a->GetReferenceCount(), 1);
}

TEST(RefCountedObject, KeepAliveSurvivesTheLastRelease)
{
    int destroyed = 0;
    Counted* raw = new Counted(&destroyed);
    raw->SetKeepAlive(true);
    boost::intrusive_ptr<Counted>(raw).reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(raw->GetReferenceCount(), 0);

    // Once released from keep-alive, the next last release deletes.
    raw->SetKeepAlive(false);
    boost::intrusive_ptr<Counted>(raw).reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, DestructorTakingReferencesToItsOwnObjectDeletesOnce)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> p(new Counted(&destroyed, true));
    p.reset();
    EXPECT_EQ(destroyed, 1);
}

namespace {

struct Tracked {
    explicit Tracked(std::vector<int>* log, int id = 0) : mLog(log), mId(id) {}
    ~Tracked() { mLog->push_back(mId); }
    std::vector<int>* mLog;
    int mId;
};

} // namespace

TEST(ScopedPtr, OwnsOneObject)
{
    std::vector<int> deleted;
    {
        ScopedPtr<Tracked> p(new Tracked(&deleted, 1));
        EXPECT_EQ(p->mId, 1);
        p.reset(new Tracked(&deleted, 2));
        EXPECT_EQ(deleted, std::vector<int>({1}));
        p.reset(p.get()); // the same object again: kept
        EXPECT_EQ(deleted, std::vector<int>({1}));
        EXPECT_EQ((*p).mId, 2);

        Tracked* released = p.release();
        EXPECT_FALSE(p);
        EXPECT_EQ(p.get(), nullptr);
        delete released;
        EXPECT_EQ(deleted, std::vector<int>({1, 2}));
        p.reset(new Tracked(&deleted, 3));
    }
    EXPECT_EQ(deleted, std::vector<int>({1, 2, 3}));
}

TEST(ScopedPtr, DereferencingNothingIsAContractViolation)
{
    ScopedPtr<Tracked> p;
    EXPECT_TRUE(RaisesError([&p] { (void)p->mId; }, 105, 25));
    config::ErrorManager::Get().ClearReports();
}

TEST(ScIncDec, RaisesForItsLifetimeAndNests)
{
    int counter = 0;
    {
        ScIncDec<int> outer(&counter);
        EXPECT_EQ(counter, 1);
        {
            ScIncDec<int> inner(counter);
            EXPECT_EQ(counter, 2);
        }
        EXPECT_EQ(counter, 1);
        ScopedPtr<ScIncDec<int>> held(new ScIncDec<int>(&counter));
        EXPECT_EQ(counter, 2);
        held.reset();
        EXPECT_EQ(counter, 1);
    }
    EXPECT_EQ(counter, 0);

    ScIncDec<int> none(static_cast<int*>(nullptr));
    EXPECT_FALSE(none.IsRaised());
}

namespace {

struct Shape {
    virtual ~Shape() {}
};
struct Circle : Shape {};
struct Square : Shape {};

const char kDrawingKey[] = "$$$/zarn/test/Error/WrongShape=Wrong shape.";

} // namespace

TEST(CheckedCast, ConvertsOrRaises)
{
    Circle circle;
    Shape* shape = &circle;
    EXPECT_EQ(CheckedCast<Circle>(shape, kInvalidTypeConversionKey, 105, 21), &circle);
    const Shape* constShape = &circle;
    EXPECT_EQ(CheckedCast<const Circle>(constShape, kInvalidTypeConversionKey, 105, 21), &circle);

    EXPECT_TRUE(RaisesError([&] { CheckedCast<Square>(shape, kInvalidTypeConversionKey, 105, 21); }, 105, 21));
    Shape* none = nullptr;
    EXPECT_TRUE(RaisesError([&] { CheckedCast<Shape>(none, kInvalidTypeConversionKey, 105, 21); }, 105, 21));

    // The drawing layer's form fixes the facility.
    EXPECT_TRUE(RaisesError([&] { CheckedCast<Square>(shape, kDrawingKey, 28); }, 101, 28));
    EXPECT_EQ(CheckedCast<Circle>(shape, kDrawingKey, 28), &circle);

    try {
        CheckedCast<Square>(shape, kInvalidTypeConversionKey, 105, 21);
    } catch (const config::ZarnError& e) {
        EXPECT_EQ(e.GetLevel(), config::kErrorLevelError);
        EXPECT_TRUE(e.GetReport());
        EXPECT_STREQ(e.what(), "Invalid type conversion.");
    }
}

namespace {

typedef boost::function<void(int)> IntFunction;
typedef boost::shared_ptr<IntFunction> IntFunctionP;
typedef SharedFunctions<IntFunctionP> IntList;

IntFunctionP Recorder(std::vector<std::string>* log, const std::string& name)
{
    return boost::make_shared<IntFunction>(
        [log, name](int v) { log->push_back(name + std::to_string(v)); });
}

} // namespace

TEST(SharedFunctions, NotifiesNonEmptyEntriesInOrder)
{
    std::vector<std::string> log;
    IntList list(false);
    list.Add(Recorder(&log, "a"));
    list.Add(IntFunctionP());                   // null pointer
    list.Add(boost::make_shared<IntFunction>()); // empty function
    list.Add(Recorder(&log, "b"));
    list.Add(Recorder(&log, "c"));
    EXPECT_EQ(list.size(), 3u);
    list.Notify(7);
    EXPECT_EQ(log, std::vector<std::string>({"a7", "b7", "c7"}));
}

TEST(SharedFunctions, AddDropsEntriesEmptiedBefore)
{
    std::vector<std::string> log;
    IntList list(false);
    IntFunctionP a = Recorder(&log, "a");
    list.Add(a);
    list.Add(Recorder(&log, "b"));
    a->clear();
    list.Notify(1);
    list.Add(Recorder(&log, "c")); // drops a
    // Refilling a's function does not bring it back: the list let it go.
    *a = [&log](int v) { log.push_back("a'" + std::to_string(v)); };
    list.Notify(2);
    EXPECT_EQ(log, std::vector<std::string>({"b1", "b2", "c2"}));
}

TEST(SharedFunctions, PassesSeveralArgumentsAsLvalues)
{
    typedef boost::function<void(int&, const std::string&)> F;
    SharedFunctions<boost::shared_ptr<F>> list;
    list.Add(boost::make_shared<F>([](int& total, const std::string& s) { total += int(s.size()); }));
    list.Add(boost::make_shared<F>([](int& total, const std::string&) { total *= 10; }));
    int total = 1;
    list.Notify(total, std::string("abc"));
    EXPECT_EQ(total, 40);
}

// Listeners that change the list they are being notified by.
class SharedFunctionsReentry : public ::testing::Test {
protected:
    std::vector<std::string> log;
    ScopedPtr<IntList> list{new IntList(false)};
};

TEST_F(SharedFunctionsReentry, ListenerRemovesItself)
{
    IntFunctionP self;
    self = boost::make_shared<IntFunction>([this, &self](int v) {
        log.push_back("self" + std::to_string(v));
        list->Remove(self);
    });
    list->Add(Recorder(&log, "a"));
    list->Add(self);
    list->Add(Recorder(&log, "b"));
    list->Notify(1);
    list->Notify(2);
    EXPECT_EQ(log, std::vector<std::string>({"a1", "self1", "b1", "a2", "b2"}));
}

TEST_F(SharedFunctionsReentry, ListenerClearsItsOwnFunction)
{
    IntFunctionP self = boost::make_shared<IntFunction>();
    IntFunction* raw = self.get();
    *self = [this, raw](int v) {
        log.push_back("once" + std::to_string(v));
        raw->clear();
    };
    list->Add(self);
    list->Add(Recorder(&log, "b"));
    list->Notify(1);
    list->Notify(2);
    EXPECT_EQ(log, std::vector<std::string>({"once1", "b1", "b2"}));
}

TEST_F(SharedFunctionsReentry, RemovedOrEmptiedLaterListenersAreNotCalled)
{
    IntFunctionP later = Recorder(&log, "later");
    IntFunctionP emptied = Recorder(&log, "emptied");
    list->Add(boost::make_shared<IntFunction>([&](int) {
        list->Remove(later);
        emptied->clear();
    }));
    list->Add(later);
    list->Add(emptied);
    list->Add(Recorder(&log, "last"));
    list->Notify(1);
    EXPECT_EQ(log, std::vector<std::string>({"last1"}));
}

TEST_F(SharedFunctionsReentry, ListenerAddsAnother)
{
    bool added = false;
    list->Add(boost::make_shared<IntFunction>([&](int v) {
        log.push_back("adder" + std::to_string(v));
        if (!added) {
            added = true;
            // Enough entries to make the list's storage move.
            for (int i = 0; i < 20; ++i)
                list->Add(Recorder(&log, "new"));
        }
    }));
    list->Add(Recorder(&log, "b"));
    list->Notify(1);
    EXPECT_EQ(log, std::vector<std::string>({"adder1", "b1"}));
    log.clear();
    list->Notify(2);
    ASSERT_EQ(log.size(), 22u);
    EXPECT_EQ(log[0], "adder2");
    EXPECT_EQ(log[1], "b2");
    EXPECT_EQ(log[21], "new2");
}

TEST_F(SharedFunctionsReentry, ListenerDestroysTheList)
{
    list->Add(Recorder(&log, "a"));
    list->Add(boost::make_shared<IntFunction>([this](int) { list.reset(); }));
    list->Add(Recorder(&log, "after"));
    list->Notify(1);
    EXPECT_FALSE(list);
    EXPECT_EQ(log, std::vector<std::string>({"a1"}));
}

TEST(SharedFunctions, ClearOnDestructionEmptiesSharedCallablesLastFirst)
{
    // Each function holds a token whose end logs the function's id: the
    // token ends when the function is emptied.
    std::vector<int> cleared;
    IntFunctionP held[3];
    {
        IntList list(true);
        for (int i = 0; i < 3; ++i) {
            boost::shared_ptr<Tracked> token = boost::make_shared<Tracked>(&cleared, i);
            held[i] = boost::make_shared<IntFunction>([token](int) {});
            list.Add(held[i]);
        }
        EXPECT_TRUE(cleared.empty());
    }
    EXPECT_EQ(cleared, std::vector<int>({2, 1, 0}));
    for (const IntFunctionP& f : held)
        EXPECT_TRUE(f->empty());

    IntFunctionP kept = boost::make_shared<IntFunction>([](int) {});
    {
        IntList list(false);
        list.Add(kept);
    }
    EXPECT_FALSE(kept->empty());
}
