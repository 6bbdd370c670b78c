// The STM8 selection table as the code-generator interface hands it to the core. The generated
// table is not there yet: walking it stops the compiler, naming the table.
#pragma once

class CgTable;

const CgTable& TaSelectionTable();
