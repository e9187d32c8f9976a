! The routines of the lower-case libraries from a Fortran program.
!
! usage: f_f77_extras font | switch DEV | date
program f77_extras
  implicit none
  character(len=12) :: what, dev
  character(len=10) :: cdate
  character(len=8) :: ctime
  call getarg(1, what)
  if (what == 'font') then
    call scmplx()
    call metafl('PDF')
    call velini()
    call scmplx()
    call rectan(100, 100, 2770, 1900)
    call velfin()
  else if (what == 'switch') then
    call getarg(2, dev)
    call metafl(dev)
    call velini()
    call winmod('NONE')
    call rectan(100, 100, 2770, 1900)
    call setamd()
    write (*, '(a)') 'text between'
    call setgmd()
    call line(100, 100, 2870, 2000)
    call velfin()
  else if (what == 'date') then
    call dattim(cdate, ctime)
    write (*, '(5a)') 'date [', cdate, '] time [', ctime, ']'
  end if
end program f77_extras
