// Entry point of every test executable.
#include <gmock/gmock.h>

#include <windows.h>

int main(int argc, char** argv)
{
    // A crash must fail the test at once, never wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
