/*
 * Runs the icon's life from the first showing to the shutdown. ShowTrayIcon stores picture and
 * tip, then exports item and menu, or only announces the change if they are already on the bus.
 * Callbacks are tied to the private context g_Tray.mContext through InContext, so the panel's
 * requests are answered only while PumpTray or ShutdownTray turns it. The stored state outlives
 * failed exports and hidden icons, so a menu may be set before or after the icon is shown.
 */
#include "platform/tray/tray_icon.h"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/os/environment.h"
#include "platform/tray/state.h"
#include "platform/tray/tray_bus.h"

namespace tray {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

// The session bus the desktop gives: its address, or the user's bus socket. The bus is never
// started on the program's behalf.
std::string SessionBusAddress() {
    std::string address = os::EnvironmentValue("DBUS_SESSION_BUS_ADDRESS").value_or("");
    // A variable that is set but empty counts as missing, and the socket is tried next.
    if (!address.empty()) return address;
    std::string runtime = os::EnvironmentValue("XDG_RUNTIME_DIR").value_or("");
    if (!runtime.empty()) {
        std::string socket = runtime + "/bus";
        struct stat info{};
        // Only an existing socket is offered, so a missing one is reported as no bus and not as a
        // failed connection.
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

void Say(const char* text) {
    std::fprintf(stderr, "kavori: %s\n", text);
    std::fflush(stderr);
}

bool Connect() {
    if (g_Tray.mTriedBus) return g_Tray.mConnection != nullptr;
    // Set before the attempt, so a failure is reported once and later showings do not try again
    // until ShutdownTray clears the flag.
    g_Tray.mTriedBus = true;
    std::string address = SessionBusAddress();
    if (address.empty()) {
        Say("there is no session bus, so the notification-area icon is not shown");
        return false;
    }
    GError* error = nullptr;
    // The message-bus flag makes GIO introduce itself to the bus and get a unique name, without
    // which it could not own or watch names.
    g_Tray.mConnection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (g_Tray.mConnection == nullptr) {
        std::fprintf(stderr, "kavori: the session bus cannot be reached (%s), so the notification-area icon is not shown\n",
                     error != nullptr ? error->message : "no reason given");
        if (error != nullptr) g_error_free(error);
        return false;
    }
    // Losing the bus must not end the program, which GIO does for connections with this setting
    // on.
    g_dbus_connection_set_exit_on_close(g_Tray.mConnection, FALSE);
    // Made only after the connection succeeded, so PumpTray and SetTrayMenu can take a null
    // context to mean that there is no bus.
    g_Tray.mContext = g_main_context_new();
    return true;
}

// Only success matters: the reply's content is dropped, and a refusal is printed while the icon
// stays exported.
void Registered(GObject* source, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply != nullptr) g_variant_unref(reply);
    if (error == nullptr) return;
    std::fprintf(stderr, "kavori: the panel refused the notification-area icon (%s)\n", error->message);
    g_error_free(error);
}

// A panel that watches for items (now or later) is told of the icon.
void WatcherAppeared(GDBusConnection* connection, const gchar*, const gchar* owner, gpointer) {
    // Runs again whenever the watcher gets a new owner, so a restarted panel learns of the icon
    // too. The call does not wait; Registered receives the outcome.
    g_dbus_connection_call(connection, owner, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
                           g_variant_new("(s)", g_Tray.mServiceName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, &Registered, nullptr);
}

void WatcherVanished(GDBusConnection*, const gchar*, gpointer) {
    // The watch also reports a watcher that is absent from the start, and one may come and go many
    // times; the message is printed once.
    if (g_Tray.mToldNoWatcher) return;
    g_Tray.mToldNoWatcher = true;
    Say("no panel on the session bus shows notification-area icons; the icon waits for one");
}

// Runs the registrations' callbacks in our own context, which PumpTray turns.
struct InContext {
    // Needs an existing context, since null would mean the default one. The destructor pops it on
    // each way out of the scope, which keeps push and pop paired.
    InContext() { g_main_context_push_thread_default(g_Tray.mContext); }
    ~InContext() { g_main_context_pop_thread_default(g_Tray.mContext); }
    InContext(const InContext&) = delete;
    InContext& operator=(const InContext&) = delete;
};

void Export() {
    // Connect has to come before InContext, because it creates the context. An icon already
    // exported is left as it is.
    if (g_Tray.mItemObject != 0 || !Connect()) return;
    InContext context;
    // The table must be filled before the menu can be asked for, so the root is there for the
    // first layout request.
    RebuildMenuEntries();
    if (!ExportItem() || !ExportMenu()) {
        // Either object may have been registered before the failure; each function skips one that
        // was not.
        UnexportItem();
        UnexportMenu();
        Say("the notification-area icon cannot be put on the session bus");
        return;
    }
    // In process 4242 the first showing is named "org.kde.StatusNotifierItem-4242-1" and the next
    // ends in "-2".
    g_Tray.mServiceName =
        "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++g_Tray.mInstance);
    g_Tray.mOwnedName = g_bus_own_name_on_connection(g_Tray.mConnection, g_Tray.mServiceName.c_str(),
                                                     G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
    // Started after the name is requested, because WatcherAppeared sends that name to the panel.
    g_Tray.mWatcherWatch = g_bus_watch_name_on_connection(g_Tray.mConnection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                          &WatcherAppeared, &WatcherVanished, nullptr, nullptr);
}

void Unexport() {
    if (g_Tray.mConnection == nullptr) return;
    InContext context;
    // The watch ends first, so a panel appearing now is not told of an icon that is going away.
    if (g_Tray.mWatcherWatch != 0) g_bus_unwatch_name(g_Tray.mWatcherWatch);
    if (g_Tray.mOwnedName != 0) g_bus_unown_name(g_Tray.mOwnedName);
    g_Tray.mWatcherWatch = g_Tray.mOwnedName = 0;
    UnexportItem();
    UnexportMenu();
    // Messages still queued are written out now, as the caller may not pump again.
    g_dbus_connection_flush_sync(g_Tray.mConnection, nullptr, nullptr);
}

}  // namespace

void ShowTrayIcon(const std::optional<IconPicture>& picture, std::string_view tipUtf8) {
    g_Tray.mPicture = picture;
    // Picture and tip are stored before the export, so the panel's first read finds them.
    g_Tray.mTip = std::string(tipUtf8);
    bool wasShown = g_Tray.mShown;
    g_Tray.mShown = true;
    // If an earlier export failed, the item is still unregistered and this showing tries the
    // export again.
    if (wasShown && g_Tray.mItemObject != 0) {
        InContext context;
        AnnounceItemChanged();
        return;
    }
    Export();
}

void RemoveTrayIcon() {
    if (!g_Tray.mShown) return;
    g_Tray.mShown = false;
    Unexport();
}

bool TrayIconShown() { return g_Tray.mShown; }

void SetTrayMenu(const ui::Menu& menu) {
    g_Tray.mMenu = menu;
    if (g_Tray.mContext == nullptr) {
        // The entries point into the menu just replaced, so they are dropped here; Export builds
        // new ones once there is a bus.
        g_Tray.mEntries.clear();
        return;
    }
    InContext context;
    // With the icon hidden but the bus connected this only renews the table; with the menu
    // exported it also signals the panel.
    RebuildMenuEntries();
}

void PumpTray() {
    if (g_Tray.mContext == nullptr) return;
    // FALSE keeps each turn from blocking: the loop handles what is ready and stops when nothing
    // is left.
    while (g_main_context_iteration(g_Tray.mContext, FALSE)) {
    }
}

void ShutdownTray() {
    // Comes first because taking the objects and the name off the bus needs the open connection.
    RemoveTrayIcon();
    if (g_Tray.mConnection != nullptr) {
        g_dbus_connection_close_sync(g_Tray.mConnection, nullptr, nullptr);
        g_object_unref(g_Tray.mConnection);
    }
    g_Tray.mConnection = nullptr;
    if (g_Tray.mContext != nullptr) {
        // Callbacks still queued for the context go with it.
        while (g_main_context_iteration(g_Tray.mContext, FALSE)) {
        }
        g_main_context_unref(g_Tray.mContext);
    }
    g_Tray.mContext = nullptr;
    // Lets a later showing look for the bus and connect again.
    g_Tray.mTriedBus = false;
}

}  // namespace tray
