#pragma once

namespace kw {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Told from the machine's network interfaces, without sending anything. A desktop has no carrier network.
Reachability CurrentReachability();

}  // namespace kw
