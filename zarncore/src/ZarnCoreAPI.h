// Export macro of zarncore.dll: the library's public classes and functions
// carry ZARNCORE_API; what stays unmarked is private to the DLL.
#pragma once

#if defined(ZARNCORE_BUILD)
#define ZARNCORE_API __declspec(dllexport)
#else
#define ZARNCORE_API __declspec(dllimport)
#endif
