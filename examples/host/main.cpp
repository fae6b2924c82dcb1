// A small host of the installed zarnui SDK: one window with a text button and
// a check box. Each click on the button prints "button clicked"; closing the
// window ends the program with exit code 0. Once the window shows, it prints
// where the button's centre is on the screen ("button at <x>,<y>"), so that a
// script can click it. Errors the library reports go to stderr.
#include "ErrorSupport.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_Checkbox.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <windows.h>

#include <ole2.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using boost::intrusive_ptr;
using zarncore::config::ErrorManager;
using zarncore::config::ErrorReport;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_TextButton;
using zarnui::ui::OS_Window;
namespace pinxel = zarnui::pinxel;

const RectT<float> kButtonRect(16, 16, 96, 24);
const RectT<float> kCheckboxRect(16, 52, 140, 16);
const long kClientWidth = 180;
const long kClientHeight = 84;

// The host's one window: it paints its tree on the theme's dialog background
// and ends the message loop when it is closed.
class HostWindow : public OS_Window {
public:
    explicit HostWindow(const pinxel::SupplierInterface* supplier) : mSupplier(supplier) {}

    bool UI_SupportsPinxel() const override { return true; }
    const pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        UI_DispatchDrawFromRoot(zarnui::ui::Theme::Get().GetColor(zarnui::ui::kUIColorDialogBackground), context,
                                false);
    }
    void UI_DuringClose() override { PostQuitMessage(0); }

private:
    const pinxel::SupplierInterface* mSupplier;
};

// The library's node manager is made once, through a subclass of the host.
class HostNodeManager : public zarnui::ui::OS_NodeManager {
public:
    HostNodeManager() {}
};

// OLE runs from before the first window until after the last one: the
// library's drag and drop and clipboard need it.
class OleSession {
public:
    OleSession()
    {
        if (FAILED(OleInitialize(nullptr)))
            throw std::runtime_error("OLE did not start");
    }
    ~OleSession() { OleUninitialize(); }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
};

// The library stops every exception at its window procedure and reports it
// here instead.
void PrintReport(const ErrorReport& report)
{
    std::fprintf(stderr, "zarnui error %ld/%ld: %s\n", report.facility, report.code,
                 zarncore::utility::UTF16to8(report.message).c_str());
    std::fflush(stderr);
}

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int RunWindow(const pinxel::SupplierInterface* supplier)
{
    intrusive_ptr<HostWindow> window(new HostWindow(supplier));

    intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    button->SetText(UTF16String(L"Click me"));
    button->UI_SetLocalRectF(kButtonRect);
    button->UI_Show(true);
    button->NotifyWhenChanged(
        boost::make_shared<zarnui::ui::UI_MessageFunction>([](zarnui::ui::UI_Message*) { Say("button clicked"); }));
    window->ChildPushBack(button);

    intrusive_ptr<UI_Checkbox> checkbox(new UI_Checkbox);
    checkbox->SetText(UTF16String(L"An option"));
    checkbox->SetValue(zarnui::controls::kCheckboxValueOff);
    checkbox->UI_SetLocalRectF(kCheckboxRect);
    checkbox->UI_Show(true);
    window->ChildPushBack(checkbox);

    int exitCode = 1;
    try {
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        RECT frame = {60, 60, 60 + kClientWidth, 60 + kClientHeight};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        window->UI_CreateWindow(UTF16String(L"zarnui host"), nullptr,
                                RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                                style, 0);
        HWND hwnd = window->GetPlatformWindow();
        if (!hwnd)
            throw std::runtime_error("the window could not be created");
        window->UI_Show(true);
        SetForegroundWindow(hwnd);
        UpdateWindow(hwnd);

        POINT centre = {long(std::floor(kButtonRect.left + kButtonRect.width / 2)),
                        long(std::floor(kButtonRect.top + kButtonRect.height / 2))};
        ClientToScreen(hwnd, &centre);
        std::printf("button at %ld,%ld\n", centre.x, centre.y);
        std::fflush(stdout);

        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        exitCode = int(msg.wParam);
    } catch (...) {
        window->DeleteChildren();
        throw;
    }
    // The tree goes before the node manager and GDI+ do.
    window->DeleteChildren();
    return exitCode;
}

// Start-up in this order, shut-down in the reverse one (the destructors).
int Run()
{
    OleSession ole;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    HostNodeManager manager;

    ErrorManager::Get().SetReportSink(PrintReport);
#ifndef NDEBUG
    // A broken input contract asks whether to break into the debugger.
    ErrorManager::Get().SetContractDialogsEnabled(true);
#endif

    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    return RunWindow(supplier.get());
}

} // namespace

int main()
{
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "host: %s\n", e.what());
        return 1;
    }
}
