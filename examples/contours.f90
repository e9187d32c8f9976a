! Labelled contour lines of a function on a grid, and the same function as
! filled contours with a colour bar.
program contours
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=12), parameter :: files(2) = ['contours.pdf', 'contours.png']
  integer :: i
  call filmod('DELE')               ! overwrite the files of an earlier run
  do i = 1, 2
    call metafl(formats(i))
    call setfil(files(i))
    call scrmod('REVERS')           ! white background: a PNG is black otherwise
    call imgfmt('RGB')              ! true colours in a PNG, not the nearest of 256
    call velini()
    call picture()
    call velfin()
  end do
contains
  subroutine picture()
    integer, parameter :: n = 61, nlev = 13
    real :: x(n), y(n), z(n, n), zlev(nlev)
    integer :: i, j, k
    ! The data: two hills and a valley on -3..3 by -3..3.
    do i = 1, n
      x(i) = -3.0 + 6.0 * real(i - 1) / real(n - 1)
      y(i) = x(i)
    end do
    do j = 1, n
      do i = 1, n
        z(i, j) = 2.0 * exp(-((x(i) - 1.0) ** 2 + (y(j) - 1.0) ** 2)) &
                + 1.2 * exp(-((x(i) + 1.5) ** 2 + (y(j) - 0.5) ** 2) / 0.6) &
                - 1.5 * exp(-((x(i) + 0.5) ** 2 + (y(j) + 1.5) ** 2) / 0.8)
      end do
    end do
    do k = 1, nlev
      zlev(k) = -1.5 + 0.25 * real(k - 1)
    end do
    call complx()
    call height(30)
    call labdig(-1, 'XY')             ! whole numbers on both axes
    call name('x', 'X')
    call name('y', 'Y')

    ! Left: contour lines, each labelled with its level.
    call axspos(230, 1650)
    call axslen(1050, 1050)
    call titlin('Contour lines', 2)
    call graf(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0)
    call title()
    call labels('FLOAT', 'CONTUR')    ! label each line with its level ...
    call labdig(1, 'CONTUR')          ! ... to one decimal
    do k = 1, nlev, 2                 ! every second level: lines 0.5 apart
      if (abs(zlev(k)) < 1e-6) then
        call dash()                   ! the zero line dashed
      else
        call solid()
      end if
      call contur(x, n, y, n, z, zlev(k))
    end do
    call solid()
    call endgrf()

    ! Right: filled contours in a colour axis system, whose colour bar
    ! shows the levels.
    call axspos(1530, 1650)
    call ax3len(1050, 1050, 1050)     ! the colour bar as high as the Y axis
    call titlin('Filled contours', 2)
    call labdig(1, 'Z')
    call graf3(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -1.5, 1.5, -1.5, 0.5)
    call title()
    call conshd(x, n, y, n, z, zlev, nlev)
    call endgrf()
  end subroutine picture
end program contours
