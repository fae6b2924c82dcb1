/*
 * Runs and paints a control that holds a list of strings and one current value, which is an item
 * index, free text or nothing. Mouse, wheel and key events lead to DoPopupMenu, IncrementValue or
 * BeginInPlaceEdit, and the first two set the value and report the change themselves. An open
 * editor is child 0, and its messages reach TextEditChanged, which reads the text back into the
 * value. mUpdateDepth marks the popup's own writes, so that they are not taken for typing. When an
 * edit ends the editor is only hidden, and a timer deletes it later, so a child may exist while no
 * edit is in progress.
 */
#include "UI_Popup.h"

#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "OS_Menu.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_ColorChangeMap.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_NodeManager.h"
#include "UI_TextEdit.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace zarnui {
namespace controls {

using ui::KeyboardCode;
using ui::MouseEvent;
using ui::UI_NodeManager;

namespace {

const unsigned char kPopupTextFlags = UI_TextControlBase::kTextControlFontSize |
                                      UI_TextControlBase::kTextControlTextTruncation |
                                      UI_TextControlBase::kTextControlTextAlignment;

// Cursor resources: the I-beam over the text part of the editable kinds and
// the library's wheel cursor while the wheel steps the value.
const int kIBeamCursor = 1;
const int kWheelCursor = 16;

// An enum variable can hold other integers through a cast, so the constructor and SetPopupType
// test for the three known kinds.
bool IsPopupType(PopupType type)
{
    return type == kPopupTypePlain || type == kPopupTypeEditable || type == kPopupTypeTypeAhead;
}

// Folds ASCII letters only: 'A' matches 'a', while an accented capital matches nothing but itself.
unsigned short FoldCase(unsigned short c) { return (c >= 'A' && c <= 'Z') ? (unsigned short)(c + ('a' - 'A')) : c; }

// Halves away from zero, as the face's geometry rounds.
float RoundHalfAway(float v) { return std::round(v); }

// Used for measuring. It takes the same kUIText7 font name as DrawPopup and the in-place editor;
// another font here would give recommended widths that do not fit the text drawn.
pinxel::FontP PopupFont(const pinxel::SupplierInterface* supplier, float fontSize)
{
    return pinxel::FontP(supplier, ui::GetFontName(ui::kUIText7).c_str(), nullptr, fontSize);
}

// The column of the face colour tables: disabled, down and mouse over win
// in that order.
int StateColumn(Flags<unsigned long> state)
{
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return 3;
    if (state.IsSet(UI_ControlView::kStateDown))
        return 2;
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return 1;
    return 0;
}

const pinxel::ColorRGBA& MappedColour(unsigned id, const std::map<unsigned, unsigned>* colourMap)
{
    return ui::GetColor(UI_GetColorFromChangeMap(id, colourMap));
}

// A triangle pointing down, 7 wide and 5 high, with x as its right corner and y0 as its top edge.
pinxel::PathP ArrowPath(const pinxel::SupplierInterface* supplier, float x, float y0)
{
    pinxel::PathP path(supplier);
    path->MoveTo(PointT<float>(x, y0));
    path->LineTo(PointT<float>(x - 7, y0));
    path->LineTo(PointT<float>(x - 3.5f, y0 + 5));
    path->Close();
    return path;
}

// The pen is 1 wide and centred on x, so callers pass half coordinates: a line at 100.5 covers 100
// to 101 exactly and is not smeared over two columns.
void VerticalLine(pinxel::Pinxel* context, float x, float top, float bottom, const pinxel::ColorRGBA& colour)
{
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::PathP path(supplier);
    path->MoveTo(PointT<float>(x, top));
    path->LineTo(PointT<float>(x, bottom));
    const pinxel::PenP pen(supplier, colour, 1.0f);
    context->GetSurface()->StrokePath(*pen, *path);
}

} // namespace

// --- DrawPopup ------------------------------------------------------------------------------

DrawPopup::DrawPopup(bool valueUnknown, bool editable, bool drawBorder, bool drawDivider, const UTF16String& text,
                     float fontSize, pinxel::TextTruncation truncation, pinxel::TextAlignment alignment)
    : mValueUnknown(valueUnknown), mEditable(editable), mDrawBorder(drawBorder), mDrawDivider(drawDivider),
      mText(text), mFontSize(fontSize), mTruncation(truncation), mAlignment(alignment)
{
}

DrawPopup::~DrawPopup() {}

void DrawPopup::operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                           pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect));
    // Theme colour ids indexed by StateColumn: at rest, mouse over, down, disabled. A popup that
    // is both down and disabled takes column 3, so its text uses 53.
    static const unsigned kText[4] = {49, 51, 52, 53};
    static const unsigned kTextShadow[4] = {55, 55, 55, 56};
    static const unsigned kDividerOuter[4] = {61, 62, 63, 64};
    static const unsigned kDividerMiddle[4] = {57, 58, 59, 60};
    static const unsigned kArrowBottom[4] = {65, 66, 67, 68};
    static const unsigned kArrowTop[4] = {69, 70, 71, 72};
    static const unsigned kArrowShadow[4] = {73, 74, 75, 76};
    const int column = StateColumn(state);
    const bool disabled = state.IsSet(UI_ControlView::kStateDisabled);
    const bool lightIcons = ui::GetIconType() == ui::kIconTypeNormal;

    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);

    // The mouse and cursor handlers split the rectangle with the same function, so the text part
    // drawn is also the one that reacts to clicks.
    const std::pair<RectT<float>, RectT<float>> parts = UI_Popup::GetPopupRectPair(rect);
    const RectT<float>& textPart = parts.first;
    const RectT<float>& arrowPart = parts.second;
    const float leftMargin = mEditable ? 5.0f : 8.0f;
    const float bottomInset = mEditable ? 4.0f : 5.0f;

    if (textPart.width > 0 && textPart.height > 0) {
        // Ends the clip together with this block; otherwise the arrow and divider below would be
        // cut off at the text part.
        pinxel::ScSaveSurfaceState clipped(surface);
        pinxel::PathP clip(supplier);
        utils::FormRect(clip, textPart);
        surface->ClipToPath(*clip, pinxel::kFillWinding);

        // For a plain popup 100 wide and 20 high, the text starts 8 from the left and gets 100 - 8
        // - 22 = 70 by 20 - 4 - 5 = 11.
        RectT<float> textRect(rect.left + leftMargin, rect.top + 4, rect.width - leftMargin - 22,
                              rect.height - 4 - bottomInset);
        // Text measured to the unit could lose its last glyph to the
        // truncation; a right-aligned text keeps its exact anchor instead.
        if (mAlignment != pinxel::kTextAlignRight)
            textRect.width = std::ceil(textRect.width) + 1;
        // Only the text moves with the offset. The clip, divider and arrow keep to the rectangle,
        // so shifted text cannot run into the arrow part.
        textRect.left += contentOffset.x;
        textRect.top += contentOffset.y;
        const UTF16String& fontName = ui::GetFontName(ui::kUIText7);

        if (mEditable && mDrawBorder) {
            utils::DrawGradient(context, InsetRectByEdges(textPart, 2, 2, 0, 2),
                                MappedColour(disabled ? 218 : 213, colourMap),
                                MappedColour(disabled ? 219 : 214, colourMap), 0.39f, -90);
            // Each edge lies one unit further in than the gradient's, which leaves a one-unit rim
            // of the gradient around the field.
            FillRectColor(context, InsetRectByEdges(textPart, 3, 3, 1, 3),
                          MappedColour(disabled ? 279 : 278, colourMap));
            if (!mValueUnknown)
                utils::DrawTextW(context, fontName.c_str(), MappedColour(disabled ? 281 : 280, colourMap),
                                 mText.c_str(), textRect, mFontSize, mAlignment, mTruncation);
        } else if (!mValueUnknown) {
            // Light icons cast their shadow below, dark ones above.
            utils::DrawTextWithShadow(context, fontName.c_str(), MappedColour(kText[column], colourMap),
                                      MappedColour(kTextShadow[column], colourMap), mText.c_str(), textRect,
                                      mFontSize, lightIcons ? 1.0f : -1.0f, mAlignment, mTruncation);
        }
    }

    if (arrowPart.width > 0 && arrowPart.height > 0) {
        if (mDrawDivider && mDrawBorder) {
            const float top = rect.top + (mEditable ? 2.0f : 4.0f);
            const float bottom = rect.top + rect.height - (mEditable ? 2.0f : 5.0f);
            const pinxel::ColorRGBA& outer = MappedColour(kDividerOuter[column], colourMap);
            // Three lines side by side, at -0.5, +0.5 and +1.5 from the split, form the divider:
            // outer, middle, outer.
            VerticalLine(context, arrowPart.left - 0.5f, top, bottom, outer);
            VerticalLine(context, arrowPart.left + 0.5f, top, bottom, MappedColour(kDividerMiddle[column], colourMap));
            // A pressed editable popup shows its arrow part sunken: no
            // highlight line on the arrow's side.
            if (!(mEditable && state.IsSet(UI_ControlView::kStateDown)))
                VerticalLine(context, arrowPart.left + 1.5f, top, bottom, outer);
        }
        // Centres the 5-high arrow on a whole offset: with top 0 and height 20, 7.5 rounds to 8.
        const float y0 = RoundHalfAway(rect.top + (rect.height - 5) / 2);
        const float x = rect.left + rect.width - 7;
        {
            // The shadow goes down first, so that the arrow covers all of it but the offset edge.
            const pinxel::PathP shadow = ArrowPath(supplier, x, y0 + (lightIcons ? 2.0f : -1.0f));
            const pinxel::BrushP brush(supplier, MappedColour(kArrowShadow[column], colourMap));
            surface->FillPath(*brush, *shadow, pinxel::kFillWinding);
        }
        const pinxel::PathP arrow = ArrowPath(supplier, x, y0);
        FillPathGradient(context, arrow, PointT<float>(x - 3.5f, y0 + 5), PointT<float>(x - 3.5f, y0),
                         MappedColour(kArrowBottom[column], colourMap), MappedColour(kArrowTop[column], colourMap));
    }
}

