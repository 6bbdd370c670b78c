// Reads instruction lines in the compiler's own syntax (the texts the STM8 model prints)
// back into instructions, made through the model's creators. Labels named in targets and
// immediates are the reader's own, with symbols from the output the caller connected; a
// line "name:" defines one. Pseudo instructions read by their names ("P_TFR_SPEED ?w0, ?w1",
// "P_LDC X, #5"). A line the reader cannot read gives the column where it stops.
#pragma once

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/model/TaInstr.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class OgOutput;

class TaLineReader {
public:
  explicit TaLineReader(OgOutput& output) : output_(output) {}

  struct Line {
    std::unique_ptr<TaInstr> instruction;  // null for a label line
    std::string label;                     // the label a "name:" line defines
    std::string error;                     // why the line cannot be read
    size_t column = 0;                     // where, from 1
  };
  // Stops the run as the model does when the line reads but has no STM8 form.
  Line Read(const std::string& text);
  // The lines read from now on are the next function's.
  void StartFunction() { ++function_; }
  // Null for a label placed in another function: its graph owns it and may drop it.
  EbkLabel* Label(const std::string& name);
  // The label for a graph's label node, which owns it from then on; null with `why` when it
  // cannot be placed here (placed before, or named by another function).
  EbkLabel* Place(const std::string& name, std::string& why);

private:
  struct Placed {
    EbkLabel* label;
    size_t function;
  };
  OgOutput& output_;
  std::map<std::string, std::unique_ptr<EbkLabel>> labels_;
  std::map<std::string, Placed> placed_;
  // The functions whose lines named each label not yet placed.
  std::map<std::string, std::set<size_t>> namedIn_;
  size_t function_ = 0;
};
