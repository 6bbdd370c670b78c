// The names builder of the assembler's call-frame directives: it opens, fills and closes
// names blocks and owns every block it made, by name, for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiNamesBlock.h"
#include "compiler_core/output/cfi/ACfiOutput.h"

class ElfResourceNames;

class ACfiNamesBuilder {
 public:
  ACfiNamesBuilder();
  ~ACfiNamesBuilder();

  // The target's predefined resources the directives are checked against; null for none.
  static void InstallPredefined(const ElfResourceNames* table);
  static const ElfResourceNames* Predefined();
  static bool PredefinedInstalled();

  bool BeginNames(ACfiOutput& out, const std::string& name);
  bool ExtendNames(ACfiOutput& out, const std::string& newName, const std::string& baseName);
  bool EndNames(ACfiOutput& out, const std::string& name);

  // The names directives, applied to the current block; false without one, silently.
  bool Resource(ACfiOutput& out, const std::string& name, std::int64_t bitSize, bool isVirtual);
  bool ResourceParts(ACfiOutput& out, const std::string& name, const std::vector<std::string>& parts);
  bool StackFrame(ACfiOutput& out, const std::string& name, const std::string& base, std::int32_t segment);
  bool StaticOverlayFrame(ACfiOutput& out, const std::string& name, const std::string& segmentName);
  bool BaseAddress(ACfiOutput& out, const std::string& name, std::int32_t segment);
  bool FrameCell(ACfiOutput& out, const std::string& name, const std::string& frame, std::int32_t offset,
                 std::int64_t bitSize);

  ACfiNamesBlock* Find(const std::string& name) const;
  ACfiNamesBlock* Current() const { return current_; }

 private:
  // The directive may not go to an extension block (or must, with `extension` set).
  bool Allowed(ACfiOutput& out, const char* directive, bool extension);
  // A resource or frame cell of a size above 0 whose name is no CFA.
  bool Sized(ACfiOutput& out, const std::string& name, std::int64_t bitSize) const;

  ACfiNamesBlock* current_ = nullptr;
  std::map<std::string, std::unique_ptr<ACfiNamesBlock>> blocks_;
  // Blocks an extension of the same name replaced: the blocks built over them still use them.
  std::vector<std::unique_ptr<ACfiNamesBlock>> replaced_;
};
