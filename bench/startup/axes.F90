! The start-up benchmark's small plot: a framed axis system with labels and
! a title, into PostScript or (with WINDOW defined) into a window that is not
! waited for.
program axes
  implicit none
#ifdef WINDOW
  call metafl('XWIN')
#else
  call metafl('PS')
  call filmod('DELETE')
#endif
  call velini()
#ifdef WINDOW
  call winmod('NONE')
#endif
  call errmod('PROTOCOL', 'OFF')
  call name('X axis', 'X')
  call name('Y axis', 'Y')
  call titlin('Start-up', 1)
  call graf(0.0, 10.0, 0.0, 2.0, 0.0, 100.0, 0.0, 20.0)
  call title()
  call endgrf()
  call velfin()
end program axes
