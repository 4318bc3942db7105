/*
 * Serves the tray menu to the panel over D-Bus and turns clicks into menu commands of the program.
 * RebuildMenuEntries flattens g_Tray.mMenu into g_Tray.mEntries, where an entry's index is the id
 * the panel uses. Call answers layout and property requests from that table and hands events to
 * Clicked, which queues a video event. The entries point into g_Tray.mMenu, so after the menu is
 * replaced they must be rebuilt or cleared before the next request is served.
 */
#include <gio/gio.h>

#include <string>

#include "platform/tray/tray_bus.h"
#include "platform/video/video.h"

namespace tray {
namespace {

constexpr const char* kMenuInterface = "com.canonical.dbusmenu";

// GDBus checks the argument types of incoming calls against this description before Call runs, so
// the format strings in Call must match the signatures here.
constexpr const char* kMenuXml = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
</node>)xml";

// Numbers the items depth first. For a submenu A holding B, followed by C, the ids are A 1, B 2
// and C 3; the root's children are 1 and 3, and A's child is 2.
void AddEntries(const std::vector<ui::MenuItem>& items, size_t parent) {
    for (const ui::MenuItem& item : items) {
        auto id = static_cast<int32_t>(g_Tray.mEntries.size());
        g_Tray.mEntries.push_back({&item, {}});
        // The parent is looked up by index each time, because push_back may move the entries and a
        // reference held across it would dangle.
        g_Tray.mEntries[parent].mChildren.push_back(id);
        if (item.mSubmenu) AddEntries(item.mItems, static_cast<size_t>(id));
    }
}

// Ids come from the panel and may belong to an earlier, longer menu, so one outside the table
// gives null. The pointer holds until the next rebuild.
const DbusMenuEntry* EntryOf(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_Tray.mEntries.size()) return nullptr;
    return &g_Tray.mEntries[static_cast<size_t>(id)];
}

// A label as the protocol marks mnemonics: "_" before the letter, "__" for an underscore.
std::string LabelOf(const ui::MenuItem& item) {
    std::string shown;
    std::string_view label(item.mLabel);
    // Text from the first tab on is left out; without a tab the whole label stays.
    // "&Save_as\tCtrl+S" becomes "_Save__as", and "A && B" becomes "A & B".
    label = label.substr(0, label.find('\t'));
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '_') {
            shown += "__";
        } else if (label[i] != '&') {
            shown += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == '&') {
            shown += '&';
            ++i;
        } else {
            shown += '_';
        }
    }
    return shown;
}

// A missing or empty list of names asks for all properties.
bool Wanted(GVariant* names, const char* name) {
    if (names == nullptr || g_variant_n_children(names) == 0) return true;
    const gchar** list = g_variant_get_strv(names, nullptr);
    bool found = false;
    for (const gchar** n = list; *n != nullptr; ++n) found = found || std::string_view(*n) == name;
    // Only the array is freed; the strings in it belong to the variant.
    g_free(list);
    return found;
}

// Builds the property dictionary of one entry, limited to the names asked for. The result is a
// floating reference, which the variant it is put into takes over; a caller that keeps it to
// itself must sink and release it, as GetProperty does.
GVariant* Properties(const DbusMenuEntry& entry, GVariant* names) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    auto add = [&](const char* name, GVariant* value) {
        if (Wanted(names, name)) {
            g_variant_builder_add(&builder, "{sv}", name, value);
        } else {
            // The value was made before the filter ran and is still floating, so it is sunk to an
            // owned reference and then released.
            g_variant_unref(g_variant_ref_sink(value));
        }
    };
    // The root has no item behind it and only says that it has children.
    if (entry.mItem == nullptr) {
        add("children-display", g_variant_new_string("submenu"));
        return g_variant_builder_end(&builder);
    }
    const ui::MenuItem& item = *entry.mItem;
    if (item.mSeparator) {
        add("type", g_variant_new_string("separator"));
        return g_variant_builder_end(&builder);
    }
    add("label", g_variant_new_string(LabelOf(item).c_str()));
    add("enabled", g_variant_new_boolean(!item.mGreyed));
    add("visible", g_variant_new_boolean(TRUE));
    // An item that is not checked gets no toggle properties, so the panel receives it like a plain
    // command.
    if (item.mChecked) {
        add("toggle-type", g_variant_new_string("checkmark"));
        add("toggle-state", g_variant_new_int32(1));
    }
    if (item.mSubmenu) add("children-display", g_variant_new_string("submenu"));
    return g_variant_builder_end(&builder);
}

