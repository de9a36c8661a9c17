#include "engine/events/Event.h"
