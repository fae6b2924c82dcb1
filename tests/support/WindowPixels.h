// The client pixels of a window as they are on its surface, read back for
// tests that check what a paint left.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

namespace zarntest {

// The window's client pixels as they are on its surface (BitBlt from the
// window's device context into a 32-bit DIB), 0x00RRGGBB.
class WindowPixels {
public:
    explicit WindowPixels(HWND hwnd)
    {
        RECT r;
        GetClientRect(hwnd, &r);
        mWidth = r.right;
        mHeight = r.bottom;
        mPixels.assign(size_t(mWidth) * size_t(mHeight), 0);
        HDC windowDC = GetDC(hwnd);
        HDC memDC = CreateCompatibleDC(windowDC);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = mWidth;
        info.bmiHeader.biHeight = -mHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(memDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memDC, dib);
        BitBlt(memDC, 0, 0, mWidth, mHeight, windowDC, 0, 0, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < mPixels.size(); ++i)
            mPixels[i] = p[i] & 0xFFFFFF;
        SelectObject(memDC, old);
        DeleteObject(dib);
        DeleteDC(memDC);
        ReleaseDC(hwnd, windowDC);
    }
    unsigned At(int x, int y) const { return mPixels[size_t(y) * size_t(mWidth) + size_t(x)]; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<unsigned>& All() const { return mPixels; }

private:
    int mWidth, mHeight;
    std::vector<unsigned> mPixels;
};

} // namespace zarntest
