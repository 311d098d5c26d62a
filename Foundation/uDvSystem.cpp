#include "Foundation/uDvSystem.h"

TDvSystem* DvSystem = nullptr;
