// The welcome screen's views one by one, drawn into GDI+ pictures that are
// read back (strips, the button band, the action button, the recent item's
// hot area and cursor), the welcome image cache's life, the screen's
// contracts, and a make-and-drop leak round of whole screens.
#include "WelcomeTestSupport.h"

#include "../controls/CursorLogSupport.h"
#include "../ui/DialogTestSupport.h"

#include "DesktopFrame.h"
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "PinxelImageResourceCache.h"
#include "ProcessMemorySupport.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_Theme.h"
#include "WelcomeDialogViews_Private.h"
#include "ZARNWelcomeDlog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::Pinxel;
using zarnui::sharedui::ButtonArea;
using zarnui::sharedui::CmdButton;
using zarnui::sharedui::MRUHotTextBtn;
using zarnui::sharedui::PNGDrawingBackground;
using zarnui::sharedui::ZARNWelcomeDlog;
using zarnui::ui::MouseEvent;
namespace sharedui = zarnui::sharedui;

namespace {

// Codes expected together with facility 105: kContract where an argument is refused, kMissing
// where a button is drawn whose picture the resources don't hold.
const long kContract = 25, kMissing = 20;

UTF16String U(const char* text) { return zarncore::utility::UTF8to16(text); }

// Pixels a GDI+ surface draws into, transparent at the start; read back as
// 0xAARRGGBB.
class Canvas {
public:
    // The buffer starts zeroed, so a pixel that still reads 0 was not painted. The stride is width
    // * 4 because one unsigned holds one ARGB pixel and rows follow each other without padding.
    Canvas(zarnui::pinxel::SupplierInterface* supplier, int width, int height)
        : mSupplier(supplier), mWidth(width), mPixels(std::size_t(width * height), 0)
    {
        // The surface draws straight into mPixels, so the vector must not be resized or reassigned
        // while the surface lives.
        mSurface.SetImpl(supplier->NewImageSurface(width, height, width * 4, zarnui::pinxel::kPixelFormatARGB32,
                                                   mPixels.data()));
    }
    // Nothing is cleared first: a second Draw goes over the pixels of the one before. Use a fresh
    // Canvas where earlier paint would hide the result.
    void Draw(const zarnui::ui::UI_Node& node)
    {
        Pinxel context(mSupplier, mSurface.get());
        node.UI_Draw(&context);
        // At reads the buffer directly, so drawing still pending in GDI+ has to reach memory
        // before Draw returns.
        mSurface->Flush();
    }
    // There is no range check. On a canvas 640 wide, (10, 60) reads element 60 * 640 + 10 = 38410.
    unsigned At(int x, int y) const { return mPixels[std::size_t(y * mWidth + x)]; }
    // Drops the alpha byte so that a pixel compares directly with the 0xRRGGBB test colours:
    // 0xFFF0C000 becomes 0xF0C000.
    unsigned Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
    bool AllTransparent() const
    {
        for (unsigned p : mPixels)
            if (p != 0)
                return false;
        return true;
    }

private:
    // Not owned: the supplier must outlive the canvas. The tests keep their canvases local, so
    // these go before the fixture's supplier does.
    zarnui::pinxel::SupplierInterface* mSupplier;
    int mWidth;
    std::vector<unsigned> mPixels;
    // Declared after mPixels so that it is destroyed first; the other order would leave the
    // surface pointing at freed memory.
    zarnui::pinxel::SurfaceP mSurface;
};

// Fixture for views made without a screen or a window. Tests hold the views in locals, which are
// released before the fixture's resources, manager and supplier.
class WelcomeViews : public ::testing::Test {
protected:
    WelcomeViews() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        PutWelcomePictures(resources);
        // A screen would bring the image cache with it. There is none here, so the fixture starts
        // one and its destructor removes it.
        sharedui::ResetWelcomeImageCache();
    }
    // The body runs before the members are destroyed, so the cached pictures go while gdiplus
    // still exists.
    ~WelcomeViews() override { sharedui::DeleteWelcomeImageCache(); }

    // Must stay the first member: it is constructed before the supplier and destroyed after it.
    GdiPlusRunning gdiplus;
    CursorLoggingNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    // Views get this object's address, so it has to stay alive for as long as they may load a
    // picture.
    WelcomeResources resources;
};

} // namespace

