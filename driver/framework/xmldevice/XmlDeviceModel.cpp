// Names and copies of the model's records.
#include "driver/framework/xmldevice/XmlDeviceModel.h"

std::unique_ptr<XmlRegister> XmlRegister::CopyFor(XmlPeripheral* peripheral) const {
  auto copy = std::make_unique<XmlRegister>();
  static_cast<XmlRegisterValues&>(*copy) = *this;
  copy->owner = peripheral;
  for (const auto& field : fields) {
    copy->fields.push_back(std::make_unique<XmlField>(*field));
    copy->fields.back()->owner = copy.get();
  }
  return copy;
}

std::string FullName(const XmlRegister& reg) {
  const XmlPeripheral& peripheral = *reg.owner;
  return peripheral.prefix + reg.name + peripheral.suffix;
}

std::string DisplayName(const XmlRegister& reg) { return reg.displayName.empty() ? FullName(reg) : reg.displayName; }
