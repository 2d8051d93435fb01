#pragma once

#include <string>

#include "model/other.h"
#include "panels/input_panels.h"
