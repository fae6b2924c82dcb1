// Modifier-key flags read from the key state, driven with injected keys.
#include "OS_ModifierKeys.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zu = zarnui::utility;

namespace {

void SendKey(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
}

// Lets this thread's key state catch up with the injected input.
void Pump()
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < 100) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

class ModifierKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Injected keys reach this thread's key state without a window of
        // its own (and destroying one costs seconds under Wine).
        Pump();
        mCapsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    }
    void TearDown() override
    {
        if (mShiftHeld)
            SendKey(VK_SHIFT, true);
        if (((GetKeyState(VK_CAPITAL) & 1) != 0) != mCapsWasOn)
            ToggleCapsLock();
        Pump();
    }
    void ToggleCapsLock()
    {
        SendKey(VK_CAPITAL, false);
        SendKey(VK_CAPITAL, true);
        Pump();
    }
    void HoldShift(bool down)
    {
        SendKey(VK_SHIFT, !down);
        mShiftHeld = down;
        Pump();
    }

    bool mCapsWasOn = false;
    bool mShiftHeld = false;
};

TEST_F(ModifierKeys, NoneHeld)
{
    if (mCapsWasOn)
        ToggleCapsLock();
    EXPECT_EQ(0, zu::GetCurrentModKeys().Get());
    EXPECT_EQ(0, zu::GetRecentEventModKeys().Get());
    EXPECT_TRUE(zu::AreModKeysDown(0));
    EXPECT_FALSE(zu::AreModKeysDown(zu::kModKeyShift));
}

TEST_F(ModifierKeys, CapsLockCountsInTheExactComparison)
{
    if (mCapsWasOn)
        ToggleCapsLock();
    ToggleCapsLock();
    ASSERT_TRUE(zu::IsVirtualKeyToggled(VK_CAPITAL));
    EXPECT_EQ(zu::kModKeyCapsLock, zu::GetCurrentModKeys().Get());
    EXPECT_EQ(zu::kModKeyCapsLock, zu::GetRecentEventModKeys().Get());
    EXPECT_TRUE(zu::AreModKeysDown(zu::kModKeyCapsLock));
    EXPECT_FALSE(zu::AreModKeysDown(0));

    HoldShift(true);
    EXPECT_TRUE(zu::IsVirtualKeyDown(VK_SHIFT, true));
    EXPECT_TRUE(zu::IsVirtualKeyDown(VK_SHIFT, false));
    EXPECT_FALSE(zu::AreModKeysDown(zu::kModKeyShift));
    EXPECT_TRUE(zu::AreModKeysDown(zu::kModKeyShift | zu::kModKeyCapsLock));
    EXPECT_EQ(zu::kModKeyShift | zu::kModKeyCapsLock, zu::GetRecentEventModKeys().Get());
    HoldShift(false);

    ToggleCapsLock();
    EXPECT_FALSE(zu::IsVirtualKeyToggled(VK_CAPITAL));
    EXPECT_TRUE(zu::AreModKeysDown(0));
}

TEST_F(ModifierKeys, RecentEventStateFollowsTheQueueNotThePhysicalKeys)
{
    // SetKeyboardState changes only the state messages see, so the two
    // readings part.
    BYTE state[256];
    ASSERT_TRUE(GetKeyboardState(state));
    BYTE changed[256];
    memcpy(changed, state, sizeof(state));
    changed[VK_CONTROL] = 0x80;
    changed[VK_MENU] = 0x80;
    ASSERT_TRUE(SetKeyboardState(changed));
    const unsigned char recent = zu::GetRecentEventModKeys().Get();
    const unsigned char current = zu::GetCurrentModKeys().Get();
    const bool controlAsync = zu::IsVirtualKeyDown(VK_CONTROL, true);
    const bool controlRecent = zu::IsVirtualKeyDown(VK_CONTROL, false);
    SetKeyboardState(state);
    EXPECT_EQ(zu::kModKeyControl | zu::kModKeyAlt, recent & ~zu::kModKeyCapsLock);
    EXPECT_EQ(0, current & ~zu::kModKeyCapsLock);
    EXPECT_TRUE(controlRecent);
    EXPECT_FALSE(controlAsync);
}

} // namespace
