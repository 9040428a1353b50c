/*
 * Runs a find bar laid over a browser view, where one text field serves both the page's own search
 * and a search of the whole textbook. Typing or reopening the bar leads to find(), which asks the
 * page or hands over to searchTextbook(), depending on m_textbook. Both kinds of answer come back
 * through callbacks, so a request takes a number from its counter, and an answer with an outdated
 * number is dropped. setScope() has to come before a textbook search, since it makes the list and
 * progress bar that search writes to. An event filter on the field and the view supplies the keys
 * and keeps the bar in its corner.
 */
#include "web/BrowserFind.h"

#include "core/presentation/ScreenScaling.h"
#include "web/SearchResults.h"
#include "web/TextbookSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace platform {

namespace {
// Keeps the page's own vertical scroll bar clear of the bar.
constexpr int kRightGap = 18;
// Room for a snippet's line beside the field's own row.
constexpr int kTextbookWidth = 520;

QToolButton* makeButton(QWidget* parent, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus in the field, so Enter, Esc and the arrows still reach
    // eventFilter() afterwards.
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
    // Its text, and the bar and its list with it, at the display's size.
    presentation::fitTextToDisplay(*this);
    m_field->setObjectName(QStringLiteral("findField"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    // A right click beside the field is not a right click on the page.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_field->setPlaceholderText(QStringLiteral("Найти на странице"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(int(180 * presentation::wideScreenFactor()));
    m_field->installEventFilter(this);
    // Room for three digits on either side, so the row does not shift as the counts change.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("000/000")));
    m_count->setAlignment(Qt::AlignCenter);
    m_previous->setArrowType(Qt::UpArrow);
    m_next->setArrowType(Qt::DownArrow);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 3, 3, 3);
    column->setSpacing(3);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    // Kept so that addScopeParts() can later put the scope box between the field and the count.
    m_row = row;
    row->addWidget(m_field, 1);
    row->addWidget(m_count);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_close);

    // Covers text set by code and the clear button as well as typing; findInPage() relies on this
    // to start its search.
    connect(m_field, &QLineEdit::textChanged, this, [this] { find({}); });
    connect(m_previous, &QToolButton::clicked, this, &BrowserFindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &BrowserFindBar::findNext);
    connect(m_close, &QToolButton::clicked, this, &BrowserFindBar::dismiss);

    view->installEventFilter(this);
    // Without an explicit hide, a child widget would appear together with its view. It also makes
    // isHidden() true until openIn() shows the bar.
    hide();
}

void BrowserFindBar::open()
{
    openIn(false);
}

void BrowserFindBar::openTextbook()
{
    openIn(textbookSearch() != nullptr);
}

// The bar is still hidden on a first opening, so setScope() does its full reset even if the scope
// stays the same; on a bar already open in that scope it leaves the current state alone.
void BrowserFindBar::openIn(bool textbook)
{
    setScope(textbook);
    // Shown first: a part that shows or hides with the scope counts in the size only once
    // the bar itself is on view.
    show();
    place();
    raise();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    // Reopened on the same text, the results or the page's hits show again.
    if (!m_field->text().isEmpty())
        find({});
}

// setText() signals only a changed text, so the same text has to be searched for directly. open()
// may already have asked for the old text; the new request outnumbers that one, and its late
// answer is ignored.
void BrowserFindBar::findInPage(const QString& text)
{
    open();
    if (m_field->text() == text)
        find({});
    else
        m_field->setText(text);
    m_field->selectAll();
}

void BrowserFindBar::addScopeParts()
{
    // The scope box, progress bar and list are made together, so a non-null m_scope vouches for
    // all three.
    if (m_scope)
        return;
    m_scope = new QComboBox(this);
    m_scope->setObjectName(QStringLiteral("findScope"));
    m_scope->addItems({QStringLiteral("на странице"), QStringLiteral("во всём учебнике")});
    m_scope->setFocusPolicy(Qt::NoFocus);
    // Both scopes' names in full, whichever is chosen.
    m_scope->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_scope->setMinimumWidth(m_scope->sizeHint().width());
    m_scope->setToolTip(QStringLiteral("Где искать (Ctrl+F, Ctrl+Shift+F)"));
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("findBusy"));
    // An empty range makes the bar show activity without a percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumHeight(m_field->fontMetrics().height() / 2 + 2);
    m_busy->setToolTip(QStringLiteral("Учебник ещё читается…"));
    m_busy->hide();
    m_results = new SearchResultList(this);
    m_results->hide();
    m_row->insertWidget(1, m_scope);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(m_busy);
    column->addWidget(m_results);
    // activated comes from the reader's choice and not from setCurrentIndex(), so setScope() can
    // set the box without calling itself again.
    connect(m_scope, &QComboBox::activated, this, [this](int index) {
        setScope(index == 1);
        m_field->setFocus(Qt::OtherFocusReason);
        find({});
    });
    connect(m_results, &SearchResultList::chosen, this, &BrowserFindBar::choose);
}

