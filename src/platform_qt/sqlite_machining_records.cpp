// Rows of the table "Bearbeitung" from the machining database's SQLite file.
#include "platform_qt/sqlite_machining_records.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <optional>

namespace {

// Each open file gets a connection of its own. No reset: its name need only
// differ from the others the process has opened.
std::atomic<int> gConnectionSerial{0};

constexpr const char* kRowQuery = "SELECT Material, DrehZahl, Drehstufe, Bemerkung FROM Bearbeitung WHERE bID = ?";

class SqliteMachiningRecords final : public MachiningRecordLookup {
 public:
  explicit SqliteMachiningRecords(QString connection) : connection_(std::move(connection)) {}
  ~SqliteMachiningRecords() override {
    query_.reset();
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
  }
  SqliteMachiningRecords(const SqliteMachiningRecords&) = delete;
  SqliteMachiningRecords& operator=(const SqliteMachiningRecords&) = delete;

  bool Open(const QString& path, std::string& error) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db_.isValid()) {
      error = "no SQLite driver";
      return false;
    }
    db_.setDatabaseName(path);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db_.open()) {
      error = db_.lastError().text().toStdString();
      return false;
    }
    query_.emplace(db_);
    if (!query_->prepare(QString::fromLatin1(kRowQuery))) {
      error = query_->lastError().text().toStdString();
      return false;
    }
    return true;
  }

  bool FindById(int32_t id, MachiningRecordRow& row) override {
    if (!query_) return false;
    query_->bindValue(0, QVariant(static_cast<qint64>(id)));
    if (!query_->exec() || !query_->next()) {
      query_->finish();
      return false;
    }
    MachiningRecordRow found;
    found.material = query_->value(0).toString().toStdString();
    found.rpm = query_->value(1).toDouble();
    found.speedStage = query_->value(2).toString().toStdString();
    found.remark = query_->value(3).toString().toStdString();
    query_->finish();
    row = std::move(found);
    return true;
  }

 private:
  QString connection_;
  QSqlDatabase db_;
  std::optional<QSqlQuery> query_;
};

}  // namespace

std::unique_ptr<MachiningRecordLookup> OpenMachiningRecords(const std::string& path, std::string& error) {
  const QString file = QString::fromStdString(path);
  const QFileInfo info(file);
  if (!info.exists() || !info.isFile()) {
    error = "no file " + path;
    return nullptr;
  }
  auto records = std::make_unique<SqliteMachiningRecords>(
      QStringLiteral("zarn-machining-records-%1").arg(gConnectionSerial.fetch_add(1)));
  if (!records->Open(file, error)) return nullptr;
  return records;
}
