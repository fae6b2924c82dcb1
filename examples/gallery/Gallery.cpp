// The gallery host: opens one window with every section of the gallery and
// runs until it is closed. The sections lie in a scroll view above the
// status line: the window is no taller than the screen's work area, and the
// wheel, the bar or Tab bring the rest into view. With --screenshot
// <file.png> the window is as tall as all the sections, so the scroll view
// has nothing to scroll; it waits until the window has painted, writes the
// window's client area as a PNG and leaves, so it can run unattended on a
// display nobody watches; --exit alone leaves once the window has painted.
#include "Gallery.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_ScrollView.h"
#include "UI_Theme.h"
#include "ZarnUIVersion.h"

#include <windows.h>

#include <objidl.h>
#include <ole2.h>
#include <shellapi.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace gallery {

using zarnui::controls::UI_ScrollView;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_Node;
namespace pinxel = zarnui::pinxel;

const unsigned kTextColour = 49;      // the theme's button label
const unsigned kBackgroundColour = 277; // the theme's dialog background
const unsigned kRuleColour = 53;

GalleryLabel::GalleryLabel(const UTF16String& text, float size, bool bold, unsigned colourId,
                           pinxel::TextAlignment alignment)
    : mText(text), mSize(size), mBold(bold), mColourId(colourId), mAlignment(alignment)
{
    UI_Show(true);
}

void GalleryLabel::SetText(const UTF16String& text)
{
    if (text == mText)
        return;
    mText = text;
    UI_Invalidate(nullptr);
}

void GalleryLabel::UI_Draw(pinxel::Pinxel* context) const
{
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    const UTF16String style(mBold ? L"Bold" : L"");
    pinxel::FontP font(supplier, zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str(),
                       mBold ? style.c_str() : nullptr, mSize);
    pinxel::BrushP brush(supplier, zarnui::ui::Theme::Get().GetColor(mColourId));
    const RectT<float> r = UI_GetLocalRectF(false);
    float x = r.left;
    if (mAlignment == pinxel::kTextAlignCenter)
        x = r.left + r.width / 2;
    else if (mAlignment == pinxel::kTextAlignRight)
        x = r.left + r.width;
    // The line sits in the middle of the rectangle.
    const float baseline = std::floor(r.top + (r.height + font->GetAscent() - font->GetDescent()) / 2);
    context->GetSurface()->DrawString(*brush, *font, mText.c_str(), PointT<float>(x, baseline), mAlignment,
                                      pinxel::kTruncateEnd, r.width);
}

namespace {

// A one-pixel line across its rectangle.
class GalleryRule : public zarnui::ui::UI_SubView {
public:
    GalleryRule() { UI_Show(true); }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(zarnui::ui::Theme::Get().GetColor(kRuleColour), UI_GetLocalRectF(false));
    }
};

const float kMargin = 16;
const int kColumns = 8;
const float kCellWidth = 132;
const float kTitleHeight = 20;
const float kCaptionGap = 4;
const float kCaptionHeight = 16;
const float kRowGap = 10;
const float kSectionGap = 12;
const float kStatusHeight = 20;
// Below the sections: the rule, a gap, the status line and a margin.
const float kRuleGap = 5;
const float kFooterHeight = kRuleGap + kStatusHeight + kMargin / 2;

float ContentWidth() { return kColumns * kCellWidth; }
float WindowWidth() { return ContentWidth() + 2 * kMargin; }

// The gallery's window: it lays the sections out top to bottom in a scroll
// view over the status line, paints its tree on the theme's dialog
// background, moves the focus with Tab (scrolling the focused control into
// view) and ends the message loop when it closes.
class GalleryWindow : public OS_Window, public SectionGrid {
public:
    explicit GalleryWindow(const pinxel::SupplierInterface* supplier)
        : mSupplier(supplier), mTop(kMargin), mSections(new zarnui::ui::UI_SubView)
    {
        mSections->UI_Show(true);
        mScroll = intrusive_ptr<UI_ScrollView>(new UI_ScrollView(0, mSections));
        mScroll->UI_Show(true);
        ChildPushBack(mScroll);
    }

