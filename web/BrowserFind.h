#pragma once

#include <QFrame>
#include <QPointer>
#include <QWebEnginePage>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QWebEngineFindTextResult;
class QWebEngineView;

namespace platform {

class SearchResultList;

// The find field a browser gives on Ctrl+F: a small bar over the view's top right corner.
// It is a child of the view laid over the page, so it takes no room from the screen.
// Where the program has a search of the whole textbook, the bar offers it as a second
// scope (Ctrl+Shift+F): the matches are listed under the field, and the one chosen is
// shown by the screen that owns it.
class BrowserFindBar final : public QFrame {
    Q_OBJECT
public:
    explicit BrowserFindBar(QWebEngineView* view);

    // Shows the bar with its text selected, ready for typing, to find in the page.
    void open();
    // The same, to search the whole textbook (the page's scope where there is no search).
    void openTextbook();
    // Shows the bar finding the text in the page.
    void findInPage(const QString& text);
    // Hides the bar and takes the highlight off the page.
    void dismiss();
    void findNext();
    void findPrevious();

    QLineEdit* field() const { return m_field; }
    // Whether the last search of a non-empty text found nothing.
    bool noHit() const { return m_noHit; }
    // Lays the bar over the view's corner again.
    void place();
    bool textbookScope() const { return m_textbook; }
    // Made when the bar first opens with a search installed.
    SearchResultList* results() const { return m_results; }
    // A search of the textbook typed before its pages are read waits for them.
    bool isWaiting() const { return m_waiting; }

signals:
    // Each answer to a search: how many hits the page holds and which one is current.
    void searched(int matches, int active);
    // Each list of matches of the whole textbook, once it is shown.
    void listed(int matches);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find(QWebEnginePage::FindFlags flags);
    void showResult(const QWebEngineFindTextResult& result);
    void setNoHit(bool noHit);
    void addScopeParts();
    void setScope(bool textbook);
    void openIn(bool textbook);
    void searchTextbook();
    void choose(int id);

    QPointer<QWebEngineView> m_view;
    QLineEdit* m_field;
    QLabel* m_count;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_close;
    QHBoxLayout* m_row;
    // The second scope's parts, made when the bar first opens with a search installed.
    QComboBox* m_scope = nullptr;
    QProgressBar* m_busy = nullptr;
    SearchResultList* m_results = nullptr;
    // Only the answer to the latest request counts; earlier ones may still arrive.
    int m_request = 0;
    // The whole textbook's search last asked; an answer to an older one is dropped.
    quint64 m_textbookRequest = 0;
    bool m_noHit = false;
    bool m_textbook = false;
    bool m_waiting = false;
};

} // namespace platform
