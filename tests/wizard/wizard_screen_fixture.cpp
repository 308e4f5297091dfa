// The wizard window's test set-up: the picture set copied from the source
// tree, so every page shows the pictures the program ships.
#include "wizard_screen_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include "drawing/commands/state.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_pictures.h"

void WizardScreenTest::SetUp() {
  ElementStoreTest::SetUp();
  ResetWizardState();
  ClearWizardPictures();
  QDir().mkpath(QString::fromStdString(folders.program() + "/wizard"));
  const QDir source(QString(ZARN_SOURCE_DIR) + "/resources/wizard");
  for (const QString& f : source.entryList(QDir::Files))
    QFile::copy(source.filePath(f), QString::fromStdString(folders.program() + "/wizard/") + f);
  wizard = std::make_unique<WizardController>(host, nullptr, nullptr);
}

void WizardScreenTest::TearDown() {
  wizard.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ResetWizardState();
  gSelectedElement = 0;
  ElementStoreTest::TearDown();
}
