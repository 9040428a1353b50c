#include "web/AddressQuestion.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace platform {

namespace {
constexpr const char* kBoxName = "openAddressBox";
// Lines of the address shown before it scrolls: a long address stays whole, the box stays
// on the screen.
constexpr int kMaxAddressLines = 8;

QString shownAddress(const QUrl& address)
{
    return QString::fromLatin1(address.toEncoded());
}
} // namespace

void askToOpenAddress(QWidget* over, const QUrl& address, std::function<void()> open)
{
    if (!over || !address.isValid())
        return;
    for (const QDialog* d : over->findChildren<QDialog*>(QLatin1String(kBoxName)))
        if (d->isVisible())
            return;

    auto* box = new QDialog(over);
    box->setObjectName(QLatin1String(kBoxName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Открыть в браузере?"));
    box->setWindowModality(Qt::WindowModal);

    auto* icon = new QLabel(box);
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    icon->setPixmap(
        box->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, box).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    // Broken anywhere, as an address has no words; read-only, but the reader may copy it.
    auto* text = new QPlainTextEdit(shownAddress(address), box);
    text->setObjectName(QStringLiteral("address"));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setWordWrapMode(QTextOption::WrapAnywhere);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setBackgroundRole(QPalette::Window);
    text->viewport()->setAutoFillBackground(false);
    text->setMinimumWidth(420);
    const int line = text->fontMetrics().lineSpacing();
    const int chars = int(shownAddress(address).size());
    const int perLine = qMax(1, 420 / qMax(1, text->fontMetrics().averageCharWidth()));
    const int lines = qBound(1, chars / perLine + 1, kMaxAddressLines);
    text->setFixedHeight(lines * line + 2 * int(text->document()->documentMargin()) + 4);

    auto* buttons = new QDialogButtonBox(box);
    QPushButton* yes = buttons->addButton(QStringLiteral("Открыть"), QDialogButtonBox::AcceptRole);
    QPushButton* no = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    yes->setObjectName(QStringLiteral("open"));
    no->setObjectName(QStringLiteral("cancel"));
    // The safe answer is the one a key held down from the link's Enter would give.
    yes->setAutoDefault(false);
    no->setDefault(true);
    no->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
    QObject::connect(box, &QDialog::accepted, box, std::move(open));

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Opened, not executed: no nested event loop runs under the page that asked.
    box->open();
}

} // namespace platform
