/*
 * Ends an error's text with a full stop and shows it in a message box that blocks the caller until
 * closed.
 */
#include "core/desktop/Error.h"

#include "core/desktop/Application.h"
#include "core/desktop/ProgramEntry.h"

#include <QMessageBox>

namespace platform {

QString withFullStop(const QString& message)
{
    // Digits and letters have higher codes than the full stop: "code 5" becomes "code 5.".
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

void MessageBoxReport::show(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if (Application::exists())
        if (ProgramEntry* entry = Application::instance().programEntry())
            entry->messageBoxAboutToShow(box);
    box.exec();
}

} // namespace platform
