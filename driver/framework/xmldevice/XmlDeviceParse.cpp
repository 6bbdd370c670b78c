// Reading the elements of a device description. Numbers are element texts:
// "#" binary, "0x" hexadecimal, else decimal (a leading 0 is no octal prefix).
#include <memory>

#include "driver/framework/util/GeStrings.h"
#include "driver/framework/xmldevice/XmlDeviceBuild.h"

namespace {

int DigitWorth(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Present when the element exists and its text is a number of 32 bits; any
// other text that is not empty is refused with a warning, and the value keeps
// its default.
bool ReadNumber(const PxXmlNode& node, const char* element, uint32_t& value, XmlDeviceBuild& build) {
  std::string text;
  if (!node.GetValue(element, text) || text.empty()) return false;
  GeTrim(text);
  const char* p = text.c_str();
  int radix = 10;
  if (p[0] == '#') {
    radix = 2;
    p += 1;
  } else if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    radix = 16;
    p += 2;
  }
  const char* const digits = p;
  uint64_t sum = 0;
  for (int digit; sum <= UINT32_MAX && (digit = DigitWorth(*p)) < radix; ++p) sum = sum * radix + digit;
  if (p == digits || *p != '\0' || sum > UINT32_MAX) {
    std::string record;
    node.GetValue("name", record);
    build.Warn(node.Name() + " \"" + record + "\": \"" + element + "\" is \"" + text +
               "\", not a number of 32 bits; it is ignored.");
    return false;
  }
  value = static_cast<uint32_t>(sum);
  return true;
}

// A text that the copies of the record will share; null when absent or empty.
XmlText ReadSharedText(const PxXmlNode& node, const char* element) {
  std::string text;
  if (!node.GetValue(element, text) || text.empty()) return nullptr;
  return std::make_shared<const std::string>(std::move(text));
}

bool ReadText(const PxXmlNode& node, const char* element, std::string& text) {
  return node.GetValue(element, text) && !text.empty();
}

// Bits low to high of a 32-bit word; nothing of a range that lies outside it.
uint32_t RangeMask(int64_t low, int64_t high) {
  if (low > high || low > 31) return 0;
  if (high > 31) high = 31;
  return static_cast<uint32_t>((uint64_t{2} << high) - (uint64_t{1} << low));
}

// "[msb:lsb]"
bool ScanBitRange(const std::string& text, uint32_t& msb, uint32_t& lsb) {
  const char* p = text.c_str();
  if (*p++ != '[' || !ScanDecimal(p, msb) || *p++ != ':') return false;
  return ScanDecimal(p, lsb);
}

void ReadBitRange(const PxXmlNode& node, XmlField& field, XmlDeviceBuild& build) {
  uint32_t offset = 0, width = 1, lsb = 0, msb = 0;
  std::string range;
  if (ReadNumber(node, "bitOffset", offset, build)) {
    // A missing width is one bit; a width of 0 leaves no bit.
    ReadNumber(node, "bitWidth", width, build);
    field.mask = RangeMask(offset, int64_t{offset} + width - 1);
  } else if (ReadNumber(node, "lsb", lsb, build)) {
    if (!ReadNumber(node, "msb", msb, build)) msb = lsb;
    field.mask = RangeMask(lsb, msb);
  } else if (ReadText(node, "bitRange", range) && ScanBitRange(range, msb, lsb)) {
    field.mask = RangeMask(lsb, msb);
  } else {
    return;
  }
  field.rangeGiven = true;
}

std::unique_ptr<XmlField> ReadField(const PxXmlNode& node, XmlRegister& owner, XmlDeviceBuild& build) {
  auto field = std::make_unique<XmlField>();
  node.GetAttribute("derivedFrom", field->derivedFrom);
  node.GetValue("name", field->name);
  if (GeToUpper(field->name) == "RESERVED") return nullptr;
  field->description = ReadSharedText(node, "description");
  ReadBitRange(node, *field, build);
  field->owner = &owner;
  return field;
}

std::unique_ptr<XmlRegister> ReadRegister(const PxXmlNode& node, XmlPeripheral& owner, XmlDeviceBuild& build) {
  auto reg = std::make_unique<XmlRegister>();
  reg->owner = &owner;
  node.GetAttribute("derivedFrom", reg->derivedFrom);
  node.GetValue("name", reg->name);
  node.GetValue("displayName", reg->displayName);
  reg->description = ReadSharedText(node, "description");
  ReadNumber(node, "addressOffset", reg->addressOffset, build);
  reg->sizeGiven = ReadNumber(node, "size", reg->size, build);
  reg->resetGiven = ReadNumber(node, "resetValue", reg->resetValue, build);
  reg->arrayGiven = ReadNumber(node, "dim", reg->arrayCount, build);
  ReadNumber(node, "dimIncrement", reg->arrayIncrement, build);
  node.GetValue("dimIndex", reg->arrayIndex);
  const PxXmlNode fields = node.GetChild("fields");
  for (PxXmlNode f = fields.FirstChild("field"); f; f = f.NextSibling("field")) {
    if (auto field = ReadField(f, *reg, build)) reg->fields.push_back(std::move(field));
  }
  return reg;
}

std::unique_ptr<XmlPeripheral> ReadPeripheral(const PxXmlNode& node, XmlDeviceBuild& build) {
  auto peripheral = std::make_unique<XmlPeripheral>();
  node.GetAttribute("derivedFrom", peripheral->derivedFrom);
  node.GetValue("name", peripheral->name);
  ReadNumber(node, "baseAddress", peripheral->baseAddress, build);
  const std::pair<bool, uint32_t> given[] = {
      {ReadText(node, "prependToName", peripheral->prefix), XmlPeripheral::PrefixGiven},
      {ReadText(node, "appendToName", peripheral->suffix), XmlPeripheral::SuffixGiven},
      {ReadNumber(node, "size", peripheral->size, build), XmlPeripheral::SizeGiven},
      {ReadNumber(node, "resetValue", peripheral->resetValue, build), XmlPeripheral::ResetGiven},
  };
  for (const auto& [present, flag] : given) {
    if (present) peripheral->flags |= flag;
  }
  for (PxXmlNode i = node.FirstChild("interrupt"); i; i = i.NextSibling("interrupt")) {
    XmlInterrupt interrupt;
    i.GetValue("name", interrupt.name);
    ReadNumber(i, "value", interrupt.number, build);
    build.model.interrupts.push_back(interrupt);
  }
  const PxXmlNode registers = node.GetChild("registers");
  for (PxXmlNode r = registers.FirstChild("register"); r; r = r.NextSibling("register")) {
    std::unique_ptr<XmlRegister> reg = ReadRegister(r, *peripheral, build);
    if (reg->arrayGiven) {
      ExpandArray(*reg, *peripheral, build);
      continue;
    }
    if (build.Admit(*reg)) peripheral->registers.push_back(std::move(reg));
  }
  for (const auto& reg : peripheral->registers) {
    for (const auto& field : reg->fields) build.model.fieldsByName.emplace(field->name, field.get());
  }
  return peripheral;
}

}  // namespace

void ReadDevice(const PxXmlNode& node, XmlDeviceBuild& build) {
  XmlDevice& device = *build.model.device;
  node.GetValue("name", device.name);
  ReadNumber(node, "addressUnitBits", device.addressUnitBits, build);
  device.sizeGiven = ReadNumber(node, "size", device.size, build);
  device.resetGiven = ReadNumber(node, "resetValue", device.resetValue, build);
  const PxXmlNode peripherals = node.GetChild("peripherals");
  for (PxXmlNode p = peripherals.FirstChild("peripheral"); p; p = p.NextSibling("peripheral")) {
    std::unique_ptr<XmlPeripheral> peripheral = ReadPeripheral(p, build);
    peripheral->device = &device;
    device.peripherals.push_back(peripheral.get());
    const std::string name = peripheral->name;
    build.model.peripheralsByName.emplace(name, std::move(peripheral));
  }
  ResolveDevice(build);
  build.ReportWarnings();
}
