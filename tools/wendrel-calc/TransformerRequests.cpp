#include "Requests.h"

void registerTransformerRequests(RequestTable &table)
{
    Q_UNUSED(table);
}
