// The wizard page's texts measured in the window's fonts, and the room made
// for them: widening, moving along the line, breaking into lines, moving
// down what lies below.
#include "wizard/ui/page_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "wizard/ui/frm_wizard1.h"

namespace {

// Nothing comes nearer the window's right edge (its rounded corners start
// there) and neighbours keep this gap.
constexpr int kRightMargin = 8;
constexpr int kGap = 3;
// The designed place of the page title in the head strip.
constexpr int kTitleLeft = 124, kTitleTop = 31;
// The head strip's height and the gap below its last text line.
constexpr int kHeadHeight = 44, kHeadGap = 2;

class PageFit {
 public:
  explicit PageFit(frmWizard1& w) : w_(w) {
    for (QObject* o : w.HGBild->children())
      if (auto* c = qobject_cast<QWidget*>(o); c && c != w.HeadPicture && !c->isHidden()) items_.push_back(c);
    for (QObject* o : w.children())
      if (auto* c = qobject_cast<QWidget*>(o); c && c != w.HGBild && !c->isWindow() && !c->isHidden())
        items_.push_back(c);
    for (QWidget* c : items_) c->ensurePolished();
  }

  int Run() {
    FitHead();
    std::vector<QWidget*> texts;
    for (QWidget* c : items_)
      if (HasText(c)) texts.push_back(c);
    std::stable_sort(texts.begin(), texts.end(), [this](QWidget* a, QWidget* b) { return R(a).top() < R(b).top(); });
    for (QWidget* t : texts) {
      FitWidth(t);
      FitHeight(t);
    }
    if (grown_ > 0) Grow();
    FitPictures();
    return grown_;
  }

 private:
  QRect R(const QWidget* c) const { return {c->mapTo(&w_, QPoint(0, 0)), c->size()}; }
  void SetR(QWidget* c, const QRect& r) { c->setGeometry(QRect(c->parentWidget()->mapFrom(&w_, r.topLeft()), r.size())); }
  int RightLimit() const { return w_.width() - kRightMargin; }

  static bool HasText(const QWidget* c) {
    if (auto* l = qobject_cast<const QLabel*>(c)) return !l->text().isEmpty() && l->pixmap().isNull();
    return qobject_cast<const QRadioButton*>(c) != nullptr && !static_cast<const QRadioButton*>(c)->text().isEmpty();
  }

  // The width a text needs on one line, its box's padding included.
  static int OneLineWidth(const QWidget* c) {
    if (auto* l = qobject_cast<const QLabel*>(c)) {
      int width = 0;
      for (const QString& line : l->text().split('\n'))
        width = std::max(width, l->fontMetrics().horizontalAdvance(line));
      return width + 1 + 2 * l->margin() + l->contentsMargins().left() + l->contentsMargins().right();
    }
    return c->sizeHint().width();
  }

  // The height the text needs in a box of the given width.
  static int HeightAt(const QWidget* c, int width) {
    if (auto* l = qobject_cast<const QLabel*>(c)) {
      const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
      return l->fontMetrics().boundingRect(QRect(0, 0, width, 100000), flags | Qt::AlignLeft | Qt::AlignTop, l->text())
                 .height() +
             2 * l->margin();
    }
    return c->sizeHint().height();
  }

  // The part of the window an item takes: a picture only where it is painted.
  QRect Body(const QWidget* c) const {
    const QRect r = R(c);
    auto* l = qobject_cast<const QLabel*>(c);
    if (l == nullptr) return r;
    if (l->pixmap().isNull()) {
      // A label's text, where its box is larger.
      if (l->text().isEmpty()) return r;
      const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | int(l->alignment());
      const QRect text = l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
      return text.translated(r.topLeft()) & r;
    }
    return Painted(*l) & r;
  }

  // Where a picture's pixmap lies, its box not cutting it.
  QRect Painted(const QLabel& l) const {
    return QStyle::alignedRect(l.layoutDirection(), l.alignment(), l.pixmap().deviceIndependentSize().toSize(),
                               l.contentsRect())
        .translated(R(&l).topLeft());
  }

  static bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }
  static bool Contains(const QRect& outer, const QRect& inner) { return outer.contains(inner) && outer != inner; }

