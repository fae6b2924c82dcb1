// The definition the archived-dialog tests build from, and the host's
// resources that hand it out.
#pragma once

#include "ResourceManager.h"
#include "UI_ButtonAdapters.h"
#include "UI_LayoutView.h"
#include "UI_NodeArchive.h"
#include "UI_StaticText.h"
#include "UI_StructuralAdapters.h"
#include "UI_TextButton.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zarntest {

// A view of 363 x 124 with an OK and a Cancel button whose labels are keys
// wrapped in parentheses, a note and a nested view without id, written
// through the library's adapters.
inline std::string ButtonsDefinition()
{
    zarnui::ui::MakeLibraryAdapters();
    zarnui::intrusive_ptr<zarnui::ui::UI_LayoutView> view(new zarnui::ui::UI_LayoutView);
    view->UI_SetLocalRectF(zarnui::RectT<float>(0, 0, 363, 124));
    view->UI_Show(true);
    zarnui::intrusive_ptr<zarnui::ui::UI_NodeTag> root(
        new zarnui::ui::UI_NodeTag(view, zarnui::ui::GetUI_LayoutViewAdapter(), zarnui::UTF16String(L"view")));
    struct Button {
        const char* id;
        const wchar_t* text;
        float left;
    };
    const Button buttons[] = {{"ok", L"($$$/zarnui/dialogs/OK=OK)", 180},
                              {"cancel", L"($$$/zarnui/dialogs/Cancel=Cancel)", 270}};
    std::vector<zarnui::intrusive_ptr<zarnui::ui::UI_NodeTag>> tags;
    for (const Button& b : buttons) {
        zarnui::intrusive_ptr<zarnui::controls::UI_TextButton> button(new zarnui::controls::UI_TextButton);
        button->UI_SetNodeID(b.id);
        button->SetText(zarnui::UTF16String(b.text));
        button->UI_SetLocalRectF(zarnui::RectT<float>(b.left, 94, 80, 20));
        button->UI_Show(true);
        view->ChildPushBack(button);
        tags.emplace_back(
            new zarnui::ui::UI_NodeTag(button, zarnui::ui::GetUI_TextButtonAdapter(), zarnui::UTF16String(L"button")));
    }
    zarnui::intrusive_ptr<zarnui::controls::UI_StaticText> note(new zarnui::controls::UI_StaticText);
    note->UI_SetNodeID("note");
    note->SetValue(zarnui::UTF16String(L"Choose."));
    note->UI_SetLocalRectF(zarnui::RectT<float>(10, 10, 200, 16));
    note->UI_Show(true);
    view->ChildPushBack(note);
    tags.emplace_back(
        new zarnui::ui::UI_NodeTag(note, zarnui::ui::GetUI_StaticTextAdapter(), zarnui::UTF16String(L"text")));
    zarnui::intrusive_ptr<zarnui::ui::UI_NodeArchive> archive(new zarnui::ui::UI_NodeArchive(nullptr, true));
    archive->BuildFromRootNode(root, zarnui::ui::UI_NodeIDNames());
    return archive->GetAsXML();
}

inline const std::string& Definition()
{
    static const std::string text = ButtonsDefinition();
    return text;
}

// The host's resources: the definition under "ButtonsDialog" of type "XML",
// matched without regard to case as the library's own resources are; it
// logs what it is asked for.
class TestResources : public zarnui::utility::ResourceManager {
public:
    void GetBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type,
                   std::vector<char>* out) const override
    {
        asked.push_back(zarncore::utility::UTF16to8(name) + "/" + zarncore::utility::UTF16to8(type));
        if (!HasBinary(name, type))
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(Definition().begin(), Definition().end());
    }
    bool HasBinary(const zarnui::UTF16String& name, const zarnui::UTF16String& type) const override
    {
        return _stricmp(zarncore::utility::UTF16to8(name).c_str(), "ButtonsDialog") == 0 &&
               _stricmp(zarncore::utility::UTF16to8(type).c_str(), "XML") == 0;
    }
    void DisplayCursor(int) const override {}

    mutable std::vector<std::string> asked;
};

} // namespace zarntest