    // Fills every section into the scroll view's content and makes the
    // footer; LayOut then places them.
    void Build()
    {
        for (std::size_t i = 0; i < kGallerySectionCount; ++i)
            AddSection(kGallerySections[i]);
        mSectionsHeight = mBandBottom + kSectionGap - kRowGap;
        const RectT<float> sections(0, 0, WindowWidth(), mSectionsHeight);
        mSections->UI_SetLocalRectF(sections);
        mScroll->SetContentRectF(sections);
        mRule = intrusive_ptr<GalleryRule>(new GalleryRule);
        ChildPushBack(mRule);
        mStatus = GalleryLabelP(new GalleryLabel(L"Click, hold or Tab to a button; its action shows here.", 11,
                                                 false, kTextColour, pinxel::kTextAlignLeft));
        ChildPushBack(mStatus);
    }

    // The client area that shows all the sections at once.
    PointT<long> ClientSize() const { return ClientSizeFor(mSectionsHeight); }
    // The client area whose scroll view is that high (no higher than the
    // sections), with room for the vertical bar when it cannot show them all.
    PointT<long> ClientSizeFor(float viewHeight) const
    {
        const bool scrolls = viewHeight < mSectionsHeight;
        const float width = WindowWidth() + (scrolls ? mScroll->GetScrollBarSize() : 0);
        return PointT<long>(long(std::ceil(width)), long(std::min(viewHeight, mSectionsHeight) + kFooterHeight));
    }

    // Fits the scroll view and the footer to a client area of that size.
    void LayOut(const PointT<long>& client)
    {
        const float viewHeight = float(client.y) - kFooterHeight;
        mScroll->UI_SetLocalRectF(RectT<float>(0, 0, float(client.x), viewHeight));
        mScroll->Update();
        mRule->UI_SetLocalRectF(RectT<float>(kMargin, viewHeight, ContentWidth(), 1));
        mStatus->UI_SetLocalRectF(RectT<float>(kMargin, viewHeight + kRuleGap, ContentWidth(), kStatusHeight));
    }

    // The window opens at the top of the gallery, wherever that control is.
    void FocusNow()
    {
        if (mFocus)
            mFocus->UI_GainKeyboardFocus();
    }

    // --- SectionGrid ---------------------------------------------------------
    GalleryLabelP Add(intrusive_ptr<UI_Node> control, const PointT<float>& size, const UTF16String& caption) override
    {
        Cell cell;
        cell.control = control;
        cell.size = size;
        cell.caption = GalleryLabelP(new GalleryLabel(caption, 11, false, kTextColour, pinxel::kTextAlignCenter));
        mCells.push_back(cell);
        return cell.caption;
    }
    void Report(const UTF16String& text) override
    {
        if (mStatus)
            mStatus->SetText(text);
    }
    void FocusWhenShown(intrusive_ptr<UI_Node> control) override { mFocus = control; }

    // --- OS_Window -------------------------------------------------------------
    bool UI_SupportsPinxel() const override { return true; }
    const pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        UI_DispatchDrawFromRoot(zarnui::ui::Theme::Get().GetColor(kBackgroundColour), context, false);
    }
    bool UI_DoKeyboardEvent(UI_Node* target, const zarnui::ui::KeyboardEvent& event) override
    {
        if (UI_DoAdvanceKeyboardFocus(target, event)) {
            ScrollToFocus();
            return true;
        }
        return OS_Window::UI_DoKeyboardEvent(target, event);
    }
    void UI_DuringClose() override { PostQuitMessage(0); }

