#include "catalog/catalog.h"
#include "storage/store.h"
