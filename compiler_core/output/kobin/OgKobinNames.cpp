// Name records: each body is built apart first, so that its length is known before it.
#include "compiler_core/output/kobin/OgKobinNames.h"

#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The subkind is the first byte of each body and counts up from 1 in this order: kBlockKind is 3
// and kParameterListKind is 7. A new enumerator before the end would renumber those after it.
enum Subkind : std::uint8_t {
  kNameKind = 1, kTypedFunctionKind, kBlockKind, kInstanceKind, kWrappedNameKind, kSignatureKind,
  kParameterListKind,
};
enum InstanceForm : std::uint32_t { kClassForm = 0, kFunctionForm = 1, kMemberForm = 2 };
// Exclusive limits: argument kinds run from 0 to 6 and parameter kinds from 0 to 2. Both are
// written one higher.
constexpr std::uint32_t kArgumentKinds = 7, kParameterKinds = 3;

ByteVector Body(Subkind subkind) { return ByteVector{subkind}; }

}  // namespace

// The length counts the body alone, without the tag or the length field itself. A Block body has 1
// + 4 + 4 = 9 bytes, so 9 is written and the whole record takes 14.
void OgKobinNames::Record(const ByteVector& body) {
  out_.Push(kKobinName);
  OgKobinPutU32(static_cast<std::uint32_t>(body.Size()), out_);
  out_.AppendVector(body);
}

void OgKobinNames::Name(const std::string& text, std::uint32_t parent) {
  ByteVector body = Body(kNameKind);
  OgKobinPutString32(text, body);
  OgKobinPutU32(parent, body);
  Record(body);
}

void OgKobinNames::TypedFunction(std::uint32_t name, std::uint32_t functionType) {
  ByteVector body = Body(kTypedFunctionKind);
  OgKobinPutU32(name, body);
  // The width of this field depends on sized_, so the length of the body has to be measured rather
  // than assumed.
  OgKobinPutSized(functionType, sized_, body);
  Record(body);
}

void OgKobinNames::Block(std::uint32_t parent, std::uint32_t number) {
  ByteVector body = Body(kBlockKind);
  OgKobinPutU32(parent, body);
  OgKobinPutU32(number, body);
  Record(body);
}

// Shared by the three public instance methods. Each passes kNone for a number its form lacks, so
// the five leading fields stand at the same place in every form.
void OgKobinNames::Instance(std::uint32_t name, std::uint32_t form, std::uint32_t parameterList,
                            std::uint32_t signature, std::uint32_t classInstance,
                            const OgNameHandlerTemplateArgs& args) {
  ByteVector body = Body(kInstanceKind);
  // The order of this list is the order of the fields in the record.
  for (std::uint32_t field : {name, form, parameterList, signature, classInstance}) OgKobinPutU32(field, body);
  OgKobinPutU32(static_cast<std::uint32_t>(args.entries.size()), body);
  for (const OgNameHandlerTemplateArgs::Entry& entry : args.entries) {
    // The check comes before the shift by one: kind 6 is written as 7, while kind 7 stops. Since
    // Record runs last, nothing of a rejected body has reached out_.
    if (entry.kind >= kArgumentKinds) FatalGeneralError("Unknown OgNameHandlerTemplateArgs argKind");
    OgKobinPutU8(entry.kind + 1, body);
    OgKobinPutU16(entry.flag, body);
    OgKobinPutU32(entry.value, body);
  }
  Record(body);
}

void OgKobinNames::ClassInstance(std::uint32_t name, std::uint32_t parameterList,
                                 const OgNameHandlerTemplateArgs& args) {
  // A class instance has neither a signature nor an enclosing class instance.
  Instance(name, kClassForm, parameterList, kNone, kNone, args);
}

void OgKobinNames::MemberInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                                  std::uint32_t classInstance, const OgNameHandlerTemplateArgs& args) {
  Instance(name, kMemberForm, parameterList, signature, classInstance, args);
}

void OgKobinNames::FunctionInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                                    const OgNameHandlerTemplateArgs& args) {
  Instance(name, kFunctionForm, parameterList, signature, kNone, args);
}

void OgKobinNames::WrappedName(std::uint32_t name) {
  ByteVector body = Body(kWrappedNameKind);
  OgKobinPutU32(name, body);
  Record(body);
}

void OgKobinNames::Signature(const OgNameHandlerTemplateSignature& signature) {
  ByteVector body = Body(kSignatureKind);
  OgKobinPutU32(signature.nameIndex, body);
  // A fixed zero between the name index and the type count; the fields after it depend on its four
  // bytes being there.
  OgKobinPutU32(0, body);
  OgKobinPutU32(static_cast<std::uint32_t>(signature.typeIndices.size()), body);
  // Only the type indices vary in width with the level; the two counts and the pairs stay at 32
  // bits.
  for (std::uint32_t type : signature.typeIndices) OgKobinPutSized(type, sized_, body);
  OgKobinPutU32(static_cast<std::uint32_t>(signature.pairs.size()), body);
  for (const auto& [first, second] : signature.pairs) {
    OgKobinPutU32(first, body);
    OgKobinPutU32(second, body);
  }
  Record(body);
}

void OgKobinNames::ParameterList(const OgNameHandlerTemplateParameterList& list) {
  ByteVector body = Body(kParameterListKind);
  OgKobinPutU32(static_cast<std::uint32_t>(list.entries.size()), body);
  for (const OgNameHandlerTemplateParameterList::Entry& entry : list.entries) {
    // As for template arguments, the kind is checked before it is raised by one, so 0 to 2 become
    // 1 to 3.
    if (entry.kind >= kParameterKinds) FatalGeneralError("Unknown OgNameHandlerTemplateParameterList param kind");
    OgKobinPutU8(entry.kind + 1, body);
    OgKobinPutU32(entry.nameIndex, body);
    OgKobinPutU32(entry.extra, body);
  }
  Record(body);
}
