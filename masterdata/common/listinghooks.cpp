#include "masterdata/common/listinghooks.h"

namespace wz {

MasterDataListings &masterDataListings()
{
    static MasterDataListings listings;
    return listings;
}

} // namespace wz
