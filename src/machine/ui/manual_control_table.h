// The manual-control windows' controls as a table: one row a control (or a
// layout holding controls), with its name, kind, place, text, where the
// window keeps it and what it does. BuildManualControls walks a window's
// table in order: each row is made, dressed, put in its container and
// connected, so the table order is also the order of the children, of the
// painting and of the focus chain.
#pragma once
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>

class QLayout;
class QLineEdit;

enum class ManualControlKind : uint8_t {
  // Layouts, no control of their own: a column or a row of what follows,
  // a bare grid, and free room (in a column or row it takes the free space
  // by its stretch; in a grid its row takes the height left over).
  kColumn,
  kRow,
  kGrid,
  kStretch,
  // A captioned frame with a grid, or with one row, of its own.
  kFrame,
  kFrameRow,
  kButton,
  // A button that stays pressed until clicked again.
  kToggle,
  kLabel,
  // Drawn: a vertical line, a box.
  kLine,
  kBox,
  kTextBox,
  kList,
  kCheck,
  kOption,
  // A number field from 0 to its look's max.
  kField,
  // The editable command line with its history list.
  kCommandLine,
};

// A resource text, a fixed text (UTF-8: key names, axis letters, units) or
// none.
struct ManualText {
  constexpr ManualText() = default;
  constexpr ManualText(int32_t resource) : id(resource) {}
  constexpr ManualText(const char* text) : fixed(text) {}
  int32_t id = 0;
  const char* fixed = nullptr;
};

// Where a row stands in its container: a grid's cell (its span and the
// alignment in it), or in a column or row its share of the free room. A
// loose control has its container's frame as parent but stands in no
// layout: the window places it.
struct ManualPlace {
  int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  Qt::Alignment align{};
  int stretch = 0;
  bool loose = false;
};

enum class ManualStyle : uint8_t {
  kPlain,
  // Twice the point size, bold: the axis letters and coordinates.
  kLarge,
  kLargeValue,  // kLarge, right aligned
  kBold,
  kTypewriter,
};

// How a control looks beyond its kind; every field is optional.
struct ManualLook {
  ManualStyle style = ManualStyle::kPlain;
  int width = 0, height = 0;  // the least size
  int32_t tip = 0;            // the tool tip's resource text
  bool hidden = false, checked = false, readOnly = false;
  // Painted over what lies under it (a frame shown over another).
  bool fill = false;
  double max = 0;  // kField: the range from 0, and its decimals
  int decimals = 0;
  int length = 0;  // kTextBox: the most characters
};

// A held key: the button is pressed and released as the key would be.
struct ManualHeld {
  int16_t code;
};
constexpr ManualHeld Held(int16_t code) { return {code}; }
// The button stands for a key; the window's table of buttons names it.
struct ManualPressesKey {};
inline constexpr ManualPressesKey kPressesKey{};

template <class W>
using ManualKeep = void (*)(W&, QWidget*);

// What a row's control does: a connection, a held key or a key press.
template <class W>
struct ManualOn {
  using Connect = void (*)(W&, QWidget*);
  constexpr ManualOn() = default;
  constexpr ManualOn(Connect c) : connect(c) {}
  constexpr ManualOn(ManualHeld h) : hold(h.code) {}
  constexpr ManualOn(ManualPressesKey) : key(true) {}
  Connect connect = nullptr;
  int16_t hold = 0;
  bool key = false;
};

template <class W>
struct ManualControl {
  const char* name;
  ManualControlKind kind;
  // The container: a frame or layout row named before; "" the window.
  const char* in;
  ManualPlace at;
  ManualText text{};
  ManualKeep<W> keep = nullptr;
  ManualOn<W> on{};
  ManualLook look{};
};

// The jog buttons both windows have: the caption and the key each holds
// (the arrow keys X and Y, Page Up and Page Down Z, the pad's plus and
// minus U, its star and slash C).
struct ManualJogButton {
  const char* caption;
  int16_t key;
};
namespace manual_jog {
inline constexpr ManualJogButton kXMinus{"X-", 37}, kXPlus{"X+", 39}, kYPlus{"Y+", 38}, kYMinus{"Y-", 40},
    kZPlus{"Z+", 33}, kZMinus{"Z-", 34}, kUPlus{"U+", 107}, kUMinus{"U-", 109}, kCPlus{"C+", 106}, kCMinus{"C-", 111};
}  // namespace manual_jog

// A jog button's row: held like its key.
template <class W>
constexpr ManualControl<W> JogButtonRow(const char* name, const char* in, ManualPlace at, ManualJogButton jog,
                                  ManualKeep<W> keep) {
  return {name, ManualControlKind::kButton, in, at, jog.caption, keep, Held(jog.key)};
}

// The window's own handlers of held buttons and of buttons that stand for
// a key.
template <class W>
struct ManualKeyHandlers {
  void (W::*hold)(QPushButton*, int16_t);
  void (W::*press)(QPushButton*);
};

// Makes the rows' controls and layouts in order, each in its place.
class ManualControlBuilder {
 public:
  // Gives window its grid: the container "".
  explicit ManualControlBuilder(QWidget& window);
  // The row's control (nullptr for a layout or free room), named, dressed
  // and in its place. A container that no row before named is a fault of
  // the table and ends the program.
  QWidget* Add(const char* name, ManualControlKind kind, const char* in, const ManualPlace& at, const ManualText& text,
               const ManualLook& look);

