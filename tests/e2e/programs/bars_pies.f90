! A pie of 1, 1, 2 whose segment 2 the program's own MYPIE leaves blank.
program bars_pies_program
  implicit none
  real :: values(3) = (/ 1., 1., 2. /)
  call metafl('PS')
  call velini()
  call axspos(500, 1500)
  call axslen(1000, 1000)
  call shdpat(16)
  call chnpie('COLOR')
  call labels('NONE', 'PIE')
  call piegrf(' ', 0, values, 3)
  call endgrf()
  call velfin()
end program bars_pies_program

subroutine mypie(iseg, xdat, xperc, nrad, noff, angle, nvy, idrw, iann)
  implicit none
  integer :: iseg, nrad, noff, nvy, idrw, iann
  real :: xdat, xperc, angle
  if (iseg == 2) idrw = 0
end subroutine mypie
