// Makes the machining database the program comes with: the schema by the
// migrations, then the records of the seed script (one statement a line).
// Run at build time: make_machining_db <database> <seed script>.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "platform_qt/sqlite_machining_db.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_machining_db <database> <seed script>\n");
    return 2;
  }
  QFile::remove(QString::fromLocal8Bit(argv[1]));
  std::string error;
  if (!CreateMachiningDbFile(argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  QFile seed(QString::fromLocal8Bit(argv[2]));
  if (!seed.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
  int rc = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "seed");
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open()) return 1;
    QTextStream in(&seed);
    db.transaction();
    while (!in.atEnd()) {
      const QString line = in.readLine().trimmed();
      if (line.isEmpty() || line.startsWith("--")) continue;
      QSqlQuery q(db);
      if (!q.exec(line)) {
        std::fprintf(stderr, "seed line failed: %s\n", line.toLocal8Bit().constData());
        rc = 1;
      }
    }
    if (rc == 0) db.commit();
    else db.rollback();
    db.close();
  }
  QSqlDatabase::removeDatabase("seed");
  return rc;
}