// --- UI_Popup: construction and items ------------------------------------------------------

UI_Popup::UI_Popup(PopupType type)
    : UI_TextControlBase(kPopupTextFlags), mFontSize(11.0f), mTruncation(pinxel::kTruncateEndEllipsis),
      mAlignment(pinxel::kTextAlignLeft), mValue(-1), mPopupType(type), mDrawDivider(true),
      mDisplayBorderNever(false), mAlwaysNotify(false), mItemCheckStyle(false), mUpdateDepth(0),
      mEditorTimerID(UI_NodeManager::Get() ? UI_NodeManager::Get()->GetUniqueTimerID() : 0),
      mEditorListenerHolder(true)
{
    ZARN_REQUIRE(IsPopupType(type));
    UI_SetNodeID("UI_Popup");
    // The button made its own value known; a popup starts with none.
    SetValueUnknown();
}

UI_Popup::~UI_Popup() {}

// Returns the new item's index. An empty text is a separator: the menu shows it as one and
// IsItemDisabled reports it as disabled. Equal texts are accepted, and lookups by text then find
// the first.
int UI_Popup::AddItem(const UTF16String& text)
{
    mItems.push_back(text);
    return int(mItems.size()) - 1;
}

// Renumbers a set of item indices after one item has gone: the index itself drops out and higher
// ones move down by one. Removing 3 from {1, 3, 5} gives {1, 4}.
std::set<int> UI_Popup::DeleteValueFromSet(const std::set<int>& values, int index)
{
    std::set<int> result;
    for (int v : values) {
        if (v < index)
            result.insert(v);
        else if (v > index)
            result.insert(v - 1);
    }
    return result;
}

