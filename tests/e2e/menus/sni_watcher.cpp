// A panel that watches for notification-area icons, for the icon's tests: it owns
// org.kde.StatusNotifierWatcher on the session bus, and when an item registers it prints the
// item's properties and its menu's layout, then acts as a player would:
//   sni_watcher --click LABEL       an item of the icon's menu chosen
//   sni_watcher --context-menu      a right click on the icon (the program shows its menu)
// It prints "ready" once it watches, and ends after acting or after 30 s.

#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

// Parsed in main, which registers the first interface of the node, so this one must stay first.
// Call and Property answer for what is declared here.
constexpr const char* kWatcherXml = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)xml";

// g_Sender is the bus name of the connection that registered, and CallSync sends its calls there.
// While it is empty no item has registered yet, which is how Call recognises the first one.
std::string g_Action, g_Label, g_Service, g_Sender;
GMainLoop* g_Loop = nullptr;
GDBusConnection* g_Bus = nullptr;
// The exit code: it stays 1 unless the chosen action gets a reply, so a timeout, a label that
// isn't found or a failed call all end with 1.
int g_Status = 1;

// Calls the registered item and blocks for at most 5000 ms. The caller owns the reply and must
// unref it; on failure the error is printed and null comes back. `parameters` may be a fresh
// floating variant, which the call consumes.
GVariant* CallSync(const char* path, const char* interface, const char* method, GVariant* parameters) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(g_Bus, g_Sender.c_str(), path, interface, method, parameters, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (reply == nullptr) {
        std::printf("error %s.%s: %s\n", interface, method, error->message);
        g_error_free(error);
    }
    return reply;
}

void PrintItem() {
    GVariant* reply = CallSync("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
                               g_variant_new("(s)", "org.kde.StatusNotifierItem"));
    if (reply == nullptr) return;
    // The reply is a tuple around one dictionary, so child 0 is the property table itself.
    GVariant* all = g_variant_get_child_value(reply, 0);
    const char* names[] = {"Id", "Title", "Status", "IconName", "Menu"};
    for (const char* name : names) {
        // No type is demanded here, because Menu is an object path while the others are strings;
        // g_variant_get_string reads both. A property the item lacks is left out of the output.
        GVariant* value = g_variant_lookup_value(all, name, nullptr);
        if (value == nullptr) continue;
        std::printf("%s=%s\n", name, g_variant_get_string(value, nullptr));
        g_variant_unref(value);
    }
    if (GVariant* tip = g_variant_lookup_value(all, "ToolTip", G_VARIANT_TYPE("(sa(iiay)ss)"))) {
        const char* title = nullptr;
        // "&s" borrows the text from `tip`, so it has to be printed before the unref below.
        g_variant_get_child(tip, 2, "&s", &title);
        std::printf("ToolTip=%s\n", title);
        g_variant_unref(tip);
    }
    if (GVariant* pixmaps = g_variant_lookup_value(all, "IconPixmap", G_VARIANT_TYPE("a(iiay)"))) {
        std::printf("IconPixmaps=%zu\n", g_variant_n_children(pixmaps));
        if (g_variant_n_children(pixmaps) > 0) {
            gint32 w = 0, h = 0;
            GVariant* bytes = nullptr;
            // Only the first pixmap is described. "@ay" hands over a reference of its own,
            // released after the bytes are printed.
            g_variant_get_child(pixmaps, 0, "(ii@ay)", &w, &h, &bytes);
            gsize n = 0;
            const auto* p = static_cast<const guint8*>(g_variant_get_fixed_array(bytes, &n, 1));
            std::printf("IconPixmap=%dx%d bytes=%zu first=%02x%02x%02x%02x\n", w, h, n, p[0], p[1], p[2], p[3]);
            g_variant_unref(bytes);
        }
        g_variant_unref(pixmaps);
    }
    g_variant_unref(all);
    g_variant_unref(reply);
}

// Prints "item ID DEPTH label=... enabled=..." for each item; the id of the item labelled
// g_Label is the one to click.
void PrintLayout(GVariant* node, int depth, gint32& wanted) {
    gint32 id = 0;
    GVariant* properties = nullptr;
    GVariant* children = nullptr;
    // A node is its id, its properties and its children; both "@" parts are new references,
    // released at the end of the function.
    g_variant_get(node, "(i@a{sv}@av)", &id, &properties, &children);
    // The root at depth 0 is only a container, so it gets no line; its direct children print as
    // depth 1.
    if (depth > 0) {
        std::string line = "item " + std::to_string(depth);
        GVariantIter iter;
        g_variant_iter_init(&iter, properties);
        const char* key = nullptr;
        GVariant* value = nullptr;
        // The key is borrowed from the dictionary, but each value is a new reference that the loop
        // body must release.
        while (g_variant_iter_next(&iter, "{&sv}", &key, &value)) {
            gchar* text = g_variant_print(value, FALSE);
            line += std::string(" ") + key + "=" + text;
            // Compared with the raw string, since the printed form carries quotes. If several
            // items share the label, the last one visited wins, as each match overwrites `wanted`.
            if (std::string(key) == "label" && g_Label == g_variant_get_string(value, nullptr)) wanted = id;
            g_free(text);
            g_variant_unref(value);
        }
        std::printf("%s\n", line.c_str());
    }
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        GVariant* boxed = g_variant_get_child_value(children, i);
        // Children arrive boxed as variants, so each is unwrapped before it can be read as a node.
        GVariant* child = g_variant_get_variant(boxed);
        PrintLayout(child, depth + 1, wanted);
        g_variant_unref(child);
        g_variant_unref(boxed);
    }
    g_variant_unref(properties);
    g_variant_unref(children);
}

