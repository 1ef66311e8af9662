// The containers are templates; this unit checks that their header stands alone.
#include "corvel/Containers.h"
