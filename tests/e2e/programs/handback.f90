! Values the library hands back through the arguments: the automatic scaling
! of the axis-system routines after SETSCL, the user transformation applied
! to the program's own points, and numbers near zero in labels and NUMBER.
! The first argument names the case.
program handback
  implicit none
  character(len=16) :: mode
  real :: xd(3), yd(3), zd(3), v(12), a, e, o, s, px, py, xr(2), yr(2)
  xd = [-7.5, 12.0, 40.0]
  yd = [0.3, 2.6, 1.1]
  zd = [-1.2, 0.1, 3.4]
  v = [0., 1., 0., 1., 0., 1., 0., 1., 0., 1., 0., 1.]
  call get_command_argument(1, mode)
  if (mode == 'labels') then
    call metafl('SVG')
  else
    call metafl('POST')
  end if
  call velini()
  select case (mode)
  case ('graf')
    call setscl(xd, 3, 'X')
    call setscl(yd, 3, 'Y')
    call graf(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8))
    write (*, '(A,8F9.3)') 'graf', v(1:8)
    call getgrf(a, e, o, s, 'X')
    write (*, '(A,4F9.3)') 'getgrf', a, e, o, s
    call endgrf()
    ! Constants for axes that SETSCL scales: the scaling is used, and the
    ! constants, in read-only memory, are left alone.
    call graf(0., 1., 0., 1., 0., 1., 0., 1.)
    call getgrf(a, e, o, s, 'X')
    write (*, '(A,4F9.3)') 'constants', a, e, o, s
    call endgrf()
    ! Without a data range nothing is handed back.
    call setscl(xd, 3, 'RES')
    v(1:8) = [-1., 1., -1., 0.5, 0., 2., 0., 1.]
    call graf(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8))
    write (*, '(A,8F9.3)') 'unscaled', v(1:8)
    call endgrf()
  case ('polar')
    call setscl([1.0, 7.3, 4.0], 3, 'X')
    call setscl(yd, 3, 'Y')
    v(1:5) = [99., 5., 3., 10., 45.]
    call polar(v(1), v(2), v(3), v(4), v(5))
    write (*, '(A,5F9.3)') 'polar', v(1:5)
    call endgrf()
  case ('grafmp')
    call setscl([-20., 35., 10.], 3, 'X')
    call setscl([30., 62., 45.], 3, 'Y')
    call grafmp(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8))
    write (*, '(A,8F9.3)') 'grafmp', v(1:8)
    call endgrf()
  case ('graf3')
    call setscl(xd, 3, 'X')
    call setscl(yd, 3, 'Y')
    call setscl(zd, 3, 'Z')
    call graf3(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12))
    write (*, '(A,12F8.3)') 'graf3', v
    call endgrf()
    ! One set of variables for all three axes, only Z scaled automatically:
    ! X and Y are drawn from the values passed, Z's scaling comes back.
    call setscl(xd, 3, 'RES')
    call setscl(zd, 3, 'Z')
    v(1:4) = [0., 10., 0., 2.]
    call graf3(v(1), v(2), v(3), v(4), v(1), v(2), v(3), v(4), v(1), v(2), v(3), v(4))
    call getgrf(a, e, o, s, 'X')
    write (*, '(A,8F9.3)') 'shared', a, e, o, s, v(1:4)
    call endgrf()
  case ('graf3d')
    call setscl(xd, 3, 'X')
    call setscl(yd, 3, 'Y')
    call setscl(zd, 3, 'Z')
    call graf3d(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12))
    write (*, '(A,12F8.3)') 'graf3d', v
    call getgrf(a, e, o, s, 'X')
    write (*, '(A,4F9.3)') 'getgrf', a, e, o, s
    call endgrf()
  case ('transform')
    px = 100.
    py = 200.
    call btrf01(px, py)
    write (*, '(A,2F9.3)') 'off', px, py
    call trfshf(10, 20)
    call btrf01(px, py)
    write (*, '(A,2F9.3)') 'shifted', px, py
    call trfres()
    call btrini()
    call btrf01(px, py)
    write (*, '(A,2F9.3)') 'identity', px, py
    call trfscl(2., 3.)
    call btrf01(px, py)
    write (*, '(A,2F9.3)') 'scaled', px, py
    xr = [1., 0.]
    yr = [0., 1.]
    call trfro2(xr, yr, 2, 1., 0.)
    write (*, '(A,4F9.3)') 'trfro2', xr(1), yr(1), xr(2), yr(2)
  case ('labels')
    ! Label values first + i * step that land just below zero, in single
    ! precision on X and in double precision on Y.
    call psfont('Helvetica')
    call labdig(2, 'XY')
    call graf(-0.3, 0.3, -0.3, 0.1, -0.9, 0.9, -0.9, 0.3)
    call number(-0.001, 2, 100, 100)
    call endgrf()
  end select
  call velfin()
end program handback
