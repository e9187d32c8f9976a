! A plot of the printer language and a Java applet from a Fortran program:
! plotter records written through the lower-case names.
program plotters
  implicit none
  integer :: i
  call metafl('KYOC')
  call velini()
  do i = 0, 19
    call line(100 + 50 * i, 100, 2800 - 40 * i, 2000)
  end do
  call newpag()
  call line(100, 100, 2800, 2000)
  call velfin()
  call metafl('JAVA')
  call setfil('fortran.java')
  call velini()
  call setrgb(1.0, 0.5, 0.0)
  call line(100, 100, 2800, 100)
  call velfin()
end program plotters
