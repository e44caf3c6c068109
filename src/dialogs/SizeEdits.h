#pragma once
// The width and height edits of the resize and smooth-reduction dialogs:
// what a change handler reads from an edit, and what it writes into the
// other one to keep the picture's proportions.
#include <string>

namespace size_edits {

// The number the edit's text begins with, read from its first nine
// characters as the C library's atoi reads: blanks, a sign, digits up to the
// first other character; 0 when there are none.
int LeadingNumber(const std::string& text);

// The other side for a typed side: typed x otherSide / thisSide, the product
// first, the division truncating, as decimal text. The product is formed in
// 64 bits, so a typed number far beyond any picture gives a large number
// (which the dialog's check on OK refuses) rather than an overflow.
std::string MirroredSide(int typed, int otherSide, int thisSide);

}  // namespace size_edits