  // The items on t's line to the right of where its text begins.
  std::vector<QWidget*> RightOf(const QWidget* t) const {
    const QRect r = R(t);
    std::vector<QWidget*> out;
    for (QWidget* o : items_) {
      const QRect ro = Body(o);
      if (o == t || ro.isEmpty() || Contains(R(o), r) || !Overlap(ro.top(), ro.bottom() + 1, r.top(), r.bottom() + 1))
        continue;
      if (ro.left() > r.left()) out.push_back(o);
    }
    return out;
  }

  static bool IsPicture(const QWidget* c) {
    auto* l = qobject_cast<const QLabel*>(c);
    return l != nullptr && !l->pixmap().isNull();
  }

  void FitWidth(QWidget* t) {
    // A wrapping text grows downward only.
    if (auto* l = qobject_cast<QLabel*>(t); l && l->wordWrap()) return;
    const int need = OneLineWidth(t);
    QRect r = R(t);
    const std::vector<QWidget*> right = RightOf(t);
    int limit = RightLimit();
    for (QWidget* o : right) limit = std::min(limit, Body(o).left() - kGap);
    if (need <= r.width()) {
      // A box reaching under the picture beside it ends before it.
      if (r.right() + 1 > limit) SetR(t, QRect(r.topLeft(), QSize(std::max(need, limit - r.left()), r.height())));
      return;
    }
    if (r.left() + need <= limit) {
      r.setWidth(need);
      SetR(t, r);
      return;
    }
    int farRight = 0;
    bool onlyPictures = true;
    for (QWidget* o : right) {
      farRight = std::max(farRight, R(o).right() + 1);
      onlyPictures = onlyPictures && IsPicture(o);
    }
    const int shift = r.left() + need - limit;
    // A label of a field row moves the field and its unit along.
    if (auto* l = qobject_cast<QLabel*>(t); l && !right.empty() && farRight + shift <= RightLimit()) {
      MoveRight(right, shift);
      r.setWidth(need);
      SetR(t, r);
      return;
    }
    // Else the text breaks into lines in the room there is, as long as each
    // of its words fits there.
    const int room = limit - r.left();
    if (auto* b = qobject_cast<QRadioButton*>(t)) {
      const QString caption = b->text();
      BreakCaption(*b, room);
      if (b->sizeHint().width() <= room || !onlyPictures || right.empty()) {
        r.setWidth(std::max(r.width(), room));
        SetR(t, r);
        return;
      }
      // A word longer than the room: the pictures beside it give way as far
      // as the caption needs in the room up to the margin (they shrink to
      // the margin afterwards).
      b->setText(caption);
      if (OneLineWidth(b) > RightLimit() - r.left()) BreakCaption(*b, RightLimit() - r.left());
      const int width = b->sizeHint().width();
      MoveRight(right, r.left() + width - limit);
      r.setWidth(width);
      SetR(t, r);
      return;
    }
    r.setWidth(std::max(r.width(), room));
    SetR(t, r);
    if (auto* l = qobject_cast<QLabel*>(t)) l->setWordWrap(true);
  }

  void MoveRight(const std::vector<QWidget*>& items, int dx) {
    for (QWidget* o : items) SetR(o, R(o).translated(dx, 0));
  }

