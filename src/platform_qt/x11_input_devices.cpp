// Windows virtual keys as X key symbols, and the two server queries. libxcb
// is safe to call from any thread; each answer is one round trip, asked
// only where a mark of a held key is set.
#include "platform_qt/x11_input_devices.h"

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <xcb/xcb.h>

namespace {

// The X key symbols of a Windows virtual key (both the main block's and the
// keypad's where a key has two); empty for a key without symbols here.
std::vector<uint32_t> SymbolsOf(int vk) {
  auto list = [](std::initializer_list<uint32_t> s) { return std::vector<uint32_t>(s); };
  if (vk >= 'A' && vk <= 'Z') return list({static_cast<uint32_t>(vk - 'A' + 'a')});
  if (vk >= '0' && vk <= '9') return list({static_cast<uint32_t>(vk)});
  if (vk >= 112 && vk <= 135) return list({static_cast<uint32_t>(0xffbe + vk - 112)});  // F1 .. F24
  if (vk >= 96 && vk <= 105) {
    // Keypad digits, and what the same keys give without NumLock.
    static constexpr std::array<uint32_t, 10> kNoNum{0xff9e, 0xff9c, 0xff99, 0xff9b, 0xff96,
                                                     0xff9d, 0xff98, 0xff95, 0xff97, 0xff9a};
    return list({static_cast<uint32_t>(0xffb0 + vk - 96), kNoNum[static_cast<size_t>(vk - 96)]});
  }
  switch (vk) {
    case 8: return list({0xff08});
    case 9: return list({0xff09, 0xfe20});
    case 13: return list({0xff0d, 0xff8d});
    case 16: return list({0xffe1, 0xffe2});
    case 17: return list({0xffe3, 0xffe4});
    case 18: return list({0xffe9, 0xffea, 0xfe03});
    case 19: return list({0xff13});
    case 27: return list({0xff1b});
    case 32: return list({0x20, 0xff80});
    case 33: return list({0xff55, 0xff9a});
    case 34: return list({0xff56, 0xff9b});
    case 35: return list({0xff57, 0xff9c});
    case 36: return list({0xff50, 0xff95});
    case 37: return list({0xff51, 0xff96});
    case 38: return list({0xff52, 0xff97});
    case 39: return list({0xff53, 0xff98});
    case 40: return list({0xff54, 0xff99});
    case 45: return list({0xff63, 0xff9e});
    case 46: return list({0xffff, 0xff9f});
    case 106: return list({0xffaa});
    case 107: return list({0xffab});
    case 109: return list({0xffad});
    case 110: return list({0xffae, 0xffac});
    case 111: return list({0xffaf});
    default: return {};
  }
}

xcb_connection_t* QtX11Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

X11InputDevices::X11InputDevices() : c_(QtX11Connection()), codes_(kVkCount), codesRead_(kVkCount, false) {
  if (c_ == nullptr) return;
  const xcb_setup_t* setup = xcb_get_setup(c_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
}

const std::vector<uint8_t>& X11InputDevices::CodesOf(int vk) {
  const std::lock_guard<std::mutex> guard(mu_);
  if (!mapped_) {
    mapped_ = true;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    minCode_ = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, minCode_, static_cast<uint8_t>(count)), nullptr);
    if (map != nullptr) {
      perCode_ = map->keysyms_per_keycode;
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
      std::free(map);
    }
  }
  const auto i = static_cast<size_t>(vk);
  if (!codesRead_[i]) {
    codesRead_[i] = true;
    for (const uint32_t sym : SymbolsOf(vk))
      for (size_t at = 0; perCode_ > 0 && at < syms_.size(); ++at)
        if (syms_[at] == sym) codes_[i].push_back(static_cast<uint8_t>(minCode_ + at / perCode_));
  }
  return codes_[i];
}

DeviceHold X11InputDevices::Hold(int vk) {
  if (c_ == nullptr || vk <= 0 || vk >= kVkCount) return DeviceHold::kUnknown;
  if (vk == 1 || vk == 2 || vk == 4) {
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
    if (p == nullptr) return DeviceHold::kUnknown;
    const uint16_t mask = vk == 1 ? XCB_BUTTON_MASK_1 : vk == 2 ? XCB_BUTTON_MASK_3 : XCB_BUTTON_MASK_2;
    const bool down = (p->mask & mask) != 0;
    std::free(p);
    return down ? DeviceHold::kDown : DeviceHold::kUp;
  }
  const std::vector<uint8_t>& codes = CodesOf(vk);
  if (codes.empty()) return DeviceHold::kUnknown;
  xcb_query_keymap_reply_t* map = xcb_query_keymap_reply(c_, xcb_query_keymap(c_), nullptr);
  if (map == nullptr) return DeviceHold::kUnknown;
  bool down = false;
  for (const uint8_t code : codes) down = down || (map->keys[code / 8] & (1u << (code % 8))) != 0;
  std::free(map);
  return down ? DeviceHold::kDown : DeviceHold::kUp;
}