// The three index sets have to be renumbered along with the items, or their marks would slide onto
// the neighbours.
bool UI_Popup::RemoveItem(int index)
{
    if (index < 0 || index >= Size())
        return false;
    mItems.erase(mItems.begin() + index);
    mDisabledItems = DeleteValueFromSet(mDisabledItems, index);
    mCheckedItems = DeleteValueFromSet(mCheckedItems, index);
    mNotIncrementable = DeleteValueFromSet(mNotIncrementable, index);
    // A value behind the removed item is cleared as well, not moved down: with value 4, removing
    // item 2 leaves no value. A value before the removed item stays.
    if (mValue >= index) {
        mFreeValue.clear();
        SetValueDirect(-1);
    }
    return true;
}

// Leaves mValue and the free text alone. An index that is now past the end reads as an empty
// string in GetValueString.
void UI_Popup::DeleteAllItems()
{
    mItems.clear();
    mDisabledItems.clear();
    mCheckedItems.clear();
    mNotIncrementable.clear();
}

// Replaces the texts only. The value and the disabled, checked and not-incrementable marks stay
// with their indices and now apply to whatever items stand there.
void UI_Popup::SetItems(const std::vector<UTF16String>& items)
{
    if (items == mItems)
        return;
    mItems = items;
    UI_Invalidate(nullptr);
}

UTF16String UI_Popup::GetItemString(int index) const
{
    if (index < 0 || index >= Size())
        return UTF16String();
    return mItems[size_t(index)];
}

bool UI_Popup::SetItemString(int index, const UTF16String& text)
{
    if (index < 0 || index >= Size())
        return false;
    mItems[size_t(index)] = text;
    return true;
}

// Compares case and all, and gives the first of several equal items, or -1.
int UI_Popup::FindStringExact(const UTF16String& text) const
{
    const std::vector<UTF16String>::const_iterator it = std::find(mItems.begin(), mItems.end(), text);
    return it == mItems.end() ? -1 : int(it - mItems.begin());
}

// Finds the item sharing the longest beginning with the text and gives that length in matched. For
// "arial b", "Arial" scores 5 and "Arial Black" 7, so the latter wins. On a tie the earlier item
// stays. Without any common first letter the result is -1 with matched 0.
int UI_Popup::FindStringCaseInsensitive(const UTF16String& text, long& matched) const
{
    matched = 0;
    if (text.empty())
        return -1;
    int best = -1;
    long bestCount = 0;
    for (int i = 0; i < Size(); ++i) {
        // Completion must not land on an item that the menu or stepping could not choose, which
        // also rules out separators.
        if (IsItemDisabled(i) || !IsItemIncrementable(i))
            continue;
        const UTF16String& item = mItems[size_t(i)];
        const size_t length = std::min(item.size(), text.size());
        long count = 0;
        while (size_t(count) < length && FoldCase(item[size_t(count)]) == FoldCase(text[size_t(count)]))
            ++count;
        if (count > bestCount) {
            best = i;
            bestCount = count;
            // The whole text has matched, and no later item can score higher.
            if (size_t(count) == text.size())
                break;
        }
    }
    matched = bestCount;
    return best;
}

// The index is not checked against the list, so an item can be marked before it is added.
void UI_Popup::DisableItem(int index, bool disable)
{
    if (disable)
        mDisabledItems.insert(index);
    else
        mDisabledItems.erase(index);
}

// Indices outside the list and empty items count as disabled, so callers need no range check of
// their own before choosing an item.
bool UI_Popup::IsItemDisabled(int index) const
{
    if (index < 0 || index >= Size() || mItems[size_t(index)].empty())
        return true;
    return mDisabledItems.count(index) != 0;
}

void UI_Popup::CheckItem(int index, bool check)
{
    if (check)
        mCheckedItems.insert(index);
    else
        mCheckedItems.erase(index);
}