private:
    struct Cell {
        intrusive_ptr<UI_Node> control;
        PointT<float> size;
        GalleryLabelP caption;
    };

    void Place(intrusive_ptr<UI_Node> node, const RectT<float>& rect)
    {
        node->UI_SetLocalRectF(rect);
        mSections->ChildPushBack(node);
    }

    // A control that took the focus by Tab comes into view, with a margin
    // so that its caption shows too.
    void ScrollToFocus()
    {
        const UI_Node* focus = UI_Node::UI_GetKeyboardFocusLeafNode();
        if (!focus || !focus->UI_IsChildOf(*mSections))
            return;
        RectT<float> r = focus->UI_GetLocalRectF(false);
        zarnui::ScaleOffsetRect(UI_Node::UI_GetSelfToSpecificParentMatrix(*focus, mSections.get()), r);
        const float pad = kCaptionGap + kCaptionHeight + kRowGap;
        mScroll->ScrollIntoView(RectT<float>(r.left, r.top - pad, r.width, r.height + 2 * pad), false);
    }

    // Sections go left to right in bands, as words go into lines: one that
    // needs half the columns leaves the other half of its band to the next
    // section that fits there.
    void AddSection(const GallerySection& section)
    {
        mCells.clear();
        section.fill(*this);
        const int columns = ColumnsNeeded();
        if (mBandColumn > 0 && mBandColumn + columns > kColumns) {
            mBandColumn = 0;
            mBandTop = mBandBottom;
        }
        const float left = kMargin + mBandColumn * kCellWidth;
        // A gap of half a cell's padding between sections side by side.
        const float width = columns * kCellWidth - (mBandColumn + columns < kColumns ? kMargin : 0);
        mTop = mBandTop;
        Place(GalleryLabelP(new GalleryLabel(section.title, 12, true, kTextColour, pinxel::kTextAlignLeft)),
              RectT<float>(left, mTop, width, kTitleHeight));
        mTop += kTitleHeight;
        Place(new GalleryRule, RectT<float>(left, mTop, width, 1));
        mTop += 8;

        LayOutCells(left, columns);
        mTop += kSectionGap;
        mBandBottom = std::max(mBandBottom, mTop);
        mBandColumn += columns;
    }

    // Half the columns when the cells fit in half a row, so two small
    // sections share a band; else all of them.
    int ColumnsNeeded() const
    {
        int total = 0;
        for (const Cell& cell : mCells)
            total += Span(cell);
        return total <= kColumns / 2 ? kColumns / 2 : kColumns;
    }

    // Rows of cells: each row as high as its highest control, each control
    // centred in the cells it spans with its caption under it.
    void LayOutCells(float sectionLeft, int sectionColumns)
    {
        std::size_t first = 0;
        while (first < mCells.size()) {
            std::size_t end = first;
            int column = 0;
            float rowHeight = 0;
            std::vector<int> columns;
            while (end < mCells.size()) {
                const int span = std::min(sectionColumns, Span(mCells[end]));
                if (column > 0 && column + span > sectionColumns)
                    break;
                columns.push_back(column);
                column += span;
                rowHeight = std::max(rowHeight, mCells[end].size.y);
                ++end;
            }
            for (std::size_t i = first; i < end; ++i) {
                const Cell& cell = mCells[i];
                const float left = sectionLeft + columns[i - first] * kCellWidth;
                const float width = Span(cell) * kCellWidth;
                Place(cell.control, RectT<float>(std::floor(left + (width - cell.size.x) / 2),
                                                 std::floor(mTop + (rowHeight - cell.size.y) / 2), cell.size.x,
                                                 cell.size.y));
                Place(cell.caption, RectT<float>(left, mTop + rowHeight + kCaptionGap, width, kCaptionHeight));
            }
            mTop += rowHeight + kCaptionGap + kCaptionHeight + kRowGap;
            first = end;
        }
        mCells.clear();
    }

    static int Span(const Cell& cell)
    {
        return std::max(1, std::min(kColumns, int(std::ceil(cell.size.x / kCellWidth))));
    }

    const pinxel::SupplierInterface* mSupplier;
    float mTop;
    float mSectionsHeight = 0;
    intrusive_ptr<zarnui::ui::UI_SubView> mSections;
    intrusive_ptr<UI_ScrollView> mScroll;
    intrusive_ptr<UI_Node> mRule;
    // The band of sections being filled: its top, the lowest section bottom
    // in it so far, and the first column still free.
    float mBandTop = kMargin;
    float mBandBottom = kMargin;
    int mBandColumn = 0;
    std::vector<Cell> mCells;
    GalleryLabelP mStatus;
    intrusive_ptr<UI_Node> mFocus;
};