// (ia{sv}av) of an entry with its children `depth` levels down (-1: all).
GVariant* Layout(int32_t id, int32_t depth, GVariant* names) {
    // The id is not checked here: Call checks the one it passes, and the others come from the
    // table itself.
    const DbusMenuEntry& entry = g_Tray.mEntries[static_cast<size_t>(id)];
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    // Depth 0 gives no children and depth 1 gives children without their own. A negative depth is
    // passed on as -1 and so never runs out; the recursion then ends at entries without children.
    if (depth != 0)
        for (int32_t child : entry.mChildren)
            g_variant_builder_add(&children, "v", Layout(child, depth < 0 ? -1 : depth - 1, names));
    // g_variant_new takes over the floating properties and ends the children builder, so neither
    // is released here.
    return g_variant_new("(i@a{sv}av)", id, Properties(entry, names), &children);
}

// An item clicked in the panel's menu is a menu command of the program.
void Clicked(int32_t id, const char* eventId) {
    const DbusMenuEntry* entry = EntryOf(id);
    // Other event kinds, unknown ids and the root itself are ignored without an error.
    if (entry == nullptr || entry->mItem == nullptr || std::string_view(eventId) != "clicked") return;
    const ui::MenuItem& item = *entry->mItem;
    // The program gets no command for a separator, a greyed item or a submenu, even if the panel
    // reports a click on one.
    if (item.mSeparator || item.mGreyed || item.mSubmenu) return;
    video::Event event;
    event.mKind = video::EventKind::MenuCommand;
    // The program's own command number goes out, not the position-based id the panel used.
    event.mCode = static_cast<int>(item.mId);
    video::PushEvent(event);
}

// The numbers are copied into the variant, so the vector may be a temporary. An empty vector gives
// an empty array.
GVariant* IdList(const std::vector<int32_t>& ids) {
    return g_variant_new_fixed_array(G_VARIANT_TYPE_INT32, ids.data(), ids.size(), sizeof(int32_t));
}

