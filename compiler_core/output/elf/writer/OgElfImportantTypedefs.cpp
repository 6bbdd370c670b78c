// The typedef selection at the end of a module: typedefs that "#pragma important_typedef"
// marked are described whether or not anything refers to them; any other typedef only when
// something does.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

namespace og_elf_important_typedefs {

// Takes the typedefs of the debug records; their macros are the macro writer's.
class ImportantTypedefHandler final : public DiDebugStuffEnumerator {
public:
  explicit ImportantTypedefHandler(OgElfTypeHandler& types) : types_(types) {}
  void Typedef(PaType* type) override {
    if (const PaTypedefSymbol* symbol = type->TypedefSymbol(); symbol && IsSpecialTypedef(symbol))
      types_.EntryFor(type, nullptr);
  }
  void DefineMacro(const std::string&, const std::string&, const std::string&, const DiSourceRange&) override {}
  void UndefineMacro(const std::string&, const DiSourceRange&) override {}

private:
  OgElfTypeHandler& types_;
};

}  // namespace og_elf_important_typedefs

void OgElfModuleDebug::SelectTypedefs() {
  if (!debugStuff_) return;
  og_elf_important_typedefs::ImportantTypedefHandler handler(types_);
  debugStuff_->Enumerate(handler);
}
