; The peephole's rules, each where it rewrites and where it must not. ?b8-?b15 keep their
; values for the caller and flags do not, so a value stored there is read after the return
; and a flag is read only by the branches here.
function load_zero
  LD A,#0x0
  LD S:?b8,A
  LDW X,#0x0
  LDW L:0x0100,X
  RET
end
function load_zero_n_read
  LD A,#0x0
  JRMI L:skip0
  LD S:?b8,A
  label skip0
  RET
end
function and_zero
  LD A,L:0x0101
  AND A,#0x0
  LD S:?b8,A
  RET
end
function move_zero
  MOV L:0x0100,#0x0
  RET
end
function move_zero_z_read
  LD A,L:0x0101
  MOV L:0x0100,#0x0
  JREQ L:skip1
  INC S:?b8
  label skip1
  RET
end
function add_zero_unread
  LD A,S:?b8
  ADD A,#0x0
  LD S:?b9,A
  RET
end
function add_zero_z_read
  LD A,XL
  ADD A,#0x0
  JREQ L:skip2
  INC S:?b9
  label skip2
  RET
end
function add_zero_c_read
  LD A,XL
  ADD A,#0x0
  JRC L:skip3
  INC S:?b9
  label skip3
  RET
end
function add_zero_h_read
  LD A,XL
  ADD A,#0x0
  JRH L:skip4
  INC S:?b9
  label skip4
  RET
end
function add_zero_v_read
  LD A,XL
  ADD A,#0x0
  JRV L:skip5
  INC S:?b9
  label skip5
  RET
end
function add_minus_one
  LDW X,S:?w4
  ADDW X,#0xFFFF
  LDW S:?w5,X
  LD A,S:?b12
  SUB A,#0xFF
  LD S:?b13,A
  RET
end
function add_one_c_read
  LD A,S:?b8
  ADD A,#0x1
  JRC L:skip6
  LD S:?b9,A
  label skip6
  RET
end
function add_other
  LD A,S:?b8
  ADD A,#0x2
  LD S:?b9,A
  PUSH A
  ADD SP,#0x1
  RET
end
function and_flags
  LD A,S:?b8
  AND A,#0x3
  JREQ L:skip7
  INC S:?b9
  label skip7
  RET
end
function and_value_read
  LD A,S:?b8
  AND A,#0x3
  JREQ L:skip8
  LD S:?b9,A
  label skip8
  RET
end
function rotate_twice
  LDW X,S:?w4
  LD A,S:?b10
  RLWA X,A
  RLWA X,A
  LDW S:?w6,X
  LD S:?b11,A
  RET
end
function rotate_back
  LDW X,S:?w4
  LD A,S:?b10
  RLWA X,A
  RRWA X,A
  LDW S:?w6,X
  LD S:?b11,A
  RET
end
function rotate_z_read
  LDW X,S:?w4
  LD A,S:?b10
  RLWA X,A
  JREQ L:skip9
  RLWA X,A
  LDW S:?w6,X
  LD S:?b11,A
  label skip9
  RET
end
function rotate_read_between
  LDW X,S:?w4
  LD A,S:?b10
  RLWA X,A
  LDW S:?w5,X
  RLWA X,A
  LDW S:?w6,X
  LD S:?b11,A
  RET
end
function exchange_twice
  LDW X,S:?w4
  LDW Y,S:?w5
  EXGW X,Y
  EXGW X,Y
  LDW S:?w6,X
  LDW S:?w7,Y
  RET
end
function exchange_read_between
  LDW X,S:?w4
  LDW Y,S:?w5
  EXGW X,Y
  INCW X
  EXGW X,Y
  LDW S:?w6,X
  LDW S:?w7,Y
  RET
end
function exchange_byte_written_on_one_path
  LDW X,S:?w4
  LDW Y,S:?w5
  LD A,S:?b10
  EXGW X,Y
  JREQ L:skip10
  LD XL,A
  label skip10
  EXGW X,Y
  LDW S:?w6,X
  LDW S:?w7,Y
  RET
end
function rotate_a_written_on_one_path
  LDW X,S:?w4
  LD A,S:?b10
  RLWA X,A
  JRNC L:skip11
  LD A,S:?b12
  label skip11
  RLWA X,A
  LDW S:?w6,X
  LD S:?b11,A
  RET
end
