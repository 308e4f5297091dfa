// The notices' texts from the resource texts.
#include "machine/params/zarn_para_notices.h"

#include "core/text/res_text.h"

std::string WarningEditCaption() { return LoadResText(5183); }

std::string WarningEditText() {
  return "\n" + LoadResText(5212) + "\n\n" + LoadResText(5213) + "\r\n" + LoadResText(5214) + "\n" +
         LoadResText(5215) + "\n" + LoadResText(5216) + "\n\n" + LoadResText(5217);
}

std::string HinweisLoadParamsCaption() { return LoadResText(5185); }

std::string HinweisLoadParamsText(const std::string& commonIniPath) {
  return "\n" + LoadResText(5208) + "\r\n" + commonIniPath + "\r\n" + LoadResText(5209) + "\r\n" + LoadResText(5210) +
         "\r\n" + LoadResText(5211);
}
