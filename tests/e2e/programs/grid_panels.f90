! Two panels side by side: the circles and rays of GRDPOL round the origin in
! one, circles of RLARC in the other, written in every format named on the
! command line (PNG, PDF and SVG without arguments) in one run, as a user
! compares them. Ends with STOP, where gfortran names the floating-point
! exceptions raised.
program grid_panels
  implicit none
  character(len=8) :: fmt
  character(len=3), parameter :: usual(3) = ['PNG', 'PDF', 'SVG']
  integer :: i, k, n
  n = command_argument_count()
  do i = 1, max(n, 3)
    if (n == 0) then
      fmt = usual(i)
    else
      call get_command_argument(i, fmt)
    end if
    call metafl(trim(fmt))
    call velini()
    call complx()
    call height(22)
    call labdig(-1, 'XY')
    call axspos(300, 1600)
    call axslen(1100, 1100)
    call graf(-6.5, 3.0, -6.0, 2.0, -6.5, 6.5, -6.0, 2.0)
    call grdpol(1, 12)
    call endgrf()
    call axspos(1600, 1600)
    call axslen(1100, 1100)
    call graf(-6.5, 3.0, -6.0, 2.0, -6.5, 6.5, -6.0, 2.0)
    do k = 1, 4
      call rlarc(-2.0, 0.0, 1.0 * k, 1.0 * k, 0.0, 360.0, 0.0)
    end do
    call velfin()
  end do
  stop
end program grid_panels