void BrowserFindBar::setScope(bool textbook)
{
    TextbookSearch* search = textbookSearch();
    // Made on first use: 22 views need none of it to start.
    if (search)
        addScopeParts();
    if (m_scope)
        m_scope->setVisible(search != nullptr);
    // m_textbook becomes true only with a search present, after addScopeParts() has run. That is
    // why code under m_textbook uses m_results without a null check.
    textbook = textbook && search;
    // A hidden bar goes on even when the scope is unchanged, so it reopens without an old count or
    // a red field.
    if (textbook == m_textbook && isVisible())
        return;
    m_textbook = textbook;
    if (m_scope)
        m_scope->setCurrentIndex(textbook ? 1 : 0);
    m_field->setPlaceholderText(
        textbook ? QStringLiteral("Найти во всём учебнике") : QStringLiteral("Найти на странице"));
    m_previous->setToolTip(textbook ? QStringLiteral("Предыдущая страница (Вверх)")
                                    : QStringLiteral("Предыдущее совпадение (Shift+Enter)"));
    m_next->setToolTip(textbook ? QStringLiteral("Следующая страница (Вниз)")
                                : QStringLiteral("Следующее совпадение (Enter)"));
    if (!textbook && m_results) {
        m_results->hide();
        m_busy->hide();
        m_results->setMatches({});
    } else if (textbook && m_view && m_view->page()) {
        // The page's own hits are not what the list answers.
        ++m_request;
        m_view->page()->findText(QString());
    }
    setNoHit(false);
    m_count->clear();
    place();
}

void BrowserFindBar::searchTextbook()
{
    TextbookSearch* search = textbookSearch();
    // Checked here because the wait for ready may end after the bar was closed or switched back to
    // the page.
    if (!search || !m_textbook || isHidden())
        return;
    const QString text = m_field->text();
    if (text.trimmed().isEmpty()) {
        // Retires a search still running, so its matches cannot fill the list after the field was
        // emptied. Text of spaces alone counts as empty here.
        ++m_textbookRequest;
        m_busy->hide();
        m_results->setMatches({});
        m_results->hide();
        setNoHit(false);
        m_count->clear();
        place();
        return;
    }
    if (!search->isReady()) {
        m_busy->show();
        m_results->hide();
        m_count->setText(QStringLiteral("…"));
        // One connection serves however many keys are typed while waiting: the callback reads the
        // field afresh, so the latest text is searched.
        if (!m_waiting) {
            m_waiting = true;
            connect(
                search, &TextbookSearch::ready, this,
                [this] {
                    // Cleared first, so that searchTextbook() can wait again if it has to.
                    m_waiting = false;
                    searchTextbook();
                },
                Qt::SingleShotConnection);
        }
        place();
        return;
    }
    // Two quick edits might take numbers 1 and 2; if the answer to 1 arrives last, it differs from
    // the stored 2 and is dropped.
    const quint64 request = ++m_textbookRequest;
    // The bar belongs to the view and may be destroyed before the answer comes.
    QPointer<BrowserFindBar> self(this);
    search->findThen(text, [self, request](const std::vector<TextbookMatch>& matches) {
        if (!self || request != self->m_textbookRequest || !self->m_textbook || self->isHidden())
            return;
        self->m_busy->hide();
        self->m_results->setMatches(matches);
        self->m_results->setVisible(!matches.empty());
        self->setNoHit(matches.empty());
        self->m_count->setText(QString::number(matches.size()));
        // The list has just been shown or hidden, which changes the height the bar needs.
        self->place();
        emit self->listed(int(matches.size()));
    });
}

