// The user of the exit test at the X server (XTest keys, the window
// manager's close request, the windows' titles) and the controller simulator
// as a user starts it, its position lines read as it prints them.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "support/build_paths.h"

namespace program_exit_x11 {

using Clock = std::chrono::steady_clock;

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The program to start: ZARN_TEST_PROGRAM, another build of it (the
// sanitizer's), else the one this build made (built).
inline const char* TalvoBinary(const char* built) {
  const char* program = std::getenv("ZARN_TEST_PROGRAM");
  return program && *program ? program : built;
}

// Starts the program as a user starts it, with the controller at device:
// this process's environment but for its own runtime folder and serial
// device (and the extra variables given), its error output into
// stderrPath. Returns the child's pid, or -1 when it could not start.
inline pid_t StartTalvoProgram(const char* program, const std::string& device, const std::string& runtime,
                               const std::string& stderrPath, const std::vector<std::string>& args,
                               const std::vector<std::string>& extraEnv = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("XDG_RUNTIME_DIR=", 0) != 0 && v.rfind("ZARN_SERIAL_DEVICE=", 0) != 0) env.push_back(v);
  }
  env.push_back("XDG_RUNTIME_DIR=" + runtime);
  env.push_back("ZARN_SERIAL_DEVICE=" + device);
  for (const std::string& v : extraEnv) env.push_back(v);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (err < 0) return -1;
  std::vector<const char*> argv{program};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The program gets the default dispositions and no blocked signal:
    // started from nohup or a script's "&", the test would otherwise hand
    // it an ignored SIGHUP or SIGINT, which the program rightly keeps.
    for (int sig : {SIGINT, SIGHUP, SIGTERM}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(err, STDERR_FILENO);
    execve(program, const_cast<char* const*>(argv.data()), envp.data());
    _exit(127);
  }
  close(err);
  return pid;
}

// Where each thread of a running program stands, for a failure's message
// when the program seems to take no input: a debugger's backtraces, or a
// line that says why there are none. Bounded, so that a stuck debugger
// cannot hold the test.
inline std::string ThreadsOf(pid_t pid) {
  if (pid <= 0) return "(the program does not run)\n";
  const std::string command = "timeout 40 gdb -nx -batch -p " + std::to_string(pid) +
                              " -ex 'thread apply all bt 10' </dev/null 2>&1";
  FILE* in = popen(command.c_str(), "r");
  if (!in) return "(no debugger could be started)\n";
  std::string out;
  char line[1024];
  while (fgets(line, sizeof line, in)) {
    // The threads and their frames only: gdb's talk about symbols is noise.
    if (std::strncmp(line, "Thread ", 7) == 0 || line[0] == '#') out += line;
  }
  const int status = pclose(in);
  if (out.empty()) return "(no backtraces: the debugger ended with status " + std::to_string(status) + ")\n";
  return "the program's threads:\n" + out;
}

inline bool WaitFor(const std::function<bool()>& ready, int boundMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(boundMs);
  while (Clock::now() < until) {
    if (ready()) return true;
    SleepMs(20);
  }
  return ready();
}

// Keysyms of the keys the user presses.
constexpr xcb_keysym_t kSpace = 0x20, kBackSpace = 0xff08, kReturn = 0xff0d, kEscape = 0xff1b, kHome = 0xff50,
                       kUp = 0xff52, kRight = 0xff53, kF5 = 0xffc2, kF6 = 0xffc3, kF7 = 0xffc4, kF8 = 0xffc5,
                       kF9 = 0xffc6, kF12 = 0xffc9, kAltL = 0xffe9;

