#include "CoilCalc.h"
