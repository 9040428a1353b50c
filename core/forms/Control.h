#pragma once

#include "core/forms/Types.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace platform {

class Form;
using Handler = std::function<void()>;

// Every control that lies on a form. Graphic controls (pictures, labels) are painted by
// their form in list order; windowed controls are widgets of their own above all of them.
class Control {
public:
    Control(Form& owner, QString name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return m_name; }
    Form& owner() const { return m_owner; }

    QRect bounds() const { return m_bounds; }
    // Applies the control's own rules: an AutoSize picture keeps its natural size, a label
    // fits its text, a control aligned to the client area ignores the request.
    void setBounds(const QRect& r);

    // A control that grows keeps its left and top and reaches the client area's right edge
    // (a strip across the window, at least as wide as laid out), or its right and bottom
    // edges (a page, which reflows to whatever the window gives it).
    enum class Growth { None, Width, WidthAndHeight };
    void setGrowth(Growth g);
    Growth growth() const { return m_growth; }
    // The box as laid out and scaled, before it grows to the client area; what scaling reads.
    QRect layoutBounds() const { return m_growth == Growth::None ? m_bounds : m_laidOut; }
    // The proportions a control aligned to the client area was laid out with.
    QSize laidOutSize() const { return m_laidOut.size(); }

    // A control cut to the client area shows only the part of its box that lies inside
    // it: its left and top stay, its right and bottom edges stop at the client area's.
    void setCutToClient(bool cut);
    bool cutToClient() const { return m_cutToClient; }
    // The box as the control's window takes it.
    QRect shownBounds() const;

    Align align() const { return m_align; }
    void setAlign(Align a);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Controls with a font of their own (labels, panels) take part in font scaling.
    virtual bool hasOwnFont() const { return false; }
    virtual Font font() const { return {}; }
    virtual void setFont(const Font&) { }

    virtual QWidget* widget() const { return nullptr; }
    bool isWindowed() const { return widget() != nullptr; }

    Cursor cursor() const { return m_cursor; }
    void setCursor(Cursor c);

    const QString& hint() const { return m_hint; }
    void setHint(const QString& h) { m_hint = h; }

    // What a screen reader calls a control that shows no text of its own (a picture).
    const QString& accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString& n) { m_accessibleName = n; }
    // Said after the control's name, where the name alone is the same as another's.
    const QString& spokenContext() const { return m_spokenContext; }
    void setSpokenContext(const QString& c) { m_spokenContext = c; }
    // Escape on the form does what a click on this control does.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool c) { m_cancel = c; }

    Handler onClick;
    Handler onDblClick;
    Handler onMouseMove;

    // Lays an alClient control over the form's client area again.
    void followClientArea();

    virtual void paint(QPainter&) const { }
    // What the control paints over, which may reach past its box (italic glyphs).
    virtual QRect paintedRect() const { return m_bounds; }

protected:
    virtual QRect constrain(const QRect& r) const { return r; }
    virtual void boundsChanged() { }
    virtual void visibilityChanged() { }
    void storeBounds(const QRect& r);
    void repaint() const;

private:
    Form& m_owner;
    QString m_name;
    QRect grown(const QRect& r) const;
    QRect m_bounds;
    QRect m_laidOut;
    Growth m_growth = Growth::None;
    Align m_align = Align::None;
    bool m_visible = true;
    bool m_cutToClient = false;
    Cursor m_cursor = Cursor::Default;
    QString m_hint;
    QString m_accessibleName;
    QString m_spokenContext;
    bool m_cancel = false;
};

class Picture final : public Control {
public:
    using Control::Control;
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    void setStretch(bool s);
    bool stretch() const { return m_stretch; }
    void setAutoSize(bool a);
    // A picture drawn at its own size (the back button, the pause picture) grows with its
    // screen: scaled by m/d with the rest of it.
    void scalePicture(int m, int d);
    // The size the picture is drawn at when it is not stretched.
    QSize drawnSize() const;
    void paint(QPainter& p) const override;
    // Where a stretched picture is drawn: its box, or for a backdrop a box of its laid-out
    // proportions that covers the client area.
    QRect coverRect() const;

protected:
    QRect constrain(const QRect& r) const override;

private:
    QImage m_image;
    bool m_stretch = false;
    bool m_autoSize = false;
    double m_scale = 1.0;
};

// A caption that always sizes itself to its text; its box is also where it can be clicked.
class Label final : public Control {
public:
    using Control::Control;
    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    bool hasOwnFont() const override { return true; }
    Font font() const override { return m_font; }
    void setFont(const Font& f) override;
    void setTransparent(bool t);
    bool transparent() const { return m_transparent; }
    void setWordWrap(bool w);
    void paint(QPainter& p) const override;
    QRect paintedRect() const override;

    // Re-measures the caption: the left and top stay, the box becomes the text's extent.
    void fitToText();

protected:
    QRect constrain(const QRect& r) const override;

private:
    QRect measured(const QRect& r) const;
    int overhang() const;
    QString m_caption;
    Font m_font;
    bool m_transparent = false;
    bool m_wordWrap = false;
    // The width the caption was last wrapped in. Painting wraps in it again: the measured
    // box is the widest line, and Qt breaks italic lines within that width differently.
    mutable int m_wrapWidth = 0;
};

} // namespace platform
