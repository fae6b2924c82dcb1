// The maker behind CreateUI_ToolTip. On this platform it makes the native
// tip (OS_ToolTip_WIN), which needs a library window at or above the owner;
// a host that shows trees without native windows, or a test of plain trees,
// installs a maker of its own.
#pragma once

#include "UI_ToolTip.h"

namespace zarnui {
namespace ui {

typedef intrusive_ptr<UI_ToolTip> (*ToolTipFactory)(const UTF16String& text, const UI_Node* owner);

// Installs the maker and returns the one it replaces; null brings back the
// native one.
ZARNUI_API ToolTipFactory SetToolTipFactory(ToolTipFactory factory);

// Installs a maker for its lifetime.
class ScToolTipFactory {
public:
    explicit ScToolTipFactory(ToolTipFactory factory) : mPrevious(SetToolTipFactory(factory)) {}
    ~ScToolTipFactory() { SetToolTipFactory(mPrevious); }
    ScToolTipFactory(const ScToolTipFactory&) = delete;
    ScToolTipFactory& operator=(const ScToolTipFactory&) = delete;

private:
    ToolTipFactory mPrevious;
};

} // namespace ui
} // namespace zarnui
