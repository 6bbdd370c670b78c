/*
 * Signatures consist of a text, a list of types and a list of parameters, and are compared by
 * these three parts. Builders form a stack: constructing one makes it the target of TypeIndex and
 * ParameterIndex, which number items in order of first use, and destroying it hands the role back
 * to the builder beneath. The stack is a single static vector without a lock, so builders must
 * stay on one thread.
 */
#include "compiler_core/parser/tqf_specific/objects/PaTemplateSignature.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <algorithm>
#include <tuple>

// Defined only here, so its layout can change without touching the users of the header.
struct PaTemplateSignature::Record {
  std::string text;
  std::vector<PaType*> types;
  std::vector<Parameter> parameters;
};

namespace {

std::vector<PaTemplateSignatureBuilder*>& UnderConstruction() {
  static std::vector<PaTemplateSignatureBuilder*> builders;
  return builders;
}

PaTemplateSignatureBuilder& Innermost() {
  if (UnderConstruction().empty()) FatalGeneralError("PaTemplateSignatureBuilder: no record under construction");
  return *UnderConstruction().back();
}

// Items are only ever appended, so an index once given out stays valid. With items {A, B}, asking
// for B gives 1, while asking for C appends it and gives 2.
template <class Item>
size_t IndexOf(std::vector<Item>& items, const Item& item) {
  auto found = std::find(items.begin(), items.end(), item);
  if (found != items.end()) return size_t(found - items.begin());
  items.push_back(item);
  return items.size() - 1;
}

// The template argument list a class carries of its own; null for a class made from no template.
template_arg_entry* OwnTemplateArguments(PaType* classType) {
  type_entry* record = classType->TypedefTarget()->FrontEndType();
  if (!is_class_kind(record->kind) || !record->class_type.supplement) return nullptr;
  return record->class_type.supplement->template_args;
}

}  // namespace

PaTemplateSignature::PaTemplateSignature(std::string text, std::vector<PaType*> types, std::vector<Parameter> parameters)
    : record_(std::make_unique<Record>(Record{std::move(text), std::move(types), std::move(parameters)})) {}

PaTemplateSignature::PaTemplateSignature(const PaTemplateSignature& other)
    : record_(std::make_unique<Record>(*other.record_)) {}

PaTemplateSignature& PaTemplateSignature::operator=(const PaTemplateSignature& other) {
  // The copy is made before the old record is released, so a failed allocation leaves the target
  // unchanged.
  if (this != &other) record_ = std::make_unique<Record>(*other.record_);
  return *this;
}

// Defined where Record is complete, which unique_ptr needs in order to delete it.
PaTemplateSignature::~PaTemplateSignature() = default;

const std::string& PaTemplateSignature::Text() const { return record_->text; }
size_t PaTemplateSignature::TypeCount() const { return record_->types.size(); }
// An index not below TypeCount makes at() throw std::out_of_range; ParameterAt treats its index
// the same way.
PaType* PaTemplateSignature::Type(size_t index) const { return record_->types.at(index); }
size_t PaTemplateSignature::ParameterCount() const { return record_->parameters.size(); }
PaTemplateSignature::Parameter PaTemplateSignature::ParameterAt(size_t index) const {
  return record_->parameters.at(index);
}

bool operator<(const PaTemplateSignature& a, const PaTemplateSignature& b) {
  const auto& x = *a.record_;
  const auto& y = *b.record_;
  if (x.text != y.text) return x.text < y.text;
  // Reached only when the texts match. The vectors are tested for equality by pointer, but ordered
  // by PaTypeLess.
  if (x.types != y.types)
    return std::lexicographical_compare(x.types.begin(), x.types.end(), y.types.begin(), y.types.end(), PaTypeLess());
  return x.parameters < y.parameters;
}

bool operator==(const PaTemplateSignature& a, const PaTemplateSignature& b) {
  const auto& x = *a.record_;
  const auto& y = *b.record_;
  // Types match here only when both signatures hold the same PaType objects in the same order.
  return std::tie(x.text, x.types, x.parameters) == std::tie(y.text, y.types, y.parameters);
}

PaTemplateSignatureBuilder::PaTemplateSignatureBuilder(uint32_t depth) : depth_(depth) {
  UnderConstruction().push_back(this);
}

// The top entry is dropped without a check that it is this builder, so builders must be destroyed
// in the reverse order of their construction, as nested locals are.
PaTemplateSignatureBuilder::~PaTemplateSignatureBuilder() { UnderConstruction().pop_back(); }

size_t PaTemplateSignatureBuilder::TypeIndex(PaType* type) { return IndexOf(Innermost().types_, type); }

size_t PaTemplateSignatureBuilder::ParameterIndex(uint32_t position, uint32_t level) {
  PaTemplateSignatureBuilder& builder = Innermost();
  // With a depth of 2, position 1 at level 2 is stored as (0, 0) and position 1 at level 1 as (0,
  // 1). The arguments are unsigned, so position must be at least 1 and level at most the depth, or
  // the subtraction wraps around.
  return IndexOf(builder.parameters_, PaTemplateSignature::Parameter(position - 1, builder.depth_ - level));
}

// A class counts when it carries a template argument list and lacks the mark instantiation
// gives some instances; only the instantiation of class templates makes such classes.
uint32_t TemplateLevels(PaType* classType) {
  for (PaType* type = classType; type && type->AsStructure(); type = type->EnclosingClass())
    if (OwnTemplateArguments(type)) not_built_yet("TemplateLevels: class template instances");
  return 0;
}

PaTemplateSignature TemplateNameOfFunction(const PaFunctionSymbol*) {
  not_built_yet("TemplateNameOfFunction: function templates");
}

PaTemplateSignature TemplateNameOfClass(PaType* classType) {
  template_arg_entry* arguments = OwnTemplateArguments(classType);
  if (!arguments) not_built_yet("TemplateNameOfClass: the primary template of a class");
  PaTemplateSignatureBuilder builder(TemplateLevels(classType));
  std::string text = "%n";
  output_control_block control = pa_text_into(text);
  form_template_args(arguments, &control);
  builder.Append(text);
  return builder.Finish();
}

PaTemplateArgument TemplateArgumentsOfFunction(const PaFunctionSymbol* function) {
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(function);
  // The cast gives null for a null function as well as for a symbol of another class, so both end
  // in the fatal error.
  if (!routine) FatalGeneralError("TemplateArgumentsOfFunction: a function symbol without a routine");
  return PaTemplateArgument(routine->Routine()->template_args);
}

// A class without a list yields a handle that is at its end from the start, so callers test AtEnd.
PaTemplateArgument TemplateArgumentsOfClass(PaType* classType) {
  return PaTemplateArgument(OwnTemplateArguments(classType));
}
