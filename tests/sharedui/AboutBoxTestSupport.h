// What the About box tests hand to the box: a picture made in the test and
// encoded as PNG by GDI+, a small layout definition with a version text, the
// host's resources that serve both, and a test that owns the window class,
// GDI+ and a node manager.
#pragma once

#include "../ui/DialogTestSupport.h"

#include "NativeObjectCountsSupport.h"
#include "PngEncodingSupport.h"
#include "UI_NodeAdapterBase.h"
#include "OSSupplier.h"
#include "ResourceManager.h"
#include "UI_LayoutView.h"
#include "UI_NodeArchive.h"
#include "UI_StaticText.h"
#include "UI_StructuralAdapters.h"
#include "UI_ButtonAdapters.h"
#include "ZARNAboutDlog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zarntest {

// The About picture, 401 x 300: every pixel its own colour (red across,
// green down, blue in 16-pixel checks), opaque except the transparent
// 12 x 12 corner at the top left.
const int kPictureWidth = 401;
const int kPictureHeight = 300;

inline std::uint32_t PicturePixel(int x, int y)
{
    if (x < 12 && y < 12)
        return 0;
    const std::uint32_t r = std::uint32_t(x * 255 / (kPictureWidth - 1));
    const std::uint32_t g = std::uint32_t(y * 255 / (kPictureHeight - 1));
    const std::uint32_t b = ((x / 16 + y / 16) % 2) ? 200 : 40;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

inline const std::string& PicturePNG()
{
    static const std::string bytes = [] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                pixels.push_back(PicturePixel(x, y));
        return EncodePNG(kPictureWidth, kPictureHeight, pixels);
    }();
    return bytes;
}

// A view of 160 x 60 with the text "1.0" under the id "version" in its lower
// right part, written through the library's adapters.
inline std::string AboutDefinition()
{
    zarnui::ui::MakeLibraryAdapters();
    zarnui::intrusive_ptr<zarnui::ui::UI_LayoutView> view(new zarnui::ui::UI_LayoutView);
    view->UI_SetNodeID("credits");
    view->UI_SetLocalRectF(zarnui::RectT<float>(0, 0, 160, 60));
    view->UI_Show(true);
    zarnui::intrusive_ptr<zarnui::ui::UI_NodeTag> root(
        new zarnui::ui::UI_NodeTag(view, zarnui::ui::GetUI_LayoutViewAdapter(), zarnui::UTF16String(L"view")));
    zarnui::intrusive_ptr<zarnui::controls::UI_StaticText> text(new zarnui::controls::UI_StaticText);
    text->UI_SetNodeID("version");
    text->SetValue(zarnui::UTF16String(L"1.0"));
    text->UI_SetLocalRectF(zarnui::RectT<float>(110, 40, 40, 16));
    text->UI_Show(true);
    view->ChildPushBack(text);
    zarnui::intrusive_ptr<zarnui::ui::UI_NodeTag> tag(
        new zarnui::ui::UI_NodeTag(text, zarnui::ui::GetUI_StaticTextAdapter(), zarnui::UTF16String(L"text")));
    zarnui::intrusive_ptr<zarnui::ui::UI_NodeArchive> archive(new zarnui::ui::UI_NodeArchive(nullptr, true));
    archive->BuildFromRootNode(root, zarnui::ui::UI_NodeIDNames());
    return archive->GetAsXML();
}

// The host's resources: named bytes of a type, names and types matched
// without regard to case as the library's own resources are. The picture is
// "AboutPicture" of type "PNG", the definition "AboutCredits" of type "XML";
// tests add or replace entries.
class AboutResources : public zarnui::utility::ResourceManager {
public:
    AboutResources()
    {
        Put("AboutPicture", "PNG", PicturePNG());
        Put("AboutCredits", "XML", AboutDefinition());
    }
    void Put(const std::string& name, const std::string& type, const std::string& bytes)
    {
        entries[Key(name, type)] = bytes;
    }

    void GetBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type,
                   std::vector<char>* out) const override
    {
        const auto found = entries.find(Key(zarncore::utility::UTF16to8(name), zarncore::utility::UTF16to8(type)));
        if (found == entries.end())
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(found->second.begin(), found->second.end());
    }
    bool HasBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type) const override
    {
        return entries.count(Key(zarncore::utility::UTF16to8(name), zarncore::utility::UTF16to8(type))) != 0;
    }
    void DisplayCursor(int) const override {}

    std::map<std::string, std::string> entries;

private:
    static std::string Key(std::string name, const std::string& type)
    {
        name += "/" + type;
        for (char& c : name)
            c = char(tolower((unsigned char)c));
        return name;
    }
};

typedef zarnui::intrusive_ptr<zarnui::sharedui::ZARNAboutDlog> AboutBoxP;

class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }

    AboutBoxP Make(const wchar_t* definition = L"AboutCredits", PointT<float> offset = PointT<float>(20, 30),
                   const wchar_t* picture = L"AboutPicture")
    {
        return AboutBoxP(new zarnui::sharedui::ZARNAboutDlog(&resources, zarnui::UTF16String(picture), offset,
                                                             zarnui::UTF16String(definition), supplier.get(),
                                                             nullptr));
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    zarnui::intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    AboutResources resources;
};

// The window's rectangle on the screen.
inline RECT ScreenRect(HWND hwnd)
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(hwnd, &r);
    return r;
}

} // namespace zarntest
