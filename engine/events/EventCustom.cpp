#include "engine/events/EventCustom.h"