void UI_Popup::SetItemIncrementable(int index, bool incrementable)
{
    if (incrementable)
        mNotIncrementable.erase(index);
    else
        mNotIncrementable.insert(index);
}

// An index outside the list answers true here, which is why the searches ask IsItemDisabled first.
bool UI_Popup::IsItemIncrementable(int index) const { return mNotIncrementable.count(index) == 0; }

// --- value ----------------------------------------------------------------------------------

bool UI_Popup::SetValueDirect(int value) { return SetValueAndInvalidate(*this, std::int32_t(value), mValue); }

// Only the lower bound is checked; -1 stands for no item. Free text goes first because
// GetValueString prefers it to the item.
void UI_Popup::SetValue(int value)
{
    ZARN_REQUIRE(value >= -1);
    const bool hadFreeText = !mFreeValue.empty();
    mFreeValue.clear();
    // With an unchanged index the setter reports no change, yet the face still showed the free
    // text and must be repainted.
    if (!SetValueDirect(value) && hadFreeText)
        UI_Invalidate(nullptr);
}

UTF16String UI_Popup::GetValueString() const
{
    if (!mFreeValue.empty())
        return mFreeValue;
    // The upper bound matters: DeleteAllItems and SetItems can leave an index beyond the list.
    if (mValue >= 0 && mValue < Size())
        return mItems[size_t(mValue)];
    return mFreeValue;
}

// Text equal to an enabled item selects that item; any other text, a disabled item's included,
// becomes free text with index -1. Empty text makes the value unknown.
void UI_Popup::UpdateValueFromString(const UTF16String& text)
{
    const int found = FindStringExact(text);
    if (found >= 0 && !IsItemDisabled(found)) {
        mFreeValue.clear();
        SetValueDirect(found);
        return;
    }
    mValue = -1;
    mFreeValue = text;
    if (text.empty())
        SetValueUnknown();
    else
        SetValueKnown();
    UI_Invalidate(nullptr);
}

// With lookUp the text may select an item. Without it, the text is stored as free text and the
// index stays, so the popup shows the text while mValue still names the old item.
void UI_Popup::SetValueString(const UTF16String& text, bool lookUp)
{
    const UTF16String before = GetValueString();
    const int beforeValue = mValue;
    if (lookUp)
        UpdateValueFromString(text);
    else
        mFreeValue = text;
    // An open editor would otherwise keep the old text, and its next message would write that back
    // over the new value.
    if (IsEditingInPlace() && EditorChild())
        UpdateEditFromValue();
    if (GetValueString() != before || mValue != beforeValue)
        UI_Invalidate(nullptr);
}

// --- settings -------------------------------------------------------------------------------

void UI_Popup::SetPopupType(PopupType type)
{
    ZARN_REQUIRE(IsPopupType(type));
    mPopupType = type;
}

void UI_Popup::SetDrawDivider(bool draw) { SetAndInvalidate(*this, draw, mDrawDivider); }

void UI_Popup::SetDisplayBorderNever(bool never) { SetAndInvalidate(*this, never, mDisplayBorderNever); }

RectT<float> UI_Popup::GetLabelTextRect() const { return UI_GetLocalRectF(false); }

void UI_Popup::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_Popup::SetTextTruncation(pinxel::TextTruncation truncation)
{
    ZARN_REQUIRE(truncation == pinxel::kTruncateNone || truncation == pinxel::kTruncateEnd ||
                 truncation == pinxel::kTruncateEndEllipsis || truncation == pinxel::kTruncatePathEllipsis);
    SetAndInvalidate(*this, truncation, mTruncation);
}

void UI_Popup::SetTextAlignment(pinxel::TextAlignment alignment)
{
    ZARN_REQUIRE(alignment == pinxel::kTextAlignLeft || alignment == pinxel::kTextAlignCenter ||
                 alignment == pinxel::kTextAlignRight);
    SetAndInvalidate(*this, alignment, mAlignment);
}

// --- the menu -------------------------------------------------------------------------------

intrusive_ptr<utility::OS_Menu> UI_Popup::BuildPopupMenu() const
{
    // The menu is built anew at each opening, so it reflects the items and marks of the moment.
    // Item i gets id i + 1, which DoPopupMenu turns back into an index.
    const intrusive_ptr<utility::OS_Menu> menu = utility::CreateOSMenu();
    for (int i = 0; i < Size(); ++i) {
        const UTF16String& item = mItems[size_t(i)];
        const long position = item.empty() ? menu->AppendSeparator() : menu->AppendItem(item.c_str());
        menu->SetItemEnabled(position, !IsItemDisabled(i));
        // Separators take ids too, so that an id always names its item.
        menu->SetItemID(position, (unsigned long)(i) + 1);
        // The current value is ticked in addition to any items the host has checked.
        const bool checked = IsItemChecked(i) || i == mValue;
        if (mItemCheckStyle)
            menu->SetItemRadioChecked(position, checked);
        else
            menu->SetItemChecked(position, checked);
    }
    return menu;
}

namespace {

// Notes the closing time when the menu closes, also when an error passes.
class ScMenuOpen {
public:
    explicit ScMenuOpen(PopupToggler& toggler) : mToggler(toggler) {}
    ~ScMenuOpen() { mToggler.EndPopup(); }

private:
    PopupToggler& mToggler;
};

} // namespace

