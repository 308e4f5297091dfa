// The wizard's picture cache.
#include "wizard/ui/wizard_pictures.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string, QPixmap>& Cache() {
  static std::unordered_map<std::string, QPixmap> cache;
  return cache;
}

}  // namespace

const QPixmap& WizardPicture(const std::string& file) {
  auto& cache = Cache();
  auto it = cache.find(file);
  if (it == cache.end()) {
    QPixmap picture;
    // A file that is missing or no picture leaves it empty.
    if (!picture.load(QString::fromStdString(file))) picture = QPixmap();
    it = cache.emplace(file, std::move(picture)).first;
  }
  return it->second;
}

void ClearWizardPictures() { Cache().clear(); }
