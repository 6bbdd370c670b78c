// The register of one vertex in the select step: no resource of a coloured hard partner or
// of the reserved set, a fit with every coloured soft partner (the same register, or the part
// or whole the path between them names), and among those the first of the best preference
// score in the class's order, or the chooser's pick among them.
#include "compiler_core/codegen/regal/CgRegalState.h"

using namespace C01;

namespace {

// Whether the mask forbade anything new.
bool Forbid(uint32_t* forbidden, const uint32_t* mask, uint32_t words) {
  uint32_t added = 0;
  for (uint32_t i = 0; i < words; ++i) {
    added |= mask[i] & ~forbidden[i];
    forbidden[i] |= mask[i];
  }
  return added != 0;
}

bool SomeRegisterFree(const reg_node* v, const uint32_t* forbidden) {
  const CgRegisterFile& file = *M().file;
  const CgTableDescriptor& d = *M().description;
  for (int32_t i = 0; i < file.Count(v->cls); ++i)
    if (!CgMasksOverlap(d.registers[file.NumberOf(file.Class(v->cls)[i])].mask, forbidden, file.Words())) return true;
  return false;
}

// A register may share with a coloured soft partner only as the path between them says.
bool FitsSoftPartner(int32_t candidate, int32_t partnerReg, int32_t path) {
  if (!RegistersOverlap(candidate, partnerReg)) return true;
  if (path == 0) return candidate == partnerReg;
  if (path > 0) return sub_register_C01(candidate, path) == partnerReg;
  return sub_register_C01(partnerReg, -path) == candidate;
}

void Score(std::vector<int64_t>& scores, const reg_node* v) {
  const CgRegisterFile& file = *M().file;
  const int32_t count = file.Count(v->cls);
  auto classRegister = [&](int32_t i) { return file.NumberOf(file.Class(v->cls)[i]); };
  for (pref_node* e = v->prefs; e; e = e->next) {
    const int64_t w = e->weight;
    if (!e->partner) {
      for (int32_t i = 0; i < file.Count(e->cls); ++i) scores[size_t(file.NumberOf(file.Class(e->cls)[i]))] += w;
      continue;
    }
    const reg_node* x = resolve_C01(e->partner);
    if (Coloured(x)) {
      if (e->path == 0) {
        scores[size_t(x->reg)] += w;
      } else if (e->path > 0) {
        const int32_t sub = sub_register_C01(x->reg, e->path);
        if (sub >= 0) scores[size_t(sub)] += w;
      } else {
        for (int32_t i = 0; i < count; ++i)
          if (sub_register_C01(classRegister(i), -e->path) == x->reg) scores[size_t(classRegister(i))] += w;
      }
      continue;
    }
    if (e->path == 0) {
      if (x->cls == v->cls) continue;
      for (int32_t i = 0; i < DescriptionCount(x->cls); ++i) scores[size_t(DescriptionRegister(x->cls, i))] += w;
    } else if (e->path > 0) {
      for (int32_t i = 0; i < DescriptionCount(x->cls); ++i) {
        const int32_t sub = sub_register_C01(DescriptionRegister(x->cls, i), e->path);
        if (sub >= 0) scores[size_t(sub)] += w;
      }
    } else {
      // The partner would be our part: registers that have such a part can hold it.
      for (int32_t i = 0; i < count; ++i)
        if (sub_register_C01(classRegister(i), -e->path) >= 0) scores[size_t(classRegister(i))] += w;
    }
  }
}

}  // namespace

int32_t pick_register_C01(reg_node* v, uint32_t* forbidden) {
  State& s = S();
  const CgRegisterFile& file = *M().file;
  const CgTableDescriptor& d = *M().description;
  const uint32_t words = file.Words();
  for (uint32_t i = 0; i < words; ++i) forbidden[i] = file.Reserved()[i];
  // A vertex met by thousands of coloured partners usually has no register left long before
  // the last of them, and none can come back.
  for (int32_t n : HardPartners(v->hard)) {
    const reg_node* x = resolve_C01(s.vertices[size_t(n)]);
    if (x == v || !Coloured(x) || !Forbid(forbidden, d.registers[x->reg].mask, words)) continue;
    if (!SomeRegisterFree(v, forbidden)) return -1;
  }
  for (inf_node* e = v->soft; e; e = e->next) {
    const reg_node* x = resolve_C01(e->partner);
    if (x == v || !Coloured(x) || e->path >= 0) continue;
    const int32_t sub = sub_register_C01(x->reg, -e->path);
    for (uint32_t i = 0; i < words; ++i)
      forbidden[i] |= d.registers[x->reg].mask[i] & ~(sub >= 0 ? d.registers[sub].mask[i] : 0u);
  }

  std::vector<int64_t>& scores = s.scores;
  scores.assign(size_t(d.registerCount), 0);
  const int32_t count = file.Count(v->cls);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t reg = file.NumberOf(file.Class(v->cls)[i]);
    if (M().chooser) scores[size_t(reg)] = -int64_t(M().chooser->Bias(reg));
  }
  Score(scores, v);

  int32_t best = -1;
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t reg = file.NumberOf(file.Class(v->cls)[i]);
    if (CgMasksOverlap(d.registers[reg].mask, forbidden, words)) continue;
    bool fits = true;
    for (inf_node* e = v->soft; e && fits; e = e->next) {
      const reg_node* x = resolve_C01(e->partner);
      if (x != v && Coloured(x)) fits = FitsSoftPartner(reg, x->reg, e->path);
    }
    if (!fits) continue;
    candidates.push_back(reg);
    if (best < 0 || scores[size_t(reg)] > scores[size_t(best)]) best = reg;
  }
  if (best < 0) return -1;
  const int64_t bestScore = scores[size_t(best)];
  if ((v->style == kRegisterVariable || v->style == kOptionalTemporary) && v->cost + bestScore <= 0) return -1;
  if (!M().chooser) return best;
  std::vector<int32_t> tied;
  for (int32_t reg : candidates)
    if (scores[size_t(reg)] == bestScore) tied.push_back(reg);
  return M().chooser->Choose(tied);
}
