// Buttons that show the library's own pictures, on a plain node tree with
// the GDI+ supplier: resources that answer every picture with one small
// image of the library and remember each name asked for, so that a test
// reads which name a button's present state takes, artwork or not.
#pragma once

#include "ControlTestSupport.h"
#include "ThemeColoursSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "UI_PictureButton.h"
#include "UI_Theme.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zarntest {

// Every request gets the bytes of "JX5_ResourceTest".
class NameRecordingResources : public zarnui::utility::ResourceManager {
public:
    explicit NameRecordingResources(std::vector<std::string>* names)
        : mNames(names), mLibrary(zarnui::utility::GetLibraryInstance())
    {
    }
    void GetBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type,
                   std::vector<char>* out) const override
    {
        mNames->push_back(zarncore::utility::UTF16to8(name));
        mLibrary.GetBinary(zarnui::UTF16String(L"JX5_ResourceTest"), type, out);
    }
    bool HasBinary(const zarnui::UTF16String&, const zarnui::UTF16String&) const override { return true; }
    void DisplayCursor(int) const override {}

private:
    std::vector<std::string>* mNames;
    zarnui::utility::OS_ResourceManager mLibrary;
};

class NameRecordingNodeManager : public TestNodeManager {
public:
    explicit NameRecordingNodeManager(std::vector<std::string>* names)
    {
        SetResourceManager(new NameRecordingResources(names));
    }
};

// A root whose children draw with the GDI+ supplier, as in a window.
class SupplyingTimerRoot : public TimerRoot {
public:
    explicit SupplyingTimerRoot(const zarnui::pinxel::SupplierInterface* supplier) : mSupplier(supplier) {}
    const zarnui::pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const zarnui::pinxel::SupplierInterface* mSupplier;
};

// Opens the picture a button would draw now.
template <class Button>
class PictureProbe : public Button {
public:
    using zarnui::controls::UI_PictureButton::GetImage;
};

// A 400 x 400 root that draws with the GDI+ supplier, its node manager
// noting each picture name the resources are asked for; the colour of 282
// picks the icon type.
class PictureRootFixture : public ::testing::Test {
protected:
    PictureRootFixture()
        : manager(&asked), supplier(zarnui::pinxel::NewOSSupplier()), root(new SupplyingTimerRoot(supplier.get()))
    {
    }
    ~PictureRootFixture() override
    {
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    void SetDarkIcons(bool dark)
    {
        colours.Set(282, dark ? zarnui::pinxel::ColorRGBA(1, 1, 1, 1) : zarnui::pinxel::ColorRGBA(0, 0, 0, 1));
        ASSERT_EQ(dark ? zarnui::ui::kIconTypeDark : zarnui::ui::kIconTypeNormal, zarnui::ui::GetIconType());
    }
    void Move(float x, float y)
    {
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, 0, 0), false);
    }

    // The name of a picture: the image cache asks the resources once per
    // name, so an image seen before keeps the name it came with.
    std::string NameOf(const zarnui::pinxel::ImageInterface* image)
    {
        if (!image)
            return "(none)";
        if (asked.size() > seen) {
            names[image] = asked.back();
            seen = asked.size();
        }
        return names[image];
    }

    std::vector<std::string> asked;
    NameRecordingNodeManager manager;
    ScThemeColours colours;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<SupplyingTimerRoot> root;
    Log log;

private:
    std::map<const zarnui::pinxel::ImageInterface*, std::string> names;
    std::size_t seen = 0;
};

// A button B at (50, 50, 20, 20) of the root. Press, Click and Move act at
// its middle unless told otherwise.
template <class Button>
class PictureNameFixture : public PictureRootFixture {
protected:
    typedef PictureProbe<Button> Probe;

    PictureNameFixture() : button(new Probe)
    {
        SetDarkIcons(false);
        button->UI_SetLocalRectF(RectT<float>(50, 50, 20, 20));
        button->UI_Show(true);
        root->ChildPushBack(button);
        button->NotifyWhenChanged(ChangedLogger(&log));
    }

    void Hover(bool over) { over ? Move(60, 60) : Move(300, 300); }
    void Press(unsigned char mods = 0)
    {
        Move(60, 60);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 60, 60, 1, 1, mods), false);
    }
    void Release(unsigned char mods = 0)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 60, 60, 1, 1, mods), false);
    }
    void Click(unsigned char mods = 0)
    {
        Press(mods);
        Release(mods);
    }

    // The name of the picture the button would draw now.
    std::string Picture() { return NameOf(button->GetImage()); }

    intrusive_ptr<Probe> button;
};

} // namespace zarntest
