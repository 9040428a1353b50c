/*
 * Gives screen readers a tree for controls and buttons that are painted inside one widget and have
 * no widget of their own. Exposing a widget puts a host for it into a shared map; the factory
 * finds the host there when Qt asks for the widget's interface, and that interface asks the host
 * for a fresh list of items instead of keeping one. Presses go the other way, from an item through
 * its host to the event loop. The map holds plain addresses and only forget removes an entry, so
 * it belongs to the end of an exposed widget's life.
 */
#include "core/forms/Accessibility.h"

#include "core/desktop/Application.h"
#include "core/forms/FocusRing.h"
#include "core/forms/Form.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::accessibility {

namespace {

// One painted thing as the tree shows it.
struct Item {
    // A control's address on a canvas, a button's number on a bar; an item is found again by it in
    // each new list.
    const void* key; // stays the same for the item's life
    QString name;
    QString description;
    QAccessible::Role role;
    QRect rect; // in the widget's coordinates
    bool enabled = true;
    bool focusable = false;
    bool focused = false;
};

// A widget that paints accessible things of its own.
class Host {
public:
    virtual ~Host() = default;
    virtual std::vector<Item> items() const = 0;
    virtual void press(const void* key) = 0;
};

// Keyed by the widget as an object: the tree asks about objects that may be half taken
// apart, and only the address is compared.
std::map<const QObject*, std::unique_ptr<Host>>& hosts()
{
    static std::map<const QObject*, std::unique_ptr<Host>> h;
    return h;
}

Host* hostOf(const QObject* w)
{
    auto it = hosts().find(w);
    return it == hosts().end() ? nullptr : it->second.get();
}

// A click comes from the event loop, not from inside the screen reader's request: a
// handler may show a message box and wait for it.
void later(QWidget* w, std::function<void()> f)
{
    // The widget is the timer's context: if it is destroyed first, the call is dropped.
    QTimer::singleShot(0, w, std::move(f));
}

// Lists a form's controls in the form's own order, focus stops as buttons and the remaining
// visible labels as static text.
class CanvasHost final : public Host {
public:
    CanvasHost(QWidget* canvas, Form* form)
        : m_canvas(canvas)
        , m_form(form)
    {
    }

    std::vector<Item> items() const override
    {
        std::vector<Item> out;
        const FocusRing& ring = m_form->focusRing();
        const std::vector<Control*> stops = ring.stops();
        auto isStop = [&](const Control* c) {
            return std::find(stops.begin(), stops.end(), c) != stops.end();
        };
        // The ring's current control counts as focused only while the canvas has the keyboard
        // focus; otherwise no item reports it.
        const Control* focused = m_canvas->hasFocus() ? ring.current() : nullptr;
        for (const auto& owned : m_form->controls()) {
            const Control* c = owned.get();
            // HostInterface adds the canvas's child widgets after these items, so a control with a
            // widget there would otherwise be listed twice.
            if (c->isWindowed())
                continue;
            const auto* label = dynamic_cast<const Label*>(c);
            const bool stop = isStop(c);
            // A stop is listed whatever its type and even when hidden. Anything else must be a
            // visible label that neither doubles a hidden stop nor shadows an item already in the
            // list, so the first caption of a shadowed pair is the one kept.
            if (!stop
                && (!label || !c->isVisible() || standIn(stops, *label) || shadowOf(out, *label)))
                continue;
            out.push_back(
                {c, nameOf(*c), c->hint(), stop ? QAccessible::Button : QAccessible::StaticText,
                    c->bounds(), true, stop, c == focused});
        }
        return out;
    }

    void press(const void* key) override
    {
        // The key is only compared with the controls the form has now, so one that matches none of
        // them does nothing.
        for (const auto& owned : m_form->controls())
            if (owned.get() == key && m_form->focusRing().isStop(*owned)) {
                // The form may be gone, or the control no longer a stop, by the time the event
                // loop gets here; both are checked again.
                later(m_canvas, [form = QPointer<Form>(m_form), c = owned.get()] {
                    if (form && form->focusRing().isStop(*c))
                        Application::instance().run(c->onClick);
                });
                return;
            }
    }

private:
    // The visible half of a hover pair whose clickable half is a stop: one button, not two.
    static bool standIn(const std::vector<Control*>& stops, const Label& visible)
    {
        for (const Control* s : stops) {
            const auto* l = dynamic_cast<const Label*>(s);
            // Only a hidden stop with the same bounds and caption counts. That stop is in the list
            // as the button, so leaving out its visible twin loses nothing.
            if (l && l != &visible && !l->isVisible() && l->bounds() == visible.bounds()
                && l->caption() == visible.caption())
                return true;
        }
        return false;
    }