// Runs once from the main loop after a registration: prints the properties, then the menu, then
// acts and stops the loop. The printing comes first, so the output is there even when the action
// fails.
gboolean Inspect(gpointer) {
    PrintItem();
    gint32 wanted = -1;
    // Asks for the tree below item 0, the root, with no depth limit (-1) and an empty name list,
    // which stands for all properties.
    GVariant* layout = CallSync("/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                                g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    if (layout != nullptr) {
        // Child 0 of the reply is the layout's revision; the root node is child 1.
        GVariant* root = g_variant_get_child_value(layout, 1);
        PrintLayout(root, 0, wanted);
        g_variant_unref(root);
        g_variant_unref(layout);
    }
    GVariant* reply = nullptr;
    // `wanted` is still -1 when no label matched; then nothing is sent and the status stays 1.
    if (g_Action == "--click" && wanted >= 0) {
        reply = CallSync("/MenuBar", "com.canonical.dbusmenu", "Event",
                         g_variant_new("(isvu)", wanted, "clicked", g_variant_new_int32(0), 0u));
    } else if (g_Action == "--context-menu") {
        reply = CallSync("/StatusNotifierItem", "org.kde.StatusNotifierItem", "ContextMenu", g_variant_new("(ii)", 5, 5));
    }
    if (reply != nullptr) {
        g_variant_unref(reply);
        g_Status = 0;
    }
    std::fflush(stdout);
    g_main_loop_quit(g_Loop);
    return G_SOURCE_REMOVE;
}

// Handles both declared methods. Only the first item registration is acted on, but every call is
// answered, since a caller may be waiting for its reply.
void Call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer) {
    if (std::string(method) == "RegisterStatusNotifierItem" && g_Sender.empty()) {
        const gchar* service = nullptr;
        g_variant_get(parameters, "(&s)", &service);
        g_Service = service;
        g_Sender = sender;
        // A name with the usual prefix prints just as "item", so the rest of the name doesn't
        // reach the output.
        std::printf("registered %s\n", g_Service.rfind("org.kde.StatusNotifierItem-", 0) == 0 ? "item" : service);
        // Deferred to the main loop so that the registration is answered first; Inspect makes
        // blocking calls back to the same program, which may still be waiting for that answer.
        g_idle_add(&Inspect, nullptr);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// The last return serves RegisteredStatusNotifierItems, whose list is reported empty even after a
// registration.
GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**, gpointer) {
    std::string n(name);
    if (n == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
    if (n == "ProtocolVersion") return g_variant_new_int32(0);
    return g_variant_new_strv(nullptr, 0);
}

const GDBusInterfaceVTable kVTable = {Call, Property, nullptr, {}};

void Acquired(GDBusConnection*, const gchar*, gpointer) {
    std::printf("ready\n");
    // Flushed at once, because standard output to a pipe is buffered and a reader waiting for
    // "ready" would not see it.
    std::fflush(stdout);
}

gboolean GiveUp(gpointer) {
    std::printf("no item registered\n");
    g_main_loop_quit(g_Loop);
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    // Only --click needs a second argument. Another action word passes this check, gets the item
    // printed and ends with status 1, as Inspect sends nothing for it.
    if (argc < 2 || (std::string(argv[1]) == "--click" && argc < 3)) {
        std::fprintf(stderr, "usage: sni_watcher --click LABEL | --context-menu\n");
        return 2;
    }
    g_Action = argv[1];
    if (argc > 2) g_Label = argv[2];
    GError* error = nullptr;
    g_Bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (g_Bus == nullptr) {
        std::fprintf(stderr, "sni_watcher: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
    // The object is registered before the name is requested, so a program that calls as soon as
    // the name appears finds it in place.
    g_dbus_connection_register_object(g_Bus, "/StatusNotifierWatcher", info->interfaces[0], &kVTable, nullptr, nullptr,
                                      nullptr);
    g_bus_own_name_on_connection(g_Bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE, &Acquired, nullptr,
                                 nullptr, nullptr);
    g_Loop = g_main_loop_new(nullptr, FALSE);
    // The limit for the whole wait; GiveUp leaves g_Status at 1.
    g_timeout_add_seconds(30, &GiveUp, nullptr);
    g_main_loop_run(g_Loop);
    g_dbus_node_info_unref(info);
    return g_Status;
}