void UI_Popup::DoPopupMenu(Flags<unsigned char> modifiers)
{
    // Nothing to show; a pressed look left from before is taken off.
    if (mItems.empty()) {
        SetDownState(false);
        return;
    }
    // The click that closed the menu must not open it again.
    if (!mPopupToggler.DoPopup())
        return;
    // Handlers that run when the value changes may release the popup. This reference is declared
    // before the ScDown object and so is destroyed after it, which keeps the popup alive for the
    // SetDownState call in its destructor.
    const intrusive_ptr<UI_Popup> keep(this);
    SetDownState(true);
    struct ScDown {
        UI_Popup* popup;
        ~ScDown() { popup->SetDownState(false); }
    } down = {this};

    // Shows the menu and applies the choice. The argument is the interactive change opened for
    // this menu, or null when the editor's change is already running and must not be finished
    // here.
    const auto run = [this, modifiers](ScBeginAndEndInteractiveChange* change) {
        unsigned long id = 0;
        {
            // The inner block releases the menu before the value changes and any handler runs.
            const intrusive_ptr<utility::OS_Menu> menu = BuildPopupMenu();
            id = ui::UI_DoPopupMenu(*menu, *this, UI_GetLocalRectF(false), false);
        }
        // Only an id of an item counts: the menu answers all bits set when it
        // could not be shown, and the items may have changed meanwhile.
        if (id < 1 || id > (unsigned long)(mItems.size()))
            return;
        const int chosen = int(id - 1);
        // Choosing the current item again is reported only when mAlwaysNotify is set.
        if (chosen == mValue && !mAlwaysNotify)
            return;
        SetValue(chosen);
        FinishedUserChange();
        ContinueInteractiveChange(modifiers);
        if (change)
            change->Finish();
    };
    // An open editor already carries the interactive change.
    if (IsEditingInPlace()) {
        ScMenuOpen open(mPopupToggler);
        run(nullptr);
    } else {
        ScBeginAndEndInteractiveChange change(this);
        // Declared after the change, so it is destroyed first: the toggler learns of the closing
        // before the interactive change ends.
        ScMenuOpen open(mPopupToggler);
        run(&change);
    }
}

// --- stepping -------------------------------------------------------------------------------

void UI_Popup::IncrementValue(int delta)
{
    // While this is raised, a report from the editor about the new text is taken as it stands and
    // does not start a type-ahead search.
    zarncore::ScIncDec<std::int32_t> depth(&mUpdateDepth);
    if (delta == 0)
        return;
    const int step = delta > 0 ? 1 : -1;
    // Widened before the sign is dropped, since the magnitude of INT_MIN does not fit an int.
    long long remaining = std::llabs((long long)delta);
    const int old = (mValue < 0 || IsValueUnknown()) ? -1 : int(mValue);
    // From no value the first candidate is item 0 in either direction.
    const int start = old >= 0 ? old : (step > 0 ? -1 : 1);
    int target = old;
    // Steps over disabled and not-incrementable items without counting them, and stops at the end
    // of the list without wrapping. With five items, item 2 disabled and value 1, a delta of 2
    // reaches item 4; a delta of 9 ends there too.
    for (long long i = (long long)start + step; i >= 0 && i < Size() && remaining > 0; i += step) {
        if (!IsItemDisabled(int(i)) && IsItemIncrementable(int(i))) {
            target = int(i);
            --remaining;
        }
    }
    // Only a text field carries a change of its own; a popup list box's
    // collapsed row is no editor.
    const bool editing = IsEditingInPlace() && EditorChild();
    if (target != old) {
        mFreeValue.clear();
        SetValueDirect(target);
        if (editing)
            UpdateEditFromValue();
    } else if (!mAlwaysNotify) {
        return;
    }
    // Also reached with an unchanged value when mAlwaysNotify is set, for instance at the end of
    // the list.
    FinishedUserChange();
    if (editing) {
        ContinueInteractiveChange(Flags<unsigned char>(0));
    } else {
        // Without an editor no change is open, so the step is reported as a complete one of its
        // own.
        BeginInteractiveChange();
        ContinueInteractiveChange(Flags<unsigned char>(0));
        FinishInteractiveChange();
    }
}

// --- events ---------------------------------------------------------------------------------

bool UI_Popup::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    if (IsDisabled())
        return false;
    const bool up = event.CompareCode(KeyboardCode(ui::kKeyUp));
    if (event.IsActionKeyDown() && (up || event.CompareCode(KeyboardCode(ui::kKeyDown)))) {
        const intrusive_ptr<UI_Popup> keep(this);
        const int before = mValue;
        const bool unknownBefore = IsValueUnknown();
        IncrementValue(up ? -1 : 1);
        // After a step during an edit the caret goes to the start of the new text.
        if ((mValue != before || IsValueUnknown() != unknownBefore) && IsEditingInPlace())
            if (UI_TextEdit* editor = EditorChild())
                editor->SetSelection(std::make_pair(0, 0));
        return true;
    }
    // From here on keys belong to the text: a space typed during an edit must not open the menu.
    if (IsEditingInPlace())
        return false;
    // The press is only claimed; the menu opens on release.
    if (event.IsActionKeyDown() && !event.IsRepeat() &&
        event.CompareShortcut(KeyboardCode(ui::kKeySpace), Flags<unsigned char>(0)))
        return true;
    if (event.IsActionKeyUp() && event.CompareCode(KeyboardCode(ui::kKeySpace))) {
        const intrusive_ptr<UI_Popup> keep(this);
        DoPopupMenu(event.GetModKey());
        return true;
    }
    return false;
}

