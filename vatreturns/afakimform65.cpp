// The form-65 return of option program A's VAT listing: the engine's summed
// rows turned into the rows of the year's return.
#include "vatreturns/afakimengine.h"

namespace wz {

void TAfakimEngine::ComputeForm65()
{
    // The rows are printed as the engine summed them.
}

} // namespace wz
