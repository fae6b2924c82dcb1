// Mixin of controls that let the host recolour them: each theme colour id
// may be replaced by another id, and the control hands the map to the shared
// drawing routines.
#pragma once

#include "UI_ColorChangeMap.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

class ZARNUI_API UI_ColorChangeSupport {
public:
    UI_ColorChangeSupport() {}
    UI_ColorChangeSupport(const UI_ColorChangeSupport& other) : mColorChanges(other.mColorChanges) {}
    UI_ColorChangeSupport& operator=(const UI_ColorChangeSupport& other)
    {
        mColorChanges = other.mColorChanges;
        return *this;
    }
    ~UI_ColorChangeSupport() {}

    // An id that already has a replacement keeps its first one.
    void ReplaceColor(ui::UI_Color id, ui::UI_Color replacement)
    {
        mColorChanges.insert(std::make_pair(unsigned(id), unsigned(replacement)));
    }
    void ResetColors() { mColorChanges.clear(); }

protected:
    const std::map<unsigned, unsigned>& GetColorChangeMap() const { return mColorChanges; }

private:
    std::map<unsigned, unsigned> mColorChanges;
};

} // namespace controls
} // namespace zarnui