  // A picture is painted within the room it has: not past the window's margin,
  // nor into the next control to its right or below it. A larger one is
  // scaled down, keeping its proportions.
  void FitPictures() {
    for (QWidget* c : items_) {
      auto* l = qobject_cast<QLabel*>(c);
      if (l == nullptr || l->pixmap().isNull()) continue;
      const QRect body = Painted(*l);
      // The largest share of its size the picture keeps: each control it
      // would meet is cleared to the right or below, whichever costs less.
      double scale = 1;
      auto keep = [&scale](double share) { scale = std::min(scale, share); };
      keep(double(std::min(RightLimit(), R(l).right() + 1) - body.left()) / body.width());
      keep(double(R(l).bottom() + 1 - body.top()) / body.height());
      for (QWidget* o : items_) {
        if (o == l || IsPicture(o) || Contains(R(o), R(l))) continue;
        const QRect ro = Body(o);
        if (ro.isEmpty() || !ro.intersects(body)) continue;
        const double right = ro.left() > body.left() ? double(ro.left() - kGap - body.left()) / body.width() : 0;
        const double below = ro.top() > body.top() ? double(ro.top() - kGap - body.top()) / body.height() : 0;
        // One that starts above and left of the picture is not the picture's to clear.
        if (right > 0 || below > 0) keep(std::max(right, below));
      }
      if (scale >= 1 || scale <= 0) continue;
      const QSize size(int(body.width() * scale), int(body.height() * scale));
      l->setPixmap(l->pixmap().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }

  // An option's caption in lines that each fit width, the indicator included.
  static void BreakCaption(QRadioButton& b, int width) {
    const QStringList words = b.text().simplified().split(' ');
    QString text, line;
    for (const QString& word : words) {
      const QString longer = line.isEmpty() ? word : line + ' ' + word;
      b.setText(longer);
      if (!line.isEmpty() && b.sizeHint().width() > width) {
        text += (text.isEmpty() ? "" : "\n") + line;
        line = word;
      } else {
        line = longer;
      }
    }
    text += (text.isEmpty() ? "" : "\n") + line;
    b.setText(text);
  }

  // The nearest top below t's top of an item in t's columns.
  int NextTopBelow(const QWidget* t) const {
    const QRect r = R(t);
    int next = 1 << 30;
    for (const QWidget* o : items_) {
      const QRect ro = Body(o);
      if (o == t || ro.isEmpty() || Contains(R(o), r) || ro.top() <= r.top()) continue;
      if (Overlap(ro.left(), ro.right() + 1, r.left(), r.right() + 1)) next = std::min(next, ro.top());
    }
    return next;
  }

  void FitHeight(QWidget* t) {
    QRect r = R(t);
    const int need = HeightAt(t, r.width());
    // The text may use its box as far as the next item below it.
    const int limit = std::min(r.bottom() + 1, NextTopBelow(t));
    const int textBottom = r.top() + need;
    if (textBottom <= limit) return;
    PushDown(limit, textBottom - limit, t);
    r.setHeight(std::max(r.height(), need));
    SetR(t, r);
  }

  // Everything from y down moves by dy; whatever holds the growing control
  // (its option background) grows with it.
  void PushDown(int y, int dy, const QWidget* growing) {
    const QRect g = growing ? R(growing) : QRect();
    for (QWidget* o : items_) {
      if (o == growing) continue;
      const QRect ro = R(o);
      if (ro.top() >= y) SetR(o, ro.translated(0, dy));
      else if (growing && Contains(ro, g) && ro.bottom() >= g.bottom()) SetR(o, ro.adjusted(0, 0, 0, dy));
    }
    grown_ += dy;
  }

  // The title's lines end inside the head strip; a taller head moves the page down.
  void FitHead() {
    QLabel* head = w_.HeadPicture;
    head->resize(head->width(), kHeadHeight);
    int bottom = 0;
    for (QLabel* l : w_.TopLabel) {
      if (l->isHidden() || l->text().isEmpty()) continue;
      l->ensurePolished();
      const QRect text = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
      bottom = std::max(bottom, l->y() + text.bottom() + 1);
    }
    const int dh = bottom + kHeadGap - kHeadHeight;
    if (dh <= 0) return;
    PushDown(R(head).bottom() + 1 - kHeadGap, dh, nullptr);
    head->resize(head->width(), kHeadHeight + dh);
  }

  void Grow() {
    const int height = w_.height();
    w_.SetWindowHeight(w_.RegionHeight() + grown_);
    w_.resize(w_.width(), height + grown_);
    if (w_.HGBild->height() < w_.height()) w_.HGBild->resize(w_.HGBild->width(), w_.height());
  }

  frmWizard1& w_;
  std::vector<QWidget*> items_;
  int grown_ = 0;
};

}  // namespace

int FitWizardPageToTexts(frmWizard1& window) { return PageFit(window).Run(); }

QRect WizardTitleRect(const QLabel& title, const QLabel& kind, int windowWidth) {
  const QFontMetrics fm(title.font());
  const int width = fm.horizontalAdvance(title.text()) + 1;
  // The head strip starts 2 pixels left of the window.
  const int right = windowWidth + 2 - kRightMargin;
  const int left = std::max(kind.x(), std::min(kTitleLeft, right - width));
  const QFontMetrics fk(kind.font());
  const int kindRight = kind.x() + fk.horizontalAdvance(kind.text());
  const int kindBottom = kind.y() + fk.height();
  const int top = left < kindRight + 2 * kGap && kTitleTop < kindBottom ? kindBottom : kTitleTop;
  return {left, top, right - left, fm.height() + 1};
}
