! Figures from a Fortran program: the circle through three points, a Bezier
! curve, and a page of circles, sectors, arrows, a wind barb and a frame.
program figures
  implicit none
  real :: xm, ym, r, cx(3), cy(3), bx(5), by(5)
  cx = (/ 0.0, 5.0, 10.0 /)
  cy = (/ 0.0, 10.0, 0.0 /)
  call circ3p(0.0, 0.0, 2.0, 0.0, 0.0, 2.0, xm, ym, r)
  write (*, '(A,3F8.4)') 'circle', xm, ym, r
  call bezier(cx, cy, 3, bx, by, 5)
  write (*, '(A,5F6.2)') 'bezier', by
  call metafl('PS')
  call setpag('DA4P')
  call velini()
  call circle(500, 500, 200)
  call shdpat(16)
  call ellips(1500, 500, 300, 150)
  call sector(1000, 1500, 100, 400, 0.0, 90.0, 3)
  call sector(1000, 1500, 100, 400, 90.0, 90.0, 3)
  call vector(300, 2500, 1700, 2500, 3301)
  call windbr(47.0, 1000, 2000, 300, 45.0)
  call frame(3)
  call frmclr(4)
  call rectan(200, 2700, 400, 200)
  call velfin()
end program figures
