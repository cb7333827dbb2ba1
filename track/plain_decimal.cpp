#include "track/plain_decimal.h"

#include <array>

#include "track/decimal_text.h"

namespace ostrel {
namespace {

// Every power of ten up to 10^22 is exact in a double.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
constexpr std::size_t kMaxDigits = 19;  // any 19 digits fit in 64 bits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds the run of digits from `at` to `value` and their number to `count`; returns where the
// run ends. A run too long for 64 bits wraps `value` around, harmlessly: its count refuses it.
const char* AddDigits(const char* at, const char* end, std::uint64_t& value, std::size_t& count) {
  const char* const start = at;
  for (; at < end && IsDigit(*at); ++at) value = value * 10 + static_cast<std::uint64_t>(*at - '0');
  count += static_cast<std::size_t>(at - start);
  return at;
}

// Passes an optional sign; true for a minus.
bool ReadSign(const char*& at, const char* end) {
  if (at < end && (*at == '+' || *at == '-')) return *at++ == '-';
  return false;
}

}  // namespace

std::size_t ReadPlainInt(std::string_view text, std::int32_t& value) {
  const char* const end = text.data() + text.size();
  const char* at = text.data();
  const bool negative = ReadSign(at, end);
  std::uint64_t magnitude = 0;
  std::size_t count = 0;
  at = AddDigits(at, end, magnitude, count);
  // Up to nine digits cannot leave 32 bits.
  if (count == 0 || count > 9) return 0;
  const auto digits = static_cast<std::int32_t>(magnitude);
  value = negative ? -digits : digits;
  return static_cast<std::size_t>(at - text.data());
}

std::size_t ReadPlainReal(std::string_view text, double& value) {
  const char* const end = text.data() + text.size();
  const char* at = text.data();
  const bool negative = ReadSign(at, end);
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  at = AddDigits(at, end, mantissa, digits);
  std::size_t fractionDigits = 0;
  if (at < end && *at == '.') {
    const char* const fraction = at + 1;
    at = AddDigits(fraction, end, mantissa, digits);
    fractionDigits = static_cast<std::size_t>(at - fraction);
  }
  // A digit or an exponent after them means strtod would read on.
  const bool over = at < end && (IsDigit(*at) || *at == 'e' || *at == 'E');
  if (digits == 0 || digits > kMaxDigits || mantissa > kExactMantissa || over) return 0;
  // An exact mantissa divided by an exact power of ten (fractionDigits <= kMaxDigits) is
  // rounded once, correctly: the result is the nearest double, as any correct conversion gives.
  const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
  value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(at - text.data());
}

std::int32_t ReadPlainDecimalInt(std::string_view text) {
  std::int32_t value = 0;
  return ReadPlainInt(text, value) > 0 ? value : ReadDecimalInt(text);
}

double ReadPlainDecimalReal(std::string_view text) {
  double value = 0.0;
  return ReadPlainReal(text, value) > 0 ? value : ReadDecimalReal(text);
}

}  // namespace ostrel
