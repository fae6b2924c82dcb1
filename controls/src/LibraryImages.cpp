#include "LibraryImages_Private.h"

#include "UI_Node.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

UTF8String WithIconTypeSuffix(UTF8String name)
{
    if (ui::GetIconType() == ui::kIconTypeDark)
        name += "_D";
    return name;
}

const pinxel::SupplierInterface* HostDrawSupplier(const ui::UI_Node& node)
{
    for (const ui::UI_Node* n = &node; n; n = n->UI_GetParentNode())
        if (const pinxel::SupplierInterface* supplier = n->UI_GetDrawSupplier())
            return supplier;
    return nullptr;
}

const pinxel::ImageInterface* GetLibraryImage(const pinxel::SupplierInterface* supplier, const UTF8String& name)
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    if (!supplier || !manager)
        return nullptr;
    return manager->GetImage(supplier, name, pinxel::kImageFilePNG);
}

} // namespace controls
} // namespace zarnui
