// Layout adapters of the buttons and basic controls: the button level (spring
// loading, stroke sizes, offsets and the other keys every push button
// shares), the text, picture and owner-draw buttons, the disclosure-triangle,
// lock, link and pick-whip buttons, the check box, the radio button and radio
// group, the divider, static text and image, the progress bar, the level
// meter and the outline box. Each reads and writes only the keys its control
// class adds; the interactive-control, control-view, subview and node levels
// have sections of their own.
//
// The button level changes only what its section names, and a pair of keys
// (two stroke sizes, an offset's x and y) only when both are present. Every
// other level starts from fixed defaults, so an absent key resets its
// property; enumerations keep their value unless the section selects a valid
// one. Values are checked before any setter runs, so a section is applied
// whole or, where a control would refuse a value, that value takes its
// default.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

// "zarnui::controls::UI_Button": the keys every push button shares. It
// makes no node: buttons are made by the adapters of the concrete classes.
class ZARNUI_API UI_ButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_ButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
};

// "zarnui::controls::UI_TextButton": "text", "textIndent" and the
// enumeration "textAlignment" (its item names are written only when the
// flag of GetProperties is false). A section without "textIndent" keeps the
// button's indent.
class ZARNUI_API UI_TextButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_TextButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_PictureButton": the two border flags (both on reads
// as border always) and the image's base name.
class ZARNUI_API UI_PictureButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_PictureButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// No keys; the image name and border flags sit in the picture-button section.
class ZARNUI_API UI_DisclosureTriangleButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_DisclosureTriangleButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// The lock, link and pick-whip buttons: no keys, 16 x 16.
class ZARNUI_API UI_LockButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_LockButtonAdapter();
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_LinkButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_LinkButtonAdapter();
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

class ZARNUI_API UI_PickWhipButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_PickWhipButtonAdapter();
    PointT<float> GetDefaultSize() const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_Checkbox": "checked" (only a value of 1 writes
// true), "checkSize", "text" and "fontSize".
class ZARNUI_API UI_CheckboxAdapter : public UI_NodeAdapterBase {
public:
    UI_CheckboxAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_RadioButton": "text" and "fontSize"; the button's
// value is not part of a definition.
class ZARNUI_API UI_RadioButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_RadioButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// No keys. Children go through the group's own child handling, which ties
// each radio button to the group.
class ZARNUI_API UI_RadioGroupAdapter : public UI_NodeAdapterBase {
public:
    UI_RadioGroupAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// No keys; 120 x 2.
class ZARNUI_API UI_DividerAdapter : public UI_NodeAdapterBase {
public:
    UI_DividerAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_StaticText": "text", "fontSize", "multiLine" and the
// enumerations "alignment" and "textTruncation".
class ZARNUI_API UI_StaticTextAdapter : public UI_NodeAdapterBase {
public:
    UI_StaticTextAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    void Localize(intrusive_ptr<UI_Node> node) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_StaticImage": "imageName".
class ZARNUI_API UI_StaticImageAdapter : public UI_NodeAdapterBase {
public:
    UI_StaticImageAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_ProgressBar": "amount" and "total", set together.
class ZARNUI_API UI_ProgressBarAdapter : public UI_NodeAdapterBase {
public:
    UI_ProgressBarAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_LevelMeter": orientation, the clip indicator, the
// current level ("defaultLevel") and the two thresholds; 10 x 150.
class ZARNUI_API UI_LevelMeterAdapter : public UI_NodeAdapterBase {
public:
    UI_LevelMeterAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

// "zarnui::controls::UI_OutlineBox": "cornerRadius"; holds children; 200 x 200.
class ZARNUI_API UI_OutlineBoxAdapter : public UI_NodeAdapterBase {
public:
    UI_OutlineBoxAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

ZARNUI_API const UI_ButtonAdapter* GetUI_ButtonAdapter();
ZARNUI_API const UI_TextButtonAdapter* GetUI_TextButtonAdapter();
ZARNUI_API const UI_PictureButtonAdapter* GetUI_PictureButtonAdapter();
ZARNUI_API const UI_DisclosureTriangleButtonAdapter* GetUI_DisclosureTriangleButtonAdapter();
ZARNUI_API const UI_LockButtonAdapter* GetUI_LockButtonAdapter();
ZARNUI_API const UI_LinkButtonAdapter* GetUI_LinkButtonAdapter();
ZARNUI_API const UI_PickWhipButtonAdapter* GetUI_PickWhipButtonAdapter();
ZARNUI_API const UI_CheckboxAdapter* GetUI_CheckboxAdapter();
ZARNUI_API const UI_RadioButtonAdapter* GetUI_RadioButtonAdapter();
ZARNUI_API const UI_RadioGroupAdapter* GetUI_RadioGroupAdapter();
ZARNUI_API const UI_DividerAdapter* GetUI_DividerAdapter();
ZARNUI_API const UI_StaticTextAdapter* GetUI_StaticTextAdapter();
ZARNUI_API const UI_StaticImageAdapter* GetUI_StaticImageAdapter();
ZARNUI_API const UI_ProgressBarAdapter* GetUI_ProgressBarAdapter();
ZARNUI_API const UI_LevelMeterAdapter* GetUI_LevelMeterAdapter();
ZARNUI_API const UI_OutlineBoxAdapter* GetUI_OutlineBoxAdapter();

} // namespace ui
} // namespace zarnui
