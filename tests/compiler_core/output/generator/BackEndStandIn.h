// A test-only stand-in for the code generator: it drives the output generator through one
// small module the way the code generator does (parts made while code is generated, labels
// asked for by name and written into the lines, module facts, then the end of the module).
#pragma once

#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <memory>

struct StandInDescription final : OgModuleDescription {
  std::vector<std::pair<std::string, std::string>> RuntimeModelAttributes() const override {
    return {{"__rt_version", "5"}, {"__code_model", "small"}};
  }
  std::vector<std::pair<std::string, int32_t>> PublicEquSymbols() const override { return {{"+stack_size", 256}}; }
};

// main in a relocatable code part calls the external putchar and reads a byte of an absolute
// data part; an external that no line names and a label that is never defined are asked for
// too, as the code generator does when it drops code.
inline void GenerateStandInModule(OgOutput& output) {
  output.BeginModule(std::make_shared<StandInDescription>());
  OgSegmentPart* code = output.CreateSegmentPart(".text", 1, 1, 2, 0);
  OgAsmLabelConcrete* main = output.PublicLabel("main", false);
  code->DefineLabel(*main, 0);
  code->SetMode(1);
  OgAsmLabelConcrete* putchar = output.CalledExternLabel("putchar", false);
  code->AddText("\tCALL\t" + putchar->OutputName(), 3);
  output.ExternLabel("unused", false);
  output.LocalLabel("??dropped");
  OgSegmentPart* data = output.CreateAbsoluteSegmentPart(".abs", 0x5000, 3, 0, 0);
  OgAsmLabelConcrete* port = output.LocalLabel("port");
  data->DefineLabel(*port, 0);
  data->AddText("\tDS8\t1", 1);
  code->AddText("\tLD\tA, " + port->OutputName(), 3);
  code->AddAnnotation("checked");
  code->AddText("\tRET", 1);
  output.SetEntryPoint(main, 0);
  output.EndModule(true, true);
}
