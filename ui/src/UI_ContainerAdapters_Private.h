// Not part of the API: the adapter of the tab-stop ruler, which hosts never
// make from a definition of their own (the library's tab-stop dialog does).
#pragma once

#include "UI_NodeAdapterBase.h"

namespace zarnui {
namespace ui {

// Its section holds no keys.
class UI_TabStopAdapter : public UI_NodeAdapterBase {
public:
    UI_TabStopAdapter();
    void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const override;
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const override;
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override;

protected:
    intrusive_ptr<UI_Node> CreateNode() const override;
};

const UI_TabStopAdapter* GetUI_TabStopAdapter();

} // namespace ui
} // namespace zarnui
