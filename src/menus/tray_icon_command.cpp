// TRAY_ICON (98): the notification-area icon with its tip, a 16 x 16 layer as its picture
// (else the program's icon) and its menu (menu set 2).

#include "common/cp932.h"
#include "common/sjis.h"
#include "graphics/layers/layer.h"
#include "menus/build_menu.h"
#include "menus/menu_commands.h"
#include "menus/menu_layers.h"
#include "menus/menu_lookup.h"
#include "menus/state.h"
#include "platform/tray/tray_icon.h"
#include "script/argument_fetch.h"
#include "core/error_report.h"

namespace {

constexpr uint32_t kSlot = 98;
enum : uint32_t { kShow = 0, kTip = 1, kLayer = 2, kMenu = 3 };
constexpr int32_t kIconSide = 16;
constexpr size_t kTipLimit = 127;  // the tip's 128-byte buffer

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// The layer's picture when it is 16 x 16; otherwise the box says so, and the program's icon
// is used.
std::optional<tray::IconPicture> IconOf(const Layer* layer) {
    if (layer == nullptr) return std::nullopt;
    if (layer->Width() != kIconSide || layer->Height() != kIconSide) {
        ShowMessageBox({}, Utf8ToCp932("ICON ERR.\r\nレイヤサイズが %dx%d ではありません。"), {kIconSide, kIconSide});
        return std::nullopt;
    }
    if (!layer->HasPixels()) {
        ShowMessageBox({}, Utf8ToCp932("ICON CreateDIBSection エラー"));
        return std::nullopt;
    }
    const uint8_t* pixels = layer->mImage.mPixels.Bytes();
    return tray::IconPicture{kIconSide, kIconSide,
                             std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(kIconSide) * kIconSide * 4)};
}

}  // namespace

int8_t TrayIconCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    const Layer* layer = nullptr;
    if (Given(kLayer)) {
        if (!FindLayerOfEitherKind(ArgString(kLayer), layer)) return -1;
        if (layer == nullptr) return 0;
    }
    if (Given(kTip)) {
        std::string_view tip(ArgString(kTip));
        g_TrayTip = std::string(tip.substr(0, SjisCutLength(tip, kTipLimit)));
    }
    if (Given(kShow)) {
        if (ArgInt(kShow) == 1) {
            tray::ShowTrayIcon(IconOf(layer), Cp932ToUtf8(g_TrayTip));
        } else {
            tray::RemoveTrayIcon();
        }
    }
    if (Given(kMenu)) {
        MenuLookup lookup;
        if (!LookUpMenu(ArgString(kMenu), true, lookup)) return -1;
        if (lookup.mNode == nullptr) return 0;
        BuildMenu(kTrayMenuSet, lookup.mNode);
        tray::SetTrayMenu(SetMenuToShow(kTrayMenuSet).value_or(ui::Menu{}));
    }
    return 0;
}
