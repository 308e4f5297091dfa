// Qt's file dialog as the program opens it: each filter shown once in Qt's
// form, and the file list in German (column titles, file types, dates and
// sizes) whatever language the system speaks, with Qt's German translations
// and the German default locale in force.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_translations.h"
#include "core/ui/qt_ui_services.h"
#include "support/test_folders.h"

namespace {

QApplication& App() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_core";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

QStringList Convert(const std::string& filter) { return ConvertFileFilter(filter); }

TEST(FileFilterTest, EachFilterIsWrittenOnceInQtsForm) {
  App();
  // The program's filter texts name their patterns already.
  EXPECT_EQ(Convert(LoadResText(texts::kCadFileFilter)), QStringList{"CAD-/CAM-Zeichnungen (*.cad)"});
  EXPECT_EQ(Convert(LoadResText(texts::kHpglFileFilter)),
            (QStringList{"HPGL-Dateien (*.plt *.hpg)", "HPGL-Dateien Alle (*.*)"}));
  EXPECT_EQ(Convert(LoadResText(texts::kPictureFileFilter)), QStringList{"Bild-Dateien (*.bmp *.gif *.jpg)"});
  EXPECT_EQ(Convert(LoadResText(texts::kStlBinaryOrAsciiFilter)),
            (QStringList{"STL-Dateien Binär (*.stl)", "STL-Dateien ASCII (*.stl)"}));
  // A name without patterns gets them; a bracket without a pattern is part
  // of the name.
  EXPECT_EQ(Convert("Alle Dateien|*.*"), QStringList{"Alle Dateien (*.*)"});
  EXPECT_EQ(Convert("Listen (alt)|*.lst"), QStringList{"Listen (alt) (*.lst)"});
  EXPECT_EQ(Convert("Texte (*.txt, *.asc)|*.txt;*.asc"), QStringList{"Texte (*.txt *.asc)"});
  EXPECT_TRUE(Convert("").isEmpty());
}

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    App();
    saved_ = QLocale();
  }
  ~FileDialogTest() override {
    for (QTranslator* t : App().findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    QLocale::setDefault(saved_);
  }
  // Opens the dialog; look runs on it once its file list is read, then the
  // dialog is cancelled.
  void Open(const FileDialogRequest& request, const std::function<void(QFileDialog&)>& look) {
    bool looked = false;
    std::function<void()> poll = [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* list = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
      if (list == nullptr || list->model()->rowCount(list->rootIndex()) < expectedRows_) {
        QTimer::singleShot(10, poll);
        return;
      }
      look(*dialog);
      looked = true;
      dialog->reject();
    };
    QTimer::singleShot(0, poll);
    QtUiServices ui;
    std::string chosen;
    EXPECT_FALSE(ui.FileDialog(request, chosen));
    EXPECT_TRUE(looked);
  }
  // The text of a column in the file list for the file called name.
  static QString Cell(QFileDialog& dialog, const QString& name, int column) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
      const QModelIndex first = model->index(r, 0, list->rootIndex());
      if (first.data().toString() == name) return model->index(r, column, list->rootIndex()).data().toString();
    }
    return "<" + name + " not listed>";
  }
  static QString Header(QFileDialog& dialog, int column) {
    return dialog.findChild<QTreeView*>("treeView")->model()->headerData(column, Qt::Horizontal).toString();
  }

  TestFolders folders;
  int expectedRows_ = 1;
  QLocale saved_;
};

TEST_F(FileDialogTest, TheFileListSpeaksGerman) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
    GTEST_SKIP() << "Qt's German translations are not installed: scripts/setup";
  ASSERT_TRUE(InstallGermanQtTranslations(App()));
  UseGermanLocale();
  const std::string cad = folders.WriteFile("zeichnungen/teil.cad", std::string(1536, 'x'));
  folders.WriteFile("zeichnungen/notiz.xyz", "x");
  folders.WriteFile("zeichnungen/liste.txt", "Zeile\n");
  folders.WriteFile("zeichnungen/alt/leer.cad", "");

  FileDialogRequest request;
  request.title = "Zeichnung laden";
  request.initialFolder = folders.root() + "/zeichnungen";
  request.filter = LoadResText(texts::kCadFileFilter) + "|Alle Dateien|*.*";
  expectedRows_ = 2;  // the folder and teil.cad
  Open(request, [&](QFileDialog& dialog) {
    auto* kinds = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->itemText(0), "CAD-/CAM-Zeichnungen (*.cad)");
    EXPECT_EQ(kinds->itemText(1), "Alle Dateien (*.*)");
    // Only the drawings and the folder are listed under the first filter.
    EXPECT_EQ(Cell(dialog, "notiz.xyz", 0), "<notiz.xyz not listed>");
    EXPECT_EQ(Cell(dialog, "teil.cad", 2), "CAD-/CAM-Zeichnungen");
    EXPECT_EQ(Cell(dialog, "teil.cad", 1), "1,5 kB");
    const QDateTime modified = QFileInfo(QString::fromStdString(cad)).lastModified();
    EXPECT_EQ(Cell(dialog, "teil.cad", 3), modified.toString("dd.MM.yyyy HH:mm"));
    EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)").match(Cell(dialog, "teil.cad", 3)).hasMatch());
    // A folder's date too, whatever language the system speaks.
    const QDateTime folderModified = QFileInfo(QString::fromStdString(folders.root() + "/zeichnungen/alt")).lastModified();
    EXPECT_EQ(Cell(dialog, "alt", 3), folderModified.toString("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(Header(dialog, 1), "Größe");
    EXPECT_EQ(Header(dialog, 3), "Änderungsdatum");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
  });

  request.filterIndex = 2;
  expectedRows_ = 4;
  Open(request, [&](QFileDialog& dialog) {
    // Another kind: by its known type in German, else by its suffix.
    EXPECT_EQ(Cell(dialog, "notiz.xyz", 2), "XYZ-Datei");
    const QString text = Cell(dialog, "liste.txt", 2);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, "plain text document");
    EXPECT_NE(text, "unknown");
    EXPECT_EQ(Cell(dialog, "teil.cad", 2), "CAD-/CAM-Zeichnungen");
  });
}

// Qt's own dialogs speak German: the German default locale gives Qt's number
// boxes the decimal comma (the program's own fields write a point).
TEST_F(FileDialogTest, NumberBoxesWriteADecimalCommaUnderTheGermanLocale) {
  UseGermanLocale();
  QDoubleSpinBox box;
  box.setDecimals(2);
  box.setValue(12.5);
  EXPECT_EQ(box.text(), "12,50");
  EXPECT_EQ(QLocale().decimalPoint(), ",");
}

}  // namespace
