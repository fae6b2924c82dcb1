#include "UI_ValueAdapters.h"

#include "UI_AdapterSupport_Private.h"
#include "UI_ArchiveValues.h"
#include "UI_StructuralAdapters.h"
#include "UI_ValueAdapters_Private.h"

#include "UI_ClearButtonTextEdit.h"
#include "UI_ControlView.h"
#include "UI_HotText.h"
#include "UI_HotTextNumber.h"
#include "UI_NumberEdit.h"
#include "UI_ScrollBar.h"
#include "UI_Slider.h"
#include "UI_SliderT.h"
#include "UI_TextCrawl.h"
#include "UI_TextEdit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zarnui {
namespace ui {

using controls::SliderBackgroundClickBehavior;
using controls::SliderDirection;
using namespace adapter_support;

namespace {

// A number from a definition: its default when absent, of another kind or
// not finite. The controls refuse non-finite numbers (or, in the number
// model, let them through to the text), so none gets as far as a setter.
template <class T>
T ReadFinite(const PropList& list, const char* key, T fallback)
{
    return ReadOr(list, key, fallback, [](T value) { return std::isfinite(value); });
}

// A size, step or distance: finite and not negative, else its default.
template <class T>
T ReadLength(const PropList& list, const char* key, T fallback)
{
    return ReadOr(list, key, fallback, [](T value) { return std::isfinite(value) && value >= 0; });
}

// "minValue" and "maxValue", both 0 when absent. A minimum above its
// maximum is no range at all: both limits take their default then, so a
// control never ends up with an inverted range from a definition.
template <class T>
std::pair<T, T> ReadLimits(const PropList& list)
{
    std::pair<T, T> limits(ReadFinite(list, "minValue", T(0)), ReadFinite(list, "maxValue", T(0)));
    if (limits.first > limits.second)
        limits = std::pair<T, T>(T(0), T(0));
    return limits;
}

int ReadDecimalPlaces(const PropList& list)
{
    int places = 0;
    list.Get("decimalPlaces", places);
    return places >= 0 ? places : 0;
}

void LocalizeTextEdit(const intrusive_ptr<UI_Node>& node)
{
    controls::UI_TextEdit* edit = As<controls::UI_TextEdit>(node);
    if (!edit)
        return;
    UTF16String text = edit->GetValue();
    if (LocalizeStringInPlace(text))
        edit->SetValue(text);
}

// ---- key tables, in the order of GetPropertyNames

const char* const kHotTextKeys[] = {"textLabel", "fontSize"};
const char* const kHotTextNumberKeys[] = {"value", "minValue", "maxValue", "decimalPlaces", "increment"};
const char* const kNumberEditKeys[] = {"value", "minValue", "maxValue", "decimalPlaces"};
const char* const kSliderKeys[] = {"value",    "minValue",           "maxValue", "pageSize",
                                   "lineSize", "clickBehavior_page", "direction"};
const char* const kScrollBarKeys[] = {"minValue", "maxValue", "pageSize", "lineSize", "clickBehavior_page"};
const char* const kTextEditKeys[] = {"text"};
const char* const kTextCrawlKeys[] = {"text",          "fontSize",         "lineSpacing",
                                      "crawlRatePPS",  "initialOffset",    "fadeInOutDist",
                                      "pauseBeforeStart", "pauseBeforeRestart", "textColor"};

// The slider's direction enumeration: the identity over its six values.
const long kSliderDirections[] = {0, 1, 2, 3, 4, 5};
const std::int32_t kSliderDirectionCount = 6;

const float kDefaultFontSize = float(controls::UI_ControlView::DEFAULT_TEXT_SIZE);

// The scroll bar's option bits that tell the orientations apart.
const unsigned long kHorizontalBar = controls::UI_ScrollBar::kScrollBarHorizontal;
const unsigned long kVerticalBar = controls::UI_ScrollBar::kScrollBarVertical;

const unsigned long kSingleLineEdit = 0;
const unsigned long kMultiLineEdit = controls::kEditTextMultiline;
const unsigned long kMultiLineScrollingEdit =
    controls::kEditTextMultiline | controls::kEditTextHScroll | controls::kEditTextVScroll;

} // namespace

// ---- hot text

UI_HotTextAdapter::UI_HotTextAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_HotText"), GetUI_InteractiveControlViewAdapter(), true, false)
{
}

void UI_HotTextAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kHotTextKeys);
}

