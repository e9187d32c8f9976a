! The frequency response of three low-pass filters on logarithmic axes,
! with a grid at every decade and its subdivisions.
program log_axes
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=12), parameter :: files(2) = ['log_axes.pdf', 'log_axes.png']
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
    integer, parameter :: n = 200
    real :: f(n), gain(n, 3)
    character(len=60) :: legbuf
    integer :: k, order
    integer :: intrgb
    ! The data: |H(f)| of Butterworth filters of order 1, 2 and 4 with a
    ! corner frequency of 1 kHz, from 10 Hz to 100 kHz.
    do k = 1, n
      f(k) = 10.0 ** (1.0 + 4.0 * real(k - 1) / real(n - 1))
      do order = 1, 3
        gain(k, order) = 1.0 / sqrt(1.0 + (f(k) / 1000.0) ** (2 * 2 ** (order - 1)))
      end do
    end do
    call complx()
    call axspos(450, 1800)
    call axslen(2200, 1300)
    call axsscl('LOG', 'XY')          ! both axes logarithmic ...
    call labels('LOG', 'XY')          ! ... labelled as powers of ten
    call labdig(-1, 'XY')             ! whole exponents: 10^3, not 10^3.0
    call name('Frequency f [Hz]', 'X')
    call name('Gain |H(f)|', 'Y')
    call titlin('Butterworth low-pass filters, corner at 1 kHz', 1)
    ! Axis limits of logarithmic axes are exponents: 10 Hz .. 100 kHz, 1e-8 .. 10.
    call graf(1.0, 5.0, 1.0, 1.0, -8.0, 1.0, -8.0, 1.0)
    call title()
    ! A light grey grid first, so that the curves lie on top of it.
    call setrgb(0.82, 0.82, 0.82)
    call grid(2, 1)                   ! X: 2..9 of each decade; Y: decades
    call color('FORE')
    call legini(legbuf, 3, 20)
    call legtit('Order')
    call linwid(5)                    ! wider lines stand out from the grid
    do order = 1, 3
      call setclr(intrgb(0.3 * (order - 1), 0.2, 0.9 - 0.4 * (order - 1)))
      call curve(f, gain(:, order), n)
    end do
    call linwid(1)
    call color('FORE')
    call leglin(legbuf, '1st order', 1)
    call leglin(legbuf, '2nd order', 2)
    call leglin(legbuf, '4th order', 3)
    call legpos(560, 1470)            ! in the empty lower left, clear of the axes
    call legend(legbuf, 7)
    call endgrf()
  end subroutine picture
end program log_axes