TEST_F(WelcomeViews, TheBandStacksItsButtonsFromLeftToRightOverWhite)
{
    const intrusive_ptr<ButtonArea> band(new ButtonArea);
    band->UI_SetLocalRectF(RectT<float>(0, 0, 640, 125));
    const long ids[] = {11, 12, 13, 14};
    // The step is 147, the button width of 145 plus a gap of 2: 30, 177, 324, 471.
    const float lefts[] = {30, 177, 324, 471};
    for (long id : ids)
        band->AddButton(U("Open"), U("Button"), id, &resources);
    // An assertion that ends the test, since the loop below goes on to use children 0 to 3.
    ASSERT_EQ(4u, band->ChildSize());
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CmdButton* button = zarnui::ui::GetChildAs<CmdButton>(band.get(), i);
        EXPECT_EQ(RectT<float>(lefts[i], 5, 145, 115), button->UI_GetLocalRectF(true));
        EXPECT_TRUE(button->UI_IsShown());
        EXPECT_EQ(ids[i], button->GetActionId());
    }
    // The place a fifth button would take: 471 + 147 = 618.
    EXPECT_EQ(471 + 147.0f, band->GetNextButtonLeft());

    // White under the buttons, each button's picture at its own corner.
    Canvas canvas(supplier.get(), 640, 125);
    canvas.Draw(*band);
    // x = 10 lies left of the first button, which starts at 30. The next point, (620, 2), is above
    // the buttons' top at 5 and right of the last one's end at 471 + 145 = 616.
    EXPECT_EQ(0xFFFFFFFFu, canvas.At(10, 60));
    EXPECT_EQ(0xFFFFFFFFu, canvas.At(620, 2));
    for (float left : lefts) {
        SCOPED_TRACE(left);
        // Buttons start at y = 5, so this is picture pixel (1, 1), inside the 4 x 4 mark. The next
        // check hits picture pixel (20, 15), in the plain part of the 40 x 30 picture.
        EXPECT_EQ(kButtonMarkRgb, canvas.Rgb(int(left) + 1, 6));
        EXPECT_EQ(kButtonRgb, canvas.Rgb(int(left) + 20, 20));
    }
}