bool UI_Popup::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    // Events aimed at the editor child are not the popup's, so a click in the open field does not
    // restart the edit.
    if (target != this || IsDisabled())
        return false;
    const intrusive_ptr<UI_Popup> keep(this);
    if (event.IsAction(MouseEvent::kActionDown) && event.IsButton(MouseEvent::kLeftButton)) {
        const bool inText =
            IsEditable() && RectContainsPoint(GetPopupRectPair(UI_GetLocalRectF(false)).first, event.GetPosition());
        // Focus is taken before the editor opens. The other way round, the popup would take it
        // back from the field.
        if (GetChangeFocusOnClick())
            UI_Node::UI_GainKeyboardFocus();
        if (inText)
            BeginInPlaceEdit();
        else
            DoPopupMenu(event.GetModKey());
        return true;
    }
    if (event.IsAction(MouseEvent::kActionWheel) && event.GetMouseWheelDelta() != 0) {
        ShowControlCursor(kWheelCursor);
        // Away from the user is towards the first item.
        const int delta = event.GetMouseWheelDelta();
        // Negating INT_MIN would overflow, so the largest step stands in. The event counts as
        // handled even if no item could be reached.
        IncrementValue(delta == INT_MIN ? INT_MAX : -delta);
        return true;
    }
    return false;
}

bool UI_Popup::UI_DoCursor(ui::UI_Node*, const PointT<float>& point, Flags<unsigned char>)
{
    if (IsDisabled() || !IsEditable())
        return false;
    if (!RectContainsPoint(GetPopupRectPair(UI_GetLocalRectF(false)).first, point))
        return false;
    ShowControlCursor(kIBeamCursor);
    return true;
}

bool UI_Popup::UI_GainKeyboardFocusFromAdvance()
{
    if (!UI_WantsKeyboardFocus())
        return false;
    // An editable popup passes the focus on to a fresh editor and does not keep it itself.
    if (IsEditable()) {
        BeginInPlaceEdit();
        return true;
    }
    return UI_Node::UI_GainKeyboardFocus();
}

bool UI_Popup::UI_DoTimerNotify(long id)
{
    if (id != mEditorTimerID)
        return false;
    // The timer serves once: it clears away the editor that TextEditChanged hid.
    UI_RemoveTimer(mEditorTimerID);
    DeleteChildren();
    return true;
}

// --- the in-place editor --------------------------------------------------------------------

UI_TextEdit* UI_Popup::EditorChild() const
{
    if (ChildSize() == 0)
        return nullptr;
    // Gives null for a child of another type, so callers can tell a text field from other
    // children.
    return dynamic_cast<UI_TextEdit*>(const_cast<UI_Popup*>(this)->ChildGet(0).get());
}

UI_TextEdit* UI_Popup::GetTextControl()
{
    if (ChildSize() == 0)
        return nullptr;
    return ui::GetChildAs<UI_TextEdit>(this, 0);
}

const UI_TextEdit* UI_Popup::GetTextControl() const
{
    if (ChildSize() == 0)
        return nullptr;
    return ui::GetChildAs<const UI_TextEdit>(this, 0);
}

// A hidden editor still waiting for its timer does not count as editing.
bool UI_Popup::IsEditingInPlace() const { return ChildSize() > 0 && ChildGet(0)->UI_IsShown(); }

// A pending timer is removed together with the child; left running, it would delete the next
// editor in the middle of its edit. The flag matters only when there is no child.
void UI_Popup::RemovePreviousInPlaceEdit(bool removeTimer)
{
    if (ChildSize() > 0) {
        UI_RemoveTimer(mEditorTimerID);
        DeleteChildren();
    } else if (removeTimer) {
        UI_RemoveTimer(mEditorTimerID);
    }
}

