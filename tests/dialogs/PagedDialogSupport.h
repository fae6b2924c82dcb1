// Pages of a host for the paged-dialog tests: each has its own root view,
// counted while it lives, and writes what it is told after a run into a log
// shared by all pages of a test; a page may also be made without a root.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_ArchivedDialog.h"
#include "UI_PagedDialog.h"
#include "UI_SubView.h"
#include "UTFStrings.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zarntest {

typedef std::vector<std::string> PageLog;

inline int& LivePageRoots()
{
    static int live = 0;
    return live;
}

// Fills itself with its colour (0x00RRGGBB) unless it has none, so that a
// test reads back which page the dialog shows.
class CountedPageRoot : public zarnui::ui::UI_SubView {
public:
    explicit CountedPageRoot(unsigned colour) : mColour(colour) { ++LivePageRoots(); }
    ~CountedPageRoot() override { --LivePageRoots(); }
    void UI_Draw(zarnui::pinxel::Pinxel* p) const override
    {
        if (mColour)
            p->GetSurface()->FillRect(zarnui::pinxel::ColorRGBA(float((mColour >> 16) & 0xFF) / 255,
                                                                 float((mColour >> 8) & 0xFF) / 255,
                                                                 float(mColour & 0xFF) / 255),
                                      UI_GetLocalRectF(false));
        UI_SubView::UI_Draw(p);
    }

private:
    unsigned mColour;
};

class HostPage : public zarnui::dialogs::UI_PageBase {
public:
    // A root of 200 x 150 filled with the colour, or none.
    HostPage(unsigned long id, const wchar_t* name, PageLog* log, bool withRoot = true, unsigned colour = 0)
        : UI_PageBase(id, zarnui::UTF16String(name)), mLog(log)
    {
        if (!withRoot)
            return;
        mRoot.reset(new CountedPageRoot(colour));
        mRoot->UI_SetLocalRectF(RectT<float>(0, 0, 200, 150));
        mRoot->UI_Show(true);
    }
    ~HostPage() override {}

    intrusive_ptr<zarnui::ui::UI_Node> GetRoot() override { return mRoot; }
    void ProcessOK() override { Write("ok"); }
    void ProcessCancel() override { Write("cancel"); }

    std::string Label() const { return zarncore::utility::UTF16to8(GetName()); }
    bool Shown() const { return mRoot && mRoot->UI_IsShown(); }

private:
    void Write(const char* what)
    {
        if (mLog)
            mLog->push_back(Label() + " " + what);
    }

    PageLog* mLog;
    intrusive_ptr<zarnui::ui::UI_SubView> mRoot;
};

typedef intrusive_ptr<HostPage> HostPageP;

// The client area of the dialog's window, at the origin.
inline RectT<long> ClientArea(const zarnui::dialogs::UI_PagedDialog& dialog)
{
    RECT r = {};
    GetClientRect(dialog.GetPlatformWindow(false), &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace zarntest
