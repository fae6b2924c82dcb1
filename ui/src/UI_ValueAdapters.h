// Layout adapters of the value and text controls: hot text and hot-text
// number, number edit, the slider family (the slider model's level, the
// value slider, the scroll bar and its vertical and horizontal forms), the
// text edits (the edit's text level and the single-line, multi-line and
// scrolling forms) and the text crawl. Each adapter reads and writes the
// keys of its own class level only; the interactive-control, control-view,
// subview and node levels have sections of their own.
//
// Every value read from a section is checked before any setter runs: a
// number that is not finite, a size the control would refuse or a minimum
// above its maximum takes the key's default, so reading a section never
// raises and never leaves a control half set.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

// "zarnui::controls::UI_HotText": "textLabel" and "fontSize".
class ZARNUI_API UI_HotTextAdapter : public UI_NodeAdapterBase {
public:
    UI_HotTextAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_HotTextNumber": the number, its limits, decimal
// places and step, and the seven number-format keys.
class ZARNUI_API UI_HotTextNumberAdapter : public UI_NodeAdapterBase {
public:
    UI_HotTextNumberAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_NumberEdit": as the hot-text number without the
// step; the edit's text follows in the text-edit section.
class ZARNUI_API UI_NumberEditAdapter : public UI_NodeAdapterBase {
public:
    UI_NumberEditAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_SliderT": the slider model's level, without keys;
// it makes no node.
class ZARNUI_API UI_SliderTAdapter : public UI_NodeAdapterBase {
public:
    UI_SliderTAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
};

// "zarnui::controls::UI_Slider": the value, the extent, page and line sizes,
// what a click on the track does and the pointer's direction (an
// enumeration whose names are written only when the flag of GetProperties
// is false).
class ZARNUI_API UI_SliderAdapter : public UI_NodeAdapterBase {
public:
    UI_SliderAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    // 100 wide, as high as a horizontal slider is meant to be.
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_ScrollBar": the extent, page and line sizes and what
// a click on the track does; the visible range is not stored. Never found by
// node type: the vertical and horizontal forms are.
class ZARNUI_API UI_ScrollBarAdapter : public UI_NodeAdapterBase {
public:
    UI_ScrollBarAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    // For the orientations: registered under their own name with this
    // adapter as base, making nodes, and carrying the same five keys.
    explicit UI_ScrollBarAdapter(const UTF16String& name);
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_ScrollBar_V": the scroll bar's keys once more.
class ZARNUI_API UI_ScrollBarVerticalAdapter : public UI_ScrollBarAdapter {
public:
    UI_ScrollBarVerticalAdapter();
    // As wide as a scroll bar is thick, 100 high.
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_ScrollBar_H": the scroll bar's keys once more.
class ZARNUI_API UI_ScrollBarHorizontalAdapter : public UI_ScrollBarAdapter {
public:
    UI_ScrollBarHorizontalAdapter();
    // 100 wide, as high as a scroll bar is thick.
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_TextEdit": the edit's "text". Makes no node; the
// concrete forms below do, and localise the text in their own sections too.
// A number edit whose section has no "text" keeps the text of its number.
class ZARNUI_API UI_TextEditAdapter : public UI_NodeAdapterBase {
public:
    UI_TextEditAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    // For the concrete forms: registered under their own name with this
    // adapter as base, making nodes. Their sections carry no keys.
    explicit UI_TextEditAdapter(const UTF16String& name);
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_TextEdit_S": a single-line edit.
class ZARNUI_API UI_TextEditSingleAdapter : public UI_TextEditAdapter {
public:
    UI_TextEditSingleAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_TextEdit_M": a multi-line edit, 160 x 100.
class ZARNUI_API UI_TextEditMultiAdapter : public UI_TextEditAdapter {
public:
    UI_TextEditMultiAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_TextEdit_MS": a multi-line edit with both scroll
// bars, 160 x 100.
class ZARNUI_API UI_TextEditMultiWithScrollAdapter : public UI_TextEditAdapter {
public:
    UI_TextEditMultiWithScrollAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_TextCrawl": the text, its font size, line spacing
// and colour, the crawl's rate, offsets and pauses. Reading a section
// restarts a crawl that is already in a tree.
class ZARNUI_API UI_TextCrawlAdapter : public UI_NodeAdapterBase {
public:
    UI_TextCrawlAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_TextEditAdapter* GetUI_TextEditAdapter();
ZARNUI_API const UI_TextEditSingleAdapter* GetUI_TextEditSingleAdapter();
ZARNUI_API const UI_TextEditMultiAdapter* GetUI_TextEditMultiAdapter();
ZARNUI_API const UI_TextEditMultiWithScrollAdapter* GetUI_TextEditMultiWithScrollAdapter();
ZARNUI_API const UI_NumberEditAdapter* GetUI_NumberEditAdapter();
ZARNUI_API const UI_TextCrawlAdapter* GetUI_TextCrawlAdapter();
ZARNUI_API const UI_HotTextAdapter* GetUI_HotTextAdapter();
ZARNUI_API const UI_HotTextNumberAdapter* GetUI_HotTextNumberAdapter();
ZARNUI_API const UI_SliderTAdapter* GetUI_SliderTAdapter();
ZARNUI_API const UI_ScrollBarAdapter* GetUI_ScrollBarAdapter();
ZARNUI_API const UI_ScrollBarVerticalAdapter* GetUI_ScrollBarVerticalAdapter();
ZARNUI_API const UI_ScrollBarHorizontalAdapter* GetUI_ScrollBarHorizontalAdapter();
ZARNUI_API const UI_SliderAdapter* GetUI_SliderAdapter();

} // namespace ui
} // namespace zarnui
