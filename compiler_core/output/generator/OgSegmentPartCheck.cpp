// The size check of a segment part: every line is assembled once more at its final offset,
// which also attaches its code for the object writers, and its size compared with the size
// the line was recorded with. A user line that differs is the user's error; a line the
// compiler made that differs is the compiler's fault and ends the run.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/assembler/AsSourcePositionProvider.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/util/GePhaseTimer.h"

namespace {

// Where the assembler reports a fault in the line being assembled: into the C source through
// the line's source map, or at the latest statement.
class SrcFinder final : public AsSourcePositionProvider {
public:
  const BeSourceMappedText* text = nullptr;
  const BeSourceMapper* mapper = nullptr;
  DiSourcePosition position;

  DiSourceRange RangeOf(uint32_t firstOffset, uint32_t lastOffset) override {
    if (!text || !mapper) return At(position);
    const uint32_t count = lastOffset >= firstOffset ? lastOffset - firstOffset + 1 : 1;
    return At(mapper->PositionOf(text->RangeOf(firstOffset, count)));
  }

private:
  static DiSourceRange At(const DiSourcePosition& at) { return at.IsNone() ? DiSourceRange() : DiSourceRange(at); }
};

}  // namespace

void OgSegmentPartConcrete::RunAssembler(bool elf) {
  GePhaseTimer timer("RunAssembler");
  if (!services_.assembler || !services_.finder)
    FatalGeneralError("OgSegmentPartConcrete::RunAssembler: no assembler");
  OgLabelResolver resolver(*services_.finder);
  SrcFinder finder;
  uint32_t offset = Origin();
  int32_t mode = 0;
  auto statement = statements_.begin();
  auto map = lineSourceMaps_.begin();
  auto origin = origins_.begin();
  auto modeChange = modes_.begin();
  auto annotation = annotations_.begin();
  for (size_t line = 0; line < lines_.size(); ++line) {
    for (; statement != statements_.end() && statement->line == line; ++statement)
      if (const DiSourceStep* step = statement->record->AsSourceStep(); step && step->RangeCount() != 0)
        finder.position = step->Range(0).Start();
    finder.text = nullptr;
    finder.mapper = nullptr;
    if (map != lineSourceMaps_.end() && map->line == line) {
      finder.text = &map->text;
      finder.mapper = map->mapper;
      ++map;
    }
    if (origin != origins_.end() && origin->second == line) {
      offset = (origin++)->first;
      continue;
    }
    if (modeChange != modes_.end() && modeChange->second == line) {
      mode = (modeChange++)->first;
      continue;
    }
    if (annotation != annotations_.end() && annotation->second == line) {
      ++annotation;
      continue;
    }
    TextDataItem& item = lines_[line];
    const auto size = static_cast<uint32_t>(services_.assembler->Assemble(
        elf, static_cast<int32_t>(id_), static_cast<int32_t>(offset), mode, item, resolver, &finder));
    offset += size;
    // A line that assembles to nothing is never compared.
    if (size == 0 || size == lineSizes_[line]) continue;
    if (item.IsUserLine()) {
      OgReportErrorAt(kOgInlineSizeNotUnique, item.Text(), finder.position);
      continue;
    }
    FatalGeneralErrorF("Size mismatch for \"%s\", inserted as %lu bytes, assembled as %lu bytes", item.Text().c_str(),
                       static_cast<unsigned long>(lineSizes_[line]), static_cast<unsigned long>(size));
  }
}
