// The machining database on Qt Sql's SQLite driver.
#include "platform_qt/sqlite_machining_db.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <atomic>
#include <cstring>

namespace {

// No reset: a connection's name need only differ from the others the
// process has opened.
std::atomic<int> gConnectionSerial{0};

// The migrations: entry i takes the schema from version i to i + 1. Each runs
// in one transaction.
const std::array<std::vector<const char*>, 1> kMigrations = {{
    {"CREATE TABLE Bearbeitung (bID INTEGER PRIMARY KEY AUTOINCREMENT, Material VARCHAR(50) NOT NULL DEFAULT '', "
     "MaterialArt SMALLINT NOT NULL DEFAULT 0, Werkzeug VARCHAR(50) NOT NULL DEFAULT '', "
     "WerkzeugArt SMALLINT NOT NULL DEFAULT 0, D INTEGER NOT NULL DEFAULT 0, Maschine SMALLINT NOT NULL DEFAULT 0, "
     "vc SMALLINT NOT NULL DEFAULT 0, fz SMALLINT NOT NULL DEFAULT 0, Z SMALLINT NOT NULL DEFAULT 0, "
     "S SMALLINT NOT NULL DEFAULT 0, Dach INTEGER NOT NULL DEFAULT 0, Winkel INTEGER NOT NULL DEFAULT 0, "
     "DrehZahl INTEGER NOT NULL DEFAULT 0, Drehstufe INTEGER NOT NULL DEFAULT 0, Vorschub INTEGER NOT NULL DEFAULT 0, "
     "TeilZustellung INTEGER NOT NULL DEFAULT 0, DrehU INTEGER NOT NULL DEFAULT 0, "
     "Bemerkung VARCHAR(255) NOT NULL DEFAULT '')",
     "CREATE INDEX Bearbeitung_Art_idx ON Bearbeitung (MaterialArt, WerkzeugArt, D)",
     "CREATE TABLE Gruppe (gID INTEGER PRIMARY KEY, Name VARCHAR(50))",
     "CREATE TABLE Untergruppe (uID INTEGER PRIMARY KEY, gID INTEGER, Name VARCHAR(50))",
     "CREATE TABLE Funktion (fID INTEGER PRIMARY KEY, uID INTEGER, Name VARCHAR(50))"},
}};

constexpr const char* kColumns =
    "bID, Material, MaterialArt, Werkzeug, WerkzeugArt, D, Maschine, vc, fz, Z, S, Dach, Winkel, DrehZahl, "
    "Drehstufe, Vorschub, TeilZustellung, DrehU, Bemerkung";

// One step of the general sort order's key: lower case, umlauts on their base
// letter, ß as ss. Digits sort before letters as in plain byte order.
void AppendFolded(std::string& out, const unsigned char* s, int n) {
  for (int i = 0; i < n; ++i) {
    const unsigned char c = s[i];
    if (c == 0xC3 && i + 1 < n) {
      const unsigned char d = s[i + 1];
      const char* map = nullptr;
      switch (d) {
        case 0xA4: case 0x84: map = "a"; break;  // ä Ä
        case 0xB6: case 0x96: map = "o"; break;  // ö Ö
        case 0xBC: case 0x9C: map = "u"; break;  // ü Ü
        case 0x9F: map = "ss"; break;             // ß
        default: break;
      }
      if (map != nullptr) {
        out += map;
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
}

int GeneralCompare(void*, int n1, const void* s1, int n2, const void* s2) {
  std::string a;
  std::string b;
  AppendFolded(a, static_cast<const unsigned char*>(s1), n1);
  AppendFolded(b, static_cast<const unsigned char*>(s2), n2);
  // Equal keys are equal: the lists' last sort key (bID) orders them.
  return a == b ? 0 : (a < b ? -1 : 1);
}

// The connection's sqlite3 handle, for the collation.
sqlite3* HandleOf(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || std::strcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// A named connection that is removed with its last use.
class Connection {
 public:
  Connection() : name_(QStringLiteral("zarn-machining-db-%1").arg(gConnectionSerial.fetch_add(1))) {}
  ~Connection() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Open(const QString& path) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db_.open()) return false;
    if (sqlite3* h = HandleOf(db_)) sqlite3_create_collation(h, "ALLGEMEIN", SQLITE_UTF8, nullptr, GeneralCompare);
    QSqlQuery q(db_);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return true;
  }
  QSqlDatabase& db() { return db_; }

 private:
  QString name_;
  QSqlDatabase db_;
};

bool BusyError(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  return code == QLatin1String("5") || code == QLatin1String("6") || e.text().contains(QLatin1String("locked"));
}

// "ok" from an integrity or quick check.
enum class CheckResult { kOk, kBusy, kDamaged };
CheckResult RunCheck(QSqlDatabase& db, const char* pragma) {
  QSqlQuery q(db);
  if (!q.exec(QString::fromLatin1(pragma))) return BusyError(q.lastError()) ? CheckResult::kBusy : CheckResult::kDamaged;
  if (!q.next()) return CheckResult::kDamaged;
  return q.value(0).toString() == QLatin1String("ok") ? CheckResult::kOk : CheckResult::kDamaged;
}

// The file's first bytes: a SQLite file, a Jet file or something else.
enum class FileKind { kMissing, kSqlite, kJet, kOther };
FileKind KindOfFile(const QString& path) {
  QFile f(path);
  if (!f.exists()) return FileKind::kMissing;
  if (!f.open(QIODevice::ReadOnly)) return FileKind::kOther;
  const QByteArray head = f.read(32);
  // The file comes with the installation and always holds its tables: an
  // empty one is a damaged database (a write that never finished), not a
  // new one, so the backup beside it is restored.
  if (head.size() == 0) return FileKind::kOther;
  if (head.startsWith(QByteArray("SQLite format 3\0", 16))) return FileKind::kSqlite;
  if (head.mid(4, 15) == QByteArray("Standard Jet DB")) return FileKind::kJet;
  return FileKind::kOther;
}

bool Exec(QSqlDatabase& db, const char* sql) {
  QSqlQuery q(db);
  return q.exec(QString::fromLatin1(sql));
}

int UserVersion(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return -1;
  return q.value(0).toInt();
}

int TableCount(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) return -1;
  return q.value(0).toInt();
}

bool Migrate(QSqlDatabase& db, int from) {
  if (!db.transaction()) return false;
  for (size_t v = static_cast<size_t>(from); v < kMigrations.size(); ++v) {
    for (const char* sql : kMigrations[v]) {
      if (!Exec(db, sql)) {
        db.rollback();
        return false;
      }
    }
  }
  QSqlQuery q(db);
  // A pragma takes no bound value; the version is this program's constant.
  if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kMachiningDbSchemaVersion))) {
    db.rollback();
    return false;
  }
  return db.commit();
}