void UI_HotTextAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const controls::UI_HotText* text = As<controls::UI_HotText>(node);
    if (!text)
        return;
    list.SetUString("textLabel", text->GetLabelText());
    list.SetFloat("fontSize", text->GetFontSize());
}

void UI_HotTextAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_HotText* text = As<controls::UI_HotText>(node);
    if (!text)
        return;
    UTF16String label;
    list.Get("textLabel", label);
    const float fontSize = ReadLength(list, "fontSize", kDefaultFontSize);
    text->SetTextLabel(label.c_str());
    text->SetFontSize(fontSize);
}

void UI_HotTextAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    controls::UI_HotText* text = As<controls::UI_HotText>(node);
    if (!text)
        return;
    UTF16String label = text->GetLabelText();
    if (LocalizeStringInPlace(label))
        text->SetTextLabel(label.c_str());
}

intrusive_ptr<UI_Node> UI_HotTextAdapter::CreateNode() const
{
    return new controls::UI_HotText;
}

// ---- hot-text number

UI_HotTextNumberAdapter::UI_HotTextNumberAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_HotTextNumber"), GetUI_HotTextAdapter(), true, false)
{
}

void UI_HotTextNumberAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kHotTextNumberKeys);
    AddNumberFormatPropertyNames(names);
}

void UI_HotTextNumberAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const controls::UI_HotTextNumber* number = As<controls::UI_HotTextNumber>(node);
    if (!number)
        return;
    list.SetDouble("value", number->GetValue());
    list.SetDouble("minValue", number->GetMinValue());
    list.SetDouble("maxValue", number->GetMaxValue());
    list.SetInt32("decimalPlaces", number->GetDecimalPlaces());
    list.SetDouble("increment", number->GetIncrement());
    NumberFormatFlagsToPropList(number->GetFormatFlags(), list);
}

void UI_HotTextNumberAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_HotTextNumber* number = As<controls::UI_HotTextNumber>(node);
    if (!number)
        return;
    const double value = ReadFinite(list, "value", 0.0);
    const std::pair<double, double> limits = ReadLimits<double>(list);
    const int places = ReadDecimalPlaces(list);
    const double increment = ReadFinite(list, "increment", 0.0);
    Flags<unsigned short> format;
    NumberFormatFlagsFromPropList(format, list);

    number->SetValue(value);
    number->SetMinValue(limits.first);
    number->SetMaxValue(limits.second);
    number->SetDecimalPlaces(places);
    number->SetIncrement(increment);
    // Set once more inside the new limits: the first call was clamped by the
    // limits the control had before, which need not hold the value.
    number->SetValue(value);
    number->SetFormatFlags(format);
}

intrusive_ptr<UI_Node> UI_HotTextNumberAdapter::CreateNode() const
{
    return new controls::UI_HotTextNumber;
}

// ---- number edit

UI_NumberEditAdapter::UI_NumberEditAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_NumberEdit"), GetUI_TextEditAdapter(), true, false)
{
}

void UI_NumberEditAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kNumberEditKeys);
    AddNumberFormatPropertyNames(names);
}

void UI_NumberEditAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const controls::UI_NumberEdit* edit = As<controls::UI_NumberEdit>(node);
    if (!edit)
        return;
    list.SetDouble("value", edit->GetValue());
    list.SetDouble("minValue", edit->GetMinValue());
    list.SetDouble("maxValue", edit->GetMaxValue());
    list.SetInt32("decimalPlaces", edit->GetDecimalPlaces());
    NumberFormatFlagsToPropList(edit->GetFormatFlags(), list);
}