// Each branch answers the invocation exactly once and returns, which also gives up the invocation;
// a new branch must do the same on all its paths.
void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer) {
    std::string_view m(method);
    if (m == "GetLayout") {
        gint32 parent = 0, depth = 0;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
        // Layout indexes the table directly, so an unknown parent has to be turned away here.
        if (EntryOf(parent) == nullptr) {
            g_variant_unref(names);
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no item %d", parent);
            return;
        }
        GVariant* layout = Layout(parent, depth, names);
        // Released only after Layout, which reads the names for each entry it visits.
        g_variant_unref(names);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u@(ia{sv}av))", g_Tray.mRevision, layout));
        return;
    }
    if (m == "GetGroupProperties") {
        GVariant *ids = nullptr, *names = nullptr;
        g_variant_get(parameters, "(@ai@as)", &ids, &names);
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ia{sv})"));
        gsize count = 0;
        // The array is a view into ids, so ids must live until the loop is done.
        const gint32* list = static_cast<const gint32*>(g_variant_get_fixed_array(ids, &count, sizeof(gint32)));
        // Unknown ids are left out of the answer and do not fail the call.
        for (gsize i = 0; i < count; ++i)
            if (const DbusMenuEntry* entry = EntryOf(list[i]))
                g_variant_builder_add(&builder, "(i@a{sv})", list[i], Properties(*entry, names));
        g_variant_unref(ids);
        g_variant_unref(names);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &builder));
        return;
    }
    if (m == "GetProperty") {
        gint32 id = 0;
        const gchar* name = nullptr;
        g_variant_get(parameters, "(i&s)", &id, &name);
        const DbusMenuEntry* entry = EntryOf(id);
        // The full dictionary is built and the one value picked from it. An unknown id and an
        // unknown name both end with no value and get the same error.
        GVariant* all = entry != nullptr ? Properties(*entry, nullptr) : nullptr;
        GVariant* value = all != nullptr ? g_variant_lookup_value(all, name, nullptr) : nullptr;
        // The lookup returned a reference of its own, so the dictionary can go before the value is
        // used.
        if (all != nullptr) g_variant_unref(g_variant_ref_sink(all));
        if (value == nullptr) {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no property %s", name);
            return;
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
        // The reply holds its own reference to the value; this releases the one from the lookup.
        g_variant_unref(value);
        return;
    }
    if (m == "Event") {
        gint32 id = 0;
        const gchar* eventId = nullptr;
        // The two null pointers skip the event's data and time, and "&s" borrows the text from the
        // parameters.
        g_variant_get(parameters, "(i&svu)", &id, &eventId, nullptr, nullptr);
        Clicked(id, eventId);
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    if (m == "EventGroup") {
        GVariantIter* events = nullptr;
        g_variant_get(parameters, "(a(isvu))", &events);
        std::vector<int32_t> errors;
        gint32 id = 0;
        const gchar* eventId = nullptr;
        GVariant* data = nullptr;
        guint32 time = 0;
        // Each round frees the previous round's data, and the round that finds no more events
        // frees the last, so the loop must not be left early without releasing data.
        while (g_variant_iter_loop(events, "(i&svu)", &id, &eventId, &data, &time)) {
            // An unknown id is reported without stopping the rest: with entries 0 to 2, events for
            // 2 and 99 pass 2 to Clicked and return 99 as an error.
            if (EntryOf(id) == nullptr) errors.push_back(id);
            Clicked(id, eventId);
        }
        g_variant_iter_free(events);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai)", IdList(errors)));
        return;
    }
    if (m == "AboutToShow") {
        // No update is needed before showing, because RebuildMenuEntries announces a new layout
        // when it is made.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
        return;
    }
    if (m == "AboutToShowGroup") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai@ai)", IdList({}), IdList({})));
        return;
    }
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "%s", method);
}

GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**, gpointer) {
    std::string_view n(name);
    if (n == "Version") return g_variant_new_uint32(3);
    if (n == "TextDirection") return g_variant_new_string("ltr");
    if (n == "Status") return g_variant_new_string("normal");
    // IconThemePath is the one declared property left at this point, and it is answered with an
    // empty list.
    return g_variant_new_strv(nullptr, 0);
}

// No setter is given, since the properties are declared read-only.
const GDBusInterfaceVTable kVTable = {Call, Property, nullptr, {}};

}  // namespace

bool ExportMenu() {
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kMenuXml, nullptr);
    if (info == nullptr) return false;
    g_Tray.mMenuObject = g_dbus_connection_register_object(g_Tray.mConnection, kMenuPath, info->interfaces[0], &kVTable,
                                                           nullptr, nullptr, nullptr);
    // The registration keeps its own reference to the interface description, so the parsed node
    // can be released whether or not it succeeded.
    g_dbus_node_info_unref(info);
    return g_Tray.mMenuObject != 0;
}

void UnexportMenu() {
    if (g_Tray.mMenuObject != 0) g_dbus_connection_unregister_object(g_Tray.mConnection, g_Tray.mMenuObject);
    // Zero marks the menu as not exported, which makes a second call harmless and keeps
    // RebuildMenuEntries from sending signals.
    g_Tray.mMenuObject = 0;
}

void RebuildMenuEntries() {
    g_Tray.mEntries.clear();
    // The root must come first, so that it gets id 0 and exists when AddEntries attaches children
    // to it.
    g_Tray.mEntries.push_back({});
    AddEntries(g_Tray.mMenu.mItems, 0);
    ++g_Tray.mRevision;
    // Before the export the table and revision are still brought up to date, but there is no
    // object to signal from.
    if (g_Tray.mMenuObject == 0) return;
    // Parent 0 tells the panel that the layout changed from the root down.
    g_dbus_connection_emit_signal(g_Tray.mConnection, nullptr, kMenuPath, kMenuInterface, "LayoutUpdated",
                                  g_variant_new("(ui)", g_Tray.mRevision, 0), nullptr);
}

}  // namespace tray
