! A first VELUMO program: the same page of lines, drawn once into a
! PostScript file and once into a PDF document.
program demo
  implicit none
  character(len=4), parameter :: formats(2) = (/ 'PS  ', 'PDF ' /)
  character(len=8), parameter :: files(2) = (/ 'demo.ps ', 'demo.pdf' /)
  real :: version
  integer :: i

  call getver(version)
  write (*, '(A,F4.1)') ' VELUMO version ', version

  call filmod('DELE')
  do i = 1, 2
    call metafl(formats(i))
    call setfil(files(i))
    call velini()
    call page_of_lines()
    call velfin()
  end do
contains
  subroutine page_of_lines()
    integer :: k, ix, iy
    real :: angle, pi
    pi = 4.0 * atan(1.0)
    ! A frame around the page, in the default line style.
    call line(50, 50, 2919, 50)
    call line(2919, 50, 2919, 2049)
    call line(2919, 2049, 50, 2049)
    call line(50, 2049, 50, 50)
    ! A star of coloured lines around (900, 1050).
    do k = 0, 23
      angle = k * pi / 12.0
      ix = 900 + nint(700.0 * cos(angle))
      iy = 1050 - nint(700.0 * sin(angle))
      call setrgb(0.5 + 0.5 * cos(angle), 0.5 + 0.5 * sin(angle), 0.5)
      call line(900, 1050, ix, iy)
    end do
    ! Line styles and widths on the right.
    call color('BLUE')
    do k = 0, 7
      call lintyp(k)
      call linwid(1 + 2 * k)
      call line(1800, 400 + 180 * k, 2800, 400 + 180 * k)
    end do
    call solid()
    call linwid(1)
    call color('FORE')
  end subroutine page_of_lines
end program demo
