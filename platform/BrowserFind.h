#pragma once

#include <QFrame>
#include <QPointer>
#include <QWebEnginePage>

class QLabel;
class QLineEdit;
class QToolButton;
class QWebEngineFindTextResult;
class QWebEngineView;

namespace platform {

// The find field a browser gives on Ctrl+F: a small bar over the view's top right corner.
// It is a child of the view laid over the page, so it takes no room from the screen.
class BrowserFindBar final : public QFrame {
    Q_OBJECT
public:
    explicit BrowserFindBar(QWebEngineView* view);

    // Shows the bar with its text selected, ready for typing.
    void open();
    // Hides the bar and takes the highlight off the page.
    void dismiss();
    void findNext();
    void findPrevious();

    QLineEdit* field() const { return m_field; }
    // Whether the last search of a non-empty text found nothing.
    bool noHit() const { return m_noHit; }
    // Lays the bar over the view's corner again.
    void place();

signals:
    // Each answer to a search: how many hits the page holds and which one is current.
    void searched(int matches, int active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find(QWebEnginePage::FindFlags flags);
    void showResult(const QWebEngineFindTextResult& result);
    void setNoHit(bool noHit);

    QPointer<QWebEngineView> m_view;
    QLineEdit* m_field;
    QLabel* m_count;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_close;
    // Only the answer to the latest request counts; earlier ones may still arrive.
    int m_request = 0;
    bool m_noHit = false;
};

} // namespace platform
