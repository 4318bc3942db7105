/*
 * Presents the icon to the panel as a D-Bus object with readable properties and click methods.
 * Property builds its answers from g_Tray at the moment of reading, so a change of picture or tip
 * is stored there first and then announced by AnnounceItemChanged, which makes the panel read
 * again. Call passes clicks on as queued video events. A nonzero g_Tray.mItemObject means the
 * object is registered, and the code that shows the icon tests it too.
 */
#include <gio/gio.h>

#include <string>

#include "platform/tray/tray_bus.h"
#include "platform/video/video.h"

namespace tray {
namespace {

constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";

// GDBus lets through only the properties and methods declared here, with the argument types given,
// so an addition needs both an entry here and its handling in Property or Call.
constexpr const char* kItemXml = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// The program's icon by the name its installation gives it.
constexpr const char* kProgramIconName = "kavori";

// The element type is named because an empty array has no element to take it from.
GVariant* EmptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The picture as the protocol carries it: ARGB, 32 bits a pixel in network byte order.
GVariant* Pixmaps() {
    if (!g_Tray.mPicture) return EmptyPixmaps();
    const IconPicture& picture = *g_Tray.mPicture;
    // Both sides are widened before the multiplication, so the product is not computed in int. The
    // picture must hold four bytes for each of these pixels.
    size_t count = static_cast<size_t>(picture.mWidth) * static_cast<size_t>(picture.mHeight);
    std::string argb(count * 4, '\0');
    for (size_t i = 0; i < count; ++i) {
        // The source order is blue, green, red, alpha, so each pixel is reversed: bytes 10 20 30
        // FF become FF 30 20 10. Writing single bytes gives the same result on any processor's
        // byte order.
        const uint8_t* p = &picture.mBgra[i * 4];
        argb[i * 4 + 0] = static_cast<char>(p[3]);
        argb[i * 4 + 1] = static_cast<char>(p[2]);
        argb[i * 4 + 2] = static_cast<char>(p[1]);
        argb[i * 4 + 3] = static_cast<char>(p[0]);
    }
    // The bytes are copied into the variant, so argb may end with the function.
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    GVariant* pixmap = g_variant_new("(ii@ay)", picture.mWidth, picture.mHeight, bytes);
    // One size is offered. The array takes over the floating pixmap, which is therefore not
    // released here.
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), &pixmap, 1);
}

GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**, gpointer) {
    std::string_view n(name);
    if (n == "Category") return g_variant_new_string("ApplicationStatus");
    if (n == "Id") return g_variant_new_string("kavori");
    if (n == "Title") return g_variant_new_string(g_Tray.mTip.c_str());
    if (n == "Status") return g_variant_new_string("Active");
    if (n == "WindowId") return g_variant_new_int32(0);
    // With a picture the name is empty and IconPixmap carries the image; without one the name is
    // given and the pixmaps are empty.
    if (n == "IconName") return g_variant_new_string(g_Tray.mPicture ? "" : kProgramIconName);
    if (n == "IconPixmap") return Pixmaps();
    if (n == "OverlayIconPixmap" || n == "AttentionIconPixmap") return EmptyPixmaps();
    // The tip goes into the tooltip's title field; its icon name, pixmaps and longer text stay
    // empty.
    if (n == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", EmptyPixmaps(), g_Tray.mTip.c_str(), "");
    // Tells the panel that the item has an activation of its own and is more than a menu.
    if (n == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (n == "Menu") return g_variant_new_object_path(kMenuPath);
    // Reached by the declared string properties without a value: the overlay and attention icon
    // names and the movie name. A new property of another type needs its own line above, or its
    // answer would have the wrong type.
    return g_variant_new_string("");
}

// Queues the click with the position the panel gave, so the program handles it with its other
// events and not inside the D-Bus callback.
void Notify(int code, int x, int y) {
    video::Event event;
    event.mKind = video::EventKind::TrayNotify;
    event.mCode = code;
    event.mX = x;
    event.mY = y;
    video::PushEvent(event);
}

// A left click activates the icon; a right click (or a middle one) asks for its menu, which
// the engine shows as a pop-up where the panel says.
void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer) {
    std::string_view m(method);
    gint32 x = 0, y = 0;
    // Only these three carry two integers. Scroll has an integer and a string, which this format
    // would not fit, so its arguments are not read.
    if (m == "Activate" || m == "ContextMenu" || m == "SecondaryActivate") g_variant_get(parameters, "(ii)", &x, &y);
    if (m == "Activate") Notify(video::kTrayActivated, x, y);
    if (m == "ContextMenu" || m == "SecondaryActivate") Notify(video::kTrayMenuRequested, x, y);
    // Each method gets an empty reply, Scroll included, which has no other effect.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable kVTable = {Call, Property, nullptr, {}};

// The null destination sends the signal to every listener on the bus. Parameters may be null for a
// signal without arguments.
void Emit(const char* signal, GVariant* parameters) {
    g_dbus_connection_emit_signal(g_Tray.mConnection, nullptr, kItemPath, kItemInterface, signal, parameters, nullptr);
}

}  // namespace

bool ExportItem() {
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kItemXml, nullptr);
    if (info == nullptr) return false;
    // The returned number is kept for UnexportItem; 0 means the registration failed.
    g_Tray.mItemObject = g_dbus_connection_register_object(g_Tray.mConnection, kItemPath, info->interfaces[0], &kVTable,
                                                           nullptr, nullptr, nullptr);
    g_dbus_node_info_unref(info);
    return g_Tray.mItemObject != 0;
}

void UnexportItem() {
    if (g_Tray.mItemObject != 0) g_dbus_connection_unregister_object(g_Tray.mConnection, g_Tray.mItemObject);
    // Cleared so that a repeated call does nothing and a later showing registers the object anew.
    g_Tray.mItemObject = 0;
}

void AnnounceItemChanged() {
    // Without a registered object there is nothing to refresh; the panel reads the current state
    // after the next export.
    if (g_Tray.mItemObject == 0) return;
    // The picture is behind the icon properties and the tip behind both tooltip and title, so
    // three signals cover both.
    Emit("NewIcon", nullptr);
    Emit("NewToolTip", nullptr);
    Emit("NewTitle", nullptr);
}

}  // namespace tray