void UI_NumberEditAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_NumberEdit* edit = As<controls::UI_NumberEdit>(node);
    if (!edit)
        return;
    const double value = ReadFinite(list, "value", 0.0);
    const std::pair<double, double> limits = ReadLimits<double>(list);
    const int places = ReadDecimalPlaces(list);
    Flags<unsigned short> format;
    NumberFormatFlagsFromPropList(format, list);

    edit->SetValue(value);
    edit->SetMinValue(limits.first);
    edit->SetMaxValue(limits.second);
    edit->SetDecimalPlaces(places);
    // As for the hot-text number: the value again, inside the new limits.
    edit->SetValue(value);
    edit->SetFormatFlags(format);
}

intrusive_ptr<UI_Node> UI_NumberEditAdapter::CreateNode() const
{
    return new controls::UI_NumberEdit;
}

// ---- slider model

UI_SliderTAdapter::UI_SliderTAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_SliderT"), GetUI_InteractiveControlViewAdapter(), false, false)
{
}

void UI_SliderTAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_SliderTAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_SliderTAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

// ---- slider

UI_SliderAdapter::UI_SliderAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_Slider"), GetUI_SliderTAdapter(), true, false)
{
}

void UI_SliderAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kSliderKeys);
}

void UI_SliderAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const
{
    const controls::UI_Slider* slider = As<controls::UI_Slider>(node);
    if (!slider)
        return;
    list.SetBool("clickBehavior_page", slider->GetBackgroundClickBehavior() == controls::kSliderBackgroundClickPages);
    const char* names[kSliderDirectionCount];
    for (std::int32_t i = 0; i < kSliderDirectionCount; ++i)
        names[i] = controls::GetSliderDirectionName(SliderDirection(i));
    WriteEnumProperty(list, long(slider->GetDirection()), kSliderDirectionCount, "direction", kSliderDirections,
                      forArchive ? nullptr : names);
    list.SetDouble("value", slider->GetValue());
    const std::pair<double, double> extent = slider->GetExtent();
    list.SetDouble("minValue", extent.first);
    list.SetDouble("maxValue", extent.second);
    list.SetDouble("pageSize", slider->GetPageSize());
    list.SetDouble("lineSize", slider->GetLineSize());
}

void UI_SliderAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_Slider* slider = As<controls::UI_Slider>(node);
    if (!slider)
        return;
    const double value = ReadFinite(list, "value", 0.0);
    const std::pair<double, double> extent = ReadLimits<double>(list);
    const double pageSize = ReadLength(list, "pageSize", 0.0);
    const double lineSize = ReadLength(list, "lineSize", 0.0);
    bool pages = false;
    list.Get("clickBehavior_page", pages);
    const std::int32_t direction = ReadEnumSelection(list, "direction");

    if (direction >= 0 && direction < kSliderDirectionCount)
        slider->SetDirection(SliderDirection(kSliderDirections[direction]));
    slider->SetBackgroundClickBehavior(pages ? controls::kSliderBackgroundClickPages
                                             : controls::kSliderBackgroundClickJumps);
    slider->SetValue(value);
    slider->SetExtent(extent);
    slider->SetPageSize(pageSize);
    slider->SetLineSize(lineSize);
}

PointT<float> UI_SliderAdapter::GetDefaultSize() const
{
    return PointT<float>(100, controls::UI_Slider::GetDefaultSize(controls::kSliderXPointerUp, false));
}

intrusive_ptr<UI_Node> UI_SliderAdapter::CreateNode() const
{
    return new controls::UI_Slider(controls::kSliderXPointerUp, false);
}

// ---- scroll bars

UI_ScrollBarAdapter::UI_ScrollBarAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_ScrollBar"), GetUI_SliderTAdapter(), false, false)
{
}

UI_ScrollBarAdapter::UI_ScrollBarAdapter(const UTF16String& name)
    : UI_NodeAdapterBase(name, GetUI_ScrollBarAdapter(), true, false)
{
}

void UI_ScrollBarAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kScrollBarKeys);
}

void UI_ScrollBarAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const controls::UI_ScrollBar* bar = As<controls::UI_ScrollBar>(node);
    if (!bar)
        return;
    list.SetBool("clickBehavior_page", bar->GetBackgroundClickBehavior() == controls::kSliderBackgroundClickPages);
    const std::pair<float, float> extent = bar->GetExtent();
    list.SetFloat("minValue", extent.first);
    list.SetFloat("maxValue", extent.second);
    list.SetFloat("pageSize", bar->GetPageSize());
    list.SetFloat("lineSize", bar->GetLineSize());
}

