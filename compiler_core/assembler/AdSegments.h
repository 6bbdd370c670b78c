// The directives that choose where the following code and data go: ASEG and ASEGN (absolute
// segment parts), RSEG, SECTION, COMMON and STACK (relocatable and common ones) and ORG in
// whole sources (As075 in inline text), and the ELF section attributes SECTION_TYPE,
// SECTION_GROUP and SECTION_LINK in both. The makers begin the parts through the run's
// segment handler; the items take no room.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <cstdint>
#include <string>

// ASEG [address] and ASEGN name[:word]..., address.
class AdAseg final : public AdDirective {
public:
  using AdDirective::AdDirective;
  // The label list is empty or the line's label; the address list may be empty.
  static ApAction Create(ApAction label, ApAction directive, ApAction address);
  // The words after the name are identifiers.
  static ApAction CreateNamed(ApAction label, ApAction directive, ApAction name, ApAction words, ApAction address);
  bool HasCode() const override { return false; }
  // ELF objects hold absolute sections only when the settings allow them.
  bool SupportedInElf() const override;
  std::string Designator() const override { return "ASEGN"; }
};

// RSEG and SECTION (kinds 0 and 1), STACK (2, obsolete: As057) and COMMON (3):
// name[:word]...[(alignment)].
class AdRseg final : public AdDirective {
public:
  AdRseg(const DiSourceRange& range, int32_t kind) : AdDirective(range), kind_(kind) {}
  // The alignment list may be empty.
  static ApAction Create(ApAction label, ApAction directive, ApAction name, ApAction words, ApAction alignment,
                         int32_t kind);
  bool HasCode() const override { return false; }
  bool SupportedInElf() const override { return kind_ < 2; }
  std::string Designator() const override;

private:
  int32_t kind_;
};

// ORG address: in a relocatable or common part the location moves; in an absolute one a new
// part of the segment begins at the address. A forward address is As014 and moves nothing.
class AdOrg final : public AdDirective {
public:
  AdOrg(const DiSourceRange& range, AeExpression* address, bool absolute)
      : AdDirective(range), address_(address), absolute_(absolute) {}
  static ApAction Create(ApAction directive, ApAction address);
  bool HasCode() const override { return false; }
  // The address when it is known, else where the segment has run on to.
  int64_t LayoutAt(int64_t running) override;
  // In a relocatable or common part the output part moves to the address; an absolute ORG
  // began a part of its own.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;
  bool SupportedInElf() const override { return false; }
  std::string Designator() const override { return "ORG"; }

private:
  // Owned by the pending list.
  AeExpression* address_;
  bool absolute_;
};

// SECTION_TYPE type [, flags], only right after a section directive (As081); KOBIN cannot
// carry it (As079).
class AdElfSectionType final : public AdDirective {
public:
  using AdDirective::AdDirective;
  // The flags list may be empty.
  static ApAction Create(ApAction directive, ApAction type, ApAction flags);
  bool HasCode() const override { return false; }
  bool SupportedInKobin() const override { return false; }
  std::string Designator() const override { return "SECTION_TYPE"; }
};

// SECTION_GROUP name and SECTION_LINK name of the current section (ELF only; KOBIN ignores
// them). The name must be a symbol of this module (As011, As059 for an extern).
class AdElfSectionGroupOrLink final : public AdDirective {
public:
  AdElfSectionGroupOrLink(const DiSourceRange& range, std::string name, const DiSourceRange& nameRange, bool group)
      : AdDirective(range), name_(std::move(name)), nameRange_(nameRange), group_(group) {}
  static ApAction Create(ApAction directive, ApAction name, bool group);
  bool HasCode() const override { return false; }
  bool SupportedInKobin() const override { return false; }
  std::string Designator() const override { return "SECTION_GROUP"; }
  void Encode() override;
  // The output part of the item's section joins the group or links to the section of the
  // symbol's label.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;
  bool Group() const { return group_; }

private:
  std::string name_;
  DiSourceRange nameRange_;
  bool group_;
};
