function f
  LD A, #0x1
  BAD
end