// The user's keyboard, and what the user sees of the windows: their titles.
class UserAtX11 {
 public:
  UserAtX11() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) != 0) return;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    min_ = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, min_, static_cast<uint8_t>(count)), nullptr);
    if (map) {
      perCode_ = map->keysyms_per_keycode;
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
      std::free(map);
    }
    // One press for a held key, as a hand on a real keyboard that repeats
    // nothing the program would see as a new press.
    AutoRepeat(false);
  }
  ~UserAtX11() { xcb_disconnect(c_); }  // and with it the other program's window
  UserAtX11(const UserAtX11&) = delete;
  UserAtX11& operator=(const UserAtX11&) = delete;
  bool Usable() const { return root_ != 0 && perCode_ > 0; }

  void Key(xcb_keysym_t sym, bool down) {
    xcb_test_fake_input(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, Code(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    SleepMs(15);
  }
  // One key's press or release, then pauseMs: a person's key timing.
  void KeyThen(xcb_keysym_t sym, bool down, int pauseMs) {
    xcb_test_fake_input(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, Code(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    SleepMs(pauseMs);
  }
  // The pointer moved to (x, y) of the screen, as a hand moves the mouse.
  void MoveTo(int x, int y) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(c_);
    SleepMs(30);
  }
  // The left button pressed or let go where the pointer is, then pauseMs.
  void ButtonThen(bool down, int pauseMs) {
    xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
    SleepMs(pauseMs);
  }
  // Mouse button n (1 left, 2 middle, 3 right) pressed or let go.
  void Button(uint8_t n, bool down) {
    xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, n, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
    SleepMs(15);
  }
  // Where the pointer is on the screen.
  std::pair<int, int> Pointer() {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
    if (r == nullptr) return {-1, -1};
    const std::pair<int, int> p{r->root_x, r->root_y};
    std::free(r);
    return p;
  }
  // The title of the top-level window under the pointer.
  std::string UnderPointer() {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
    if (r == nullptr) return "";
    const xcb_window_t child = r->child;
    std::free(r);
    return child ? Title(child) + " (" + std::to_string(child) + ")" : "";
  }
  // A window's inside on the screen: left, top, width, height.
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Rect Inside(xcb_window_t w) {
    Rect r;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    if (g == nullptr) return r;
    r.width = g->width;
    r.height = g->height;
    std::free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
    if (t != nullptr) {
      r.x = t->dst_x;
      r.y = t->dst_y;
      std::free(t);
    }
    return r;
  }
  void Tap(xcb_keysym_t sym) {
    Key(sym, true);
    Key(sym, false);
  }
  // A key held for ms as a keyboard that repeats gives it: the press, a
  // release and a press again every intervalMs (25 a second), the release;
  // until done says so, when given.
  void HoldRepeating(xcb_keysym_t sym, int ms, const std::function<bool()>& done = {}, int intervalMs = 40) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    Key(sym, true);
    while (Clock::now() < until && !(done && done())) {
      SleepMs(intervalMs);
      Key(sym, false);
      Key(sym, true);
    }
    Key(sym, false);
  }
  // A key held for ms with the keyboard's own auto-repeat on, as a hand on
  // a real keyboard holds it: the server repeats the press (a release and a
  // press of the same time, which the toolkit marks as repeats), then the
  // release; auto-repeat off again.
  void HoldAutoRepeating(xcb_keysym_t sym, int ms) {
    AutoRepeat(true);
    Key(sym, true);
    SleepMs(ms);
    Key(sym, false);
    AutoRepeat(false);
  }
  void AltTap(xcb_keysym_t sym) {
    Key(kAltL, true);
    Tap(sym);
    Key(kAltL, false);
  }
  // Letters as their lower-case keys, digits and blanks as they are.
  void Type(const std::string& text) {
    for (char ch : text) Tap(static_cast<xcb_keysym_t>(std::tolower(static_cast<unsigned char>(ch))));
  }

  // The top-level windows: the root's children, or under a window manager,
  // which puts each in a frame of its own, the clients it lists.
  std::vector<xcb_window_t> TopLevels() {
    std::vector<xcb_window_t> out;
    if (xcb_get_property_reply_t* p = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024), nullptr)) {
      const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(p));
      out.assign(w, w + xcb_get_property_value_length(p) / 4);
      std::free(p);
      if (!out.empty()) return out;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    out.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return out;
  }
  // The shown top-level window whose title holds part (and at least that
  // wide), and not notPart where one is given (the title read once, so a
  // window that goes meanwhile cannot pass as another); 0 when none.
  xcb_window_t Window(const std::string& part, int minWidth = 0, const std::string& notPart = {}) {
    for (const xcb_window_t w : TopLevels()) {
      xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
      bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(a);
      if (shown && minWidth > 0) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        shown = g && g->width >= minWidth;
        std::free(g);
      }
      if (!shown) continue;
      const std::string title = Title(w);
      if (title.find(part) != std::string::npos && (notPart.empty() || title.find(notPart) == std::string::npos))
        return w;
    }
    return 0;
  }
  // Whether a menu stands open: a shown top-level window that Qt marks as a
  // drop-down or popup menu (it has no title).
  bool MenuShown() {
    const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t menus[] = {Atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"), Atom("_NET_WM_WINDOW_TYPE_POPUP_MENU")};
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (!tree) return false;
    bool found = false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr);
      const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(a);
      if (!shown) continue;
      xcb_get_property_reply_t* p =
          xcb_get_property_reply(c_, xcb_get_property(c_, 0, children[i], type, XCB_ATOM_ATOM, 0, 16), nullptr);
      if (p && p->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
        for (int k = 0; k < xcb_get_property_value_length(p) / 4 && !found; ++k)
          found = atoms[k] == menus[0] || atoms[k] == menus[1];
      }
      std::free(p);
    }
    std::free(tree);
    return found;
  }
  // How many shown top-level windows have part in their titles.
  int Count(const std::string& part) {
    int n = 0;
    std::istringstream lines(Titles());
    for (std::string line; std::getline(lines, line);)
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  // Every shown top-level window's title, one a line (for a failure's message).
  std::string Titles() {
    std::string out;
    for (const xcb_window_t w : TopLevels()) {
      xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
      if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) out += Title(w) + "\n";
      std::free(a);
    }
    return out;
  }
  // What the window manager sends when the title bar's close button is
  // clicked: WM_DELETE_WINDOW through WM_PROTOCOLS.
  void CloseByTitleBar(xcb_window_t w) {
    const xcb_atom_t protocols = Atom("WM_PROTOCOLS"), del = Atom("WM_DELETE_WINDOW");
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = protocols;
    e.data.data32[0] = del;
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
  }
  // Asks the window manager to make the window the active one, as a
  // desktop's taskbar or a click on its frame does (_NET_ACTIVE_WINDOW).
  void Activate(xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = Atom("_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;  // from the user's desktop
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
    SleepMs(300);
  }
  std::string TitleOf(xcb_window_t w) { return Title(w); }
  // The title of the window the window manager holds active ("" if none).
  std::string ActiveTitle() {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t w = 0;
    if (p && xcb_get_property_value_length(p) >= 4) w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    std::free(p);
    return w ? Title(w) : std::string();
  }
  // The window the window manager holds active (0 if none).
  xcb_window_t ActiveWindow() {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t w = 0;
    if (p && xcb_get_property_value_length(p) >= 4) w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    std::free(p);
    return w;
  }
  // Whether the window is shown on the screen.
  // The program's start picture: its shown top-level window beside the main
  // window (it has no title of its own); 0 when none stands.
  xcb_window_t StartPicture(xcb_window_t main) {
    for (const xcb_window_t w : TopLevels()) {
      if (w == main || !Viewable(w)) continue;
      const Rect r = Inside(w);
      if (r.width >= 200 && r.width < 780 && r.height >= 150) return w;
    }
    return 0;
  }
  // The start picture stands in front of the main window until a click or
  // key closes it, and the main window takes no key meanwhile: a user who
  // finds it still there clicks it away. Whether one stood.
  bool ClickAwayStartPicture(xcb_window_t main) {
    const xcb_window_t picture = StartPicture(main);
    if (picture == 0) return false;
    const Rect r = Inside(picture);
    MoveTo(r.x + r.width / 2, r.y + r.height / 2);
    ButtonThen(true, 120);
    ButtonThen(false, 0);
    for (int i = 0; i < 40 && Viewable(picture); ++i) SleepMs(50);
    return true;
  }
  bool Viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
    const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return shown;
  }
  // Whether a window manager runs on the screen.
  bool WindowManagerRuns() {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = p && xcb_get_property_value_length(p) > 0;
    std::free(p);
    return runs;
  }
  // The keyboard given to no window, as a window manager leaves it between
  // a window that closed and the next one it activates: keys go nowhere.
  void FocusNone() {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }
  // A window of another program (this X client's own), shown at the top
  // left; gone with the user.
  xcb_window_t OtherProgramWindow() {
    if (other_ != 0) return other_;
    other_ = xcb_generate_id(c_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, other_, root_, 0, 0, 160, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char title[] = "Anderes Programm";
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, other_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    xcb_map_window(c_, other_);
    xcb_flush(c_);
    return other_;
  }
  void CloseOtherProgramWindow() {
    if (other_ == 0) return;
    xcb_destroy_window(c_, other_);
    xcb_flush(c_);
    other_ = 0;
  }
  // What the desk looks like to the X server, for a failure's message when
  // a window the user waits for never comes: who has the keyboard, which
  // keys and buttons are down, whether another client holds the keyboard
  // or the pointer, and every shown window on the root (menus and other
  // unmanaged ones too) with its size, type and title.
  std::string Desk() {
    std::ostringstream out;
    if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)) {
      out << "keyboard on 0x" << std::hex << f->focus << std::dec << " \"" << Title(f->focus) << "\"";
      std::free(f);
    }
    out << "; active 0x" << std::hex << ActiveWindow() << std::dec << " \"" << ActiveTitle() << "\"\n";
    if (xcb_query_keymap_reply_t* k = xcb_query_keymap_reply(c_, xcb_query_keymap(c_), nullptr)) {
      out << "keys down:";
      for (int code = 0; code < 256; ++code) {
        if ((k->keys[code / 8] & (1 << (code % 8))) == 0) continue;
        const size_t at = perCode_ * static_cast<size_t>(code - min_);
        out << " " << code << "=0x" << std::hex << (code >= min_ && at < syms_.size() ? syms_[at] : 0) << std::dec;
      }
      out << "\n";
      std::free(k);
    }
    if (xcb_query_pointer_reply_t* q = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr)) {
      out << "pointer at " << q->root_x << "," << q->root_y << " over 0x" << std::hex << q->child << std::dec
          << ", buttons and modifiers 0x" << std::hex << q->mask << std::dec << "\n";
      std::free(q);
    }
    // A grab of our own succeeds only while no other client holds one.
    const auto grabbed = [](uint8_t status) {
      return status == XCB_GRAB_STATUS_SUCCESS ? "free" : status == XCB_GRAB_STATUS_ALREADY_GRABBED ? "held by another client"
                                                                                                   : "not to be had";
    };
    if (xcb_grab_keyboard_reply_t* g = xcb_grab_keyboard_reply(
            c_, xcb_grab_keyboard(c_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr)) {
      out << "keyboard grab " << grabbed(g->status);
      if (g->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
      std::free(g);
    }
    if (xcb_grab_pointer_reply_t* g = xcb_grab_pointer_reply(
            c_, xcb_grab_pointer(c_, 0, root_, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                 XCB_CURRENT_TIME), nullptr)) {
      out << ", pointer grab " << grabbed(g->status) << "\n";
      if (g->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
      std::free(g);
    }
    xcb_flush(c_);
    const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE");
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr)) {
      const xcb_window_t* children = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool unmanaged = a && a->override_redirect;
        std::free(a);
        if (!shown) continue;
        const Rect r = Inside(children[i]);
        out << "  0x" << std::hex << children[i] << std::dec << (unmanaged ? " unmanaged " : " ") << r.width << "x"
            << r.height << "+" << r.x << "+" << r.y;
        if (xcb_get_property_reply_t* p =
                xcb_get_property_reply(c_, xcb_get_property(c_, 0, children[i], type, XCB_ATOM_ATOM, 0, 4), nullptr)) {
          const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
          for (int k = 0; p->format == 32 && k < xcb_get_property_value_length(p) / 4; ++k)
            out << " " << AtomName(atoms[k]);
          std::free(p);
        }
        out << " \"" << Title(children[i]) << "\"\n";
      }
      std::free(tree);
    }
    return out.str();
  }
  // Gives the keyboard to the window, as a click on it would.
  void Focus(xcb_window_t w) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    xcb_flush(c_);
    SleepMs(100);
  }
  // The keyboard given to the window for a key it did not answer: taken
  // away and given back, as a person whose key did nothing clicks another
  // window and then this one again. The X server tells a window only of a
  // change of the keyboard's place; a toolkit that, on a busy machine, has
  // missed the window's activation (Qt then keeps no window active while
  // the server's keyboard is on it, and takes no menu key) hears of it
  // anew, while the same focus given again tells it nothing.
  void FocusAgain(xcb_window_t w) {
    FocusNone();
    SleepMs(100);
    Focus(w);
  }
  // The keyboard given to the window before a menu key: the first time as
  // a click gives it, each time after (the last key went unanswered) taken
  // away and given back. tries counts the keys given.
  void FocusForKey(xcb_window_t w, int& tries) {
    if (tries++ == 0)
      Focus(w);
    else
      FocusAgain(w);
  }

 private:
  void AutoRepeat(bool on) {
    const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(c_, XCB_KB_AUTO_REPEAT_MODE, &mode);
    xcb_flush(c_);
  }
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
  }
  std::string AtomName(xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr);
    if (!r) return std::to_string(atom);
    std::string name(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    std::free(r);
    return name;
  }
  uint8_t Code(xcb_keysym_t sym) const {
    for (size_t i = 0; perCode_ > 0 && i < syms_.size(); i += perCode_)
      if (syms_[i] == sym) return static_cast<uint8_t>(min_ + i / perCode_);
    return 0;
  }
  // The title in UTF-8, as the tests write it: the window manager's name
  // (_NET_WM_NAME); the old WM_NAME holds a title Latin-1 can spell in
  // Latin-1 ("Kühlmittel" would never match), so it serves only a window
  // without the other.
  std::string Title(xcb_window_t w) {
    for (const xcb_atom_t name : {Atom("_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
      xcb_get_property_reply_t* p = xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
      std::string title;
      if (p) title.assign(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
      const bool found = p != nullptr && p->type != XCB_ATOM_NONE;
      std::free(p);
      if (found) return title;
    }
    return {};
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_window_t other_ = 0;
  uint8_t min_ = 0;
  size_t perCode_ = 0;
  std::vector<xcb_keysym_t> syms_;
};

// The simulator as a user starts it, its position lines read as it prints
// them (every quarter second while an axis moves).
class Simulator {
 public:
  struct Seen {
    Clock::time_point at;
    std::string position;
  };
  explicit Simulator(const std::vector<std::string>& options) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<const char*> argv{TestControllerSimBinary(), "--no-link"};
    for (const std::string& o : options) argv.push_back(o.c_str());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execv(TestControllerSimBinary(), const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(out[1]);
    reader_ = std::thread([this, fd = out[0]] { Read(fd); });
  }
  ~Simulator() {
    if (pid_ > 0) {
      kill(pid_, SIGCONT);
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  std::string Device() {
    WaitFor([&] { return !DeviceNow().empty(); }, 5000);
    return DeviceNow();
  }
  // The last position printed and when.
  Seen Last() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_.empty() ? Seen{Clock::now(), ""} : seen_.back();
  }
  size_t Lines() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_.size();
  }
  // The controller switched off: the simulator killed, its terminal gone.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The controller hangs (SIGSTOP) or goes on (SIGCONT).
  void Hang(bool on) {
    if (pid_ > 0) kill(pid_, on ? SIGSTOP : SIGCONT);
  }
  // Every position line with its time since since.
  std::string Trace(Clock::time_point since) {
    std::lock_guard<std::mutex> lock(mu_);
    std::string out;
    for (const Seen& s : seen_)
      out += std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(s.at - since).count()) + " ms " +
             s.position + "\n";
    return out;
  }

 private:
  std::string DeviceNow() {
    std::lock_guard<std::mutex> lock(mu_);
    return device_;
  }
  void Read(int fd) {
    FILE* in = fdopen(fd, "r");
    char line[512];
    while (in && fgets(line, sizeof line, in)) {
      std::string s = line;
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      std::lock_guard<std::mutex> lock(mu_);
      if (const size_t at = s.find("/dev/pts/"); at != std::string::npos && device_.empty()) {
        device_ = s.substr(at);
      } else if (s.rfind("Position X", 0) == 0) {
        seen_.push_back({Clock::now(), s});
      }
    }
    if (in) fclose(in);
  }

  pid_t pid_ = -1;
  std::thread reader_;
  std::mutex mu_;
  std::string device_;
  std::vector<Seen> seen_;
};

}  // namespace program_exit_x11