TEST_F(WelcomeViews, AStripPaintsItsPictureOrNothingWhenTheResourcesLackIt)
{
    // Eight bytes of PNG signature and 13 of text: the name is found, so the error comes from
    // decoding and not from a missing resource.
    resources.Put("Broken", std::string("\x89PNG\r\n\x1a\nnot a picture", 21));
    // One row per picture name. A nonzero facility means that the constructor itself must raise;
    // the other rows must give a usable strip, with or without a picture.
    struct Case {
        const char* name;
        const char* picture;
        PointT<long> size;
        unsigned pixel; // at (5, 5)
        long facility, code; // raised by construction, 0 for none
    };
    const Case cases[] = {
        {"present", "Top", PointT<long>(600, 300), 0xFF000000u | kTopRgb, 0, 0},
        {"found whatever the letter case", "tOP", PointT<long>(600, 300), 0xFF000000u | kTopRgb, 0, 0},
        {"missing: a strip without picture", "Nowhere", PointT<long>(0, 0), 0, 0, 0},
        {"empty name: missing too", "", PointT<long>(0, 0), 0, 0, 0},
        {"not decodable: the drawing layer's error", "Broken", PointT<long>(0, 0), 0, 101, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No strip exists after a raising constructor, so the size and pixel checks are skipped
        // for this row.
        if (c.facility) {
            EXPECT_TRUE(RaisesError([&] { PNGDrawingBackground strip(U(c.picture), &resources); }, c.facility,
                                    c.code));
            continue;
        }
        const intrusive_ptr<PNGDrawingBackground> strip(new PNGDrawingBackground(U(c.picture), &resources));
        strip->UI_SetLocalRectF(RectT<float>(0, 0, 64, 64));
        EXPECT_EQ(c.size, strip->GetImageSize());
        // A strip without a picture is recognised by both signs together: a size of 0 x 0 and no
        // image.
        EXPECT_EQ(c.size.x != 0, bool(strip->GetImage()));
        // The children are drawn over the picture.
        const intrusive_ptr<CmdButton> child(new CmdButton(U(""), U("Button"), 1, &resources));
        // Placed away from (5, 5), so that point shows the strip alone, while (40, 40) is pixel
        // (10, 10) of the child's picture, outside its mark.
        child->UI_SetLocalRectF(RectT<float>(30, 30, 50, 40));
        child->UI_Show(true);
        strip->ChildPushBack(child);
        Canvas canvas(supplier.get(), 64, 64);
        canvas.Draw(*strip);
        // The strip's picture has one colour, so this tells which picture was painted but not
        // whether it was scaled or cropped.
        EXPECT_EQ(c.pixel, canvas.At(5, 5));
        EXPECT_EQ(0xFF000000u | kButtonRgb, canvas.At(40, 40));
    }
    EXPECT_TRUE(RaisesError([&] { PNGDrawingBackground strip(U("Top"), nullptr); }, 105, kContract));
}

TEST_F(WelcomeViews, AnActionButtonDrawsItsPictureAndCaptionOrNothingWhenTooSmall)
{
    const intrusive_ptr<CmdButton> button(new CmdButton(U("Open"), U("Button"), 5, &resources));
    button->UI_SetLocalRectF(RectT<float>(0, 0, 145, 115));
    // Construction leaves the picture unloaded; the first draw fetches it. The next tests rely on
    // this too, when they draw with a missing picture or a deleted cache.
    EXPECT_FALSE(button->GetImage()) << "loaded before its first draw";
    Canvas canvas(supplier.get(), 145, 115);
    canvas.Draw(*button);
    ASSERT_TRUE(button->GetImage());
    // Up: the picture at the corner, no fill and no outline elsewhere.
    EXPECT_EQ(0xFF000000u | kButtonMarkRgb, canvas.At(0, 0));
    // The last pixel of the 40 x 30 picture, which shows it was drawn unscaled from the corner.
    // (60, 50) and (72, 1) lie outside it and must stay untouched.
    EXPECT_EQ(0xFF000000u | kButtonRgb, canvas.At(39, 29));
    EXPECT_EQ(0u, canvas.At(60, 50));
    EXPECT_EQ(0u, canvas.At(72, 1));
    // The black caption lies in the lower part, about the middle.
    int dark = 0, darkAbove = 0;
    // Starts below the picture's 30 rows, so what is counted can't come from the picture.
    for (int y = 35; y < 115; ++y)
        for (int x = 0; x < 145; ++x) {
            const unsigned p = canvas.At(x, y);
            // Pixels of half opacity or less, such as the smoothed edges of glyphs, are not
            // counted.
            const bool isDark = (p >> 24) > 0x80 && (p & 0xFFFFFF) < 0x404040;
            (y >= 80 ? dark : darkAbove) += isDark;
            if (isDark && y >= 80) {
                // The button's middle is at 72.5, so the limits leave the caption roughly 22
                // pixels to either side.
                EXPECT_GT(x, 50);
                EXPECT_LT(x, 95);
            }
        }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(0, darkAbove);
    // The picture is loaded once.
    const int requests = resources.requests;
    // The resources count each GetBinary call, so an unchanged count shows that the second draw
    // used the picture already held.
    canvas.Draw(*button);
    EXPECT_EQ(requests, resources.requests);

    struct Size {
        float width, height;
    };
    // One side of 2 is enough to suppress drawing, whatever the other side is.
    for (const Size s : {Size{2, 50}, Size{50, 2}, Size{1, 1}, Size{0, 0}}) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const intrusive_ptr<CmdButton> small(new CmdButton(U("Open"), U("Button"), 5, &resources));
        small->UI_SetLocalRectF(RectT<float>(0, 0, s.width, s.height));
        // Larger than any of these buttons, so that a picture or caption spilling over the
        // button's edge would be seen as well.
        Canvas empty(supplier.get(), 60, 60);
        empty.Draw(*small);
        EXPECT_TRUE(empty.AllTransparent());
    }
}

