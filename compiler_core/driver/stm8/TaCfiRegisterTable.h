// The STM8 registers as call frame information names them.
#pragma once

class CfiRegisterTable;

// Built on the first request and kept for the process.
const CfiRegisterTable& TaCfiRegisterTable();
