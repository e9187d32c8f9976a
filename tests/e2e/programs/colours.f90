! Colour conversions and a user colour table from a Fortran program.
program colours
  implicit none
  real :: r, g, b, red(2), green(2), blue(2)
  character(len=5) :: name
  integer :: intrgb
  call hsvrgb(120.0, 1.0, 1.0, r, g, b)
  write (*, '(A,3F6.3)') 'hsvrgb', r, g, b
  write (*, '(A,I9)') 'intrgb', intrgb(1.0, 0.5, 0.0)
  red = (/ 1.0, 0.0 /)
  green = (/ 0.0, 0.5 /)
  blue = (/ 0.0, 1.0 /)
  call myvlt(red, green, blue, 2)
  call getind(1, r, g, b)
  write (*, '(A,3F6.3)') 'entry 1', r, g, b
  name = '?????'
  call getvlt(name)
  write (*, '(2A)') 'table ', name
end program colours
