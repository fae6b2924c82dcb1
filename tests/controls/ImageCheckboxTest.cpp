// Image check boxes: when the icon shows in the well, where the icon and the
// label land for wells, icons and controls of several sizes, the label's
// colour by state, the well each icon set asks the resources for, what the
// supply function is asked and when replacing it repaints, that the whole
// control takes clicks, pixels of GDI+ bitmaps, and the inputs a careless
// host can hand the drawing.
#include "CheckboxTestSupport.h"
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "ResourceManager.h"
#include "UI_ControlMessages.h"
#include "UI_ImageCheckbox.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_ImageCheckbox;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::ui::UI_ConstMessageFunction;
using zarnui::ui::UI_ConstMessageFunctionP;

namespace {

// Bits of the state word handed to Draw and read back from the supply message. They combine with
// OR, so kDown | kOver is 3.
const unsigned long kDown = 1, kOver = 2, kDisabled = 4, kFocus = 8;

// An image with a size and no pixels. The tests tell a well from an icon by comparing addresses,
// so each FakeImage has to outlive the recording that points at it.
class FakeImage : public ImageInterface {
public:
    FakeImage(long w, long h) : width(w), height(h) {}
    long GetWidth() const override { return width; }
    long GetHeight() const override { return height; }
    long width, height;
};

// Image bytes of the fake resources: the PNG signature, which the cache
// looks for, then "<width> <height>".
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
// ImageBytes(16, 16) yields the eight signature bytes followed by "16 16", which NewFileImage
// below reads back.
std::string ImageBytes(long w, long h) { return kPngSignature + std::to_string(w) + " " + std::to_string(h); }

// Decodes the fake resources' bytes into fake images.
class ImageRecSupplier : public RecSupplier {
public:
    // Bytes without the signature, or without two numbers after it, give null rather than an image
    // of size 0.
    ImageInterface* NewFileImage(ImageFileType, const void* data, long size) const override
    {
        long w = 0, h = 0;
        // The copy adds the terminating null that sscanf needs, as the data is only known to be
        // size bytes long. Text shorter than the signature already fails the comparison, so the
        // offset into c_str() is never applied to it.
        const std::string text(static_cast<const char*>(data), std::size_t(size));
        if (text.compare(0, kPngSignature.size(), kPngSignature) != 0 ||
            std::sscanf(text.c_str() + kPngSignature.size(), "%ld %ld", &w, &h) != 2)
            return nullptr;
        return new FakeImage(w, h);
    }
};

// One recorded image call. The image is borrowed and serves only as an identity, or to read its
// size while it is alive.
struct ImageDraw {
    const ImageInterface* image;
    PointT<float> at;
    float opacity;
    std::size_t before; // surface calls recorded before it
};

// Image draws go into a list of their own and not into calls, so their order relative to clips and
// text is known only through ImageDraw::before.
class ImageRecSurface : public RecSurface {
public:
    std::vector<ImageDraw> images;
    void DrawImageAt(const ImageInterface& image, const PointT<float>& at, float opacity) override
    {
        images.push_back(ImageDraw{&image, at, opacity, calls.size()});
    }
};

// Supplier, surface and the drawing context over them. The context keeps pointers to the other
// two, so it is declared last and destroyed first.
struct ImageRecording {
    ImageRecSupplier supplier;
    ImageRecSurface surface;
    Pinxel context{&supplier, &surface};

    ImageRecording()
    {
        // Both objects are plain members, not heap allocations, so a released reference must not
        // end up deleting them.
        supplier.SetKeepAlive(true);
        surface.SetKeepAlive(true);
    }
    // Both lists are emptied together: ImageDraw::before is an index into calls and would mean
    // nothing after clearing just one. Pointers obtained from Text() or Of() are invalid
    // afterwards.
    void Clear()
    {
        surface.calls.clear();
        surface.images.clear();
    }
    // The one text call; null when there is none.
    const SurfaceCall* Text() const
    {
        const std::vector<const SurfaceCall*> texts = surface.Of(SurfaceCall::kText);
        // Two or more text calls also answer null, so a test asserting a non-null result catches a
        // label drawn twice as well as a missing one.
        return texts.size() == 1 ? texts[0] : nullptr;
    }
};

// Resources held in memory that log each name asked for.
class FakeResources : public zarnui::utility::ResourceManager {
public:
    std::map<UTF16String, std::string> pngs;
    // Mutable because GetBinary is const. Names are logged in the order they were requested,
    // including those whose lookup then fails.
    mutable std::vector<UTF16String> asked;

    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        asked.push_back(name);
        const auto found = pngs.find(name);
        // This call has to leave by an exception: the assignment below dereferences found, which
        // may be the end iterator here.
        if (type != UTF16String(L"png") || found == pngs.end())
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(found->second.begin(), found->second.end());
    }
    bool HasBinary(const UTF16String& name, const UTF16String&) const override { return pngs.count(name) != 0; }
    void DisplayCursor(int) const override {}
};

