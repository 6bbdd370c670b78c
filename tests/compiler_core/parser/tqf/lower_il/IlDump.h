// A text form of lowered statements and expressions for the lowering tests: names, constants
// and types come from the IL-to-text printer; operations are written with their C operators,
// fully parenthesised, so that a test states the exact shape it expects. Temporaries the
// lowering made are shown as "t".
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"

#include <string>

namespace il_dump {

// The printer hands over its output in pieces, and each one is appended to the string that
// user_data points to. user_data must therefore hold the address of a std::string, as Control sets
// it up.
inline void Put(const char* piece, output_control_block* control) {
  *static_cast<std::string*>(control->user_data) += piece;
}

// The returned block keeps the address of the caller's string, so that string has to outlive every
// use of the block.
inline output_control_block Control(std::string* text) {
  output_control_block control;
  // The block is declared without an initializer, so this call comes before the settings below,
  // which then have the last word.
  init_output_control_block(&control);
  control.put_text = Put;
  control.user_data = text;
  control.c_mode = true;
  // A variable-length bound reads as "*": its expression is a temporary after lowering.
  control.vla_bound_as_star = true;
  return control;
}

inline std::string TypeText(const type_entry* type) {
  std::string text;
  output_control_block control = Control(&text);
  form_type(type, &control);
  return text;
}

// The spelling includes its spaces, and nullptr tells Operation to look elsewhere. Integer and
// pointer forms share one spelling, so a test that must tell eok_add from eok_pointer_add has to
// check the operation code itself.
inline const char* BinaryText(uint8_t op) {
  switch (op) {
    case eok_add: case eok_pointer_add: return " + ";
    case eok_subtract: case eok_pointer_subtract: case eok_pointer_difference: return " - ";
    case eok_multiply: return " * ";
    case eok_divide: return " / ";
    case eok_remainder: return " % ";
    case eok_shift_left: return " << ";
    case eok_shift_right: return " >> ";
    case eok_and: return " & ";
    case eok_or: return " | ";
    case eok_xor: return " ^ ";
    case eok_eq: return " == ";
    case eok_ne: return " != ";
    case eok_gt: return " > ";
    case eok_lt: return " < ";
    case eok_ge: return " >= ";
    case eok_le: return " <= ";
    case eok_assign: return " = ";
    case eok_add_assign: case eok_pointer_add_assign: return " += ";
    case eok_subtract_assign: case eok_pointer_subtract_assign: return " -= ";
    case eok_multiply_assign: return " *= ";
    case eok_land: return " && ";
    case eok_lor: return " || ";
    case eok_comma: return ", ";
    default: return nullptr;
  }
}

// The operand follows without parentheses because a binary operand brings its own: negating a + b
// reads "-(a + b)".
inline const char* PrefixText(uint8_t op) {
  switch (op) {
    case eok_address_of: return "&";
    case eok_indirect: return "*";
    case eok_negate: return "-";
    case eok_complement: return "~";
    case eok_not: return "!";
    case eok_pre_increment: return "++";
    case eok_pre_decrement: return "--";
    default: return nullptr;
  }
}

// Declared ahead because Operation and Expr call each other down the tree.
inline std::string Expr(const expr_node* node);

// Operands form a list linked through next. The two spelling tables are tried first and the switch
// handles what they leave, so a + b * 2 becomes "(a + (b * 2))".
inline std::string Operation(const expr_node* node) {
  uint8_t op = node->operation.op;
  const expr_node* first = first_operand(node);
  if (const char* text = BinaryText(op)) return "(" + Expr(first) + text + Expr(first->next) + ")";
  if (const char* text = PrefixText(op)) return text + Expr(first);
  switch (op) {
    case eok_post_increment: return Expr(first) + "++";
    case eok_post_decrement: return Expr(first) + "--";
    case eok_cast:
    // The type shown is that of the cast node, not of its operand, and both kinds of cast read
    // alike.
    case eok_bool_cast: return "(" + TypeText(node->type) + ")" + Expr(first);
    // The conversion leaves no trace in the text, so a converted array reads the same as the array
    // itself.
    case eok_array_to_pointer: return Expr(first);
    // An array's initialization reads like an assignment.
    case eok_array_assign: return "(" + Expr(first) + " = " + Expr(first->next) + ")";
    case eok_question: return "(" + Expr(first) + " ? " + Expr(first->next) + " : " + Expr(first->next->next) + ")";
    case eok_dot_field: return Expr(first) + "." + Expr(first->next);
    case eok_arrow_field: return Expr(first) + "->" + Expr(first->next);
    case eok_subscript: return Expr(first) + "[" + Expr(first->next) + "]";
    case eok_call: {
      // The first operand is the callee and the rest are the arguments, giving "f(a, b)", or "f()"
      // when nothing follows the callee.
      std::string text = Expr(first) + "(";
      for (const expr_node* argument = first->next; argument; argument = argument->next)
        text += Expr(argument) + (argument->next ? ", " : "");
      return text + ")";
    }
    // An operation without a spelling shows its number and first operand; further operands do not
    // appear in the text.
    default: return "op" + std::to_string(op) + "(" + Expr(first) + ")";
  }
}

// Operations are spelled here and other nodes go to the printer. A null node gives visible text,
// so a missing operand shows up in a failed comparison instead of crashing the test.
inline std::string Expr(const expr_node* node) {
  if (!node) return "<none>";
  if (node->kind == enk_operation) return Operation(node);
  // Every unnamed variable reads "t", so the text cannot tell two temporaries apart.
  if (node->kind == enk_variable && !node->variable->header.name) return "t";
  std::string text;
  output_control_block control = Control(&text);
  form_expression(node, &control);
  return text;
}

inline std::string Statement(const statement_entry* statement);

// Follows next from the given statement and joins the texts with single spaces; a null start gives
// an empty string.
inline std::string List(const statement_entry* first) {
  std::string text;
  for (const statement_entry* statement = first; statement; statement = statement->next)
    text += (text.empty() ? "" : " ") + Statement(statement);
  return text;
}

inline std::string Statement(const statement_entry* statement) {
  if (!statement) return ";";
  // part_a and part_b are untyped, and what they point to depends on the statement's kind: part_b
  // is the else branch of an if but the loop record of a for. Use this helper just where the kind
  // keeps a statement there.
  auto sub = [](void* part) { return Statement(static_cast<const statement_entry*>(part)); };
  switch (statement->kind) {
    case stmk_expression: return statement->expr ? Expr(statement->expr) + ";" : ";";
    case stmk_if:
      return "if (" + Expr(statement->expr) + ") " + sub(statement->part_a) +
             (statement->part_b ? " else " + sub(statement->part_b) : "");
    case stmk_while: return "while (" + Expr(statement->expr) + ") " + sub(statement->part_a);
    case stmk_do: return "do " + sub(statement->part_a) + " while (" + Expr(statement->expr) + ");";
    case stmk_return: return statement->expr ? "return " + Expr(statement->expr) + ";" : "return;";
    // The space after the brace is added when there is a first statement, so an empty block reads
    // "{ }" and a filled one "{ x; y; }".
    case stmk_block: return "{" + std::string(statement->part_a ? " " : "") + List(static_cast<const statement_entry*>(statement->part_a)) + " }";
    case stmk_for: {
      // The loop record holds the initialization and the step, while the condition is in expr and
      // the body in part_a.
      auto loop = static_cast<const for_loop_record*>(statement->part_b);
      // A statement's text ends with its own semicolon, so an absent initialization has to supply
      // one. A loop with no parts at all reads "for (; ; ) ;".
      std::string init = loop->init_statement ? Statement(loop->init_statement) : ";";
      return "for (" + init + " " + (statement->expr ? Expr(statement->expr) : "") + "; " +
             (loop->step ? Expr(loop->step) : "") + ") " + sub(statement->part_a);
    }
    case stmk_declaration: {
      std::string text = "decl";
      // Names alone are listed, without types: declaring a and b reads "decl a b;". Each entity
      // needs a name, because a null pointer cannot be appended to a string.
      for (auto entity = static_cast<const declared_entity*>(statement->part_a); entity; entity = entity->next)
        text += std::string(" ") + static_cast<const source_corresp*>(entity->entity)->name;
      return text + ";";
    }
    case stmk_lowered_init: {
      auto record = static_cast<const dynamic_init*>(statement->part_a);
      if (!record) return "init;";
      std::string text = "init ";
      // An unnamed variable is a temporary, shown as in expressions.
      if (record->variable) text += std::string(record->variable->header.name ? record->variable->header.name : "t") + " = ";
      // An expression goes through Expr so that it gets the same parentheses and "t" as elsewhere,
      // for example "init x = (a + b);". Other kinds are left to the printer, which appends to the
      // prefix already in text.
      if (record->kind == dik_expression) return text + Expr(record->expression) + ";";
      output_control_block control = Control(&text);
      form_dynamic_init(record, &control);
      return text + ";";
    }
    case stmk_null: return ";";
    case stmk_goto: return "goto;";
    case stmk_label: return "label:";
    // An unlisted kind shows its number, so it cannot pass for one of the statements above.
    default: return "stmt" + std::to_string(statement->kind) + ";";
  }
}

}  // namespace il_dump
