// The one door through which automation puts input into the platform's input
// stream. Every key and mouse button an action plays goes through the
// injector, which is the platform's SendInput unless a host (or a test that
// must see or refuse the records without disturbing the desktop) puts
// another in.
#pragma once

#include "ZarnUIAPI.h"

struct tagINPUT;

namespace zarnui {
namespace automateui {

// SendInput's signature: answers how many of the records were accepted.
typedef unsigned(__stdcall* InputInjector)(unsigned count, tagINPUT* inputs, int size);

// Puts injector in (null puts SendInput back) and answers the one before.
ZARNUI_API InputInjector SetInputInjector(InputInjector injector);
ZARNUI_API InputInjector GetInputInjector();

// Sends one record through the injector: true when it was accepted.
ZARNUI_API bool InjectInput(const tagINPUT& input);

} // namespace automateui
} // namespace zarnui
