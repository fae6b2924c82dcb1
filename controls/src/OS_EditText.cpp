#include "OS_EditText.h"

#include "ControlGeometry_Private.h"
#include "OS_EditText_WIN.h"
#include "OS_ModifierKeys.h"
#include "TextUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include "ErrorSupport.h"

#include <cmath>

namespace zarnui {
namespace controls {

namespace {

const unsigned char kNoModifiers = 0;

} // namespace

OS_EditText::OS_EditText(Flags<unsigned long> flags)
    : mFlags(flags), mTextColor(0, 0, 0, 1), mBackgroundColor(1, 1, 1, 1), mChangeFunctions(false)
{
    UI_SetNodeID("OS_EditText");
}

OS_EditText::~OS_EditText() {}

float OS_EditText::GetDefaultFontSize() { return 11.0f; }

UTF16String OS_EditText::GetDefaultFontName() { return ui::GetFontName(ui::kUIText7); }

void OS_EditText::SendChangeNotification() { SendTextEditAction(kTextEditChanged); }

void OS_EditText::NotifyWhenChanged(const ChangeFunctionP& listener)
{
    ZARN_REQUIRE(listener != nullptr);
    mChangeFunctions.Add(listener);
}

void OS_EditText::SendTextEditAction(TextEditAction action)
{
    if (action == kTextEditFocusGained)
        mSavedText = GetText();
    ui::ScHoldNode hold(this);
    OS_EditText* self = this;
    mChangeFunctions.Notify(action, self);
    if (action != kTextEditChanged)
        if (ui::UI_NodeManager* m = ui::UI_NodeManager::Get())
            m->NotifyTextEditFocusChanged(action == kTextEditFocusGained);
}

void OS_EditText::ReplaceSelection(const unsigned short* text)
{
    const UTF16String inserted = text ? UTF16String(text) : UTF16String();
    const Selection selection = GetSelection();
    const UTF16String current = GetText();
    const std::size_t size = current.size();
    // A selection the implementation reports out of order or beyond the text
    // still names a part of it.
    std::size_t start = std::size_t(selection.first < 0 ? 0 : selection.first);
    std::size_t end = std::size_t(selection.second < 0 ? 0 : selection.second);
    if (start > size)
        start = size;
    if (end > size)
        end = size;
    if (end < start)
        std::swap(start, end);
    SetText(current.substr(0, start) + inserted + current.substr(end));
    const int caret = int(start + inserted.size());
    SetSelection(Selection(caret, caret));
}

void OS_EditText::SetColors(const pinxel::ColorRGBA& text, const pinxel::ColorRGBA& background)
{
    ZARN_REQUIRE(IsFiniteColour(text) && IsFiniteColour(background));
    mTextColor = text;
    mBackgroundColor = background;
}

void OS_EditText::GetColors(pinxel::ColorRGBA& text, pinxel::ColorRGBA& background) const
{
    text = mTextColor;
    background = mBackgroundColor;
}

bool OS_EditText::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    using ui::KeyboardCode;
    using ui::KeyboardEvent;
    if (!event.IsActionKeyDown() && !event.IsActionKeyChar())
        return false;
    const bool act = event.IsActionKeyDown();
    const bool hasParent = UI_GetParentNode() != nullptr;
    const Flags<unsigned char> none(kNoModifiers);
    const Flags<unsigned char> shift(utility::kModKeyShift);
    const Flags<unsigned char> control(utility::kModKeyControl);
    const bool multiline = mFlags.IsSet(kEditTextMultiline);

    if (multiline && event.CompareShortcut(KeyboardCode(ui::kKeyReturn), none)) {
        if (act)
            ReplaceSelection(zarncore::utility::GetLineEnding(zarncore::utility::kLineEndingPlatform).c_str());
        return true;
    }
    if ((!multiline && event.CompareShortcut(KeyboardCode(ui::kKeyReturn), none)) ||
        event.CompareShortcut(KeyboardCode(ui::kKeyEnter), none)) {
        if (act && hasParent)
            SendTextEditAction(kTextEditCommit);
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(ui::kKeyEscape), none)) {
        if (act && hasParent) {
            // The saved text outlives a listener that starts a new session.
            const UTF16String saved = mSavedText;
            if (GetText() != saved) {
                SetText(saved);
                SelectAll();
                SendTextEditAction(kTextEditChanged);
            }
            SendTextEditAction(kTextEditCancel);
        }
        return true;
    }
    const bool tab = event.CompareShortcut(KeyboardCode(ui::kKeyTab), none);
    const bool backTab = event.CompareShortcut(KeyboardCode(ui::kKeyTab), shift);
    if (tab || backTab) {
        if (mFlags.IsSet(kEditTextTabInserts)) {
            if (act) {
                const unsigned short tabText[] = {'\t', 0};
                ReplaceSelection(tabText);
            }
            return true;
        }
        if (mFlags.IsSet(kEditTextIgnoreTab))
            return false;
        if (act && UI_GetParentContainer())
            ui::UI_AdvanceFocus(tab, UI_GetIndex(), UI_GetParentContainer());
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(KeyboardCode::kPrintable | 'A'), control)) {
        if (act)
            SelectAll();
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(KeyboardCode::kPrintable | 'C'), control)) {
        if (act)
            Copy();
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(KeyboardCode::kPrintable | 'X'), control)) {
        if (act) {
            Cut();
            SendTextEditAction(kTextEditChanged);
        }
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(KeyboardCode::kPrintable | 'V'), control)) {
        if (act) {
            Paste();
            SendTextEditAction(kTextEditChanged);
        }
        return true;
    }
    return false;
}

intrusive_ptr<OS_EditText> CreateOSEditText(Flags<unsigned long> flags, EditTextAlignment alignment)
{
    ZARN_REQUIRE(alignment == kEditTextAlignLeft || alignment == kEditTextAlignCenter ||
                 alignment == kEditTextAlignRight);
    return intrusive_ptr<OS_EditText>(new OS_EditText_WIN(flags, alignment));
}

} // namespace controls
} // namespace zarnui