    // The second caption of a shadowed title, a few pixels off the first: read once.
    static bool shadowOf(const std::vector<Item>& before, const Label& l)
    {
        // The allowed shift grows with the label: 40 pixels high allows 10, while 12 high would
        // give 3 and so gets the minimum of 4.
        const int offset = qMax(4, l.bounds().height() / 4);
        const QString name = nameOf(l);
        // Names are compared with their spoken context, and only against static text: a button of
        // the same name does not silence a label.
        for (const Item& i : before)
            if (i.role == QAccessible::StaticText && i.name == name
                && qAbs(i.rect.left() - l.bounds().left()) <= offset
                && qAbs(i.rect.top() - l.bounds().top()) <= offset)
                return true;
        return false;
    }

    QWidget* m_canvas;
    Form* m_form;
};

class BarHost final : public Host {
public:
    BarHost(QWidget* bar, ButtonBar buttons)
        : m_bar(bar)
        , m_buttons(std::move(buttons))
    {
    }

    std::vector<Item> items() const override
    {
        std::vector<Item> out;
        // Focusable and focused keep their defaults, so a bar's buttons never report the focus.
        for (const PaintedButton& b : m_buttons.buttons())
            // The button's key as the item's: compared, never dereferenced.
            // NOLINTNEXTLINE(performance-no-int-to-ptr)
            out.push_back({reinterpret_cast<const void*>(quintptr(b.key)), b.name, {},
                QAccessible::Button, b.rect, b.enabled});
        return out;
    }

    void press(const void* key) override
    {
        // Undoes the cast made in items(): the pointer carries the button's number, not an
        // address.
        const int k = int(quintptr(key));
        // Forgetting the bar or exposing it again destroys this host while a press may still be
        // queued. The map is therefore asked whether this host is still the bar's before any
        // member is touched.
        later(m_bar, [bar = QPointer<QWidget>(m_bar), this, k] {
            if (bar && hostOf(bar) == this)
                m_buttons.press(k);
        });
    }

private:
    QWidget* m_bar;
    ButtonBar m_buttons;
};

// One painted item in the tree. It stores only the widget and the key and looks the rest up when
// asked, so an item that has left the list turns invalid instead of reporting old data.
class ItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemInterface(QWidget* widget, const void* key)
        : m_widget(widget)
        , m_key(key)
    {
    }

    std::optional<Item> item() const
    {
        if (!m_widget)
            return std::nullopt;
        // Builds the host's whole list for one item, so callers fetch it once and read all they
        // need from that copy.
        if (Host* h = hostOf(m_widget))
            for (Item& i : h->items())
                if (i.key == m_key)
                    return i;
        return std::nullopt;
    }

    bool isValid() const override { return item().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_widget ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_widget ? QAccessible::queryAccessibleInterface(m_widget) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const auto i = item();
        if (!i)
            return {};
        switch (t) {
        case QAccessible::Name:
            return i->name;
        case QAccessible::Description:
            return i->description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        const auto i = item();
        if (!i || !m_widget)
            return {};
        // Items are placed in the widget's coordinates, while the tree is asked for screen
        // coordinates.
        return QRect(m_widget->mapToGlobal(i->rect.topLeft()), i->rect.size());
    }

    QAccessible::Role role() const override
    {
        const auto i = item();
        return i ? i->role : QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto i = item();
        if (!i) {
            s.invalid = true;
            return s;
        }
        s.disabled = !i->enabled;
        s.focusable = i->focusable;
        s.focused = i->focused;
        // Taken from the widget, not the control: a stop can be a hidden label whose visible twin
        // was left out, and it must still be reachable.
        s.invisible = !m_widget->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller turns the void pointer straight back into the action interface, so it must
        // point at that base and not at the start of the object. Static text and vanished items
        // offer no actions.
        if (t == QAccessible::ActionInterface && role() == QAccessible::Button)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        const auto i = item();
        return i && i->role == QAccessible::Button && i->enabled ? QStringList{pressAction()}
                                                                 : QStringList{};
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !m_widget)
            return;
        // The host queues the click, so this returns before the handler has run.
        if (Host* h = hostOf(m_widget))
            h->press(m_key);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    const void* m_key;
};

// The widget with its painted things first, then its child widgets.
class HostInterface final : public QAccessibleWidget {
public:
    HostInterface(QWidget* w, QAccessible::Role role)
        : QAccessibleWidget(w, role)
    {
    }

    ~HostInterface() override
    {
        // Items have no QObject whose end would take them out of Qt's cache, so they are deleted
        // here. Qt may have dropped one already, hence the lookup by id first.
        for (const auto& [key, id] : m_ids)
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }

    std::vector<Item> items() const
    {
        Host* h = hostOf(widget());
        // Once the host is forgotten the list is empty and only the child widgets remain.
        return h ? h->items() : std::vector<Item>{};
    }