class GalleryNodeManager : public zarnui::ui::OS_NodeManager {
public:
    GalleryNodeManager() {}
};

class ScOleInitialize {
public:
    ScOleInitialize()
    {
        if (FAILED(OleInitialize(nullptr)))
            throw std::runtime_error("OLE did not start");
    }
    ~ScOleInitialize() { OleUninitialize(); }
    ScOleInitialize(const ScOleInitialize&) = delete;
    ScOleInitialize& operator=(const ScOleInitialize&) = delete;
};

struct Options {
    bool exitWhenPainted = false;
    std::wstring screenshot;
};

// Fails with the usage for anything it does not know.
Options ParseArguments()
{
    Options options;
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args)
        throw std::runtime_error("the command line cannot be read");
    std::vector<std::wstring> list(args + 1, args + count);
    LocalFree(args);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == L"--screenshot" && i + 1 < list.size()) {
            options.screenshot = list[++i];
            options.exitWhenPainted = true;
        } else if (list[i] == L"--exit") {
            options.exitWhenPainted = true;
        } else {
            throw std::invalid_argument("usage: gallery [--screenshot <file.png>] [--exit]");
        }
    }
    return options;
}

void PumpWaiting()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            throw std::runtime_error("the window closed before it was painted");
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps until nothing of the window waits to be painted and no message came
// for a while; a window that never settles fails after some seconds.
void WaitUntilPainted(HWND hwnd)
{
    const DWORD deadline = GetTickCount() + 10000;
    DWORD quietSince = GetTickCount();
    for (;;) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) || GetUpdateRect(hwnd, nullptr, FALSE)) {
            UpdateWindow(hwnd);
            PumpWaiting();
            quietSince = GetTickCount();
        } else if (GetTickCount() - quietSince >= 300) {
            return;
        }
        if (LONG(GetTickCount() - deadline) >= 0)
            throw std::runtime_error("the window did not finish painting");
        Sleep(10);
    }
}

CLSID PngEncoder()
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        throw std::runtime_error("GDI+ has no image encoders");
    std::vector<unsigned char> buffer(bytes);
    Gdiplus::ImageCodecInfo* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
        throw std::runtime_error("GDI+ lists no image encoders");
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png")
            return codecs[i].Clsid;
    throw std::runtime_error("GDI+ has no PNG encoder");
}

