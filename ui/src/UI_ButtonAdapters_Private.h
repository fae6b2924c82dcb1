// Not part of the API: the adapter of the owner-draw button, whose nodes only
// the library's own definitions make.
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

// No keys; the button keys sit in the button section.
class UI_OwnerDrawButtonAdapter : public UI_NodeAdapterBase {
public:
    UI_OwnerDrawButtonAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    using UI_NodeAdapterBase::GetProperties;
    intrusive_ptr<UI_Node> CreateNode() const override;
};

const UI_OwnerDrawButtonAdapter* GetUI_OwnerDrawButtonAdapter();

} // namespace ui
} // namespace zarnui
