// The front-end set-up of the IR text tool (shared with the unit tests, since the tool is a
// test program too) and the type map of the integers and near pointers the text form names.
#include "tools/goir/GoIrUniverse.h"

#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/support/FrontEndSetup.h"

#include <array>
#include <utility>

namespace {

// IL memory is prepared before the type system, and the destructor undoes the two in the reverse
// order.
void SetUpFrontEnd() {
  PrepareIlMemory();
  PrepareTypeSystem();
  // Two types are identical only when they are the same entry; equal types built separately
  // compare as different.
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
}

}  // namespace

// Holds the objects whose addresses the constructor hands to the process-wide target and type
// registries. They must stay in place until the destructor has cleared those registries, which is
// why they live in one heap object owned by the universe.
struct GoIrUniverse::Setup {
  PaTargetControl target;
  const SsIntegralType u8{8, false};
  const SsIntegralType i8{8, true};
  const SsIntegralType i16{16, true};
  const SsIntegralType u16{16, false};
  const SsIntegralType i32{32, true};
  const SsIntegralType u32{32, false};
  const SsIntegralType u64{64, false};
  const SsIntegralType pointer{16, false};
  const SsFloatType f32{32, 8, true, SsFloatType::kToNearest};
  std::array<std::pair<const char*, PaType*>, 10> named{};
};

// function_ and maker_ are built from their initializers before this body runs, so their
// construction must not need the front end's types. Within the body, the front end comes first,
// since the cached types are asked for right after it.
GoIrUniverse::GoIrUniverse() : setup_(std::make_unique<Setup>()) {
  SetUpFrontEnd();
  PaTargetStuff::Install(setup_->target);
  PaTypeToOther& map = PaTypeToOther::Instance();
  PaType* uchar = pa_type_for(cached_integer_type(ik_unsigned_char));
  PaType* schar = pa_type_for(cached_integer_type(ik_signed_char));
  PaType* sint = pa_type_for(cached_integer_type(ik_int));
  PaType* uint = pa_type_for(cached_integer_type(ik_unsigned_int));
  PaType* slong = pa_type_for(cached_integer_type(ik_long));
  // bool is stored as an unsigned char, under that type's code; registered first, so that the
  // code stands for unsigned char.
  PaType* boolean = pa_type_for(cached_bool_type());
  map.RegisterInteger(boolean, 2, &setup_->u8);
  map.RegisterInteger(uchar, 2, &setup_->u8);
  map.RegisterInteger(schar, 1, &setup_->i8);
  map.RegisterInteger(sint, 3, &setup_->i16);
  map.RegisterInteger(uint, 4, &setup_->u16);
  map.RegisterInteger(slong, 5, &setup_->i32);
  // The integer types by width, for the passes that look for a narrower one.
  PaIntegerType::Register(schar->AsInteger(), uchar->AsInteger());
  // Types are paired signed with unsigned at 8, 16 and 32 bits. The 64-bit type has no signed
  // partner here and stays out of this registry.
  PaIntegerType::Register(sint->AsInteger(), uint->AsInteger());
  PaType* ulong = pa_type_for(cached_integer_type(ik_unsigned_long));
  map.RegisterInteger(ulong, 7, &setup_->u32);
  PaIntegerType::Register(slong->AsInteger(), ulong->AsInteger());
  PaType* ullong = pa_type_for(cached_integer_type(ik_unsigned_long_long));
  map.RegisterInteger(ullong, 8, &setup_->u64);
  PaType* single = pa_type_for(cached_float_type(fk_float));
  map.RegisterFloat(single, 6, &setup_->f32);
  map.RegisterMemoryAttribute(near_memory, 10, &setup_->pointer, 2, 1, false, true, true);
  setup_->named = {
      {{"void", PaVoidTypeOf()}, {"uchar", uchar}, {"schar", schar}, {"int", sint}, {"uint", uint}, {"long", slong}, {"ulong", ulong},
        {"ullong", ullong}, {"bool", boolean}, {"float", single}}};
}

// The registries are emptied while setup_ still exists, since members are destroyed only after
// this body.
GoIrUniverse::~GoIrUniverse() {
  PaTargetStuff::Uninstall();
  PaIntegerType::ClearRegistries();
  PaAllTypesTQF::Instance().Clear();
  PaTypeToOther::Reset();
  ForgetTypeSystem();
  release_all_il_memory();
}

PaType* GoIrUniverse::TypeNamed(const std::string& name) const {
  if (!name.empty() && name.back() == '*') {
    // Stars are stripped from the end and the pointers built on the way back: "int**" goes to
    // "int*", then "int", and is wrapped twice. An unknown base name gives null at every level,
    // and so does a lone "*".
    PaType* pointed = TypeNamed(name.substr(0, name.size() - 1));
    return pointed ? pointed->WithMemoryAttribute(near_memory)->PointerToAsIs() : nullptr;
  }
  for (const auto& [text, type] : setup_->named)
    if (name == text) return type;
  return nullptr;
}

std::string GoIrUniverse::NameOf(const PaType* type) const {
  if (!type) return {};
  PaType* t = const_cast<PaType*>(type);
  if (t->AsPointer()) {
    // TypeNamed puts near memory on the pointed-to type, so it is taken off again before the name
    // is looked up.
    std::string pointed = NameOf(t->PointedToType()->WithoutMemoryAttribute());
    // An unnamed pointed-to type yields an empty name, not a bare "*".
    return pointed.empty() ? pointed : pointed + "*";
  }
  // The first match wins, so the order of the list matters. Matching the unqualified form means
  // that qualifiers are lost in the text.
  for (const auto& [text, named] : setup_->named)
    if (named->IsSame(t) || named->FrontEndType() == t->Skipped() || t->Unqualified()->IsSame(named)) return text;
  return {};
}
