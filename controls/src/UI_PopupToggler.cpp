#include "UI_PopupToggler.h"

namespace zarnui {
namespace controls {

namespace {

// The press that closed a popup arrives within this time after it.
const double kReopenDelay = 0.1;

} // namespace

bool PopupToggler::DoPopup() const
{
    if (!mClosed.IsValid())
        return true;
    return utility::CurrentTime() - mClosed > kReopenDelay;
}

void PopupToggler::EndPopup()
{
    mClosed = utility::CurrentTime();
}

} // namespace controls
} // namespace zarnui
