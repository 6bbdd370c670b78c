/* C++ object lifetimes of jumps and labels: which lifetime a goto or label belongs to, the
   lifetime segments that labels open inside blocks, and their fix-up at a block's end. */
#pragma once

struct control_flow_descr;
struct object_lifetime;
struct statement_entry;
struct struct_stmt_stack_entry;

/* The nearest lifetime that encloses both (each counts as enclosing itself). */
object_lifetime* common_object_lifetime(object_lifetime* first, object_lifetime* second);

/* At a block's end: the segments opened by labels are closed; gotos and labels that named a
   lifetime that destroys nothing name its parent instead. */
void fixup_curr_block_labels_and_gotos(control_flow_descr* block_start);

/* A useful, not yet bound block lifetime gets the IL scope it is bound to. */
void terminate_curr_block_object_lifetime(struct_stmt_stack_entry& entry);

/* The gotos and labels of a function whose lifetimes were all dropped name none. */
void forget_jump_lifetimes();

/* A label just defined: the enclosing blocks need a new segment of their lifetimes after what
   holds the label; the block directly around the label starts one at the label. */
void open_lifetime_segment_at_label(statement_entry* label);
/* After a structured statement: the block around it starts a new segment when a label inside
   asked for one. */
void renew_lifetime_segment_after(statement_entry* structured);
