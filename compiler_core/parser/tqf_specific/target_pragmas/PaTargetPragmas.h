// The target's own pragmas: its object pragmas (bound to the next declaration, like the
// front end's expression pragmas) and immediate pragmas become pragma kinds of the front end
// when the description is completed; an immediate pragma reaches the observer the target
// registered for its name.
#pragma once

class DiSourceRange;
struct PaTargetDescription;
struct pending_pragma;
struct statement_entry;

class PaTargetPragmaObserver {
public:
  virtual ~PaTargetPragmaObserver() = default;
  // `text` is the pragma's text after its name.
  virtual void Observe(const char* name, const char* text, const DiSourceRange& range) = 0;
};

// Registers the described pragmas with the front end. A name of one of the front end's own
// pragmas is fatal unless the target marked it as an override; a full table of target pragma
// kinds is an internal error.
void PaRegisterTargetPragmas(const PaTargetDescription& description, bool assemblerMode);

void pa_add_target_pragma_observer(const char* name, PaTargetPragmaObserver* observer);
// The front end's handler of the target's immediate pragmas.
void PaHandleTargetImmediatePragma(pending_pragma* pragma, void* entity, statement_entry* statement);
