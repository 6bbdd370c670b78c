// The type numbering. Types refer to types to any depth (typedef chains, nested pointers,
// structures of structures), so the walk keeps its own stack of frames: a frame is the work
// left for one type, a list of steps (number a type, number a bit field, tell the name
// handler) and what to do with the numbers once every step is done. A type's number is taken
// before its parts are numbered, so a recursive type ends at itself.
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/output/dwarf/types/OgBasesWithoutFields.h"
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/dwarf/types/OgTypeHandlerVisitor.h"
#include "compiler_core/output/dwarf/types/OgTypeNameHandler.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

constexpr unsigned long kVoidNumber = 12;
constexpr unsigned long kFirstNumber = 100;

using BitfieldKey = std::tuple<uint32_t, uint16_t, uint16_t>;

}  // namespace

class OgTypeHandlerImpl final : public PaTypeVisitor {
public:
  explicit OgTypeHandlerImpl(int version) : version_(version), visited_(PaTypeLess{version > 7}) {}

  unsigned long NumberOf(PaType* type);
  unsigned long BitfieldNumber(const PaFieldIterator& field);
  // A visitor that numbers a type not met before extends the queue while it is replayed.
  void Replay(OgTypeHandlerVisitor& visitor) const {
    for (size_t i = 0; i < queue_.size(); ++i) queue_[i]->Call(visitor);
  }

  OgTypeNameHandler* names = nullptr;

private:
  struct Step {
    enum Kind { Number, Bitfield, Tell } kind;
    // Number: the type; Bitfield: its declared type.
    PaType* type = nullptr;
    uint16_t width = 0;
    uint16_t position = 0;
    std::function<void()> tell;
  };
  struct Frame {
    std::vector<Step> steps;
    size_t next = 0;
    // The numbers of the Number and Bitfield steps, in step order.
    std::vector<unsigned long> numbers;
    std::function<unsigned long(const std::vector<unsigned long>&)> finish;
  };
  using Finish = std::function<unsigned long(const std::vector<unsigned long>&)>;

  bool Newer() const { return version_ > 7; }
  static Step Number(PaType* type) { return {Step::Number, type, 0, 0, {}}; }
  static Step Tell(std::function<void()> tell) { return {Step::Tell, nullptr, 0, 0, std::move(tell)}; }

  // Steps 1-5 of numbering a type and the visit: the number when it is known at once, else
  // a frame pushed for the rest.
  std::optional<unsigned long> Begin(PaType* type);
  std::optional<unsigned long> Known(const PaType* type) const;
  void Push(std::vector<Step> steps, Finish finish) { stack_.push_back({std::move(steps), 0, {}, std::move(finish)}); }
  void Deliver(unsigned long number);
  unsigned long Take(PaType* type) { return visited_[type] = next_++; }
  unsigned long BitfieldKeyNumber(unsigned long declared, uint16_t width, uint16_t position);
  template <class... Args, class... Values>
  void Queue(void (OgTypeHandlerVisitor::*operation)(Args...), Values... values) {
    queue_.push_back(std::make_unique<OgHolder<OgTypeHandlerVisitor, Args...>>(operation, Args(values)...));
  }
  // A visit whose number is known at once.
  void Visited(PaType& type, unsigned long number) {
    visited_[&type] = number;
    visit_ = number;
  }
  // A visit whose record waits for the numbers of its parts.
  void Visiting(PaType& type, unsigned long number, std::vector<Step> steps,
                std::function<void(const std::vector<unsigned long>&)> queue) {
    Push(std::move(steps), [this, &type, number, queue](const std::vector<unsigned long>& numbers) {
      queue(numbers);
      cache_[&type] = number;
      return number;
    });
  }

  void VisitInteger(PaIntegerType& type) override { Visited(type, OgBasicTypeCode(&type, !Newer())); }
  void VisitFloat(PaFloatType& type) override { Visited(type, OgBasicTypeCode(&type, !Newer())); }
  void VisitComplex(PaComplexType& type) override { Visited(type, OgBasicTypeCode(&type, !Newer())); }
  void VisitImaginary(PaImaginaryType& type) override { Visited(type, OgBasicTypeCode(&type, !Newer())); }
  void VisitVoid(PaVoidType& type) override { Visited(type, kVoidNumber); }
  void VisitEnum(PaEnumType& type) override;
  void VisitFixedPoint(PaFixedPointType& type) override;
  void VisitPointer(PaPointerType& type) override;
  void VisitArray(PaArrayType& type) override;
  void VisitStruct(PaStructType& type) override { VisitStructure(type); }
  void VisitUnion(PaUnionType& type) override { VisitStructure(type); }
  void VisitStructure(PaStructureType& type);
  void VisitFunction(PaFunctionType& type) override;
  void VisitPtrToMember(PaPtrToMemberType& type) override;

