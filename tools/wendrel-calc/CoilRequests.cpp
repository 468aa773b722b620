#include "Requests.h"

void registerCoilRequests(RequestTable &table)
{
    Q_UNUSED(table);
}
