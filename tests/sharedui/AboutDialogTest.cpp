// The About box as it is made: the picture centred on the primary monitor
// in a layered window, the controls' layer over it at the content offset,
// and every way its construction can fail giving back what it took.
#include "AboutBoxTestSupport.h"

#include "ZARNAboutDlog_Private.h"

#include "OS_Event.h"
#include "OS_MonitorInfo.h"
#include "UI_MouseEvent.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::sharedui::InnerDialog;
using zarnui::sharedui::ZARNAboutDlog;
namespace utility = zarnui::utility;

namespace {

// A picture of a drawing back end that is not GDI+'s.
class ForeignImage : public zarnui::pinxel::ImageInterface {
public:
    // The size equals kPictureWidth by kPictureHeight, so only the kind of image, never its
    // measurements, sets this one apart from the picture GDI+ would decode.
    long GetWidth() const override { return 401; }
    long GetHeight() const override { return 300; }
};

// The type and bytes handed in are ignored, so whatever the resources hold comes out as a
// ForeignImage and the box meets the wrong kind of image rather than a decoding error.
class ForeignImageSupplier : public zarnui::pinxel::OSSupplier {
public:
    zarnui::pinxel::ImageInterface* NewFileImage(zarnui::pinxel::ImageFileType, const void*, long) const override
    {
        return new ForeignImage;
    }
};

zarnui::pinxel::SupplierInterface* NewForeignImageSupplier() { return new ForeignImageSupplier; }

// The signature and calling convention must match GDI+'s flat call that makes an HBITMAP from a
// bitmap, because the box calls this through a pointer in its place. It reports failure in both
// ways, a null handle and an error status.
Gdiplus::GpStatus WINGDIPAPI FailingBitmapMaker(Gdiplus::GpBitmap*, HBITMAP* out, Gdiplus::ARGB)
{
    *out = nullptr;
    return Gdiplus::OutOfMemory;
}

// Puts the platform's own steps back whatever a test replaced.
class ScRestoreAboutSteps {
public:
    // The replaced steps are set through free functions and outlive a test body. The destructor
    // runs also when an ASSERT returns early, so later tests do not inherit a failing step.
    ~ScRestoreAboutSteps()
    {
        zarnui::sharedui::SetAboutPictureSupplierMaker(nullptr);
        zarnui::sharedui::SetAboutBitmapMaker(nullptr);
    }
};

// The picture of that size in PicturePixel's colours.
std::string PictureOfSize(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    // Rows go top to bottom, as EncodePNG is given them elsewhere. The remainders repeat the
    // pattern beyond 401 x 300: at x = 1299 the red would be 1299 * 255 / 400 = 828 and spill into
    // the alpha bits, while 1299 % 401 = 96 gives 61.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(PicturePixel(x % kPictureWidth, y % kPictureHeight));
    return EncodePNG(width, height, pixels);
}

long ExStyle(HWND hwnd) { return GetWindowLongW(hwnd, GWL_EXSTYLE); }

} // namespace

