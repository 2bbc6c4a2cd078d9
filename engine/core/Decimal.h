#pragma once
#include <string>
#include <string_view>

namespace engine
{

// Numbers as text in the C form ("-1.5e3": '.' as the decimal point, no leading blank or '+'),
// whatever the locale. The standard library's floating-point from_chars and to_chars do this
// where they exist; emscripten's libc++ has neither, and there the C library does it.

/// Reads a number at the start of `s` and moves `s` past it; false, with `s` and `out` unchanged,
/// when `s` does not start with one or it is too large for the type.
bool ReadDecimal(std::string_view& s, double& out);
bool ReadDecimal(std::string_view& s, float& out);
/// True when the whole of `s` is one number.
bool ParseDecimal(std::string_view s, float& out);
/// The shortest text that reads back as exactly `v` (fixed or scientific, whichever is shorter).
std::string DecimalText(double v);

/// The C library's way, taken where the standard library lacks the floating-point forms; public
/// so that tests can hold it to the same answers.
namespace clib
{
bool ReadDecimal(std::string_view& s, double& out);
bool ReadDecimal(std::string_view& s, float& out);
std::string DecimalText(double v);
} // namespace clib

} // namespace engine