    int childCount() const override
    {
        return int(items().size()) + QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        const auto list = items();
        if (index < 0)
            return nullptr;
        // With 3 painted items and 2 child widgets, indexes 0 to 2 are the items, and 3 and 4
        // become 0 and 1 for the base class.
        if (index >= int(list.size()))
            return QAccessibleWidget::child(index - int(list.size()));
        const void* key = list[size_t(index)].key;
        // The same key gives the same interface even after its index has changed; indexOfChild
        // relies on this when it compares pointers. A new one is made only if the key is new or Qt
        // no longer knows the id.
        auto it = m_ids.find(key);
        if (it != m_ids.end())
            if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second))
                return i;
        auto* made = new ItemInterface(widget(), key);
        m_ids[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (const auto* item = dynamic_cast<const ItemInterface*>(c)) {
            const auto list = items();
            for (size_t i = 0; i < list.size(); ++i)
                if (child(int(i)) == item)
                    return int(i);
            return -1;
        }
        const int i = QAccessibleWidget::indexOfChild(c);
        // The base class's -1 must not be shifted, or an unknown child would get the index of a
        // real one.
        return i < 0 ? -1 : i + int(items().size());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const auto list = items();
        // Searched backwards, so where rectangles overlap the later item wins; child widgets are
        // tried only where no item lies.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].rect.contains(local))
                return child(int(i));
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface* focusChild() const override
    {
        const auto list = items();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].focused)
                return child(int(i));
        return QAccessibleWidget::focusChild();
    }

private:
    mutable std::map<const void*, QAccessible::Id> m_ids;
};

// The program as the tree's root: its windows, less those the window system never had. The
// engine draws every page through a window of its own that stays off the screen; a screen
// reader would list each as an empty "Offscreen" window.
class ProgramInterface final : public QAccessibleApplication {
public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto w = windows();
        return index >= 0 && index < int(w.size()) ? w[size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto w = windows();
        const auto it = std::find(w.begin(), w.end(), child);
        return it == w.end() ? -1 : int(it - w.begin());
    }

private:
    static std::vector<QAccessibleInterface*> windows()
    {
        std::vector<QAccessibleInterface*> out;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            // A window has no handle until its platform window is created, which is what tells the
            // engine's windows from real ones.
            if (w->type() == Qt::Popup || w->type() == Qt::Desktop || !w->handle())
                continue;
            if (QAccessibleInterface* root = w->accessibleRoot(); root && root->object())
                out.push_back(root);
        }
        return out;
    }
};

// Qt keeps the interface it gets for an object, so a widget has to be exposed before it is first
// asked about. A null answer leaves the object to Qt's other factories.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (object == QCoreApplication::instance())
        return new ProgramInterface;
    Host* h = hostOf(object);
    if (!h)
        return nullptr;
    // Only the expose functions fill the map, and they take widgets, so an object found there is
    // one.
    auto* w = static_cast<QWidget*>(object);
    return new HostInterface(
        w, dynamic_cast<BarHost*>(h) ? QAccessible::ToolBar : QAccessible::Client);
}

void install()
{
    // The static's initialiser runs once, so the factory is installed with the first exposed
    // widget and not again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace

void exposeCanvas(QWidget* canvas, Form* form)
{
    install();
    // Exposing a widget again replaces its host and destroys the old one.
    hosts()[canvas] = std::make_unique<CanvasHost>(canvas, form);
}

void exposeButtonBar(QWidget* bar, ButtonBar buttons)
{
    install();
    hosts()[bar] = std::make_unique<BarHost>(bar, std::move(buttons));
}

void forget(QWidget* widget)
{
    hosts().erase(widget);
}

void focusMoved(Form& form, const Control* control)
{
    // Checked first, so that no list is built when nobody is listening.
    if (!control || !QAccessible::isActive())
        return;
    QWidget* canvas = form.clientWidget();
    if (!canvas->hasFocus())
        return;
    Host* h = hostOf(canvas);
    if (!h)
        return;
    const auto list = h->items();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].key == control) {
            QAccessibleEvent e(canvas, QAccessible::Focus);
            // The position in the host's list is also the child index, because HostInterface puts
            // painted items before child widgets. A control that is not listed sends no event.
            e.setChild(int(i));
            QAccessible::updateAccessibility(&e);
            return;
        }
}

namespace {
QString ownName(const Control& c)
{
    // A label goes by its caption even when that is empty; its line breaks and runs of spaces
    // become single spaces. Other controls fall back from the accessible name to the hint.
    if (const auto* l = dynamic_cast<const Label*>(&c))
        return l->caption().simplified();
    if (!c.accessibleName().isEmpty())
        return c.accessibleName();
    return c.hint();
}
} // namespace

QString nameOf(const Control& c)
{
    QString name = ownName(c);
    if (c.spokenContext().isEmpty())
        return name;
    // A control named "Next" with the context "page 3" is read as "Next, page 3".
    return name + QStringLiteral(", ") + c.spokenContext();
}

} // namespace platform::accessibility
