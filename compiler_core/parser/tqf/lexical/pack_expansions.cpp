/* The token-driven half of pack expansion. A context pushed at the first token of a pattern
   remembers where the pattern starts; in a template definition its pop collects the uses
   recorded up to the "..."; in an instantiation it carries the bindings and replays the
   pattern from the marked token for each further element. */
#include "compiler_core/parser/tqf/lexical/pack_expansions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

namespace {

// True inside a template declaration or when the current scope is marked as template definition
// context. The depth test protects the index into scope_stack.
bool in_template_context() {
  return template_decl_scope_depth != -1 ||
         (scope_depth >= 0 && (scope_stack[scope_depth].flags[2] & sf2_template_definition_context));
}

// Also true in ordinary code outside templates, because no instantiation is active there.
// push_pack_expansion_context therefore asks in_template_context as well before it opens a
// recording context.
bool in_template_definition() {
  return instantiation_scope_depth == -1 ||
         (scope_stack[scope_depth].flags[2] & sf2_template_definition_context);
}

void push_context(pack_expansion_context* context) {
  context->next = pack_expansion_stack;
  pack_expansion_stack = context;
}

// Contexts must be closed in the reverse order of their opening. The link is read before the
// context is freed.
void remove_top_context(pack_expansion_context* context) {
  if (pack_expansion_stack != context) diag_internal_error("pop_pack_expansion_context: context not on top");
  pack_expansion_stack = context->next;
  free_pack_expansion_context(context);
  // The inner expansion may have bound packs to its own elements, so the enclosing expansion's
  // packs are set back to the elements it had reached.
  if (pack_expansion_stack && pack_expansion_stack->bindings) bind_packs_to_current_elements(pack_expansion_stack->bindings);
}

// Opens a recording context at the current token, whose sequence number later identifies the
// pattern in instantiations. all_inside starts true and is cleared by the pop if a use turns out
// to be outside.
pack_expansion_context* fresh_context(bool reusable) {
  pack_expansion_context* context = alloc_pack_expansion_context();
  context->expansion = alloc_pack_expansion();
  context->expansion->start_tsn = curr_token.tsn;
  context->expansion->all_inside = true;
  context->reusable = reusable;
  push_context(context);
  return context;
}

// Reads on until the sequence number passes the recorded end. The end-of-source test stops the
// loop when the tokens run out first.
void skip_pattern(const pack_expansion* expansion) {
  while (curr_token.tsn <= expansion->end_tsn && curr_token.code != tok_end_of_source) get_token();
}

instantiation_record* template_record() {
  scope_stack_entry* templ = template_scope_entry();
  return templ ? static_cast<instantiation_record*>(templ->instantiation_info) : nullptr;
}

// Matches by the sequence number of the first token, which ties a pattern met in an instantiation
// to the record made in the definition. Null when there is no template record or no pattern starts
// here.
pack_expansion* recorded_expansion_at(uint32_t tsn) {
  instantiation_record* record = template_record();
  for (auto expansion = record ? static_cast<pack_expansion*>(record->pack_expansions) : nullptr; expansion;
       expansion = expansion->next)
    if (expansion->start_tsn == tsn) return expansion;
  return nullptr;
}

// Inserts into the template's doubly linked list, ordered by start. With records at 10 and 30, a
// new one at 20 stops with `before` at 10 and `*link` at 30 and goes between them. An equal start
// goes in front of the older record, so the search above finds the newer one. Without a template
// record nothing is linked.
void keep_expansion(pack_expansion* expansion) {
  instantiation_record* record = template_record();
  if (!record) return;
  auto head = static_cast<pack_expansion*>(record->pack_expansions);
  pack_expansion** link = &head;
  pack_expansion* before = nullptr;
  while (*link && (*link)->start_tsn < expansion->start_tsn) {
    before = *link;
    link = &(*link)->next;
  }
  expansion->next = *link;
  expansion->prev = before;
  if (*link) (*link)->prev = expansion;
  *link = expansion;
  // `link` may have pointed at the local `head`, so a new first element reaches the record only
  // through this store.
  record->pack_expansions = head;
}

}  // namespace

