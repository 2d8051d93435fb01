#include "panels/input_panels.h"

#include <QLineEdit>

#include "toolkit/toolkit.h"
