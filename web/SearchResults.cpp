/*
 * Lists search matches as rows of small HTML and emits the id of the row clicked. Each match
 * becomes one model item that carries its id, its HTML and a plain text, and the lookups by row
 * read these back. The delegate lays out the HTML the same way to measure a row and to paint it,
 * so the two must keep sharing one layout. The list's own height is summed from those row heights,
 * so it has to be asked for again whenever the matches change.
 */
#include "web/SearchResults.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace platform {

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kHtmlRole = Qt::UserRole + 2;
constexpr int kVisibleRows = 5;
constexpr int kPadding = 4;

// Draws a row's HTML, in the colours of the row's state.
class MatchDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        // The style draws the row's background and selection without text; the HTML is then
        // painted over it.
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);

        QTextDocument doc;
        layout(doc, index, option);
        QAbstractTextDocumentLayout::PaintContext context;
        const bool selected = option.state & QStyle::State_Selected;
        context.palette.setColor(QPalette::Text,
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->save();
        // The document draws from its own origin, so the painter is moved to the row, and restored
        // so that the next row starts from the view's coordinates.
        painter->translate(option.rect.topLeft() + QPoint(kPadding, kPadding));
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTextDocument doc;
        layout(doc, index, option);
        return QSize(int(doc.idealWidth()) + 2 * kPadding, int(doc.size().height()) + 2 * kPadding);
    }

private:
    static void layout(
        QTextDocument& doc, const QModelIndex& index, const QStyleOptionViewItem& option)
    {
        doc.setDefaultFont(option.font);
        doc.setDocumentMargin(0);
        doc.setHtml(index.data(kHtmlRole).toString());
        const auto* list = qobject_cast<const QAbstractItemView*>(option.widget);
        // Before the list is laid out its rows are measured at the bar's usual width, not at
        // a sliver of it.
        const int width = option.rect.width() > 0 ? option.rect.width()
                                                  : qMax(list ? list->viewport()->width() : 0, 480);
        // A row 300 wide leaves 292 for text; an unmeasured one in a narrower list takes 480, so
        // 472. Text never wraps below 100.
        doc.setTextWidth(qMax(100, width - 2 * kPadding));
    }
};
} // namespace

SearchResultList::SearchResultList(QWidget* parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("findResults"));
    setModel(m_model);
    setItemDelegate(new MatchDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setUniformItemSizes(false);
    setWordWrap(true);
    setResizeMode(Adjust);
    // The find field keeps the keys; the list follows them.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListView::clicked, this,
        [this](const QModelIndex& i) { emit chosen(i.data(kIdRole).toInt()); });
}

void SearchResultList::setMatches(const std::vector<TextbookMatch>& matches)
{
    m_model->clear();
    for (const TextbookMatch& m : matches) {
        auto* item = new QStandardItem;
        item->setData(m.id, kIdRole);
        // Title and screen are plain text and need escaping; the snippet is HTML already, and
        // escaping it would show its tags. One arg() call fills all three, so a "%1" inside a
        // title stays as it is.
        item->setData(QStringLiteral("<b>%1</b><br><span style=\"color:#555\">%2</span><br>%3")
                          .arg(m.title.toHtmlEscaped(), m.screen.toHtmlEscaped(), m.snippet),
            kHtmlRole);
        // What a screen reader says, and what the tests read: the words without the marks.
        QTextDocument plain;
        plain.setHtml(m.snippet);
        item->setData(
            m.title + QStringLiteral(" — ") + m.screen + QStringLiteral(": ") + plain.toPlainText(),
            Qt::AccessibleTextRole);
        m_model->appendRow(item);
    }
    if (!matches.empty())
        setCurrentIndex(m_model->index(0, 0));
    scrollToTop();
    // The height hint depends on the rows, so the surrounding layout must ask again.
    updateGeometry();
}

int SearchResultList::count() const
{
    return m_model->rowCount();
}

int SearchResultList::idAt(int row) const
{
    const QModelIndex i = m_model->index(row, 0);
    // A row out of range, -1 included, gives an invalid index; currentId() relies on this when no
    // row is current.
    return i.isValid() ? i.data(kIdRole).toInt() : -1;
}

int SearchResultList::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int SearchResultList::currentId() const
{
    return idAt(currentRow());
}

void SearchResultList::step(int by)
{
    const int n = count();
    if (n == 0)
        return;
    // Adding n keeps the remainder from going negative: of 5 rows, -1 from row 0 gives 4, and +1
    // from row 4 gives 0. With no current row, a step forward starts at the first and a step back
    // at the last.
    const int row = currentRow() < 0 ? (by > 0 ? 0 : n - 1) : ((currentRow() + by) % n + n) % n;
    setCurrentIndex(m_model->index(row, 0));
    scrollTo(currentIndex());
}

QString SearchResultList::rowText(int row) const
{
    return m_model->index(row, 0).data(Qt::AccessibleTextRole).toString();
}

QSize SearchResultList::sizeHint() const
{
    int height = 2 * frameWidth();
    // Seven matches give the height of the first five; an empty list keeps one line of text.
    for (int row = 0; row < qMin(count(), kVisibleRows); ++row)
        height += sizeHintForRow(row);
    if (count() == 0)
        height += fontMetrics().height();
    return QSize(QListView::sizeHint().width(), height);
}

} // namespace platform