void BrowserFindBar::choose(int id)
{
    TextbookSearch* search = textbookSearch();
    if (!search || id < 0)
        return;
    const QString query = m_field->text();
    // The match may be shown in this very view, which then opens the bar on its words.
    dismiss();
    search->open(id, query);
}

void BrowserFindBar::dismiss()
{
    // Read before hide(), which moves the focus away from a hidden widget.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    // A late answer must not bring back the count cleared below. The field keeps its text, which
    // openIn() searches for again.
    ++m_request;
    if (m_view && m_view->page())
        m_view->page()->findText(QString());
    setNoHit(false);
    m_count->clear();
    // Focus goes back to the page only if the bar held it, and not to a view that is itself being
    // hidden.
    if (hadFocus && m_view && m_view->isVisible())
        m_view->setFocus(Qt::OtherFocusReason);
}

void BrowserFindBar::findNext()
{
    // In the textbook scope this moves the selection in the list; in the page, repeating the same
    // text takes the engine to its next hit.
    if (m_textbook)
        m_results->step(1);
    else
        find({});
}

void BrowserFindBar::findPrevious()
{
    if (m_textbook)
        m_results->step(-1);
    else
        find(QWebEnginePage::FindBackward);
}

void BrowserFindBar::find(QWebEnginePage::FindFlags flags)
{
    if (m_textbook) {
        searchTextbook();
        return;
    }
    if (!m_view || !m_view->page())
        return;
    // Numbered before the empty check, so clearing the field also outdates the search before it.
    const int request = ++m_request;
    const QString text = m_field->text();
    if (text.isEmpty()) {
        m_view->page()->findText(QString());
        setNoHit(false);
        m_count->clear();
        return;
    }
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
    // The third of 12 hits reads "3/12", and no hits read "0/0".
    m_count->setText(QStringLiteral("%1/%2").arg(matches ? active : 0).arg(matches));
    emit searched(matches, active);
}

void BrowserFindBar::setNoHit(bool noHit)
{
    m_noHit = noHit;
    QPalette p = m_field->palette();
    // The normal colour comes from the bar's palette, since the field's own may still hold the red
    // of an earlier miss.
    p.setColor(QPalette::Base, noHit ? QColor(255, 200, 200) : palette().color(QPalette::Base));
    m_field->setPalette(p);
}

void BrowserFindBar::place()
{
    if (!m_view)
        return;
    // A part shown or hidden since the last time is counted now, not at the next pass.
    layout()->invalidate();
    const QSize hint = sizeHint();
    // In a view 800 wide, a textbook bar with a hint of 400 becomes 520 wide and starts at 800 -
    // 520 - 18 = 262. In a view 500 wide it shrinks to 500 and starts at 0.
    const int wanted = m_textbook ? qMax(hint.width(), kTextbookWidth) : hint.width();
    const int width = qMin(wanted, m_view->width());
    const int left = qMax(0, m_view->width() - width - kRightGap);
    setGeometry(left, 0, width, hint.height());
}

// Returning true keeps a handled key from the field. Other keys and the view's events go on as
// usual.
bool BrowserFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            dismiss();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_textbook)
                choose(m_results->currentId());
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            // In the page's scope the arrows are left to the field.
            if (!m_textbook)
                break;
            // The list is walked from here while the focus stays in the field, so typing can go
            // on.
            m_results->step(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        default:
            break;
        }
    } else if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Resize:
            // No layout of the view holds the bar, so it has to follow the right edge itself.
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