// False means that the pattern has no elements and has already been skipped, so the caller must
// not parse it. True with a null context means to parse once without expansion. Otherwise the
// caller parses, pops and then calls advance_pack_expansion, repeating while that returns true.
bool push_pack_expansion_context(pack_expansion_context** out_context, pack_expansion** out_expansion,
                                 bool for_type_text, bool force) {
  *out_context = nullptr;
  if (out_expansion) *out_expansion = nullptr;
  if (!cplusplus_mode() || !pack_settings.variadic_templates || !recording_entity_uses()) return true;
  pack_expansion_context* top = pack_expansion_stack;
  // While a placeholder is on top, patterns inside it open no context of their own unless the
  // caller forces it.
  if (top && top->placeholder && !force) return true;
  // The replay has come back to the first token of a pattern already being expanded. The existing
  // context is handed out again, as a second one would restart the bindings.
  if (top && top->bindings && top->expansion && top->expansion->start_tsn == curr_token.tsn) {
    *out_context = top;
    return true;
  }
  if (!in_template_definition()) {
    pack_expansion* recorded = recorded_expansion_at(curr_token.tsn);
    // Only patterns whose uses are all inside are replayed from their tokens; others go on to the
    // template context test below.
    if (recorded && recorded->all_inside) {
      pack_binding_list* bindings = bind_expansion_packs(recorded);
      if (!bindings) {
        skip_pattern(recorded);
        return false;
      }
      pack_expansion_context* context = alloc_pack_expansion_context();
      context->expansion = recorded;
      context->bindings = bindings;
      // The place in the cached tokens to which advance_pack_expansion returns for each further
      // element. Without it the pattern could be parsed only once.
      context->tokens_start = curr_token.replay_source;
      if (!context->tokens_start) diag_internal_error("push_pack_expansion_context: pattern not replayed");
      push_context(context);
      bind_packs_to_current_elements(bindings);
      *out_context = context;
      if (out_expansion) *out_expansion = recorded;
      return true;
    }
  }
  if (!in_template_context()) return true;
  *out_context = fresh_context(for_type_text);
  if (out_expansion) *out_expansion = (*out_context)->expansion;
  return true;
}

bool push_pack_expansion_context_simple(pack_expansion_context** out_context) {
  return push_pack_expansion_context(out_context, nullptr, false, false);
}

void mark_pack_expansion(pack_expansion_context* context) {
  if (curr_token.code != tok_ellipsis) diag_internal_error("mark_pack_expansion: not at an ellipsis");
  if (in_template_context()) {
    if (!context) {
      diag_at(ds_error, 1920, &curr_token.start);
    } else if (!context->bindings && context->expansion) {
      context->expansion->expanded = true;
      context->expansion->ellipsis_position = curr_token.start;
    }
  }
  get_token();
}

// Closes a recording context and returns its record only if "..." was seen and the pattern uses
// packs. With `keep_token` the ellipsis is left for the caller and is not marked here.
pack_expansion* pop_pack_expansion_context(pack_expansion_context* context, bool keep_token) {
  if (!context || context->for_type) return nullptr;
  if (context->placeholder) {
    end_placeholder_context(context);
    if (!keep_token && curr_token.code == tok_ellipsis) get_token();
    return nullptr;
  }
  if (pack_expansion_stack != context) diag_internal_error("pop_pack_expansion_context: context not on top");
  if (!keep_token && curr_token.code == tok_ellipsis) mark_pack_expansion(context);
  // An instantiating context stays on the stack, since more elements may follow;
  // advance_pack_expansion removes it after the last one.
  if (context->bindings) return nullptr;
  pack_expansion* expansion = context->expansion;
  // Detached first, because the context is freed below while the expansion is still needed.
  context->expansion = nullptr;
  expansion->end_tsn = curr_token.tsn;
  // A pattern without "..." inside another context leaves its uses recorded, so that the enclosing
  // pattern can claim them. In `f(g(args)...)` a context opened for `args` alone collects nothing,
  // and the one for `g(args)` takes the use.
  if (expansion->expanded || !context->next) {
    expansion->uses = take_recorded_uses(expansion->start_tsn, expansion->end_tsn);
    for (pack_use* use = expansion->uses; use; use = use->next)
      if (use->outside) expansion->all_inside = false;
  }
  // Saved now because the context is gone after the next line.
  bool suppressed = context->suppress_no_pack_error;
  remove_top_context(context);
  if (!expansion->uses) {
    // The ellipsis has been read past by now, so the error uses the position saved when it was
    // marked.
    if (expansion->expanded && !suppressed) diag_at(ds_error, 1920, &expansion->ellipsis_position);
    free_pack_expansion(expansion);
    return nullptr;
  }
  if (expansion->expanded) {
    keep_expansion(expansion);
    return expansion;
  }
  // Reached only by a pattern with uses, no "..." and no enclosing context, so nothing further out
  // can expand them.
  report_unexpanded_pack_uses(expansion->uses);
  expansion->uses = nullptr;
  free_pack_expansion(expansion);
  return nullptr;
}

