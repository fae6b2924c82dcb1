// The adapter of the text edit with a clear button,
// "zarnui::controls::UI_ClearButtonTextEdit": registered like every other
// adapter, but neither it nor its accessor is exported. Its section carries
// no keys; the text sits in the text-edit section.
#pragma once

#include "UI_ValueAdapters.h"

namespace zarnui {
namespace ui {

class UI_ClearButtonTextEditAdapter : public UI_TextEditAdapter {
public:
    UI_ClearButtonTextEditAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

const UI_ClearButtonTextEditAdapter* GetUI_ClearButtonTextEditAdapter();

} // namespace ui
} // namespace zarnui
