#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class QPrintDialog;
class QPrinter;
class QWebEngineView;
class QWidget;

namespace platform {

class BrowserFindBar;

// What a reader expects of any browser view, and what the embedded engine does not give
// on its own: a context menu (back, forward, reload, select all, copy, print), Ctrl+F to
// find in the page (Ctrl+Shift+F in the whole textbook), Ctrl with the wheel or +, -, 0 to
// zoom, and Alt+arrows and the mouse's side buttons for the history. Every browser view
// of the program has one.
class BrowserComforts final : public QObject {
    Q_OBJECT
public:
    explicit BrowserComforts(QWebEngineView* view);
    ~BrowserComforts() override;

    // The context menu for the page as it is now; the caller owns it.
    QMenu* createContextMenu(QWidget* parent);
    BrowserFindBar* findBar() const;

    // The reader's text size, in steps as browsers take them, 25 % to 500 %: one for every
    // page of the textbook, held for the rest of the run.
    qreal zoomFactor() const;
    void zoomIn();
    void zoomOut();
    void resetZoom();
    // What the page is drawn at: the display's factor times the reader's text size.
    qreal pageZoom() const;

    // Asks for a printer with the platform's print dialog, then prints the page on it.
    void showPrintDialog();
    // Prints the page on a printer that is already set up (a PDF file, say). The printer
    // is kept until printing ends, when printFinished comes; false if a print is running.
    bool print(std::unique_ptr<QPrinter> printer);
    bool isPrinting() const { return m_printer != nullptr; }

signals:
    void printFinished(bool success);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchChild(QObject* child);
    void stepZoom(int steps);
    static void setTextSize(qreal zoom);
    void applyZoom();
    void printDone(bool success);

    QPointer<QWebEngineView> m_view;
    QPointer<BrowserFindBar> m_findBar; // a child of the view; goes with this object
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintDialog> m_dialog;
    std::unique_ptr<QPrinter> m_dialogPrinter;
    // A touch pad turns the wheel by fractions of a notch; whole notches zoom.
    int m_wheelZoom = 0;
    // The display's factor, as it was when the view was made.
    qreal m_displayZoom = 1.0;
};

} // namespace platform
