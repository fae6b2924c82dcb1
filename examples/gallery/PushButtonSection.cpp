// The push buttons of the gallery: a plain one, the default-looking ones,
// disabled ones, the two states of a toggle, a button that repeats while it
// is held, and one that has the keyboard focus.
#include "Gallery.h"

#include "PushButtonDrawing.h"
#include "UI_Button.h"
#include "UI_ControlMessages.h"
#include "UI_ControlView.h"

#include <boost/make_shared.hpp>

#include <string>

namespace gallery {

using zarnui::controls::UI_Button;
using zarnui::controls::UI_InteractiveControlChangedMessage;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;
using zarnui::ui::UI_MessageFunctionP;

namespace {

// A push button whose face is a centred one-line label.
class LabelFace : public zarnui::controls::DrawButtonFace {
public:
    explicit LabelFace(const UTF16String& text) : mText(text) {}
    void operator()(zarnui::Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& offset,
                    zarnui::pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override
    {
        zarnui::controls::DrawButtonLabel(context, state, rect, offset, mText.c_str(),
                                          float(UI_Button::DEFAULT_TEXT_SIZE), 0, zarnui::pinxel::kTextAlignCenter,
                                          1.0f, colourMap);
    }

private:
    const UTF16String& mText;
};

class GalleryPushButton : public UI_Button {
public:
    explicit GalleryPushButton(const UTF16String& label) : mLabel(label)
    {
        SetWantsKeyboardFocus(true);
        UI_Show(true);
    }

    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        const bool isDefault = GetDefaultAppearance();
        PointT<float> offset = GetContentOffset();
        if (GetDownState()) {
            offset.x += GetDownOffset().x;
            offset.y += GetDownOffset().y;
        }
        Draw(GetControlState(true), true, isDefault, false,
             isDefault ? GetStrokeSizes().second : GetStrokeSizes().first, GetCornerRadius(),
             UI_GetLocalRectF(false), offset, LabelFace(mLabel), &GetColorChangeMap(), context, false);
        UI_DispatchDrawToChildren(context);
    }

private:
    UTF16String mLabel;
};

typedef intrusive_ptr<GalleryPushButton> GalleryPushButtonP;

const PointT<float> kButtonSize(96, 24);

UI_MessageFunctionP Listener(const boost::function<void(UI_Message*)>& f)
{
    return boost::make_shared<UI_MessageFunction>(f);
}

GalleryPushButtonP AddButton(SectionGrid& grid, const wchar_t* label, const wchar_t* caption)
{
    GalleryPushButtonP button(new GalleryPushButton(label));
    grid.Add(button, kButtonSize, caption);
    return button;
}

// The status line names the button that acted.
void ReportClicks(SectionGrid& grid, UI_Button& button, const UTF16String& name)
{
    SectionGrid* g = &grid;
    const UTF16String text = UTF16String(L"\u201C") + name + UTF16String(L"\u201D clicked");
    button.NotifyWhenChanged(Listener([g, text](UI_Message*) { g->Report(text); }));
}

} // namespace

void FillPushButtons(SectionGrid& grid)
{
    GalleryPushButtonP plain = AddButton(grid, L"Button", L"Plain");
    ReportClicks(grid, *plain, L"Plain");

    GalleryPushButtonP isDefault = AddButton(grid, L"OK", L"Default");
    isDefault->SetDefaultAppearance(true);
    ReportClicks(grid, *isDefault, L"Default");

    GalleryPushButtonP disabled = AddButton(grid, L"Button", L"Disabled");
    disabled->SetDisabled(true);

    GalleryPushButtonP disabledDefault = AddButton(grid, L"OK", L"Default, disabled");
    disabledDefault->SetDefaultAppearance(true);
    disabledDefault->SetDisabled(true);

    // Toggles keep the state their last click left; the caption follows it.
    for (bool down : {false, true}) {
        GalleryPushButtonP toggle(new GalleryPushButton(L"Toggle"));
        toggle->SetSpringLoaded(false);
        if (down)
            toggle->SetValue(zarnui::controls::kButtonValueDown);
        GalleryLabel* caption = grid.Add(toggle, kButtonSize, down ? L"Toggle, down" : L"Toggle, up").get();
        UI_Button* b = toggle.get();
        SectionGrid* g = &grid;
        toggle->NotifyWhenChanged(Listener([b, caption, g](UI_Message*) {
            const bool isDown = b->GetValue() == zarnui::controls::kButtonValueDown;
            caption->SetText(isDown ? L"Toggle, down" : L"Toggle, up");
            g->Report(isDown ? L"Toggle switched on" : L"Toggle switched off");
        }));
    }

    // A button with interactive listeners repeats while it is held; the
    // caption counts the repeats of the current press.
    GalleryPushButtonP repeating(new GalleryPushButton(L"Hold me"));
    GalleryLabel* counter = grid.Add(repeating, kButtonSize, L"Repeating").get();
    auto repeats = boost::make_shared<int>(0);
    repeating->NotifyWhenChangedInteractively(Listener([counter, repeats](UI_Message* m) {
        UI_InteractiveControlChangedMessage* change = dynamic_cast<UI_InteractiveControlChangedMessage*>(m);
        if (!change)
            return;
        if (change->GetChangeMessage() == UI_InteractiveControlChangedMessage::kBeginChange)
            *repeats = 0;
        else if (change->GetChangeMessage() == UI_InteractiveControlChangedMessage::kContinueChange)
            ++*repeats;
        counter->SetText(L"Repeating, " + std::to_wstring(*repeats) + L" repeats");
    }));
    ReportClicks(grid, *repeating, L"Repeating");

    GalleryPushButtonP focused = AddButton(grid, L"Button", L"Keyboard focus");
    ReportClicks(grid, *focused, L"Keyboard focus");
    grid.FocusWhenShown(focused);
}

} // namespace gallery
