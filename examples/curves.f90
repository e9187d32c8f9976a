! Two curves in one axis system, with axis names, a title and a legend.
program curves
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=10), parameter :: files(2) = ['curves.pdf', 'curves.png']
  integer :: i
  call filmod('DELE')               ! overwrite the files of an earlier run
  do i = 1, 2
    call metafl(formats(i))         ! the output format ...
    call setfil(files(i))           ! ... and the file it goes to
    call scrmod('REVERS')           ! white background: a PNG is black otherwise
    call imgfmt('RGB')              ! true colours in a PNG, not the nearest of 256
    call velini()
    call picture()
    call velfin()
  end do
contains
  subroutine picture()
    integer, parameter :: n = 101
    real :: x(n), y1(n), y2(n), pi
    character(len=40) :: legbuf
    integer :: k
    ! The data: a damped sine and cosine over two periods.
    pi = 4.0 * atan(1.0)
    do k = 1, n
      x(k) = 12.0 * real(k - 1) / real(n - 1)
      y1(k) = exp(-0.2 * x(k)) * sin(x(k))
      y2(k) = exp(-0.2 * x(k)) * cos(x(k))
    end do
    call complx()                     ! a serif stroke font for all texts
    call axspos(450, 1800)            ! lower left corner of the axes
    call axslen(2200, 1300)           ! axis lengths in plot units (0.1 mm)
    call name('Time t [s]', 'X')
    call name('Amplitude', 'Y')
    call labdig(-1, 'X')              ! whole seconds: the default is one decimal
    call titlin('Damped oscillations', 1)
    ! In formula mode a title can hold exponents: '$...$' is set as a formula.
    call texmod('ON')
    call titlin('$e^{-0.2 t} \sin t$ and $e^{-0.2 t} \cos t$', 3)
    call graf(0.0, 12.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5)
    call title()
    call texmod('OFF')
    ! The legend is started before the items it names: each records its entry.
    call legini(legbuf, 2, 20)
    call legtit(' ')                  ! no title: the default one is German
    call leglin(legbuf, 'sine', 1)
    call leglin(legbuf, 'cosine', 2)
    ! The two curves in two colours and the legend that names them.
    call color('RED')
    call curve(x, y1, n)
    call color('BLUE')
    call curve(x, y2, n)
    call color('FORE')
    call legend(legbuf, 7)
    call endgrf()
  end subroutine picture
end program curves
