#include "Requests.h"

void registerTextRequests(RequestTable &table)
{
    Q_UNUSED(table);
}
