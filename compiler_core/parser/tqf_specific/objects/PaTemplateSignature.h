// The generic signature of a function template, or of a class template instance, as the debug
// writers key and print it: a text in which "%n" stands for the entity's name, the types the
// text refers to by their index, and the template parameters it refers to, each as its
// position (from 0) and how many template levels out it lies. While a text is formed the text
// formatter asks the innermost record under construction for those indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/parser/tqf_specific/objects/PaTemplateArgument.h"

class PaFunctionSymbol;
class PaType;

class PaTemplateSignature {
public:
  using Parameter = std::pair<uint32_t, uint32_t>;

  PaTemplateSignature(std::string text, std::vector<PaType*> types, std::vector<Parameter> parameters);
  PaTemplateSignature(const PaTemplateSignature& other);
  PaTemplateSignature& operator=(const PaTemplateSignature& other);
  ~PaTemplateSignature();

  const std::string& Text() const;
  size_t TypeCount() const;
  PaType* Type(size_t index) const;
  size_t ParameterCount() const;
  Parameter ParameterAt(size_t index) const;

  // By text, then the types (in the type order), then the parameters.
  friend bool operator<(const PaTemplateSignature& a, const PaTemplateSignature& b);
  friend bool operator==(const PaTemplateSignature& a, const PaTemplateSignature& b);

private:
  struct Record;
  std::unique_ptr<Record> record_;
};

// A record under construction for an entity `depth` template levels deep; the innermost one
// receives the formatter's questions while it lives.
class PaTemplateSignatureBuilder {
public:
  explicit PaTemplateSignatureBuilder(uint32_t depth);
  PaTemplateSignatureBuilder(const PaTemplateSignatureBuilder&) = delete;
  PaTemplateSignatureBuilder& operator=(const PaTemplateSignatureBuilder&) = delete;
  ~PaTemplateSignatureBuilder();

  // The text with "%n" where the name goes.
  void Append(const std::string& text) { text_ += text; }
  PaTemplateSignature Finish() const { return PaTemplateSignature(text_, types_, parameters_); }

  // What the formatter asks: the index of a type, appended when new; the index of the template
  // parameter at `position` (from 1) of level `level`, appended when new.
  static size_t TypeIndex(PaType* type);
  static size_t ParameterIndex(uint32_t position, uint32_t level);

private:
  uint32_t depth_;
  std::string text_;
  std::vector<PaType*> types_;
  std::vector<PaTemplateSignature::Parameter> parameters_;
};

// How many template levels a class lies in: itself and the classes around it that are template
// instances.
uint32_t TemplateLevels(PaType* classType);
// The signature of the function template a routine is an instance of.
PaTemplateSignature TemplateNameOfFunction(const PaFunctionSymbol* function);
// The signature of a class template instance: "%n" and its template argument list.
PaTemplateSignature TemplateNameOfClass(PaType* classType);

// The template argument list recorded for a template instance: of a routine, or of a class
// (its own list); the end of a list for an entity no template made.
PaTemplateArgument TemplateArgumentsOfFunction(const PaFunctionSymbol* function);
PaTemplateArgument TemplateArgumentsOfClass(PaType* classType);