TEST_F(AboutBoxTest, ThePictureIsCentredOnThePrimaryMonitorInALayeredWindow)
{
    // The rectangle the box centres on; the test display is 1280 x 1024 with
    // no task bar, so the whole screen.
    RectT<long> monitor;
    // The expected places below are worked out for this screen, so another size stops the test
    // here instead of failing each case.
    ASSERT_TRUE(utility::OS_MonitorInfo().GetMonitorRect(0, monitor));
    ASSERT_EQ(RectT<long>(0, 0, 1280, 1024), monitor);

    struct Case {
        const char* name;
        int width, height;
        long left, top;
    };
    // The place is the monitor's centre less half the size, the half rounded down: 640 - 401 / 2 =
    // 440 and 512 - 301 / 2 = 362. A picture larger than the monitor is not pushed back onto it:
    // 640 - 1300 / 2 = -10.
    const Case cases[] = {
        {"401 x 300", 401, 300, 440, 362},
        {"odd height halves down", 400, 301, 440, 362},
        {"one pixel", 1, 1, 640, 512},
        {"larger than the monitor", 1300, 1030, -10, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round replaces the entry of the round before. The lower case type is found all the
        // same, since the resources fold case in their keys.
        resources.Put("Sized", "png", PictureOfSize(c.width, c.height));
        const AboutBoxP box = Make(L"", PointT<float>(20, 30), L"Sized");
        const HWND hwnd = box->GetPlatformWindow(false);
        ASSERT_TRUE(hwnd);
        EXPECT_NE(0, ExStyle(hwnd) & WS_EX_LAYERED);
        const RECT r = ScreenRect(hwnd);
        EXPECT_EQ(c.left, r.left);
        EXPECT_EQ(c.top, r.top);
        EXPECT_EQ(c.width, r.right - r.left);
        EXPECT_EQ(c.height, r.bottom - r.top);
        EXPECT_EQ("ZARNAboutDlog", box->UI_GetNodeID());
    }
}

TEST_F(AboutBoxTest, TheControlsLayerFloatsAtTheContentOffsetWithoutTakingTheActivation)
{
    struct Case {
        const char* name;
        PointT<float> offset;
    };
    // The layer is a window of its own, so a negative offset is valid and puts it partly outside
    // the picture: -15, -4 lands at 425, 358.
    const Case cases[] = {
        {"inside the picture", PointT<float>(20, 30)},
        {"at the origin", PointT<float>(0, 0)},
        {"left of and above the picture", PointT<float>(-15, -4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutBoxP box = Make(L"AboutCredits", c.offset);
        InnerDialog* inner = box->GetInnerDialog();
        ASSERT_TRUE(inner);
        const HWND innerHwnd = inner->GetPlatformWindow(false);
        ASSERT_TRUE(innerHwnd);
        EXPECT_NE(0, ExStyle(innerHwnd) & WS_EX_NOACTIVATE);
        // Windows keeps an owned window above its owner, which is what holds the controls over the
        // picture.
        EXPECT_EQ(box->GetPlatformWindow(false), GetWindow(innerHwnd, GW_OWNER));
        const RECT r = ScreenRect(innerHwnd);
        EXPECT_EQ(440 + long(c.offset.x), r.left);
        EXPECT_EQ(362 + long(c.offset.y), r.top);
        // The definition's root gives the layer its size.
        EXPECT_EQ(160, r.right - r.left);
        EXPECT_EQ(60, r.bottom - r.top);

        // The picture behind the controls starts at minus the offset, so
        // that its pixels meet the layered window's.
        const auto container = inner->GetDialogViewContainer();
        ASSERT_TRUE(container);
        ASSERT_EQ(2u, container->ChildSize());
        auto* background = dynamic_cast<zarnui::sharedui::PNGBackground*>(container->ChildGet(0).get());
        ASSERT_TRUE(background);
        // With the offset 20, 30 the layer's left is 460, and -20 inside it leads back to 440, the
        // left of the layered window.
        EXPECT_EQ(RectT<float>(-c.offset.x, -c.offset.y, 401, 300), background->UI_GetLocalRectF(true));
        EXPECT_EQ(box->GetNodeForID("credits"), container->ChildGet(1));
    }
}

TEST_F(AboutBoxTest, TheDefinitionsNodesAreFoundByTheirIds)
{
    const AboutBoxP box = Make();
    const auto version = box->GetNodeForID("version");
    ASSERT_TRUE(version);
    // The cast to a reference throws if the node is of another type, so a wrong node fails the
    // test instead of being read.
    EXPECT_EQ(UTF16String(L"1.0"), dynamic_cast<zarnui::controls::UI_StaticText&>(*version).GetValue());
    // Unlike the resources' names, node ids are matched with regard to case.
    EXPECT_FALSE(box->GetNodeForID("Version"));
    EXPECT_FALSE(box->GetNodeForID(""));
}

TEST_F(AboutBoxTest, WithoutADefinitionOrItsRootThePictureIsAlone)
{
    std::string rootless = AboutDefinition();
    const std::string rootKey = "<key>root</key>";
    // Without this check a changed spelling of the key would make replace throw on npos. Only the
    // key is renamed, so the definition remains readable XML that merely has no root, unlike the
    // unreadable one in the failure test.
    ASSERT_NE(std::string::npos, rootless.find(rootKey));
    rootless.replace(rootless.find(rootKey), rootKey.size(), "<key>unread</key>");
    resources.Put("Rootless", "xml", rootless);

    struct Case {
        const char* name;
        const wchar_t* definition;
    };
    const Case cases[] = {{"no definition", L""}, {"a definition without a root", L"Rootless"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutBoxP box = Make(c.definition);
        EXPECT_EQ(nullptr, box->GetInnerDialog());
        EXPECT_FALSE(box->GetNodeForID("version"));
        // No window of the box's own.
        int owned = 0;
        const HWND hwnd = box->GetPlatformWindow(false);
        // An owned window is a sibling of its owner, not a child, so the search goes through all
        // top-level windows under the desktop and adds 1 for each one owned by the box.
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            owned += GetWindow(w, GW_OWNER) == hwnd;
        EXPECT_EQ(0, owned);
        // Updating with every flag set must also work when there is no controls' layer.
        box->UI_UpdateNow(zarnui::Flags<unsigned long>(~0UL));
    }
}

TEST_F(AboutBoxTest, AFailedConstructionRaisesAndGivesBackEverythingItTook)
{
    ScRestoreAboutSteps restore;
    resources.Put("Junk", "png", "these bytes are no picture");
    resources.Put("Broken", "xml", "not a layout definition");
    // Fonts, adapters and the process's drawing supplier settle once.
    Make();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        const wchar_t* picture;
        const wchar_t* definition;
        PointT<float> offset;
        std::function<void()> prepare;
        long facility, code;
        // The error comes after the box held its picture as a GDI bitmap in
        // a memory context: what the box gave back was really taken.
        bool pastTheBitmap;
        // Rows that leave this out get false; only the last one passes null resources.
        bool withoutResources = false;
    };
    // The rows also fix the order of construction: offset and resources are checked first, then
    // the picture is fetched, decoded and made a bitmap, and only then is the definition read.
    // Hence both faulty definitions come past the bitmap.
    const Case cases[] = {
        {"missing picture", L"Absent", L"AboutCredits", PointT<float>(20, 30), [] {}, 105, 20, false},
        {"missing definition", L"AboutPicture", L"Absent", PointT<float>(20, 30), [] {}, 105, 20, true},
        {"bytes that are no picture", L"Junk", L"", PointT<float>(20, 30), [] {}, 101, 28, false},
        {"a picture of another drawing back end", L"AboutPicture", L"AboutCredits", PointT<float>(20, 30),
         [] { zarnui::sharedui::SetAboutPictureSupplierMaker(&NewForeignImageSupplier); }, 105, 21, false},
        {"no GDI bitmap from the picture", L"AboutPicture", L"AboutCredits", PointT<float>(20, 30),
         [] { zarnui::sharedui::SetAboutBitmapMaker(&FailingBitmapMaker); }, 101, 30, false},
        {"a definition that cannot be read", L"AboutPicture", L"Broken", PointT<float>(20, 30), [] {}, 105, 40, true},
        {"an offset that is no number", L"AboutPicture", L"AboutCredits", PointT<float>(nan, 30), [] {}, 105, 25, false},
        {"no resources", L"AboutPicture", L"AboutCredits", PointT<float>(20, 30), [] {}, 105, 25, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const NativeObjectSnapshot before;
        const auto make = [&] {
            if (c.withoutResources)
                AboutBoxP(new zarnui::sharedui::ZARNAboutDlog(nullptr, zarnui::UTF16String(c.picture), c.offset,
                                                              zarnui::UTF16String(c.definition), supplier.get(),
                                                              nullptr));
            else
                Make(c.definition, c.offset, c.picture);
        };
        EXPECT_TRUE(RaisesError(make, c.facility, c.code));
        // Most rows prepare nothing, so the steps are put back in each round. Otherwise the
        // unreadable definition would still meet FailingBitmapMaker and raise 101, 30 instead of
        // 105, 40.
        zarnui::sharedui::SetAboutPictureSupplierMaker(nullptr);
        zarnui::sharedui::SetAboutBitmapMaker(nullptr);
        const NativeObjectSnapshot after;
        EXPECT_EQ("", after.ChangesSince(before));
        // Comparing with the flag checks both directions: rows marked false must not have made a
        // bitmap at all.
        EXPECT_EQ(c.pastTheBitmap, after.Created(utility::kGdiBitmap) != before.Created(utility::kGdiBitmap));
        EXPECT_EQ(c.pastTheBitmap, after.Created(utility::kGdiMemoryDC) != before.Created(utility::kGdiMemoryDC));
        if (c.code == 25) { // refused before a window was made
            EXPECT_EQ(before.Created(utility::kUserWindow), after.Created(utility::kUserWindow));
        }
    }
    // A box made afterwards is whole again.
    const AboutBoxP box = Make();
    EXPECT_TRUE(box->GetInnerDialog());
}

TEST_F(AboutBoxTest, MadeAndDestroyedBoxesGiveBackTheirObjects)
{
    // Fonts, adapters, the process's drawing supplier and the offscreen
    // buffers of a drawn layer settle once.
    Make()->UI_UpdateNow(zarnui::Flags<unsigned long>(~0UL));
    const NativeObjectSnapshot before;
    // Rounds 0, 2 and 4 have the controls' layer, 1 and 3 the picture alone. Each box dies at the
    // end of its round, so none is alive at the last snapshot.
    for (int i = 0; i < 5; ++i) {
        const AboutBoxP box = Make(i % 2 ? L"" : L"AboutCredits");
        box->UI_UpdateNow(zarnui::Flags<unsigned long>(~0UL));
    }
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

TEST_F(AboutBoxTest, AControlsLayerAHostKeptOutlivesItsBoxWithoutReachingIt)
{
    AboutBoxP box = Make();
    // This reference keeps the layer alive once the box has dropped its own.
    const zarnui::intrusive_ptr<InnerDialog> kept(box->GetInnerDialog());
    box.reset();
    const zarnui::ui::OS_Event native(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The point 5, 5 lies within the 160 x 60 layer but clear of the version text, which starts at
    // 110, 40.
    const zarnui::ui::MouseEvent press(zarnui::ui::MouseEvent::kActionDown, zarnui::ui::MouseEvent::kLeftButton, 1,
                                       PointT<float>(5, 5), 0, native, 0, 1);
    EXPECT_FALSE(kept->UI_DoMouseEvent(kept.get(), press));
}
