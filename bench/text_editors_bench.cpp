// The text editors' hot paths: "&Alles ersetzen" of one character by two in
// a 20,000-character text of the TrueType editor (goal: under 100 ms), and
// opening the TrueType editor for the correction of a 5,000-character text
// (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "core/ports.h"
#include "core/records/element_record.h"
#include "core/state.h"
#include "neutral_drawing_ports.h"
#include "platform/richtext/rich_text.h"
#include "startup/state.h"
#include "text/editors/find_replace.h"
#include "text/ui/frm_rtf_edit.h"
#include "text/ui/frm_rtf_find.h"

namespace {

// The static locals build one QApplication on the first call and hand the same one to later
// callers. Qt keeps references to argc and argv, so both must live as long as the application. The
// platform variable has to be set before construction; the final 0 keeps a value already in the
// environment.
QApplication& App() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "text_editors_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  static bench_support::QuietUi ui;
  UiPort().Install(&ui);
  return app;
}

// 20,000 characters, one in every `step` the search character.
QString Text(int step) {
  QString s;
  // The filler runs from 'a' to 'g' and so never matches the 'x': step 20 gives 1,000 matches,
  // step 2 gives 10,000.
  for (int i = 0; i < 20000; ++i) s += i % step == 0 ? QChar(u'x') : QChar(u'a' + i % 7);
  return s;
}

void BM_ReplaceAllInTheEditor(benchmark::State& state) {
  App();
  frmRtfEdit editor(nullptr);
  frmRtfFind find(nullptr);
  // The callback holds a reference to the editor, which is declared first and so is destroyed
  // after the find window.
  find.openEditor = [&editor] { return static_cast<RtfEditorWindow*>(&editor); };
  const QString text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Each run turns every "x" into "yy", so the text is set anew, untimed; otherwise later
    // iterations would find nothing to replace.
    state.PauseTiming();
    editor.RichTextBox1->setPlainText(text);
    find.Text1->setText("x");
    find.Text2->setText("yy");
    state.ResumeTiming();
    find.Command3_Click();
    benchmark::DoNotOptimize(editor.RichTextBox1->document()->characterCount());
  }
}
BENCHMARK(BM_ReplaceAllInTheEditor)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllPlain(benchmark::State& state) {
  const std::u16string text = Text(static_cast<int>(state.range(0))).toStdU16String();
  for (auto _ : state) {
    // A fresh target for each pass, its construction included in the time.
    PlainFindTarget box(text);
    benchmark::DoNotOptimize(ReplaceAll(box, u"x", u"yy", 0));
  }
}
BENCHMARK(BM_ReplaceAllPlain)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_OpenForCorrection(benchmark::State& state) {
  App();
  gTrueTypeFonts = {{"DejaVu Sans", 0}, {"DejaVu Serif", 0}};
  gTrueTypeFontLast = 1;
  frmRtfEdit editor(nullptr);
  editor.FillFonts();
  // 5,000 characters in paragraphs of 50, two fonts, bold and italic runs.
  RichTextDocument doc;
  doc.paragraphs.clear();
  for (int p = 0; p < 100; ++p) {
    RichTextParagraph para;
    para.runs.push_back({std::string(25, static_cast<char>('a' + p % 26)), {"DejaVu Sans", 24, p % 2 == 0}});
    para.runs.push_back({std::string(23, 'z'), {"DejaVu Serif", 20, false, true}});
    doc.paragraphs.push_back(para);
  }
  ElementRecord e;
  e.type = kElRichLabel;
  e.x2 = 10000;
  TextEditRequest request;
  // The RTF is written once, outside the timed loop.
  request.text = WriteRtf(doc);
  request.correcting = true;
  // The request holds a pointer to this local element, which must outlive the Edit calls.
  request.element = &e;
  request.rightMarginTwips = 5670;
  for (auto _ : state) {
    // Queued before Edit, because the zero timer fires only once events are processed, which
    // happens while Edit holds this thread.
    QTimer::singleShot(0, &editor, [&editor] { editor.Command2_Click(); });
    benchmark::DoNotOptimize(editor.Edit(request));
  }
}
BENCHMARK(BM_OpenForCorrection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
