// UI_TextControlBase: the mixin of every control that shows a text. Hosts
// and layout definitions set a control's label, font and text layout through
// it; the text-control flags tell which of these the control supports. The
// base keeps nothing but the flags: setters do nothing and getters answer
// the library's defaults until a control provides its own.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {

namespace pinxel {
class SupplierInterface;
}

namespace controls {

class ZARNUI_API UI_TextControlBase {
public:
    // The text properties a control supports, one bit each.
    enum {
        kTextControlLabelText = 0x01,
        kTextControlFontSize = 0x02,
        kTextControlFontName = 0x04,
        kTextControlFontStyleName = 0x08,
        kTextControlTextTruncation = 0x10,
        kTextControlTextAlignment = 0x20
    };

    explicit UI_TextControlBase(Flags<unsigned char> flags);
    UI_TextControlBase(const UI_TextControlBase& other) : mTextControlFlags(other.mTextControlFlags) {}
    UI_TextControlBase& operator=(const UI_TextControlBase& other)
    {
        mTextControlFlags = other.mTextControlFlags;
        return *this;
    }
    virtual ~UI_TextControlBase();

    virtual void SetLabelText(const UTF16String&) {}
    virtual UTF16String GetLabelText() const = 0;
    virtual RectT<float> GetLabelTextRect() const = 0;
    // The baseline that centres a line of the control's font (its own font
    // name and size, no style) in the label rectangle, rounded.
    virtual float GetTextBaseline(const pinxel::SupplierInterface* supplier) const;
    virtual void SetFontSize(float) {}
    virtual float GetFontSize() const { return 11.0f; }
    virtual void SetFontName(const UTF16String&) {}
    // Theme font slot 0.
    virtual UTF16String GetFontName() const;
    virtual void SetFontStyleName(const UTF16String&) {}
    virtual UTF16String GetFontStyleName() const { return UTF16String(); }
    virtual void SetTextTruncation(pinxel::TextTruncation) {}
    virtual pinxel::TextTruncation GetTextTruncation() const { return pinxel::kTruncateNone; }
    virtual void SetTextAlignment(pinxel::TextAlignment) {}
    virtual pinxel::TextAlignment GetTextAlignment() const { return pinxel::kTextAlignLeft; }

    Flags<unsigned char> GetTextControlFlags() const { return mTextControlFlags; }
    void SetTextControlFlags(Flags<unsigned char> flags) { mTextControlFlags = flags; }

private:
    Flags<unsigned char> mTextControlFlags;
};

} // namespace controls
} // namespace zarnui
