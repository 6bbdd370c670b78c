// Column tracking and the registry of live GeFreshBuf objects.
#include "compiler_core/util/GeFreshBuf.h"

#include <ios>
#include <set>

namespace {

// Created on first use, so it outlives every GeFreshBuf (the first one creates it).
std::set<const std::streambuf*>& Registry() {
  static std::set<const std::streambuf*> registry;
  return registry;
}

}  // namespace

GeFreshBuf::GeFreshBuf(std::ios& stream) : GeForwardingStreambuf(stream) {
  Registry().insert(this);
}

GeFreshBuf::~GeFreshBuf() { Registry().erase(this); }

GeFreshBuf::int_type GeFreshBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Forward(c);
  column_ = traits_type::to_char_type(c) == '\n' ? 0 : column_ + 1;
  return Forward(c);
}

void GeFreshBuf::AlignToColumn(uint32_t column) {
  if (column_ > column && !WriteText("\n")) return;
  WriteBlanks(column - column_);
}

GeFreshBuf* GeFreshBuf::Find(const std::streambuf* buffer) {
  if (!Registry().contains(buffer)) return nullptr;
  // Only GeFreshBuf objects are registered, so the cast is exact.
  return static_cast<GeFreshBuf*>(const_cast<std::streambuf*>(buffer));
}

GeFreshBuf* GeFreshBuf::OfStream(const std::ios& stream) { return Find(stream.rdbuf()); }

uint32_t GeColumnOf(const std::ios& stream) {
  const GeFreshBuf* buffer = GeFreshBuf::OfStream(stream);
  return buffer ? buffer->Column() : 0;
}
