// OS_ReceiveData: the receive-data object of this platform, reading the
// offered data by type name from a native data object: a drag's, or the
// clipboard's, fetched when first needed. A drop target's calls hand the node
// one made over the drag's data object without a reference of its own (the
// platform keeps the data alive for the call).
#pragma once

#include "DataTransfer.h"
#include "ZarnUIAPI.h"

#include <windows.h>

#include <ole2.h>

namespace zarnui {
namespace datatransfer {

class ZARNUI_API OS_ReceiveData : public OS_ReceiveDataBase {
public:
    // Over the clipboard: its data object is fetched on first use; when that
    // fails nothing is offered.
    OS_ReceiveData();
    // Over the data object; with holdReference it keeps one until destroyed.
    OS_ReceiveData(IDataObject* dataObject, bool holdReference);
    ~OS_ReceiveData() override;

    OS_ReceiveData(const OS_ReceiveData&) = delete;
    OS_ReceiveData& operator=(const OS_ReceiveData&) = delete;

    // The built-in names and registered custom types; an unregistered name
    // is never offered.
    bool HasType(const UTF16String& type) override;
    // Registered custom types only; the vector is resized to the block.
    bool GetAsBytes(const UTF16String& type, std::vector<unsigned char>& bytes) override;
    // Registered custom types only.
    bool GetAsString(const UTF16String& type, UTF16String& text) override;
    // A list whose block ends before the list does is refused (false).
    bool GetFiles(FileList& files, DirList& dirs) override;
    bool GetText(UTF16String& text) override;

    // The native data object read from (fetching the clipboard's first);
    // null when there is none.
    IDataObject* GetDataObject();

private:
    // The offered block of the format, in memory the caller owns; null when
    // it is not offered as global memory.
    HGLOBAL ReadBlock(CLIPFORMAT format);
    bool ReadString(CLIPFORMAT format, UTF16String& text);
    static CLIPFORMAT FormatOfType(const UTF16String& type);

    IDataObject* mDataObject;
    bool mHoldsReference;
    bool mFetchClipboard;
};

} // namespace datatransfer
} // namespace zarnui
