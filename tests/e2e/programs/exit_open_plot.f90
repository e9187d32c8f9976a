! A Fortran program that ends while its plot is open, without VELFIN:
!   f_exit_open_plot DEVICE HOW [POINTS [PAGES]]
! draws as exit_open_plot.c does, then by HOW: velfin ends the plot itself,
! stop ends with STOP, exit with CALL EXIT(0), end at the end of the program.
program exit_open_plot
  implicit none
  character(len=8) :: device, how, arg
  integer :: n, pages, i, p
  real, allocatable :: x(:), y(:)
  real :: t, u
  call get_command_argument(1, device)
  call get_command_argument(2, how)
  n = 400000
  pages = 1
  if (command_argument_count() > 2) then
    call get_command_argument(3, arg)
    read (arg, *) n
  end if
  if (command_argument_count() > 3) then
    call get_command_argument(4, arg)
    read (arg, *) pages
  end if
  allocate (x(n), y(n))
  do i = 1, n
    t = real(i - 1) / real(n - 1)
    u = 63.7 * t - int(63.7 * t)
    x(i) = t
    y(i) = (1 - 0.6 * t) * (8 * u * (1 - u) - 1)
  end do
  call metafl(device(1:4))
  call errdev('FILE')
  call velini()
  call winmod('NONE')
  call setpag('DA4L')
  do p = 1, pages
    if (p > 1) call newpag()
    call graf(0., 1., 0., 0.1, -1.5, 1.5, -1.5, 0.5)
    call curve(x, y, n)
    call endgrf()
  end do
  if (how == 'velfin') then
    call velfin()
  else if (how == 'stop') then
    stop
  else if (how == 'exit') then
    call exit(0)
  end if
end program exit_open_plot
