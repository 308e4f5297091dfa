// Qt's German texts: loaded from Qt's translations folder when the package is
// there, and nothing installed when the file is missing.
#include "core/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include "support/test_folders.h"

namespace {

QString CancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

class QtTranslationsTest : public ::testing::Test {
 protected:
  // Every test leaves Qt speaking English again.
  ~QtTranslationsTest() override {
    for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
  int Translators() { return static_cast<int>(qApp->findChildren<QTranslator*>().size()); }
  TestFolders folders;
};

const QString kQtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";

TEST_F(QtTranslationsTest, StandardButtonsSpeakGermanFromQtsFolder) {
  if (!QFile::exists(kQtGerman)) GTEST_SKIP() << "Qt's German translations are not installed: scripts/setup";
  ASSERT_EQ(CancelText(), "Cancel");
  EXPECT_TRUE(InstallGermanQtTranslations(*qApp));
  EXPECT_EQ(CancelText(), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
  EXPECT_EQ(Translators(), 1);
}

TEST_F(QtTranslationsTest, FileInAnotherFolderIsTakenFromThere) {
  if (!QFile::exists(kQtGerman)) GTEST_SKIP() << "Qt's German translations are not installed: scripts/setup";
  const QString folder = QString::fromStdString(folders.root()) + "/de";
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile::copy(kQtGerman, folder + "/qtbase_de.qm"));
  EXPECT_TRUE(InstallGermanQtTranslations(*qApp, folder));
  EXPECT_EQ(CancelText(), "Abbrechen");
}

TEST_F(QtTranslationsTest, MissingOrBrokenFileLeavesQtInEnglish) {
  const QString empty = QString::fromStdString(folders.root());
  EXPECT_FALSE(InstallGermanQtTranslations(*qApp, empty));
  folders.WriteFile("qtbase_de.qm", "kein Qt-Katalog");
  EXPECT_FALSE(InstallGermanQtTranslations(*qApp, empty));
  EXPECT_EQ(CancelText(), "Cancel");
  EXPECT_EQ(Translators(), 0);
}

}  // namespace
