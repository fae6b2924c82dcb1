#include "UI_TextControlBase.h"

#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

UI_TextControlBase::UI_TextControlBase(Flags<unsigned char> flags) : mTextControlFlags(flags) {}

UI_TextControlBase::~UI_TextControlBase() {}

UTF16String UI_TextControlBase::GetFontName() const
{
    return ui::GetFontName(ui::kUIText0);
}

float UI_TextControlBase::GetTextBaseline(const pinxel::SupplierInterface* supplier) const
{
    ZARN_REQUIRE(supplier != nullptr);
    const UTF16String name = GetFontName();
    const pinxel::FontP font(supplier, name.c_str(), nullptr, GetFontSize());
    return GetFontBaseline(font, GetLabelTextRect());
}

} // namespace controls
} // namespace zarnui