void UI_ScrollBarAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_ScrollBar* bar = As<controls::UI_ScrollBar>(node);
    if (!bar)
        return;
    const std::pair<float, float> extent = ReadLimits<float>(list);
    const float pageSize = ReadLength(list, "pageSize", 0.0f);
    const float lineSize = ReadLength(list, "lineSize", 0.0f);
    bool pages = false;
    list.Get("clickBehavior_page", pages);

    bar->SetBackgroundClickBehavior(pages ? controls::kSliderBackgroundClickPages
                                          : controls::kSliderBackgroundClickJumps);
    bar->SetExtent(extent);
    bar->SetPageSize(pageSize);
    bar->SetLineSize(lineSize);
}

intrusive_ptr<UI_Node> UI_ScrollBarAdapter::CreateNode() const
{
    return new controls::UI_ScrollBar(Flags<unsigned long>(kHorizontalBar));
}

UI_ScrollBarVerticalAdapter::UI_ScrollBarVerticalAdapter()
    : UI_ScrollBarAdapter(Name("zarnui::controls::UI_ScrollBar_V"))
{
}

PointT<float> UI_ScrollBarVerticalAdapter::GetDefaultSize() const
{
    return PointT<float>(controls::UI_ScrollBar::GetDefaultSize(), 100);
}

intrusive_ptr<UI_Node> UI_ScrollBarVerticalAdapter::CreateNode() const
{
    return new controls::UI_ScrollBar(Flags<unsigned long>(kVerticalBar));
}

UI_ScrollBarHorizontalAdapter::UI_ScrollBarHorizontalAdapter()
    : UI_ScrollBarAdapter(Name("zarnui::controls::UI_ScrollBar_H"))
{
}

PointT<float> UI_ScrollBarHorizontalAdapter::GetDefaultSize() const
{
    return PointT<float>(100, controls::UI_ScrollBar::GetDefaultSize());
}

intrusive_ptr<UI_Node> UI_ScrollBarHorizontalAdapter::CreateNode() const
{
    return new controls::UI_ScrollBar(Flags<unsigned long>(kHorizontalBar));
}

// ---- text edits

UI_TextEditAdapter::UI_TextEditAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TextEdit"), GetUI_InteractiveControlViewAdapter(), false, false)
{
}

UI_TextEditAdapter::UI_TextEditAdapter(const UTF16String& name)
    : UI_NodeAdapterBase(name, GetUI_TextEditAdapter(), true, false)
{
}

void UI_TextEditAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kTextEditKeys);
}

void UI_TextEditAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    if (const controls::UI_TextEdit* edit = As<controls::UI_TextEdit>(node))
        list.SetUString("text", edit->GetValue());
}

void UI_TextEditAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_TextEdit* edit = As<controls::UI_TextEdit>(node);
    if (!edit)
        return;
    UTF16String text;
    if (!list.Get("text", text) && dynamic_cast<controls::UI_NumberEdit*>(edit))
        // A number edit's section, applied just before, has shown its number:
        // emptying that text would leave the edit showing nothing while it
        // holds a value, and the next edit session would read "" back as 0.
        return;
    edit->SetValue(text);
}

void UI_TextEditAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    LocalizeTextEdit(node);
}

// The edit's level alone is no control: only the concrete forms make edits.
intrusive_ptr<UI_Node> UI_TextEditAdapter::CreateNode() const
{
    return intrusive_ptr<UI_Node>();
}

UI_TextEditSingleAdapter::UI_TextEditSingleAdapter() : UI_TextEditAdapter(Name("zarnui::controls::UI_TextEdit_S")) {}

void UI_TextEditSingleAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TextEditSingleAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_TextEditSingleAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_TextEditSingleAdapter::CreateNode() const
{
    return new controls::UI_TextEdit(Flags<unsigned long>(kSingleLineEdit), controls::kEditTextAlignLeft);
}