// A node manager over the fake resources: a 16-unit well in both icon sets.
class WellNodeManager : public TestNodeManager {
public:
    // Kept beside the base's own reference so that tests can empty pngs or read asked after the
    // manager has been given the object.
    FakeResources* resources;
    WellNodeManager() : resources(new FakeResources)
    {
        resources->pngs[UTF16String(L"JX5_P_IconWell_N")] = ImageBytes(16, 16);
        // The second well is 18 units wide, so a test can see from the width alone which of the
        // two was loaded; the label's x moves with it from 19 to 21.
        resources->pngs[UTF16String(L"JX5_P_IconWell_N_D")] = ImageBytes(18, 18);
        SetResourceManager(resources);
    }
};

// Counts repaint requests in invalidations and makes GetImage callable from the tests, which use
// it to see the supply function's answer without drawing.
class CountingImageCheckbox : public InvalidationCounting<UI_ImageCheckbox> {
public:
    using UI_ImageCheckbox::GetImage;
};
typedef intrusive_ptr<CountingImageCheckbox> ImageCheckboxP;

// Root that hands out whichever supplier the test sets. The pointer is borrowed and stays null
// until the fixture points it at its recording.
class SupplierRoot : public TimerRoot {
public:
    const SupplierInterface* supplier = nullptr;
    const SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
};

// A supply function answering the icon and logging the state it was asked
// with.
UI_ConstMessageFunctionP IconSupply(const ImageInterface* icon, std::vector<unsigned long>* states)
{
    // Both pointers are captured as they are, so the icon and the state list must live as long as
    // the function may be called. A null states switches logging off.
    return boost::make_shared<UI_ConstMessageFunction>([icon, states](MessageT<const zarnui::ui::UI_Node>* m) {
        // Messages of another type are ignored, so neither the log nor the answer is touched by
        // them.
        UI_PictureSupplyMessage* supply = dynamic_cast<UI_PictureSupplyMessage*>(m);
        if (!supply)
            return;
        if (states)
            states->push_back(supply->GetStateFlags().Get());
        // A null icon is a valid answer and means that there is no image to draw.
        supply->SetImage(icon);
    });
}

// An image check box labelled "Abc" at (50, 50, 120, 20) in a root whose
// supplier measures 10 units a character and decodes the fake resources'
// wells; its supply function answers an 8-unit icon.
class ImageCheckboxFixture : public ::testing::Test {
protected:
    ImageCheckboxFixture() : root(new SupplierRoot), box(new CountingImageCheckbox), icon(8, 8)
    {
        // rec is declared before root, so the supplier outlives the tree that refers to it.
        root->supplier = &rec.supplier;
        box->SetText(UTF16String(L"Abc"));
        // The rectangle is left, top, width, height: the box covers x from 50 up to 170 and y from
        // 50 up to 70 in the root.
        box->UI_SetLocalRectF(RectT<float>(50, 50, 120, 20));
        box->UI_Show(true);
        root->ChildPushBack(box);
        box->NotifyWhenChanged(CheckboxLogger(&log));
        box->SetImageSupplyFunction(IconSupply(&icon, &asked));
        // Reset last, so that the repaints caused by the set-up above are not counted in a test.
        box->invalidations = 0;
    }
    ~ImageCheckboxFixture() override
    {
        // Capture ends before the children are deleted, so that no mouse capture is left referring
        // to a box that has gone.
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    // Records one fresh frame, so checks afterwards see that draw alone. A depth of 0 proves that
    // each pushed surface state was popped. The ASSERT leaves only this helper when it fails; the
    // calling test carries on.
    void Draw()
    {
        rec.Clear();
        box->UI_Draw(&rec.context);
        ASSERT_EQ(0, rec.surface.Depth());
    }
    // Compares addresses, because the well is an image of the same kind in the same list.
    bool IconDrawn() const
    {
        for (const ImageDraw& d : rec.surface.images)
            if (d.image == &icon)
                return true;
        return false;
    }
    // Positions in the box's own coordinates.
    void Click(float x, float y)
    {
        // The pointer is moved over the box before the press, as a real click would do. Adding 50
        // turns box coordinates into root coordinates.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 50 + x, 50 + y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 50 + x, 50 + y), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 50 + x, 50 + y), false);
        // Moves the pointer off the box, to a point outside its rectangle, so that a later Draw
        // does not see it in the pointer-over state.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 300, 300, 0, 0));
    }

    // Declared first, so the manager exists before the root and the box are made and is destroyed
    // after them.
    WellNodeManager manager;
    ImageRecording rec;
    intrusive_ptr<SupplierRoot> root;
    ImageCheckboxP box;
    FakeImage icon;
    std::vector<unsigned long> asked;
    Log log;
};

} // namespace

