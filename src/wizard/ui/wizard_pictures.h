// The wizard's pictures by full file name, decoded once and kept.
#pragma once
#include <QPixmap>
#include <string>

// The picture at its own size (an SVG of the same name beside the file named
// is drawn instead of it); an empty picture for a missing or broken file.
const QPixmap& WizardPicture(const std::string& file);
// Forgets every picture (tests).
void ClearWizardPictures();
