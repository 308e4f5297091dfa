// Shared pieces of the tool windows.
#include "tools/ui/tool_fields.h"

#include <cstring>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"

namespace {
constexpr int32_t kTextErrorTitle = 3009;
constexpr int32_t kTextWarningTitle = 3748;
constexpr int32_t kTextFileNotWritten = 9730;  // file %1, reason %2
constexpr int32_t kTextFileNotRead = 11001;     // file %1, reason %2
constexpr int32_t kTextMilling = 4001;
constexpr int32_t kTextTurning = 4003;
}  // namespace

QString ToolText(int32_t id) { return QString::fromStdString(LoadResText(id)); }

NumericEdit* MakeToolField(QWidget* parent, const QString& name, double minimum, double maximum, double value) {
  auto* f = new NumericEdit(parent);
  f->setObjectName(name);
  f->SetDecimals(2);
  f->SetRange(minimum, maximum);
  f->SetValue(value);
  return f;
}

QTabBar* AddToolTabStrip(QWidget* window, QVBoxLayout* main, QFrame*& page) {
  auto* tabs = new QTabBar(window);
  tabs->setObjectName("TabStrip1");
  tabs->addTab(ToolText(kTextMilling));
  tabs->addTab(ToolText(kTextTurning));
  main->addWidget(tabs);
  page = new QFrame(window);
  page->setFrameShape(QFrame::StyledPanel);
  main->addWidget(page);
  return tabs;
}

std::string ToolErrorTitle() { return FormatResText1(kTextErrorTitle, kProductName); }
std::string ToolWarningTitle() { return FormatResText1(kTextWarningTitle, kProductName); }

void ShowToolFileNotWritten(const std::string& path, int err) {
  ShowMessageBox(FormatResText2(kTextFileNotWritten, path, std::strerror(err)), kMbOk | kMbIconExclamation,
                 ToolErrorTitle());
}

void ShowToolFileNotRead(const std::string& path, int err) {
  ShowMessageBox(FormatResText2(kTextFileNotRead, path, std::strerror(err)), kMbOk | kMbIconExclamation,
                 ToolErrorTitle());
}