// Calls the static Draw directly, with no control or resources involved. A value counts as on when
// it is not 0, so 2 and -1 show the icon, and an unknown value shows it even over 0.
TEST(ImageCheckboxTest, TheIconShowsOnlyWhileTheBoxIsOnOrItsValueUnknown)
{
    ScTestTheme theme;
    theme.Get().SetFontName(0, UTF16String(L"Measured"));
    const UTF16String label(L"Abc");
    const FakeImage well(16, 16), icon(8, 8);
    struct Case {
        const char* name;
        bool unknown;
        int value;
        bool iconShown;
    };
    const Case cases[] = {
        {"off", false, 0, false},     {"on", false, 1, true},     {"mixed over 0", true, 0, true},
        {"mixed over 1", true, 1, true}, {"a value of 2", false, 2, true}, {"a value of -1", false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRecording rec;
        UI_ImageCheckbox::Draw(0, c.unknown, CheckboxValue(c.value), label.c_str(), 11, RectT<float>(0, 0, 120, 20),
                               PointT<float>(7, 7), &well, &icon, &rec.context);
        EXPECT_EQ(0, rec.surface.Depth());
        const std::vector<ImageDraw>& images = rec.surface.images;
        ASSERT_EQ(c.iconShown ? 2u : 1u, images.size());
        // The well first, at the corner, whatever the content offset.
        EXPECT_EQ(&well, images[0].image);
        EXPECT_EQ(PointT<float>(0, 0), images[0].at);
        EXPECT_EQ(1.0f, images[0].opacity);
        if (c.iconShown) {
            EXPECT_EQ(&icon, images[1].image);
            // Centred in the well: (16 - 8) / 2 = 4 on both axes. The content offset of (7, 7)
            // passed above does not shift it.
            EXPECT_EQ(PointT<float>(4, 4), images[1].at);
            EXPECT_EQ(1.0f, images[1].opacity);
        }
        // Images and text lie inside the clip to the control.
        const std::vector<const SurfaceCall*> clips = rec.surface.Of(SurfaceCall::kClip);
        ASSERT_EQ(1u, clips.size());
        EXPECT_EQ(std::vector<PathOp>{Rect(0, 0, 120, 20)}, clips[0]->path);
        // The pointer difference is the clip's index in calls, and before is the number of calls
        // made ahead of the first image. Strictly less therefore means the clip was already set
        // when the well was drawn.
        EXPECT_LT(std::size_t(clips[0] - rec.surface.calls.data()), images[0].before);

        const SurfaceCall* text = rec.Text();
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(u"Abc", text->text);
        EXPECT_EQ(u"Measured", text->fontFamily);
        EXPECT_EQ(11.0f, text->fontSize);
        EXPECT_FALSE(text->fontStyled);
        // 16 + 3; the well's 16 units high line centres ascent 9 and descent 3.
        EXPECT_EQ(PointT<float>(19, 11), text->point);
        EXPECT_EQ(kTextAlignLeft, text->align);
        EXPECT_EQ(kTruncateNone, text->truncation);
        EXPECT_EQ(0.0f, text->width);
        // In a state of its own, inside the clip's.
        EXPECT_EQ(2, text->depth);
    }
}

// Icon and label are both centred on the lower of the well's and the control's height, and the
// icon's offset never drops below 0. In a control 10 high the icon sits at (10 - 8) / 2 = 1; in
// one 6 high, (6 - 8) / 2 = -1 becomes 0.
TEST(ImageCheckboxTest, TheIconCentresInTheVisiblePartOfTheWellAndTheLabelFollowsTheWell)
{
    ScTestTheme theme;
    const UTF16String label(L"Abc");
    struct Case {
        const char* name;
        long wellWidth, wellHeight;
        long iconWidth, iconHeight;
        RectT<float> rect;
        PointT<float> iconAt;
        // x is the rectangle's left plus the well's width plus 3. y is the top plus (height - 12)
        // / 2 + 9 for a line of ascent 9 and descent 3: a height of 16 gives 11, 10 gives 8 and 6
        // gives 6. Unlike the icon's offset, the label's may go negative before the ascent is
        // added.
        PointT<float> labelAt;
    };
    const Case cases[] = {
        {"16-unit well, 8-unit icon", 16, 16, 8, 8, RectT<float>(0, 0, 120, 20), PointT<float>(4, 4),
         PointT<float>(19, 11)},
        {"odd differences land on halves", 16, 16, 9, 5, RectT<float>(0, 0, 120, 20), PointT<float>(3.5f, 5.5f),
         PointT<float>(19, 11)},
        {"an icon as large as the well", 16, 16, 16, 16, RectT<float>(0, 0, 120, 20), PointT<float>(0, 0),
         PointT<float>(19, 11)},
        {"an icon larger than the well starts at its corner", 16, 16, 20, 24, RectT<float>(0, 0, 120, 20),
         PointT<float>(0, 0), PointT<float>(19, 11)},
        {"a control lower than the well", 16, 16, 8, 8, RectT<float>(0, 0, 120, 10), PointT<float>(4, 1),
         PointT<float>(19, 8)},
        {"a control lower than the icon", 16, 16, 8, 8, RectT<float>(0, 0, 120, 6), PointT<float>(4, 0),
         PointT<float>(19, 6)},
        {"a wider, flatter well", 24, 12, 8, 8, RectT<float>(0, 0, 120, 20), PointT<float>(8, 2),
         PointT<float>(27, 9)},
        {"a rectangle away from the origin", 16, 16, 8, 8, RectT<float>(5, 6, 120, 20), PointT<float>(9, 10),
         PointT<float>(24, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeImage well(c.wellWidth, c.wellHeight), icon(c.iconWidth, c.iconHeight);
        ImageRecording rec;
        UI_ImageCheckbox::Draw(0, false, CheckboxValue(1), label.c_str(), 11, c.rect, PointT<float>(0, 0), &well,
                               &icon, &rec.context);
        ASSERT_EQ(2u, rec.surface.images.size());
        // The well stays at the rectangle's corner in each case, even when the control is lower
        // than the well and the clip cuts it.
        EXPECT_EQ(PointT<float>(c.rect.left, c.rect.top), rec.surface.images[0].at);
        EXPECT_EQ(c.iconAt, rec.surface.images[1].at);
        ASSERT_NE(nullptr, rec.Text());
        EXPECT_EQ(c.labelAt, rec.Text()->point);
    }
}

// The icon depends on the well: without one it is left out even though the value is unknown and an
// icon was given.
TEST(ImageCheckboxTest, WithoutAWellNoImageIsDrawnAndTheLabelTakesTheWholeRectangle)
{
    ScTestTheme theme;
    const UTF16String label(L"Abc");
    const FakeImage icon(8, 8);
    ImageRecording rec;
    UI_ImageCheckbox::Draw(0, true, CheckboxValue(1), label.c_str(), 11, RectT<float>(2, 0, 120, 20),
                           PointT<float>(0, 0), nullptr, &icon, &rec.context);
    EXPECT_TRUE(rec.surface.images.empty());
    ASSERT_NE(nullptr, rec.Text());
    // No well means no gap of 3 either, so x is the rectangle's left of 2. The line centres in the
    // full height of 20: (20 - 12) / 2 + 9 = 13.
    EXPECT_EQ(PointT<float>(2, 13), rec.Text()->point);

    // No label, or a font size of 0: images only, and no state for a label.
    const FakeImage well(16, 16);
    for (float fontSize : {11.0f, 0.0f}) {
        SCOPED_TRACE(fontSize);
        ImageRecording r;
        // Pairs size 11 with a null label and size 0 with a real one, so each reason for leaving
        // out the text is tried alone.
        UI_ImageCheckbox::Draw(0, true, CheckboxValue(1), fontSize == 0 ? label.c_str() : nullptr, fontSize,
                               RectT<float>(0, 0, 120, 20), PointT<float>(0, 0), &well, &icon, &r.context);
        EXPECT_EQ(2u, r.surface.images.size());
        EXPECT_TRUE(r.surface.Of(SurfaceCall::kText).empty());
        // The single push belongs to the clip. A drawn label would add a second one, and making a
        // font would show in fontsMade.
        EXPECT_EQ(1u, r.surface.Of(SurfaceCall::kPush).size());
        EXPECT_EQ(0, r.supplier.fontsMade);
        EXPECT_EQ(0, r.surface.Depth());
    }
}

// The states have an order of precedence: disabled wins over pointer over, which wins over the
// rest. Down and focus have no effect on the label's colour, so down with pointer over still takes
// 51.
TEST(ImageCheckboxTest, TheLabelTakesColour49Or51Or53ByState)
{
    ScCheckboxTestTheme flat;
    const UTF16String label(L"Abc");
    const FakeImage well(16, 16);
    struct Case {
        const char* name;
        unsigned long state;
        unsigned colour;
    };
    const Case cases[] = {
        {"normal", 0, 49},
        {"focused", kFocus, 49},
        {"down", kDown, 49},
        {"pointer over", kOver, 51},
        {"down, pointer over", kDown | kOver, 51},
        {"disabled", kDisabled, 53},
        {"disabled, pointer over, down", kDisabled | kOver | kDown, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRecording rec;
        UI_ImageCheckbox::Draw(c.state, false, CheckboxValue(0), label.c_str(), 11, RectT<float>(0, 0, 120, 16),
                               PointT<float>(0, 0), &well, nullptr, &rec.context);
        ASSERT_NE(nullptr, rec.Text());
        // Alpha is masked off, so only the red, green and blue parts are compared with the theme's
        // test colour.
        EXPECT_EQ(RgbText(TestColourOf(c.colour)), RgbText(ToArgb(rec.Text()->colour) & 0xFFFFFF));
    }
}

namespace {

// NaN makes every ordered comparison false, so a bare test for less than 0 would let it through.
// That is why it is tried apart from negative and infinite numbers.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(ImageCheckboxTest, DrawingRefusesAMissingContextAndNumbersThatAreNoLengths)
{
    const UTF16String label(L"Abc");
    const FakeImage well(16, 16), icon(8, 8);
    ImageRecording rec;
    const RectT<float> r(0, 0, 120, 20);
    // Builds a deferred call. Size, rectangle and context are copied into it, because the
    // parameters are gone by the time it runs; label and images are referenced and must stay alive
    // in the test.
    auto draw = [&](float fontSize, const RectT<float>& rect, Pinxel* context) {
        return [=, &label, &well, &icon] {
            UI_ImageCheckbox::Draw(0, true, CheckboxValue(0), label.c_str(), fontSize, rect, PointT<float>(0, 0),
                                   &well, &icon, context);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"no context", draw(11, r, nullptr)},
        {"a font size of NaN", draw(kNaN, r, &rec.context)},
        {"an infinite font size", draw(kInf, r, &rec.context)},
        {"a negative font size", draw(-1, r, &rec.context)},
        {"a rectangle of NaN left", draw(11, RectT<float>(kNaN, 0, 120, 20), &rec.context)},
        {"an infinitely wide rectangle", draw(11, RectT<float>(0, 0, kInf, 20), &rec.context)},
        {"a rectangle of -inf height", draw(11, RectT<float>(0, 0, 120, -kInf), &rec.context)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are checked before anything reaches the surface. One recording therefore
        // serves all the cases without being cleared: a refused draw must leave both lists empty.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_TRUE(rec.surface.calls.empty());
        EXPECT_TRUE(rec.surface.images.empty());
    }
    // A surface failing mid-draw leaves its state stack as it was.
    rec.surface.failing = true;
    // Failing at the text call is the hardest point to unwind from: the well and icon are already
    // drawn, and the clip's and the label's states are both pushed. A depth of 0 afterwards shows
    // that both are popped while the exception passes.
    rec.surface.failKind = SurfaceCall::kText;
    EXPECT_THROW(draw(11, r, &rec.context)(), std::runtime_error);
    EXPECT_EQ(0, rec.surface.Depth());
    EXPECT_EQ(0, LiveObject::Count());
}

// Follows one box from its initial state through SetValue and a click. The log holds just the
// click's entry, so setting the value from code does not notify.
TEST_F(ImageCheckboxFixture, ANewBoxShowsTheIconUntilItIsTurnedOffAndAClickTurnsItOnAgain)
{
    // The node ID is the plain check box's; the image check box has none of its own.
    EXPECT_EQ("UI_Checkbox", box->UI_GetNodeID());
    Draw();
    EXPECT_TRUE(IconDrawn());
    ASSERT_EQ(2u, rec.surface.images.size());
    // The well is decoded from the fake resources, so the test has no address to compare and goes
    // by the width of 16.
    EXPECT_EQ(16, rec.surface.images[0].image->GetWidth());
    EXPECT_EQ(PointT<float>(4, 4), rec.surface.images[1].at);
    ASSERT_NE(nullptr, rec.Text());
    EXPECT_EQ(u"Abc", rec.Text()->text);
    EXPECT_EQ(PointT<float>(19, 11), rec.Text()->point);

    box->SetValue(CheckboxValue(0));
    Draw();
    EXPECT_FALSE(IconDrawn());
    EXPECT_EQ(1u, rec.surface.images.size());

    Click(7, 7);
    EXPECT_EQ(Log{"changed 1 0"}, log);
    Draw();
    EXPECT_TRUE(IconDrawn());

    // The label and its size are the check box's.
    box->SetText(UTF16String(L"Longer"));
    box->SetFontSize(13);
    Draw();
    ASSERT_NE(nullptr, rec.Text());
    EXPECT_EQ(u"Longer", rec.Text()->text);
    EXPECT_EQ(13.0f, rec.Text()->fontSize);
}

TEST_F(ImageCheckboxFixture, TheSupplyFunctionIsAskedWithTheDrawnState)
{
    box->SetValue(CheckboxValue(1));
    // Drops whatever was logged while setting up, leaving exactly one entry per Draw to compare.
    asked.clear();
    Draw();
    box->SetDisabled(true);
    Draw();
    box->SetDisabled(false);
    box->SetWantsKeyboardFocus(true);
    // With focus drawing suppressed, the supply function must not be told of the focus: the third
    // entry is 0, not kFocus.
    box->SetSuppressFocusDrawing(true);
    box->UI_GainKeyboardFocus();
    Draw();
    EXPECT_EQ((std::vector<unsigned long>{0, kDisabled, 0}), asked);
    box->UI_LoseKeyboardFocus();

    // An answer of no image draws the well alone.
    box->SetImageSupplyFunction(IconSupply(nullptr, nullptr));
    Draw();
    EXPECT_EQ(1u, rec.surface.images.size());
    EXPECT_EQ(nullptr, box->GetImage());
}

TEST_F(ImageCheckboxFixture, WithoutASupplyFunctionTheBoxDrawsWellAndLabelAndStillToggles)
{
    box->SetImageSupplyFunction(UI_ConstMessageFunctionP());
    EXPECT_FALSE(box->HasImageSupplyFunction());
    EXPECT_EQ(nullptr, box->GetImage());
    // The untouched box would show its icon as a new box does, yet the first click turns it to 1
    // rather than off; the second gives 0. The click lands at x 60, past the label, which ends at
    // 19 + 3 * 10 = 49.
    for (int i = 0; i < 2; ++i) {
        Click(60, 10);
        Draw();
        EXPECT_EQ(1u, rec.surface.images.size());
        ASSERT_NE(nullptr, rec.Text());
        EXPECT_EQ(PointT<float>(19, 11), rec.Text()->point);
    }
    EXPECT_EQ((Log{"changed 1 0", "changed 0 0"}), log);

    // An emptied function answers nothing either.
    box->SetImageSupplyFunction(boost::make_shared<UI_ConstMessageFunction>());
    // A pointer to a function object without a callable has to be handled like a null pointer;
    // checking the pointer alone would not be enough.
    EXPECT_EQ(nullptr, box->GetImage());
    box->SetValue(CheckboxValue(1));
    Draw();
    EXPECT_EQ(1u, rec.surface.images.size());
}

TEST_F(ImageCheckboxFixture, TheDarkIconSetAsksForTheWellWithD)
{
    EXPECT_EQ("JX5_P_IconWell_N", UI_ImageCheckbox::GetWellImageName());
    Draw();
    EXPECT_EQ(16, rec.surface.images.at(0).image->GetWidth());
    {
        // Colour 282 light: the dark icon set.
        ScThemeColours dark;
        dark.SetRgb(282, 0xFFFFFF);
        EXPECT_EQ("JX5_P_IconWell_N_D", UI_ImageCheckbox::GetWellImageName());
        Draw();
        EXPECT_EQ(18, rec.surface.images.at(0).image->GetWidth());
        ASSERT_NE(nullptr, rec.Text());
        // The label follows the wider well: 18 + 3 = 21.
        EXPECT_EQ(21.0f, rec.Text()->point.x);
    }
    // Each well was read once: the cache keeps it.
    Draw();
    Draw();
    // Four draws leave two entries, in the order of first use. Returning to the first set does not
    // read its well again.
    EXPECT_EQ((std::vector<UTF16String>{UTF16String(L"JX5_P_IconWell_N"), UTF16String(L"JX5_P_IconWell_N_D")}),
              manager.resources->asked);
}

TEST_F(ImageCheckboxFixture, AMissingWellRaisesTheResourceErrorAndLeavesTheSurfaceAsItWas)
{
    // Emptied before the first draw, since a well that was already read would come from the cache
    // and the resources would not be asked.
    manager.resources->pngs.clear();
    rec.Clear();
    EXPECT_TRUE(RaisesError([this] { box->UI_Draw(&rec.context); }, 105, 20));
    EXPECT_EQ(0, rec.surface.Depth());
    EXPECT_TRUE(rec.surface.images.empty());
    // The resources are still empty here, yet the error is 25 and not 20, so the context is
    // checked before the well is requested.
    EXPECT_TRUE(RaisesError([this] { box->UI_Draw(nullptr); }, 105, 25));
}

TEST_F(ImageCheckboxFixture, ReplacingTheSupplyFunctionRepaintsOnlyForAnotherOne)
{
    const UI_ConstMessageFunctionP first = IconSupply(&icon, nullptr);
    // Functions are compared by identity, not by what they do: two objects built from the same
    // arguments count as different.
    const UI_ConstMessageFunctionP same = IconSupply(&icon, nullptr); // an equal callable, another function
    struct Case {
        const char* name;
        std::function<void()> set;
        bool repaints;
    };
    // The order matters, as each case starts from the function the one before it left. "The same
    // function" and "none again" only test something when run directly after their predecessors.
    const Case cases[] = {
        {"a new function", [&] { box->SetImageSupplyFunction(first); }, true},
        {"the same function", [&] { box->SetImageSupplyFunction(first); }, false},
        {"another function", [&] { box->SetImageSupplyFunction(same); }, true},
        {"none", [&] { box->SetImageSupplyFunction(UI_ConstMessageFunctionP()); }, true},
        {"none again", [&] { box->SetImageSupplyFunction(UI_ConstMessageFunctionP()); }, false},
        {"a base name", [&] { box->SetImageBaseName("JX5_Locked_Sm"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->invalidations = 0;
        c.set();
        // Checks only whether a repaint was requested, not how many times.
        EXPECT_EQ(c.repaints, box->invalidations > 0);
    }
    EXPECT_EQ("JX5_Locked_Sm", box->GetImageBaseName());
    // The base name takes no part in drawing.
    EXPECT_TRUE(box->UI_HitTest(PointT<float>(0, 0)));
    Draw();
    // One request, for the well: the base name set above was not looked up as an image.
    EXPECT_EQ(1u, manager.resources->asked.size());
}

TEST_F(ImageCheckboxFixture, TheWholeControlTakesClicks)
{
    struct Case {
        const char* name;
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0, true},
        {"on the well", 7, 7, true},
        {"below the well", 7, 18, true},
        {"on the label", 25, 10, true},
        {"right of the label's end", 60, 10, true},
        {"the last unit", 119.9f, 19.9f, true},
        {"right of the control", 120, 10, false},
        {"below the control", 60, 20, false},
        {"left of the control", -0.1f, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left and top edges belong to the control, right and bottom do not: x 0 hits, 119.9 hits
        // and 120 misses.
        EXPECT_EQ(c.hit, box->UI_HitTest(PointT<float>(c.x, c.y)));
    }
    // An empty label changes nothing.
    box->SetText(UTF16String());
    EXPECT_TRUE(box->UI_HitTest(PointT<float>(110, 10)));

    // Clicks far right of the label's end and below the well toggle.
    Click(110, 10);
    Click(7, 18);
    // Each click toggles once, and the label is empty by now, so neither click can have depended
    // on the text.
    EXPECT_EQ((Log{"changed 1 0", "changed 0 0"}), log);
}

namespace {

// Pixels of GDI+ bitmaps: a flat 16-unit well in one colour and an 8-unit
// icon in another.
class ImageCheckboxPixels : public GdiDrawingTest {
protected:
    static const std::uint32_t kWellRgb = 0x405060;
    static const std::uint32_t kIconRgb = 0xE02010;

    // Supplier() belongs to the base class, which is complete before these members are built. The
    // images are real bitmaps made by that supplier, the same one the canvases use.
    ImageCheckboxPixels() : well(FlatImage(16, 16, kWellRgb)), icon(FlatImage(8, 8, kIconRgb)) {}

    intrusive_ptr<ImageInterface> FlatImage(long w, long h, std::uint32_t rgb)
    {
        SurfaceP surface;
        surface.SetImpl(Supplier()->NewBitmapSurface(w, h));
        surface->FillRect(OpaqueRgb(rgb), RectT<float>(0, 0, float(w), float(h)));
        // Completes pending drawing, so that the image taken next holds the fill.
        surface->Flush();
        return surface->GetImage();
    }
    // "well", "icon", "none" (transparent) or the colour's text.
    static std::string What(Canvas& canvas, int x, int y)
    {
        const Argb c = canvas.Pixel(x, y);
        // Alpha is looked at first, because the colour bits of a fully transparent pixel say
        // nothing about what was drawn.
        if ((c >> 24) == 0)
            return "none";
        if ((c & 0xFFFFFF) == kWellRgb)
            return "well";
        if ((c & 0xFFFFFF) == kIconRgb)
            return "icon";
        return RgbText(c & 0xFFFFFF);
    }
    // Wants an exact colour at full opacity, so pixels blended at the edges of antialiased text do
    // not count as a match.
    static bool Has(Canvas& canvas, std::uint32_t rgb)
    {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if ((canvas.Pixel(x, y) & 0xFFFFFF) == rgb && (canvas.Pixel(x, y) >> 24) == 0xFF)
                    return true;
        return false;
    }

    ScCheckboxTestTheme flat;
    intrusive_ptr<ImageInterface> well;
    intrusive_ptr<ImageInterface> icon;
};

} // namespace

TEST_F(ImageCheckboxPixels, TheIconFillsTheWellsCentreOnlyWhenOnAndALowControlCutsTheWell)
{
    const UTF16String label(L"Label");
    struct Case {
        const char* name;
        bool unknown;
        int value;
        float height;
        // Down the well's middle column: rows 0 to 15, then the row below.
        const char* column;
    };
    // In a control 16 high the icon covers rows 4 to 11. At 10 high it moves up to (10 - 8) / 2 =
    // 1 and covers rows 1 to 8, leaving one well row above and one below before the clip cuts the
    // rest.
    const Case cases[] = {
        {"off", false, 0, 16, "wwwwwwwwwwwwwwww-"},
        {"on", false, 1, 16, "wwwwiiiiiiiiwwww-"},
        {"mixed", true, 0, 16, "wwwwiiiiiiiiwwww-"},
        {"on, 10 units high", false, 1, 10, "wiiiiiiiiw-------"},
        {"off, 10 units high", false, 0, 10, "wwwwwwwwww-------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taller than every control in the table, so row 16 lies outside the control and must stay
        // transparent.
        Canvas canvas(Supplier(), 80, 20);
        Pinxel context(Supplier(), canvas.Surface());
        UI_ImageCheckbox::Draw(0, c.unknown, CheckboxValue(c.value), label.c_str(), 11,
                               RectT<float>(0, 0, 80, c.height), PointT<float>(0, 0), well.get(), icon.get(),
                               &context);
        std::string column;
        for (int y = 0; y <= 16; ++y) {
            const std::string what = What(canvas, 8, y);
            // A pixel of any other colour becomes '?', which shows in the failure text at the row
            // where it occurred.
            column += what == "well" ? 'w' : what == "icon" ? 'i' : what == "none" ? '-' : '?';
        }
        EXPECT_EQ(c.column, column);
        // The icon's edges: columns 4 and 11 are its, 3 and 12 the well's.
        const int iconRow = c.height < 16 ? 4 : 7;
        const bool shown = c.unknown || c.value != 0;
        EXPECT_EQ(shown ? "icon" : "well", What(canvas, 4, iconRow));
        EXPECT_EQ(shown ? "icon" : "well", What(canvas, 11, iconRow));
        EXPECT_EQ("well", What(canvas, 3, iconRow));
        EXPECT_EQ("well", What(canvas, 12, iconRow));
        // Columns 16 to 18 are the gap of 3 between well and label, so its first and last columns
        // must be untouched.
        EXPECT_EQ("none", What(canvas, 16, iconRow));
        EXPECT_EQ("none", What(canvas, 18, iconRow));
        // The label in colour 49 right of the well.
        EXPECT_TRUE(Has(canvas, TestColourOf(49)));
    }
}
