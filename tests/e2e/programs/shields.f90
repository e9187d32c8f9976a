! Shields from a Fortran program: keywords with their hidden lengths.
program shields
  implicit none
  integer :: n
  call metafl('GKSM')
  call velini()
  call shlrec(100, 100, 50, 50)
  call shlpie(500, 500, 100, 300.0, 60.0)
  call shlvis(1, 'OFF')
  call shield('message', 'on')
  call shield('text', 'delete')
  call shlind(n)
  write (*, '(A,I3)') 'entries', n
  call shldel(0)
  call shlind(n)
  write (*, '(A,I3)') 'entries', n
  call velfin()
end program shields
