! A mesh surface with hidden lines removed, in a 3-D axis box.
program mesh
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=8), parameter :: files(2) = ['mesh.pdf', 'mesh.png']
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
    integer, parameter :: n = 41
    real :: z(n, n), x, y, r
    integer :: i, j
    ! The data: a damped radial wave, sin(r)/r, on -10..10 by -10..10.
    do j = 1, n
      do i = 1, n
        x = -10.0 + 20.0 * real(i - 1) / real(n - 1)
        y = -10.0 + 20.0 * real(j - 1) / real(n - 1)
        r = sqrt(x * x + y * y)
        if (r < 1e-6) then
          z(i, j) = 1.0
        else
          z(i, j) = sin(r) / r
        end if
      end do
    end do
    call complx()
    call axspos(550, 1800)
    call axslen(1900, 1450)           ! the frame the projected box fills
    call labdig(-1, 'XY')
    call labdig(1, 'Z')
    call name('x', 'X')
    call name('y', 'Y')
    call name('sin(r)/r', 'Z')
    call titlin('A mesh surface with hidden lines', 1)
    call labl3d('HORI')               ! axis labels upright on the page
    call axends('NOFIRST', 'Y')       ! x and y both start at the front corner
    call view3d(-3.5, -5.0, 3.0, 'ABS')   ! the eye, in units of the box (2 x 2 x 2)
    call graf3d(-10.0, 10.0, -10.0, 5.0, -10.0, 10.0, -10.0, 5.0, -0.4, 1.0, -0.4, 0.2)
    call title()
    call box3d()
    call color('BLUE')
    call surmat(z, n, n, 1, 1)
    call color('FORE')
    call endgrf()
  end subroutine picture
end program mesh
