// The program run's host on Qt against the controller peer: a run of the
// CNC editor's text colours the lines it runs in the editor, and once the
// run is over the whole text is black again; the colours are no edit of
// the text (no change signal, no undo step).
#include <gtest/gtest.h>

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <deque>
#include <functional>

#include "machine/run/program_run.h"
#include "machine/ui/qt_run_host.h"
#include "run_fixture.h"

namespace {

// The window thread's calls, kept until the test runs them.
class HeldCalls final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { calls.push_back(std::move(call)); }
  bool IsCurrent() override { return true; }
  std::deque<std::function<void()>> calls;
};

bool NotBlack(const QTextFormat& f) {
  return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() != QColor(Qt::black);
}

// True when some character of the editor is drawn in another colour than
// black: by its own format or by what the layout of its line lays over it.
bool AnyColour(const QPlainTextEdit& editor) {
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (NotBlack(it.fragment().charFormat())) return true;
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (r.length > 0 && NotBlack(r.format)) return true;
  }
  return false;
}

TEST(QtRunHostTest, ADinRunColoursItsLinesAndLeavesTheTextBlack) {
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun("table"));
  const std::string din = "G01 X1 F100\r\nG01 X2\r\nG01 X3\r\nG99\r\n";
  ASSERT_EQ(bench.CompileDin(din), 0);
  QPlainTextEdit editor;
  editor.setPlainText(QStringLiteral("G01 X1 F100\nG01 X2\nG01 X3\nG99\n"));
  int textChanges = 0;
  QObject::connect(&editor, &QPlainTextEdit::textChanged, [&textChanges] { ++textChanges; });
  HeldCalls window;
  QtRunHost host(window, &editor, nullptr, nullptr);
  ScopedPort<ZarnRunHost> scope(ZarnRunHostPort(), &host);
  int16_t err = -1;
  RunProgramListDirect(err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  // The editor as the window thread shows it, call after call.
  bool coloured = false;
  ASSERT_FALSE(window.calls.empty());
  while (!window.calls.empty()) {
    std::function<void()> call = std::move(window.calls.front());
    window.calls.pop_front();
    call();
    coloured = coloured || AnyColour(editor);
  }
  EXPECT_TRUE(coloured) << "the run coloured no line";
  EXPECT_FALSE(AnyColour(editor)) << "a line keeps its colour after the run";
  EXPECT_EQ(textChanges, 0) << "colouring is no edit";
  EXPECT_EQ(editor.document()->availableUndoSteps(), 0);
  EXPECT_FALSE(editor.document()->isModified());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("G01 X1 F100\nG01 X2\nG01 X3\nG99\n"));
  TakeZarnStopRequest();
}

}  // namespace
