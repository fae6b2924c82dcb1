// Not part of the API: the views the welcome screen (ZARNWelcomeDlog) is
// made of. Exported only so that the library's own tests can build and draw
// them one by one.
//
// A picture strip painting one PNG of the host's resources, a white band
// stacking large action buttons from left to right, the action button
// itself (picture and caption in a rounded frame) and the text button of a
// recently used item, which reacts only over its text. They draw through
// the welcome drawing supplier and take their pictures from the welcome
// image cache, which lives as long as a welcome dialog does.
#pragma once

#include "PinxelInterfaces.h"
#include "PinxelTypes.h"
#include "ResourceManager.h"
#include "UI_Button.h"
#include "UI_CoreTypes.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

namespace zarnui {

namespace utility {
class PinxelImageResourceCache;
}

namespace sharedui {

// The process's welcome image cache. The welcome dialog replaces it with an
// empty one when it is made and deletes it when it goes; a view that asks
// while there is none (a view kept by the host after its dialog went, or the
// second of two dialogs after the first went) gets a new one rather than
// nothing.
ZARNUI_API utility::PinxelImageResourceCache& GetWelcomeImageCache();
ZARNUI_API void ResetWelcomeImageCache();
ZARNUI_API void DeleteWelcomeImageCache();
ZARNUI_API bool HasWelcomeImageCache();

// One GDI+ supplier for every welcome view, made on first use and kept until
// the process ends.
ZARNUI_API const pinxel::SupplierInterface* GetWelcomeDrawSupplier();

// Draws with the welcome supplier whatever window it sits in.
class ZARNUI_API WelcomeBaseView : public ui::UI_SubView {
public:
    WelcomeBaseView();
    ~WelcomeBaseView() override;

    const pinxel::SupplierInterface* UI_GetDrawSupplier() const override;
};

// A strip painting one PNG picture at its top-left corner under its
// children. A picture the resources lack gives a strip without one; other
// failures (a picture that does not decode) pass to the maker.
class ZARNUI_API PNGDrawingBackground : public WelcomeBaseView {
public:
    // The resources are borrowed and required (105/25).
    PNGDrawingBackground(const UTF16String& imageName, const utility::ResourceManager* resources);
    ~PNGDrawingBackground() override;

    void UI_Draw(pinxel::Pinxel* context) const override;

    intrusive_ptr<pinxel::ImageInterface> GetImage() const { return mImage; }
    // The picture's size in whole pixels; (0, 0) without one.
    PointT<long> GetImageSize() const;

private:
    intrusive_ptr<pinxel::ImageInterface> mImage;
};

class CmdButton;

// The white band of the action buttons.
class ZARNUI_API ButtonArea : public WelcomeBaseView {
public:
    // Buttons are 145 x 115 with 2 between them, from x = 30 on.
    static constexpr float kFirstButtonLeft = 30.0f;
    static constexpr float kButtonStep = 147.0f;

    ButtonArea();
    ~ButtonArea() override;

    void UI_Draw(pinxel::Pinxel* context) const override;

    // A new, shown button right of the last one, made a child of the band.
    intrusive_ptr<CmdButton> AddButton(const UTF16String& caption, const UTF16String& imageName, long actionId,
                                       const utility::ResourceManager* resources);

    float GetNextButtonLeft() const { return mNextLeft; }

private:
    float mNextLeft;
};

// A large action button: its picture at the top-left corner and its caption
// centred near the bottom, in a rounded frame that fills while pressed
// (moving the picture by (2, 2)) and is outlined while the pointer is over
// it. The picture is loaded at the first draw; a picture the resources lack
// raises "Unable to access resource." (105/20) from that draw.
class ZARNUI_API CmdButton : public controls::UI_Button {
public:
    // The resources are borrowed and required (105/25).
    CmdButton(const UTF16String& caption, const UTF16String& imageName, long actionId,
              const utility::ResourceManager* resources);
    ~CmdButton() override;

    void UI_Draw(pinxel::Pinxel* context) const override;

    const UTF16String& GetCaption() const { return mCaption; }
    const UTF16String& GetImageName() const { return mImageName; }
    long GetActionId() const { return mActionId; }
    // Null before the first draw.
    intrusive_ptr<pinxel::ImageInterface> GetImage() const { return mImage; }

private:
    UTF16String mCaption;
    UTF16String mImageName;
    long mActionId;
    const utility::ResourceManager* mResources; // borrowed
    mutable intrusive_ptr<pinxel::ImageInterface> mImage;
};

// The text button of one recently used item. It reacts to the mouse only
// over its text as last drawn, a shortened text up to its ellipsis: right of
// the text's end (or before its first draw, or with no text) clicks pass to
// the parent and no cursor is shown.
class ZARNUI_API MRUHotTextBtn : public controls::UI_Button {
public:
    // The library's cursor over the text.
    enum { kRecentItemCursor = 17 };
    static constexpr float kFontSize = 11.0f;

    MRUHotTextBtn();
    ~MRUHotTextBtn() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(ui::UI_Node* node, const PointT<float>& localPoint, Flags<unsigned char> modifiers) override;

    // What the host gets back when the item is chosen.
    const UTF16String& GetValue() const { return mValue; }
    void SetValue(const UTF16String& value) { mValue = value; }
    const UTF16String& GetDisplayedText() const { return mText; }
    void SetDisplayedText(const UTF16String& text);
    pinxel::TextTruncation GetTruncation() const { return mTruncation; }
    // One of the four truncations (105/25).
    void SetTruncation(pinxel::TextTruncation truncation);
    // The width of the text as last drawn (shortened to the item with the
    // truncation); 0 before.
    float GetHotWidth() const { return mHotWidth; }

private:
    bool InHotRect(const PointT<float>& localPoint) const;
    UTF16String DrawnText(const pinxel::SupplierInterface* supplier, float width) const;

    UTF16String mValue;
    UTF16String mText;
    mutable float mHotWidth;
    pinxel::TextTruncation mTruncation;
};

} // namespace sharedui
} // namespace zarnui
