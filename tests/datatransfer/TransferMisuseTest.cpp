// What another program or a careless host can hand the data transfer: file
// lists whose blocks end before the list does are refused without reading
// past the block, and a drag-image offset that is no number is a contract
// violation.
#include "DataTransferTestSupport.h"
#include "OS_SendData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarnui::datatransfer;

namespace {

class TransferMisuseTest : public OleTest {};

// A file-list block as another program might offer it: the header with the
// list's offset and width, then the given bytes.
std::string FileListBlock(DWORD offset, bool wide, const std::string& list)
{
    DWORD header[5] = {offset, 0, 0, 0, wide ? 1u : 0u};
    return std::string(reinterpret_cast<const char*>(header), sizeof(header)) + list;
}

std::string Wide(const wchar_t* text, size_t units)
{
    return std::string(reinterpret_cast<const char*>(text), 2 * units);
}

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST_F(TransferMisuseTest, FileListsThatRunPastTheirBlockAreRefused)
{
    struct Case {
        const char* name;
        std::string block;
        bool read;
    } cases[] = {
        {"shorter than its header", std::string("\x01\x02\x03", 3), false},
        {"a list beyond the block", FileListBlock(100000, true, Wide(L"a\0\0", 4)), false},
        {"a wide list without any end", FileListBlock(20, true, std::string(4092, 'a')), false},
        {"a path ended, the list not", FileListBlock(20, true, Wide(L"abcde\0", 6)), false},
        {"a narrow list without any end", FileListBlock(20, false, "abcd"), false},
        {"a whole narrow list", FileListBlock(20, false, std::string("C:\\a.txt\0\0", 10)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OS_DataObject* object = new OS_DataObject;
        object->StoreBlock(CF_HDROP, Block(c.block));
        OS_ReceiveData receive(object, true);
        object->Release();
        FileList files(1, File(UTF16String(L"C:\\kept.txt")));
        DirList dirs;
        EXPECT_EQ(receive.GetFiles(files, dirs), c.read);
        EXPECT_EQ(files.size(), c.read ? 2u : 1u);
        EXPECT_TRUE(dirs.empty());
    }
}

TEST_F(TransferMisuseTest, ADragImageOffsetMustBeANumberOfPixels)
{
    OS_SendData send;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (PointT<float> offset : {PointT<float>(nan, 0), PointT<float>(0, -inf), PointT<float>(3e9f, 0)}) {
        SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
        EXPECT_TRUE(RaisesError([&] { send.SetDragImage(zarnui::pinxel::ImageP(), offset); }, 105, 25));
    }
    send.SetDragImage(zarnui::pinxel::ImageP(), PointT<float>(-4, 7));
}
