// The macro directives of whole sources: MACRO ... ENDM defines a macro, a line whose operation
// is a macro's name calls it, EXITM leaves an expansion early, LOCAL makes names local to one
// expansion, and the fake list line puts a text of its own into the list file. In inline text
// each of them is As075 and makes no item.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <optional>
#include <string>
#include <vector>

// A name with the range it was written at.
struct AdName {
  std::string text;
  DiSourceRange range;
};

// The definition: collected from the source at once, listed only under LSTMAC.
class AdMacro final : public AcAsmListItem {
public:
  AdMacro(const DiSourceRange& range) : AcAsmListItem(range) {}
  // label: the macro's name; formals: the parameter names, or the old "%" form's name in
  // percentName (As052, and the label becomes an ordinary label).
  static void Create(const std::optional<AdName>& label, const DiSourceRange& directive,
                     const std::optional<AdName>& percentName, const std::vector<AdName>& formals);
  const DiSourceRange& EndPosition() const { return end_; }
  // The lines from MACRO through ENDM as they stand in the source under LSTMAC, else none.
  void List(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower) override;

private:
  DiSourceRange end_;
};

// The base of the directives that steer expansions; they make no code.
class AdMacroDirective : public AdDirective {
public:
  using AdDirective::AdDirective;
  bool HasCode() const override { return false; }
};

// The last line of every macro expansion: closes it and drops its local names.
class AdEndm final : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  static void Create(const DiSourceRange& directive);
};

class AdExitm final : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  static void Create(const DiSourceRange& directive);
};

class AdLocal final : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  static void Create(const DiSourceRange& directive, const std::vector<AdName>& names);
};

// A call: its expansion is read next, as if it stood in place of the call.
class AdMacroCall final : public AdDirective {
public:
  using AdDirective::AdDirective;
  // arguments: the raw rest of the call's line and where it starts; absent without one.
  static void Create(const AdName& macro, const std::optional<AdName>& arguments);
  bool HasCode() const override { return false; }
};

// A line of the list file whose text is the string operand.
class AdListFakeLine final : public AdMacroDirective {
public:
  using AdMacroDirective::AdMacroDirective;
  static ApAction Create(ApAction directive, ApAction text);
  // The text is the operand, not the line it was written on.
  void CaptureListText() override {}
};
