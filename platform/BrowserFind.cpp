/*
 * Lays a search bar over a web view and turns typing, keys and button clicks into page searches.
 * All of them end in find(), which numbers each request; the page answers later, and showResult()
 * updates the counter and field colour only if no newer request or dismissal has come in between.
 * An event filter on the field handles Enter and Escape, while one on the view keeps the bar in
 * place, on top, and hidden along with the view.
 */
#include "BrowserFind.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace platform {

namespace {
// Keeps the page's own vertical scroll bar clear of the bar.
constexpr int kRightGap = 18;

QToolButton* makeButton(QWidget* parent, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    // A click on a button leaves the keyboard in the search field, so typing can go on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    return b;
}
} // namespace

BrowserFindBar::BrowserFindBar(QWebEngineView* view)
    : QFrame(view)
    , m_view(view)
    , m_field(new QLineEdit(this))
    , m_count(new QLabel(this))
    , m_previous(makeButton(this, QStringLiteral("Предыдущее совпадение (Shift+Enter)")))
    , m_next(makeButton(this, QStringLiteral("Следующее совпадение (Enter)")))
    , m_close(makeButton(this, QStringLiteral("Закрыть (Esc)")))
{
    setObjectName(QStringLiteral("findBar"));
    m_field->setObjectName(QStringLiteral("findField"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    // A right click beside the field is not a right click on the page.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_field->setPlaceholderText(QStringLiteral("Найти на странице"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(180);
    m_field->installEventFilter(this);
    // Room for three digits on each side keeps the field from changing width as ordinary counts
    // come and go.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("000/000")));
    m_count->setAlignment(Qt::AlignCenter);
    m_previous->setArrowType(Qt::UpArrow);
    m_next->setArrowType(Qt::DownArrow);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 3, 3);
    row->setSpacing(2);
    row->addWidget(m_field, 1);
    row->addWidget(m_count);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_close);

    connect(m_field, &QLineEdit::textChanged, this, [this] { find({}); });
    connect(m_previous, &QToolButton::clicked, this, &BrowserFindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &BrowserFindBar::findNext);
    connect(m_close, &QToolButton::clicked, this, &BrowserFindBar::dismiss);

    // Needed for place() to follow the view's size, as no layout of the view manages the bar.
    view->installEventFilter(this);
    // An explicit hide keeps the bar from appearing together with the view; only open() shows it.
    hide();
}

void BrowserFindBar::open()
{
    place();
    show();
    raise();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    // Reopened on the same text, the page shows its hits again.
    if (!m_field->text().isEmpty())
        find({});
}

void BrowserFindBar::dismiss()
{
    // Read before hide(), which takes the focus away from a hidden child. The view gets the
    // keyboard back only if the bar had it.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    // Outdates any search still under way, so a late answer cannot refill the counter or colour
    // the field after the bar has closed.
    ++m_request;
    if (m_view && m_view->page())
        m_view->page()->findText(QString());
    setNoHit(false);
    m_count->clear();
    if (hadFocus && m_view && m_view->isVisible())
        m_view->setFocus(Qt::OtherFocusReason);
}

void BrowserFindBar::findNext()
{
    find({});
}

void BrowserFindBar::findPrevious()
{
    find(QWebEnginePage::FindBackward);
}

void BrowserFindBar::find(QWebEnginePage::FindFlags flags)
{
    if (!m_view || !m_view->page())
        return;
    // Counted before the empty-text check, so clearing the field also discards the answer to the
    // text that was there.
    const int request = ++m_request;
    const QString text = m_field->text();
    if (text.isEmpty()) {
        m_view->page()->findText(QString());
        setNoHit(false);
        m_count->clear();
        return;
    }
    // The answer comes asynchronously and may outlive the bar; the guarded pointer turns null when
    // the bar is destroyed.
    QPointer<BrowserFindBar> self(this);
    m_view->page()->findText(text, flags, [self, request](const QWebEngineFindTextResult& r) {
        if (self && request == self->m_request)
            self->showResult(r);
    });
}

void BrowserFindBar::showResult(const QWebEngineFindTextResult& result)
{
    const int matches = result.numberOfMatches();
    const int active = result.activeMatch();
    setNoHit(matches == 0);
    // Shows 3/12 for the third of twelve hits, and 0/0 when there are none, whatever the active
    // index says.
    m_count->setText(QStringLiteral("%1/%2").arg(matches ? active : 0).arg(matches));
    emit searched(matches, active);
}

void BrowserFindBar::setNoHit(bool noHit)
{
    m_noHit = noHit;
    QPalette p = m_field->palette();
    // The normal colour comes from the bar's own palette, because the field's may still hold the
    // red of an earlier miss.
    p.setColor(QPalette::Base, noHit ? QColor(255, 200, 200) : palette().color(QPalette::Base));
    m_field->setPalette(p);
}

void BrowserFindBar::place()
{
    if (!m_view)
        return;
    const QSize hint = sizeHint();
    // With a hint of 360, a view 800 wide puts the bar at 800 - 360 - 18 = 422. At 370 the left
    // edge would be -8 and is held at 0; below 360 the bar shrinks to the view's width.
    const int width = qMin(hint.width(), m_view->width());
    const int left = qMax(0, m_view->width() - width - kRightGap);
    setGeometry(left, 0, width, hint.height());
}

bool BrowserFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true for Escape and both Enter keys stops them here, so neither the field nor a
    // parent widget acts on them as well. Other keys reach the field as usual.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            dismiss();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        default:
            break;
        }
    } else if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Resize:
            place();
            break;
        case QEvent::Hide:
            // The screen was hidden (not minimised): the bar goes with it.
            if (!event->spontaneous() && !isHidden())
                dismiss();
            break;
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            // The page's render surface is (re)created as a child of the view, above us.
            if (static_cast<QChildEvent*>(event)->child() != this)
                raise();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace platform
