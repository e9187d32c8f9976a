! Dialogs from a Fortran program: terminal questions answered on standard
! input, and in window mode a push button whose callback, a Fortran
! subroutine, gets its ID and an array by reference.
!
! usage: f_dialogs terminal|window
program dialogs
  implicit none
  external press
  integer :: ip, ib, it, il, ival, isel
  integer :: iray(2)
  character(len=20) :: text
  character(len=10) :: scenario
  call getarg(1, scenario)
  if (scenario == 'terminal') then
    call swgmod('ASCI')
    call wgini('VERT', ip)
    call wgbut(ip, 'Grid', 0, ib)
    call wgtxt(ip, 'abc', it)
    call wglis(ip, 'A|B', 1, il)
    call wgfin()
    call gwgbut(ib, ival)
    call gwgtxt(it, text)
    call gwglis(il, isel)
    write (*, '(a,i2,3a,i2)') '= toggle', ival, ' text [', trim(text), '] list', isel
  else
    iray = (/ 11, 12 /)
    call swgtit('Fortran')
    call wgini('VERT', ip)
    call wgpbut(ip, 'Press', ib)
    call swgcb(ib, press, iray)
    call wgfin()
    write (*, '(a)') '= ended'
  end if
end program dialogs

subroutine press(id, iray)
  implicit none
  integer :: id, iray(2)
  write (*, '(a,i3,a,2i3)') '= push', id, ' array', iray(1), iray(2)
  call sendok()
end subroutine press
