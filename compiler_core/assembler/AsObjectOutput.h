// The output side as the assembler sees it: whether the object is ELF, the declarations
// through which symbols of an assembled module get their output ids, and the runtime-model
// attributes.
#pragma once

#include <cstdint>
#include <string>

class AsObjectOutput {
public:
  virtual ~AsObjectOutput() = default;
  virtual bool IsElf() const = 0;
  virtual int32_t DeclarePublic(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareExternal(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareExternalFunction(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareLocalLabel(const std::string& name) = 0;
  // The label finder's record of extern names.
  virtual void NoteExternName(const std::string& name) = 0;
  // ELF objects may hold absolute sections only when the settings allow them.
  virtual bool AllowsAbsoluteSegments() const = 0;
  // The runtime-model attributes the module's RTMODEL lines must agree with.
  virtual bool HasRuntimeModelAttribute(const std::string& key) const = 0;
  virtual std::string RuntimeModelAttribute(const std::string& key) const = 0;
  virtual void SetRuntimeModelAttribute(const std::string& key, const std::string& value) = 0;
};
