#pragma once
// Every hazard and enemy kind, for the code that meets them.
#include "game/hazards/classic_hazards.h"
#include "game/hazards/formations.h"
#include "game/hazards/mode_enemies.h"