  int version_;
  // Numbers by object, and by type as the format's comparison tells types apart.
  std::unordered_map<const PaType*, unsigned long> cache_;
  std::map<const PaType*, unsigned long, PaTypeLess> visited_;
  // By declared type number, width, position.
  std::map<BitfieldKey, unsigned long> bitfields_;
  unsigned long next_ = kFirstNumber;
  std::vector<std::unique_ptr<OgHolderInterface<OgTypeHandlerVisitor>>> queue_;
  // The type in whose typedef a pointer to member is being numbered.
  PaType* typedefContext_ = nullptr;
  std::vector<Frame> stack_;
  std::optional<unsigned long> visit_;
};

std::optional<unsigned long> OgTypeHandlerImpl::Known(const PaType* type) const {
  auto cached = cache_.find(type);
  if (cached != cache_.end() && cached->second != OgTypeHandler::kNoNumber) return cached->second;
  auto visited = visited_.find(type);
  if (visited != visited_.end()) return visited->second;
  return std::nullopt;
}

unsigned long OgTypeHandlerImpl::NumberOf(PaType* type) {
  size_t base = stack_.size();
  if (std::optional<unsigned long> number = Begin(type)) return *number;
  unsigned long result = OgTypeHandler::kNoNumber;
  while (stack_.size() > base) {
    Frame& frame = stack_.back();
    if (frame.next == frame.steps.size()) {
      unsigned long number = frame.finish(frame.numbers);
      stack_.pop_back();
      if (stack_.size() > base) Deliver(number);
      else result = number;
      continue;
    }
    Step& step = frame.steps[frame.next];
    if (step.kind == Step::Tell) {
      // The name handler may ask for numbers itself, which grows the stack under `frame`.
      std::function<void()> tell = std::move(step.tell);
      ++frame.next;
      tell();
      continue;
    }
    // May push the step's type's own frame, which delivers its number when it ends.
    if (std::optional<unsigned long> number = Begin(step.type)) Deliver(*number);
  }
  return result;
}

void OgTypeHandlerImpl::Deliver(unsigned long number) {
  Frame& frame = stack_.back();
  const Step& step = frame.steps[frame.next++];
  frame.numbers.push_back(step.kind == Step::Bitfield ? BitfieldKeyNumber(number, step.width, step.position) : number);
}

std::optional<unsigned long> OgTypeHandlerImpl::Begin(PaType* type) {
  if (std::optional<unsigned long> known = Known(type)) {
    cache_[type] = *known;
    return known;
  }
  PaType* unqualified = Newer() ? type->TypedefTarget() : type->Unqualified();
  if (!unqualified->IsSame(type)) {
    unsigned long number = Take(type);
    Push({Number(unqualified)}, [this, type, number, unqualified](const std::vector<unsigned long>& numbers) {
      Queue(&OgTypeHandlerVisitor::Qualified, number, type, numbers[0], unqualified);
      cache_[type] = number;
      return number;
    });
    return std::nullopt;
  }
  auto cacheFirst = [this, type](const std::vector<unsigned long>& numbers) { return cache_[type] = numbers[0]; };
  if (Newer() && unqualified != type) {
    PaType* repeated = type->RepeatedTypedef();
    if (repeated && !repeated->AsComplex() && !repeated->AsImaginary()) {
      Push({Tell([this, unqualified] { typedefContext_ = unqualified; }), Number(repeated),
            Tell([this] { typedefContext_ = nullptr; })},
           cacheFirst);
      return std::nullopt;
    }
    if (PaTypedefSymbol* symbol = type->TypedefSymbol()) {
      if (!symbol->HasOwnDebugType()) {
        Push({Number(unqualified)}, cacheFirst);
        return std::nullopt;
      }
      unsigned long number = Take(type);
      std::vector<Step> steps{Number(unqualified)};
      if (names) steps.push_back(Tell([this, symbol] { names->AddTypedefName(symbol); }));
      Push(std::move(steps), [this, type, number, symbol](const std::vector<unsigned long>& numbers) {
        Queue(&OgTypeHandlerVisitor::Typedef, number, symbol, numbers[0]);
        cache_[type] = number;
        return number;
      });
      return std::nullopt;
    }
  }
  visit_.reset();
  type->Accept(*this);
  if (visit_) cache_[type] = *visit_;
  return visit_;
}

unsigned long OgTypeHandlerImpl::BitfieldKeyNumber(unsigned long declared, uint16_t width, uint16_t position) {
  auto [entry, added] = bitfields_.try_emplace(BitfieldKey(uint32_t(declared), width, position), next_);
  if (!added) return entry->second;
  ++next_;
  Queue(&OgTypeHandlerVisitor::BitField, entry->second, width, position, declared);
  return entry->second;
}

unsigned long OgTypeHandlerImpl::BitfieldNumber(const PaFieldIterator& field) {
  std::optional<unsigned long> declared = Known(field.FieldType());
  if (!declared) MsConsole::Instance().InternalError("OgTypeHandler", "Unexpected type");
  auto found = bitfields_.find(BitfieldKey(uint32_t(*declared), field.BitSize(), field.BitOffset()));
  if (found == bitfields_.end()) MsConsole::Instance().InternalError("OgTypeHandler", "Unexpected bitfield type");
  return found->second;
}