// True asks the caller to parse the pattern once more. False ends the loop, and apart from a null
// context or a rescanned expansion the context has then been removed and must not be used again.
bool advance_pack_expansion(pack_expansion_context* context) {
  if (!context || (context->expansion && context->expansion->rescanned)) return false;
  if (!context->bindings) {
    discard_pack_expansion_context(context);
    return false;
  }
  if (pack_expansion_stack != context) diag_internal_error("advance_pack_expansion: context not on top");
  if (!advance_pack_bindings(context->bindings)) {
    if (!context->for_type) skip_pattern(context->expansion);
    context->expansion = nullptr;  // the record stays with its template
    remove_top_context(context);
    return false;
  }
  if (!context->for_type && !context->deduction) bind_packs_to_current_elements(context->bindings);
  // The packs are bound to the next elements before the tokens are replayed, so the pattern is
  // read again with the new bindings in place.
  if (!context->for_type) restart_replay(static_cast<cached_token*>(context->tokens_start));
  // Stays unset during the first element, which lets pack_expansion_started tell the first pass
  // from later ones.
  context->bindings->started = 1;
  return true;
}

void discard_pack_expansion_context(pack_expansion_context* context) {
  if (!context) return;
  // Without bindings the expansion belongs to this context and is freed with it; with bindings it
  // is the template's record and must survive.
  if (context->expansion && !context->bindings) free_pack_expansion(context->expansion);
  context->expansion = nullptr;
  remove_top_context(context);
}

void end_placeholder_context(pack_expansion_context* context) {
  if (!context->placeholder) diag_internal_error("end_placeholder_context: not a placeholder");
  remove_top_context(context);
}

void end_expansion_if_empty(pack_expansion_context* context) {
  if (context && !context->bindings && context->expansion && !context->expansion->uses)
    discard_pack_expansion_context(context);
}

// True while elements are bound, or in a template when uses are recorded that no "..." has claimed
// yet.
bool pack_expansion_in_progress() {
  pack_expansion_context* top = pack_expansion_stack;
  if (top && !top->placeholder && top->bindings && top->bindings->bindings) return true;
  if (!in_template_context()) return false;
  scope_stack_entry* templ = template_scope_entry();
  return templ && templ->unexpanded_pack_uses;
}

uint8_t pack_expansion_started() {
  return pack_expansion_stack && pack_expansion_stack->bindings ? pack_expansion_stack->bindings->started : 0;
}

void suppress_no_pack_error(pack_expansion_context* context) {
  if (context) context->suppress_no_pack_error = true;
}

// Attaches no expansion record, so the context must be closed through end_placeholder_context or
// the pop, which handles placeholders before it touches an expansion.
bool push_placeholder_context(pack_expansion_context** out_context) {
  *out_context = nullptr;
  bool recording = recording_entity_uses();
  if (!in_template_context() || !recording) return recording;
  pack_expansion_context* context = alloc_pack_expansion_context();
  context->placeholder = true;
  push_context(context);
  *out_context = context;
  return true;
}