// Replaces any earlier editor with a new one over the text part, fills it from the value and gives
// it the focus. Plain popups ignore the call.
void UI_Popup::BeginInPlaceEdit()
{
    if (!IsEditable())
        return;
    const intrusive_ptr<UI_Popup> keep(this);
    RemovePreviousInPlaceEdit(false);
    const EditTextAlignment alignment = mAlignment == pinxel::kTextAlignCenter  ? kEditTextAlignCenter
                                        : mAlignment == pinxel::kTextAlignRight ? kEditTextAlignRight
                                                                                : kEditTextAlignLeft;
    const intrusive_ptr<UI_TextEdit> editor(new UI_TextEdit(Flags<unsigned long>(0), alignment));
    editor->SetMargins(1, 0);
    const RectT<float> text = GetPopupRectPair(UI_GetLocalRectF(false)).first;
    editor->SetFont(ui::GetFontName(ui::kUIText7).c_str(), mFontSize, nullptr);
    // Centres a field of font size plus 6. With font size 11 and a height of 20, f is floor(1.5) =
    // 1 and the field becomes 18 high.
    const float f = std::floor((text.height - (mFontSize + 6)) / 2);
    // A popup too small for a field still gets one, of no size.
    editor->UI_SetLocalRectF(RectT<float>(text.left + 2, text.top + f, std::max(0.0f, text.width - 2),
                                          std::max(0.0f, text.height - 2 * f)));
    ChildPushBack(editor);
    // Filled before the listener is attached, so the first text cannot come back as a change by
    // the user.
    UpdateEditFromValue();
    const UI_MessageFunctionP listener = ui::MakeMessageHandler(&UI_Popup::TextEditChanged, this);
    mEditorListenerHolder.Add(listener);
    editor->NotifyWhenChangedInteractively(listener);
    editor->SetDisplayBorder(false);
    editor->UI_Show(true);
    editor->UI_GainKeyboardFocus();
    RectT<long> dirty;
    // Rounded outward, so that pixels only partly covered by the text part are repainted too.
    RoundRectToLong(dirty, text, kRoundOutward);
    UI_Invalidate(&dirty);
}

void UI_Popup::UpdateEditFromValue()
{
    UI_TextEdit* editor = GetTextControl();
    if (!editor)
        return;
    // Any report the editor makes during SetValue finds the depth raised, and UpdateValueFromEdit
    // then skips the search.
    zarncore::ScIncDec<std::int32_t> depth(&mUpdateDepth);
    editor->SetValue(GetValueString());
}

// Reads the field back into the value. Only typing in a type-ahead popup is completed; otherwise
// the text selects an equal item or becomes free text.
void UI_Popup::UpdateValueFromEdit()
{
    UI_TextEdit* editor = GetTextControl();
    if (!editor)
        return;
    UTF16String text = editor->GetValue();
    if (mUpdateDepth > 0 || mPopupType != kPopupTypeTypeAhead) {
        UpdateValueFromString(text);
        return;
    }
    zarncore::ScIncDec<std::int32_t> depth(&mUpdateDepth);
    const std::pair<int, int> selection = editor->GetSelection();
    // What follows the caret is the completion shown last time, not typed.
    if (!(selection.first == 0 && selection.second == int(text.size()))) {
        // With "Arial" shown and the caret at 2, typing "i" gives "Ariial" with the caret at 3;
        // the cut leaves "Ari", which finds "Arial" again.
        const int cut = std::max(0, std::min(selection.first, selection.second));
        if (size_t(cut) < text.size())
            text.erase(size_t(cut));
    }
    SearchFromEdit(text);
}

// Selects the best match, shows its full text in the field and puts the caret behind the part that
// matched, where typing goes on.
void UI_Popup::SearchFromEdit(const UTF16String& typed)
{
    long matched = 0;
    int found = FindStringCaseInsensitive(typed, matched);
    // Nothing matched: an emptied field goes to item 0, and any other text keeps the present
    // index. With value 2, typing "xyz" that matches nothing brings item 2 back with the caret at
    // 0.
    if (found == -1)
        found = typed.empty() ? 0 : int(mValue);
    mFreeValue.clear();
    SetValueDirect(std::max(-1, found));
    UpdateEditFromValue();
    if (UI_TextEdit* editor = GetTextControl())
        editor->SetSelection(std::make_pair(int(matched), int(matched)));
}

// Passes the editor's change on as the popup's own, bringing the value up to date on the way.
// Finish and cancel also close the editor; begin and continue return before that step.
void UI_Popup::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    // A removed editor that still reports (its native window going) is no
    // longer this popup's.
    if (!message || ChildSize() == 0 || message->GetControl() != ChildGet(0).get())
        return;
    const intrusive_ptr<UI_Popup> keep(this);
    switch (message->GetChangeMessage()) {
    case UI_InteractiveControlChangedMessage::kBeginChange:
        BeginInteractiveChange();
        return;
    case UI_InteractiveControlChangedMessage::kContinueChange: {
        const UTF16String before = GetValueString();
        UpdateValueFromEdit();
        // Only a different value is reported. Going from "Ar" to "Ari" while both complete to
        // "Arial" sends nothing.
        if (GetValueString() != before)
            ContinueInteractiveChange(Flags<unsigned char>(0));
        return;
    }
    case UI_InteractiveControlChangedMessage::kFinishChange:
        FinishInteractiveChange();
        FinishedUserChange();
        break;
    case UI_InteractiveControlChangedMessage::kCancelChange:
        CancelInteractiveChange();
        break;
    }
    // Deleting the editor inside its own notification would pull it from
    // under its caller: it is hidden now and goes with the timer.
    if (ChildSize() > 0)
        ChildGet(0)->UI_Show(false);
    // UI_DoTimerNotify deletes the hidden editor, unless a new edit removes it first.
    UI_InstallTimer(1.0f, mEditorTimerID);
    UI_Invalidate(nullptr);
}

// --- drawing and size -----------------------------------------------------------------------

std::pair<RectT<float>, RectT<float>> UI_Popup::GetPopupRectPair(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    std::pair<RectT<float>, RectT<float>> parts;
    SplitRectAtX(rect, rect.left + rect.width - float(kArrowPartWidth), &parts.first, &parts.second);
    return parts;
}

