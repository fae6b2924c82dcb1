// The gallery row of text entry: a text edit, a clear-button edit whose
// button shows because it has text, a number edit, a hot-text number with
// its unit, a multi-line edit, a read-only one, a disabled one and one whose
// value is unknown. The status line reports each committed change.
//
// None of them takes the focus when the window shows: a native edit with
// the focus blinks its caret, and the screenshot would then differ from run
// to run.
#include "Gallery.h"

#include "UI_ClearButtonTextEdit.h"
#include "UI_HotTextNumber.h"
#include "UI_MessageHandler.h"
#include "UI_NumberEdit.h"
#include "UI_TextEdit.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <string>

namespace gallery {

using zarnui::controls::UI_ClearButtonTextEdit;
using zarnui::controls::UI_HotTextNumber;
using zarnui::controls::UI_NumberEdit;
using zarnui::controls::UI_TextEdit;
namespace controls = zarnui::controls;

namespace {

const PointT<float> kEditSize(116, 20);
const PointT<float> kMultilineSize(116, 44);
const PointT<float> kHotTextSize(70, 18);

zarnui::ui::UI_MessageFunctionP Listener(const boost::function<void(zarnui::ui::UI_Message*)>& f)
{
    return boost::make_shared<zarnui::ui::UI_MessageFunction>(f);
}

std::wstring Number(double value, int places)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.*f", places, value);
    return text;
}

// A single-line edit that tells the status line what it holds after each
// committed change.
template <class Edit>
intrusive_ptr<Edit> AddReportingEdit(SectionGrid& grid, intrusive_ptr<Edit> edit, const wchar_t* text,
                                     const wchar_t* caption)
{
    edit->SetValue(UTF16String(text));
    Edit* raw = edit.get();
    SectionGrid* status = &grid;
    const std::wstring name(caption);
    edit->NotifyWhenChanged(Listener([status, raw, name](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(name + L": \u201c" + raw->GetValue().ToWString() + L"\u201d"));
    }));
    edit->UI_Show(true);
    grid.Add(edit, kEditSize, caption);
    return edit;
}

intrusive_ptr<UI_TextEdit> NewTextEdit(unsigned long flags = 0)
{
    return intrusive_ptr<UI_TextEdit>(new UI_TextEdit(flags, controls::kEditTextAlignLeft));
}

} // namespace

void FillTextEntries(SectionGrid& grid)
{
    SectionGrid* status = &grid;

    AddReportingEdit(grid, NewTextEdit(), L"Hello, world", L"Text edit");
    AddReportingEdit(grid,
                     intrusive_ptr<UI_ClearButtonTextEdit>(
                         new UI_ClearButtonTextEdit(0, controls::kEditTextAlignLeft)),
                     L"Search term", L"Clear button");

    intrusive_ptr<UI_NumberEdit> number(new UI_NumberEdit);
    number->SetMinValue(0);
    number->SetMaxValue(1000);
    number->SetDecimalPlaces(1);
    number->SetIncrement(1);
    number->SetValue(12.5);
    UI_NumberEdit* rawNumber = number.get();
    number->NotifyWhenChanged(Listener([status, rawNumber](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(L"Number edit: " + Number(rawNumber->GetValue(), rawNumber->GetDecimalPlaces())));
    }));
    number->UI_Show(true);
    grid.Add(number, kEditSize, L"Number edit, 0 to 1000");

    intrusive_ptr<UI_HotTextNumber> hot(new UI_HotTextNumber);
    hot->SetMinValue(0);
    hot->SetMaxValue(500);
    hot->SetDecimalPlaces(0);
    hot->SetIncrement(1);
    hot->SetValue(120);
    hot->SetTextLabel(reinterpret_cast<const unsigned short*>(L" ms"));
    UI_HotTextNumber* rawHot = hot.get();
    hot->NotifyWhenChanged(Listener([status, rawHot](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(L"Hot-text number: " + Number(rawHot->GetValue(), rawHot->GetDecimalPlaces()) +
                                   L" ms"));
    }));
    hot->UI_Show(true);
    grid.Add(hot, kHotTextSize, L"Hot-text number, drag");

    intrusive_ptr<UI_TextEdit> multiline = NewTextEdit(controls::kEditTextMultiline);
    multiline->SetValue(UTF16String(L"Two lines\nof text"));
    multiline->UI_Show(true);
    grid.Add(multiline, kMultilineSize, L"Multi-line");

    AddReportingEdit(grid, NewTextEdit(), L"Read only", L"Read-only")->SetReadOnlyMode(true);
    AddReportingEdit(grid, NewTextEdit(), L"Not now", L"Disabled")->SetDisabled(true);
    AddReportingEdit(grid, NewTextEdit(), L"", L"Unknown value")->SetValueUnknown();
}

} // namespace gallery
