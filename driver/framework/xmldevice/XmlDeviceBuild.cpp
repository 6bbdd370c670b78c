// Warnings and number scanning shared by the reading steps.
#include "driver/framework/xmldevice/XmlDeviceBuild.h"

#include "driver/framework/DbuReports.h"

void XmlDeviceBuild::ReportWarnings() const {
  if (warnings.empty()) return;
  std::string text = "XML device description \"" + fileName + "\":";
  for (const std::string& warning : warnings) text += "\n" + warning;
  ReportWarning(text);
}

bool ScanDecimal(const char*& text, uint32_t& value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p < '0' || *p > '9') return false;
  value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint32_t>(*p - '0');
  text = p;
  return true;
}
