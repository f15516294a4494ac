#pragma once

#include <string>
#include <string_view>

// Purchase results that the scripts have not yet honoured, each an enciphered file under "bill/". A result has four
// fields, of which the second names its bill. A name that is no plain file name is logged and touches nothing.
namespace kw::Bills {

// Returns the bill's name, or an empty text when none was written. Failures are logged. A file in the way of the
// folder is named and kept aside.
std::string AddBill(std::string_view result);

void DeleteBill(std::string_view name);

// Raises "IAP_RST_RESTORE" for each valid bill. One that cannot be read now is kept for later; a damaged one is named
// and kept aside as "bill/NAME.damaged", which no later check reads: its purchase comes back from the store, which
// delivers again each purchase that the game has not acknowledged. Then it raises the event, with an empty name, for
// each result of this run for which no bill could be written, which may have come before anyone listened.
void CheckBill();

}  // namespace kw::Bills
