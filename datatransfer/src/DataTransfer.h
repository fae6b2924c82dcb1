// Moving data between the library's nodes and other programs, by the
// clipboard and by drag and drop. Data is addressed by type name: two
// built-in names stand for the platform's file list and Unicode text; any
// other name must be registered first and then becomes a native clipboard
// format that every program gets under the same number. Data to give away is
// collected in a send-data object, data offered by someone else is read
// through a receive-data object. Failures are answered with false, never
// raised (only a drag image that no GDI+ supplier made raises).
#pragma once

#include "FileSupport.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <memory>
#include <vector>

namespace zarnui {

namespace pinxel {
class ImageP;
}

namespace datatransfer {

using zarncore::filesupport::Dir;
using zarncore::filesupport::File;

typedef std::vector<File> FileList;
typedef std::vector<Dir> DirList;

// "ZARNUI/FileDrop": the platform's dropped-file list (CF_HDROP).
extern ZARNUI_API const UTF16String kFilesType;
// "ZARNUI/UnicodeText": the platform's Unicode text (CF_UNICODETEXT).
extern ZARNUI_API const UTF16String kUnicodeTextType;

// Effects of a drag as the library numbers them; the platform's differ.
enum {
    kDropEffectNone = 0,
    kDropEffectCopy = 1,
    kDropEffectMove = 4,
    kDropEffectLink = 8
};

// A node's answer as the platform's effect: exactly one of the library's
// values maps, anything else (2 among them) is none.
ZARNUI_API unsigned long ToNativeDropEffect(long effect);
// The effects a drag allows: each of the library's bits maps to its native
// bit, other bits are dropped.
ZARNUI_API unsigned long ToNativeAllowedEffects(long effects);
// The receiver's native choice: copy wins over link, link over move; none
// gives none.
ZARNUI_API long FromNativeDropEffect(unsigned long nativeEffect);

// Registers the name as a native clipboard format; false when the platform
// refuses. A second registration of the name keeps its number fresh.
ZARNUI_API bool RegisterCustomDataType(const UTF16String& name);
// The registered format of a name, 0 when it was never registered (the two
// built-in names are not registered).
ZARNUI_API unsigned long LookupCustomDataType(const UTF16String& name);

// Whether drags started here let the platform show its own cursors (off
// until set).
ZARNUI_API void SetDefaultCursorSupport(bool useDefaultCursors);
ZARNUI_API bool GetDefaultCursorSupport();

// Data collected to be put on the clipboard or dragged. Puts of a type that
// was given before replace the earlier data.
class ZARNUI_API OS_SendDataBase {
public:
    virtual ~OS_SendDataBase();
    // A registered custom type only.
    virtual bool PutAsBytes(const UTF16String& type, const void* bytes, unsigned long length) = 0;
    // The text with a terminating zero unit, under a registered custom type.
    virtual bool PutAsString(const UTF16String& type, const UTF16String& text) = 0;
    // Files first, then folders, each by its full path.
    virtual bool PutFiles(const FileList& files, const DirList& dirs) = 0;
    virtual bool PutText(const UTF16String& text) = 0;
    // The image shown under the pointer while dragging; the offset is the
    // image's top left relative to the pointer.
    virtual void SetDragImage(const pinxel::ImageP& image, const PointT<float>& offset) = 0;
    // Runs the platform's drag loop. True when the receiver took the data
    // with an effect, which then goes to result (when given); a cancelled or
    // refused drag is false and leaves result alone.
    virtual bool DoDragAndDrop(long allowedEffects, long* result) = 0;
    // Hands everything to the clipboard; afterwards the object holds no data.
    virtual bool PutOnClipboard() = 0;
};

// Data offered by the clipboard or by a drag, read by type name.
class ZARNUI_API OS_ReceiveDataBase {
public:
    virtual ~OS_ReceiveDataBase();
    virtual bool HasType(const UTF16String& type) = 0;
    // The vector receives exactly the offered block.
    virtual bool GetAsBytes(const UTF16String& type, std::vector<unsigned char>& bytes) = 0;
    // The offered text up to its first zero unit.
    virtual bool GetAsString(const UTF16String& type, UTF16String& text) = 0;
    // Appends the offered paths: folders to dirs, everything else (shortcuts
    // resolved to their targets) to files.
    virtual bool GetFiles(FileList& files, DirList& dirs) = 0;
    virtual bool GetText(UTF16String& text) = 0;
};

// A send-data object for the clipboard.
ZARNUI_API std::unique_ptr<OS_SendDataBase> NewClipboardSendData();
// A receive-data object over the clipboard as it is when first read.
ZARNUI_API std::unique_ptr<OS_ReceiveDataBase> NewClipboardReceiveData();

} // namespace datatransfer
} // namespace zarnui
