// Qt's own texts (standard buttons, file and message dialogs) in German.
#pragma once
#include <QString>

class QCoreApplication;

// Installs the German translation of Qt's base module from folder (Qt's
// translations folder when empty) on app, which keeps it. False when the
// file is missing or unreadable; Qt then speaks English.
bool InstallGermanQtTranslations(QCoreApplication& app, const QString& folder = QString());

// Makes German the default locale, in which Qt's dialogs write their dates,
// sizes and the types of files and Qt's number boxes their decimal comma.
// The program's own number fields are German whatever the default.
void UseGermanLocale();
