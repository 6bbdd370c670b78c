// The steps that read one XML device description into a model: reading the
// elements, expanding register arrays and the passes that resolve inheritance
// and names. Used by the reader only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/framework/xmldevice/XmlDeviceModel.h"
#include "platform/orvikxml/PxXmlNode.h"

// More copies than this of one array register are not made.
constexpr uint32_t kMaxArrayCopies = 65536;
// More registers and fields than this in one device are not kept: arrays and
// inheritance multiply what a small file names.
constexpr uint64_t kMaxRecords = 262144;
// More text than this in the names the array copies get is not made: a name of many
// "%s" with long index words grows with the product of the two.
constexpr uint64_t kMaxNameBytes = 16u << 20;

struct XmlDeviceBuild {
  XmlDeviceModel& model;
  std::string fileName;
  std::vector<std::string> warnings;
  uint64_t records = 0;
  uint64_t nameBytes = 0;

  void Warn(const std::string& text) { warnings.push_back(text); }
  // Counts the register and its fields into the device; false, with one warning
  // for the device, once they would pass the cap.
  bool Admit(const XmlRegister& reg);
  // Counts the bytes of a copy's names into the device; false, with one warning for the
  // device, once they would pass the cap.
  bool AdmitNames(const XmlRegister& array, uint64_t bytes);
  // All warnings of the file as one report, so that a faulty file asks the user
  // once.
  void ReportWarnings() const;
};

// Reads the "device" element and everything below it, then resolves the model.
void ReadDevice(const PxXmlNode& device, XmlDeviceBuild& build);
// Appends one copy of the array register per index word to the peripheral.
void ExpandArray(XmlRegister& array, XmlPeripheral& peripheral, XmlDeviceBuild& build);
// Inheritance, defaults, unique names and the flat lists, once everything is read.
void ResolveDevice(XmlDeviceBuild& build);

// A decimal number after optional blanks; false when no digit stands there.
bool ScanDecimal(const char*& text, uint32_t& value);
