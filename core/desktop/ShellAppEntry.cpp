#include "core/desktop/ShellAppEntry.h"

#include "core/desktop/Application.h"
#include "core/desktop/TaskbarEntry.h"
#include "core/desktop/X11.h"
#include "core/forms/Form.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <dlfcn.h>

// GLib's headers use the word the toolkit takes for its signal sections.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform {

namespace {
constexpr char QuitAction[] = "quit";
constexpr char ActionsPath[] = "/ru/textbook3d/textbook3d";

template <typename F> bool resolve(void* library, const char* name, F*& f)
{
    f = reinterpret_cast<F*>(dlsym(library, name));
    return f != nullptr;
}
} // namespace

// The session bus as GLib's D-Bus library sees it. The shell reads the program's actions
// through GLib's own action-group protocol, which that library exports as the shell expects
// it; it is loaded only on the desktop that asks for it, so that start-up elsewhere does
// not pay for it. Its calls are answered in GLib's default main context, which the
// toolkit's event loop runs.
struct ShellAppEntry::Bus {
    decltype(&g_bus_get_sync) busGet = nullptr;
    decltype(&g_dbus_connection_get_unique_name) uniqueName = nullptr;
    decltype(&g_dbus_connection_set_exit_on_close) setExitOnClose = nullptr;
    decltype(&g_simple_action_group_new) newGroup = nullptr;
    decltype(&g_simple_action_new) newAction = nullptr;
    decltype(&g_action_map_add_action) addAction = nullptr;
    decltype(&g_signal_connect_data) connectSignal = nullptr;
    decltype(&g_dbus_connection_export_action_group) exportGroup = nullptr;
    decltype(&g_dbus_connection_unexport_action_group) unexportGroup = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    GDBusConnection* connection = nullptr;
    GSimpleActionGroup* group = nullptr;
    guint exportId = 0;

    bool load(void* gio)
    {
        return resolve(gio, "g_bus_get_sync", busGet)
            && resolve(gio, "g_dbus_connection_get_unique_name", uniqueName)
            && resolve(gio, "g_dbus_connection_set_exit_on_close", setExitOnClose)
            && resolve(gio, "g_simple_action_group_new", newGroup)
            && resolve(gio, "g_simple_action_new", newAction)
            && resolve(gio, "g_action_map_add_action", addAction)
            && resolve(gio, "g_signal_connect_data", connectSignal)
            && resolve(gio, "g_dbus_connection_export_action_group", exportGroup)
            && resolve(gio, "g_dbus_connection_unexport_action_group", unexportGroup)
            && resolve(gio, "g_object_unref", unref) && resolve(gio, "g_error_free", freeError);
    }

    ~Bus()
    {
        if (exportId)
            unexportGroup(connection, exportId);
        if (group)
            unref(group);
        if (connection)
            unref(connection);
    }
};

ShellAppEntry::ShellAppEntry(Application& app)
    : m_app(app)
{
}

ShellAppEntry::~ShellAppEntry() = default;

void ShellAppEntry::screenAboutToShow(Form& form)
{
    if (!m_busName.isEmpty()) {
        // The shell takes the actions from the first window of the program that names them.
        setWindowText(form.winId(), "_GTK_UNIQUE_BUS_NAME", m_busName);
        setWindowText(form.winId(), "_GTK_APPLICATION_OBJECT_PATH", ActionsPath);
        return;
    }
    // Published once the first screen (the splash card) is on its way, so that the card
    // does not wait for the bus.
    if (!m_publishing) {
        m_publishing = true;
        QTimer::singleShot(0, this, &ShellAppEntry::publish);
    }
}

void ShellAppEntry::publish()
{
    // Calls to the actions would never be answered by an event loop that does not run
    // GLib's main context.
    const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (!loop || !loop->inherits("QEventDispatcherGlib"))
        return;
    void* gio = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!gio)
        return;
    auto bus = std::make_unique<Bus>();
    if (!bus->load(gio))
        return;
    GError* error = nullptr;
    bus->connection = bus->busGet(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus->connection) {
        if (error)
            bus->freeError(error);
        return;
    }
    // The library would end the process should the bus go away; the program goes on.
    bus->setExitOnClose(bus->connection, FALSE);
    bus->group = bus->newGroup();
    GSimpleAction* quit = bus->newAction(QuitAction, nullptr);
    auto onQuit = +[](GSimpleAction*, GVariant*, gpointer data) {
        auto* app = static_cast<Application*>(data);
        QMetaObject::invokeMethod(
            app, [app] { app->terminate(); }, Qt::QueuedConnection);
    };
    bus->connectSignal(
        quit, "activate", reinterpret_cast<GCallback>(onQuit), &m_app, nullptr, GConnectFlags(0));
    bus->addAction(reinterpret_cast<GActionMap*>(bus->group), reinterpret_cast<GAction*>(quit));
    bus->unref(quit);
    bus->exportId = bus->exportGroup(
        bus->connection, ActionsPath, reinterpret_cast<GActionGroup*>(bus->group), &error);
    if (!bus->exportId) {
        if (error)
            bus->freeError(error);
        return;
    }
    m_busName = bus->uniqueName(bus->connection);
    m_bus = std::move(bus);
    // The screens already on the desktop name the actions too.
    for (Form* f : m_app.forms())
        if (f->isShown())
            screenAboutToShow(*f);
}

std::unique_ptr<ProgramEntry> makeProgramEntry(Application& app, const QString& windowManager)
{
    if (windowManager == QLatin1String("GNOME Shell"))
        return std::make_unique<ShellAppEntry>(app);
    return std::make_unique<TaskbarEntry>(app);
}

} // namespace platform
