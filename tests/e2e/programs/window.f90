! A window plot from a Fortran program: a red line, then a delay of one
! second before the window closes.
program window
  implicit none
  call metafl('XWIN')
  call velini()
  call winmod('DELA')
  call winopt(1, 'DELAY')
  call winkey('NONE')
  call setrgb(1.0, 0.0, 0.0)
  call line(100, 1000, 2800, 1000)
  call velfin()
end program window
