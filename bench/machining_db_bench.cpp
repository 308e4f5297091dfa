// The machining database: the tree rebuilt from 30,000 records (query, nodes
// and widget), the search list's refill at 10,000 records (the query, and a
// keystroke in the search window), and the start's
// open with compaction of a 50 MB file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <filesystem>

#include "core/ports.h"
#include "platform_qt/sqlite_machining_db.h"
#include "tools/db/machining_db.h"
#include "tools/ui/frm_db_bearbeitung.h"
#include "tools/ui/frm_db_wsuchen.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "machining_db_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// A database of count records with remarks of remarkLength characters.
std::string MakeDb(const QTemporaryDir& dir, int count, int remarkLength) {
  const std::string folder = dir.path().toStdString();
  const std::string path = MachiningDbPathsIn(folder).file;
  std::filesystem::remove(path);
  std::string error;
  CreateMachiningDbFile(path, error);
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-fill");
  db.setDatabaseName(QString::fromStdString(path));
  db.open();
  db.transaction();
  QSqlQuery q(db);
  q.prepare("INSERT INTO Bearbeitung (Material, MaterialArt, Werkzeug, WerkzeugArt, D, Maschine, Bemerkung) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
  const QString remark(remarkLength, QChar('r'));
  for (int i = 0; i < count; ++i) {
    q.addBindValue(QStringLiteral("Material %1").arg((i * 7919) % 5000));
    q.addBindValue(1 + i % 6);
    q.addBindValue(QStringLiteral("Werkzeug %1").arg(i % 40));
    q.addBindValue(i % 6 == 5 ? 0 : 1 + i % 5);
    q.addBindValue(100 * (1 + i % 12));
    q.addBindValue(i % 4);
    q.addBindValue(remark);
    q.exec();
  }
  db.commit();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase("bench-fill");
  return folder;
}

SqliteMachiningDbFiles gFiles;

void BM_TreeRebuild30000(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  OpenMachiningDatabase(gFiles, MakeDb(dir, 30000, 10), false);
  frmDBBearbeitung w(nullptr);
  for (auto _ : state) {
    w.FillMachiningDbTree();
    w.RestoreMachiningDbTreeExpansion();
  }
  CloseMachiningDatabase();
}
BENCHMARK(BM_TreeRebuild30000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchRefill10000(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  OpenMachiningDatabase(gFiles, MakeDb(dir, 10000, 10), false);
  int diameter = 100;
  for (auto _ : state) {
    auto list = gMachiningDb->Search({7, 6, diameter});
    benchmark::DoNotOptimize(list);
    diameter = diameter == 1200 ? 100 : diameter + 100;
    auto all = gMachiningDb->Search({7, 6, -1});
    benchmark::DoNotOptimize(all);
  }
  CloseMachiningDatabase();
}
BENCHMARK(BM_SearchRefill10000)->Unit(benchmark::kMillisecond);

// One keystroke in the search window's diameter box: the query, the lines
// and tab stops measured in the list's font, the list widget filled.
// Argument 0: a diameter (about 830 lines); 1: "Alle" (all 10,000 lines).
// A trailing blank changes the text but not the filter.
void BM_SearchKeystroke10000(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  OpenMachiningDatabase(gFiles, MakeDb(dir, 10000, 10), false);
  frmDBWSuchen w(nullptr);
  const QString text = state.range(0) == 0 ? "3" : "Alle";
  bool blank = false;
  for (auto _ : state) {
    w.Text1->setText(blank ? text + " " : text);
    blank = !blank;
    benchmark::DoNotOptimize(w.List1->count());
  }
  state.counters["lines"] = w.List1->count();
  CloseMachiningDatabase();
}
BENCHMARK(BM_SearchKeystroke10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenWithCompaction50MB(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  const std::string folder = MakeDb(dir, 200000, 230);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(MachiningDbPathsIn(folder).file)) / 1e6;
  for (auto _ : state) {
    OpenMachiningDatabase(gFiles, folder, true);
    CloseMachiningDatabase();
  }
}
BENCHMARK(BM_OpenWithCompaction50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  App();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