UI_TextEditMultiAdapter::UI_TextEditMultiAdapter() : UI_TextEditAdapter(Name("zarnui::controls::UI_TextEdit_M")) {}

void UI_TextEditMultiAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TextEditMultiAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_TextEditMultiAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

PointT<float> UI_TextEditMultiAdapter::GetDefaultSize() const
{
    return PointT<float>(160, 100);
}

intrusive_ptr<UI_Node> UI_TextEditMultiAdapter::CreateNode() const
{
    return new controls::UI_TextEdit(Flags<unsigned long>(kMultiLineEdit), controls::kEditTextAlignLeft);
}

UI_TextEditMultiWithScrollAdapter::UI_TextEditMultiWithScrollAdapter()
    : UI_TextEditAdapter(Name("zarnui::controls::UI_TextEdit_MS"))
{
}

void UI_TextEditMultiWithScrollAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_TextEditMultiWithScrollAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_TextEditMultiWithScrollAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

PointT<float> UI_TextEditMultiWithScrollAdapter::GetDefaultSize() const
{
    return PointT<float>(160, 100);
}

intrusive_ptr<UI_Node> UI_TextEditMultiWithScrollAdapter::CreateNode() const
{
    return new controls::UI_TextEdit(Flags<unsigned long>(kMultiLineScrollingEdit), controls::kEditTextAlignLeft);
}

UI_ClearButtonTextEditAdapter::UI_ClearButtonTextEditAdapter()
    : UI_TextEditAdapter(Name("zarnui::controls::UI_ClearButtonTextEdit"))
{
}

void UI_ClearButtonTextEditAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

void UI_ClearButtonTextEditAdapter::GetProperties(intrusive_ptr<UI_Node>, PropList&, bool) const {}

void UI_ClearButtonTextEditAdapter::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

intrusive_ptr<UI_Node> UI_ClearButtonTextEditAdapter::CreateNode() const
{
    return new controls::UI_ClearButtonTextEdit(Flags<unsigned long>(kSingleLineEdit), controls::kEditTextAlignLeft);
}

// ---- text crawl

UI_TextCrawlAdapter::UI_TextCrawlAdapter()
    : UI_NodeAdapterBase(Name("zarnui::controls::UI_TextCrawl"), GetUI_ControlViewAdapter(), true, false)
{
}

void UI_TextCrawlAdapter::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>& names) const
{
    AppendNames(names, kTextCrawlKeys);
}

void UI_TextCrawlAdapter::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    const controls::UI_TextCrawl* crawl = As<controls::UI_TextCrawl>(node);
    if (!crawl)
        return;
    list.SetUString("text", crawl->GetCrawlText());
    list.SetFloat("fontSize", crawl->GetFontSize());
    list.SetFloat("lineSpacing", crawl->GetLineSpacing());
    list.SetFloat("crawlRatePPS", crawl->GetCrawlRate());
    list.SetFloat("fadeInOutDist", crawl->GetFadeInOutDistance());
    list.SetFloat("initialOffset", crawl->GetInitialOffset());
    list.SetFloat("pauseBeforeStart", crawl->GetPauseBeforeStart());
    list.SetFloat("pauseBeforeRestart", crawl->GetPauseBeforeRestart());
    WriteColorProperty(list, crawl->GetTextColor(), "textColor");
}