TEST_F(WelcomeViews, AnActionButtonWithoutItsPictureRaisesWhenDrawn)
{
    const intrusive_ptr<CmdButton> button(new CmdButton(U("Open"), U("Nowhere"), 5, &resources));
    button->UI_SetLocalRectF(RectT<float>(0, 0, 145, 115));
    Canvas canvas(supplier.get(), 145, 115);
    // Building the button with an unknown name succeeds; the error comes with the first draw, and
    // the next check shows that nothing was painted before it.
    EXPECT_TRUE(RaisesError([&] { canvas.Draw(*button); }, 105, kMissing));
    EXPECT_TRUE(canvas.AllTransparent());
    // A null resource manager, unlike a missing picture, is refused at construction.
    EXPECT_TRUE(RaisesError([&] { CmdButton b(U("Open"), U("Button"), 5, nullptr); }, 105, kContract));
}

TEST_F(WelcomeViews, AButtonDrawnAfterItsScreensCacheWentStillGetsItsPicture)
{
    const intrusive_ptr<CmdButton> button(new CmdButton(U("Open"), U("Button"), 5, &resources));
    button->UI_SetLocalRectF(RectT<float>(0, 0, 145, 115));
    // Takes away the cache the fixture made. The draw below has to bring up a new one, which the
    // fixture's destructor then deletes.
    sharedui::DeleteWelcomeImageCache();
    Canvas canvas(supplier.get(), 145, 115);
    canvas.Draw(*button);
    EXPECT_EQ(0xFF000000u | kButtonRgb, canvas.At(20, 20));
    EXPECT_TRUE(sharedui::HasWelcomeImageCache());
}

TEST_F(WelcomeViews, ARecentItemReactsOnlyOverItsTextAsLastDrawn)
{
    const intrusive_ptr<MRUHotTextBtn> item(new MRUHotTextBtn);
    item->UI_SetLocalRectF(RectT<float>(47, 125, 400, 20));
    item->UI_Show(true);
    item->SetDisplayedText(U("Report.txt"));
    item->SetValue(U("C:\\work\\Report.txt"));
    // Acting on the press makes a reaction visible without a window.
    item->SetNotificationOnMouseDown(true);
    int actions = 0;
    const zarnui::ui::UI_MessageFunctionP counter =
        boost::make_shared<zarnui::ui::UI_MessageFunction>([&](zarnui::ui::UI_Message*) { ++actions; });
    item->NotifyWhenChanged(counter);

    // Points are in the item's own coordinates: (0, 0) is its top-left corner although it is
    // placed at (47, 125).
    const auto press = [&](float x, float y) {
        const MouseEvent down(MouseEvent::kActionDown, MouseEvent::kLeftButton, 1, PointT<float>(x, y), 0,
                              zarnui::ui::OS_Event(), 0, 0);
        return item->UI_DoMouseEvent(item.get(), down);
    };
    const auto cursor = [&](float x, float y) {
        // The log is emptied first so that it holds this call's cursors alone. The return value
        // and the log must agree: one entry, 17, when handled, and none otherwise.
        manager.cursors.clear();
        const bool handled = item->UI_DoCursor(item.get(), PointT<float>(x, y), 0);
        EXPECT_EQ(handled ? std::vector<int>{17} : std::vector<int>{}, manager.cursors);
        return handled;
    };

    // Not drawn yet: no hot area.
    EXPECT_FALSE(press(5, 10));
    EXPECT_FALSE(cursor(5, 10));
    EXPECT_EQ(0, actions);

    Canvas canvas(supplier.get(), 400, 20);
    canvas.Draw(*item);
    // Measured apart from the item, with the UI text font at size 11, to have a value to hold
    // GetHotWidth against.
    const zarnui::pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText0).c_str(), nullptr,
                                     11.0f);
    const float width = font->MeasureString(item->GetDisplayedText().c_str(), -1);
    // Keeps the table meaningful: the rows "above" and "below" use x = 5, which must lie within
    // the text so that y alone decides.
    ASSERT_GT(width, 20.0f);
    EXPECT_FLOAT_EQ(width, item->GetHotWidth());

    struct Case {
        const char* name;
        float x, y;
        bool hot;
    };
    // The hot area includes its left and top edges and excludes the right and bottom ones: width -
    // 0.5 reacts and width doesn't, y = 19.5 reacts and y = 20 doesn't.
    const Case cases[] = {
        {"start of the text", 0, 0, true},
        {"inside the text", width / 2, 10, true},
        {"last point of the text", width - 0.5f, 19.5f, true},
        {"end of the text", width, 10, false},
        {"right of the text", width + 40, 10, false},
        {"below", 5, 20, false},
        {"above", 5, -1, false},
        {"left", -1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = actions;
        EXPECT_EQ(c.hot, press(c.x, c.y));
        // A hot press must notify exactly once, and a cold one not at all.
        EXPECT_EQ(c.hot ? before + 1 : before, actions);
        EXPECT_EQ(c.hot, cursor(c.x, c.y));
    }

    // With no text the item draws nothing and never reacts again.
    item->SetDisplayedText(UTF16String());
    Canvas empty(supplier.get(), 400, 20);
    // The draw is what brings the hot width down to 0 after the text was emptied.
    empty.Draw(*item);
    EXPECT_TRUE(empty.AllTransparent());
    EXPECT_EQ(0.0f, item->GetHotWidth());
    const int before = actions;
    EXPECT_FALSE(press(1, 10));
    EXPECT_FALSE(cursor(1, 10));
    EXPECT_EQ(before, actions);
    EXPECT_TRUE(RaisesError([&] { item->SetTruncation(zarnui::pinxel::TextTruncation(4)); }, 105, kContract));
}

