// The reader's operations over the model of the last load.
#include "driver/framework/xmldevice/XmlDeviceReader.h"

#include <cstdio>

#include "driver/framework/util/GeStrings.h"
#include "driver/framework/xmldevice/XmlDeviceBuild.h"
#include "platform/orvikxml/PxXmlFileLoader.h"

namespace {

// Registers whose peripheral shares a register name with another one are told
// apart by the peripheral's name.
std::string ItemName(const XmlRegister& reg) {
  const std::string full = FullName(reg);
  return reg.owner->nameConflict ? reg.owner->name + "_" + full : full;
}

void FillFromRegister(const XmlRegister& reg, XmlRegisterInfo& info) {
  const XmlPeripheral& peripheral = *reg.owner;
  // Byte-addressed unless the device says otherwise.
  const uint32_t unitBits = peripheral.device->addressUnitBits ? peripheral.device->addressUnitBits : 8;
  info.peripheralName = peripheral.name;
  info.address = peripheral.baseAddress + reg.addressOffset;
  info.size = reg.size / unitBits;
}

}  // namespace

XmlDeviceReader::XmlDeviceReader() : model_(std::make_unique<XmlDeviceModel>()) {}
XmlDeviceReader::~XmlDeviceReader() = default;

void XmlDeviceReader::Enable(const std::string& text) {
  enabled_ = true;
  enablingText_ = text;
}

bool XmlDeviceReader::IsEnabled() const { return enabled_; }

bool XmlDeviceReader::IsXmlFileName(const std::string& fileName) {
  if (fileName.empty()) return false;
  const std::string tail = GeToLower(fileName.size() <= 4 ? fileName : fileName.substr(fileName.size() - 4));
  return tail != ".ddf" && tail != ".sfr";
}

bool XmlDeviceReader::Load(const std::string& fileName) {
  if (fileName.empty()) return false;
  if (fileName == fileName_) return true;
  PxXmlFileLoader loader;
  if (!loader.Load(fileName)) return false;
  auto model = std::make_unique<XmlDeviceModel>();
  const PxXmlNode root = loader.RootElement();
  if (GeCompareNoCase(root.Name(), "device") == 0) {
    XmlDeviceBuild build{*model, fileName, {}};
    ReadDevice(root, build);
  }
  model_ = std::move(model);
  fileName_ = fileName;
  return true;
}

std::string XmlDeviceReader::GetFileName() const { return fileName_; }

int XmlDeviceReader::GetItemCount(bool withFields) const {
  const std::size_t count = model_->registerList.size() + (withFields ? model_->fieldList.size() : 0);
  return static_cast<int>(count);
}

bool XmlDeviceReader::GetItem(int index, XmlRegisterInfo& info, bool withFields) const {
  if (index < 0 || index >= GetItemCount(withFields)) return false;
  const std::size_t at = static_cast<std::size_t>(index);
  const std::size_t registers = model_->registerList.size();
  if (at < registers) {
    const XmlRegister& reg = *model_->registerList[at];
    FillFromRegister(reg, info);
    info.fullName = ItemName(reg);
    info.displayName = DisplayName(reg);
    info.description = reg.description ? *reg.description : std::string();
    info.resetGiven = reg.resetGiven;
    info.resetValue = reg.resetValue;
    info.maskGiven = false;
    info.mask = 0;
    return true;
  }
  const XmlField& field = *model_->fieldList[at - registers];
  FillFromRegister(*field.owner, info);
  info.fullName = ItemName(*field.owner) + "." + field.name;
  info.displayName = field.name;
  info.description = field.description ? *field.description : std::string();
  info.resetGiven = false;
  info.resetValue = 0;
  info.maskGiven = field.rangeGiven;
  info.mask = field.mask;
  return true;
}

int XmlDeviceReader::GetInterruptCount() const { return static_cast<int>(model_->interrupts.size()); }

std::string XmlDeviceReader::GetInterruptText(int index) const {
  if (index < 0 || index >= GetInterruptCount()) return std::string();
  const XmlInterrupt& interrupt = model_->interrupts[static_cast<std::size_t>(index)];
  char number[16];
  std::snprintf(number, sizeof number, " 0x%02X", interrupt.number);
  return interrupt.name + number;
}

XmlDeviceReader& GetXmlDeviceReader() {
  static XmlDeviceReader reader;
  return reader;
}