// The columns of Bearbeitung that the queries read and write, and the key
// bID as the row id the database assigns. Another table of that name would
// answer every query with nothing.
bool HasMachiningColumns(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA table_info(Bearbeitung)"))) return false;
  QStringList names;
  bool keyIsRowId = false;
  while (q.next()) {
    const QString name = q.value(1).toString();
    names << name.toLower();
    if (name.compare(QLatin1String("bID"), Qt::CaseInsensitive) == 0)
      keyIsRowId = q.value(5).toInt() == 1 && q.value(2).toString().compare(QLatin1String("INTEGER"),
                                                                            Qt::CaseInsensitive) == 0;
  }
  for (const QString& column : QString::fromLatin1(kColumns).split(QLatin1Char(','))) {
    if (!names.contains(column.trimmed().toLower())) return false;
  }
  return keyIsRowId;
}

bool HasTable(QSqlDatabase& db, const char* name) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
  q.addBindValue(QString::fromLatin1(name));
  return q.exec() && q.next();
}

// The four tables, and Bearbeitung with our columns.
bool HasOurTables(QSqlDatabase& db) {
  for (const char* table : {"Gruppe", "Untergruppe", "Funktion", "Bearbeitung"}) {
    if (!HasTable(db, table)) return false;
  }
  return HasMachiningColumns(db);
}

class SqliteMachiningDb final : public MachiningDb {
 public:
  explicit SqliteMachiningDb(std::unique_ptr<Connection> c) : c_(std::move(c)) {}

  bool FindById(int32_t id, MachiningRecordRow& row) override {
    MachiningRecord r;
    if (!Find(id, r)) return false;
    row.material = r.material;
    row.rpm = r.rpm;
    row.speedStage = std::to_string(r.stage);
    row.remark = r.remark;
    return true;
  }

  bool Find(int32_t id, MachiningRecord& record) override {
    QSqlQuery q(c_->db());
    q.prepare(QStringLiteral("SELECT %1 FROM Bearbeitung WHERE bID = ?").arg(QLatin1String(kColumns)));
    q.addBindValue(QVariant(static_cast<qint64>(id)));
    if (!q.exec() || !q.next()) return false;
    record = Read(q);
    return true;
  }

