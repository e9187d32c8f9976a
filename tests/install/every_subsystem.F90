! One routine of every subsystem from a Fortran program linked against an
! installed library: a dialog asked on the terminal, a line in an X11 window
! and a PDF file with a world map from the installed map files, a colour
! plot with contours, a surface and bars. Built with -DVELUMO_F77 for the
! lower-case libraries.
program every_subsystem
  implicit none
  integer :: ip, ib, ival, ntri, n
  integer :: i1(20), i2(20), i3(20)
  real :: xs(7), ys(7), zm(3, 3), zb(3)
  character(len=10) :: cdate
  character(len=8) :: ctime
  character(len=12) :: cnum

  ! Dialog widgets, asked on the terminal
  call swgmod('ASCI')
  call wgini('VERT', ip)
  call wgbut(ip, 'Grid', 0, ib)
  call wgfin()
  call gwgbut(ib, ival)

  ! An X11 window that does not wait for a click
  call metafl('XWIN')
  call velini()
  call line(100, 100, 2800, 2000)
  call winmod('NONE')
  call velfin()

  ! A PDF file
  call metafl('PDF')
  call setfil('install.pdf')
  call velini()
  call projct('LAMB')
  call axslen(1500, 1000)
  call complx()
#ifdef VELUMO_F77
  call scmplx()
  call setamd()
#endif
  call intcha(42, n, cnum)
  call recfll(100, 100, 400, 300, 50)
  call rectan(100, 100, 2770, 1900)
  xs(1:4) = (/ 0.0, 1.0, 0.0, 1.0 /)
  ys(1:4) = (/ 0.0, 0.0, 1.0, 1.0 /)
  call triang(xs, ys, 4, i1, i2, i3, 20, ntri)
  call dattim(cdate, ctime)

  ! A world map from the installed map files
  call projct('CYLI')
  call grafmp(-180.0, 180.0, -180.0, 90.0, -90.0, 90.0, -90.0, 30.0)
  call world()
  call endgrf()

  ! A colour plot of a matrix with its contour lines, a surface and bars
  zm = reshape((/ 0.0, 0.5, 0.0, 0.5, 1.0, 0.5, 0.0, 0.5, 0.0 /), (/ 3, 3 /))
  call newpag()
  call graf3(1.0, 3.0, 1.0, 1.0, 1.0, 3.0, 1.0, 1.0, 0.0, 1.0, 0.0, 0.5)
  call crvmat(zm, 3, 3, 4, 4)
  call conmat(zm, 3, 3, 0.5)
  call endgrf()
  call newpag()
  call graf3d(1.0, 3.0, 1.0, 1.0, 1.0, 3.0, 1.0, 1.0, 0.0, 1.0, 0.0, 0.5)
  call surmat(zm, 3, 3, 1, 1)
  call endgrf()
  call newpag()
  call graf(0.0, 4.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.5)
  xs(1:3) = (/ 1.0, 2.0, 3.0 /)
  ys(1:3) = 0.0
  zb = (/ 0.5, 1.0, 0.25 /)
  call bars(xs, ys, zb, 3)
  call endgrf()
  call velfin()
  write (*, '(a,i2,a,i2,2a)') '= button', ival, ' triangles', ntri, ' number ', cnum(1:n)
end program every_subsystem
