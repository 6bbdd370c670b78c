// Call frame information as the assembler's call-frame directives in the assembler output
// file: the names and common blocks each written once into the file's call-frame section,
// and one data block per function whose rows are written between the instruction lines at
// the code offsets where they take effect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"

// A resource name as the directives read it: an identifier unchanged, anything else between
// backquotes; a listing name's ":size" suffix stays outside the quotes.
std::string OgCfiQuotedName(OgCfiResourceRef resource);

class OgCfiListingDirectives {
 public:
  // Writes one line (the directive name leads the text) at the directive column.
  using LineWriter = std::function<void(std::ostream& out, const std::string& text)>;

  OgCfiListingDirectives(std::string directiveName, std::string commentPrefix, bool elf, LineWriter line);
  ~OgCfiListingDirectives();

  // The header of the information's data block in the body and the rows at its offset 0; the
  // names and common blocks it needs go to the call-frame section first.
  // `noCalls`: the functions without calls whose blocks these are (call-graph output only).
  void BeginBlock(const OgCallFrameInfo& information, const std::string& function,
                  const std::vector<std::string>& conditionLabels, std::ostream& callFrames, std::ostream& body,
                  const std::vector<std::string>& noCalls = {});
  // Whether a call line must name its caller: unless the one pending block names its
  // function, which the block then stands for.
  bool CallerNamed() const;
  // The code advanced by the bytes: the rows now in force, and the ends of blocks.
  void Advance(std::uint32_t bytes, std::ostream& body);
  // The module ends: blocks still pending end here.
  void EndModule(std::ostream& body);

 private:
  struct Pending;

  std::string NamesBlock(const OgCfiNamesRef& names, const ElfResourceIndexTranslator* translator, std::ostream& out);
  std::string CommonBlock(const OgCallFrameInfo::CommonRef& common, std::ostream& out);
  std::optional<ElfResourceIndexTranslator> Translator(const OgCallFrameInfo::Common& common) const;
  void FlushRows(std::ostream& body);
  void EndBlocks(std::ostream& body, bool all);
  void Line(std::ostream& out, const std::string& text) const { line_(out, text); }

  std::string directive_;
  std::string commentPrefix_;
  bool elf_;
  LineWriter line_;
  std::map<OgCfiNamesRef, std::string> names_;
  std::map<OgCallFrameInfo::CommonRef, std::string, OgCallFrameInfoCommonLess> commons_;
  std::int32_t blocks_ = 0;
  std::vector<std::unique_ptr<Pending>> pending_;
};