  int32_t Insert(const MachiningRecord& r) override {
    QSqlQuery q(c_->db());
    q.prepare(QStringLiteral(
        "INSERT INTO Bearbeitung (Material, MaterialArt, Werkzeug, WerkzeugArt, D, Maschine, vc, fz, Z, S, Dach, "
        "Winkel, DrehZahl, Drehstufe, Vorschub, TeilZustellung, DrehU, Bemerkung) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Bind(q, r, true);
    if (!q.exec()) return 0;
    return static_cast<int32_t>(q.lastInsertId().toLongLong());
  }

  bool Update(const MachiningRecord& r) override {
    QSqlQuery q(c_->db());
    q.prepare(QStringLiteral(
        "UPDATE Bearbeitung SET Material = ?, Werkzeug = ?, D = ?, Maschine = ?, vc = ?, fz = ?, Z = ?, S = ?, "
        "Dach = ?, Winkel = ?, DrehZahl = ?, Drehstufe = ?, Vorschub = ?, TeilZustellung = ?, DrehU = ?, "
        "Bemerkung = ? WHERE bID = ?"));
    Bind(q, r, false);
    q.addBindValue(QVariant(static_cast<qint64>(r.id)));
    return q.exec() && q.numRowsAffected() == 1;
  }

  bool Delete(int32_t id) override {
    QSqlQuery q(c_->db());
    q.prepare(QStringLiteral("DELETE FROM Bearbeitung WHERE bID = ?"));
    q.addBindValue(QVariant(static_cast<qint64>(id)));
    return q.exec() && q.numRowsAffected() == 1;
  }

  std::vector<MachiningRecord> ByMaterial() override {
    return List("ORDER BY Material COLLATE ALLGEMEIN, bID", {});
  }
  std::vector<MachiningRecord> ForExport() override {
    return List(
        "ORDER BY MaterialArt, WerkzeugArt, Material COLLATE ALLGEMEIN, Werkzeug COLLATE ALLGEMEIN, D, bID", {});
  }
  std::vector<MachiningRecord> Search(const MachiningSearchFilter& f) override {
    return List(
        "WHERE (? = 7 OR MaterialArt = ?) AND (? = 6 OR WerkzeugArt = ?) AND (? = -1 OR D = ?) "
        "ORDER BY Material COLLATE ALLGEMEIN, bID",
        {f.materialKind, f.materialKind, f.toolKind, f.toolKind, f.diameter, f.diameter});
  }
  std::vector<MachiningRecord> Private() override {
    return List("WHERE MaterialArt = ? ORDER BY Material COLLATE ALLGEMEIN, bID", {6});
  }

 private:
  static MachiningRecord Read(const QSqlQuery& q) {
    MachiningRecord r;
    auto i = [&](int k) { return static_cast<int32_t>(q.value(k).toLongLong()); };
    auto t = [&](int k) { return q.value(k).toString().trimmed().toStdString(); };
    r.id = i(0);
    r.material = t(1);
    r.materialKind = i(2);
    r.tool = t(3);
    r.toolKind = i(4);
    r.d = i(5);
    r.spindle = i(6);
    r.vc = i(7);
    r.fz = i(8);
    r.z = i(9);
    r.s = i(10);
    r.dach = i(11);
    r.winkel = i(12);
    r.rpm = i(13);
    r.stage = i(14);
    r.feed = i(15);
    r.infeed = i(16);
    r.drehU = i(17);
    r.remark = t(18);
    return r;
  }

  static void Bind(QSqlQuery& q, const MachiningRecord& r, bool withKinds) {
    auto text = [](const std::string& s) { return QVariant(QString::fromStdString(s).trimmed()); };
    auto num = [](int32_t v) { return QVariant(static_cast<qint64>(v)); };
    q.addBindValue(text(r.material));
    if (withKinds) q.addBindValue(num(r.materialKind));
    q.addBindValue(text(r.tool));
    if (withKinds) q.addBindValue(num(r.toolKind));
    for (int32_t v : {r.d, r.spindle, r.vc, r.fz, r.z, r.s, r.dach, r.winkel, r.rpm, r.stage, r.feed, r.infeed, r.drehU})
      q.addBindValue(num(v));
    q.addBindValue(text(r.remark));
  }

  std::vector<MachiningRecord> List(const char* tail, std::vector<int32_t> values) {
    std::vector<MachiningRecord> out;
    QSqlQuery q(c_->db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM Bearbeitung %2").arg(QLatin1String(kColumns), QLatin1String(tail))))
      return out;
    for (size_t k = 0; k < values.size(); ++k) q.bindValue(static_cast<int>(k), QVariant(static_cast<qint64>(values[k])));
    if (!q.exec()) return out;
    while (q.next()) out.push_back(Read(q));
    return out;
  }

  std::unique_ptr<Connection> c_;
};

}  // namespace

bool CreateMachiningDbFile(const std::string& path, std::string& error) {
  const QString file = QString::fromStdString(path);
  if (QFileInfo::exists(file)) {
    error = "file exists: " + path;
    return false;
  }
  Connection c;
  if (!c.Open(file) || !Migrate(c.db(), 0)) {
    error = c.db().lastError().text().toStdString();
    return false;
  }
  return true;
}

std::unique_ptr<MachiningDb> SqliteMachiningDbFiles::Open(const std::string& path, MachiningDbOpenStatus& status) {
  const QString file = QString::fromStdString(path);
  switch (KindOfFile(file)) {
    case FileKind::kMissing:
    case FileKind::kOther:
      status = MachiningDbOpenStatus::kCannotOpen;
      return nullptr;
    case FileKind::kJet:
      status = MachiningDbOpenStatus::kFormat;
      return nullptr;
    case FileKind::kSqlite:
      break;
  }
  auto c = std::make_unique<Connection>();
  if (!c->Open(file)) {
    status = MachiningDbOpenStatus::kCannotOpen;
    return nullptr;
  }
  const CheckResult quick = RunCheck(c->db(), "PRAGMA quick_check");
  if (quick != CheckResult::kOk) {
    status = quick == CheckResult::kBusy ? MachiningDbOpenStatus::kBusy : MachiningDbOpenStatus::kCannotOpen;
    return nullptr;
  }
  const int version = UserVersion(c->db());
  const int tables = TableCount(c->db());
  if (version > kMachiningDbSchemaVersion) {
    status = MachiningDbOpenStatus::kFormat;
    return nullptr;
  }
  // A database without any table is as damaged as an empty file: the
  // program never makes the tables of a file it opens.
  if (tables <= 0) {
    status = tables < 0 && BusyError(c->db().lastError()) ? MachiningDbOpenStatus::kBusy
                                                           : MachiningDbOpenStatus::kCannotOpen;
    return nullptr;
  }
  // An older version of ours is migrated after a backup copy. A version-0
  // file with tables is taken as it is.
  if (version > 0 && version < kMachiningDbSchemaVersion) {
    if (version > 0) {
      const QString copy = file + QStringLiteral(".v%1").arg(version);
      QFile::remove(copy);
      if (!QFile::copy(file, copy)) {
        status = MachiningDbOpenStatus::kCannotOpen;
        return nullptr;
      }
    }
    if (!Migrate(c->db(), version)) {
      status = BusyError(c->db().lastError()) ? MachiningDbOpenStatus::kBusy : MachiningDbOpenStatus::kCannotOpen;
      return nullptr;
    }
  }
  if (!HasOurTables(c->db())) {
    status = MachiningDbOpenStatus::kFormat;
    return nullptr;
  }
  status = MachiningDbOpenStatus::kOk;
  return std::make_unique<SqliteMachiningDb>(std::move(c));
}

bool SqliteMachiningDbFiles::Check(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (KindOfFile(file) != FileKind::kSqlite) return false;
  Connection c;
  return c.Open(file) && RunCheck(c.db(), "PRAGMA integrity_check") == CheckResult::kOk;
}

bool SqliteMachiningDbFiles::Compact(const std::string& path, const std::string& target) {
  const QString file = QString::fromStdString(path);
  const QString out = QString::fromStdString(target);
  if (KindOfFile(file) != FileKind::kSqlite) return false;
  QFile::remove(out);
  bool ok = false;
  {
    Connection c;
    // Only a database of ours is compacted: the copy replaces the backup, and
    // a file without our tables must not take the place of a good one.
    if (c.Open(file) && TableCount(c.db()) > 0 && HasOurTables(c.db())) {
      QSqlQuery q(c.db());
      q.prepare(QStringLiteral("VACUUM INTO ?"));
      q.addBindValue(out);
      ok = q.exec();
    }
  }
  if (ok) ok = Check(target);
  if (!ok) QFile::remove(out);
  return ok;
}
