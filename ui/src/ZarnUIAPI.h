// Export macro of zarnui.dll: public classes and functions carry ZARNUI_API.
#pragma once

#if defined(ZARNUI_BUILD)
#define ZARNUI_API __declspec(dllexport)
#else
#define ZARNUI_API __declspec(dllimport)
#endif
