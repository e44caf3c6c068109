/*
 * Parsing and proportion helpers for the size edits.
 */
#include "dialogs/SizeEdits.h"

#include <cctype>

namespace size_edits {

int LeadingNumber(const std::string& text) {
  const std::string head = text.substr(0, 9);
  std::size_t i = 0;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  bool negative = false;
  if (i < head.size() && (head[i] == '+' || head[i] == '-')) negative = head[i++] == '-';
  long long value = 0;  // at most nine digits
  // For "  -12px" the blanks are skipped, the sign is read and the digits give 12, so the result
  // is -12; nine digits at most always fit the int cast.
  for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i) value = value * 10 + (head[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

std::string MirroredSide(int typed, int otherSide, int thisSide) {
  // A zero side would divide by zero, so it yields "0".
  if (thisSide == 0) return "0";
  return std::to_string(static_cast<long long>(typed) * otherSide / thisSide);
}

}  // namespace size_edits
