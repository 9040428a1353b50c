#pragma once

#include "core/forms/Control.h"
#include "core/forms/Types.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QWidget>
#include <memory>
#include <vector>

class QMenuBar;
class QScrollArea;

namespace platform {

class Application;
class Canvas;
class FocusRing;

// A screen's window. Its client area is a canvas on which the graphic controls are
// painted in list order; windowed controls are children of that canvas.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    const QString& name() const { return m_name; }

    // Window properties, as laid out.
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setBorderStyle(BorderStyle style, bool minimizeBox = true);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setFormAlign(Align a) { m_formAlign = a; }
    Align formAlign() const { return m_formAlign; }
    void setColor(ColorName c);
    ColorName color() const { return m_color; }
    void setScreenFont(const Font& f) { m_screenFont = f; }
    const Font& screenFont() const { return m_screenFont; }
    // Designed position of the window's frame on the desktop.
    void setDesignedPosition(const QPoint& p);
    QPoint designedPosition() const { return m_designedPosition; }
    void setClientSize(const QSize& s);
    QSize clientSize() const { return m_clientSize; }
    // The outer size, frame included (the one screen laid out that way keeps it).
    void setOuterSize(const QSize& s);
    bool hasOuterSize() const { return m_outerSize.isValid(); }
    QSize outerSize() const { return m_outerSize; }
    // A screen that fills the work area but that the reader may also size and tile beside
    // another program, down to this client size; empty: its size is the program's alone.
    void setUserResizable(const QSize& minimumClient);
    bool userResizable() const { return m_minimumClient.isValid(); }
    // The reader has sized or tiled the window: the align rule leaves it where it is until
    // it is maximised again.
    bool userSized() const { return m_userSized; }
    // Scroll bars appear when the client area is smaller than what the controls need.
    void setAutoScroll(bool on);
    bool autoScroll() const { return m_scroll != nullptr; }
    QSize scrollRange() const;

    QMenuBar* menuBar();
    bool hasMenuBar() const { return m_menuBar != nullptr; }
    void addMenuItem(const QString& name, const QString& caption, Handler onClick);

    // Controls, in painting order.
    template <class T> T& add(const QString& controlName)
    {
        auto c = std::make_unique<T>(*this, controlName);
        T& ref = *c;
        m_controls.push_back(std::move(c));
        controlAdded(ref);
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* find(const QString& controlName) const;
    template <class T> T* findAs(const QString& controlName) const
    {
        return dynamic_cast<T*>(find(controlName));
    }

    // The client area the controls lie on (the scrollable area on a scrolling form).
    QWidget* clientWidget() const;
    QRect clientRect() const;

    // Visibility as the screens use it: showing a hidden form displays it modelessly and
    // activates it; showing a visible one does nothing; hiding the active form activates
    // the program's next visible window.
    void setShown(bool shown);
    bool isShown() const { return isVisible(); }
    // What the close box, Alt+F4 and back buttons do: hide, or end the program for the
    // main window.
    void closeScreen();
    bool isMinimizedState() const { return windowState() & Qt::WindowMinimized; }
    void setMinimizedState(bool minimized);

    // Sets the window's rectangle, frame included.
    void placeFrame(const QRect& frameRect);
    QMargins frameMarginsKnown() const;

    // The topmost visible graphic control whose box holds the point (client coordinates).
    Control* controlAt(const QPoint& clientPos) const;

    // The keyboard's way through the graphic controls.
    FocusRing& focusRing() const { return *m_focus; }

signals:
    // Sent just before the window is mapped, while it is still hidden.
    void aboutToShow();
    void shownChanged(bool shown);
    void clientAreaChanged();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    friend class Control;
    void controlAdded(Control& c);
    void controlBoundsChanged(Control& c);
    void layoutClient();
    void applyFrame(const QRect& frameRect);
    void settlePendingFrame();
    void applySizePolicy();
    int menuHeight() const;
    void fitClientAlignedControls();

    QString m_name;
    BorderStyle m_borderStyle = BorderStyle::Sizeable;
    bool m_minimizeBox = true;
    Align m_formAlign = Align::None;
    ColorName m_color = ColorName::BtnFace;
    Font m_screenFont;
    QPoint m_designedPosition;
    QSize m_clientSize{100, 100};
    QSize m_outerSize;
    bool m_outerSizeFramed = false;
    QSize m_minimumClient;
    bool m_userSized = false;
    QElapsedTimer m_restoredAt;
    QMenuBar* m_menuBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    Canvas* m_canvas = nullptr;
    std::unique_ptr<FocusRing> m_focus;
    std::vector<std::unique_ptr<Control>> m_controls;
    QSize m_lastClientSize;
    QRect m_pendingFrame;
    bool m_placing = false;
};

} // namespace platform
