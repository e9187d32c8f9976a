! An axis system from a Fortran program: its level, its scaling read back,
! integer labels, and the level after it.
program graf_program
  implicit none
  integer :: level
  real :: a, e, o, s
  call metafl('POST')
  call velini()
  call labdig(-1, 'XY')
  call name('Time', 'X')
  call graf(0., 10., 0., 2., 0., 5., 0., 1.)
  call getlev(level)
  call getgrf(a, e, o, s, 'Y')
  write (*, '(A,I2,4F6.1)') 'graf', level, a, e, o, s
  call rline(0., 0., 10., 5.)
  call endgrf()
  call getlev(level)
  write (*, '(A,I2)') 'endgrf', level
  call velfin()
end program graf_program
