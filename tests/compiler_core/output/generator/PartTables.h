// The module tables a segment part hands itself to, for tests of a part made on its own: the
// label table, the variable-location history and the function table, with a label finder
// over the label table; and the replay of a part into a logging filter.
#pragma once

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgLabelFinder.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"

#include <sstream>
#include <string>
#include <vector>

class TableFinder final : public OgLabelFinder {
public:
  explicit TableFinder(OgModuleLabels& labels) : labels_(labels) {}
  bool FindLabel(const std::string&, Found&) override { return false; }
  OgAsmLabelConcrete* FindByName(const std::string& name) override { return labels_.FindByName(name); }
  OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol) override { return labels_.LabelForSymbol(symbol); }
  bool FindSegmentPart(const std::string&, int32_t*) override { return false; }
  void ReferenceSegment(const std::string&) override {}
  std::string DirectiveName(size_t) const override { return {}; }
  int32_t LabelDistance(uint32_t, uint32_t) const override { return 0; }

private:
  OgModuleLabels& labels_;
};

struct PartTables {
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgModuleLabels labels{{}, nullptr};
  OgVariableLocationHistory history;
  TableFinder finder{labels};
  OgModuleFunctionsConcrete functions{finder};

  // What a part of the module uses: the finder and the labels.
  OgSegmentPartConcrete::Services Services() {
    OgSegmentPartConcrete::Services services;
    services.finder = &finder;
    services.labels = &labels;
    services.settings = &settings;
    return services;
  }
  // Both emissions, as the end of the module runs them.
  void Emit(OgSegmentPartConcrete& part) {
    part.EmitToModule(labels, history, functions);
    part.EmitCallRecords(labels, functions);
  }
  // The filter calls of one replay, without the filter's destructor.
  std::vector<std::string> Replay(OgSegmentPartConcrete& part, const LoggingOptions& options = {}) {
    std::vector<std::string> log;
    std::ostringstream stream;
    {
      LoggingFilter filter(log, stream, options);
      part.WriteTo(filter, labels);
    }
    log.pop_back();
    return log;
  }
};
