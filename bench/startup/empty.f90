! The start-up benchmark's empty program: linked to nothing, or to one of the
! four libraries without calling it.
program empty
end program empty
