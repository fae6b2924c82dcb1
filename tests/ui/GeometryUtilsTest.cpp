// Rounding of float geometry to pixels, the float helpers and the message
// handler binder.
#include "TestSupport.h"
#include "UI_GeometryUtils.h"
#include "UI_MessageHandler.h"

#include <ostream>
#include <type_traits>

using namespace zarnui;
using zarntest::RaisesError;

// The four numbers are left, top, width and height, not two corners, so RectF(1, 2, 10, 20)
// reaches to (11, 22).
typedef RectT<float> RectF;
typedef RectT<long> RectL;

// The expected values follow from rounding the two edges and subtracting, not from rounding the
// width. For "negative half" the edges are -2.5 and 2.5: outward gives -3 to 3 (width 6), inward
// -2 to 2 (width 4). Inward may cross the edges of a thin rectangle: 1.2 to 1.7 becomes 2 to 1, a
// width of -1 that is kept as it is.
TEST(RoundRectToLong, Modes)
{
    struct Case {
        const char* name;
        RectF in;
        RectL outward, inward, nearest;
    } cases[] = {
        {"half offsets", RectF(0.5f, 0.5f, 10, 10), RectL(0, 0, 11, 11), RectL(1, 1, 9, 9), RectL(1, 1, 10, 10)},
        {"negative half", RectF(-2.5f, 0, 5, 1), RectL(-3, 0, 6, 1), RectL(-2, 0, 4, 1), RectL(-2, 0, 5, 1)},
        {"integral", RectF(-4, 7, 12, 3), RectL(-4, 7, 12, 3), RectL(-4, 7, 12, 3), RectL(-4, 7, 12, 3)},
        {"thin", RectF(1.2f, 1.2f, 0.5f, 0.5f), RectL(1, 1, 1, 1), RectL(2, 2, -1, -1), RectL(1, 1, 1, 1)},
        // 0.1f + 0.9f is 1 exactly in float but not in extended precision.
        {"edge sum rounds in float", RectF(0.1f, 0.1f, 0.9f, 0.9f), RectL(0, 0, 1, 1), RectL(1, 1, 0, 0),
         RectL(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with values that no case expects, so a field left unwritten would show. The later
        // calls reuse it with the previous result still inside, so a result must depend on the
        // input alone.
        RectL out(99, 99, 99, 99);
        EXPECT_EQ(&RoundRectToLong(out, c.in, kRoundOutward), &out);
        EXPECT_EQ(out, c.outward);
        EXPECT_EQ(RoundRectToLong(out, c.in, kRoundInward), c.inward);
        EXPECT_EQ(RoundRectToLong(out, c.in, kRoundNearest), c.nearest);
        EXPECT_EQ(RoundRectToLong(out, c.in, 7), c.outward); // unknown modes round outward
        EXPECT_EQ(RectL(c.in, kRoundNearest), c.nearest);
    }
    // The nearest rounding of (-2.5, 0, 5, 1) keeps its width: -2 to 3.
    const RectL r(RectF(-2.5f, 0, 5, 1), kRoundNearest);
    EXPECT_EQ(r.Right(), 3);
}

// The edges are -1e20 and 1e20, past even a 64-bit long. Clamping them to the limits of long would
// not do: the difference overflows, and the largest long added to the smallest gives a right edge
// of -1. Signs and order are checked rather than values, which depend on the size of long.
TEST(RoundRectToLong, ValuesBeyondTheIntegerRangeStayOrdered)
{
    const RectL r(RectF(-1e20f, 0, 2e20f, 1), kRoundOutward);
    EXPECT_LT(r.left, 0);
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.Right(), 0);
}

TEST(Rounding, HalvesGoUp)
{
    // A half goes towards positive infinity, not away from zero, so -2.5 becomes -2 while 2.5
    // becomes 3.
    EXPECT_EQ(RoundToLong(-2.5f), -2);
    EXPECT_EQ(RoundToLong(2.5f), 3);
    EXPECT_EQ(RoundToLong(-2.6f), -3);
    // The float just below one half must not round up through 0.5 + x.
    EXPECT_EQ(RoundToLong(0.49999997f), 0);
    EXPECT_EQ(RoundToInt(0.49999997f), 0);
    EXPECT_EQ(RoundToInt(-0.5), 0);
    EXPECT_EQ(RoundToInt(-1.5f), -1);
    EXPECT_EQ(RoundToInt(1.5), 2);

    // Mode 0 rounds both coordinates up, 1 rounds them down and 2 goes to the nearest with halves
    // up. Up means towards positive infinity for negative values too: -1.2 becomes -1 in mode 0
    // and -2 in mode 1.
    EXPECT_EQ(RoundPointToLong(PointT<float>(1.2f, -1.2f), 0), PointT<long>(2, -1));
    EXPECT_EQ(RoundPointToLong(PointT<float>(1.2f, -1.2f), 1), PointT<long>(1, -2));
    EXPECT_EQ(RoundPointToLong(PointT<float>(1.5f, -1.5f), 2), PointT<long>(2, -1));
    EXPECT_EQ(CeilFloat(-1.5f), -1.0f);
    EXPECT_EQ(FloorFloat(-1.5f), -2.0f);
}

TEST(RectHelpers, CentresAnchorsAndEmptiness)
{
    // Integer halves are rounded down, not towards zero: half of -3 is taken as -2, where plain
    // integer division would give -1. The float version keeps the half.
    EXPECT_EQ(RectCenter(RectL(0, 0, -3, 5)), PointT<long>(-2, 2));
    EXPECT_EQ(RectCenter(RectL(10, 10, 7, 8)), PointT<long>(13, 14));
    EXPECT_EQ(RectCenter(RectF(0, 0, -3, 5)), PointT<float>(-1.5f, 2.5f));

    const RectF r(1, 2, 10, 20);
    PointT<float> p;
    // The return value is the anchor that was used: 0 for the top left, 1 for the centre, 2 for
    // the bottom right. An unknown anchor such as 5 falls back to the top left and reports 0.
    EXPECT_EQ(RectAnchorPoint(0, r, &p), 0);
    EXPECT_EQ(p, PointT<float>(1, 2));
    EXPECT_EQ(RectAnchorPoint(1, r, &p), 1);
    EXPECT_EQ(p, PointT<float>(6, 12));
    EXPECT_EQ(RectAnchorPoint(2, r, &p), 2);
    EXPECT_EQ(p, PointT<float>(11, 22));
    EXPECT_EQ(RectAnchorPoint(5, r, &p), 0);
    EXPECT_EQ(p, PointT<float>(1, 2));

    // A width or height of zero or less makes a rectangle empty; a negative position does not.
    EXPECT_TRUE(RectIsEmpty(RectL(0, 0, 0, 5)));
    EXPECT_TRUE(RectIsEmpty(RectL(0, 0, 5, -1)));
    EXPECT_FALSE(RectIsEmpty(RectL(-5, -5, 1, 1)));

    EXPECT_EQ(ToFloatPoint(PointT<long>(-3, 4)), PointT<float>(-3, 4));
    EXPECT_EQ(AddPoints(PointT<float>(1, 2), PointT<float>(-4, 0.5f)), PointT<float>(-3, 2.5f));
}

TEST(RectHelpers, ScaleOffsetRectDoesNotNormalise)
{
    RectF r(1, 2, 3, 4);
    // Position is scaled first and then offset, while the size is just scaled: left is 1 * 2 + 10
    // = 12, top 2 * 3 + 20 = 26, and the size 3 x 4 becomes 6 x 12.
    ScaleOffsetRect(ScaleMatrixT<float>(10, 20, 2, 3), r);
    EXPECT_EQ(r, RectF(12, 26, 6, 12));

    RectF mirrored(1, 2, 3, 4);
    ScaleOffsetRect(ScaleMatrixT<float>(0, 0, -1, 1), mirrored);
    // Mirroring leaves a width of -3 starting at -1. Callers that need a positive width must swap
    // the edges themselves.
    EXPECT_EQ(mirrored, RectF(-1, 2, -3, 4));
}

// The allowed difference is the tolerance times the larger magnitude. -100 and -100.5 differ by
// 0.5, under 0.01 * 100.5; -100 and -102 differ by 2, over 1.02. Zero against 1e-20 fails because
// the allowance shrinks along with the values.
TEST(ApproxEqual, RelativeToTheLargerMagnitude)
{
    struct Case {
        const char* name;
        double a, b, tolerance;
        bool expected;
    } cases[] = {
        {"equal", 5, 5, 0, true},
        {"within", 1.0, 1.0 + 1e-13, 1e-12, true},
        {"zero against tiny", 0, 1e-20, 1e-12, false},
        {"opposite signs", -3, 3, 0.5, false},
        {"both negative within", -100, -100.5, 0.01, true},
        {"both negative beyond", -100, -102, 0.01, false},
        {"zero tolerance", 1, 1.0000001, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApproxEqual(c.a, c.b, c.tolerance), c.expected);
        // Swapping the arguments must not matter, which holds because the larger magnitude is used
        // and not the first value.
        EXPECT_EQ(ApproxEqual(c.b, c.a, c.tolerance), c.expected);
    }
    EXPECT_TRUE(ApproxEqual(-100.0f, -100.5f, 0.01f));
    EXPECT_FALSE(ApproxEqual(0.0f, 1e-20f, 1e-12f));
}

// The origin moves by the share of the size change that the anchor asks for. From 10 x 10 to 4 x
// 6, the centre moves it by (3, 2) and the bottom right by (6, 4); growing to a width of 14 about
// the centre moves it to -2.
TEST(ResizeRectAnchored, KeepsTheAnchor)
{
    struct Case {
        const char* name;
        int anchor;
        float width, height;
        RectF expected;
    } cases[] = {
        {"top-left", 0, 4, 6, RectF(0, 0, 4, 6)},
        {"centre", 1, 4, 6, RectF(3, 2, 4, 6)},
        {"bottom-right", 2, 4, 6, RectF(6, 4, 4, 6)},
        {"other anchor keeps the size", 3, 4, 6, RectF(0, 0, 10, 10)},
        {"centre growing", 1, 14, 10, RectF(-2, 0, 14, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResizeRectAnchored(c.anchor, RectF(0, 0, 10, 10), c.width, c.height), c.expected);
        const RectT<double> d =
            ResizeRectAnchored(c.anchor, RectT<double>(0, 0, 10, 10), double(c.width), double(c.height));
        EXPECT_EQ(d, RectT<double>(c.expected.left, c.expected.top, c.expected.width, c.expected.height));
    }
    // A size within the tolerance is left exactly: no drift of the origin.
    const RectT<double> same = ResizeRectAnchored(1, RectT<double>(0.1, 0.2, 10, 10), 10 + 1e-13, 10);
    EXPECT_EQ(same, RectT<double>(0.1, 0.2, 10, 10));
}

// Messages that need no node: the subject stays null.
namespace {

using zarnui::ui::UI_ConstMessage;
using zarnui::ui::UI_Message;

struct ChangedMessage : UI_Message {
    explicit ChangedMessage(int v) : UI_Message(nullptr), value(v) {}
    int value;
};
struct OtherMessage : UI_Message {
    OtherMessage() : UI_Message(nullptr) {}
};
struct PictureMessage : UI_ConstMessage {
    PictureMessage() : UI_ConstMessage(nullptr) {}
};
struct OtherPictureMessage : UI_ConstMessage {
    OtherPictureMessage() : UI_ConstMessage(nullptr) {}
};

// Changed lives in the base, so &Host::Changed has the type of a pointer to a member of HostBase.
// The binder must accept that together with a Host object.
struct HostBase {
    void Changed(ChangedMessage* m) { received.push_back(m->value); }
    std::vector<int> received;
};
struct Host : HostBase {
    void Picture(PictureMessage* m) { pictures.push_back(m); }
    // A const member, for binding through a pointer to a const Host; the counter is mutable so
    // that the call can still be observed.
    void Inspect(ChangedMessage* m) const { inspected += m->value; }
    std::vector<PictureMessage*> pictures;
    mutable int inspected = 0;
};

} // namespace

TEST(MakeMessageHandler, CastsToTheMembersMessageClass)
{
    Host host;
    auto changed = ui::MakeMessageHandler(&Host::Changed, &host);
    // The handler type follows from the base class of the member's message parameter: UI_Message
    // gives the change listener, UI_ConstMessage the supply function.
    static_assert(std::is_same<decltype(changed), ui::UI_MessageFunctionP>::value, "change listener type");
    auto picture = ui::MakeMessageHandler(&Host::Picture, &host);
    static_assert(std::is_same<decltype(picture), ui::UI_ConstMessageFunctionP>::value, "picture supply type");

    SharedFunctions<ui::UI_MessageFunctionP> listeners;
    listeners.Add(changed);
    listeners.Add(ui::MakeMessageHandler(&Host::Inspect, static_cast<const Host*>(&host)));
    ChangedMessage m(42);
    listeners.Notify(&m);
    EXPECT_EQ(host.received, std::vector<int>({42}));
    EXPECT_EQ(host.inspected, 42);

    PictureMessage p;
    (*picture)(&p);
    ASSERT_EQ(host.pictures.size(), 1u);
    // The member receives the sender's own message object, not a copy.
    EXPECT_EQ(host.pictures[0], &p);
}

TEST(MakeMessageHandler, AMessageOfAnotherClassRaisesToTheSender)
{
    Host host;
    auto changed = ui::MakeMessageHandler(&Host::Changed, &host);
    OtherMessage other;
    EXPECT_TRUE(RaisesError([&] { (*changed)(&other); }, 105, 21));
    // A null message raises the same error as one of the wrong class, so a bound member can rely
    // on a non-null pointer.
    EXPECT_TRUE(RaisesError([&] { (*changed)(nullptr); }, 105, 21));

    auto picture = ui::MakeMessageHandler(&Host::Picture, &host);
    OtherPictureMessage otherPicture;
    EXPECT_TRUE(RaisesError([&] { (*picture)(&otherPicture); }, 105, 21));
    EXPECT_TRUE(host.received.empty());
    EXPECT_TRUE(host.pictures.empty());
}

TEST(RectHelpers, HalfOpenContainmentSplitAndInset)
{
    const RectF r(10, 20, 30, 40);
    struct PointCase {
        float x, y;
        bool inside;
    } points[] = {{10, 20, true}, {39.99f, 59.99f, true}, {40, 30, false}, {20, 60, false}, {9.99f, 30, false}};
    // Left and top edges belong to the rectangle, right and bottom do not. With edges at 40 and
    // 60, x = 39.99 is inside and x = 40 is outside.
    for (const PointCase& c : points) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(RectContainsPoint(r, PointT<float>(c.x, c.y)), c.inside);
    }

    struct SplitCase {
        float x;
        RectF left, right;
    } splits[] = {{25, RectF(10, 20, 15, 40), RectF(25, 20, 15, 40)},
                  {0, RectF(10, 20, 0, 40), RectF(10, 20, 30, 40)},
                  {100, RectF(10, 20, 30, 40), RectF(40, 20, 0, 40)}};
    // The split position is clamped to the rectangle, so the two widths add up to 30 in each case.
    // At x = 0 it becomes 10 and the left part is empty; at x = 100 it becomes 40 and the right
    // part is empty.
    for (const SplitCase& c : splits) {
        SCOPED_TRACE(c.x);
        RectF left, right;
        SplitRectAtX(r, c.x, &left, &right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // A popup narrower than its arrow part: the text part is empty.
    RectF text, arrow;
    SplitRectAtX(RectF(0, 0, 15, 10), 15 - 20, &text, &arrow);
    EXPECT_EQ(text.width, 0);
    EXPECT_EQ(arrow, RectF(0, 0, 15, 10));

    // The insets come in the order left, top, right, bottom: the width is 30 - 4 - 0 = 26 and the
    // height 40 - 2 - 2 = 36. Negative insets grow the rectangle.
    EXPECT_EQ(InsetRectByEdges(r, 4, 2, 0, 2), RectF(14, 22, 26, 36));
    EXPECT_EQ(InsetRectByEdges(r, -1, -1, -1, -1), RectF(9, 19, 32, 42));
}
