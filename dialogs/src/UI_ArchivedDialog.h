// UI_ArchivedDialog: a dialog whose whole content is one node tree built
// from a layout definition, either a resource of type "xml" or text the
// caller hands in. It keeps the tree's root covering the client area as the
// window is resized, and the definition's node ids, so that code finds the
// definition's controls by id. The tree belongs to the dialog's window.
//
// UI_PageBase and UI_ArchivedPageBase are the pages of a paged dialog: a
// numeric id, a display name and a root node shown while the page is active,
// told after the dialog's run whether the user confirmed or cancelled. An
// archived page builds its root from a definition resource; the host derives
// from it and supplies the two reactions.
#pragma once

#include "UI_Dialog.h"
#include "UI_NodeArchive.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {
class ResourceManager;
} // namespace utility

namespace dialogs {

class ZARNUI_API UI_ArchivedDialog : public ui::UI_Dialog {
public:
    // Builds the definition resource of that name and of type "xml". Without
    // a resource manager the dialog stays empty at 100 x 100 under the
    // default node id; a missing resource raises 105/20, a definition that
    // cannot be read the builder's error. Centre centres the dialog over its
    // parent at its final size; frameless makes a window without caption,
    // frame and system menu whose content container is left unfilled.
    UI_ArchivedDialog(const pinxel::SupplierInterface* supplier, const utility::ResourceManager* resources,
                      const UTF8String& definitionName, const UTF16String& title, ui::UI_Node* parent, bool center,
                      bool resizable, PointT<float> position, const ui::UI_NodeFactory& factory, bool frameless);
    // The same over the definition's XML text itself.
    UI_ArchivedDialog(const pinxel::SupplierInterface* supplier, const UTF8String& definition,
                      const UTF16String& title, ui::UI_Node* parent, bool center, bool resizable,
                      PointT<float> position, const ui::UI_NodeFactory& factory, bool frameless);
    ~UI_ArchivedDialog() override;

    // The node of the definition with exactly that id; empty when there is
    // none. Never raises.
    intrusive_ptr<ui::UI_Node> GetNodeForID(const UTF8String& id) const;
    // The node with that id as a T, still owned by the tree (callers that
    // keep it take a reference of their own). A missing id or a node of
    // another class raises "Invalid type conversion." (105/21).
    template <class T>
    T* GetNodeForIDAs(const UTF8String& id)
    {
        return CheckedCast<T>(GetNodeForID(id).get(), kInvalidTypeConversionKey,
                              zarncore::config::kFacilityUtility, 21);
    }

protected:
    // The content container, then the root, get the new client rectangle.
    void UI_SizeChanged(const RectT<float>& rect) override;

private:
    void BuildContent(const UTF8String& definition, const ui::UI_NodeFactory& factory);

    // Plain pointers: the nodes belong to the tree, which the dialog never
    // prunes, so they stay valid as long as the dialog.
    ui::UI_NodeIDMap mIDs;
    intrusive_ptr<ui::UI_Node> mRoot;
};

class ZARNUI_API UI_PageBase : public ui::UI_SubView {
public:
    UI_PageBase(unsigned long pageID, const UTF16String& name);
    ~UI_PageBase() override;

    UTF16String GetName() const { return mName; }
    unsigned long GetPageID() const { return mPageID; }

    // The root of the page's content.
    virtual intrusive_ptr<ui::UI_Node> GetRoot() = 0;
    // Called once after a run of the paged dialog that the user confirmed.
    virtual void ProcessOK() = 0;
    // Called once after a run that ended with any other answer.
    virtual void ProcessCancel() = 0;

private:
    UTF16String mName;
    unsigned long mPageID;
};

class ZARNUI_API UI_ArchivedPageBase : public UI_PageBase {
public:
    // Builds the definition resource of that name and of type "xml" into a
    // root that is nobody's child until a paged dialog shows it. Without a
    // resource manager the page has no root (and must not be added to a
    // paged dialog); a missing resource raises 105/20.
    UI_ArchivedPageBase(const pinxel::SupplierInterface* supplier, const utility::ResourceManager* resources,
                        const UTF16String& resourceName, unsigned long pageID, const UTF16String& name,
                        const ui::UI_NodeFactory& factory);
    ~UI_ArchivedPageBase() override;

    // A new reference to the root; empty when the page has none.
    intrusive_ptr<ui::UI_Node> GetRoot() override;
    // The node of the page's definition with exactly that id, or empty.
    intrusive_ptr<ui::UI_Node> GetNodeForID(const UTF8String& id) const;

private:
    ui::UI_NodeIDMap mIDs;
    intrusive_ptr<ui::UI_Node> mRoot;
};

} // namespace dialogs
} // namespace zarnui
