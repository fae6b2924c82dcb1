// ZARNAboutDlog: the host's About box. A borderless layered window shows the
// host's PNG picture with its own transparency, centred on the primary
// monitor; an optional layer of library controls built from the host's
// layout definition (version text, credits) floats over one part of the
// picture in a second, frameless dialog (InnerDialog) that repeats that part
// of the picture as its background, so that picture and controls read as one
// surface. A mouse press on either ends the box; so do Return and Escape.
//
// A layered window shows one fixed bitmap and none of its child windows,
// which is why the controls need a window of their own. The box owns its
// inner dialog; the host owns the box and usually runs it with RunModal.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_Dialog.h"
#include "UI_NodeArchive.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {
class ResourceManager;
} // namespace utility

namespace sharedui {

class InnerDialog;

class ZARNUI_API ZARNAboutDlog : public ui::UI_Dialog {
public:
    // The picture is the host's resource imageName of type "png"; the
    // controls' layer starts at contentOffset within it and is built from the
    // "xml" resource definitionName with the supplier (no layer when the name
    // is empty). A missing resource raises "Unable to access resource."
    // (105/20), a picture that does not decode the drawing layer's error, a
    // picture of another drawing back end "Invalid type conversion."
    // (105/21), no resources or an offset that is no finite number 105/25
    // (before any window is made); the box is not made then, and every
    // device context and bitmap taken is given back.
    ZARNAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName,
                  PointT<float> contentOffset, const UTF16String& definitionName,
                  const pinxel::SupplierInterface* supplier, ui::UI_Node* parent,
                  const ui::UI_NodeFactory& factory = ui::UI_NodeFactory());
    ~ZARNAboutDlog() override;

    // The node of the definition with exactly that id; empty when there is
    // none (or no definition). Never raises.
    intrusive_ptr<ui::UI_Node> GetNodeForID(const UTF8String& id) const;

    // The controls' layer shows and hides with the box; shown, it is drawn
    // at once, because the layered window gives it no occasion to.
    void UI_Show(bool show) override;
    // Only the controls' layer ever needs drawing.
    void UI_UpdateNow(Flags<unsigned long> flags) override;
    // A press closes the box; nothing else is handled.
    bool UI_DoMouseEvent(ui::UI_Node* node, const ui::MouseEvent& event) override;

    // The dialog that holds the controls; null without a definition.
    InnerDialog* GetInnerDialog() const;

private:
    void BuildInnerDialog(const utility::ResourceManager& resources, const UTF16String& imageName,
                          PointT<float> contentOffset, const UTF16String& definitionName,
                          const pinxel::SupplierInterface* supplier, const ui::UI_NodeFactory& factory,
                          PointT<long> position);

    // Plain pointers: the nodes belong to the inner dialog's tree.
    ui::UI_NodeIDMap mIDs;
    intrusive_ptr<InnerDialog> mInner;
};

// The frameless dialog that carries the About box's controls over its
// picture. It never takes the activation, and hands every mouse event to the
// box that made it (its owner and parent, which outlives it).
class ZARNUI_API InnerDialog : public ui::UI_Dialog {
public:
    // Position on the screen, size of the client area.
    InnerDialog(const pinxel::SupplierInterface* supplier, PointT<float> position, PointT<float> size,
                ZARNAboutDlog* owner);
    ~InnerDialog() override;

    bool UI_DoMouseEvent(ui::UI_Node* node, const ui::MouseEvent& event) override;

private:
    // The box forgets itself here as it goes, for a host that kept a
    // reference to the inner dialog.
    friend class ZARNAboutDlog;

    ZARNAboutDlog* mOwner; // not owned
};

// A view that draws with a GDI+ supplier of its own, one for the process,
// whatever the window it lives in draws with: the About box's picture is
// decoded for that back end.
class ZARNUI_API AboutBaseView : public ui::UI_SubView {
public:
    AboutBaseView();
    ~AboutBaseView() override;

    const pinxel::SupplierInterface* UI_GetDrawSupplier() const override;
};

// The About box's picture at its own size from the view's origin.
class ZARNUI_API PNGBackground : public AboutBaseView {
public:
    // The picture comes from the About box's image cache; the view takes its
    // size. A missing resource raises 105/20.
    PNGBackground(const UTF16String& imageName, const utility::ResourceManager* resources);
    ~PNGBackground() override;

    void UI_Draw(pinxel::Pinxel* pinxel) const override;

private:
    intrusive_ptr<pinxel::ImageInterface> mImage;
};

} // namespace sharedui
} // namespace zarnui