TEST_F(WelcomeViews, AShortenedRecentItemIsHotOnlyAsFarAsItsTextIsDrawn)
{
    const UTF16String text = U(std::string(60, 'W').c_str());
    const zarnui::pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText0).c_str(), nullptr,
                                     11.0f);
    const float whole = font->MeasureString(text.c_str(), -1);
    const int width = 125;
    // The text must be over 500 wide for an item of 125, so that every truncation mode really has
    // to shorten it.
    ASSERT_GT(whole, 4.0f * width);
    struct Case {
        const char* name;
        zarnui::pinxel::TextTruncation truncation;
    };
    const Case cases[] = {
        {"cut", zarnui::pinxel::kTruncateEnd},
        {"ellipsis at the end", zarnui::pinxel::kTruncateEndEllipsis},
        {"ellipsis in the middle", zarnui::pinxel::kTruncatePathEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<MRUHotTextBtn> item(new MRUHotTextBtn);
        item->UI_SetLocalRectF(RectT<float>(47, 125, float(width), 20));
        item->UI_Show(true);
        item->SetDisplayedText(text);
        // Set before drawing, because the draw works out the hot width from the text as shortened.
        item->SetTruncation(c.truncation);
        Canvas canvas(supplier.get(), width, 20);
        canvas.Draw(*item);
        // The glyphs end where the rows above the dotted underline (the
        // lowest row drawn, running on to the item's end) end.
        int lowest = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < width; ++x)
                if (canvas.At(x, y) != 0)
                    lowest = y;
        int textEnd = -1;
        for (int y = 0; y < lowest; ++y)
            for (int x = 0; x < width; ++x)
                if (canvas.At(x, y) != 0)
                    textEnd = std::max(textEnd, x + 1);
        // Guards against an empty or nearly empty drawing: the glyphs must reach beyond column 62.
        ASSERT_GT(textEnd, width / 2);
        // The text is set 2 right of the item's edge, the hot area from it.
        EXPECT_NEAR(float(textEnd), item->GetHotWidth(), 3.0f);
        // Half a pixel to either side of the reported width must give different answers, so the
        // cursor test follows the same limit that GetHotWidth reports.
        EXPECT_FALSE(item->UI_DoCursor(item.get(), PointT<float>(item->GetHotWidth() + 0.5f, 10), 0));
        EXPECT_TRUE(item->UI_DoCursor(item.get(), PointT<float>(item->GetHotWidth() - 0.5f, 10), 0));
    }
    // Not shortened, a long text stays hot over its whole width.
    const intrusive_ptr<MRUHotTextBtn> item(new MRUHotTextBtn);
    item->UI_SetLocalRectF(RectT<float>(47, 125, float(width), 20));
    item->SetDisplayedText(text);
    item->SetTruncation(zarnui::pinxel::kTruncateNone);
    Canvas canvas(supplier.get(), width, 20);
    canvas.Draw(*item);
    // The hot width is the text's full measured width, over 500, and is not clipped to the item's
    // 125.
    EXPECT_FLOAT_EQ(whole, item->GetHotWidth());
}

