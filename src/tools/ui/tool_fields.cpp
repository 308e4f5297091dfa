// Shared pieces of the tool windows.
#include "tools/ui/tool_fields.h"

#include <cstring>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// Builds the common widgets and messages of the tool windows, taking their wording from the
// resource texts by id.
QString ToolText(int32_t id) { return QString::fromStdString(LoadResText(id)); }

NumericEdit* MakeToolField(QWidget* parent, const QString& name, double minimum, double maximum, double value) {
  auto* f = new NumericEdit(parent);
  f->setObjectName(name);
  f->SetDecimals(2);
  // The limits are in place before the value is set, so the starting value already meets them.
  f->SetRange(minimum, maximum);
  f->SetValue(value);
  return f;
}

// page is an output: the caller gets an empty frame and must give it a layout. Both tabs exist on
// return, so signals connected afterwards miss their insertion.
QTabBar* AddToolTabStrip(QWidget* window, QVBoxLayout* main, QFrame*& page) {
  auto* tabs = new QTabBar(window);
  tabs->setObjectName("TabStrip1");
  tabs->addTab(ToolText(texts::kMilling));
  tabs->addTab(ToolText(texts::kTurning));
  main->addWidget(tabs);
  page = new QFrame(window);
  page->setFrameShape(QFrame::StyledPanel);
  main->addWidget(page);
  return tabs;
}

std::string ToolErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }
std::string ToolWarningTitle() { return FormatResText1(texts::kWarningTitle, kProductName); }

// err is an errno value, which strerror turns into the reason shown after the path.
void ShowToolFileNotWritten(const std::string& path, int err) {
  ShowMessageBox(FormatResText2(texts::kFileNotWritten, path, std::strerror(err)), kMbOk | kMbIconExclamation,
                 ToolErrorTitle());
}

void ShowToolFileNotRead(const std::string& path, int err) {
  ShowMessageBox(FormatResText2(texts::kFileNotRead, path, std::strerror(err)), kMbOk | kMbIconExclamation,
                 ToolErrorTitle());
}
