! The gfortran-linked program of a benchmark: the same measurement in a
! process that has the Fortran runtime (and with it libquadmath) loaded.
program fortran_main
  use, intrinsic :: iso_c_binding, only: c_int
  implicit none
  interface
    subroutine velbench_run(fortran) bind(c, name='velbench_run')
      import :: c_int
      integer(c_int), value :: fortran
    end subroutine velbench_run
  end interface
  call velbench_run(1_c_int)
end program fortran_main
