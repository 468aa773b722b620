#include "TransformerCalc.h"