void OgTypeHandlerImpl::VisitEnum(PaEnumType& type) {
  unsigned long number = Take(&type);
  unsigned long code = OgBasicTypeCode(type.IntegerType(), !Newer());
  if (Newer() && names) {
    const uint32_t handle = names->AddTypeName(&type);
    for (auto enumerator = type.EnumeratorsBegin(); !enumerator->AtEnd(); enumerator->Next())
      names->AddMemberName(enumerator->Name(), handle);
  }
  Queue(&OgTypeHandlerVisitor::Enumeration, number, &type, code);
  visit_ = number;
}

void OgTypeHandlerImpl::VisitFixedPoint(PaFixedPointType& type) {
  unsigned long number = Take(&type);
  if (Newer() && names) names->AddTypeName(&type);
  Queue(&OgTypeHandlerVisitor::FixedPoint, number, &type);
  visit_ = number;
}

void OgTypeHandlerImpl::VisitPointer(PaPointerType& type) {
  unsigned long number = Take(&type);
  bool reference = type.IsReference();
  Visiting(type, number, {Number(type.PointedToType())}, [this, number, reference](const auto& numbers) {
    Queue(reference ? &OgTypeHandlerVisitor::Reference : &OgTypeHandlerVisitor::Pointer, number, numbers[0]);
  });
}

void OgTypeHandlerImpl::VisitArray(PaArrayType& type) {
  unsigned long number = Take(&type);
  Visiting(type, number, {Number(type.ElementType())}, [this, number, &type](const auto& numbers) {
    Queue(&OgTypeHandlerVisitor::Array, number, &type, numbers[0]);
  });
}

void OgTypeHandlerImpl::VisitStructure(PaStructureType& type) {
  unsigned long number = Take(&type);
  const std::vector<PaType*> fieldless = OgBasesWithoutFields(type, Newer());
  std::vector<Step> steps;
  if (Newer() && names) steps.push_back(Tell([this, &type] { names->AddTypeName(&type); }));
  for (PaFieldIterator* field = type.FieldsBegin(); field; field = PaFieldIterator::Next(field)) {
    if (field->IsBitField()) steps.push_back({Step::Bitfield, field->FieldType(), field->BitSize(), field->BitOffset(), {}});
    else steps.push_back(Number(field->FieldType()));
    if (!Newer() || !names) continue;
    if (PaType* base = type.BaseClassOfField(field->Field(), nullptr, nullptr)) {
      steps.push_back(Tell([this, base] { names->AddTypeName(base); }));
    } else if (PaType* virtualBase = type.PointerMemberTarget(field->Field())) {
      steps.push_back(
          Tell([this, virtualBase] { names->AddMemberName("__vbase_ptr", names->AddTypeName(virtualBase)); }));
    } else if (const char* name = field->Name(); name && *name) {
      steps.push_back(Tell([this, text = std::string(name)] { names->AddMemberName(text, OgTypeNameHandler::kNoHandle); }));
    }
  }
  if (version_ > 8)
    for (PaType* base : fieldless) steps.push_back(Number(base));
  Visiting(type, number, std::move(steps), [this, number, &type](const auto&) {
    Queue(&OgTypeHandlerVisitor::Structure, number, &type);
  });
}

void OgTypeHandlerImpl::VisitFunction(PaFunctionType& type) {
  unsigned long number = Take(&type);
  std::vector<Step> steps{Number(type.ReturnType())};
  for (uint32_t index = 0, count = type.LoweredParameterCount(); index < count; ++index)
    steps.push_back(Number(type.LoweredParameterType(index)));
  Visiting(type, number, std::move(steps), [this, number, &type](const auto&) {
    Queue(&OgTypeHandlerVisitor::Function, number, &type);
  });
}

void OgTypeHandlerImpl::VisitPtrToMember(PaPtrToMemberType& type) {
  PaType* context = typedefContext_;
  typedefContext_ = nullptr;
  unsigned long number = Take(&type);
  std::vector<Step> steps{Number(type.MemberType()), Number(type.ClassType())};
  if (context) steps.push_back(Number(context));
  Visiting(type, number, std::move(steps), [this, number](const auto& numbers) {
    Queue(&OgTypeHandlerVisitor::PtrToMember, number, numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0ul);
  });
}

OgTypeHandler::OgTypeHandler(int version) : impl_(std::make_unique<OgTypeHandlerImpl>(version)) {}

OgTypeHandler::~OgTypeHandler() = default;

void OgTypeHandler::AttachNames(OgTypeNameHandler* names) { impl_->names = names; }

unsigned long OgTypeHandler::NumberOf(PaType* type) { return impl_->NumberOf(type); }

unsigned long OgTypeHandler::BitfieldNumber(const PaFieldIterator& field) { return impl_->BitfieldNumber(field); }

void OgTypeHandler::Replay(OgTypeHandlerVisitor& visitor) const { impl_->Replay(visitor); }
