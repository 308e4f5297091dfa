// Qt's own texts (standard buttons, file and message dialogs) in German.
#pragma once
#include <QString>

class QCoreApplication;

// Installs the German translation of Qt's base module from folder (Qt's
// translations folder when empty) on app, which keeps it. False when the
// file is missing or unreadable; Qt then speaks English.
bool InstallGermanQtTranslations(QCoreApplication& app, const QString& folder = QString());
