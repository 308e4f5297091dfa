// The 3D views' shared status bar and scroll bars.
#include "model3d/ui/view_status_parts.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

#include "core/text/res_text.h"
#include "core/ui/res_text_qt.h"

namespace {
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }
}  // namespace

void BuildViewStatusLabels(QWidget* bar, QLabel* (&captions)[4], QLabel* (&values)[4], QLabel* (&units)[4],
                           int pitch) {
  // Caption and unit share the column index. The first three columns have the same unit text, the
  // fourth its own.
  static constexpr int32_t kCaptions[4] = {3617, 3618, 3619, 3654};
  static constexpr int32_t kUnits[4] = {4330, 4330, 4330, 4332};
  for (int i = 0; i < 4; ++i) {
    captions[i] = new QLabel(ResQ(kCaptions[i]), bar);
    captions[i]->setObjectName(Name("lblSurfView", i));
    values[i] = new QLabel(bar);
    values[i]->setObjectName(Name("lblSurfViewKoor", i));
    values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    units[i] = new QLabel(ResQ(kUnits[i]), bar);
    units[i]->setObjectName(Name("lblUnit", i));
    // The places are fixed within each column: 40 pixels for the caption, 30 for the value, and
    // the rest for the unit from 76 on. A pitch of 110 leaves 34 pixels for it, so the pitch has
    // to be larger than 76.
    captions[i]->setGeometry(4 + i * pitch, 4, 40, 16);
    values[i]->setGeometry(44 + i * pitch, 4, 30, 16);
    units[i]->setGeometry(76 + i * pitch, 4, pitch - 76, 16);
  }
}

void BuildPanScrollBars(QWidget* parent, QScrollBar*& horizontal, QScrollBar*& vertical) {
  horizontal = new QScrollBar(Qt::Horizontal, parent);
  horizontal->setObjectName("HScroll1");
  vertical = new QScrollBar(Qt::Vertical, parent);
  vertical->setObjectName("VScroll1");
  for (QScrollBar* s : {horizontal, vertical}) {
    // The range comes first: a new scroll bar ends at 99 and would cut the value 100 down to that.
    s->setRange(0, 200);
    s->setValue(100);
  }
}

// The two axes have opposite signs: a value of 150 gives -0.5 here but 0.5 in PanFractionY. The
// middle, 100, is no shift for both.
double PanFractionX(int horizontalValue) { return std::clamp((100 - horizontalValue) / 100.0, -1.0, 1.0); }
double PanFractionY(int verticalValue) { return std::clamp((verticalValue - 100) / 100.0, -1.0, 1.0); }
