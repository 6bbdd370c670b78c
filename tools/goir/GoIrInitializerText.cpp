// The initializer walk's pieces as text lines:
//   zeros N | uninit N | bytes N "text" | wide N | int TYPE V | float TYPE V | fixed TYPE V
//   intptr TYPE V | addr TYPE NAME+OFFSET
// and a closing "  covers N of M bytes" when the pieces do not add up to the object's size.
#include "tools/goir/GoIrInitializerText.h"

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tools/goir/GoIrText.h"

#include <cctype>
#include <cstdio>

namespace {

class InitializerText final : public PaInitializerBasicType {
public:
  explicit InitializerText(std::ostream& out) : out_(out) {}

  void Begin() override {}
  uint64_t End() override { return 0; }
  uint64_t Covered() const { return covered_; }

  void Uninitialized(uint64_t size) override {
    covered_ += size;
    out_ << "  uninit " << size << '\n';
  }
  void Zeros(uint64_t size) override {
    covered_ += size;
    out_ << "  zeros " << size << '\n';
  }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t) override {
    covered_ += size;
    out_ << "  bytes " << size << " \"";
    for (uint64_t i = 0; i < size; ++i) Character(data[i]);
    out_ << "\"\n";
  }
  void WideBytes(uint64_t size, const uint8_t*, uint32_t, uint16_t elementSize) override {
    covered_ += size;
    out_ << "  wide " << size << " of " << elementSize << '\n';
  }
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override { Address(type, symbol, offset); }
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override {
    Address(type, symbol, offset);
  }
  void Integer(PaType* type, const SsValue& value) override { Scalar("int", type, value); }
  void Float(PaType* type, const SsValue& value) override { Scalar("float", type, value); }
  void FixedPoint(PaType* type, const SsValue& value) override { Scalar("fixed", type, value); }
  void IntegerAsPointer(PaType* type, const SsValue& value) override { Scalar("intptr", type, value); }

private:
  void Character(uint8_t c) {
    if (std::isprint(c) && c != '"' && c != '\\') {
      out_ << static_cast<char>(c);
      return;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", c);
    out_ << escape;
  }
  void Scalar(const char* kind, PaType* type, const SsValue& value) {
    covered_ += type->Size();
    out_ << "  " << kind << ' ' << type->Text() << ' ' << GoIrValueText(value) << '\n';
  }
  void Address(PaType* type, PaSymbol* symbol, const SsValue& offset) {
    covered_ += type->Size();
    out_ << "  addr " << type->Text() << ' ' << (symbol ? symbol->UniqueName() : "_") << '+' << GoIrValueText(offset)
         << '\n';
  }

  std::ostream& out_;
  uint64_t covered_ = 0;
};

}  // namespace

void GoIrWriteInitializer(std::ostream& out, PaSymbol* symbol) {
  PaDataSymbol* data = symbol->AsDataSymbol();
  PaInitializer* initializer = data && data->HasInitializer() ? data->Initializer() : nullptr;
  if (!initializer) return;
  InitializerText text(out);
  initializer->TraverseBasicTypes(text);
  const uint64_t size = data->AllocatedSize();
  if (text.Covered() != size) out << "  covers " << text.Covered() << " of " << size << " bytes\n";
}