void UI_Popup::Draw(Flags<unsigned long> state, bool valueUnknown, bool defaultAppearance, bool editable,
                    bool drawBorder, bool drawDivider, float strokeSize, float cornerRadius, const UTF16String& text,
                    float fontSize, pinxel::TextAlignment alignment, pinxel::TextTruncation truncation,
                    const RectT<float>& rect, const PointT<float>& contentOffset, pinxel::Pinxel* context,
                    const std::map<unsigned, unsigned>* colourMap)
{
    // Checked here because the face is built from these values before the shared button drawing
    // sees them.
    ZARN_REQUIRE(context != nullptr && IsFiniteRect(rect) && std::isfinite(fontSize));
    const DrawPopup face(valueUnknown, editable, drawBorder, drawDivider, text, fontSize, truncation, alignment);
    UI_Button::Draw(state, drawBorder, defaultAppearance, false, strokeSize, cornerRadius, rect, contentOffset, face,
                    colourMap, context, editable);
}

// The shorter form: border on, text aligned left and cut with an ellipsis at the end.
void UI_Popup::Draw(Flags<unsigned long> state, bool valueUnknown, bool defaultAppearance, bool editable,
                    bool drawDivider, float strokeSize, float cornerRadius, const UTF16String& text, float fontSize,
                    const RectT<float>& rect, const PointT<float>& contentOffset, pinxel::Pinxel* context,
                    const std::map<unsigned, unsigned>* colourMap)
{
    Draw(state, valueUnknown, defaultAppearance, editable, true, drawDivider, strokeSize, cornerRadius, text,
         fontSize, pinxel::kTextAlignLeft, pinxel::kTruncateEndEllipsis, rect, contentOffset, context, colourMap);
}

void UI_Popup::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const std::pair<float, float> strokes = GetStrokeSizes();
    const float stroke = GetDefaultAppearance() ? strokes.second : strokes.first;
    // True only while the editor is visible. It affects the state, the border and the text below.
    const bool editing = IsEditingInPlace();
    Flags<unsigned long> state = GetControlState(true);
    // The field shows the popup live while the user types into it.
    if (editing)
        state = Flags<unsigned long>(state.Get() | kStateMouseOver);
    const bool disabled = state.IsSet(kStateDisabled);
    const bool down = state.IsSet(kStateDown);
    // mDisplayBorderNever hides the frame only at rest and while disabled; mouse over, a press or
    // an edit brings it back.
    const bool drawBorder =
        (!disabled && (state.IsSet(kStateMouseOver) || down)) || !mDisplayBorderNever || editing;
    PointT<float> offset = GetContentOffset();
    if (down) {
        offset.x += GetDownOffset().x;
        offset.y += GetDownOffset().y;
    }
    // The field shows the text itself during an edit; drawing it here too would put a second copy
    // beneath.
    const UTF16String text = editing ? UTF16String() : GetValueString();
    Draw(state, IsValueUnknown(), GetDefaultAppearance(), IsEditable(), drawBorder, mDrawDivider, stroke,
         GetCornerRadius(), text, mFontSize, mAlignment, mTruncation, UI_GetLocalRectF(false), offset, context,
         &GetColorChangeMap());
    // Comes last, so that the editor is painted over the face.
    ui::UI_Node::UI_Draw(context);
}

// Wide enough for the widest item, not just the current one, so the size does not change with the
// value.
PointT<float> UI_Popup::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr);
    float widest = 0;
    // A font size of zero is a valid setting, but there is then nothing to measure.
    if (!mItems.empty() && mFontSize > 0) {
        pinxel::SurfaceInterface* surface = context->GetSurface();
        pinxel::ScSaveSurfaceState saved(surface);
        const pinxel::FontP font = PopupFont(context->GetSupplier(), mFontSize);
        for (const UTF16String& item : mItems)
            widest = std::max(widest, surface->MeasureString(*font, item.c_str(), -1));
    }
    // With a widest item of 60 this gives 93, or 90 when editable. The height at font size 11 is
    // 20, or the present height if that is larger.
    const float width = 33 + widest - (IsEditable() ? 3 : 0);
    const float height = std::max(RoundHalfAway(mFontSize + 9), UI_GetLocalRectF(false).height);
    return PointT<float>(width, height);
}

// Works without a popup or a surface, measuring through the font itself. The two unnamed arguments
// have no effect, and the height is not rounded as in the other overload.
PointT<float> UI_Popup::UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier,
                                              const std::vector<UTF16String>& items, float fontSize,
                                              float minimumWidth, float, PointT<float>, bool editable)
{
    ZARN_REQUIRE(supplier != nullptr && IsLength(fontSize) && std::isfinite(minimumWidth));
    float widest = 0;
    if (!items.empty() && fontSize > 0) {
        const pinxel::FontP font = PopupFont(supplier, fontSize);
        for (const UTF16String& item : items)
            widest = std::max(widest, font->MeasureString(item.c_str(), -1));
    }
    const float width = std::max(minimumWidth, 33 + widest) - (editable ? 3 : 0);
    return PointT<float>(width, fontSize + 9);
}

} // namespace controls
} // namespace zarnui
