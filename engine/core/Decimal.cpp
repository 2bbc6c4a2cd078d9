/*
 * Reads and writes floating-point numbers as text that doesn't depend on the locale. Where
 * __cpp_lib_to_chars is defined, the public functions use from_chars and to_chars; elsewhere they
 * forward to clib, which is compiled in both cases. clib measures the number itself, hands strtod
 * or strtof a copy with the locale's decimal point put in, and swaps the point back when it
 * formats. Its DecimalText tests candidate texts by reading them back through its own ReadDecimal.
 */
#include "engine/core/Decimal.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine
{

#if defined(__cpp_lib_to_chars)
template <typename T> static bool ReadWith(std::string_view& s, T& out)
{
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc())
        return false;
    out = v;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}
bool ReadDecimal(std::string_view& s, double& out)
{
    return ReadWith(s, out);
}
bool ReadDecimal(std::string_view& s, float& out)
{
    return ReadWith(s, out);
}
std::string DecimalText(double v)
{
    std::array<char, 32> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), ec == std::errc() ? end : buf.data());
}
#else
bool ReadDecimal(std::string_view& s, double& out)
{
    return clib::ReadDecimal(s, out);
}
bool ReadDecimal(std::string_view& s, float& out)
{
    return clib::ReadDecimal(s, out);
}
std::string DecimalText(double v)
{
    return clib::DecimalText(v);
}
#endif

bool ParseDecimal(std::string_view s, float& out)
{
    float v = 0.0f;
    // Text left over fails the parse: "1.5px" reads 1.5 but leaves "px", and out keeps its old
    // value.
    if (!ReadDecimal(s, v) || !s.empty())
        return false;
    out = v;
    return true;
}

namespace clib
{

namespace
{

char DecimalPoint()
{
    const char* p = std::localeconv()->decimal_point;
    return p && p[0] ? p[0] : '.';
}

bool StartsWithWord(std::string_view s, const char* word)
{
    for (size_t i = 0; word[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != word[i])
            return false;
    return true;
}

size_t Digits(std::string_view s, size_t at)
{
    while (at < s.size() && s[at] >= '0' && s[at] <= '9')
        ++at;
    return at;
}

/// The length of the decimal number at the start of `s` (never hexadecimal, unlike strtod), or 0.
size_t DecimalLength(std::string_view s)
{
    size_t at = !s.empty() && s[0] == '-' ? 1 : 0;
    size_t end = Digits(s, at);
    size_t digits = end - at;
    if (end < s.size() && s[end] == '.')
    {
        size_t fraction = Digits(s, end + 1);
        digits += fraction - (end + 1);
        end = fraction;
    }
    if (digits == 0)
        return 0;
    // The exponent counts only if it has a digit: "2e5" gives 3, while "2e+" gives 1 and leaves
    // "e+" unread.
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E'))
    {
        size_t exp = end + 1;
        if (exp < s.size() && (s[exp] == '+' || s[exp] == '-'))
            ++exp;
        size_t expEnd = Digits(s, exp);
        if (expEnd > exp)
            end = expEnd;
    }
    return end;
}

/// Runs `parse` (strtod or strtof) on the number at the start of `s`, in the current locale.
template <typename T, typename Parse> bool ReadWith(std::string_view& s, T& out, Parse parse)
{
    std::string_view rest = s.substr(!s.empty() && s[0] == '-' ? 1 : 0);
    bool word = StartsWithWord(rest, "inf") || StartsWithWord(rest, "nan");
    // How far a word runs ("inf" or "infinity") is left to the parser, so it gets up to 64
    // characters and may use fewer.
    size_t length = word ? std::min<size_t>(s.size(), 64) : DecimalLength(s);
    if (length == 0)
        return false;
    std::string text(s.substr(0, length));
    // strtod and strtof expect the current locale's point, so under a comma locale "1.5" is handed
    // over as "1,5".
    if (char point = DecimalPoint(); point != '.' && !word)
        for (char& c : text)
            c = c == '.' ? point : c;
    // The parser sets errno on a range error but doesn't clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    char* end = nullptr;
    T v = parse(text.c_str(), &end);
    size_t used = static_cast<size_t>(end - text.c_str());
    if (used == 0 || (!word && used != length))
        return false;
    // ERANGE may also come with a tiny non-zero result, which is kept.
    if (errno == ERANGE && (std::isinf(v) || v == T(0)))
        return false; // too large, or too small to be told from zero
    out = v;
    s.remove_prefix(used);
    return true;
}

std::string Format(const char* format, int precision, double v)
{
    std::array<char, 400> buf; // room for any double in fixed form
    int n = std::snprintf(buf.data(), buf.size(), format, precision, v);
    std::string text(buf.data(), n > 0 ? static_cast<size_t>(n) : 0u);
    if (char point = DecimalPoint(); point != '.')
        for (char& c : text)
            c = c == point ? '.' : c;
    return text;
}

bool ReadsBackAs(const std::string& text, double v)
{
    std::string_view s = text;
    double back = 0.0;
    return ReadDecimal(s, back) && s.empty() && back == v;
}

} // namespace

bool ReadDecimal(std::string_view& s, double& out)
{
    return ReadWith(s, out, [](const char* text, char** end) { return std::strtod(text, end); });
}
bool ReadDecimal(std::string_view& s, float& out)
{
    return ReadWith(s, out, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::string DecimalText(double v)
{
    // NaN and infinity are handled first, since the loop below relies on an 'e' in the text, which
    // neither word has.
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    for (int digits = 1;; ++digits)
    {
        std::string scientific = Format("%.*e", digits - 1, v);
        // 17 significant digits are enough to identify a double, so the last round needs no check
        // and the loop ends.
        if (digits < 17 && !ReadsBackAs(scientific, v))
            continue;
        int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
        // Shows the same digits without an exponent. For 1500 two digits suffice: "1.5e+03",
        // exponent 3, precision max(0, 2 - 1 - 3) = 0, giving the shorter "1500". For 1e22,
        // "1e+22" beats 23 fixed digits.
        std::string fixed = Format("%.*f", std::max(0, digits - 1 - exponent), v);
        return fixed.size() <= scientific.size() ? fixed : scientific;
    }
}

} // namespace clib

} // namespace engine
