// The object model of an XML device description: a device, its peripherals, their
// registers and the registers' bit fields, with the indexes by name and the flat
// lists that the reader offers. Names of registers never carry the peripheral's
// prefix or suffix; the full name adds them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct XmlPeripheral;
struct XmlRegister;

// A text that the copies of a record share: arrays and inheritance would copy a
// long description into each of thousands of records.
using XmlText = std::shared_ptr<const std::string>;

struct XmlInterrupt {
  std::string name;
  uint32_t number = 0;
};

struct XmlField {
  std::string derivedFrom;
  XmlField* base = nullptr;
  XmlRegister* owner = nullptr;
  std::string name;
  XmlText description;
  bool rangeGiven = false;
  uint32_t mask = 0xFFFFFFFF;  // bit n set for each bit of the field
};

// Everything of a register but its fields, so that it copies as a whole.
struct XmlRegisterValues {
  std::string derivedFrom;
  XmlRegister* base = nullptr;
  XmlPeripheral* owner = nullptr;
  bool arrayGiven = false;
  uint32_t arrayCount = 0;      // "dim"
  uint32_t arrayIncrement = 0;  // "dimIncrement"
  std::string arrayIndex;       // "dimIndex"
  std::string name;
  std::string displayName;
  XmlText description;
  uint32_t addressOffset = 0;
  bool sizeGiven = false;
  uint32_t size = 0;  // in bits
  bool resetGiven = false;
  uint32_t resetValue = 0;
};

struct XmlRegister : XmlRegisterValues {
  std::vector<std::unique_ptr<XmlField>> fields;

  // A deep copy with its fields, for the peripheral that will own it.
  std::unique_ptr<XmlRegister> CopyFor(XmlPeripheral* peripheral) const;
};

struct XmlDevice;

struct XmlPeripheral {
  enum : uint32_t { SizeGiven = 1, ResetGiven = 2, PrefixGiven = 4, SuffixGiven = 8, AllGiven = 15 };
  uint32_t flags = 0;
  bool nameConflict = false;
  std::string derivedFrom;
  XmlPeripheral* base = nullptr;
  XmlDevice* device = nullptr;
  std::string name;
  std::string prefix;  // "prependToName"
  std::string suffix;  // "appendToName"
  uint32_t baseAddress = 0;
  uint32_t size = 0;
  uint32_t resetValue = 0;
  std::vector<std::unique_ptr<XmlRegister>> registers;
};

struct XmlDevice {
  std::string name;
  bool sizeGiven = false;
  uint32_t size = 0;
  uint32_t addressUnitBits = 0;
  bool resetGiven = false;
  uint32_t resetValue = 0;
  std::vector<XmlPeripheral*> peripherals;  // in file order; owned by the model
};

// One loaded description with its indexes.
struct XmlDeviceModel {
  std::unique_ptr<XmlDevice> device = std::make_unique<XmlDevice>();
  std::multimap<std::string, std::unique_ptr<XmlPeripheral>> peripheralsByName;
  std::vector<XmlInterrupt> interrupts;
  std::multimap<std::string, XmlRegister*> registersByFullName;
  std::multimap<std::string, XmlField*> fieldsByName;
  std::vector<XmlRegister*> registerList;
  std::vector<XmlField*> fieldList;
};

std::string FullName(const XmlRegister& reg);
// The display name when there is one, else the full name.
std::string DisplayName(const XmlRegister& reg);
