#pragma once
// Every hazard and enemy kind, for the code that meets them.
#include "game/hazards/clasicos.h"
#include "game/hazards/de_modo.h"
#include "game/hazards/formaciones.h"
