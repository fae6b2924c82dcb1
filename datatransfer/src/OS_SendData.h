// OS_SendData: the send-data object of this platform. Its Puts fill a native
// data object that then goes to the clipboard or is dragged. One made for a
// drag also holds the shell's drag-image helper, so that the drag can show an
// image under the pointer where the platform supports it.
#pragma once

#include "DataTransfer.h"
#include "PinxelHandles.h"
#include "ZarnUIAPI.h"

struct IDragSourceHelper;

namespace zarnui {

namespace ui {
class OS_Event;
}

namespace datatransfer {

class OS_DataObject;

class ZARNUI_API OS_SendData : public OS_SendDataBase {
public:
    // For the clipboard.
    OS_SendData();
    // For a drag started by the event (the event itself is not read).
    explicit OS_SendData(const ui::OS_Event& event);
    // Gives up its reference to the data object and the drag image.
    ~OS_SendData() override;

    OS_SendData(const OS_SendData&) = delete;
    OS_SendData& operator=(const OS_SendData&) = delete;

    bool PutAsBytes(const UTF16String& type, const void* bytes, unsigned long length) override;
    bool PutAsString(const UTF16String& type, const UTF16String& text) override;
    bool PutFiles(const FileList& files, const DirList& dirs) override;
    bool PutText(const UTF16String& text) override;
    // The offset must be a finite number of pixels (105/25).
    void SetDragImage(const pinxel::ImageP& image, const PointT<float>& offset) override;
    // An image that does not come from the GDI+ supplier raises 101/30, one
    // without a GDI+ bitmap 105/21.
    bool DoDragAndDrop(long allowedEffects, long* result) override;
    // On success the clipboard holds the data object for as long as it needs
    // it and this object lets go of it; on failure it keeps it.
    bool PutOnClipboard() override;

    // The data object being filled; null after it went to the clipboard.
    OS_DataObject* GetDataObject() const { return mDataObject; }
    bool HasDragImageHelper() const { return mDragSourceHelper != nullptr; }

private:
    OS_DataObject* mDataObject;           // one reference
    IDragSourceHelper* mDragSourceHelper; // only for a drag
    pinxel::ImageP mDragImage;
    PointT<float> mDragImageOffset;
};

} // namespace datatransfer
} // namespace zarnui
