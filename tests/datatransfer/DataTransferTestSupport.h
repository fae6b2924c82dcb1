// Helpers of the data-transfer tests: OLE running for each test, a library
// window to drop on, nodes that log the drag calls they get, and a foreign
// data object whose answers and reference counts a test controls.
#pragma once

#include "MessagePump.h"

#include "../ui/NodeTestSupport.h"

#include "DataTransfer.h"
#include "OS_DataObject.h"
#include "OS_ReceiveData.h"
#include "OS_Window.h"

#include "TestSupport.h"

#include <windows.h>

#include <ole2.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace zarntest {

using zarnui::UTF16String;
using zarnui::datatransfer::OS_ReceiveData;

// OLE is initialised for the length of each test, as the host does for its
// thread.
class OleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

// A library window to drop on; it may want the drag calls itself.
class DropWindow : public zarnui::ui::OS_Window {
public:
    bool wants = false;
    std::vector<std::string>* calls = nullptr;

    void Create(RectT<long> rect)
    {
        static bool registered = false;
        if (!registered) {
            OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
            registered = true;
        }
        UI_SetNodeID("window");
        UI_CreateWindow(UTF16String(L"drop test window"), nullptr, rect, WS_POPUP | WS_VISIBLE, 0);
    }
    HWND Handle() const { return GetPlatformWindow(false); }

    bool UI_WantsDragDropEvents() const override { return wants; }
    bool UI_HandleDragEnter(PointT<float> p, OS_ReceiveData&, long& effect) override
    {
        return Log("enter", p, effect);
    }
    bool UI_HandleDragOver(PointT<float> p, OS_ReceiveData&, long& effect) override { return Log("over", p, effect); }
    void UI_HandleDragLeave() override
    {
        if (calls)
            calls->push_back("window:leave");
    }
    bool UI_HandleDrop(PointT<float> p, OS_ReceiveData&, long& effect) override { return Log("drop", p, effect); }

private:
    bool Log(const char* what, PointT<float> p, long& effect)
    {
        if (calls)
            calls->push_back(std::string("window:") + what + " " + std::to_string(int(p.x)) + "," +
                             std::to_string(int(p.y)));
        effect = 1;
        return true;
    }
};

typedef intrusive_ptr<DropWindow> DropWindowP;

// A node at a rectangle of its parent (its own coordinates start at 0, 0,
// scaled by scale) that logs each drag call as "<id>:<call> x,y" and answers
// with its effect.
class DragNode : public TestNode {
public:
    DragNode(const char* name, RectT<float> rect, std::vector<std::string>* calls, float scale = 1)
        : TestNode(name, RectT<float>(0, 0, rect.width / scale, rect.height / scale),
                   ScaleMatrixT<float>(rect.left, rect.top, scale, scale)),
          mCalls(calls)
    {
    }

    bool wants = true;
    bool handles = true;
    long answer = 1;
    // Runs inside each call, after it was logged ("enter", "over", "leave", "drop").
    std::function<void(const std::string&, OS_ReceiveData*)> hook;

    bool UI_WantsDragDropEvents() const override { return wants; }
    bool UI_HandleDragEnter(PointT<float> p, OS_ReceiveData& d, long& effect) override
    {
        return Call("enter", p, d, effect);
    }
    bool UI_HandleDragOver(PointT<float> p, OS_ReceiveData& d, long& effect) override
    {
        return Call("over", p, d, effect);
    }
    void UI_HandleDragLeave() override
    {
        mCalls->push_back(UI_GetNodeID() + ":leave");
        if (hook)
            hook("leave", nullptr);
    }
    bool UI_HandleDrop(PointT<float> p, OS_ReceiveData& d, long& effect) override
    {
        return Call("drop", p, d, effect);
    }

private:
    bool Call(const char* what, PointT<float> p, OS_ReceiveData& d, long& effect)
    {
        mCalls->push_back(UI_GetNodeID() + ":" + what + " " + std::to_string(int(p.x)) + "," +
                          std::to_string(int(p.y)));
        effect = answer;
        if (hook)
            hook(what, &d);
        return handles;
    }

    std::vector<std::string>* mCalls;
};

typedef intrusive_ptr<DragNode> DragNodeP;

// An IUnknown that only counts its references.
class CountingUnknown : public IUnknown {
public:
    LONG count = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(--count); }
};

// Another program's data object: one block of one format, answered the way
// the test sets, its references counted (it is never deleted by Release).
class ForeignDataObject : public IDataObject {
public:
    LONG count = 1;
    CLIPFORMAT format = CF_UNICODETEXT;
    std::string bytes;
    HRESULT queryAnswer = S_OK;        // what QueryGetData says when the format matches
    DWORD answerKind = TYMED_HGLOBAL;  // the kind of medium GetData hands out
    IUnknown* releaseOwner = nullptr;  // handed out with the medium

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDataObject)
            return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(--count); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override
    {
        if (f->cfFormat != format)
            return DV_E_FORMATETC;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!bytes.empty()) {
            memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        if (answerKind == TYMED_ISTREAM) {
            IStream* stream = nullptr;
            CreateStreamOnHGlobal(block, TRUE, &stream);
            m->tymed = TYMED_ISTREAM;
            m->pstm = stream;
        } else {
            m->tymed = TYMED_HGLOBAL;
            m->hGlobal = block;
        }
        m->pUnkForRelease = releaseOwner;
        if (releaseOwner)
            releaseOwner->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override
    {
        if (FAILED(queryAnswer))
            return queryAnswer;
        return f->cfFormat == format ? queryAnswer : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** out) override
    {
        FORMATETC f = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &f, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

// The whole block a data object gives for a format as global memory.
inline std::string BlockOf(IDataObject* data, CLIPFORMAT format)
{
    FORMATETC f = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m = {};
    if (FAILED(data->GetData(&f, &m)))
        return "<none>";
    std::string out;
    if (m.tymed == TYMED_HGLOBAL) {
        const SIZE_T size = GlobalSize(m.hGlobal);
        if (size > 0) {
            out.assign(static_cast<const char*>(GlobalLock(m.hGlobal)), size);
            GlobalUnlock(m.hGlobal);
        }
    }
    ReleaseStgMedium(&m);
    return out;
}

// UTF-16 text as the bytes of a block, with or without the zero unit.
inline std::string Utf16Bytes(const std::wstring& text, bool terminated)
{
    std::string out(reinterpret_cast<const char*>(text.c_str()), 2 * text.size());
    if (terminated)
        out.append(2, '\0');
    return out;
}

} // namespace zarntest