// Copies what the window's client area shows into a bitmap and writes it as
// a PNG. A window taller than the screen is copied in bands: it is moved up
// by what has been copied, and what comes onto the screen is painted and
// copied next, so the picture is exactly what the screen shows.
void WriteScreenshot(HWND hwnd, const std::wstring& path)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        throw std::runtime_error("the window has no client area");

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC windowDC = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(hwnd, windowDC);
    bool copied = false;
    if (memory && bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        int done = 0;
        copied = true;
        while (copied && done < height) {
            POINT origin = {0, 0};
            ClientToScreen(hwnd, &origin);
            // The client rows on the screen now, from the first not copied.
            const int first = std::max(done, -int(origin.y));
            const int end = std::min(height, screenHeight - int(origin.y));
            if (first != done || end <= first)
                throw std::runtime_error("the window's rows are not on the screen");
            windowDC = GetDC(hwnd);
            copied = BitBlt(memory, 0, first, width, end - first, windowDC, 0, first, SRCCOPY) != 0;
            ReleaseDC(hwnd, windowDC);
            done = end;
            if (copied && done < height) {
                RECT frame;
                GetWindowRect(hwnd, &frame);
                SetWindowPos(hwnd, nullptr, frame.left, frame.top - (int(origin.y) + done), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                WaitUntilPainted(hwnd);
            }
        }
        GdiFlush();
        SelectObject(memory, old);
    }
    if (memory)
        DeleteDC(memory);

    Gdiplus::Status status = Gdiplus::GenericError;
    if (copied) {
        // The bitmap's fourth byte is undefined: the image is written opaque.
        Gdiplus::Bitmap source(width, height, width * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
        Gdiplus::Bitmap opaque(width, height, PixelFormat24bppRGB);
        {
            Gdiplus::Graphics graphics(&opaque);
            graphics.DrawImage(&source, 0, 0, width, height);
        }
        const CLSID png = PngEncoder();
        status = opaque.Save(path.c_str(), &png, nullptr);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (!copied)
        throw std::runtime_error("the window's pixels could not be copied");
    if (status != Gdiplus::Ok)
        throw std::runtime_error("the PNG could not be written (GDI+ status " + std::to_string(int(status)) + ")");
}

// The highest client area a window of the style has when it stands 40
// pixels below the top of the work area and as far above its bottom.
long ClientHeightOnScreen(DWORD style)
{
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame = {0, 0, 100, 100};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const long overhead = (frame.bottom - frame.top) - 100;
    return std::max(long(200), long(work.bottom - work.top) - 80 - overhead);
}

// A pointer resting on a button would show it rolled over: in an unattended
// run it is moved off the window first.
void MovePointerOffWindow(const RECT& window)
{
    POINT p;
    if (!GetCursorPos(&p) || !PtInRect(&window, p))
        return;
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

int Run(const Options& options)
{
    ScOleInitialize ole;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    GalleryNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);

    intrusive_ptr<GalleryWindow> window(new GalleryWindow(supplier.get()));
    int exitCode = 0;
    try {
        window->Build();
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        PointT<long> size = window->ClientSize();
        if (!options.exitWhenPainted)
            size = window->ClientSizeFor(float(ClientHeightOnScreen(style) - long(std::ceil(kFooterHeight))));
        window->LayOut(size);
        RECT frame = {40, 40, 40 + size.x, 40 + size.y};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        if (options.exitWhenPainted)
            MovePointerOffWindow(frame);
        const UTF16String title = UTF16String(L"zarnui gallery \u2014 ") + zarnui::config::GetVersionString();
        window->UI_CreateWindow(title, nullptr,
                                RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                                style, 0);
        HWND hwnd = window->GetPlatformWindow();
        if (!hwnd)
            throw std::runtime_error("the window could not be created");
        if (options.exitWhenPainted) {
            // The system keeps a new window within the screen; the picture
            // is of the whole gallery.
            window->UI_SetGlobalStructureRect(
                RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top));
        }
        window->UI_Show(true);
        SetForegroundWindow(hwnd);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        window->FocusNow();

        if (options.exitWhenPainted) {
            WaitUntilPainted(hwnd);
            if (!options.screenshot.empty())
                WriteScreenshot(hwnd, options.screenshot);
        } else {
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            exitCode = int(msg.wParam);
        }
    } catch (...) {
        window->DeleteChildren();
        window.reset();
        throw;
    }
    window->DeleteChildren();
    window.reset();
    return exitCode;
}

} // namespace
} // namespace gallery

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    bool unattended = true;
    try {
        const gallery::Options options = gallery::ParseArguments();
        unattended = options.exitWhenPainted;
        return gallery::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        if (!unattended)
            MessageBoxA(nullptr, e.what(), "zarnui gallery", MB_OK | MB_ICONERROR);
        return 1;
    }
}