void UI_TextCrawlAdapter::SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const
{
    controls::UI_TextCrawl* crawl = As<controls::UI_TextCrawl>(node);
    if (!crawl)
        return;
    UTF16String text;
    list.Get("text", text);
    const float fontSize = ReadLength(list, "fontSize", kDefaultFontSize);
    const float lineSpacing =
        ReadLength(list, "lineSpacing", float(controls::UI_TextCrawl::DEFAULT_LINE_SPACING));
    const float crawlRate = ReadFinite(list, "crawlRatePPS", float(controls::UI_TextCrawl::DEFAULT_CRAWL_RATE));
    const float fadeDistance = ReadLength(list, "fadeInOutDist", 0.0f);
    const float initialOffset = ReadFinite(list, "initialOffset", 0.0f);
    const float pauseBeforeStart = ReadFinite(list, "pauseBeforeStart", 0.0f);
    const float pauseBeforeRestart = ReadFinite(list, "pauseBeforeRestart", 0.0f);
    pinxel::ColorRGBA colour = ReadColorProperty(list, "textColor");
    if (!(std::isfinite(colour.red) && std::isfinite(colour.green) && std::isfinite(colour.blue) &&
          std::isfinite(colour.alpha)))
        colour = pinxel::ColorRGBA(0, 0, 0, 1);

    crawl->SetCrawlText(text.c_str());
    crawl->SetFontSize(fontSize);
    crawl->SetLineSpacing(lineSpacing);
    crawl->SetCrawlRate(crawlRate);
    crawl->SetFadeInOutDistance(fadeDistance);
    crawl->SetInitialOffset(initialOffset);
    crawl->SetPauseBeforeStart(pauseBeforeStart);
    crawl->SetPauseBeforeRestart(pauseBeforeRestart);
    crawl->SetTextColor(colour);
    crawl->StartCrawl();
}

void UI_TextCrawlAdapter::Localize(intrusive_ptr<UI_Node> node) const
{
    controls::UI_TextCrawl* crawl = As<controls::UI_TextCrawl>(node);
    if (!crawl)
        return;
    UTF16String text = crawl->GetCrawlText();
    if (LocalizeStringInPlace(text))
        crawl->SetCrawlText(text.c_str());
}

intrusive_ptr<UI_Node> UI_TextCrawlAdapter::CreateNode() const
{
    return new controls::UI_TextCrawl;
}

// ---- accessors, in the order of the adapter table

const UI_TextEditAdapter* GetUI_TextEditAdapter()
{
    static const UI_TextEditAdapter adapter;
    return &adapter;
}

const UI_TextEditSingleAdapter* GetUI_TextEditSingleAdapter()
{
    static const UI_TextEditSingleAdapter adapter;
    return &adapter;
}

const UI_TextEditMultiAdapter* GetUI_TextEditMultiAdapter()
{
    static const UI_TextEditMultiAdapter adapter;
    return &adapter;
}

const UI_TextEditMultiWithScrollAdapter* GetUI_TextEditMultiWithScrollAdapter()
{
    static const UI_TextEditMultiWithScrollAdapter adapter;
    return &adapter;
}

const UI_ClearButtonTextEditAdapter* GetUI_ClearButtonTextEditAdapter()
{
    static const UI_ClearButtonTextEditAdapter adapter;
    return &adapter;
}

const UI_NumberEditAdapter* GetUI_NumberEditAdapter()
{
    static const UI_NumberEditAdapter adapter;
    return &adapter;
}

const UI_TextCrawlAdapter* GetUI_TextCrawlAdapter()
{
    static const UI_TextCrawlAdapter adapter;
    return &adapter;
}

const UI_HotTextAdapter* GetUI_HotTextAdapter()
{
    static const UI_HotTextAdapter adapter;
    return &adapter;
}

const UI_HotTextNumberAdapter* GetUI_HotTextNumberAdapter()
{
    static const UI_HotTextNumberAdapter adapter;
    return &adapter;
}

const UI_SliderTAdapter* GetUI_SliderTAdapter()
{
    static const UI_SliderTAdapter adapter;
    return &adapter;
}

const UI_ScrollBarAdapter* GetUI_ScrollBarAdapter()
{
    static const UI_ScrollBarAdapter adapter;
    return &adapter;
}

const UI_ScrollBarVerticalAdapter* GetUI_ScrollBarVerticalAdapter()
{
    static const UI_ScrollBarVerticalAdapter adapter;
    return &adapter;
}

const UI_ScrollBarHorizontalAdapter* GetUI_ScrollBarHorizontalAdapter()
{
    static const UI_ScrollBarHorizontalAdapter adapter;
    return &adapter;
}

const UI_SliderAdapter* GetUI_SliderAdapter()
{
    static const UI_SliderAdapter adapter;
    return &adapter;
}

} // namespace ui
} // namespace zarnui