// --- the screen --------------------------------------------------------------------------------

namespace {

// A library window inside the shared desktop frame as the screen's parent.
class WelcomeScreen : public ::testing::Test {
protected:
    WelcomeScreen() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        PutWelcomePictures(resources);
        parent = TestWindowP(new TestWindow);
        // The window gets a plain pointer, so the fixture's supplier has to outlive it.
        parent->supplier = supplier.get();
        parent->pinxel = true;
        parent->Create(RectT<long>(10, 10, 300, 200), WS_CHILD, 0, DesktopFrame());
    }
    ~WelcomeScreen() override
    {
        // The parent goes first, and messages left over from its end are handled while the node
        // manager and the supplier still exist.
        parent.reset();
        PumpFor(0);
    }

    // By default the names are those of pictures the fixture has stored; a test passes others to
    // make construction raise. The caller owns the screen, and dropping it also removes the image
    // cache.
    std::unique_ptr<ZARNWelcomeDlog> Make(const char* top = "Top", const char* bottom = "Bottom")
    {
        return std::unique_ptr<ZARNWelcomeDlog>(new ZARNWelcomeDlog(
            &resources, parent.get(), U("Welcome"), U(top), U(bottom), U("Exit"), U("Recent projects")));
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    WelcomeResources resources;
    TestWindowP parent;
};

} // namespace

