// The German translation of Qt's base module.
#include "core/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallGermanQtTranslations(QCoreApplication& app, const QString& folder) {
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", from)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void UseGermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
