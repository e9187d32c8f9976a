// <regex> for the tests. Under AddressSanitizer, gcc 12 takes the move of a
// pattern's internal state for a read of an unset std::function inside the
// library's own header (-Wmaybe-uninitialized); the pattern code is the
// library's, so the false alarm is silenced here, for that header alone.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