TEST_F(WelcomeScreen, MisuseIsRefusedAndABrokenPictureLeavesNothingBehind)
{
    EXPECT_TRUE(RaisesError(
        [&] { ZARNWelcomeDlog d(nullptr, parent.get(), U("W"), U("Top"), U("Bottom"), U(""), U("")); }, 105,
        kContract));
    EXPECT_TRUE(RaisesError([&] { ZARNWelcomeDlog d(&resources, nullptr, U("W"), U("Top"), U("Bottom"), U(""), U("")); },
                            105, kContract));
    {
        // Kept in its own block so that this screen and its windows are gone before the native
        // objects are counted below.
        const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
        EXPECT_TRUE(RaisesError(
            [&] { screen->SetMRUList({{U("a"), U("b")}}, 3, zarnui::pinxel::TextTruncation(-1)); }, 105, kContract));
    }

    // The explicit length is needed because the text contains null bytes. The data stops right
    // after the header chunk's name, so the picture is found but can't be decoded.
    resources.Put("Broken", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    using zarnui::utility::kUserWindow;
    // Made ahead of the snapshot; otherwise its native objects would show up as left behind by the
    // first broken screen.
    sharedui::GetWelcomeDrawSupplier(); // made once per process
    const NativeObjectSnapshot before;
    // Either strip can be the broken one, so cleanup is checked with the other strip's picture
    // being good.
    for (const char* broken : {"top", "bottom"}) {
        SCOPED_TRACE(broken);
        const bool top = std::string(broken) == "top";
        EXPECT_TRUE(RaisesError([&] { Make(top ? "Broken" : "Top", top ? "Bottom" : "Broken"); }, 101, 28));
        // An empty text means no difference in the counts: whatever the constructor had made was
        // released when it raised.
        EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
        EXPECT_FALSE(sharedui::HasWelcomeImageCache());
    }
    // Shows that the check above had something to find: across the two rounds at least two windows
    // were created, and then destroyed, before the errors came out.
    EXPECT_GE(NativeObjectSnapshot().Created(kUserWindow), before.Created(kUserWindow) + 2);
}

TEST_F(WelcomeScreen, TheImageCacheLivesAsLongAsAScreenAndNothingRunsWithoutExecDlog)
{
    {
        const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
        ASSERT_TRUE(sharedui::HasWelcomeImageCache());
        // The two strips' pictures; the buttons load theirs when drawn.
        screen->AddActionBtn(U("Open"), U("Button"), 4);
        // Still two after a button was added, because that button hasn't been drawn.
        EXPECT_EQ(2u, sharedui::GetWelcomeImageCache().GetImageCount());
        EXPECT_FALSE(ZARNWelcomeDlog::WelcomeScreenIsRunning());
        ZARNWelcomeDlog::TerminateRunningWelcomeScreen(7); // none runs: nothing
        EXPECT_FALSE(ZARNWelcomeDlog::WelcomeScreenIsRunning());
    }
    // The screen's destructor removed the cache at the end of the block.
    EXPECT_FALSE(sharedui::HasWelcomeImageCache());
}

TEST_F(WelcomeScreen, ScreensMadeFilledAndDroppedGiveBackWhatTheyTook)
{
    // Each round makes a hidden dialog with its five parts, five buttons,
    // three recent items and a key command, draws an action button with its
    // picture from the screen's cache, and lets it all go.
    const int kWarmUp = 20;
    const int kMeasured = 150;
    // Spread over the 150 measured rounds this allows about 3495 bytes a round, so even a small
    // steady leak per screen goes over it.
    const SIZE_T kBound = 512 * 1024;
    // The inner block ends the button and the canvas before the screen, as they were declared
    // after it, so the button's picture is released while the cache still exists.
    const auto Round = [&] {
        {
            const std::unique_ptr<ZARNWelcomeDlog> screen = Make();
            for (long id = 1; id <= 4; ++id)
                screen->AddActionBtn(U("Action"), U("Button"), id);
            screen->AddActionBtn(U("Handler"), U("Button"),
                                 boost::make_shared<zarnui::ui::UI_MessageFunction>([](zarnui::ui::UI_Message*) {}));
            screen->SetMRUList({{U("a.txt"), U("A")}, {U("b.txt"), U("B")}, {U("c.txt"), U("C")}}, 9,
                               zarnui::pinxel::kTruncateEndEllipsis);
            screen->AddKeyCommand(3, zarnui::ui::kKeyF5, zarnui::ui::KeyboardEvent::kActionKeyDown, 4);
            screen->SetExitActionId(8);
            // Draw a button as the dialog would.
            const intrusive_ptr<CmdButton> button(new CmdButton(U("Open"), U("Button"), 5, &resources));
            button->UI_SetLocalRectF(RectT<float>(0, 0, 145, 115));
            Canvas canvas(supplier.get(), 145, 115);
            canvas.Draw(*button);
        }
        // Comes after the screen is gone, so that messages left by its destruction are handled
        // before the caller counts objects.
        PumpFor(0);
    };
    // What is made once per process (the welcome supplier, fonts the theme
    // keeps) is made before the counts are taken.
    Round();
    const NativeObjectSnapshot atStart;
    SIZE_T afterWarmUp = 0;
    for (int round = 0; round < kWarmUp + kMeasured; ++round) {
        Round();
        // Checked every round, so a leak is reported with the round in which it first shows.
        ASSERT_EQ("", NativeObjectSnapshot().ChangesSince(atStart)) << "round " << round;
        ASSERT_FALSE(sharedui::HasWelcomeImageCache());
        // Round 19 is the last warm-up round; growth is measured from here, after the heap has had
        // time to settle.
        if (round == kWarmUp - 1)
            afterWarmUp = PrivateBytes();
    }
    const SIZE_T atEnd = PrivateBytes();
    using namespace zarnui::utility;
    // At least one window per round, 170 in all, so the equal counts can't come from screens that
    // made no window.
    EXPECT_GE(NativeObjectSnapshot().Created(kUserWindow) - atStart.Created(kUserWindow),
              static_cast<unsigned long>(kWarmUp + kMeasured));
    // A start value of 0 would mean no usable reading and would make the growth meaningless.
    ASSERT_GT(afterWarmUp, 0u);
    // Converted before subtracting because SIZE_T is unsigned: memory that shrank gives a negative
    // growth, which passes, instead of wrapping to a huge number.
    const double growth = double(atEnd) - double(afterWarmUp);
    std::printf("private memory %+.0f bytes over %d rounds\n", growth, kMeasured);
    EXPECT_LE(growth, double(kBound));
}
