; Two functions for the pass schedule.
function plain level 3
  P_DIV_WORKAROUND
  P_LDC A, #0x0
  P_TFR X, Y
  label loop
  DEC A
  JRNE L:loop
  RET
end
function calls level 2
  CALL L:plain
  RET
end
