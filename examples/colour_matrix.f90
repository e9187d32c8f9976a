! A matrix of values as a colour plot, with its colour bar.
program colour_matrix
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=17), parameter :: files(2) = ['colour_matrix.pdf', 'colour_matrix.png']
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
    integer, parameter :: nx = 120, ny = 80
    real, allocatable :: z(:, :)
    real :: x, y, r1, r2, pi
    integer :: i, j
    allocate(z(nx, ny))
    pi = 4.0 * atan(1.0)
    ! The data: the intensity of two interfering circular waves on a
    ! 12 x 8 cm screen, sampled on a grid of 120 x 80 points.
    do j = 1, ny
      do i = 1, nx
        x = 12.0 * real(i - 1) / real(nx - 1)
        y = 8.0 * real(j - 1) / real(ny - 1)
        r1 = sqrt((x - 4.5) ** 2 + (y + 1.0) ** 2)
        r2 = sqrt((x - 7.5) ** 2 + (y + 1.0) ** 2)
        z(i, j) = (cos(2.0 * pi * r1 / 1.2) / sqrt(r1) + cos(2.0 * pi * r2 / 1.2) / sqrt(r2)) ** 2
      end do
    end do
    call complx()
    call axspos(350, 1850)
    call ax3len(2100, 1400, 1400)     ! the colour bar as high as the Y axis
    call labdig(-1, 'XY')
    call labdig(1, 'Z')
    call name('x [cm]', 'X')
    call name('y [cm]', 'Y')
    call name('Intensity', 'Z')
    call titlin('Interference of two circular waves', 1)
    ! The colour rectangles fill the axis system when their size comes from
    ! the number of points.
    call autres(nx, ny)
    call graf3(0.0, 12.0, 0.0, 2.0, 0.0, 8.0, 0.0, 2.0, 0.0, 3.0, 0.0, 0.5)
    call title()
    call crvmat(z, nx, ny, 1, 1)
    call endgrf()
  end subroutine picture
end program colour_matrix
