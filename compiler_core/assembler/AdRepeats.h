// The repeat blocks of whole sources: REPT count ... ENDR repeats its lines count times, REPTC
// name, string ... ENDR once per character of the string and REPTI name, arguments ... ENDR
// once per argument, the name standing for the character or argument. A block is expanded as
// soon as its directive is read, closed by a generated ENDR line. In inline text each of them
// is As075 and makes no item.
#pragma once

#include "compiler_core/assembler/AdMacros.h"

// The repeat directive's own line; the lines of its block are listed as the expansion.
class AdRepeat : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  const DiSourceRange& EndPosition() const { return end_; }
  // The list text is the directive's line, set by the maker.
  void CaptureListText() override {}
  // The directive's line; the block's own lines are not listed again after its expansion.
  void List(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower) override;
  // The copies are listed only under LSTREP, until their ENDR.
  void AfterListed(AcListOptions& options) const override;
  void SetExpanded() { expanded_ = true; }

protected:
  DiSourceRange end_;

private:
  bool expanded_ = false;
};

class AdRept final : public AdRepeat {
public:
  using AdRepeat::AdRepeat;
  // A count that is not an absolute value known where it stands is reported and taken as 0.
  static ApAction Create(ApAction directive, ApAction count);
};

class AdReptci final : public AdRepeat {
public:
  using AdRepeat::AdRepeat;
  // characters: REPTC, else REPTI; arguments: the raw rest of the line, absent without one.
  static void Create(bool characters, const DiSourceRange& directive, const std::optional<AdName>& arguments);
};

// Closes the innermost repeat expansion.
class AdEndr final : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  static void Create(const DiSourceRange& directive);
  void CaptureListText() override {}
  void AfterListed(AcListOptions& options) const override;

private:
  bool closesExpansion_ = false;
};
