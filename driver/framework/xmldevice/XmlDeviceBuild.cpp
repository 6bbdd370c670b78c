// Warnings and number scanning shared by the reading steps.
#include "driver/framework/xmldevice/XmlDeviceBuild.h"

#include "driver/framework/DbuReports.h"

void XmlDeviceBuild::ReportWarnings() const {
  if (warnings.empty()) return;
  std::string text = "XML device description \"" + fileName + "\":";
  for (const std::string& warning : warnings) text += "\n" + warning;
  ReportWarning(text);
}

bool XmlDeviceBuild::Admit(const XmlRegister& reg) {
  const uint64_t more = 1 + reg.fields.size();
  if (records + more > kMaxRecords) {
    if (records <= kMaxRecords) {
      Warn("the device holds more than " + std::to_string(kMaxRecords) +
           " registers and fields; register \"" + reg.name + "\" and the rest are left out.");
      records = kMaxRecords + 1;
    }
    return false;
  }
  records += more;
  return true;
}

bool XmlDeviceBuild::AdmitNames(const XmlRegister& array, uint64_t bytes) {
  if (nameBytes + bytes > kMaxNameBytes) {
    if (nameBytes <= kMaxNameBytes) {
      Warn("the array names expand to more than " + std::to_string(kMaxNameBytes) + " bytes; register \"" +
           array.name.substr(0, 64) + "\" and the copies after it are left out.");
      nameBytes = kMaxNameBytes + 1;
    }
    return false;
  }
  nameBytes += bytes;
  return true;
}

bool ScanDecimal(const char*& text, uint32_t& value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p < '0' || *p > '9') return false;
  uint64_t sum = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    sum = sum * 10 + static_cast<uint32_t>(*p - '0');
    if (sum > UINT32_MAX) return false;
  }
  value = static_cast<uint32_t>(sum);
  text = p;
  return true;
}
