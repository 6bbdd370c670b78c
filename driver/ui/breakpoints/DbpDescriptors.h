// The value form of a simulator-family user breakpoint: everything the user sets for it,
// without live state. One type per group of kinds; the kind text names the type to the
// categories and the property pages. The persistent form writes the base's fields first.
#pragma once

#include "driver/ui/breakpoints/DbpBreakpointNames.h"

#include <cstdint>
#include <string>

class IfPerIStream;
class IfPerOStream;

namespace Dbp {

class BpDescriptor {
public:
  virtual ~BpDescriptor() = default;
  // Always true.
  virtual bool Save(IfPerOStream& stream) const = 0;
  // False when the stream ran out or failed; the descriptor is then only partly read.
  virtual bool Load(IfPerIStream& stream) = 0;
  // No setting of this family can be refused.
  virtual bool Validate() const { return true; }
};

class LocOnlyDescriptor : public BpDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;
  static constexpr const char* kName = kLocOnlyDescriptorName;
  static constexpr const char* kClassName = "Dbp::LocOnlyDescriptor";

  // The location expression's text; a size the kind honours is part of it.
  std::string location;
};

class LocEtcDescriptor : public LocOnlyDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;
  virtual bool HasSize() const = 0;

  std::string condition;
  // True: the condition holds when the expression is true; false: when its value changed.
  bool conditionTrue = true;
  uint32_t skipCount = 0;
  std::string action;
  bool taskSpecific = false;
  uint32_t task = 0;
};

class LocEtcWithSizeDescriptor final : public LocEtcDescriptor {
public:
  bool HasSize() const override { return true; }
  static constexpr const char* kName = kLocEtcWithSizeDescriptorName;
  static constexpr const char* kClassName = "Dbp::LocEtcWithSizeDescriptor";
};

class LocEtcWithoutSizeDescriptor final : public LocEtcDescriptor {
public:
  bool HasSize() const override { return false; }
  static constexpr const char* kName = kLocEtcWithoutSizeDescriptorName;
  static constexpr const char* kClassName = "Dbp::LocEtcWithoutSizeDescriptor";
};

class DataLocEtcDescriptor : public LocEtcDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;

  // 0 read or write, 1 read, 2 write.
  int32_t access = 0;
};

class DataLocEtcWithSizeDescriptor final : public DataLocEtcDescriptor {
public:
  bool HasSize() const override { return true; }
  static constexpr const char* kName = kDataLocEtcWithSizeDescriptorName;
  static constexpr const char* kClassName = "Dbp::DataLocEtcWithSizeDescriptor";
};

class DataLocEtcWithoutSizeDescriptor final : public DataLocEtcDescriptor {
public:
  bool HasSize() const override { return false; }
  static constexpr const char* kName = kDataLocEtcWithoutSizeDescriptorName;
  static constexpr const char* kClassName = "Dbp::DataLocEtcWithoutSizeDescriptor";
};

class DataImmDescriptor final : public LocOnlyDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;
  static constexpr const char* kName = kDataImmDescriptorName;
  static constexpr const char* kClassName = "Dbp::DataImmDescriptor";

  // 0 read, 1 write.
  int32_t access = 0;
  std::string action;
};

class LogDescriptor final : public LocOnlyDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;
  static constexpr const char* kName = kLogDescriptorName;
  static constexpr const char* kClassName = "Dbp::LogDescriptor";

  std::string condition;
  bool conditionTrue = true;
  std::string message;
  // True: `message` is the argument list of a message macro and is evaluated.
  bool macroStyle = false;
  bool taskSpecific = false;
  uint32_t task = 0;
};

class DataLogDescriptor final : public LocOnlyDescriptor {
public:
  bool Save(IfPerOStream& stream) const override;
  bool Load(IfPerIStream& stream) override;
  bool HasSize() const { return false; }
  static constexpr const char* kName = kDataLogDescriptorName;
  static constexpr const char* kClassName = "Dbp::DataLogDescriptor";

  // 0 read or write, 1 read, 2 write.
  int32_t access = 0;
};

// The set-break macros' keywords: access "RW"/"WR" 0, "R" 1, "W" 2 (data and data log);
// "R" 0, "W" 1 (immediate); condition "TRUE"/"CHANGED"; message "ARGS"/"TEXT". False for
// any other text, which leaves the value alone.
bool ParseDataAccess(const std::string& text, int32_t& access);
bool ParseImmediateAccess(const std::string& text, int32_t& access);
bool ParseConditionKind(const std::string& text, bool& conditionTrue);
bool ParseMessageKind(const std::string& text, bool& macroStyle);

}  // namespace Dbp
