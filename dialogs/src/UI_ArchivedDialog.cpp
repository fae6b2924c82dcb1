#include "UI_ArchivedDialog.h"

#include "ResourceManager.h"

#include <vector>

namespace zarnui {
namespace dialogs {

namespace {

// Dialogs start at this content size; the build gives them the root's.
const PointT<float> kInitialContentSize(100, 100);

// The bytes of a definition resource, taken as its UTF-8 text.
UTF8String ReadDefinition(const utility::ResourceManager& resources, const UTF16String& name)
{
    std::vector<char> bytes;
    resources.GetBinary(name, UTF16String(L"xml"), &bytes);
    return UTF8String(bytes.begin(), bytes.end());
}

intrusive_ptr<ui::UI_Node> Find(const ui::UI_NodeIDMap& ids, const UTF8String& id)
{
    const ui::UI_NodeIDMap::const_iterator found = ids.find(id);
    return found == ids.end() ? intrusive_ptr<ui::UI_Node>() : intrusive_ptr<ui::UI_Node>(found->second);
}

} // namespace

// --- UI_ArchivedDialog -----------------------------------------------------------------------

UI_ArchivedDialog::UI_ArchivedDialog(const pinxel::SupplierInterface* supplier,
                                     const utility::ResourceManager* resources, const UTF8String& definitionName,
                                     const UTF16String& title, ui::UI_Node* parent, bool center, bool resizable,
                                     PointT<float> position, const ui::UI_NodeFactory& factory, bool frameless)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, parent, center, frameless, true, true, 0)
{
    if (!resources) {
        // The base takes the size as the window's outer one; the empty
        // dialog keeps a client area of that size.
        SetContentSize(kInitialContentSize);
        if (center)
            Center();
        return;
    }
    BuildContent(ReadDefinition(*resources, zarncore::utility::UTF8to16(definitionName)), factory);
    // Centred once already when the window was made, but at 100 x 100.
    if (center)
        Center();
    UI_SetNodeID(zarncore::utility::UTF16to8(title));
}

UI_ArchivedDialog::UI_ArchivedDialog(const pinxel::SupplierInterface* supplier, const UTF8String& definition,
                                     const UTF16String& title, ui::UI_Node* parent, bool center, bool resizable,
                                     PointT<float> position, const ui::UI_NodeFactory& factory, bool frameless)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, parent, center, frameless, true, true, 0)
{
    BuildContent(definition, factory);
    if (center)
        Center();
    UI_SetNodeID(zarncore::utility::UTF16to8(title));
}

UI_ArchivedDialog::~UI_ArchivedDialog()
{
    mRoot.reset();
    mIDs.clear();
}

void UI_ArchivedDialog::BuildContent(const UTF8String& definition, const ui::UI_NodeFactory& factory)
{
    const intrusive_ptr<ui::UI_NodeBuilder> builder(new ui::UI_NodeBuilder(definition));
    const intrusive_ptr<ui::UI_Node> root = builder->Build(UI_GetDrawSupplier(), mIDs, factory);
    if (!root)
        return;
    const RectT<float> laidOut = root->UI_GetLocalRectF(false);
    SetContentSize(PointT<float>(laidOut.width, laidOut.height));
    const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer();
    const RectT<float> client = UI_GetLocalRectF(false);
    if (container)
        container->ChildPushBack(root);
    root->UI_SetLocalRectF(client);
    root->UI_Show(true);
    mRoot = root;
}

intrusive_ptr<ui::UI_Node> UI_ArchivedDialog::GetNodeForID(const UTF8String& id) const { return Find(mIDs, id); }

void UI_ArchivedDialog::UI_SizeChanged(const RectT<float>& rect)
{
    UI_Dialog::UI_SizeChanged(rect);
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = GetDialogViewContainer())
        container->UI_SetLocalRectF(rect);
    if (mRoot)
        mRoot->UI_SetLocalRectF(rect);
}

// --- pages -----------------------------------------------------------------------------------

UI_PageBase::UI_PageBase(unsigned long pageID, const UTF16String& name) : mName(name), mPageID(pageID) {}

UI_PageBase::~UI_PageBase() {}

UI_ArchivedPageBase::UI_ArchivedPageBase(const pinxel::SupplierInterface* supplier,
                                         const utility::ResourceManager* resources,
                                         const UTF16String& resourceName, unsigned long pageID,
                                         const UTF16String& name, const ui::UI_NodeFactory& factory)
    : UI_PageBase(pageID, name)
{
    if (!resources)
        return;
    const intrusive_ptr<ui::UI_NodeBuilder> builder(new ui::UI_NodeBuilder(ReadDefinition(*resources, resourceName)));
    mRoot = builder->Build(supplier, mIDs, factory);
}

UI_ArchivedPageBase::~UI_ArchivedPageBase()
{
    mRoot.reset();
    mIDs.clear();
}

intrusive_ptr<ui::UI_Node> UI_ArchivedPageBase::GetRoot() { return mRoot; }

intrusive_ptr<ui::UI_Node> UI_ArchivedPageBase::GetNodeForID(const UTF8String& id) const { return Find(mIDs, id); }

} // namespace dialogs
} // namespace zarnui