 private:
  QWidget* Make(const char* name, ManualControlKind kind, const ManualText& text, const ManualLook& look);
  QLayout* Container(const char* name) const;

  QWidget& window_;
  std::unordered_map<std::string, QLayout*> layouts_;
  std::unordered_map<std::string, QWidget*> frames_;
};

// Typed blocks show in upper case at once, the caret where it was (not
// while a jog or command runs).
void UpperCaseTypedBlocks(QLineEdit* line, QObject* context);

// A table row that names a control whose class is not its kind's ends the
// program: the table and the window's members disagree.
[[noreturn]] void ManualControlKindFault(const QWidget* control);

namespace manual_table_detail {

template <class T>
struct Member;
template <class W, class C>
struct Member<C* W::*> {
  using Window = W;
  using Control = C;
};
template <class W, class C, size_t N>
struct Member<std::array<C*, N> W::*> {
  using Window = W;
  using Control = C;
};
template <class W, class R, class... A>
struct Member<R (W::*)(A...)> {
  using Window = W;
};
template <auto M>
using WindowOf = typename Member<decltype(M)>::Window;

template <class C>
C* As(QWidget* w) {
  auto* c = qobject_cast<C*>(w);
  if (c == nullptr) ManualControlKindFault(w);
  return c;
}

template <auto M>
void KeepControl(WindowOf<M>& window, QWidget* w) {
  window.*M = As<typename Member<decltype(M)>::Control>(w);
}
template <auto M, size_t I>
void KeepElement(WindowOf<M>& window, QWidget* w) {
  (window.*M).at(I) = As<typename Member<decltype(M)>::Control>(w);
}

// F called with the values I and then the signal's value, or with the
// values I alone where it takes no more.
template <auto F, int... I, class... A>
void Call(WindowOf<F>& window, A... value) {
  if constexpr (std::is_invocable_v<decltype(F), WindowOf<F>&, decltype(I)..., A...>) (window.*F)(I..., value...);
  else (window.*F)(I...);
}

template <auto Signal, auto F, int... I>
void ConnectButton(WindowOf<F>& window, QWidget* w) {
  QObject::connect(As<QAbstractButton>(w), Signal, &window, [&window](bool on) { Call<F, I...>(window, on); });
}
template <auto F, int... I>
void ConnectField(WindowOf<F>& window, QWidget* w) {
  QObject::connect(As<QDoubleSpinBox>(w), &QDoubleSpinBox::editingFinished, &window,
                   [&window] { Call<F, I...>(window); });
}
template <auto F>
void ConnectList(WindowOf<F>& window, QWidget* w) {
  QObject::connect(As<QListWidget>(w), &QListWidget::itemClicked, &window,
                   [&window](QListWidgetItem* item) { Call<F>(window, item); });
}

template <auto F>
using Connection = typename ManualOn<WindowOf<F>>::Connect;

}  // namespace manual_table_detail

// Where the window keeps a row's control: a member, or an element of one.
template <auto M>
inline constexpr ManualKeep<manual_table_detail::WindowOf<M>> Keep = &manual_table_detail::KeepControl<M>;
template <auto M, size_t I>
inline constexpr ManualKeep<manual_table_detail::WindowOf<M>> KeepAt = &manual_table_detail::KeepElement<M, I>;

// The handlers, each given the values I first: a click (F also given the
// checked state where it takes it), a toggle (also from code), a field left
// after editing, a list entry clicked.
template <auto F, int... I>
inline constexpr manual_table_detail::Connection<F> Clicked =
    &manual_table_detail::ConnectButton<&QAbstractButton::clicked, F, I...>;
template <auto F, int... I>
inline constexpr manual_table_detail::Connection<F> Toggled =
    &manual_table_detail::ConnectButton<&QAbstractButton::toggled, F, I...>;
template <auto F, int... I>
inline constexpr manual_table_detail::Connection<F> Edited = &manual_table_detail::ConnectField<F, I...>;
template <auto F>
inline constexpr manual_table_detail::Connection<F> ItemClicked = &manual_table_detail::ConnectList<F>;

// Walks the table: every row made and placed, kept and connected, in order.
// The look (a checked option) is set before the connection: it runs no
// handler.
template <class W>
void BuildManualControls(W& window, std::span<const ManualControl<W>> rows, ManualKeyHandlers<W> keys) {
  ManualControlBuilder builder(window);
  for (const ManualControl<W>& r : rows) {
    QWidget* w = builder.Add(r.name, r.kind, r.in, r.at, r.text, r.look);
    if (r.keep != nullptr) r.keep(window, w);
    if (r.on.connect != nullptr) r.on.connect(window, w);
    if (r.on.hold != 0) (window.*keys.hold)(manual_table_detail::As<QPushButton>(w), r.on.hold);
    if (r.on.key) {
      auto* b = manual_table_detail::As<QPushButton>(w);
      QObject::connect(b, &QPushButton::clicked, &window, [&window, b, press = keys.press] { (window.*press)(b); });
    }
  }
}
