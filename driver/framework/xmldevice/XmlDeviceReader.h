// The reader of XML device descriptions: off until enabled; once on, the device
// description file reader hands it every file that is not ".ddf" or ".sfr". A
// load offers the device's registers followed by their bit fields as one list of
// items, and its interrupts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct XmlDeviceModel;

// One item of the list, filled by GetItem.
struct XmlRegisterInfo {
  std::string peripheralName;
  std::string fullName;
  std::string displayName;
  std::string description;
  uint32_t address = 0;
  uint32_t size = 0;  // in address units
  bool resetGiven = false;
  uint32_t resetValue = 0;
  bool maskGiven = false;
  uint32_t mask = 0;
};

class XmlDeviceReader {
public:
  XmlDeviceReader();
  ~XmlDeviceReader();
  XmlDeviceReader(const XmlDeviceReader&) = delete;
  XmlDeviceReader& operator=(const XmlDeviceReader&) = delete;

  // Switches the reader on for good; the text is kept.
  void Enable(const std::string& text);
  bool IsEnabled() const;
  // False for an empty name and for names ending in ".ddf" or ".sfr" (any case).
  static bool IsXmlFileName(const std::string& fileName);

  // True at once for the file loaded last. A file that is not XML answers false
  // and leaves the earlier device as it was; a file whose root is not "device"
  // loads as an empty device.
  bool Load(const std::string& fileName);
  std::string GetFileName() const;

  int GetItemCount(bool withFields) const;
  // Registers first, then fields; false when the index is past the items.
  bool GetItem(int index, XmlRegisterInfo& info, bool withFields) const;
  int GetInterruptCount() const;
  // "name 0xNN"
  std::string GetInterruptText(int index) const;

private:
  std::string fileName_;
  bool enabled_ = false;
  std::string enablingText_;
  std::unique_ptr<XmlDeviceModel> model_;
};

// The one reader, made on first use.
XmlDeviceReader& GetXmlDeviceReader();
