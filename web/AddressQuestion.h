#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

// Asks the reader whether an external address may go to the desktop's browser: a box over
// `over` titled "Открыть в браузере?" that shows the whole address, as it will be handed
// over (every character outside plain ASCII and every control character percent-encoded,
// the host in its ASCII form, so that no character can pass for another or hide a part of
// it), with "Открыть" and "Отмена". Returns at once; `open` runs if the reader says
// "Открыть". While one box is up over a window, a second request over it is dropped.
void askToOpenAddress(QWidget* over, const QUrl& address, std::function<void()> open);

} // namespace platform
