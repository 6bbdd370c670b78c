// What a debug type numbering tells the object writer's name handler of the names its types
// mention (newer type formats only): type names, typedef names, and member and enumerator
// names under the handle of the type that holds them.
#pragma once

#include <cstdint>
#include <string>

class PaEnumType;
class PaType;
class PaTypedefSymbol;

class OgTypeNameHandler {
public:
  // The handle of no type.
  static constexpr uint32_t kNoHandle = 0xFFFFFFFF;

  virtual ~OgTypeNameHandler() = default;
  virtual void AddMemberName(const std::string& name, uint32_t handle) = 0;
  virtual void AddTypedefName(const PaTypedefSymbol* symbol) = 0;
  // Registers the type's name and answers its handle.
  virtual uint32_t AddTypeName(const PaType* type) = 0;
  // The handle the enumerator names of the type are registered under.
  virtual uint32_t TypeHandle(const PaEnumType* type) = 0;
};
