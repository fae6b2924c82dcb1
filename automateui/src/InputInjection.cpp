#include "InputInjection.h"

#include <windows.h>

namespace zarnui {
namespace automateui {

namespace {
// Null stands for SendInput itself: its address is taken at call time, so
// the entry is never a stale copy of an import.
InputInjector gInjector = nullptr;
} // namespace

InputInjector SetInputInjector(InputInjector injector)
{
    const InputInjector previous = GetInputInjector();
    gInjector = injector;
    return previous;
}

InputInjector GetInputInjector()
{
    return gInjector ? gInjector : &SendInput;
}

bool InjectInput(const tagINPUT& input)
{
    INPUT copy = input;
    return GetInputInjector()(1, &copy, int(sizeof(INPUT))) == 1;
}

} // namespace automateui
} // namespace zarnui
