! A first VELUMO program: asks the library for its version and shows how it
! reports a wrong argument.
program demo
  implicit none
  real :: version
  call getver(version)
  write (*, '(A,F4.1)') ' VELUMO version ', version
  call errdev('NONE')
end program demo
